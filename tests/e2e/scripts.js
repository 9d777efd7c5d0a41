// The class of the end-to-end test: who plays, the script each device plays, and what its output and its statements
// must show afterwards. Object paths are those of assets/scenes/UIScene.json and MultiplayerScene.json.
'use strict';

const assert = require('assert');

const TEACHER = 'Canvas/TeacherPanel';
const ROOM = `${TEACHER}/Room0`;
const SETUP = 'Canvas/StudentPanel/SetUpPanel';
const GAME = 'Canvas/GameCanvas';
const DIALOGUE = `${GAME}/DialoguePanel`;
const CONTINUE = `${DIALOGUE}/Continue`;

// The demo module's gems in the order of the scene's gem panels, which is the order every device opens them in:
// the panel, the gem topic and the index of the right choice of its question.
const GEMS = [
    { panel: `${GAME}/Location0/Gem0`, location: 0, area: 0, topic: 0, right: 0 },
    { panel: `${GAME}/Location0/Gem1`, location: 0, area: 1, topic: 1, right: 1 },
    { panel: `${GAME}/Location1/Gem0`, location: 1, area: 0, topic: 2, right: 1 },
    { panel: `${GAME}/Location1/Gem1`, location: 1, area: 1, topic: 3, right: 2 },
];
const LETTERS = ['A', 'B', 'C'];
// The first pupil finds every gem and answers right; the second answers wrong (so the bubbles show a choice that
// differs from the others'). The third answers right, so that two of three answers of every gem are right and the
// group wins, or wrong (the remaining choice), so that it loses.
const WRONG = GEMS.map((g) => (g.right === 0 ? 1 : 0));
const OTHER_WRONG = GEMS.map((g, i) => 3 - g.right - WRONG[i]);
const ANSWERS = {
    win: [GEMS.map((g) => g.right), WRONG, GEMS.map((g) => g.right)],
    lose: [GEMS.map((g) => g.right), WRONG, OTHER_WRONG],
};
// What each device shows at the end.
const RESULTS = {
    win: { room: 'SUCCESS', host: 'Game finished. Players Won.... HOST', pupil: 'Game finished. Players Won' },
    lose: { room: 'FAILURE', host: 'Game finished. Players Lost.... HOST', pupil: 'Game finished. Players Lost' },
};
const WAIT = 120; // real seconds any one step may wait for another device
// A press of the continue control as long as three frames: the typing looks at the control once per typed character
// (every 0.04 s), so a shorter press could come and go unseen.
const PRESS = `hold ${CONTINUE} 3`;

function devices() {
    return [{ account: 'teacher1' }, { account: 'pupil1' }, { account: 'pupil2' }, { account: 'pupil3' }];
}

function lines(...parts) {
    return parts.flat().join('\n') + '\n';
}

// A device's first start: the server setup with the address 127.0.0.1 and the login. A first login goes on to the
// registration questionnaire, which the device leaves there.
function signIn(device) {
    return lines(
        '# first start: server setup and login',
        'wait-until-shown 30 Canvas/SetupPanel',
        ['127', '0', '0', '1'].map((octet, i) => `type Canvas/SetupPanel/Octet${i + 1} ${octet}`),
        'tap Canvas/SetupPanel/Connect',
        'wait-until-shown 30 Canvas/LoginPanel',
        `type Canvas/LoginPanel/User ${device.account}`,
        `type Canvas/LoginPanel/Password ${device.password}`,
        'tap Canvas/LoginPanel/LoginButton',
        'wait-until-shown 30 Canvas/NamePanel',
        'expect-log Password is correct'
    );
}

function teacherPlay(outcome) {
    return lines(
        '# the teacher looks the module up, opens a room, starts it when the class is in and sees the result',
        'wait-until-shown 30 Canvas/StartingPanel',
        'tap Canvas/StartingPanel/Teacher',
        `wait-until-shown 30 ${TEACHER}`,
        // A message sent before the connection is open is lost.
        'wait-until-log 30 WebSocket connection opened.',
        `type ${TEACHER}/Lookup/ModuleCode DEMO`,
        `tap ${TEACHER}/Lookup/Search`,
        `wait-until-shown 30 ${ROOM}/NewRoom`,
        `tap ${ROOM}/NewRoom/Create`,
        `wait-until-shown 30 ${ROOM}/Room`,
        `print-text ${ROOM}/Room/Code`,
        `expect-text ${ROOM}/Room/Players Players: 0/4`,
        `expect-shown ${TEACHER}/Room1/NewRoom`,
        `wait-until-text ${WAIT} ${ROOM}/Room/Players Players: 3/4`,
        `tap ${ROOM}/Room/Start`,
        `wait-until-text ${WAIT} ${ROOM}/Room/Players STARTED`,
        `expect-hidden ${ROOM}/Room/Start`,
        `wait-until-text ${3 * WAIT} ${ROOM}/Room/Players ${RESULTS[outcome].room}`,
        `expect-log ${RESULTS[outcome].host}`
    );
}

// One gem question on a pupil's device: wait for it to open, finish typing the question, look at the other players'
// choices shown so far, answer, and read on until the dialogue closes.
function answerGem(outcome, pupil, gemIndex) {
    const choice = ANSWERS[outcome][pupil][gemIndex];
    const earlier = ANSWERS[outcome].slice(0, pupil).map((answers) => LETTERS[answers[gemIndex]]);
    const out = [
        `# gem ${gemIndex}: answer ${LETTERS[choice]}`,
        `wait-until-shown ${WAIT} ${CONTINUE}`,
        PRESS,
        `wait-until-shown 30 ${GAME}/ChoicesText/Choice${choice}`,
    ];
    // The pupils answer in turn: each waits for the choices of those before it, which come as bubbles.
    earlier.forEach((letter, i) => {
        out.push(`wait-until-shown ${WAIT} ${GAME}/OtherChoice${i}`);
        out.push(`expect-text ${GAME}/OtherChoice${i}/Text ${letter}`);
    });
    out.push(`expect-hidden ${GAME}/OtherChoice${earlier.length}`);
    out.push(`tap ${GAME}/ChoicesText/Choice${choice}`);
    // The choices go down, the continue control comes back with the answer's line; then: finish typing, go on to the
    // closing line, finish typing, close.
    out.push(`wait-until-shown 30 ${CONTINUE}`);
    for (let i = 0; i < 4; ++i) out.push(PRESS);
    out.push(`wait-until-hidden 30 ${DIALOGUE}`);
    out.push(`expect-log choice: ${LETTERS[choice]}`);
    return out;
}

// `inGame` is the file the test makes once the other pupils print their countdown: their gem panels are bound by then,
// so none of them misses the first gem's report.
function pupilPlay(outcome, pupil, roomCode, inGame) {
    const out = ['# a pupil joins the room, plays the module and sees the result', 'wait-until-shown 30 Canvas/StartingPanel'];
    if (pupil === 1) {
        // This pupil changes the avatar's hair before joining.
        out.push('tap Canvas/StartingPanel/Avatar', 'wait-until-shown 10 Canvas/AvatarPanel',
            'tap Canvas/AvatarPanel/HairRight', 'tap Canvas/AvatarPanel/Confirm',
            'wait-until-shown 10 Canvas/StartingPanel');
    }
    out.push(
        'tap Canvas/StartingPanel/Together',
        `wait-until-shown 30 ${SETUP}`,
        'wait-until-log 30 WebSocket connection opened.',
        `type ${SETUP}/RoomCode ${roomCode}`,
        `tap ${SETUP}/Join`,
        `wait-until-hidden ${WAIT} ${SETUP}/Join`,
        `expect-log Joined Room with ID: ${roomCode}`,
        `wait-until-shown ${WAIT} ${GAME}`,
        `expect-hidden ${SETUP}`
    );
    // The countdown's text is written every frame while it runs; its panel hides while a dialogue is open, which on
    // the other pupils' devices may already be the first gem's question.
    if (pupil === 0) out.push(`wait-until-shown 10 ${GAME}/Timer`);
    out.push(`wait-until-text 10 ${GAME}/Timer/Text 10:00`, `print-text ${GAME}/Timer/Text`);
    GEMS.forEach((gem, i) => {
        if (pupil === 0) {
            if (i === 0) out.push(`wait-until-file ${WAIT} ${inGame}`);
            if (gem.location === 1 && gem.area === 0) {
                out.push(`tap ${GAME}/Location0/ToLocation1`, `wait-until-shown 30 ${gem.panel}`);
            }
            out.push(`wait-until-shown 30 ${gem.panel}`, `tap ${gem.panel}`);
        }
        out.push(...answerGem(outcome, pupil, i));
    });
    out.push(
        `wait-until-shown ${WAIT} ${GAME}/WitchPanel`,
        `expect-log ${RESULTS[outcome].pupil}`,
        ...GEMS.map((gem) => `expect-hidden ${gem.panel}`)
    );
    return lines(out);
}

// The countdown shown on each pupil's device right after the start: ten minutes, rounded up to the second.
function checkPupilOutput(pupil, stdout) {
    const shown = /Timer\/Text: (\d\d:\d\d)\n/.exec(stdout);
    assert.ok(shown, `pupil ${pupil + 1} printed no countdown`);
    assert.match(shown[1], /^(10:00|09:[0-5]\d)$/, `pupil ${pupil + 1} showed the countdown ${shown[1]}`);
}

const VERBS = {
    created: 'https://w3id.org/xapi/dod-isd/verbs/created',
    started: 'https://w3id.org/xapi/dod-isd/verbs/started',
    joined: 'http://activitystrea.ms/join',
    interacted: 'http://adlnet.gov/expapi/verbs/interacted',
    lost: 'http://activitystrea.ms/lose',
};

function withVerb(statements, verb) {
    return statements.filter((s) => s.verb && s.verb.id === verb);
}

function extension(statement, name) {
    const extensions = (statement.context && statement.context.extensions) || {};
    const key = Object.keys(extensions).find((k) => k.endsWith(`/${name}`) || k === name);
    return key === undefined ? undefined : extensions[key];
}

// The multiplayer statements of every device: the room created and started by the teacher, each pupil joined once,
// the finder's gems with their topics, and no "lost" anywhere; every one names the room as a number.
function checkStatements(devices, sent, roomCode, link) {
    const room = Number(roomCode);
    const [teacher, ...pupils] = devices;
    const t = sent[teacher.account];
    for (const [verb, name] of [[VERBS.created, 'Created'], [VERBS.started, 'Started']]) {
        const found = withVerb(t, verb);
        assert.strictEqual(found.length, 1, `the teacher sent ${found.length} "${name}" statements`);
        assert.deepStrictEqual(extension(found[0], 'room'), { id: room }, `"${name}" names the room`);
        assert.strictEqual(found[0].object.id, `${link}room`, `"${name}" is about the room`);
    }
    pupils.forEach((pupil, i) => {
        const p = sent[pupil.account];
        const who = `pupil ${i + 1}`;
        const joined = withVerb(p, VERBS.joined);
        assert.strictEqual(joined.length, 1, `${who} sent ${joined.length} "Joined" statements`);
        assert.deepStrictEqual(extension(joined[0], 'room'), { id: room }, `${who}'s "Joined" names the room`);
        assert.strictEqual(withVerb(p, VERBS.lost).length, 0, `${who} sent "lost"`);
        const gems = withVerb(p, VERBS.interacted).filter((s) => s.object.id === `${link}gem`);
        if (i === 0) {
            assert.deepStrictEqual(gems.map((s) => extension(s, 'multiplayer_gem_topic_id')).sort((a, b) => a.id - b.id),
                GEMS.map((g) => ({ id: g.topic })), `${who}'s gems`);
            for (const s of gems) assert.deepStrictEqual(extension(s, 'room_id'), { id: room }, `${who}'s gem room`);
        } else {
            assert.strictEqual(gems.length, 0, `${who} found no gem but sent ${gems.length}`);
        }
    });
    assert.strictEqual(withVerb(t, VERBS.lost).length, 0, 'the teacher sent "lost"');
}

module.exports = { OUTCOMES: Object.keys(RESULTS), devices, signIn, teacherPlay, pupilPlay, checkPupilOutput, checkStatements };
