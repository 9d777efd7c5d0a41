// The live rooms page in headless Chromium against a real larkmoor-server: a teacher on the desktop's headless
// engine (larkmoor --script) signs in with the teacher's account and opens a room of the demo module; the page shows
// it with its code, a pupil (a room-protocol client in the browser) joins and appears with name and avatar, the
// teacher starts the game, the pupil finds and answers every gem, and the page follows each step by itself and ends
// with the summary. Screenshots of the waiting room, the game and the summary (desktop and phone).
//   node tests/teacher-web/live-test.js --server build/ci/app/larkmoor-server/larkmoor-server
//        --game build/ci/app/larkmoor/larkmoor [--shots docs/teacher]
'use strict';

const assert = require('assert');
const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

const TEACHER_PANEL = 'Canvas/TeacherPanel';
const ROOM = `${TEACHER_PANEL}/Room0/Room`;
const PUPIL = 'ANAMAR1';
const AVATAR = [4, 14, 14, 2, 1, 3, 2];

function runGame(game, ports, data, lines, name) {
    const file = path.join(data, `${name}.script`);
    fs.writeFileSync(file, lines.join('\n') + '\n');
    const connectTo = [['8443', ports.LRS], ['3000', ports.Modules], ['8080', ports.Rooms]].flatMap(([fixed, port]) =>
        ['--connect-to', `127.0.0.1:${fixed}:127.0.0.1:${port}`]);
    const child = spawn(game, ['--script', file, '--data', data, '--stop-on-failure', ...connectTo],
        { stdio: ['ignore', 'pipe', 'pipe'] });
    const run = { child, stdout: '' };
    child.stdout.on('data', (chunk) => { run.stdout += chunk.toString(); });
    child.stderr.on('data', (chunk) => { run.stdout += chunk.toString(); });
    run.done = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
    return run;
}

// Waits for the live page to show something, and says how long it took after `since` (a time in ms).
async function follows(page, what, predicate, arg, since) {
    await page.waitForFunction(predicate, arg);
    const ms = Date.now() - since;
    h.log(`the live page shows ${what} ${ms} ms after it happened`);
    return ms;
}

async function main() {
    const args = h.argsOf(process.argv);
    if (!args.game || !fs.existsSync(args.game)) h.skip(`no larkmoor at ${args.game}`);
    const server = await h.startServer(args);
    let browser;
    let teacher;
    try {
        const gameData = path.join(server.data, 'teacher-device');
        fs.mkdirSync(gameData);
        server.command(['--lrs-port', String(server.ports.LRS), '--write-settings', path.join(gameData, 'settings.json')]);
        const { name, password } = server.teacher;
        // One run of the game: the room server takes a teacher's rooms only from the session of this run's login.
        const signIn = ['wait-until-shown 30 Canvas/SetupPanel',
            ...['127', '0', '0', '1'].map((octet, i) => `type Canvas/SetupPanel/Octet${i + 1} ${octet}`),
            'tap Canvas/SetupPanel/Connect', 'wait-until-shown 30 Canvas/LoginPanel',
            `type Canvas/LoginPanel/User ${name}`, `type Canvas/LoginPanel/Password ${password}`,
            'tap Canvas/LoginPanel/LoginButton', 'wait-until-shown 30 Canvas/NamePanel',
            // The first login's questionnaire and avatar.
            ...'TEACHER'.split('').map((key) => `tap Canvas/NamePanel/Key${key}`), 'tap Canvas/NamePanel/Done',
            'wait-until-shown 10 Canvas/BirthPanel', 'tap Canvas/BirthPanel/Week2/Day3', 'tap Canvas/BirthPanel/Done',
            'wait-until-shown 10 Canvas/SexPanel', 'tap Canvas/SexPanel/Answer3',
            'wait-until-shown 10 Canvas/EthnicityPanel', 'tap Canvas/EthnicityPanel/Choice0',
            'wait-until-shown 10 Canvas/AvatarPanel', 'tap Canvas/AvatarPanel/Confirm'];

        browser = await h.launchBrowser();
        const live = await browser.newPage(server);
        await h.signIn(live, server);
        await live.getByRole('navigation').getByRole('link', { name: 'Live rooms' }).click();
        await live.waitForURL(/live\.html$/);
        await live.locator('#no-rooms').waitFor();

        // The teacher starts the game once the test has looked at the waiting room.
        const startFile = path.join(gameData, 'start');
        teacher = runGame(args.game, server.ports, gameData, [...signIn, 'wait-until-shown 30 Canvas/StartingPanel',
            'tap Canvas/StartingPanel/Teacher', `wait-until-shown 30 ${TEACHER_PANEL}`,
            'wait-until-log 30 WebSocket connection opened.', `type ${TEACHER_PANEL}/Lookup/ModuleCode DEMO`,
            `tap ${TEACHER_PANEL}/Lookup/Search`, `wait-until-shown 30 ${TEACHER_PANEL}/Room0/NewRoom`,
            `tap ${TEACHER_PANEL}/Room0/NewRoom/Create`, `wait-until-shown 30 ${ROOM}`, `print-text ${ROOM}/Code`,
            `wait-until-text 120 ${ROOM}/Players Players: 1/4`, `wait-until-file 60 ${startFile}`, `tap ${ROOM}/Start`,
            `wait-until-text 60 ${ROOM}/Players STARTED`, 'wait 1'], 'room');

        // The room the teacher opened, with the code the game shows, in large type.
        const code = await live.locator('.code-digits').first().textContent({ timeout: 60000 }).catch((error) => {
            throw new Error(`no room on the live page (${error.message.split('\n')[0]}); the game: ${teacher.stdout}`);
        });
        const created = Date.now();
        assert.match(code, /^\d{9}$/);
        for (let end = Date.now() + 20000; !/Room\/Code: Code: \d+/.test(teacher.stdout) && Date.now() < end;) {
            await live.waitForTimeout(100);
        }
        assert.ok(teacher.stdout.includes(`Code: ${code}`), `the game shows the same code: ${teacher.stdout}`);
        const size = await live.locator('.code-digits').first().evaluate((n) => parseFloat(getComputedStyle(n).fontSize));
        assert.ok(size >= 36, `the code is in large type (${size}px)`);
        await live.getByText('Waiting for pupils').waitFor();
        h.log(`room ${code} shown ${Date.now() - created} ms after the page saw it`);

        // A pupil's device: the room protocol from a blank page of the same browser.
        const pupil = await browser.newPage(null);
        await pupil.goto(`${server.origin}/pupil-device`); // a plain page of the server, without the pages' policy
        await pupil.evaluate(([port, room, player, avatar]) => new Promise((resolve, reject) => {
            const socket = new WebSocket(`ws://127.0.0.1:${port}/`);
            window.received = [];
            window.code = room;
            window.socket = socket;
            socket.onmessage = (event) => window.received.push(JSON.parse(event.data));
            socket.onerror = () => reject(new Error('the pupil cannot reach the room server'));
            socket.onopen = () => resolve();
            window.join = () => socket.send(JSON.stringify({ type: 'joinRoom', roomId: room, playerName: player,
                currentUpperBodyIndex: avatar[0], currentHairIndex: avatar[1], currentBackHairIndex: avatar[2],
                currentExpressionIndex: avatar[3], currentGlassesIndex: avatar[4], currentTrousersIndex: avatar[5],
                currentShoesIndex: avatar[6] }));
        }), [server.ports.Rooms, code, PUPIL, AVATAR]);
        const joined = Date.now();
        await pupil.evaluate(() => window.join());
        await follows(live, 'the pupil who joined', (n) => [...document.querySelectorAll('.player strong')]
            .some((s) => s.textContent === n), PUPIL, joined);
        const avatar = live.getByRole('img', { name: `Avatar of ${PUPIL}` });
        await live.waitForFunction(() => [...document.querySelectorAll('.avatar img')].every((i) => i.complete && i.naturalWidth > 0));
        const pictures = await avatar.locator('img').evaluateAll((imgs) => imgs.map((i) => new URL(i.src).pathname));
        assert.ok(pictures.includes('/api/avatars/UpperBody/White/2.svg'), `the avatar's upper body: ${pictures}`);
        assert.ok(pictures.includes('/api/avatars/Hair/Long/Front/Brown/1.svg'), `the avatar's hair: ${pictures}`);
        await live.getByText('Waiting for pupils').waitFor();
        await h.screenshot(live, args.shots && path.join(args.shots, 'live-waiting.png'));
        fs.writeFileSync(startFile, '');

        // The teacher starts the game on the game's panel; the page shows it running with its countdown.
        await live.getByText('Playing').waitFor({ timeout: 60000 });
        await live.locator('.time-left').waitFor();
        const firstLeft = await live.locator('.time-left').textContent();
        assert.match(firstLeft, /Time left (10:00|9:\d\d)/);
        assert.strictEqual(await teacher.done, 0, `the teacher's script passed: ${teacher.stdout}`);
        teacher = null;

        // The pupil finds each gem and answers it; the page counts both.
        const rooms = await live.evaluate(async () => (await fetch('/api/rooms')).json());
        const gems = rooms.rooms[0].gems;
        assert.ok(gems.length >= 2, 'the demo module has its gems');
        for (const [i, gem] of gems.entries()) {
            const found = Date.now();
            await pupil.evaluate((g) => window.socket.send(JSON.stringify({ type: 'foundGem', roomId: window.code,
                locId: g.locId, iaId: g.iaId, activeText: 1 })), gem);
            await follows(live, `gem ${i + 1} found`, (n) => {
                const row = document.querySelectorAll('table.gems tbody tr')[n];
                return row && row.children[1].textContent === 'ANAMAR1';
            }, i, found);
            if (i === 1) await h.screenshot(live, args.shots && path.join(args.shots, 'live-playing.png'));
            const answered = Date.now();
            await pupil.evaluate(([g, right]) => window.socket.send(JSON.stringify({ type: 'answeredGem',
                roomId: window.code, locId: g.locId, iaId: g.iaId, correct: right, choice: right ? 'A' : 'B' })),
            [gem, i !== 0]);
            if (i < gems.length - 1) {
                await follows(live, `the answer to gem ${i + 1}`, ([n, right]) => {
                    const row = document.querySelectorAll('table.gems tbody tr')[n];
                    return row && row.children[3].textContent === `${right} / 1`;
                }, [i, i !== 0 ? 1 : 0], answered);
            }
        }
        // Every gem answered, the first one wrong by the only pupil: the group lost; the summary per gem and per pupil.
        await live.getByText('The class lost').waitFor();
        await live.locator('table.summary').waitFor();
        const summary = await live.locator('table.summary tbody tr').first().innerText();
        assert.match(summary, new RegExp(`${PUPIL}\\s+${gems.length}\\s+${gems.length}\\s+${gems.length - 1}`));
        await h.assertLabelled(live, 'the live page');
        await h.screenshot(live, args.shots && path.join(args.shots, 'live-summary.png'));
        await live.setViewportSize({ width: 390, height: 844 });
        await h.screenshot(live, args.shots && path.join(args.shots, 'live-summary-phone.png'));

        // Another teacher's session sees none of these rooms.
        const stranger = await h.serverFetch(server, `${server.origin}/api/rooms`);
        assert.strictEqual(stranger.status, 401);
        h.assertNoConsoleErrors(live);
        h.log('the live page followed the room from its opening to the summary');
    } finally {
        if (teacher && teacher.child.exitCode === null) teacher.child.kill('SIGTERM');
        if (browser) await browser.close();
        await server.stop();
    }
}

h.run(main);
