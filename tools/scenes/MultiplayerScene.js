// The multiplayer scene: the pupil's waiting panel and game view (module locations with character and gem panels,
// other players' choice bubbles, countdown, witch panel, room-gone panels), and the teacher's panel with the module
// lookup and eight room panels.
'use strict';

const fs = require('fs');
const path = require('path');
const { Scene, box } = require('./SceneBuilder');
const { COLOURS, label, button, field, panel, group, picture, curtain } = require('./Widgets');
const common = require('./Common');
const { dialoguePanel, cutscenePanels } = require('./StoryScene');

const ROOT = path.join(__dirname, '..', '..');
const LANGS = { en: 'en', du: 'nl', el: 'el', it: 'it' };
// Module characters by character id (assets/README.md), and the module's gem pictures by gem id.
const CHARACTERS = ['robert', 'erica', 'dennis', 'amira', 'tom'];
const GEMS = [0, 1, 2, 3];
// Locations of a module drawn in this scene (ids 0 to 2), each with three character areas and two gem areas, and
// each with its own picture: the demo module's schoolyard and library (assets/modules/README.md), then the Hall.
const LOCATIONS = [
    { id: 0, name: 'Schoolyard', key: 'schoolyard', picture: 'images/areas/schoolyard.svg' },
    { id: 1, name: 'Library', key: 'library', picture: 'images/areas/library.svg' },
    { id: 2, name: 'Hall', key: 'hall', picture: 'images/areas/hall.svg' },
];
// Enough rooms for a class of 30: eight rooms of four, in two rows.
const ROOM_PANELS = 8;
const ROOMS_PER_ROW = 4;
const PUPILS_PER_ROOM = 4;
// The avatar's layers as the composer stacks them, from the back, and the order of the avatar indexes.
const AVATAR_LAYERS = [['BackHair', 'images/Avatar/Face/Glasses/1.svg'], ['Shoes', 'images/Avatar/LowerBody/Shoes/1.svg'],
    ['Trousers', 'images/Avatar/LowerBody/Trousers/1.svg'], ['UpperBody', 'images/Avatar/UpperBody/Black/1.svg'],
    ['Expression', 'images/Avatar/Face/Expressions/1.svg'], ['Hair', 'images/Avatar/Hair/Short/Black/1.svg'],
    ['Glasses', 'images/Avatar/Face/Glasses/1.svg']];
const AVATAR_INDEX_ORDER = ['UpperBody', 'Hair', 'BackHair', 'Expression', 'Glasses', 'Trousers', 'Shoes'];

function moduleStories(prefix, lang) {
    const list = [];
    for (let id = 0; ; ++id) {
        const file = `stories/${lang}/module/${prefix}_${id}.json`;
        if (!fs.existsSync(path.join(ROOT, 'assets', file))) break;
        list.push(file);
    }
    return list;
}

function storyLists(prefix, keys = ['en', 'it', 'el', 'du']) {
    const lists = {};
    for (const key of keys) lists[`${key}_inks`] = moduleStories(prefix, LANGS[key]);
    return lists;
}

// What this scene can show of a module, for the module service's check (server/modules/ModulePanels.cpp): the
// locations drawn, the character and gem areas with panels, and how many characters, gems and stories there are.
function writePanels(characterPanels, gemPanels) {
    const shortest = (lists) => Math.min(...Object.values(lists).map((list) => list.length));
    const panels = {
        locations: LOCATIONS.map((loc) => loc.id),
        characterAreas: characterPanels.map(([loc, area]) => [loc, area]),
        characters: CHARACTERS.length,
        topics: shortest(storyLists('topic')),
        gemAreas: gemPanels.map(([loc, area]) => [loc, area]),
        gems: GEMS.length,
        gemTopics: shortest(storyLists('gem')),
    };
    const file = path.join(ROOT, 'assets', 'modules', 'panels.json');
    fs.writeFileSync(file, JSON.stringify(panels) + '\n');
}

module.exports = function buildMultiplayerScene() {
    const s = new Scene('MultiplayerScene');
    common.cameraAndBackdrop(s, 'images/areas/main.svg');
    common.titleVariants(s, 'start.multiplayer', true);
    s.obj('Canvas');
    const C = 'Canvas';

    // ---- Pupil: waiting panel.
    const student = group(s, `${C}/StudentPanel`, undefined, { hidden: true });
    const setUp = panel(s, `${student}/SetUpPanel`, box(0.25, 0.16, 0.75, 0.84));
    label(s, `${setUp}/Title`, 'multiplayer.student_title', box(0, 0.03, 1, 0.17), { size: 36, bold: true });
    const roomCode = field(s, `${setUp}/RoomCode`, 'multiplayer.room_code', box(0.15, 0.24, 0.85, 0.38));
    const join = button(s, `${setUp}/Join`, 'multiplayer.join', box(0.25, 0.44, 0.75, 0.58), { colour: COLOURS.green });
    const studentText = label(s, `${setUp}/Status`, null, box(0.05, 0.6, 0.95, 0.74), { size: 22 });
    const startMod = button(s, `${setUp}/Start`, 'multiplayer.start', box(0.3, 0.76, 0.7, 0.88), { colour: COLOURS.blue, hidden: true });
    const studentBack = button(s, `${student}/Back`, 'multiplayer.leave', box(0.02, 0.03, 0.2, 0.12), { colour: COLOURS.accent, size: 22 });
    const offlineUI = panel(s, `${student}/NoInternetUI`, undefined, { hidden: true, colour: '#1B1E2EF0', radius: 0 });
    label(s, `${offlineUI}/Text`, 'multiplayer.no_connection', box(0.1, 0.4, 0.9, 0.6), { size: 36, bold: true, color: COLOURS.light });
    const roomDeleted = panel(s, `${student}/RoomDeleted`, box(0.3, 0.3, 0.7, 0.7), { hidden: true, colour: COLOURS.panel });
    label(s, `${roomDeleted}/Text`, 'multiplayer.teacher_closed', box(0.05, 0.05, 0.95, 0.6), { size: 26, bold: true });
    const roomDeletedOk = button(s, `${roomDeleted}/Ok`, 'common.ok', box(0.3, 0.66, 0.7, 0.9), { colour: COLOURS.green });
    const roomClosedUI = panel(s, `${student}/RoomClosed`, box(0.3, 0.3, 0.7, 0.7), { hidden: true, colour: COLOURS.panel });
    label(s, `${roomClosedUI}/Text`, 'multiplayer.room_closed', box(0.05, 0.05, 0.95, 0.6), { size: 26, bold: true });
    const roomClosedUIOk = button(s, `${roomClosedUI}/Ok`, 'common.ok', box(0.3, 0.66, 0.7, 0.9), { colour: COLOURS.green });

    // ---- Pupil: game view with the module's locations.
    const game = group(s, `${C}/GameCanvas`, undefined, { hidden: true });
    const locationPanels = [];
    const characterPanels = [];
    const characterBubbles = [];
    const gemPanels = [];
    LOCATIONS.forEach((loc) => {
        const p = `${game}/Location${loc.id}`;
        s.obj(p, loc.id === 0 ? {} : { active: false });
        picture(s, `${p}/Background`, loc.picture, undefined);
        label(s, `${p}/Name`, `places.${loc.key}`, box(0.35, 0.02, 0.65, 0.09), { size: 26, bold: true, color: COLOURS.light });
        s.objects[s.objects.length - 1].panel = { color: COLOURS.panelDark, cornerRadius: 16 };
        for (let area = 0; area < 3; ++area) {
            const x0 = 0.12 + area * 0.26;
            const cp = `${p}/Character${area}`;
            s.obj(cp, { active: false, layout: box(x0, 0.34, x0 + 0.16, 0.9), button: { interactable: true } });
            const images = CHARACTERS.map((name, id) => picture(s, `${cp}/${name}`, `images/characters/${name}.svg`, undefined, { hidden: id !== 0 }));
            const bubble = picture(s, `${cp}/SpeechBubble`, 'images/ui/speech_bubble.svg', box(0.55, -0.28, 1.25, 0.02));
            // An interactible panel record: [locationId, interactibleAreaId, interactiblePanel, characterImages].
            characterPanels.push([loc.id, area, cp, images]);
            characterBubbles.push(bubble);
        }
        for (let area = 0; area < 2; ++area) {
            const x0 = 0.25 + area * 0.42;
            const gp = `${p}/Gem${area}`;
            s.obj(gp, { active: false, layout: box(x0, 0.2, x0 + 0.07, 0.31), button: { interactable: true } });
            const images = GEMS.map((id) => picture(s, `${gp}/Gem${id}`, `images/gems/gem_${id}.svg`, undefined, { hidden: id !== 0 }));
            // A gem panel record: [locationId, gemInteractibleAreaId, gemInteractiblePanel, gemImages].
            gemPanels.push([loc.id, area, gp, images]);
        }
        locationPanels.push(p);
    });
    // Passages between neighbouring locations.
    const passages = [];
    LOCATIONS.forEach((loc, i) => {
        if (i + 1 < LOCATIONS.length) {
            const next = LOCATIONS[i + 1];
            passages.push([button(s, `${locationPanels[i]}/ToLocation${next.id}`, `places.to_${next.key}`, box(0.86, 0.45, 0.99, 0.55), { colour: COLOURS.blue, size: 18 }), i, i + 1]);
        }
        if (i > 0) {
            const prev = LOCATIONS[i - 1];
            passages.push([button(s, `${locationPanels[i]}/ToLocation${prev.id}`, `places.back_to_${prev.key}`, box(0.01, 0.45, 0.14, 0.55), { colour: COLOURS.blue, size: 18 }), i, i - 1]);
        }
    });
    const choiceBubbles = [];
    const choiceTexts = [];
    for (let i = 0; i < 4; ++i) {
        const b = picture(s, `${game}/OtherChoice${i}`, 'images/ui/choice_bubble.svg', box(0.82, 0.1 + i * 0.11, 0.99, 0.2 + i * 0.11), { hidden: true });
        choiceTexts.push(label(s, `${b}/Text`, null, box(0.05, 0, 0.95, 1), { size: 16 }));
        choiceBubbles.push(b);
    }
    const timer = picture(s, `${game}/Timer`, 'images/ui/timer.svg', box(0.86, 0.015, 0.99, 0.09), { hidden: true });
    const timerText = label(s, `${timer}/Text`, null, box(0.3, 0, 1, 1), { size: 24, bold: true });
    const gameBack = button(s, `${game}/Back`, 'multiplayer.leave', box(0.01, 0.015, 0.18, 0.09), { colour: COLOURS.accent, size: 20 });
    const d = dialoguePanel(s, game);
    const cut = cutscenePanels(s, game);
    const fade = `${game}/Fade`;
    s.obj(fade, { active: false, panel: { color: '#000000', cornerRadius: 0 }, animator: { states: { default: 0, ClosePanel: 0.5, OpenPanel: 0.5 }, state: 'default' } });
    const witch = panel(s, `${game}/WitchPanel`, box(0.3, 0.25, 0.7, 0.75), { hidden: true });
    label(s, `${witch}/Text`, 'multiplayer.what_happened', box(0.05, 0.05, 0.95, 0.55), { size: 28, bold: true });
    const witchButton = button(s, `${witch}/Open`, 'common.next', box(0.3, 0.64, 0.7, 0.88), { colour: COLOURS.green });
    // Shown while a dropped connection to the room server is made again.
    const reconnecting = panel(s, `${game}/Reconnecting`, box(0.3, 0.015, 0.7, 0.09), { hidden: true, colour: COLOURS.panelDark });
    label(s, `${reconnecting}/Text`, 'multiplayer.reconnecting', box(0.03, 0, 0.97, 1), { size: 20, bold: true, color: COLOURS.light });
    const offlineGame = panel(s, `${game}/NoInternetGame`, undefined, { hidden: true, colour: '#1B1E2EF0', radius: 0 });
    label(s, `${offlineGame}/Text`, 'multiplayer.no_connection', box(0.1, 0.4, 0.9, 0.6), { size: 36, bold: true, color: COLOURS.light });
    const roomClosedGame = panel(s, `${game}/RoomClosed`, box(0.3, 0.3, 0.7, 0.7), { hidden: true });
    label(s, `${roomClosedGame}/Text`, 'multiplayer.room_closed', box(0.05, 0.05, 0.95, 0.6), { size: 26, bold: true });
    const roomClosedGameOk = button(s, `${roomClosedGame}/Ok`, 'common.ok', box(0.3, 0.66, 0.7, 0.9), { colour: COLOURS.green });

    // ---- Teacher: module lookup and room panels.
    const teacher = group(s, `${C}/TeacherPanel`, undefined, { hidden: true });
    // Below the title band of the 4:3 and 16:10 shapes, right of its column on the wider ones.
    const lookup = panel(s, `${teacher}/Lookup`, box(0.2, 0.1, 0.8, 0.3));
    label(s, `${lookup}/Title`, 'multiplayer.teacher_title', box(0, 0.03, 1, 0.28), { size: 30, bold: true });
    const modCode = field(s, `${lookup}/ModuleCode`, 'multiplayer.module_code', box(0.05, 0.36, 0.62, 0.66));
    const findMod = button(s, `${lookup}/Search`, 'multiplayer.search', box(0.66, 0.36, 0.95, 0.66), { colour: COLOURS.green });
    const resultText = label(s, `${lookup}/Result`, null, box(0.05, 0.7, 0.95, 0.97), { size: 20 });
    const teacherText = label(s, `${teacher}/Status`, null, box(0.2, 0.31, 0.8, 0.37), { size: 20 });
    const rooms = [];
    for (let id = 0; id < ROOM_PANELS; ++id) {
        const x0 = 0.02 + (id % ROOMS_PER_ROW) * 0.245;
        const y0 = 0.38 + Math.floor(id / ROOMS_PER_ROW) * 0.305;
        const r = group(s, `${teacher}/Room${id}`, box(x0, y0, x0 + 0.235, y0 + 0.295));
        const offer = panel(s, `${r}/NewRoom`, undefined, { hidden: true });
        const create = button(s, `${offer}/Create`, 'multiplayer.create_room', box(0.1, 0.35, 0.9, 0.65), { colour: COLOURS.green, size: 18 });
        const view = panel(s, `${r}/Room`, undefined, { hidden: true });
        const code = label(s, `${view}/Code`, null, box(0.04, 0.02, 0.6, 0.16), { size: 18, bold: true });
        const players = label(s, `${view}/Players`, null, box(0.04, 0.16, 0.96, 0.29), { size: 16 });
        const start = button(s, `${view}/Start`, 'multiplayer.start_room', box(0.6, 0.02, 0.97, 0.16), { colour: COLOURS.blue, size: 13, hidden: true });
        // The pupils, two by two, each beside its avatar (the composer's layers, stacked from the back); the teacher's
        // panel sizes each avatar to its slot's height when it shows it.
        const pupils = [];
        for (let p = 0; p < PUPILS_PER_ROOM; ++p) {
            const px = 0.03 + (p % 2) * 0.48, py = 0.3 + Math.floor(p / 2) * 0.17;
            const slot = group(s, `${view}/Pupil${p}`, box(px, py, px + 0.45, py + 0.16), { hidden: true });
            const figure = group(s, `${slot}/Figure`, { anchorMin: [0, 0], anchorMax: [0, 1], offsetMin: [0, 0], offsetMax: [20, 0] });
            const layers = {};
            for (const [part, sprite] of AVATAR_LAYERS) layers[part] = picture(s, `${figure}/${part}`, sprite, undefined);
            const name = label(s, `${slot}/Name`, null, { anchorMin: [0, 0], anchorMax: [1, 1], offsetMin: [24, 0], offsetMax: [0, 0] },
                { size: 11, alignment: 'left' });
            // [slot, figure, name, then the layers in the order of the avatar indexes]
            pupils.push([slot, figure, name, ...AVATAR_INDEX_ORDER.map((part) => layers[part])]);
        }
        // The gems and answers, the time left, pupils beyond the slots; the summary at the end.
        const classText = label(s, `${view}/Class`, null, box(0.04, 0.65, 0.96, 0.98), { size: 11, alignment: 'left' });
        // A room panel record: [id, newRoomPanel, roomPanel, createRoomBtn, startRoomBtn, roomCodeText, numberOfPlayersText, classText, pupils].
        rooms.push([id, offer, view, create, start, code, players, classText, pupils]);
    }
    // Top right: the title takes the top left on the wide shapes.
    const teacherBack = button(s, `${teacher}/Back`, 'common.back', box(0.84, 0.03, 0.98, 0.12), { colour: COLOURS.accent, size: 22 });

    curtain(s, `${C}/Curtain`);

    // ---- Components.
    s.obj('Managers');
    s.comp('Managers', 'PanelController', { studentPanel: student, teacherPanel: teacher, gameCanvas: game });
    s.comp(teacher, 'RoomHolder', { roomHolderPanelList: rooms });
    s.comp('Managers', 'WebSocketController', { setUpPanel: setUp, gameCanvas: game, gamePanel: game, studentText, teacherText,
        roomDeletedPanel: roomDeleted, roomClosedUI, roomClosedGame, startModBtn: startMod, findModBtn: join, createModBtn: findMod,
        witchPanel: witch, roomHolder: teacher, reconnectingPanel: reconnecting });
    s.comp('Managers', 'MainThreadDispatcher', {});
    s.comp('Managers', 'XAPIManager', {});
    s.comp(teacher, 'TeacherController', { modCodeInput: modCode, resultText, roomHolder: teacher, findModButton: findMod });
    s.comp(setUp, 'StudentController', { roomCodeInput: roomCode });
    s.comp(startMod, 'StartGame', {});
    s.comp('Managers', 'LeaveRoom', {});
    s.comp('Managers', 'InternetMultiplayer', { checkInterval: 5, noInternetPanelUI: offlineUI, noInternetPanelGame: offlineGame });
    s.comp('Managers', 'DialogManager', {
        typingSpeed: 0.04, UIdialogPanel: d.panel, dialogText: d.text, speakerText: d.speaker, speakerPortraitPanel: d.speakerFrame,
        listenerPortraitPanel: d.listenerFrame, dialogChoicesTextPanel: d.textChoices, choices: d.choices, dialogChoicesImagePanel: d.imageChoices,
        choicesWithImages: d.pictureSlots, ImagesOfChoices: d.pictures, UIpanels: [gameBack], optionButton: timer, blurPanel: d.blur,
        speechBubles: characterBubbles, continueButton: d.continue, dialogAnimator: d.panel, choicesAnimator: d.textChoices,
        choicesWithImagesAnimator: d.imageChoices, listenerPortraitAnimator: d.listenerFrame, speakerPortraitAnimator: d.speakerFrame,
        listenerImageAnimator: d.listenerImage, speakerImageAnimator: d.speakerImage, blurAnimator: d.blur, fadeAnimator: fade,
        animationAnimator: cut.animator, fadePanel: fade, mainPanel: game, animationPanel: cut.frame, ...cut.panels,
        loadGlobalsJSON: 'stories/globals.json',
    });
    s.comp(d.continue, 'ContinueButton', {});
    // The module's play sits in the game view: its components wake when the game starts, after "wsRoomJoined" has
    // brought the module and its time limit, so the panels bind to that module and the countdown starts from it.
    const play = `${game}/ModulePlay`;
    s.obj(play);
    s.comp(play, 'CharacterImageMapper', { interactiblePanels: characterPanels, speechBubles: characterBubbles, ...storyLists('topic') });
    s.comp(play, 'GemImageMapper', { gemInteractiblePanels: gemPanels, ...storyLists('gem'), choiceBubbles, choiceTexts });
    const countdown = { timerPanel: timer, timerText };
    for (const [key, lang] of Object.entries(LANGS)) {
        countdown[`${key}_ink`] = `stories/${lang}/module/timeout.json`;
        countdown[`${key}_ink_finish`] = `stories/${lang}/module/finish.json`;
    }
    s.comp(play, 'CountDownTimer', countdown);
    const witchFields = {};
    for (const [key, lang] of Object.entries(LANGS)) {
        witchFields[`${key}_ink_win`] = `stories/${lang}/witch_win.json`;
        witchFields[`${key}_ink_lose`] = `stories/${lang}/witch_lose.json`;
    }
    s.comp(witch, 'WitchDialogue', witchFields);
    for (const [door, from, to] of passages) {
        s.comp(door, 'ChangeClass', { panelToClose: locationPanels[from], panelToOpen: locationPanels[to], fadePanel: fade, fadeAnimator: fade,
            goLeftHallButton: null, goRightHallButton: null, fromId: String(LOCATIONS[from].id), toId: String(LOCATIONS[to].id),
            fromName: LOCATIONS[from].name, toName: LOCATIONS[to].name });
        s.bind(door, door, 'ChangeClass', 'PanelChangeMulti');
    }
    s.comp('Managers', 'SceneChange', { scenePanel: `${C}/Curtain`, sceneAnimator: `${C}/Curtain` });
    common.managers(s, null);

    // ---- Bindings.
    s.bind(join, setUp, 'StudentController', 'CheckMod');
    s.bind(startMod, startMod, 'StartGame', 'StartTheGame');
    s.bind(findMod, teacher, 'TeacherController', 'CheckMod');
    rooms.forEach(([id, , , create, start]) => {
        s.bind(create, teacher, 'RoomHolder', 'CreateRoom', id);
        s.bind(start, teacher, 'RoomHolder', 'StartGameRoom', id);
    });
    s.bind(studentBack, 'Managers', 'LeaveRoom', 'LeaveFromBackButton');
    s.bind(gameBack, 'Managers', 'LeaveRoom', 'LeaveFromBackButton');
    s.bind(teacherBack, 'Managers', 'LeaveRoom', 'LeaveTeacherFromBackButton');
    for (const ok of [roomDeletedOk, roomClosedUIOk, roomClosedGameOk]) s.bind(ok, 'Managers', 'LeaveRoom', 'LeaveFromNoRoomPanel');
    characterPanels.forEach((p, i) => s.bind(p[2], play, 'CharacterImageMapper', 'CallDialogueManager', i));
    gemPanels.forEach((p, i) => s.bind(p[2], play, 'GemImageMapper', 'FoundGemForWS', i));
    s.bind(witchButton, witch, 'WitchDialogue', 'ChooseWitchDialogue');
    d.choices.forEach((slot, i) => s.bind(slot, 'Managers', 'DialogManager', 'MakeChoice', i));
    d.pictureSlots.forEach((slot, i) => s.bind(slot, 'Managers', 'DialogManager', 'MakeChoice', i));
    writePanels(characterPanels, gemPanels);
    // Without the panel controller the pupil's panel is shown.
    if (!s.has('PanelController')) s.objects.find((o) => o.path === student).active = true;
    return s;
};
