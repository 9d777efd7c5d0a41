// The story scene: the four school areas with their characters, speech bubbles, arrows and passages, the return
// control, the pause panel, the dialogue panel with both choice panels, portraits and continue control, the
// cut-scene panels, fade and curtain, and the no-internet panel.
'use strict';

const fs = require('fs');
const path = require('path');
const { Scene, box } = require('./SceneBuilder');
const { COLOURS, label, button, panel, group, picture, curtain } = require('./Widgets');
const common = require('./Common');

const ROOT = path.join(__dirname, '..', '..');
const LANGUAGES = [['e', 'en'], ['d', 'nl'], ['g', 'el'], ['i', 'it']];

// The school's characters and help objects: trigger name, picture, place in the area (fractions), and the statement
// identity (assets/README.md).
const AREAS = [
    { id: 0, word: 'hall', name: 'Hall', object: 'Hall', picture: 'images/areas/hall.svg', rightPicture: 'images/areas/hall_right.svg', wide: true, characters: [
        { trigger: 'hall_teacher', picture: 'teacher', at: [0.14, 0.34, 0.24, 0.92], assetName: 'Ms Hale', assetId: '0', assetType: 'teacher' },
        { trigger: 'hall_board', picture: 'board', at: [0.3, 0.3, 0.4, 0.62], assetName: 'Notice board', assetId: '1', assetType: 'help' }] },
    { id: 1, word: 'main', name: 'Main Class', object: 'MainClass', picture: 'images/areas/main.svg', characters: [
        { trigger: 'main_robert', picture: 'robert', at: [0.2, 0.36, 0.36, 0.92], assetName: 'Robert', assetId: '2', assetType: 'pupil' },
        { trigger: 'main_erica', picture: 'erica', at: [0.6, 0.36, 0.76, 0.92], assetName: 'Erica', assetId: '3', assetType: 'pupil' }] },
    { id: 2, word: 'math', name: 'Math Class', object: 'MathClass', picture: 'images/areas/math.svg', characters: [
        { trigger: 'math_dennis', picture: 'dennis', at: [0.22, 0.36, 0.38, 0.92], assetName: 'Dennis', assetId: '4', assetType: 'pupil' },
        { trigger: 'math_amira', picture: 'amira', at: [0.62, 0.36, 0.78, 0.92], assetName: 'Amira', assetId: '5', assetType: 'pupil' }] },
    { id: 3, word: 'computer', name: 'Computer Class', object: 'ComputerClass', picture: 'images/areas/computer.svg', characters: [
        { trigger: 'computer_tom', picture: 'tom', at: [0.25, 0.36, 0.41, 0.92], assetName: 'Tom', assetId: '6', assetType: 'pupil' },
        { trigger: 'computer_screen', picture: 'computer', at: [0.6, 0.42, 0.8, 0.72], assetName: 'Class computer', assetId: '7', assetType: 'help' }] },
];

// The cut-scenes: DialogManager field, animator state, and the state's length (the sequence's waits).
const CUTSCENES = [
    ['dropTheBookPanel', 'DropTheBook', 3], ['leaveClassPanel', 'LeaveClass', 3], ['kidSittingAlonePanel', 'Kid_left_alone', 5],
    ['footballPanel', 'football', 10], ['argumentPanel', 'argument', 9], ['foreignChildPanel', 'Foreign', 4],
    ['traditionalClothingPanel', 'traditional_clothing', 4], ['whichAppearsPanel', 'Witch_Intro', 17], ['leaderPanel', 'Leader', 5],
    ['throwBooksPanel', 'Throw_Books', 5], ['foodPanel', 'Food', 4], ['lunchPanel', 'Lunch', 5], ['whereDoYouGoPanel', 'WherDoYouGo', 5],
    ['witchWinPanel', 'witch_win', 11],
];

const CHOICE_RIM = '#F4A93B', CHOICE_FILL = '#FFF8E6';
const PORTRAIT_BORDER = '#C99A5B', PORTRAIT_PLATE = '#FDF3DF';

const CHOICE_PICTURES = ['Embarrassed', 'Happy', 'Fearful', 'Angry', 'Sad', 'i_do_not_know', 'none_of_the_above', 'nothing_else',
    'a_little', 'quite_a_lot', 'a_lot', 'near_robert', 'near_erica_and_dennis', 'only_with_tom'];

function stories(trigger, lang, episode) {
    const list = [];
    for (let state = 0; ; ++state) {
        const file = `stories/${lang}/episode${episode}/${trigger}_${state}.json`;
        if (!fs.existsSync(path.join(ROOT, 'assets', file))) break;
        list.push(file);
    }
    return list;
}

function portraitStates() {
    const states = { default: 0 };
    for (const f of fs.readdirSync(path.join(ROOT, 'assets', 'images', 'portraits')).sort())
        if (f.endsWith('.svg') && f !== 'default.svg') states[f.slice(0, -4)] = 0;
    return states;
}

// The dialogue panel with speaker, text, continue control, portraits and both choice panels; shared with the
// multiplayer scene. Returns the paths DialogManager needs.
function dialoguePanel(s, C) {
    const d = {};
    d.blur = panel(s, `${C}/Blur`, undefined, { hidden: true, colour: '#1B1E2E99', radius: 0,
        animator: { states: { default: 0, Appear: 0.3, Dissappear: 0.3 }, state: 'default' } });
    d.panel = `${C}/DialoguePanel`;
    // A rounded border around a light inside, drawn by the renderer: smooth corners at every screen shape.
    s.obj(d.panel, { active: false, layout: box(0.03, 0.6, 0.97, 0.98), panel: { color: PORTRAIT_BORDER, cornerRadius: 28 },
        animator: { states: { default: 0, Up: 0.4, Down: 0.4 }, state: 'default' } });
    s.obj(`${d.panel}/Fill`, { layout: { anchorMin: [0, 0], anchorMax: [1, 1], offsetMin: [5, 5], offsetMax: [-5, -5] },
        panel: { color: '#FFFAF0', cornerRadius: 24 } });
    d.speaker = label(s, `${d.panel}/Speaker`, null, box(0.04, 0.05, 0.5, 0.22), { size: 26, bold: true, alignment: 'left', color: COLOURS.accent });
    d.text = label(s, `${d.panel}/Text`, null, box(0.04, 0.24, 0.86, 0.95), { size: 26, alignment: 'left' });
    d.continue = picture(s, `${d.panel}/Continue`, 'images/ui/continue.svg', box(0.88, 0.55, 0.97, 0.92), { button: true });
    const portrait = (name, x0) => {
        const frame = `${C}/${name}Portrait`;
        // One frame: a rounded border with the portrait's plate inside it (smooth at every size, never stretched).
        s.obj(frame, { active: false, layout: box(x0, 0.3, x0 + 0.16, 0.6), panel: { color: PORTRAIT_BORDER, cornerRadius: 26 },
            animator: { states: { Default: 0, Giggle: 0.6 }, state: 'Default' } });
        s.obj(`${frame}/Plate`, { layout: { anchorMin: [0, 0], anchorMax: [1, 1], offsetMin: [5, 5], offsetMax: [-5, -5] },
            panel: { color: PORTRAIT_PLATE, cornerRadius: 22 } });
        const image = `${frame}/Picture`;
        s.obj(image, { layout: box(0.08, 0.06, 0.92, 0.94), image: { sprite: 'images/portraits/default.svg', color: '#FFFFFF' },
            animator: { states: portraitStates(), state: 'default' } });
        return [frame, image];
    };
    [d.speakerFrame, d.speakerImage] = portrait('Speaker', 0.04);
    [d.listenerFrame, d.listenerImage] = portrait('Listener', 0.8);
    d.textChoices = `${C}/ChoicesText`;
    s.obj(d.textChoices, { active: false, layout: box(0.2, 0.08, 0.8, 0.56), animator: { states: { default: 0, Up: 0.3, Down: 0.3 }, state: 'default' } });
    d.choices = [];
    for (let i = 0; i < 4; ++i) {
        // A choice is a pill with round ends at any width: an orange rim around a cream inside.
        const slot = `${d.textChoices}/Choice${i}`;
        s.obj(slot, { layout: box(0, i * 0.25, 1, i * 0.25 + 0.22), panel: { color: CHOICE_RIM, cornerRadius: 200 }, button: { interactable: true } });
        s.obj(`${slot}/Fill`, { layout: { anchorMin: [0, 0], anchorMax: [1, 1], offsetMin: [3, 3], offsetMax: [-3, -3] },
            panel: { color: CHOICE_FILL, cornerRadius: 200 } });
        label(s, `${slot}/Label`, null, { anchorMin: [0, 0], anchorMax: [1, 1], offsetMin: [24, 4], offsetMax: [-24, -4] },
            { size: 22, bold: true, color: COLOURS.ink, literal: ' ' });
        d.choices.push(slot);
    }
    d.imageChoices = `${C}/ChoicesPictures`;
    s.obj(d.imageChoices, { active: false, layout: box(0.04, 0.1, 0.96, 0.56), animator: { states: { default: 0, Up: 0.3, Down: 0.3 }, state: 'default' } });
    d.pictureSlots = [];
    d.pictures = [];
    for (let i = 0; i < 5; ++i) {
        const x0 = i * 0.2;
        const slot = `${d.imageChoices}/Choice${i}`;
        s.obj(slot, { layout: box(x0, 0, x0 + 0.19, 1), panel: { color: COLOURS.panel, cornerRadius: 20 }, button: { interactable: true } });
        d.pictures.push(picture(s, `${slot}/Picture`, 'images/choices/Happy.svg', box(0.1, 0.05, 0.9, 0.7)));
        label(s, `${slot}/Label`, null, box(0.04, 0.72, 0.96, 0.98), { size: 18 });
        d.pictureSlots.push(slot);
    }
    return d;
}

function cutscenePanels(s, C) {
    const c = { frame: `${C}/Cutscene`, panels: {} };
    const states = { default: 0 };
    // A cut-scene's state plays from the moment its panel shows to the end of the story's wait: the first second
    // and the wait.
    for (const [, state, seconds] of CUTSCENES) states[state] = 1 + seconds;
    s.obj(c.frame, { active: false, layout: box(0.15, 0.06, 0.85, 0.58), panel: { color: '#FFFFFF', cornerRadius: 16 } });
    // The one animator of every cut-scene shows the frames of its state in this picture.
    s.obj(`${c.frame}/Frames`, { layout: box(0, 0, 1, 1, 8), image: { sprite: 'images/cutscenes/DropTheBook/1.svg', color: '#FFFFFF' },
        animator: { states, state: 'default' } });
    for (const [field, state] of CUTSCENES) c.panels[field] = group(s, `${c.frame}/${state}`, undefined, { hidden: true });
    c.animator = `${c.frame}/Frames`;
    return c;
}

module.exports = function buildStoryScene() {
    const s = new Scene('StoryScene');
    common.cameraAndBackdrop(s, 'images/areas/hall.svg');
    common.titleVariants(s, 'start.title', true);
    s.obj('Canvas');
    const C = 'Canvas';
    const W = `${C}/World`;
    s.obj(W);

    const areaPanels = {};
    const bubbles = [];
    const triggers = [];
    for (const area of AREAS) {
        const areaPanel = `${W}/${area.object}`;
        s.obj(areaPanel, area.id === 0 ? {} : { active: false });
        // The Hall is twice the screen's width and pans under its arrows: its left half (lockers, the notice board) and
        // its right half (the classroom doors) are two pictures; the classrooms fill the screen.
        const p = area.wide ? `${areaPanel}/Pan` : areaPanel;
        if (area.wide) s.obj(p, { layout: box(0, 0, 2, 1), animator: { states: { default: 0, GoLeft: 1.0, GoRight: 1.0 }, state: 'default' } });
        if (area.wide) {
            picture(s, `${p}/Left`, area.picture, box(0, 0, 0.5, 1));
            picture(s, `${p}/Right`, area.rightPicture, box(0.5, 0, 1, 1));
        } else {
            picture(s, `${p}/Background`, area.picture, undefined);
        }
        const scale = area.wide ? 0.5 : 1;
        for (const who of area.characters) {
            const [x0, y0, x1, y1] = who.at;
            const c = `${p}/${who.picture[0].toUpperCase()}${who.picture.slice(1)}`;
            picture(s, c, `images/characters/${who.picture}.svg`, box(x0 * scale, y0, x1 * scale, y1), { button: true });
            const bubble = picture(s, `${c}/SpeechBubble`, 'images/ui/speech_bubble.svg', box(0.55, -0.28, 1.25, 0.02));
            bubbles.push(bubble);
            triggers.push([c, who, bubble]);
        }
        areaPanels[area.word] = areaPanel;
        if (area.wide) areaPanels.hallPan = p;
    }
    // Doors: the Hall's right half leads into the classrooms, each classroom back into the Hall.
    const doors = [];
    AREAS.slice(1).forEach((area, i) => {
        const x0 = 0.56 + i * 0.14;
        const door = button(s, `${areaPanels.hallPan}/To${area.object}`, `areas.${area.word}`, box(x0, 0.55, x0 + 0.12, 0.66), { colour: COLOURS.blue, size: 20 });
        doors.push([door, areaPanels.hall, areaPanels[area.word], AREAS[0], area]);
        const back = button(s, `${areaPanels[area.word]}/ToHall`, 'areas.hall', box(0.72, 0.06, 0.9, 0.16), { colour: COLOURS.blue, size: 22 });
        doors.push([back, areaPanels[area.word], areaPanels.hall, area, AREAS[0]]);
    });

    const arrowLeft = picture(s, `${areaPanels.hall}/GoLeft`, 'images/ui/arrow_left.svg', box(0.01, 0.42, 0.07, 0.56), { button: true });
    const arrowRight = picture(s, `${areaPanels.hall}/GoRight`, 'images/ui/arrow_right.svg', box(0.93, 0.42, 0.99, 0.56), { button: true });

    // Return control with the current area's label.
    const ret = panel(s, `${C}/Return`, box(0.01, 0.015, 0.3, 0.11), { colour: COLOURS.panelDark, radius: 18 });
    const areaLabels = {};
    for (const area of AREAS) {
        areaLabels[area.word] = label(s, `${ret}/${area.object}Text`, `areas.${area.word}`, box(0.32, 0, 1, 1, 6), { size: 26, bold: true, color: COLOURS.light });
        // Return shows the current area's label before the first frame; until then the Hall's.
        if (area.id !== 0) s.objects[s.objects.length - 1].active = false;
    }
    const retButton = button(s, `${ret}/Leave`, 'common.back', box(0.02, 0.12, 0.3, 0.88), { colour: COLOURS.accent, size: 20 });

    const optionButton = picture(s, `${C}/OptionButton`, 'images/ui/options.svg', box(0.93, 0.02, 0.99, 0.11), { button: true });

    const d = dialoguePanel(s, C);
    const cut = cutscenePanels(s, C);

    // Pause panel.
    const pause = panel(s, `${C}/PausePanel`, box(0.3, 0.18, 0.7, 0.82), { hidden: true,
        animator: { states: { default: 0, Up: 0.4, Down: 0.4 }, state: 'default' } });
    label(s, `${pause}/Title`, 'pause.title', box(0, 0.04, 1, 0.2), { size: 36, bold: true });
    const resume = button(s, `${pause}/Resume`, 'pause.resume', box(0.1, 0.26, 0.9, 0.44), { colour: COLOURS.green });
    const restart = button(s, `${pause}/Restart`, 'pause.restart', box(0.1, 0.5, 0.9, 0.68), { colour: COLOURS.blue, size: 22 });
    const exit = button(s, `${pause}/Exit`, 'pause.exit', box(0.1, 0.74, 0.9, 0.92), { colour: COLOURS.accent, size: 22 });

    const fade = `${C}/Fade`;
    s.obj(fade, { active: false, panel: { color: '#000000', cornerRadius: 0 }, animator: { states: { default: 0, ClosePanel: 0.5, OpenPanel: 0.5 }, state: 'default' } });

    const offline = panel(s, `${C}/NoInternet`, undefined, { hidden: true, colour: '#1B1E2EF0', radius: 0 });
    label(s, `${offline}/Text`, 'multiplayer.no_connection', box(0.1, 0.4, 0.9, 0.6), { size: 36, bold: true, color: COLOURS.light });

    const curtainPath = curtain(s, `${C}/Curtain`);

    // ---- Components.
    s.obj('Managers');
    const uiPanels = [ret];
    const choicePictures = {};
    for (const name of CHOICE_PICTURES) choicePictures[name] = `images/choices/${name}.svg`;
    s.comp('Managers', 'DialogManager', {
        typingSpeed: 0.04, UIdialogPanel: d.panel, dialogText: d.text, speakerText: d.speaker, speakerPortraitPanel: d.speakerFrame,
        listenerPortraitPanel: d.listenerFrame, dialogChoicesTextPanel: d.textChoices, choices: d.choices, dialogChoicesImagePanel: d.imageChoices,
        choicesWithImages: d.pictureSlots, ImagesOfChoices: d.pictures, UIpanels: uiPanels, optionButton, blurPanel: d.blur, speechBubles: bubbles,
        continueButton: d.continue, dialogAnimator: d.panel, choicesAnimator: d.textChoices, choicesWithImagesAnimator: d.imageChoices,
        listenerPortraitAnimator: d.listenerFrame, speakerPortraitAnimator: d.speakerFrame, listenerImageAnimator: d.listenerImage,
        speakerImageAnimator: d.speakerImage, blurAnimator: d.blur, fadeAnimator: fade, animationAnimator: cut.animator, fadePanel: fade,
        mainPanel: W, animationPanel: cut.frame, ...cut.panels, loadGlobalsJSON: 'stories/globals.json', ...choicePictures,
    });
    s.comp(d.continue, 'ContinueButton', {});
    s.comp('Managers', 'XAPIManager', {});
    s.comp('Managers', 'SceneEntering', {});
    s.comp('Managers', 'StartingDialogue', { en_ink: 'stories/en/start.json', du_ink: 'stories/nl/start.json', el_ink: 'stories/el/start.json', it_ink: 'stories/it/start.json' });
    for (const [object, who, bubble] of triggers) {
        const fields = { speechBuble: bubble, assetName: who.assetName, assetId: who.assetId, assetType: who.assetType };
        for (const [letter, lang] of LANGUAGES) for (const episode of [1, 2]) fields[`${letter}_${episode}_ink`] = stories(who.trigger, lang, episode);
        s.comp(object, 'DialogTrigger', fields);
        s.bind(object, object, 'DialogTrigger', 'CallDialogManager');
    }
    s.comp(areaPanels.hall, 'Movement', { goRightBtn: arrowRight, goLeftBtn: arrowLeft, startingPosition: 'left', movementAnimator: areaPanels.hallPan, panelId: '0', panelName: 'Hall' });
    s.bind(arrowLeft, areaPanels.hall, 'Movement', 'GoLeft');
    s.bind(arrowRight, areaPanels.hall, 'Movement', 'GoRight');
    for (const [door, from, to, fromArea, toArea] of doors) {
        s.comp(door, 'ChangeClass', { panelToClose: from, panelToOpen: to, fadePanel: fade, fadeAnimator: fade, goLeftHallButton: arrowLeft,
            goRightHallButton: arrowRight, fromId: String(fromArea.id), toId: String(toArea.id), fromName: fromArea.name, toName: toArea.name });
        // The label first: it changes only when the move is taken (neither happens while the input lock is held).
        s.bind(door, ret, 'Return', 'ChangeArea', toArea.word);
        s.bind(door, door, 'ChangeClass', 'PanelChange');
    }
    s.comp(ret, 'Return', { myButton: retButton, scenePanel: curtainPath, mainPanel: W, optionPanel: pause, sceneAnimator: curtainPath,
        HallPanel: areaPanels.hall, MainPanel: areaPanels.main, MathPanel: areaPanels.math, ComputerPanel: areaPanels.computer,
        mainText: areaLabels.main, mathText: areaLabels.math, computerText: areaLabels.computer, hallText: areaLabels.hall });
    s.bind(retButton, ret, 'Return', 'OpenScene');
    s.bind(exit, ret, 'Return', 'OpenScene');
    const pauseFields = { blurPanel: d.blur, optionPanel: pause, optionButton, UIpanels: uiPanels, blurAnimator: d.blur, optionPanelAnimator: pause,
        HallPanel: areaPanels.hall, MainPanel: areaPanels.main, MathPanel: areaPanels.math, ComputerPanel: areaPanels.computer };
    s.comp(optionButton, 'Options', pauseFields);
    s.comp(resume, 'Continue', pauseFields);
    s.comp(restart, 'Restart', { ...pauseFields, speechBubles: bubbles });
    s.bind(optionButton, optionButton, 'Options', 'OpenOptionPanel');
    s.bind(resume, resume, 'Continue', 'CloseOptionPanel');
    s.bind(restart, restart, 'Restart', 'CloseOptionPanel');
    d.choices.forEach((slot, i) => s.bind(slot, 'Managers', 'DialogManager', 'MakeChoice', i));
    d.pictureSlots.forEach((slot, i) => s.bind(slot, 'Managers', 'DialogManager', 'MakeChoice', i));
    s.comp('Managers', 'InternetConnectionManager', { checkInterval: 5, noInternetPanel: offline });
    common.managers(s, curtainPath);
    return s;
};

module.exports.dialoguePanel = dialoguePanel;
module.exports.cutscenePanels = cutscenePanels;
module.exports.CUTSCENES = CUTSCENES;
