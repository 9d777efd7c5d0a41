// What the browser tests of the teachers' pages share: a real larkmoor-server on free ports of 127.0.0.1 (a
// temporary data folder, a teacher's account added with --add-teacher, optionally over a self-signed TLS
// certificate), headless Chromium through playwright-core (Debian's chromium, no browser of its own), signing in
// and screenshots. A test that cannot start Chromium calls skip(), which prints why and exits 77 (CTest's skip).
//   const h = require('./harness');
//   const server = await h.startServer({ serverPath, source });
//   const browser = await h.launchBrowser();           // skips when Chromium cannot start
//   const page = await browser.newPage(server);
//   await h.signIn(page, server);
//   await h.screenshot(page, 'docs/teacher/modules.png');
//   await browser.close(); await server.stop();
'use strict';

const { spawn, spawnSync } = require('child_process');
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');

const CHROMIUM = process.env.LARKMOOR_CHROMIUM || '/usr/bin/chromium';
const STEP_MS = 20000; // how long any one step may wait
const SKIP_CODE = 77;
const TEACHER = { name: 'msharper', password: 'teach-2-learn' };

// The servers this process started: stopped when it ends in any way (a failed step, a CTest time-out's SIGTERM),
// so no server outlives its test.
const started = new Set();
process.on('exit', () => {
    for (const child of started) {
        child.kill('SIGTERM');
        fs.rmSync(child.dataFolder, { recursive: true, force: true });
    }
});
for (const signal of ['SIGTERM', 'SIGINT']) {
    process.on(signal, () => {
        console.log(`teacher-web: stopped by ${signal}`);
        process.exit(1);
    });
}

function log(text) {
    console.log(`teacher-web: ${text}`);
}

function skip(why) {
    console.log(`teacher-web: SKIPPED: ${why}`);
    process.exit(SKIP_CODE);
}

// --name value pairs of the command line, with the paths of this source tree and its ci build as defaults.
function argsOf(argv) {
    const out = { source: path.resolve(__dirname, '..', '..') };
    for (let i = 2; i < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
    out.server = out.server || path.join(out.source, 'build', 'ci', 'app', 'larkmoor-server', 'larkmoor-server');
    out.pages = out.pages || path.join(path.dirname(path.dirname(path.dirname(out.server))), 'teacher');
    return out;
}

function runServerCommand(args, extra, input) {
    const result = spawnSync(args.server, ['--data', args.data, '--settings', args.settings, ...extra],
        { input: input || '', encoding: 'utf8' });
    if (result.status !== 0) throw new Error(`larkmoor-server ${extra.join(' ')} failed: ${result.stderr}`);
    return result.stdout;
}

// Starts larkmoor-server with a teacher (and the pupils given as [name, password, class] rows). Resolves to
// { origin, ports, data, teacher, logLines, stop(), command(args, stdin) }.
async function startServer(options) {
    const args = { ...options };
    if (!fs.existsSync(args.server)) skip(`no larkmoor-server at ${args.server}`);
    args.data = fs.mkdtempSync(path.join(os.tmpdir(), 'larkmoor-teacher-web-'));
    args.settings = args.settings || path.join(args.source, 'assets', 'settings.example.json');
    const teacher = args.teacher || TEACHER;
    runServerCommand(args, ['--add-teacher', teacher.name, '-'], `${teacher.password}\n`);
    if (args.pupils && args.pupils.length) {
        const csv = path.join(args.data, 'class.csv');
        fs.writeFileSync(csv, ['name,password,class', ...args.pupils.map((row) => row.join(','))].join('\n'));
        runServerCommand(args, ['--import-pupils', csv]);
        fs.unlinkSync(csv);
    }
    const serve = ['--data', args.data, '--bind', '127.0.0.1', '--settings', args.settings,
        '--lrs-port', '0', '--modules-port', '0', '--rooms-port', '0', '--web-port', '0'];
    if (args.pages) serve.push('--teacher-pages', args.pages);
    if (args.tls) serve.push('--tls-self-signed');
    const child = spawn(args.server, serve, { stdio: ['ignore', 'pipe', 'pipe'] });
    child.dataFolder = args.data;
    started.add(child);
    child.on('exit', () => started.delete(child));
    const logLines = [];
    child.stderr.on('data', (chunk) => logLines.push(...chunk.toString().split('\n').filter(Boolean)));
    const ports = await new Promise((resolve, reject) => {
        let out = '';
        const timer = setTimeout(() => reject(new Error('larkmoor-server did not say it is ready')), STEP_MS);
        child.stdout.on('data', (chunk) => {
            out += chunk.toString();
            const line = out.split('\n').find((l) => l.startsWith('Server: ready'));
            if (!line) return;
            clearTimeout(timer);
            const found = {};
            for (const [, name, port] of line.matchAll(/(\w+)=(\d+)/g)) found[name] = Number(port);
            resolve(found);
        });
        child.on('exit', (code) => {
            clearTimeout(timer);
            reject(new Error(`larkmoor-server ended (${code}): ${logLines.join('\n')}`));
        });
    }).catch((error) => {
        child.kill('SIGTERM');
        fs.rmSync(args.data, { recursive: true, force: true });
        throw error;
    });
    const scheme = args.tls ? 'https' : 'http';
    const host = args.tls ? 'localhost' : '127.0.0.1';
    return {
        origin: `${scheme}://${host}:${ports.Web}`,
        moduleService: `${scheme}://${host}:${ports.Modules}`,
        ports,
        data: args.data,
        teacher,
        tls: Boolean(args.tls),
        logLines,
        command: (extra, input) => runServerCommand(args, extra, input),
        stop: () => new Promise((resolve) => {
            const done = () => {
                fs.rmSync(args.data, { recursive: true, force: true });
                resolve();
            };
            if (child.exitCode !== null) return done();
            child.removeAllListeners('exit');
            child.on('exit', done);
            child.kill('SIGTERM');
        }),
    };
}

// Headless Chromium, or skip() when it cannot start. newPage(server) opens a page of a fresh context (no
// cookies) that trusts the server's self-signed certificate.
async function launchBrowser() {
    let playwright;
    try {
        playwright = require('playwright-core');
    } catch {
        skip('playwright-core is not installed (tools/setup runs npm ci)');
    }
    if (!fs.existsSync(CHROMIUM)) skip(`no Chromium at ${CHROMIUM} (tools/setup installs Debian's chromium)`);
    const flags = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
        '--disable-sync'];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    let browser;
    try {
        browser = await playwright.chromium.launch({ executablePath: CHROMIUM, headless: true, args: flags });
    } catch (error) {
        skip(`Chromium did not start: ${error.message.split('\n')[0]}`);
    }
    const contexts = [];
    return {
        async newPage(server, viewport = { width: 1280, height: 800 }) {
            const context = await browser.newContext({ viewport, ignoreHTTPSErrors: Boolean(server && server.tls) });
            contexts.push(context);
            const page = await context.newPage();
            page.consoleErrors = [];
            page.on('console', (message) => {
                if (message.type() === 'error') page.consoleErrors.push(message.text());
            });
            page.on('pageerror', (error) => page.consoleErrors.push(String(error)));
            page.setDefaultTimeout(STEP_MS);
            return page;
        },
        async close() {
            for (const context of contexts) await context.close().catch(() => {});
            await browser.close();
        },
    };
}

// Signs in through the sign-in page as a person would: types the name and the password, presses Enter, waits for
// the home page.
async function signIn(page, server, who = server.teacher) {
    await page.goto(`${server.origin}/teacher/signin.html`);
    await page.getByLabel(/^Name$/).fill(who.name);
    await page.getByLabel(/^Password$/).fill(who.password);
    await page.getByLabel(/^Password$/).press('Enter');
    await page.waitForURL(`${server.origin}/teacher/`);
    await page.locator('#welcome').filter({ hasText: who.name }).waitFor();
}

// The whole page (or, with { fullPage: false }, what the screen shows) as a PNG; nothing when `file` is empty.
async function screenshot(page, file, options = {}) {
    if (!file) return;
    fs.mkdirSync(path.dirname(file), { recursive: true });
    await page.screenshot({ path: file, fullPage: true, ...options });
    log(`screenshot ${file}`);
}

// The controls of the page a screen reader could not name: no label, aria-label or text. Empty when all are named.
async function unlabelledControls(page) {
    return page.evaluate(() => [...document.querySelectorAll('input, select, textarea, button, a[href]')]
        .filter((node) => node.type !== 'hidden' && !node.closest('[hidden]'))
        .filter((node) => {
            const labelled = node.getAttribute('aria-label') || [...(node.labels || [])].some((l) => l.textContent.trim());
            const text = (node.tagName === 'BUTTON' || node.tagName === 'A') && node.textContent.trim();
            return !labelled && !text;
        })
        .map((node) => node.outerHTML.slice(0, 120)));
}

async function assertLabelled(page, what) {
    const missing = await unlabelledControls(page);
    if (missing.length) throw new Error(`${what}: controls without a name: ${missing.join(' | ')}`);
}

// fetch() against the server outside the browser; trusts the self-signed certificate of a TLS test server.
async function serverFetch(server, url, init = {}) {
    if (server.tls) process.env.NODE_TLS_REJECT_UNAUTHORIZED = '0';
    return fetch(url, init);
}

// The page wrote no error to its console; a resource refused on purpose does not count.
function assertNoConsoleErrors(page) {
    assert.deepStrictEqual(page.consoleErrors.filter((e) => !/Failed to load resource/.test(e)), []);
}

// Runs a test's main: a failure prints its error and ends the process with 1.
function run(main) {
    main().catch((error) => {
        console.error(error);
        process.exit(1);
    });
}

module.exports = {
    argsOf,
    assertLabelled,
    assertNoConsoleErrors,
    launchBrowser,
    log,
    run,
    screenshot,
    serverFetch,
    signIn,
    skip,
    startServer,
    SKIP_CODE,
    STEP_MS,
    TEACHER,
};
