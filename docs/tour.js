#!/usr/bin/env node
// Plays docs/tour.script, a first start of the game, against a larkmoor-server of its own: a temporary data folder
// with the demo pupil, free ports of 127.0.0.1 (the game's fixed ports lead there through --connect-to) and the
// game's settings for that server. Writes the README's screenshots into docs/, or with --check plays the tour
// without them (CTest's docs.TourPlays, so that the tour keeps up with the screens).
//   node docs/tour.js [--game LARKMOOR] [--server LARKMOOR_SERVER] [--check]
// The programs default to those of the release build. Exit status 0 when every line of the tour held.
'use strict';

const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');

const repo = path.resolve(__dirname, '..');
const args = { check: false };
for (let i = 2; i < process.argv.length; ++i) {
    const arg = process.argv[i];
    if (arg === '--check') args.check = true;
    else if ((arg === '--game' || arg === '--server') && i + 1 < process.argv.length) args[arg.slice(2)] = path.resolve(process.argv[++i]);
    else {
        console.error(`tour: unknown argument ${arg}`);
        process.exit(2);
    }
}
const game = args.game || path.join(repo, 'build', 'release', 'app', 'larkmoor', 'larkmoor');
const server = args.server || path.join(repo, 'build', 'release', 'app', 'larkmoor-server', 'larkmoor-server');
const PUPIL = 'pupil1';
const PASSWORD = 'larkmoor';
const SERVER_READY_MS = 60000;
const TOUR_MS = 240000;

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'larkmoor-tour-'));
const children = new Set();
let failed = false;

process.on('exit', () => {
    for (const child of children) child.kill('SIGKILL');
    if (!failed) fs.rmSync(work, { recursive: true, force: true });
});

function start(command, commandArgs, options = {}) {
    const child = childProcess.spawn(command, commandArgs, {
        cwd: options.cwd || work,
        env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' },
        stdio: ['pipe', 'pipe', 'pipe'],
    });
    const run = { child, stdout: '', stderr: '' };
    children.add(child);
    child.stdout.on('data', (data) => {
        run.stdout += data;
        if (run.onStdout) run.onStdout(run.stdout);
    });
    child.stderr.on('data', (data) => (run.stderr += data));
    run.done = new Promise((resolve) => {
        child.on('close', (code, signal) => {
            children.delete(child);
            resolve({ code, signal });
        });
        child.on('error', (error) => {
            children.delete(child);
            resolve({ code: null, error: error.message });
        });
    });
    child.stdin.end(options.input === undefined ? '' : options.input);
    return run;
}

function within(promise, ms, what) {
    let timer;
    return Promise.race([
        promise.finally(() => clearTimeout(timer)),
        new Promise((resolve, reject) => {
            timer = setTimeout(() => reject(new Error(`${what}: nothing within ${ms / 1000} s`)), ms);
        }),
    ]);
}

async function once(commandArgs, input, what) {
    const run = start(server, commandArgs, { input });
    const exit = await within(run.done, SERVER_READY_MS, what);
    if (exit.code !== 0) throw new Error(`${what} failed (${JSON.stringify(exit)}):\n${run.stdout}${run.stderr}`);
}

async function main() {
    const data = path.join(work, 'server');
    const settingsTemplate = path.join(repo, 'assets', 'settings.example.json');
    // A store credential of this run only.
    const credential = ['--lrs-user', crypto.randomBytes(8).toString('hex'), '--lrs-key', crypto.randomBytes(16).toString('hex')];
    const base = ['--data', data, '--bind', '127.0.0.1', ...credential];
    await once([...base, '--settings', settingsTemplate, '--add-pupil', PUPIL, '-'], `${PASSWORD}\n`, 'adding the demo pupil');

    const serverRun = start(server, [...base, '--lrs-port', '0', '--modules-port', '0', '--rooms-port', '0', '--web-port', '0']);
    const ready = await within(new Promise((resolve, reject) => {
        serverRun.onStdout = (text) => {
            const match = /Server: ready LRS=(\d+) Modules=(\d+) Rooms=(\d+)/.exec(text);
            if (match) resolve(match.slice(1, 4));
        };
        serverRun.done.then((exit) => reject(new Error(`the server ended first (${JSON.stringify(exit)}):\n${serverRun.stderr}`)));
    }), SERVER_READY_MS, 'the server to be ready');
    const [lrsPort, modulesPort, roomsPort] = ready;

    const gameData = path.join(work, 'game');
    fs.mkdirSync(gameData);
    await once([...base, '--settings', settingsTemplate, '--lrs-port', lrsPort, '--write-settings', path.join(gameData, 'settings.json')],
        undefined, 'writing the game settings');

    // With --check the screenshots are left out, and the tour runs in the temporary folder.
    let script = path.join(repo, 'docs', 'tour.script');
    let cwd = repo;
    if (args.check) {
        const text = fs.readFileSync(script, 'utf8').replace(/^screenshot .*$/gm, (line) => `# ${line}`);
        script = path.join(work, 'tour.script');
        fs.writeFileSync(script, text);
        cwd = work;
    }
    const connectTo = [['8443', lrsPort], ['3000', modulesPort], ['8080', roomsPort]].flatMap(([fixed, port]) =>
        ['--connect-to', `127.0.0.1:${fixed}:127.0.0.1:${port}`]);
    const tour = start(game, ['--script', script, '--data', gameData, '--stop-on-failure', ...connectTo], { cwd });
    const exit = await within(tour.done, TOUR_MS, 'the tour');
    serverRun.child.kill('SIGTERM');
    await within(serverRun.done, 10000, 'the server to stop').catch(() => serverRun.child.kill('SIGKILL'));
    process.stdout.write(tour.stdout);
    if (exit.code !== 0) {
        failed = true;
        console.error(tour.stderr.split('\n').slice(-40).join('\n'));
        console.error(`tour: FAILED (exit ${JSON.stringify(exit)}); the game's debug.log is in ${gameData}`);
        return 1;
    }
    console.log(args.check ? 'tour: every line held' : 'tour: docs/*.png written');
    return 0;
}

main().then((status) => {
    process.exitCode = status;
}, (error) => {
    failed = true;
    console.error(`tour: ${error.message}`);
    process.exitCode = 1;
});
