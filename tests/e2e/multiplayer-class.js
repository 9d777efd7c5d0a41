#!/usr/bin/env node
// One class plays the demo module end to end: the real larkmoor-server on free ports of 127.0.0.1 and four larkmoor
// processes on the headless engine (a teacher and three pupils), each playing its own script, then the statements
// every device sent, read back from the server's store.
//   node multiplayer-class.js --game LARKMOOR --server LARKMOOR_SERVER --source REPO [--outcome win|lose]
// Exit status 0 when everything held; 1 with the reason and the output of the processes otherwise.
'use strict';

const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const scripts = require('./scripts');

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const need of ['game', 'server', 'source']) {
    if (!args[need]) {
        console.error(`multiplayer-class: --${need} is missing`);
        process.exit(2);
    }
    args[need] = path.resolve(args[need]);
}
const outcome = args.outcome || 'win';
if (!scripts.OUTCOMES.includes(outcome)) {
    console.error(`multiplayer-class: --outcome is one of ${scripts.OUTCOMES.join(', ')}`);
    process.exit(2);
}
const plan = scripts.plan(args.source, outcome);

// Real-time bounds. The whole run stays well inside the CTest time-out, so this script, not CTest, stops the
// processes it started.
const WHOLE_RUN_MS = 480000;
const SERVER_READY_MS = 60000;
const SIGN_IN_MS = 120000;
const ROOM_CODE_MS = 120000;
const STOP_MS = 10000;

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'larkmoor-e2e-'));
const children = new Set();
let failed = false;

function log(text) {
    process.stdout.write(`multiplayer-class: ${text}\n`);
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
for (const signal of ['SIGINT', 'SIGTERM']) {
    process.on(signal, () => {
        failed = true;
        log(`stopped by ${signal}`);
        process.exit(1);
    });
}
const wholeRun = setTimeout(() => fail(`the run took longer than ${WHOLE_RUN_MS / 1000} s`), WHOLE_RUN_MS);
wholeRun.unref();

// A started process with its output kept for the report.
function start(name, command, commandArgs, options = {}) {
    const child = childProcess.spawn(command, commandArgs, {
        cwd: work,
        env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy', ...options.env },
        stdio: ['pipe', 'pipe', 'pipe'],
    });
    const run = { name, child, stdout: '', stderr: '', exit: null };
    children.add(child);
    child.stdout.on('data', (data) => {
        run.stdout += data;
        if (run.onStdout) run.onStdout(run.stdout);
    });
    child.stderr.on('data', (data) => (run.stderr += data));
    run.done = new Promise((resolve) => {
        child.on('close', (code, signal) => {
            children.delete(child);
            run.exit = { code, signal };
            resolve(run.exit);
        });
        child.on('error', (error) => {
            children.delete(child);
            run.exit = { code: null, signal: null, error: error.message };
            resolve(run.exit);
        });
    });
    if (options.input !== undefined) child.stdin.end(options.input);
    else child.stdin.end();
    return run;
}

const runs = [];
function report(run) {
    const tail = (text) => text.split('\n').filter((l) => !l.endsWith('] Pressed')).slice(-80).join('\n');
    return `---- ${run.name}: exit ${JSON.stringify(run.exit)}\n-- stdout:\n${tail(run.stdout)}\n-- log (last lines):\n${tail(run.stderr)}`;
}

function fail(reason) {
    if (failed) return;
    failed = true;
    killAll();
    console.error(`multiplayer-class: FAILED: ${reason}`);
    // The one-off commands are shown only when they failed.
    for (const run of runs) if (run.shown || !run.exit || run.exit.code !== 0) console.error(report(run));
    console.error(`multiplayer-class: the data folders are kept in ${work}`);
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

// Resolves with the first match of `pattern` in the run's stdout.
function waitForOutput(run, pattern, ms, what) {
    return withTimeout(
        new Promise((resolve, reject) => {
            const look = (text) => {
                const match = pattern.exec(text);
                if (match) resolve(match);
            };
            run.onStdout = look;
            look(run.stdout);
            run.done.then(() => reject(new Error(`${what}: ${run.name} ended first`)));
        }),
        ms,
        what
    );
}

function checkClean(run) {
    if (run.exit.code !== 0) throw new Error(`${run.name} ended with ${JSON.stringify(run.exit)}`);
    if (!/: \d+ lines, 0 failed/.test(run.stdout)) throw new Error(`${run.name} did not report a clean script`);
}

async function expectSuccess(run, ms) {
    await withTimeout(run.done, ms, `${run.name} to finish`);
    checkClean(run);
}

function serverArgs(extra) {
    return ['--data', path.join(work, 'server'), '--bind', '127.0.0.1', ...extra];
}

// ---- The store's statements, read as a researcher would: by actor, every page.
function getJson(port, url, credential) {
    return new Promise((resolve, reject) => {
        const request = http.get(
            {
                host: '127.0.0.1',
                port,
                path: url,
                headers: {
                    Authorization: 'Basic ' + Buffer.from(`${credential.user}:${credential.key}`).toString('base64'),
                    'X-Experience-API-Version': '1.0.3',
                },
                timeout: 30000,
            },
            (response) => {
                let body = '';
                response.on('data', (d) => (body += d));
                response.on('end', () => {
                    if (response.statusCode !== 200) reject(new Error(`GET ${url}: ${response.statusCode} ${body}`));
                    else resolve(JSON.parse(body));
                });
            }
        );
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

async function main() {
    const source = path.resolve(args.source);
    const settingsTemplate = path.join(source, 'assets', 'settings.example.json');
    const template = JSON.parse(fs.readFileSync(settingsTemplate, 'utf8'));
    const credential = { user: crypto.randomBytes(8).toString('hex'), key: crypto.randomBytes(16).toString('hex') };
    const lrsCredential = ['--lrs-user', credential.user, '--lrs-key', credential.key];
    const devices = scripts.devices().map((d) => ({ ...d, password: crypto.randomBytes(6).toString('hex') }));

    // Accounts (passwords through stdin, never on a command line), then the server on free ports.
    for (const device of devices) {
        const added = start(`add ${device.account}`, args.server,
            serverArgs(['--settings', settingsTemplate, ...lrsCredential, '--add-pupil', device.account, '-']),
            { input: `${device.password}\n` });
        runs.push(added);
        const exit = await withTimeout(added.done, SERVER_READY_MS, `adding ${device.account}`);
        if (exit.code !== 0) throw new Error(`the account ${device.account} could not be added`);
    }
    const server = start('larkmoor-server', args.server,
        serverArgs(['--lrs-port', '0', '--modules-port', '0', '--rooms-port', '0', '--web-port', '0', ...lrsCredential]));
    server.shown = true;
    runs.push(server);
    const ready = await waitForOutput(server, /Server: ready LRS=(\d+) Modules=(\d+) Rooms=(\d+)/, SERVER_READY_MS,
        'the server to be ready');
    const [lrsPort, modulesPort, roomsPort] = ready.slice(1, 4);
    log(`server ready: store ${lrsPort}, modules ${modulesPort}, rooms ${roomsPort}`);
    let stopping = false;
    server.done.then((exit) => stopping || fail(`the server ended during the run with ${JSON.stringify(exit)}`));
    // The game speaks to the fixed ports of the address typed at the setup; they lead to the free ones.
    const connectTo = [['8443', lrsPort], ['3000', modulesPort], ['8080', roomsPort]].flatMap(([fixed, port]) =>
        ['--connect-to', `127.0.0.1:${fixed}:127.0.0.1:${port}`]);

    for (const device of devices) {
        device.data = path.join(work, device.account);
        fs.mkdirSync(device.data, { recursive: true });
        const written = start(`settings ${device.account}`, args.server, serverArgs(['--settings', settingsTemplate,
            ...lrsCredential, '--lrs-port', lrsPort, '--write-settings', path.join(device.data, 'settings.json')]));
        runs.push(written);
        const exit = await withTimeout(written.done, SERVER_READY_MS, `settings of ${device.account}`);
        if (exit.code !== 0) throw new Error(`the settings of ${device.account} could not be written`);
    }

    const game = (device, phase, text) => {
        const file = path.join(work, `${device.account}-${phase}.script`);
        fs.writeFileSync(file, text);
        const run = start(`${device.account} (${phase})`, args.game,
            ['--script', file, '--data', device.data, '--stop-on-failure', ...connectTo]);
        run.shown = true;
        runs.push(run);
        return run;
    };

    // First start of every device: the server setup and the login, all at once.
    const signIns = devices.map((device) => game(device, 'sign-in', scripts.signIn(device)));
    await Promise.all(signIns.map((run) => expectSuccess(run, SIGN_IN_MS)));
    log('every device is set up and signed in');

    // The teacher opens a room; its code goes into the pupils' scripts.
    const [teacher, ...pupils] = devices;
    const teacherRun = game(teacher, 'play', scripts.teacherPlay(plan));
    const code = (await waitForOutput(teacherRun, /Room0\/Room\/Code: Code: (\d+)\n/, ROOM_CODE_MS, 'the room code'))[1];
    log(`room ${code} created`);
    const inGame = path.join(work, 'in-game');
    const pupilRuns = pupils.map((pupil, i) => game(pupil, 'play', scripts.pupilPlay(plan, i, code, inGame)));
    const playRuns = [teacherRun, ...pupilRuns];
    // The finder waits until the others are in the game (the whole run's bound covers this wait).
    Promise.all(pupilRuns.slice(1).map((run) => waitForOutput(run, /Timer\/Text: /, WHOLE_RUN_MS, 'a pupil in the game')))
        .then(() => fs.writeFileSync(inGame, ''), () => {});
    // The first process that fails stops the others at once.
    await Promise.all(playRuns.map((run) => run.done.then(() => checkClean(run))));
    log('every device saw the game to its end');

    for (const [i, run] of pupilRuns.entries()) scripts.checkPupilOutput(i, run.stdout);

    const mailDomain = template.playerMailDomain;
    const sent = {};
    for (const device of devices)
        sent[device.account] = await statementsOf(lrsPort, credential, `mailto:${device.account}@${mailDomain}`);
    scripts.checkStatements(plan, devices, sent, code, template.larkmoorLink);
    log(`statements checked: ${devices.map((d) => `${d.account} ${sent[d.account].length}`).join(', ')}`);

    stopping = true;
    server.child.kill('SIGTERM');
    const stopped = await withTimeout(server.done, STOP_MS, 'the server to stop');
    if (stopped.code !== 0) throw new Error(`the server ended with ${JSON.stringify(stopped)}`);
}

main().then(
    () => {
        log(`passed (the class ${outcome}s)`);
        process.exit(0);
    },
    (error) => fail(error.message)
);
