// The class of the end-to-end test: who plays, the script each device plays, and what its output and its statements
// must show afterwards. Object paths are those of assets/scenes/UIScene.json and MultiplayerScene.json.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');

const TEACHER = 'Canvas/TeacherPanel';
const ROOM = `${TEACHER}/Room0`;
const SETUP = 'Canvas/StudentPanel/SetUpPanel';
const GAME = 'Canvas/GameCanvas';
const DIALOGUE = `${GAME}/DialoguePanel`;
const CONTINUE = `${DIALOGUE}/Continue`;
const WAIT = 120; // real seconds any one step may wait for another device
// A press of the continue control as long as three frames: the typing looks at the control once per typed character
// (every 0.04 s), so a shorter press could come and go unseen.
const PRESS = `hold ${CONTINUE} 3`;
const LETTERS = ['A', 'B', 'C', 'D'];

// The demo module's gems in the order of the scene's gem panels, which is the order every device opens them in.
const GEM_PANELS = [
    { panel: `${GAME}/Location0/Gem0`, location: 0, area: 0, topic: 0 },
    { panel: `${GAME}/Location0/Gem1`, location: 0, area: 1, topic: 1 },
    { panel: `${GAME}/Location1/Gem0`, location: 1, area: 0, topic: 2 },
    { panel: `${GAME}/Location1/Gem1`, location: 1, area: 1, topic: 3 },
];

const RESULTS = {
    win: { room: 'SUCCESS', host: 'Game finished. Players Won.... HOST', pupil: 'Game finished. Players Won',
        word: 'success' },
    lose: { room: 'FAILURE', host: 'Game finished. Players Lost.... HOST', pupil: 'Game finished. Players Lost',
        word: 'failure' },
};
const OUTCOMES = Object.keys(RESULTS);

// Which choices of each gem's English question are right, from the "answer" tags of its story, in choice order.
function gemsOf(source) {
    return GEM_PANELS.map((gem) => {
        const ink = fs.readFileSync(path.join(source, 'assets', 'stories', 'en', 'module', `gem_${gem.topic}.ink`), 'utf8');
        const right = [...ink.matchAll(/#answer:\s*(\w+)_/g)].map((m) => m[1] === 'correct');
        assert.ok(right.includes(true) && right.includes(false), `gem ${gem.topic} needs a right and a wrong choice`);
        return { ...gem, right };
    });
}

// The choice each pupil makes for each gem. The first pupil answers right, the second wrong, so the bubbles show a
// choice that differs from the others'; the third answers right (two right answers of three for every gem: the
// group wins) or wrong (at most one right answer for every gem: it loses).
function answersOf(gems, outcome) {
    const right = gems.map((g) => g.right.indexOf(true));
    const wrong = gems.map((g) => g.right.indexOf(false));
    const otherWrong = gems.map((g, i) => {
        const other = g.right.findIndex((r, c) => !r && c !== wrong[i]);
        return other >= 0 ? other : wrong[i];
    });
    return outcome === 'win' ? [right, wrong, right] : [right, wrong, otherWrong];
}

function plan(source, outcome) {
    assert.ok(OUTCOMES.includes(outcome), `the outcome is one of ${OUTCOMES.join(', ')}`);
    const gems = gemsOf(source);
    return { outcome, gems, answers: answersOf(gems, outcome), result: RESULTS[outcome] };
}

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

function teacherPlay(p) {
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
        `wait-until-text ${3 * WAIT} ${ROOM}/Room/Players ${p.result.room}`,
        `expect-log ${p.result.host}`
    );
}

// One gem question on a pupil's device: wait for it to open, finish typing the question, look at the other players'
// choices shown so far, answer, and read on until the dialogue closes.
function answerGem(p, pupil, gemIndex) {
    const choice = p.answers[pupil][gemIndex];
    const earlier = p.answers.slice(0, pupil).map((answers) => LETTERS[answers[gemIndex]]);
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

// The end on a pupil's device: the end panel, the finish story (it opens by itself once no dialogue is open), and then
// the witch's story of the result, or for the last pupil the way back to the start scene.
function seeTheEnd(p, pupil) {
    const out = [
        '# the end of the game',
        `wait-until-shown ${WAIT} ${GAME}/WitchPanel`,
        `expect-log ${p.result.pupil}`,
        ...p.gems.map((gem) => `expect-hidden ${gem.panel}`),
        `wait-until-shown ${WAIT} ${CONTINUE}`,
        PRESS,
        `print-text ${DIALOGUE}/Text`,
        PRESS,
        PRESS,
        PRESS,
        `wait-until-hidden 30 ${DIALOGUE}`,
    ];
    if (pupil < 2) {
        out.push(`tap ${GAME}/WitchPanel/Open`, `wait-until-shown 30 ${DIALOGUE}`,
            'wait-until-log 30 http://adlnet.gov/expapi/verbs/completed');
    } else {
        out.push(`tap ${GAME}/Back`, 'wait-until-shown 30 Canvas/StartingPanel');
    }
    return out;
}

// `inGame` is the file the test makes once the other pupils print their countdown: their gem panels are bound by then,
// so none of them misses the first gem's report.
function pupilPlay(p, pupil, roomCode, inGame) {
    const out = ['# a pupil joins the room, plays the module and sees the result', 'wait-until-shown 30 Canvas/StartingPanel'];
    if (pupil === 1) {
        // This pupil changes the avatar's hair before joining.
        out.push('tap Canvas/StartingPanel/Avatar', 'wait-until-shown 10 Canvas/AvatarPanel',
            'tap Canvas/AvatarPanel/HairRight', 'tap Canvas/AvatarPanel/Confirm', 'wait-until-shown 10 Canvas/StartingPanel');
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
    p.gems.forEach((gem, i) => {
        if (pupil === 0) {
            if (i === 0) out.push(`wait-until-file ${WAIT} ${inGame}`);
            if (gem.location === 1 && gem.area === 0) out.push(`tap ${GAME}/Location0/ToLocation1`);
            out.push(`wait-until-shown 30 ${gem.panel}`, `tap ${gem.panel}`);
        }
        out.push(...answerGem(p, pupil, i));
    });
    out.push(...seeTheEnd(p, pupil));
    return lines(out);
}

// What each pupil's device printed: the countdown right after the start (ten minutes, rounded up to the second), and
// the first line of the finish story once the room server had ended the game.
function checkPupilOutput(pupil, stdout) {
    const shown = /Timer\/Text: (\d\d:\d\d)\n/.exec(stdout);
    assert.ok(shown, `pupil ${pupil + 1} printed no countdown`);
    assert.strictEqual(shown[1], '10:00', `pupil ${pupil + 1} showed the countdown ${shown[1]}`);
    assert.match(stdout, /DialoguePanel\/Text: The game is over! Every team has played its part\./,
        `pupil ${pupil + 1} did not read the finish story`);
}

const VERBS = {
    created: 'https://w3id.org/xapi/dod-isd/verbs/created',
    started: 'https://w3id.org/xapi/dod-isd/verbs/started',
    joined: 'http://activitystrea.ms/join',
    interacted: 'http://adlnet.gov/expapi/verbs/interacted',
    scored: 'https://w3id.org/xapi/tla#scored',
    collected: 'https://w3id.org/xapi/dod-isd/verbs/collected',
    completed: 'http://adlnet.gov/expapi/verbs/completed',
    lost: 'http://activitystrea.ms/lose',
};

function withVerb(statements, verb, objectId) {
    return statements.filter((s) => s.verb && s.verb.id === verb && (objectId === undefined || s.object.id === objectId));
}

function extension(statement, name) {
    const extensions = (statement.context && statement.context.extensions) || {};
    const key = Object.keys(extensions).find((k) => k.endsWith(`/${name}`) || k === name);
    return key === undefined ? undefined : extensions[key];
}

function byNumber(values) {
    return values.slice().sort((a, b) => a - b);
}

// The multiplayer statements of every device, each naming the room by its id as a number: the room created and
// started by the teacher; each pupil's join (and the leave of the one who went back), the finder's gems with their
// topics, every pupil's answer to every gem and its feedback, the result of the witch's story for those who opened
// it, and no "lost" anywhere.
function checkStatements(p, devices, sent, roomCode, link) {
    const room = Number(roomCode);
    const roomObject = { id: room };
    const [teacher, ...pupils] = devices;
    const t = sent[teacher.account];
    for (const [verb, name] of [[VERBS.created, 'Created'], [VERBS.started, 'Started']]) {
        const found = withVerb(t, verb, `${link}room`);
        assert.strictEqual(found.length, 1, `the teacher sent ${found.length} "${name}" statements`);
        assert.deepStrictEqual(extension(found[0], 'room'), roomObject, `"${name}" names the room`);
    }
    assert.strictEqual(withVerb(t, VERBS.lost).length, 0, 'the teacher sent "lost"');
    const topics = p.gems.map((g) => g.topic);
    pupils.forEach((pupil, i) => {
        const s = sent[pupil.account];
        const who = `pupil ${i + 1}`;
        // Joining, and for the last pupil leaving by the back control (recorded with the same verb).
        const joined = withVerb(s, VERBS.joined, `${link}room`);
        assert.strictEqual(joined.length, i === 2 ? 2 : 1, `${who} sent ${joined.length} "Joined" statements`);
        for (const j of joined) assert.deepStrictEqual(extension(j, 'room'), roomObject, `${who}'s "Joined" room`);
        assert.strictEqual(withVerb(s, VERBS.lost).length, 0, `${who} sent "lost"`);

        const gems = withVerb(s, VERBS.interacted, `${link}gem`);
        if (i === 0) {
            assert.deepStrictEqual(byNumber(gems.map((g) => extension(g, 'multiplayer_gem_topic_id').id)), topics,
                `${who}'s gems`);
            for (const g of gems) assert.deepStrictEqual(extension(g, 'room_id'), roomObject, `${who}'s gem room`);
        } else {
            assert.strictEqual(gems.length, 0, `${who} found no gem but sent ${gems.length}`);
        }

        // One scored answer per gem question, with the letter of the choice made; one feedback per question.
        const scored = withVerb(s, VERBS.scored).filter((x) => /\/question\/id=\d+$/.test(x.object.id));
        assert.deepStrictEqual(byNumber(scored.map((x) => extension(x, 'question_id'))), topics, `${who}'s answers`);
        for (const x of scored) {
            const gem = p.gems.findIndex((g) => g.topic === extension(x, 'question_id'));
            const letter = LETTERS[p.answers[i][gem]];
            assert.ok(x.result.response.startsWith(`${letter}.`), `${who} answered ${x.result.response}, not ${letter}`);
            assert.strictEqual(extension(x, 'room_id'), room, `${who}'s answer names the room`);
        }
        const feedback = withVerb(s, VERBS.collected);
        assert.deepStrictEqual(byNumber(feedback.map((x) => extension(x, 'multiplayer_feedback_id').id)), topics,
            `${who}'s feedback`);
        for (const x of feedback) assert.deepStrictEqual(extension(x, 'room_id'), roomObject, `${who}'s feedback room`);

        // The witch's story: the room's result, and on a win the tap on the witch.
        const completed = withVerb(s, VERBS.completed, `${link}room`);
        const witch = withVerb(s, VERBS.interacted, `${link}whitch`);
        if (i < 2) {
            assert.strictEqual(completed.length, 1, `${who} sent ${completed.length} results`);
            assert.strictEqual(extension(completed[0], 'result'), p.result.word, `${who}'s result`);
            assert.deepStrictEqual(extension(completed[0], 'room_id'), roomObject, `${who}'s result room`);
            assert.strictEqual(witch.length, p.outcome === 'win' ? 1 : 0, `${who}'s taps on the witch`);
        } else {
            assert.strictEqual(completed.length + witch.length, 0, `${who} left before the witch's story`);
        }
    });
}

module.exports = { OUTCOMES, plan, devices, signIn, teacherPlay, pupilPlay, checkPupilOutput, checkStatements };
