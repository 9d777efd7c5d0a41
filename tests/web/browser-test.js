// The game in a real headless Chromium, served by a real larkmoor-server on free ports of 127.0.0.1:
//   - the page loads from /play/ and, set up for that server, shows the login;
//   - a pupil logs in (typing through the page's keyboard), answers the questionnaire, opens the story scene and plays
//     the teacher's dialogue in the Hall to its choice and past it; the statements are checked in the store;
//   - the store goes down, a statement is queued, the page is reloaded: the preferences are still there, and once
//     the store is back the queued statement reaches it;
//   - with --game (the desktop larkmoor): a teacher on the desktop's headless engine opens a room of the demo module,
//     the pupil in the browser joins it by its code and sees the game start when the teacher starts it;
//   - screenshots at phone, tablet and desktop sizes (docs/web/), and the measurements of the run (download size,
//     time to the first frame, frame time while a line types, memory of the tab) in the output.
// Skipped, with a message and exit code 0, where Chromium cannot start or the web build is absent.
//   node tests/web/browser-test.js --server build/ci/app/larkmoor-server/larkmoor-server --web build/web/play
//        [--game build/ci/app/larkmoor/larkmoor] [--source .] [--screenshots docs/web]
'use strict';

const assert = require('assert');
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const CHROMIUM = process.env.LARKMOOR_CHROMIUM || '/usr/bin/chromium';
const PUPIL = 'pupil1';
const PASSWORD = 'larkmoor';
const PLAYER = 'ANAMAR1'; // the name typed on the questionnaire's keys (6 to 9 characters)
const STEP_MS = 20000; // how long any one step may wait

function argsOf(argv) {
    const out = { source: path.resolve(__dirname, '..', '..') };
    for (let i = 2; i < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
    out.web = out.web || path.join(out.source, 'build', 'web', 'play');
    out.server = out.server || path.join(out.source, 'build', 'ci', 'app', 'larkmoor-server', 'larkmoor-server');
    out.game = out.game || path.join(out.source, 'build', 'ci', 'app', 'larkmoor', 'larkmoor');
    return out;
}

function skip(why) {
    console.log(`browser-test: SKIPPED: ${why}`);
    process.exit(0);
}

function log(text) {
    console.log(`browser-test: ${text}`);
}

// ---- The server ---------------------------------------------------------------------------------------------------

function startServer(args, data, ports) {
    const portArgs = ports ? ['--lrs-port', ports.LRS, '--modules-port', ports.Modules, '--rooms-port', ports.Rooms,
        '--web-port', ports.Web] : ['--lrs-port', '0', '--modules-port', '0', '--rooms-port', '0', '--web-port', '0'];
    const child = spawn(args.server, ['--data', data, '--bind', '127.0.0.1', '--settings', args.settings,
        '--web-game', args.web, '--lrs-user', args.credential.user, '--lrs-key', args.credential.key,
        ...portArgs.map(String)], { stdio: ['ignore', 'pipe', 'pipe'] });
    const logLines = [];
    child.stderr.on('data', (chunk) => logLines.push(...chunk.toString().split('\n').filter(Boolean)));
    return new Promise((resolve, reject) => {
        let out = '';
        const timer = setTimeout(() => reject(new Error('larkmoor-server did not say it is ready')), STEP_MS);
        child.stdout.on('data', (chunk) => {
            out += chunk.toString();
            const line = out.split('\n').find((l) => l.startsWith('Server: ready'));
            if (!line) return;
            clearTimeout(timer);
            const found = {};
            for (const [, name, port] of line.matchAll(/(\w+)=(\d+)/g)) found[name] = Number(port);
            resolve({ child, ports: found, logLines });
        });
        child.on('exit', (code) => reject(new Error(`larkmoor-server ended (${code}): ${logLines.join('\n')}`)));
    });
}

function stopServer(server) {
    return new Promise((resolve) => {
        if (server.child.exitCode !== null) return resolve();
        server.child.removeAllListeners('exit');
        server.child.on('exit', () => resolve());
        server.child.kill('SIGTERM');
    });
}

// The store's statements of one verb, read with the server's credential.
async function statements(ports, credential, verb) {
    const url = `http://127.0.0.1:${ports.LRS}/xapi/statements?verb=${encodeURIComponent(verb)}&limit=500`;
    const response = await fetch(url, { headers: {
        Authorization: 'Basic ' + Buffer.from(`${credential.user}:${credential.key}`).toString('base64'),
        'X-Experience-API-Version': '1.0.3' } });
    assert.strictEqual(response.status, 200, `the store answers the query of ${verb}`);
    return (await response.json()).statements;
}

// ---- The page -----------------------------------------------------------------------------------------------------

class Game {
    constructor(page) {
        this.page = page;
        this.console = [];
        page.on('console', (message) => this.console.push(message.text()));
        page.on('pageerror', (error) => this.console.push(`pageerror: ${error.message}`));
    }
    logged(text) {
        return this.console.some((line) => line.includes(text));
    }
    async waitForLog(text, ms = STEP_MS) {
        const end = Date.now() + ms;
        while (Date.now() < end) {
            if (this.logged(text)) return;
            await this.page.waitForTimeout(50);
        }
        throw new Error(`no log line "${text}" after ${ms} ms; the last lines:\n${this.console.slice(-25).join('\n')}`);
    }
    async describe(objectPath) {
        return this.page.evaluate((p) => (window.Module && Module.larkmoorDescribe ? Module.larkmoorDescribe(p)
            : { found: false }), objectPath);
    }
    async waitUntil(objectPath, test, what, ms = STEP_MS) {
        const end = Date.now() + ms;
        let last = null;
        while (Date.now() < end) {
            last = await this.describe(objectPath);
            if (test(last)) return last;
            await this.page.waitForTimeout(50);
        }
        throw new Error(`${objectPath}: not ${what} after ${ms} ms (${JSON.stringify(last)}); the last lines:\n` +
            this.console.slice(-25).join('\n'));
    }
    async waitShown(objectPath, ms) {
        // Shown, and drawn (a panel that slides in is drawn in the frame after it is shown).
        return this.waitUntil(objectPath, (d) => d.found && d.shown && d.page, 'shown', ms);
    }
    async waitHidden(objectPath, ms) {
        return this.waitUntil(objectPath, (d) => !d.found || !d.shown, 'hidden', ms);
    }
    async waitText(objectPath, text, ms) {
        return this.waitUntil(objectPath, (d) => d.found && d.text === text, `showing "${text}"`, ms);
    }
    // A tap where the player sees the object: the browser's own pointer events at the middle of its rectangle,
    // once it has come to rest (panels slide and fade in).
    async tap(objectPath, holdMs = 0) {
        let before = await this.waitShown(objectPath);
        for (let i = 0; i < 40; ++i) {
            await this.page.waitForTimeout(50);
            const now = await this.describe(objectPath);
            if (now.page && JSON.stringify(now.page) === JSON.stringify(before.page)) break;
            before = now;
        }
        const r = before.page;
        const x = r.x + r.width / 2, y = r.y + r.height / 2;
        // Nothing in front of it any more (a curtain that rises, a panel that fades out).
        const end = Date.now() + STEP_MS;
        let hit = '';
        while (Date.now() < end) {
            hit = await this.page.evaluate(([px, py]) => Module.larkmoorHit(px, py), [x, y]);
            if (hit === objectPath || hit.startsWith(objectPath + '/') || objectPath.startsWith(hit + '/')) break;
            await this.page.waitForTimeout(50);
        }
        if (!(hit === objectPath || hit.startsWith(objectPath + '/') || objectPath.startsWith(hit + '/')))
            throw new Error(`${objectPath}: a tap at its middle reaches ${hit || 'nothing'}`);
        // A control that looks at its pressed state once a frame (the dialogue's continue) needs a press it can see.
        await this.page.mouse.click(x, y, { delay: holdMs });
        await this.page.waitForTimeout(60);
    }
    async type(objectPath, text) {
        await this.tap(objectPath);
        await this.page.keyboard.type(text, { delay: 15 });
        await this.waitText(objectPath, text);
    }
    async screenshot(file) {
        await this.page.screenshot({ path: file });
    }
}

// ---- The play -----------------------------------------------------------------------------------------------------

const L = 'Canvas/LoginPanel';
const DIALOGUE = 'Canvas/DialoguePanel';
const LAUNCHED = 'https://w3id.org/xapi/tla#launched2';
const INTERACTED = 'http://adlnet.gov/expapi/verbs/interacted';

// The store takes its time with the login's query (held back 1.5 s here): the page goes on drawing frames meanwhile.
const LOGIN_HELD_MS = 1500;
async function logIn(game, report) {
    await game.waitShown(`${L}/User`);
    await game.type(`${L}/User`, PUPIL);
    await game.type(`${L}/Password`, PASSWORD);
    const isLogin = (url) => url.pathname === '/xapi/statements' && url.search.includes('registered');
    const hold = async (route) => {
        await new Promise((resolve) => setTimeout(resolve, LOGIN_HELD_MS));
        await route.continue();
    };
    await game.page.route(isLogin, hold);
    const framesBefore = await game.page.evaluate(() => Module.larkmoorFrames || 0);
    await game.tap(`${L}/LoginButton`);
    await game.waitForLog('Password is correct');
    const framesDuring = (await game.page.evaluate(() => Module.larkmoorFrames || 0)) - framesBefore;
    await game.page.unroute(isLogin, hold);
    report.framesWhileLoginWaited = framesDuring;
    log(`${framesDuring} frames drawn while the login waited ${LOGIN_HELD_MS} ms for the store`);
    assert.ok(framesDuring >= 20, `the page drew ${framesDuring} frames while the login waited for the store`);
}

// The registration questionnaire of a first login: a name on the panel's keys, a day of birth, the sex, an ethnicity,
// then the avatar composer's confirmation.
async function register(game) {
    await game.waitShown('Canvas/NamePanel');
    for (const key of PLAYER.split('')) await game.tap(`Canvas/NamePanel/Key${key}`);
    await game.tap('Canvas/NamePanel/Done');
    await game.waitShown('Canvas/BirthPanel');
    for (let cell = 0; cell < 42; ++cell) {
        const day = await game.describe(`Canvas/BirthPanel/Week${Math.floor(cell / 7)}/Day${cell % 7}`);
        if (day.shown && /^\d+$/.test(day.text || '')) {
            await game.tap(`Canvas/BirthPanel/Week${Math.floor(cell / 7)}/Day${cell % 7}`);
            break;
        }
    }
    await game.tap('Canvas/BirthPanel/Done');
    await game.tap('Canvas/SexPanel/Answer3');
    await game.tap('Canvas/EthnicityPanel/Choice0');
}

async function composeAvatar(game, scene) {
    await game.waitShown('Canvas/AvatarPanel');
    assert.ok(scene.objects.some((o) => o.path === 'Canvas/AvatarPanel/Confirm'), 'the avatar panel has its button');
    await game.tap('Canvas/AvatarPanel/Confirm');
}

// Reads the dialogues that open (the scene's starting story opens by itself) and taps the teacher when none is open,
// until a dialogue shows its choices; returns the path of the first choice.
async function readToTheChoice(game, teacher, typingTimes) {
    for (let i = 0; i < 80; ++i) {
        for (const choices of ['Canvas/ChoicesText/Choice0', 'Canvas/ChoicesPictures/Choice0']) {
            const d = await game.describe(choices);
            if (d.found && d.shown && d.page) return choices;
        }
        const cont = await game.describe(`${DIALOGUE}/Continue`);
        const panel = await game.describe(DIALOGUE);
        if (cont.found && cont.shown && cont.page) {
            // Let the line type for a while (the frames measured), then go on.
            const before = await game.page.evaluate(() => (Module.larkmoorFrameTimes || []).length);
            await game.page.waitForTimeout(500);
            typingTimes.push(...await game.page.evaluate((from) => Module.larkmoorFrameTimes.slice(from), before));
            await game.tap(`${DIALOGUE}/Continue`, 120);
        } else if (!(panel.found && panel.shown)) {
            await game.tap(teacher);
            await game.page.waitForTimeout(500);
        } else {
            await game.page.waitForTimeout(200);
        }
    }
    throw new Error('the dialogue showed no choice');
}

// ---- The teacher on the desktop -----------------------------------------------------------------------------------

const TEACHER = 'Canvas/TeacherPanel';
const ROOM = `${TEACHER}/Room0/Room`;

function teacherScripts() {
    const signIn = ['wait-until-shown 30 Canvas/SetupPanel',
        ...['127', '0', '0', '1'].map((octet, i) => `type Canvas/SetupPanel/Octet${i + 1} ${octet}`),
        'tap Canvas/SetupPanel/Connect', 'wait-until-shown 30 Canvas/LoginPanel',
        'type Canvas/LoginPanel/User teacher1', `type Canvas/LoginPanel/Password ${PASSWORD}`,
        'tap Canvas/LoginPanel/LoginButton', 'wait-until-shown 30 Canvas/NamePanel'];
    const room = ['wait-until-shown 30 Canvas/StartingPanel', 'tap Canvas/StartingPanel/Teacher',
        `wait-until-shown 30 ${TEACHER}`, 'wait-until-log 30 WebSocket connection opened.',
        `type ${TEACHER}/Lookup/ModuleCode DEMO`, `tap ${TEACHER}/Lookup/Search`,
        `wait-until-shown 30 ${TEACHER}/Room0/NewRoom`, `tap ${TEACHER}/Room0/NewRoom/Create`,
        `wait-until-shown 30 ${ROOM}`, `print-text ${ROOM}/Code`,
        `wait-until-text 120 ${ROOM}/Players Players: 1/4`, `tap ${ROOM}/Start`,
        `wait-until-text 60 ${ROOM}/Players STARTED`, 'wait 1'];
    return { signIn: signIn.join('\n') + '\n', room: room.join('\n') + '\n' };
}

function runGame(args, ports, data, script, work, name) {
    const file = path.join(work, `${name}.script`);
    fs.writeFileSync(file, script);
    const connectTo = [['8443', ports.LRS], ['3000', ports.Modules], ['8080', ports.Rooms]].flatMap(([fixed, port]) =>
        ['--connect-to', `127.0.0.1:${fixed}:127.0.0.1:${port}`]);
    const child = spawn(args.game, ['--script', file, '--data', data, '--stop-on-failure', ...connectTo],
        { stdio: ['ignore', 'pipe', 'pipe'] });
    const run = { child, stdout: '', stderr: '' };
    child.stdout.on('data', (chunk) => { run.stdout += chunk.toString(); });
    child.stderr.on('data', (chunk) => { run.stderr += chunk.toString(); });
    run.done = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
    return run;
}

async function joinRoomFromTheBrowser(args, ports, work, game) {
    const data = path.join(work, 'teacher');
    fs.mkdirSync(data);
    const written = spawnSync(args.server, ['--data', path.join(work, 'server'), '--settings', args.settings,
        '--lrs-user', args.credential.user, '--lrs-key', args.credential.key, '--lrs-port', String(ports.LRS),
        '--write-settings', path.join(data, 'settings.json')], { encoding: 'utf8' });
    assert.strictEqual(written.status, 0, `the teacher's settings are written: ${written.stderr}`);
    const scripts = teacherScripts();
    const signIn = runGame(args, ports, data, scripts.signIn, work, 'teacher-sign-in');
    assert.strictEqual(await signIn.done, 0, `the teacher signs in: ${signIn.stdout}`);
    const teacher = runGame(args, ports, data, scripts.room, work, 'teacher-room');
    try {
        const end = Date.now() + 60000;
        let code = null;
        while (Date.now() < end && !code && teacher.child.exitCode === null) {
            const found = /Room\/Code: Code: (\d+)/.exec(teacher.stdout);
            if (found) code = found[1];
            else await game.page.waitForTimeout(100);
        }
        assert.ok(code, `the teacher printed the room's code: ${teacher.stdout}`);
        log(`room ${code} opened by the teacher`);
        await game.page.reload();
        await game.waitShown('Canvas/StartingPanel/Together');
        await game.tap('Canvas/StartingPanel/Together');
        const setup = 'Canvas/StudentPanel/SetUpPanel';
        await game.waitShown(setup);
        await game.waitForLog('WebSocket connection opened.');
        await game.type(`${setup}/RoomCode`, code);
        await game.tap(`${setup}/Join`);
        await game.waitForLog(`Joined Room with ID: ${code}`);
        await game.waitShown('Canvas/GameCanvas', 60000);
        log('the pupil in the browser sees the game start');
        if (args.screenshots) {
            await game.page.waitForTimeout(800);
            await game.screenshot(path.join(args.screenshots, 'room-game-desktop.png'));
        }
        assert.strictEqual(await teacher.done, 0, `the teacher's script passed: ${teacher.stdout}`);
    } finally {
        if (teacher.child.exitCode === null) teacher.child.kill('SIGTERM');
    }
}

function percentile(values, p) {
    if (values.length === 0) return 0;
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

function downloadSize(webFolder) {
    let plain = 0, packed = 0;
    for (const name of fs.readdirSync(webFolder)) {
        const bytes = fs.readFileSync(path.join(webFolder, name));
        plain += bytes.length;
        packed += zlib.gzipSync(bytes, { level: 9 }).length;
    }
    return { plain, packed };
}

async function main() {
    const args = argsOf(process.argv);
    if (!fs.existsSync(path.join(args.web, 'larkmoor.html'))) skip(`no web build in ${args.web} (tools/test web builds it)`);
    if (!fs.existsSync(args.server)) skip(`no larkmoor-server at ${args.server}`);
    if (!fs.existsSync(CHROMIUM)) skip(`no Chromium at ${CHROMIUM}`);
    let playwright;
    try {
        playwright = require('playwright-core');
    } catch (e) {
        skip('playwright-core is not installed (npm ci)');
    }
    const scene = JSON.parse(fs.readFileSync(path.join(args.source, 'assets', 'scenes', 'UIScene.json'), 'utf8'));
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'larkmoor-browser-'));
    const data = path.join(work, 'server');
    args.settings = path.join(args.source, 'assets', 'settings.example.json');
    args.credential = { user: 'b'.repeat(64), key: require('crypto').randomBytes(32).toString('hex') };
    fs.mkdirSync(data);
    const add = spawnSync(args.server, ['--data', data, '--settings', args.settings, '--add-pupil', PUPIL, PASSWORD],
        { encoding: 'utf8' });
    assert.strictEqual(add.status, 0, `the pupil is added: ${add.stderr}`);
    const addTeacher = spawnSync(args.server, ['--data', data, '--settings', args.settings, '--add-pupil', 'teacher1',
        PASSWORD], { encoding: 'utf8' });
    assert.strictEqual(addTeacher.status, 0, `the teacher is added: ${addTeacher.stderr}`);
    const credential = args.credential;

    let server = await startServer(args, data);
    const ports = server.ports;
    const origin = `http://127.0.0.1:${ports.Web}`;
    log(`larkmoor-server: ${JSON.stringify(ports)}`);

    const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
        '--enable-precise-memory-info'];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    let context;
    try {
        context = await playwright.chromium.launchPersistentContext(path.join(work, 'profile'), {
            executablePath: CHROMIUM, headless: true, args: flags,
            viewport: { width: 1280, height: 800 } });
    } catch (error) {
        await stopServer(server);
        skip(`Chromium did not start: ${error.message.split('\n')[0]}`);
    }
    const report = {};
    let failed = null;
    try {
        const page = context.pages()[0] || await context.newPage();
        const game = new Game(page);
        const started = Date.now();
        await page.goto(`${origin}/play/`);
        await game.waitForLog('App: first frame drawn after');
        report.firstFrameMs = await page.evaluate(() => Module.firstFrameMs);
        report.loadToFirstFrameMs = Date.now() - started;
        log(`first frame after ${report.firstFrameMs} ms of the page`);

        // Served by the server: no address to type, the login comes first.
        await game.waitForLog('Web: set up for the server that served the game [127.0.0.1]');
        await game.waitShown(`${L}/User`);
        assert.ok(!(await game.describe('Canvas/SetupPanel')).shown, 'the server setup is not shown');
        if (args.screenshots) await game.screenshot(path.join(args.screenshots, 'login-desktop.png'));

        await logIn(game, report);
        await register(game);
        await composeAvatar(game, scene);
        await game.tap('Canvas/StartingPanel/Story');
        await game.tap('Canvas/EpisodesPanel/Episode1');
        await game.waitUntil('Canvas', (d) => d.scene === 'StoryScene', 'in the story scene');
        log('the story scene is open');

        // The teacher in the Hall: the dialogue types its lines, then offers a choice.
        const typing = [];
        const storyScene = JSON.parse(fs.readFileSync(path.join(args.source, 'assets', 'scenes', 'StoryScene.json'),
            'utf8'));
        const teacher = 'Canvas/World/Hall/Pan/Teacher';
        assert.ok(storyScene.objects.some((o) => o.path === teacher), 'the Hall has its teacher');
        await page.waitForTimeout(1000);
        const choice = await readToTheChoice(game, teacher, typing);
        if (args.screenshots) await game.screenshot(path.join(args.screenshots, 'dialogue-desktop.png'));
        await game.tap(choice);
        await game.waitHidden(choice);
        report.typingFrameMs = { frames: typing.length, median: percentile(typing, 0.5), p95: percentile(typing, 0.95),
            max: Math.max(0, ...typing) };
        log(`frame time while a line types: ${JSON.stringify(report.typingFrameMs)}`);

        // The statements of the play reach the store.
        const deadline = Date.now() + STEP_MS;
        let interacted = [];
        while (Date.now() < deadline) {
            interacted = await statements(ports, credential, INTERACTED);
            if (interacted.length > 0) break;
            await page.waitForTimeout(200);
        }
        const launched = await statements(ports, credential, LAUNCHED);
        log(`in the store: ${interacted.length} interacted, ${launched.length} launched`);
        // The player is the name chosen in the questionnaire; the device is the browser.
        const ofPlayer = (s) => s.actor.mbox === `mailto:${PLAYER}@pupils.example`;
        assert.ok(launched.some(ofPlayer), 'the story scene was recorded as launched by the player');
        assert.ok(interacted.some(ofPlayer), 'the tap on the teacher was recorded');
        assert.ok(JSON.stringify(launched[0].context).includes('Web browser'), 'the device is named a web browser');

        // The store goes out of the browser's reach (its connections are refused); the story scene's "Launched" is
        // recorded meanwhile and stays in the outbox, through two reloads of the page.
        const before = (await statements(ports, credential, LAUNCHED)).length;
        const storeUrl = `http://127.0.0.1:${ports.LRS}/**`;
        const refuse = (route) => route.abort('connectionrefused');
        await context.route(storeUrl, refuse);
        await page.reload();
        await game.waitForLog('App: first frame drawn after');
        // The player is remembered across the reload: the starting panel, no login, no questionnaire.
        await game.waitShown('Canvas/StartingPanel/Story');
        assert.ok(!(await game.describe(L)).shown, 'after the reload the login is not asked again');
        await game.tap('Canvas/StartingPanel/Story');
        await game.tap('Canvas/EpisodesPanel/Episode1');
        await game.waitUntil('Canvas', (d) => d.scene === 'StoryScene', 'in the story scene');
        await page.waitForTimeout(2000); // the post fails; the outbox is copied to IndexedDB
        await page.reload();
        await game.waitForLog('App: first frame drawn after');
        await game.waitShown('Canvas/StartingPanel/Story');
        assert.strictEqual((await statements(ports, credential, LAUNCHED)).length, before, 'nothing reached the store');
        await context.unroute(storeUrl, refuse);
        // The queued statement goes with the next one the game sends.
        await game.tap('Canvas/StartingPanel/Story');
        await game.tap('Canvas/EpisodesPanel/Episode1');
        await game.waitUntil('Canvas', (d) => d.scene === 'StoryScene', 'in the story scene');
        const end = Date.now() + STEP_MS;
        let after = before;
        while (Date.now() < end && after < before + 2) {
            after = (await statements(ports, credential, LAUNCHED)).length;
            await page.waitForTimeout(250);
        }
        log(`launched statements: ${before} before the store went away, ${after} after it came back`);
        assert.ok(after >= before + 2, 'the statement queued while the store was away arrived after the reload');

        if (args.game) {
            if (fs.existsSync(args.game)) await joinRoomFromTheBrowser(args, ports, work, game);
            else log(`no desktop game at ${args.game}: the room part is skipped`);
        }

        report.memory = await page.evaluate(() => performance.memory ? {
            usedJSHeapMB: +(performance.memory.usedJSHeapSize / 1048576).toFixed(1),
            wasmMB: +(Module.HEAPU8.length / 1048576).toFixed(1) } : null).catch(() => null);
        if (!report.memory || report.memory.wasmMB === undefined) {
            if (args.game) {
            if (fs.existsSync(args.game)) await joinRoomFromTheBrowser(args, ports, work, game);
            else log(`no desktop game at ${args.game}: the room part is skipped`);
        }

        report.memory = await page.evaluate(() => ({ usedJSHeapMB: performance.memory ?
                +(performance.memory.usedJSHeapSize / 1048576).toFixed(1) : null,
            wasmMB: +(wasmMemory.buffer.byteLength / 1048576).toFixed(1) }));
        }

        if (args.screenshots) {
            fs.mkdirSync(args.screenshots, { recursive: true });
            await game.screenshot(path.join(args.screenshots, 'story-desktop.png'));
            for (const [name, size] of [['phone-landscape', { width: 844, height: 390 }],
                ['phone-portrait', { width: 390, height: 844 }], ['tablet', { width: 1024, height: 768 }],
                ['tablet-portrait', { width: 768, height: 1024 }], ['desktop', { width: 1920, height: 1080 }]]) {
                await page.setViewportSize(size);
                await page.waitForTimeout(600);
                await game.screenshot(path.join(args.screenshots, `story-${name}.png`));
            }
        }
    } catch (error) {
        failed = error;
    } finally {
        await context.close().catch(() => {});
        await stopServer(server);
    }
    report.download = downloadSize(args.web);
    log(`download: ${(report.download.plain / 1048576).toFixed(2)} MB, ` +
        `${(report.download.packed / 1048576).toFixed(2)} MB with gzip`);
    log(`measured: ${JSON.stringify(report)}`);
    fs.rmSync(work, { recursive: true, force: true });
    if (failed) {
        console.error(`browser-test: FAILED: ${failed.stack || failed}`);
        process.exit(1);
    }
    log('passed');
}

main().catch((error) => {
    console.error(`browser-test: FAILED: ${error.stack || error}`);
    process.exit(1);
});
