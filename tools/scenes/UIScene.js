// The start scene: server setup, login, registration questionnaire (name keyboard, calendar, sex, ethnicity), avatar
// composer, main panel with the episode buttons, options and the way into multiplayer. Laid out for a landscape
// tablet (1280 x 800 and similar), anchored so other shapes keep it whole.
'use strict';

const { Scene, box, at, text } = require('./SceneBuilder');
const { COLOURS, label, button, field, panel, group, picture, curtain, languageRow } = require('./Widgets');
const common = require('./Common');

module.exports = function buildUIScene() {
    const s = new Scene('UIScene');
    common.cameraAndBackdrop(s, 'images/areas/hall.svg');
    common.titleVariants(s, 'start.title');

    s.obj('Canvas');
    const C = 'Canvas';

    // ---- Server setup: four octet fields, the connect button and a status label.
    // Clear of the title banner in every layout: below its top band (4:3, 16:10) and right of its side column.
    const setup = panel(s, `${C}/SetupPanel`, box(0.25, 0.17, 0.75, 0.97), { hidden: true });
    label(s, `${setup}/Title`, 'setup.title', box(0, 0.02, 1, 0.14), { size: 40, bold: true });
    label(s, `${setup}/Hint`, 'setup.hint', box(0, 0.14, 1, 0.24), { size: 24 });
    const octets = [];
    for (let i = 0; i < 4; ++i) {
        const x0 = 0.08 + i * 0.22;
        octets.push(field(s, `${setup}/Octet${i + 1}`, null, box(x0, 0.28, x0 + 0.17, 0.42), { limit: 3, integer: true, size: 34 }));
        s.comp(octets[i], 'NumericInputField', { inputField: octets[i], maxCharacters: 3 });
        if (i < 3) label(s, `${setup}/Dot${i + 1}`, null, box(x0 + 0.17, 0.28, x0 + 0.22, 0.42), { literal: '.', size: 40, bold: true });
    }
    const connect = button(s, `${setup}/Connect`, 'setup.connect', box(0.3, 0.47, 0.7, 0.6), { colour: COLOURS.green });
    const status = label(s, `${setup}/Status`, null, box(0.04, 0.62, 0.96, 0.77), { size: 20, color: COLOURS.accent });
    // The language can be chosen before anything else.
    const setupLanguages = languageRow(s, `${setup}/Languages`, box(0.06, 0.78, 0.94, 0.97));

    // ---- The normal start (PanelManager) runs on this object once the server is set up.
    s.obj('Managers');
    // Without the server setup component the normal start runs at once.
    s.obj('Managers/Starting', s.has('ConnectGame') ? { active: false } : {});

    // ---- Login.
    const login = panel(s, `${C}/LoginPanel`, box(0.27, 0.17, 0.73, 0.97), { hidden: true });
    label(s, `${login}/Title`, 'login.title', box(0, 0.02, 1, 0.13), { size: 40, bold: true });
    const user = field(s, `${login}/User`, 'login.username', box(0.1, 0.16, 0.9, 0.28));
    const pwd = field(s, `${login}/Password`, 'login.password', box(0.1, 0.31, 0.9, 0.43), { password: true });
    const loginButton = button(s, `${login}/LoginButton`, 'login.button', box(0.25, 0.47, 0.75, 0.59), { colour: COLOURS.green });
    const warning = label(s, `${login}/Warning`, null, box(0.05, 0.61, 0.95, 0.76), { size: 20, color: COLOURS.accent });
    const loginLanguages = languageRow(s, `${login}/Languages`, box(0.06, 0.78, 0.94, 0.97));

    // ---- Registration questionnaire: name (on-screen keyboard), date of birth, sex, ethnicity.
    const name = panel(s, `${C}/NamePanel`, box(0.25, 0.16, 0.98, 0.98), { hidden: true });
    label(s, `${name}/Title`, 'questionnaire.name_title', box(0, 0.02, 1, 0.12), { size: 34, bold: true });
    label(s, `${name}/Hint`, 'questionnaire.name_hint', box(0, 0.12, 1, 0.19), { size: 20 });
    const nameText = label(s, `${name}/NameText`, null, box(0.25, 0.2, 0.75, 0.31), { size: 36, bold: true });
    s.objects[s.objects.length - 1].panel = { color: COLOURS.field, cornerRadius: 12 };
    const validity = label(s, `${name}/Validity`, null, box(0.05, 0.31, 0.95, 0.38), { size: 20, color: COLOURS.accent });
    const keys = 'QWERTYUIOPASDFGHJKLZXCVBNM1234567890'.split('');
    const rows = [keys.slice(0, 10), keys.slice(10, 19), keys.slice(19, 26), keys.slice(26, 36)];
    const keyObjects = [];
    rows.forEach((row, r) => {
        const width = 0.085, gap = 0.008;
        const start = (1 - row.length * width - (row.length - 1) * gap) / 2;
        row.forEach((k, i) => {
            const x0 = start + i * (width + gap);
            const y0 = 0.4 + r * 0.12;
            keyObjects.push([button(s, `${name}/Keys/${k}`.replace('/Keys/', '/Key'), null, box(x0, y0, x0 + width, y0 + 0.1),
                { literal: k, colour: COLOURS.blue, size: 28 }), k]);
        });
    });
    const del = button(s, `${name}/Delete`, 'questionnaire.delete', box(0.2, 0.89, 0.45, 0.98), { colour: COLOURS.accent, size: 24 });
    const done = button(s, `${name}/Done`, 'questionnaire.confirm', box(0.55, 0.89, 0.8, 0.98), { colour: COLOURS.green, size: 24 });

    const birth = panel(s, `${C}/BirthPanel`, box(0.25, 0.16, 0.75, 0.99), { hidden: true });
    label(s, `${birth}/Title`, 'questionnaire.birth_title', box(0, 0.01, 1, 0.09), { size: 30, bold: true });
    const monthYear = label(s, `${birth}/MonthYear`, null, box(0.2, 0.1, 0.8, 0.18), { size: 28, bold: true });
    // A year at a time: each button names the year it leads to (the calendar writes it).
    const prevYear = button(s, `${birth}/PreviousYear`, null, box(0.25, 0.185, 0.45, 0.245), { literal: ' ', colour: COLOURS.blue, size: 20 });
    const nextYear = button(s, `${birth}/NextYear`, null, box(0.55, 0.185, 0.75, 0.245), { literal: ' ', colour: COLOURS.blue, size: 20 });
    const prev10 = button(s, `${birth}/Previous10`, null, box(0.02, 0.1, 0.1, 0.18), { literal: '«', colour: COLOURS.blue });
    const prev = button(s, `${birth}/Previous`, null, box(0.11, 0.1, 0.19, 0.18), { literal: '‹', colour: COLOURS.blue });
    const next = button(s, `${birth}/Next`, null, box(0.81, 0.1, 0.89, 0.18), { literal: '›', colour: COLOURS.blue });
    const next10 = button(s, `${birth}/Next10`, null, box(0.9, 0.1, 0.98, 0.18), { literal: '»', colour: COLOURS.blue });
    // The weekdays' first letters in the chosen language, Sunday first as the calendar's columns.
    const weekdays = ['sunday', 'monday', 'tuesday', 'wednesday', 'thursday', 'friday', 'saturday'];
    weekdays.forEach((d, i) => label(s, `${birth}/Weekday${i}`, `calendar.${d}`, box(0.04 + i * 0.13, 0.25, 0.04 + (i + 1) * 0.13, 0.29), { size: 20, bold: true }));
    const weeks = [];
    const cells = [];
    for (let w = 0; w < 6; ++w) {
        const row = group(s, `${birth}/Week${w}`, box(0.04, 0.295 + w * 0.088, 0.95, 0.295 + (w + 1) * 0.088));
        weeks.push(row);
        for (let d = 0; d < 7; ++d) {
            const cell = `${row}/Day${d}`;
            s.obj(cell, { layout: box(d / 7, 0, (d + 1) / 7, 1, 3), image: { sprite: '', color: '#FFFFFF' }, button: { interactable: true },
                text: { text: '', color: COLOURS.ink, size: 22, alignment: 'center' } });
            cells.push(cell);
        }
    }
    const birthText = label(s, `${birth}/BirthText`, null, box(0.3, 0.83, 0.7, 0.9), { size: 26, bold: true });
    const birthDone = button(s, `${birth}/Done`, 'questionnaire.confirm', box(0.35, 0.905, 0.65, 0.985), { colour: COLOURS.green, size: 24 });

    const sex = panel(s, `${C}/SexPanel`, box(0.25, 0.16, 0.75, 0.92), { hidden: true });
    label(s, `${sex}/Title`, 'questionnaire.sex_title', box(0, 0.03, 1, 0.16), { size: 32, bold: true });
    const sexKeys = ['questionnaire.sex_female', 'questionnaire.sex_male', 'questionnaire.sex_intersex', 'questionnaire.sex_no_answer'];
    const sexButtons = sexKeys.map((key, i) => button(s, `${sex}/Answer${i}`, key, box(0.12, 0.2 + i * 0.19, 0.88, 0.35 + i * 0.19), { colour: COLOURS.blue }));

    const eth = panel(s, `${C}/EthnicityPanel`, box(0.25, 0.16, 0.98, 0.98), { hidden: true });
    label(s, `${eth}/Title`, 'questionnaire.ethnicity_title', box(0, 0.02, 1, 0.12), { size: 30, bold: true });
    const ethButtons = [];
    for (let i = 0; i < 12; ++i) {
        const col = i % 3, row = Math.floor(i / 3);
        const x0 = 0.04 + col * 0.32, y0 = 0.15 + row * 0.17;
        ethButtons.push(button(s, `${eth}/Choice${i}`, null, box(x0, y0, x0 + 0.3, y0 + 0.14), { literal: ' ', colour: COLOURS.blue, size: 20 }));
    }
    const previousPage = button(s, `${eth}/Previous`, 'questionnaire.previous', box(0.24, 0.85, 0.48, 0.97), { colour: COLOURS.green });
    const more = button(s, `${eth}/More`, 'questionnaire.more', box(0.52, 0.85, 0.76, 0.97), { colour: COLOURS.green });

    // ---- Main panel and its sub-panels.
    const main = panel(s, `${C}/StartingPanel`, box(0.3, 0.2, 0.7, 0.95), { hidden: true });
    const mainButtons = {
        story: button(s, `${main}/Story`, 'start.story', box(0.1, 0.05, 0.9, 0.18), { colour: COLOURS.green }),
        together: button(s, `${main}/Together`, 'start.multiplayer', box(0.1, 0.21, 0.9, 0.34), { colour: COLOURS.blue }),
        avatar: button(s, `${main}/Avatar`, 'start.avatar', box(0.1, 0.37, 0.9, 0.5), { colour: COLOURS.blue }),
        options: button(s, `${main}/Options`, 'start.options', box(0.1, 0.53, 0.9, 0.66), { colour: COLOURS.blue }),
        account: button(s, `${main}/ChangeAccount`, 'login.change_account', box(0.1, 0.69, 0.9, 0.8), { colour: '#8A93A6', size: 22 }),
        teacher: button(s, `${main}/Teacher`, 'multiplayer.teacher_title', box(0.1, 0.83, 0.9, 0.94), { colour: '#8A93A6', size: 22 }),
    };

    const episodes = panel(s, `${C}/EpisodesPanel`, box(0.25, 0.2, 0.75, 0.8), { hidden: true });
    label(s, `${episodes}/Title`, 'episodes.title', box(0, 0.04, 1, 0.2), { size: 34, bold: true });
    const ep1 = button(s, `${episodes}/Episode1`, 'episodes.1', box(0.1, 0.24, 0.9, 0.44), { colour: COLOURS.green });
    const ep2 = button(s, `${episodes}/Episode2`, 'episodes.2', box(0.1, 0.6, 0.9, 0.8), { colour: COLOURS.green });
    // Under each episode: done, in progress or not started yet.
    for (const [level, layout] of [[1, box(0.1, 0.45, 0.9, 0.55)], [2, box(0.1, 0.81, 0.9, 0.91)]]) {
        const status = label(s, `${episodes}/Status${level}`, null, layout, { size: 22, bold: true, color: COLOURS.green });
        s.comp(status, 'EpisodeStatus', { level, statusText: status });
    }

    const options = panel(s, `${C}/OptionsPanel`, box(0.25, 0.16, 0.75, 0.97), { hidden: true });
    label(s, `${options}/Title`, 'options.title', box(0, 0.02, 1, 0.14), { size: 36, bold: true });
    const switches = ['music', 'sfx', 'voices'].map((k, i) =>
        button(s, `${options}/${k[0].toUpperCase() + k.slice(1)}`, `options.${k}`, box(0.08, 0.16 + i * 0.14, 0.68, 0.28 + i * 0.14), { colour: COLOURS.blue }));
    // Beside each switch: "On" or "Off".
    const switchStates = ['Music', 'Sfx', 'Voices'].map((name, i) =>
        label(s, `${options}/${name}State`, null, box(0.7, 0.16 + i * 0.14, 0.95, 0.28 + i * 0.14), { size: 24, bold: true }));
    label(s, `${options}/Language`, 'options.language', box(0, 0.6, 1, 0.68), { size: 24, bold: true });
    const languages = languageRow(s, `${options}/Languages`, box(0.06, 0.69, 0.94, 0.97));

    const avatar = panel(s, `${C}/AvatarPanel`, box(0.25, 0.16, 0.85, 0.98), { hidden: true });
    label(s, `${avatar}/Title`, 'avatar.title', box(0, 0.01, 1, 0.09), { size: 32, bold: true });
    // The seven layers share one 256 x 384 canvas, stacked from the back.
    const figure = group(s, `${avatar}/Figure`, at(0.5, 0.5, 256, 384));
    const layers = {};
    for (const [field, sprite] of [['backHair', 'Images/Avatar/Face/Glasses/1'], ['shoes', 'Images/Avatar/LowerBody/Shoes/1'],
        ['trousers', 'Images/Avatar/LowerBody/Trousers/1'], ['upperBody', 'Images/Avatar/UpperBody/Black/1'],
        ['expression', 'Images/Avatar/Face/Expressions/1'], ['hair', 'Images/Avatar/Hair/Short/Black/1'],
        ['glasses', 'Images/Avatar/Face/Glasses/1']]) {
        layers[field] = picture(s, `${figure}/${field[0].toUpperCase() + field.slice(1)}`, sprite, undefined);
    }
    const parts = [['UpperBody', 'avatar.upper_body', 0.3], ['Hair', 'avatar.hair', 0.14], ['Expression', 'avatar.expression', 0.22],
        ['Glasses', 'avatar.glasses', 0.2], ['Trousers', 'avatar.trousers', 0.55], ['Shoes', 'avatar.shoes', 0.7]];
    const arrows = [];
    parts.forEach(([word, key], i) => {
        const y0 = 0.12 + i * 0.12;
        const left = picture(s, `${avatar}/${word}Left`, 'images/ui/arrow_left.svg', box(0.05, y0, 0.12, y0 + 0.09), { button: true });
        label(s, `${avatar}/${word}Label`, key, box(0.13, y0, 0.3, y0 + 0.09), { size: 22, bold: true });
        const right = picture(s, `${avatar}/${word}Right`, 'images/ui/arrow_right.svg', box(0.88, y0, 0.95, y0 + 0.09), { button: true });
        arrows.push([left, right, word]);
    });
    const avatarDone = button(s, `${avatar}/Confirm`, 'avatar.confirm', box(0.35, 0.88, 0.65, 0.98), { colour: COLOURS.green });

    // Bottom left: the title banner takes the top left in the wide layouts.
    const back = button(s, `${C}/Back`, 'common.back', box(0.02, 0.87, 0.14, 0.96), { colour: COLOURS.accent, hidden: true, size: 24 });

    // After an episode's end: "well done" and what the pupil did.
    const endPanel = panel(s, `${C}/EpisodeEndPanel`, box(0.26, 0.2, 0.74, 0.9), { hidden: true });
    const endTitle = label(s, `${endPanel}/Title`, null, box(0, 0.04, 1, 0.2), { size: 40, bold: true, color: COLOURS.green });
    const endSummary = label(s, `${endPanel}/Summary`, null, box(0.06, 0.22, 0.94, 0.78), { size: 26 });
    const endOk = button(s, `${endPanel}/Ok`, 'end.continue', box(0.3, 0.8, 0.7, 0.95), { colour: COLOURS.green });

    curtain(s, `${C}/Curtain`);

    // ---- Components.
    s.comp('Managers', 'ConnectGame', { setupPanel: setup, startingScript: 'Managers/Starting' });
    s.comp(setup, 'InputFieldSetup', { inputFields: octets, connectBtn: connect, urlDisplayText: status, panelToClose: setup, panelToOpen: 'Managers/Starting' });
    s.comp('Managers/Starting', 'PanelManager', { startingPanel: main, loginPanel: login });
    s.comp(login, 'Login', { userInput: user, pwdInput: pwd, warningText: warning, mainPanel: name, thisPanel: login });
    s.comp(mainButtons.account, 'ChangeAccounts', { loginPanel: login, closingPanel: main, backPanel: back });
    s.comp(name, 'Username', { nameText, validityText: validity, closingPanel: name, openingPanel: birth });
    s.comp(birth, 'Calendar', { weeks, MonthAndYear: monthYear, birthText, previousYearText: `${prevYear}/Label`, nextYearText: `${nextYear}/Label` });
    s.comp(birth, 'DateOfBirth', { birthText, monthYearText: monthYear, nextPanel: sex, currentPanel: birth, doneButton: birthDone });
    sexButtons.forEach((b) => s.comp(b, 'SexButton', { sex: `${b}/Label`, currentPanel: sex, nextPanel: eth }));
    s.comp(eth, 'EthnicityChoice', { json: 'data/ethnicities.json', textArray: ethButtons.map((b) => `${b}/Label`) });
    ethButtons.forEach((b) => s.comp(b, 'EthnicityButton', { ethnicityText: `${b}/Label`, nextPanel: avatar, currentPanel: eth }));
    s.comp(avatar, 'AvatarImageLoader', {
        upperBodyImageContainer: layers.upperBody, hairImageContainer: layers.hair, backHairImageContainer: layers.backHair,
        expressionImageContainer: layers.expression, glassesImageContainer: layers.glasses, trousersImageContainer: layers.trousers,
        shoesImageContainer: layers.shoes,
    });
    [[ep1, 1], [ep2, 2]].forEach(([b, level]) => s.comp(b, 'StoryButtons', { level, myButton: b, scenePanel: `${C}/Curtain`, sceneAnimator: `${C}/Curtain` }));
    const subPanels = { story: episodes, avatar, options };
    for (const [key, opening] of Object.entries(subPanels)) {
        const others = Object.values(subPanels).filter((p) => p !== opening);
        s.comp(mainButtons[key], 'MainButtons', { openingPanel: opening, closingPanel1: others[0], closingPanel2: others[1], closingPanel3: login, mainPanel: main, backPanel: back });
    }
    s.comp(back, 'MainButtons', { openingPanel: episodes, closingPanel1: avatar, closingPanel2: options, closingPanel3: login, mainPanel: main, backPanel: back });
    s.comp(mainButtons.together, 'MultiplayerSceneChange', { sceneToLoad: 'MultiplayerScene' });
    s.comp(mainButtons.teacher, 'MultiplayerSceneChange', { sceneToLoad: 'MultiplayerScene' });
    // "Find a module" only for those who may run rooms (a teacher's login on a server with teacher accounts).
    s.comp(main, 'TeacherOnly', { target: mainButtons.teacher });
    s.comp(options, 'SoundEffects', { musicText: `${switches[0]}/Label`, sfxText: `${switches[1]}/Label`, voicesText: `${switches[2]}/Label`,
        musicState: switchStates[0], sfxState: switchStates[1], voicesState: switchStates[2] });
    s.comp('Managers', 'EpisodeEndPanel', { panel: endPanel, titleText: endTitle, summaryText: endSummary });
    common.managers(s, `${C}/Curtain`);

    // ---- Bindings.
    s.bind(connect, setup, 'InputFieldSetup', 'GenerateURL');
    s.bind(loginButton, login, 'Login', 'LoginCheck');
    s.bind(mainButtons.account, mainButtons.account, 'ChangeAccounts', 'changeAccount');
    for (const [b, k] of keyObjects) s.bind(b, name, 'Username', 'AddCharacter', k);
    s.bind(del, name, 'Username', 'DeleteText');
    s.bind(done, name, 'Username', 'CheckValidity');
    s.bind(prev, birth, 'Calendar', 'SwitchMonth', -1);
    s.bind(next, birth, 'Calendar', 'SwitchMonth', 1);
    s.bind(prev10, birth, 'Calendar', 'Switch10Month', -1);
    s.bind(next10, birth, 'Calendar', 'Switch10Month', 1);
    s.bind(prevYear, birth, 'Calendar', 'SwitchYear', -1);
    s.bind(nextYear, birth, 'Calendar', 'SwitchYear', 1);
    cells.forEach((cell) => {
        s.comp(cell, 'CalendarDayButton', { dayText: cell, birthText });
        s.bind(cell, cell, 'CalendarDayButton', 'PickDay');
    });
    s.bind(birthDone, birth, 'DateOfBirth', 'PickAgeOfBirth');
    sexButtons.forEach((b) => s.bind(b, b, 'SexButton', 'ChooseSex'));
    ethButtons.forEach((b) => s.bind(b, b, 'EthnicityButton', 'PickEthnicity'));
    s.bind(more, eth, 'EthnicityChoice', 'changeEthnicities');
    s.bind(previousPage, eth, 'EthnicityChoice', 'previousEthnicities');
    s.bind(endOk, 'Managers', 'EpisodeEndPanel', 'Close');
    for (const [left, right, word] of arrows) {
        s.bind(left, avatar, 'AvatarImageLoader', 'OnLeftArrowClick', word);
        s.bind(right, avatar, 'AvatarImageLoader', 'OnRightArrowClick', word);
    }
    s.bind(avatarDone, avatar, 'AvatarImageLoader', 'UpdateModIndexes');
    s.toggle(avatarDone, main, true);
    s.toggle(avatarDone, avatar, false);
    s.toggle(avatarDone, back, false);
    [ep1, ep2].forEach((b) => s.bind(b, b, 'StoryButtons', 'OpenScene'));
    for (const key of Object.keys(subPanels)) s.bind(mainButtons[key], mainButtons[key], 'MainButtons', 'changePanel');
    s.bind(back, back, 'MainButtons', 'back');
    s.bind(mainButtons.together, mainButtons.together, 'MultiplayerSceneChange', 'LoadSceneAndOpenPanel', 'Student');
    s.bind(mainButtons.teacher, mainButtons.teacher, 'MultiplayerSceneChange', 'LoadSceneAndOpenPanel', 'Teacher');
    ['ChangeMusic', 'ChangeSFX', 'ChangeVoices'].forEach((op, i) => s.bind(switches[i], options, 'SoundEffects', op));
    for (const row of [setupLanguages, loginLanguages, languages])
        row.forEach((b, i) => s.bind(b, 'Managers', 'LocaleSelector', 'ChangeLocale', i));
    for (const b of [...Object.values(mainButtons), ep1, ep2, back, loginButton, connect]) s.bind(b, 'AudioManager', 'AudioManager', 'PlaySfx', 'click');
    return s;
};
