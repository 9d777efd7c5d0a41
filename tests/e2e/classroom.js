#!/usr/bin/env node
// A class on school wifi, end to end: the real larkmoor-server and real larkmoor processes, with the troubles of a
// classroom made by hand. One variant per run:
//   drops     a pupil frozen (SIGSTOP) for 30 s and resumed, a pupil killed and restarted who rejoins; the class wins
//   time-up   a one-minute module; the teacher leaves mid-game; one pupil's room messages come 5 s late through a
//             delaying proxy; nobody answers and the room's clock runs out
//   all-leave every pupil leaves a running game; the teacher's panel says so
//   teacher-drops  the teacher's wifi drops for 20 s while the class comes in; the pupils read that the teacher is
//             reconnecting, the teacher's device connects again, re-opens the room and starts the game
// Each checks what every device shows and what the store holds: one outcome, the room id on every statement.
//   node classroom.js --game LARKMOOR --server LARKMOOR_SERVER --source REPO --variant drops|time-up|all-leave
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const scripts = require('./scripts');

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const need of ['game', 'server', 'source']) {
    if (!args[need]) {
        console.error(`classroom: --${need} is missing`);
        process.exit(2);
    }
    args[need] = path.resolve(args[need]);
}
const VARIANTS = ['drops', 'time-up', 'all-leave', 'teacher-drops'];
const variant = args.variant;
if (!VARIANTS.includes(variant)) {
    console.error(`classroom: --variant is one of ${VARIANTS.join(', ')}`);
    process.exit(2);
}

const WHOLE_RUN_MS = 360000;
const STEP_MS = 120000;
const FREEZE_MS = 30000; // longer than the room server's ping deadline (15 s)
const TEACHER_CUT_MS = 20000; // past the ping deadline, well within the room's wait for its teacher (2 min)
const DELAY_MS = 5000;
const WAIT = 120;

const TEACHER = 'Canvas/TeacherPanel';
const ROOM = `${TEACHER}/Room0`;
const SETUP = 'Canvas/StudentPanel/SetUpPanel';
const GAME = 'Canvas/GameCanvas';
const DIALOGUE = `${GAME}/DialoguePanel`;
const CONTINUE = `${DIALOGUE}/Continue`;
const PRESS = `hold ${CONTINUE} 3`;

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'larkmoor-classroom-'));
const children = new Set();
const runs = [];
let failed = false;

function log(text) {
    process.stdout.write(`classroom (${variant}): ${text}\n`);
}
function killAll() {
    for (const child of children) {
        try {
            child.kill('SIGKILL');
        } catch (e) {
            // already gone
        }
    }
}
process.on('exit', () => {
    killAll();
    if (!failed) fs.rmSync(work, { recursive: true, force: true });
});
const wholeRun = setTimeout(() => fail(`the run took longer than ${WHOLE_RUN_MS / 1000} s`), WHOLE_RUN_MS);
wholeRun.unref();

function start(name, command, commandArgs, input) {
    const child = childProcess.spawn(command, commandArgs, {
        cwd: work,
        env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' },
        stdio: ['pipe', 'pipe', 'pipe'],
    });
    const run = { name, child, stdout: '', stderr: '', exit: null, watchers: [] };
    children.add(child);
    child.stdout.on('data', (data) => {
        run.stdout += data;
        for (const watch of run.watchers) watch(run.stdout);
    });
    child.stderr.on('data', (data) => (run.stderr += data));
    run.done = new Promise((resolve) => {
        child.on('close', (code, signal) => {
            children.delete(child);
            run.exit = { code, signal };
            resolve(run.exit);
        });
    });
    child.stdin.end(input === undefined ? undefined : input);
    runs.push(run);
    return run;
}

function fail(reason) {
    if (failed) return;
    failed = true;
    killAll();
    console.error(`classroom (${variant}): FAILED: ${reason}`);
    const tail = (text) => text.split('\n').filter((l) => !l.endsWith('] Pressed')).slice(-60).join('\n');
    for (const run of runs)
        if (run.shown || !run.exit || run.exit.code !== 0)
            console.error(`---- ${run.name}: exit ${JSON.stringify(run.exit)}\n-- stdout:\n${tail(run.stdout)}\n` +
                `-- log (last lines):\n${tail(run.stderr)}`);
    console.error(`classroom: the data folders are kept in ${work}`);
    process.exit(1);
}

function withTimeout(promise, ms, what) {
    let timer;
    return Promise.race([
        promise.finally(() => clearTimeout(timer)),
        new Promise((resolve, reject) => {
            timer = setTimeout(() => reject(new Error(`${what}: no result within ${ms / 1000} s`)), ms);
        }),
    ]);
}

function waitForOutput(run, pattern, ms, what) {
    return withTimeout(new Promise((resolve, reject) => {
        const look = (text) => {
            const match = pattern.exec(text);
            if (match) resolve(match);
        };
        run.watchers.push(look);
        look(run.stdout);
        run.done.then(() => reject(new Error(`${what}: ${run.name} ended first`)));
    }), ms, what);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function checkClean(run) {
    if (run.exit.code !== 0) throw new Error(`${run.name} ended with ${JSON.stringify(run.exit)}`);
    if (!/: \d+ lines, 0 failed/.test(run.stdout)) throw new Error(`${run.name} did not report a clean script`);
}

function getJson(port, url, credential) {
    return new Promise((resolve, reject) => {
        const request = http.get({ host: '127.0.0.1', port, path: url, timeout: 30000, headers: {
            Authorization: 'Basic ' + Buffer.from(`${credential.user}:${credential.key}`).toString('base64'),
            'X-Experience-API-Version': '1.0.3' } }, (response) => {
            let body = '';
            response.on('data', (d) => (body += d));
            response.on('end', () => (response.statusCode !== 200 ? reject(new Error(`GET ${url}: ${response.statusCode}`))
                : resolve(JSON.parse(body))));
        });
        request.on('timeout', () => request.destroy(new Error(`GET ${url}: timed out`)));
        request.on('error', reject);
    });
}

async function statementsOf(port, credential, mbox) {
    let url = `/xapi/statements?agent=${encodeURIComponent(JSON.stringify({ mbox }))}`;
    const all = [];
    for (let page = 0; url && page < 100; ++page) {
        const answer = await getJson(port, url, credential);
        all.push(...answer.statements);
        url = answer.more || '';
    }
    return all;
}

// A proxy in front of the room server whose answers reach the device `ms` late, in order.
function delayingProxy(targetPort, ms) {
    const server = net.createServer((client) => {
        const upstream = net.connect(targetPort, '127.0.0.1');
        client.on('data', (data) => upstream.write(data));
        upstream.on('data', (data) => setTimeout(() => client.writable && client.write(data), ms));
        const end = () => setTimeout(() => { client.destroy(); upstream.destroy(); }, ms);
        client.on('close', () => upstream.destroy());
        client.on('error', () => upstream.destroy());
        upstream.on('close', end);
        upstream.on('error', end);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// A proxy in front of the room server that can be cut like a school's wifi: while cut, nothing passes either way
// (the room server's pings go unanswered until it drops the connection, which the proxy then closes towards the
// device too) and new connections are closed at once.
function cuttableProxy(targetPort) {
    let cut = false;
    const server = net.createServer((client) => {
        if (cut) {
            client.destroy();
            return;
        }
        const upstream = net.connect(targetPort, '127.0.0.1');
        client.on('data', (data) => cut || upstream.write(data));
        upstream.on('data', (data) => cut || (client.writable && client.write(data)));
        const end = () => {
            client.destroy();
            upstream.destroy();
        };
        for (const socket of [client, upstream]) {
            socket.on('close', end);
            socket.on('error', end);
        }
    });
    server.cut = () => (cut = true);
    server.restore = () => (cut = false);
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function lines(...parts) {
    return parts.flat().join('\n') + '\n';
}

// ---- Scripts

function teacherOpens(moduleCode) {
    return [
        'wait-until-shown 30 Canvas/StartingPanel',
        'tap Canvas/StartingPanel/Teacher',
        `wait-until-shown 30 ${TEACHER}`,
        'wait-until-log 30 WebSocket connection opened.',
        `type ${TEACHER}/Lookup/ModuleCode ${moduleCode}`,
        `tap ${TEACHER}/Lookup/Search`,
        `wait-until-shown 30 ${ROOM}/NewRoom`,
        `tap ${ROOM}/NewRoom/Create`,
        `wait-until-shown 30 ${ROOM}/Room`,
        `print-text ${ROOM}/Room/Code`,
    ];
}

function teacherStarts(pupils) {
    return [
        `wait-until-text ${WAIT} ${ROOM}/Room/Players Players: ${pupils}/4`,
        `tap ${ROOM}/Room/Start`,
        `wait-until-text ${WAIT} ${ROOM}/Room/Players STARTED`,
    ];
}

// `timerShown`: a pupil who comes back may find a gem's question open at once, which hides the countdown's panel.
function pupilJoins(code, timerShown = true) {
    return [
        'wait-until-shown 30 Canvas/StartingPanel',
        'tap Canvas/StartingPanel/Together',
        `wait-until-shown 30 ${SETUP}`,
        'wait-until-log 30 WebSocket connection opened.',
        `type ${SETUP}/RoomCode ${code}`,
        `tap ${SETUP}/Join`,
        `wait-until-shown ${WAIT} ${GAME}`,
        timerShown ? `wait-until-shown 30 ${GAME}/Timer` : 'wait-until-log 30 after a lost connection',
        `print-text ${GAME}/Timer/Text`,
    ];
}

// The right choice of each gem's question, in the order the devices open them (the scene's gem panels).
const RIGHT = scripts.plan(args.source, 'win').gems.map((gem) => gem.right.indexOf(true));

// One gem question (the devices open them in panel order): wait for it, answer right, read on until it closes.
function answerOne(gem) {
    const choice = RIGHT[gem];
    return [
        `# gem ${gem}`,
        `wait-until-shown ${WAIT} ${CONTINUE}`,
        PRESS,
        `wait-until-shown 30 ${GAME}/ChoicesText/Choice${choice}`,
        `tap ${GAME}/ChoicesText/Choice${choice}`,
        `wait-until-shown 30 ${CONTINUE}`,
        PRESS, PRESS, PRESS, PRESS,
        `wait-until-hidden 30 ${DIALOGUE}`,
    ];
}

// The end of a won game on a pupil's device: the end panel, the finish story, then the witch's story.
function seeTheWin() {
    return [
        `wait-until-shown ${WAIT} ${GAME}/WitchPanel`,
        'expect-log Game finished. Players Won',
        `wait-until-shown ${WAIT} ${CONTINUE}`,
        PRESS,
        `print-text ${DIALOGUE}/Text`,
        PRESS, PRESS, PRESS,
        `wait-until-hidden 30 ${DIALOGUE}`,
        `tap ${GAME}/WitchPanel/Open`,
        `wait-until-shown 30 ${DIALOGUE}`,
        'wait-until-log 30 http://adlnet.gov/expapi/verbs/completed',
    ];
}

const GEMS = [
    { panel: `${GAME}/Location0/Gem0` },
    { panel: `${GAME}/Location0/Gem1` },
    { panel: `${GAME}/Location1/Gem0`, walk: `${GAME}/Location0/ToLocation1` },
    { panel: `${GAME}/Location1/Gem1` },
];

// ---- Store checks

const VERBS = { lost: 'http://activitystrea.ms/lose', completed: 'http://adlnet.gov/expapi/verbs/completed' };

function roomIds(statement) {
    const extensions = (statement.context && statement.context.extensions) || {};
    return Object.entries(extensions)
        .filter(([key]) => /\/(room|room_id)$/.test(key) || key === 'room' || key === 'room_id')
        .map(([, value]) => (typeof value === 'object' && value !== null ? value.id : value));
}

// Every statement that names a room names this one, as a number; `outcome` says which result each pupil recorded.
function checkStore(sent, pupils, room, outcome) {
    for (const [account, statements] of Object.entries(sent))
        for (const statement of statements)
            for (const id of roomIds(statement))
                assert.strictEqual(id, room, `${account}: "${statement.verb.id}" names room ${JSON.stringify(id)}`);
    for (const pupil of pupils) {
        const s = sent[pupil];
        const lost = s.filter((x) => x.verb.id === VERBS.lost);
        const completed = s.filter((x) => x.verb.id === VERBS.completed && /room$/.test(x.object.id));
        if (outcome === 'lost') {
            assert.strictEqual(lost.length, 1, `${pupil} recorded "lost" ${lost.length} times`);
            assert.strictEqual(completed.length, 0, `${pupil} recorded a result besides "lost"`);
        } else if (outcome === 'success') {
            assert.strictEqual(lost.length, 0, `${pupil} recorded "lost"`);
            assert.strictEqual(completed.length, 1, `${pupil} recorded ${completed.length} results`);
        } else {
            assert.strictEqual(lost.length + completed.length, 0, `${pupil} recorded an outcome`);
        }
    }
}

// ---- The run

async function main() {
    const settingsTemplate = path.join(args.source, 'assets', 'settings.example.json');
    const template = JSON.parse(fs.readFileSync(settingsTemplate, 'utf8'));
    const credential = { user: crypto.randomBytes(8).toString('hex'), key: crypto.randomBytes(16).toString('hex') };
    const lrs = ['--lrs-user', credential.user, '--lrs-key', credential.key];
    const serverArgs = (extra) => ['--data', path.join(work, 'server'), '--bind', '127.0.0.1', ...extra];
    const pupilCount = variant === 'drops' ? 3 : 2;
    const devices = [{ account: 'teacher1' }];
    for (let i = 1; i <= pupilCount; ++i) devices.push({ account: `pupil${i}` });
    for (const d of devices) d.password = crypto.randomBytes(6).toString('hex');

    for (const d of devices) {
        const added = start(`add ${d.account}`, args.server,
            serverArgs(['--settings', settingsTemplate, ...lrs, '--add-pupil', d.account, '-']), `${d.password}\n`);
        if ((await withTimeout(added.done, STEP_MS, 'an account')).code !== 0) throw new Error(`no account ${d.account}`);
    }
    // The time-up variant plays a copy of the demo module with a one-minute countdown.
    let moduleCode = 'DEMO';
    if (variant === 'time-up') {
        const demo = JSON.parse(fs.readFileSync(path.join(args.source, 'assets', 'modules', 'demo.json'), 'utf8'));
        demo.mode_code = moduleCode = 'QUICK';
        demo.mod_timer_time = 1;
        fs.writeFileSync(path.join(work, 'quick.json'), JSON.stringify(demo));
        const imported = start('import', args.server, serverArgs(['--import-module', path.join(work, 'quick.json')]));
        if ((await withTimeout(imported.done, STEP_MS, 'the import')).code !== 0) throw new Error('QUICK not imported');
    }
    const server = start('larkmoor-server', args.server,
        serverArgs(['--lrs-port', '0', '--modules-port', '0', '--rooms-port', '0', '--web-port', '0', ...lrs]));
    server.shown = true;
    const ready = await waitForOutput(server, /Server: ready LRS=(\d+) Modules=(\d+) Rooms=(\d+)/, STEP_MS, 'the server');
    const [lrsPort, modulesPort, roomsPort] = ready.slice(1, 4);
    let stopping = false;
    server.done.then((exit) => stopping || fail(`the server ended during the run with ${JSON.stringify(exit)}`));
    const proxy = await delayingProxy(Number(roomsPort), DELAY_MS);
    const teacherWifi = await cuttableProxy(Number(roomsPort));
    const connectTo = (roomPort) => [['8443', lrsPort], ['3000', modulesPort], ['8080', roomPort]].flatMap(
        ([fixed, port]) => ['--connect-to', `127.0.0.1:${fixed}:127.0.0.1:${port}`]);

    for (const d of devices) {
        d.data = path.join(work, d.account);
        fs.mkdirSync(d.data, { recursive: true });
        const written = start(`settings ${d.account}`, args.server, serverArgs(['--settings', settingsTemplate, ...lrs,
            '--lrs-port', lrsPort, '--write-settings', path.join(d.data, 'settings.json')]));
        if ((await withTimeout(written.done, STEP_MS, 'settings')).code !== 0) throw new Error('no settings');
    }
    let phase = 0;
    const game = (d, text, roomPort = roomsPort) => {
        const file = path.join(work, `${d.account}-${++phase}.script`);
        fs.writeFileSync(file, text);
        const run = start(`${d.account} (${phase})`, args.game,
            ['--script', file, '--data', d.data, '--stop-on-failure', ...connectTo(roomPort)]);
        run.shown = true;
        return run;
    };
    const signIns = devices.map((d) => game(d, scripts.signIn(d)));
    await Promise.all(signIns.map((run) => withTimeout(run.done, STEP_MS, 'sign-in').then(() => checkClean(run))));
    log('every device is set up and signed in');

    const [teacher, ...pupils] = devices;
    const file = (name) => path.join(work, name);
    const pupilNames = pupils.map((p) => p.account);
    let expectedOutcome;
    let teacherScript;
    let pupilScripts;
    if (variant === 'drops') {
        expectedOutcome = 'success';
        teacherScript = [...teacherOpens(moduleCode), ...teacherStarts(3),
            `wait-until-text ${3 * WAIT} ${ROOM}/Room/Players SUCCESS`, `print-text ${ROOM}/Room/Class`,
            // Each pupil beside its avatar, with what it did.
            ...[0, 1, 2].map((p) => `print-text ${ROOM}/Room/Pupil${p}/Name`)];
        // The first pupil finds the gems: the first two while the others are away, the last two once they are back.
        pupilScripts = (code) => [
            [...pupilJoins(code), `wait-until-file ${WAIT} ${file('away')}`,
                ...GEMS.slice(0, 2).flatMap((g, i) => [`wait-until-shown 30 ${g.panel}`, `tap ${g.panel}`, ...answerOne(i)]),
                `wait-until-file ${WAIT} ${file('back')}`,
                ...GEMS.slice(2).flatMap((g, i) => [...(g.walk ? [`tap ${g.walk}`] : []), `wait-until-shown 30 ${g.panel}`,
                    `tap ${g.panel}`, ...answerOne(i + 2)]),
                ...seeTheWin()],
            // The second pupil is killed here; its restart plays on (below).
            [...pupilJoins(code), `wait ${WAIT}`],
            // The third pupil is frozen; when it wakes it rejoins and answers all four gems.
            [...pupilJoins(code), ...GEMS.flatMap((g, i) => answerOne(i)), ...seeTheWin()],
        ];
    } else if (variant === 'time-up') {
        expectedOutcome = 'lost';
        // The teacher leaves once the game runs.
        teacherScript = [...teacherOpens(moduleCode), ...teacherStarts(2), `tap ${TEACHER}/Back`,
            'wait-until-shown 30 Canvas/StartingPanel'];
        const waitForTheEnd = [
            `wait-until-file ${WAIT} ${file('teacher-left')}`,
            `wait-until-log ${WAIT} Host of the room left but the game will keep playing`,
            `wait-until-log ${WAIT} Time is up by the room's clock`,
            `wait-until-shown ${WAIT} ${CONTINUE}`,
            PRESS,
            `print-text ${DIALOGUE}/Text`,
            'wait-until-log 30 http://activitystrea.ms/lose',
        ];
        pupilScripts = (code) => [[...pupilJoins(code), ...waitForTheEnd], [...pupilJoins(code), ...waitForTheEnd]];
    } else if (variant === 'teacher-drops') {
        expectedOutcome = 'none';
        // Cut off once both pupils are in; then its device connects again and re-opens the room, and starts it.
        teacherScript = [...teacherOpens(moduleCode), `wait-until-text ${WAIT} ${ROOM}/Room/Players Players: 2/4`,
            `wait-until-file ${WAIT} ${file('wifi-back')}`,
            `wait-until-log ${WAIT} Rooms: connected to the room server again`,
            `wait-until-log ${WAIT} Room re-opened by the room server: `,
            ...teacherStarts(2)];
        pupilScripts = (code) => pupils.map(() => [
            'wait-until-shown 30 Canvas/StartingPanel',
            'tap Canvas/StartingPanel/Together',
            `wait-until-shown 30 ${SETUP}`,
            'wait-until-log 30 WebSocket connection opened.',
            `type ${SETUP}/RoomCode ${code}`,
            `tap ${SETUP}/Join`,
            `wait-until-text ${WAIT} ${SETUP}/Status The teacher is reconnecting, please wait`,
            `print-text ${SETUP}/Status`,
            `wait-until-text ${WAIT} ${SETUP}/Status Number of Players: 2/4`,
            `wait-until-shown ${WAIT} ${GAME}`,
            `wait-until-shown 30 ${GAME}/Timer`,
            `print-text ${GAME}/Timer/Text`,
            `tap ${GAME}/Back`,
            'wait-until-shown 30 Canvas/StartingPanel']);
    } else {
        expectedOutcome = 'none';
        teacherScript = [...teacherOpens(moduleCode), ...teacherStarts(2),
            `wait-until-text ${WAIT} ${ROOM}/Room/Players ALL PUPILS LEFT`];
        pupilScripts = (code) => pupils.map(() => [...pupilJoins(code), `wait-until-file ${WAIT} ${file('leave')}`,
            `tap ${GAME}/Back`, 'wait-until-shown 30 Canvas/StartingPanel']);
    }

    const teacherRun = game(teacher, lines(teacherScript),
        variant === 'teacher-drops' ? String(teacherWifi.address().port) : roomsPort);
    const code = (await waitForOutput(teacherRun, /Room0\/Room\/Code: Code: (\d+)\n/, STEP_MS, 'the room code'))[1];
    log(`room ${code} created`);
    const scriptsOf = pupilScripts(code);
    const pupilRuns = pupils.map((p, i) =>
        game(p, lines(scriptsOf[i]), variant === 'time-up' && i === 1 ? String(proxy.address().port) : roomsPort));
    const inGame = () => Promise.all(pupilRuns.map((run) =>
        waitForOutput(run, /Timer\/Text: /, STEP_MS, `${run.name} in the game`)));
    const finalRuns = [teacherRun, ...pupilRuns];

    if (variant === 'drops') {
        await inGame();
        // The third pupil's tablet freezes and the second pupil's game is killed.
        pupilRuns[2].child.kill('SIGSTOP');
        pupilRuns[1].child.kill('SIGKILL');
        await pupilRuns[1].done;
        finalRuns.splice(2, 1);
        fs.writeFileSync(file('away'), '');
        log('a pupil frozen, a pupil killed');
        // The killed pupil starts the game again, joins with the same code and plays on.
        await sleep(3000);
        const again = game(pupils[1], lines(...pupilJoins(code, false),
            ...GEMS.flatMap((g, i) => answerOne(i)), ...seeTheWin()));
        finalRuns.push(again);
        await waitForOutput(again, /Timer\/Text: /, STEP_MS, 'the restarted pupil back in the game');
        await sleep(FREEZE_MS);
        pupilRuns[2].child.kill('SIGCONT');
        log('the frozen pupil resumed');
        // Back in: its log says the connection was made again and the room took it back.
        // Info lines go to the device's debug.log only.
        const frozenLog = () => {
            try {
                return fs.readFileSync(path.join(pupils[2].data, 'debug.log'), 'latin1');
            } catch (e) {
                return '';
            }
        };
        await withTimeout(new Promise((resolve) => {
            const look = () => (/Back in room/.test(frozenLog()) ? resolve() : setTimeout(look, 200));
            look();
        }), STEP_MS, 'the frozen pupil back in the room');
        fs.writeFileSync(file('back'), '');
    } else if (variant === 'time-up') {
        await inGame();
        await withTimeout(teacherRun.done, STEP_MS, 'the teacher to leave');
        fs.writeFileSync(file('teacher-left'), '');
    } else if (variant === 'teacher-drops') {
        // Both pupils in the room: the teacher's wifi drops for longer than the room server's ping deadline.
        await withTimeout(new Promise((resolve) => {
            const look = () => {
                let text = '';
                try {
                    text = fs.readFileSync(path.join(teacher.data, 'debug.log'), 'latin1');
                } catch (e) {
                    // not written yet
                }
                (text.match(/"type":"hostRoomJoined"/g) || []).length >= 2 ? resolve() : setTimeout(look, 200);
            };
            look();
        }), STEP_MS, 'both pupils in the room');
        teacherWifi.cut();
        log("the teacher's wifi is cut");
        await sleep(TEACHER_CUT_MS);
        teacherWifi.restore();
        fs.writeFileSync(file('wifi-back'), '');
        log("the teacher's wifi is back");
    } else {
        await inGame();
        fs.writeFileSync(file('leave'), '');
    }
    await Promise.all(finalRuns.map((run) => withTimeout(run.done, 3 * STEP_MS, `${run.name} to end`).then(() => checkClean(run))));
    log('every device saw what it had to');

    // What the devices showed.
    if (variant === 'drops') {
        for (const run of finalRuns.slice(1))
            assert.match(run.stdout, /DialoguePanel\/Text: The game is over! Every team has played its part\./, run.name);
        assert.match(fs.readFileSync(path.join(pupils[2].data, 'debug.log'), 'latin1'),
            /connected to the room server again/, 'the frozen pupil reconnected');
        assert.match(teacherRun.stdout, /Summary/, 'the teacher sees the summary');
        for (const name of pupilNames)
            assert.match(teacherRun.stdout, new RegExp(`Pupil\\d/Name: ${name}`), `the summary names ${name}`);
    } else if (variant === 'teacher-drops') {
        for (const run of pupilRuns)
            assert.match(run.stdout, /SetUpPanel\/Status: The teacher is reconnecting, please wait/, run.name);
        assert.match(fs.readFileSync(path.join(teacher.data, 'debug.log'), 'latin1'), /Room re-opened by the room server/,
            'the teacher re-opened the room');
    } else if (variant === 'time-up') {
        for (const run of pupilRuns)
            assert.match(run.stdout, /DialoguePanel\/Text: Time is up!/, `${run.name} read the timeout story`);
        assert.match(pupilRuns[1].stdout, /Timer\/Text: 01:0\d|Timer\/Text: 00:5\d/, 'the late pupil shows a countdown');
    }

    const sent = {};
    for (const d of devices)
        sent[d.account] = await statementsOf(lrsPort, credential, `mailto:${d.account}@${template.playerMailDomain}`);
    checkStore(sent, pupilNames, Number(code), expectedOutcome);
    log(`statements checked: ${devices.map((d) => `${d.account} ${sent[d.account].length}`).join(', ')}`);

    stopping = true;
    proxy.close();
    teacherWifi.close();
    server.child.kill('SIGTERM');
    const stopped = await withTimeout(server.done, 10000, 'the server to stop');
    if (stopped.code !== 0) throw new Error(`the server ended with ${JSON.stringify(stopped)}`);
}

main().then(() => {
    log('passed');
    process.exit(0);
}, (error) => fail(error.message));
