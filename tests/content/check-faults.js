#!/usr/bin/env node
// Breaks a copy of the content in one way per case and expects tools/check-content.js to fail and name the fault;
// the unbroken copy must pass. Run by CTest as content.CheckFindsFaults.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, spawnSync } = require('child_process');

const repo = path.resolve(process.env.LARKMOOR_SOURCE_DIR || path.join(__dirname, '..', '..'));
const check = path.join(repo, 'tools', 'check-content.js');

// The story sources each fixture has changed, so that only those are compiled again.
const edited = new Map();
function touched(root, file) {
    if (!edited.has(root)) edited.set(root, new Set());
    if (file.endsWith('.ink')) edited.get(root).add(file);
}

function edit(root, file, from, to) {
    const full = path.join(root, 'assets', file);
    const text = fs.readFileSync(full, 'utf8');
    if (!text.includes(from)) throw new Error(`fixture text not found in ${file}: ${from}`);
    fs.writeFileSync(full, text.replace(from, to));
    touched(root, file);
}
function append(root, file, text) {
    fs.appendFileSync(path.join(root, 'assets', file), text);
    touched(root, file);
}
const remove = (root, file) => fs.rmSync(path.join(root, 'assets', file), { recursive: true, force: true });

// Compiles the changed sources with the project's compiler, each in a scratch tree of its own.
function compile(root) {
    for (const file of edited.get(root) || []) {
        const scratch = `${root}-compile`;
        fs.mkdirSync(path.join(scratch, 'tools'), { recursive: true });
        fs.copyFileSync(path.join(repo, 'tools', 'compile-stories'), path.join(scratch, 'tools', 'compile-stories'));
        fs.symlinkSync(path.join(repo, 'node_modules'), path.join(scratch, 'node_modules'));
        const source = path.join(scratch, 'assets', file);
        fs.mkdirSync(path.dirname(source), { recursive: true });
        fs.copyFileSync(path.join(root, 'assets', file), source);
        const r = spawnSync(process.execPath, [path.join(scratch, 'tools', 'compile-stories')], { encoding: 'utf8' });
        if (r.status !== 0) throw new Error(`fixture did not compile: ${r.stderr}`);
        const json = file.replace(/\.ink$/, '.json');
        fs.copyFileSync(path.join(scratch, 'assets', json), path.join(root, 'assets', json));
        fs.rmSync(scratch, { recursive: true, force: true });
    }
}

// Each case: what it breaks, and a text the check must print.
const CASES = [
    { name: 'unbroken copy', breakIt: () => {}, expect: null },
    {
        name: 'unknown line tag',
        breakIt: (r) => { edit(r, 'stories/en/episode1/hall_board_0.ink', '#listener_portrait:empty', '#listener_portrait:empty\n#colour:red'); compile(r); },
        expect: 'unknown line tag "colour"',
    },
    {
        name: 'stale story JSON', // the source changes, its JSON does not
        compileCheck: true,
        breakIt: (r) => edit(r, 'stories/nl/episode1/hall_board_0.ink', 'Misschien', 'Wellicht'),
        expect: 'is stale against assets/stories/nl/episode1/hall_board_0.ink',
    },
    {
        name: 'portrait state without a picture',
        breakIt: (r) => remove(r, 'images/portraits/robert_half_sad.svg'),
        expect: 'portrait state "robert_half_sad" has no picture',
    },
    {
        name: 'voice clip missing in one language',
        breakIt: (r) => remove(r, 'audio/voices/it/tom_thanks.ogg'),
        expect: 'voice clip "tom_thanks" is missing in it',
    },
    {
        name: 'cut-scene without frames',
        breakIt: (r) => remove(r, 'images/cutscenes/Food'),
        expect: 'cut-scene "Food" has no frames',
    },
    {
        name: 'choice picture that does not exist',
        breakIt: (r) => { edit(r, 'stories/en/episode1/main_robert_0.ink', '$img:Happy]', '$img:happy]'); compile(r); },
        expect: '"happy" is not a choice picture',
    },
    {
        name: 'translation with another tag',
        breakIt: (r) => { edit(r, 'stories/el/episode1/hall_teacher_0.ink', '#speaker_portrait:teacher_happy', '#speaker_portrait:teacher_sad'); compile(r); },
        expect: 'assets/stories/el/episode1/hall_teacher_0.json: differs from the English story',
    },
    {
        name: 'translation missing',
        breakIt: (r) => { remove(r, 'stories/it/episode2/main_erica_2.ink'); remove(r, 'stories/it/episode2/main_erica_2.json'); },
        expect: 'assets/stories/it/episode2/main_erica_2.json: missing: the English story has no it version',
    },
    {
        name: 'state beyond the story lists',
        breakIt: (r) => {
            for (const lang of ['en', 'nl', 'el', 'it']) edit(r, `stories/${lang}/episode2/hall_teacher_2.ink`, '#feedback:2', '#feedback:2\n#state_up:3');
            compile(r);
        },
        expect: 'missing: the episode reaches state 3',
    },
    {
        name: 'unreachable text',
        breakIt: (r) => {
            append(r, 'stories/en/episode1/hall_board_0.ink', '\n== forgotten ==\nNobody ever reads this line.\n-> END\n');
            compile(r);
        },
        expect: 'never reached: "Nobody ever reads this line."',
    },
    {
        name: 'tags over no text',
        breakIt: (r) => { edit(r, 'stories/en/episode1/main_erica_2.ink', '* [Yes!]', '#speaking:right\n* [Yes!]'); compile(r); },
        expect: 'a line without text',
    },
    {
        name: 'picture choices on the text panel',
        breakIt: (r) => { edit(r, 'stories/en/episode1/main_robert_0.ink', '#next_with_images:yes\n#Q2_tag:yes', '#Q2_tag:yes'); compile(r); },
        expect: 'have pictures, but no "next_with_images" puts them on the picture panel',
    },
    {
        name: 'scored question only in a side story',
        breakIt: (r) => { edit(r, 'stories/en/episode1/hall_board_0.ink', '#listener_portrait:empty', '#listener_portrait:empty\n#send_question_id:3'); compile(r); },
        expect: 'hall_board_0.json: question 3 is not on every path of the episode\'s main path',
    },
    {
        name: 'question 5 scored before question 4',
        breakIt: (r) => { edit(r, 'stories/en/episode1/main_robert_0.ink', '#Q4_tag:yes\n', ''); compile(r); },
        expect: 'hall_teacher_2.json: question 5 is scored before every pupil has answered questions 2 and 4',
    },
    {
        name: 'avatar resource path without a picture',
        breakIt: (r) => remove(r, 'images/Avatar/Hair/Long/Back/Red/2.svg'),
        expect: 'Images/Avatar/Hair/Long/Back/Red/2: avatar resource path has no picture',
    },
    {
        name: 'ethnicity list of 83',
        breakIt: (r) => {
            const f = path.join(r, 'assets', 'data', 'ethnicities.json');
            const data = JSON.parse(fs.readFileSync(f, 'utf8'));
            data.ethnicities.pop();
            fs.writeFileSync(f, JSON.stringify(data));
        },
        expect: 'needs exactly 84 entries, has 83',
    },
    {
        name: 'string table without a key',
        breakIt: (r) => {
            const f = path.join(r, 'assets', 'locales', 'el.json');
            const table = JSON.parse(fs.readFileSync(f, 'utf8'));
            delete table['pause.resume'];
            fs.writeFileSync(f, JSON.stringify(table));
        },
        expect: 'key pause.resume is missing',
    },
    {
        name: 'speaker without a name in one language',
        breakIt: (r) => {
            const f = path.join(r, 'assets', 'locales', 'it.json');
            const table = JSON.parse(fs.readFileSync(f, 'utf8'));
            delete table['speaker.Dennis'];
            fs.writeFileSync(f, JSON.stringify(table));
        },
        expect: 'speaker "Dennis" has no name in locales/it.json (key "speaker.Dennis")',
    },
    {
        name: 'scene naming a missing picture',
        breakIt: (r) => {
            fs.mkdirSync(path.join(r, 'assets', 'scenes'), { recursive: true });
            fs.writeFileSync(path.join(r, 'assets', 'scenes', 'Broken.json'), JSON.stringify({ objects: [{ image: 'images/ui/no_such_picture.svg' }] }));
        },
        expect: 'names "images/ui/no_such_picture.svg", which no asset provides',
    },
    {
        name: 'scene text key missing from the tables',
        breakIt: (r) => {
            fs.mkdirSync(path.join(r, 'assets', 'scenes'), { recursive: true });
            const scene = { objects: [{ path: 'Title' }], components: [{ object: 'Title', type: 'LocalizedText', fields: { key: 'start.no_such_text' } }] };
            fs.writeFileSync(path.join(r, 'assets', 'scenes', 'Texts.json'), JSON.stringify(scene));
        },
        expect: 'text key "start.no_such_text" is not in the string tables',
    },
    {
        // An input field's hint written from the English table without a LocalizedText: English in every language.
        name: 'scene text from the tables shown untranslated',
        breakIt: (r) => {
            fs.mkdirSync(path.join(r, 'assets', 'scenes'), { recursive: true });
            const scene = { objects: [{ path: 'User', text: { text: 'Player name' }, inputField: { text: '' } },
                { path: 'Title', text: { text: 'Log in' } }],
            components: [{ object: 'Title', type: 'LocalizedText', fields: { key: 'login.title' } }] };
            fs.writeFileSync(path.join(r, 'assets', 'scenes', 'Hints.json'), JSON.stringify(scene));
        },
        expect: 'User shows "Player name" (the text of "login.username") without a LocalizedText: it stays English in nl, el, it',
    },
    {
        name: 'portrait animator without a state the stories play',
        breakIt: (r) => {
            const states = { default: 0, robert_sad: 0 };
            const scene = {
                objects: [{ path: 'Portrait', animator: { states } }],
                components: [{ object: 'Portrait', type: 'DialogManager', fields: { speakerImageAnimator: 'Portrait' } }],
            };
            fs.mkdirSync(path.join(r, 'assets', 'scenes'), { recursive: true });
            fs.writeFileSync(path.join(r, 'assets', 'scenes', 'Portraits.json'), JSON.stringify(scene));
        },
        expect: 'speakerImageAnimator "Portrait" has no state "robert_half_sad"',
    },
    {
        name: 'voice table without a clip the stories play',
        breakIt: (r) => {
            const voiceSounds = [['robert_hello', 'audio/voices/en/robert_hello.ogg']];
            const scene = { objects: [{ path: 'Audio' }], components: [{ object: 'Audio', type: 'AudioManager', fields: { voiceSounds } }] };
            fs.mkdirSync(path.join(r, 'assets', 'scenes'), { recursive: true });
            fs.writeFileSync(path.join(r, 'assets', 'scenes', 'Audio.json'), JSON.stringify(scene));
        },
        expect: 'voiceSounds has no clip "witch_laugh"',
    },
    {
        name: 'module topic without a story',
        breakIt: (r) => {
            const character = { id: 2, name: 'Dennis', img: null, topic: { id: 7, src: null, header: null } };
            const content = [{ location: { id: 0, name: 'Yard', interactibleAreas: [{ interactibleArea: { id: 0, character } }], gemInteractibleAreas: [] } }];
            fs.mkdirSync(path.join(r, 'assets', 'modules'), { recursive: true });
            fs.writeFileSync(path.join(r, 'assets', 'modules', 'broken.json'), JSON.stringify({ mode_code: 'BROKEN', mod_json: content }));
        },
        expect: 'topic 7 has no en story',
    },
    {
        name: 'trigger list shorter than the episode',
        breakIt: (r) => writeScene(r, { e_1_ink: ['stories/en/episode1/main_erica_0.json', 'stories/en/episode1/main_erica_1.json'] }),
        expect: 'DialogTrigger.e_1_ink has 2 stories, shorter than the 3 states episode 1 reaches',
    },
    {
        name: 'trigger list in another language',
        breakIt: (r) => writeScene(r, { d_2_ink: [0, 1, 2].map((s) => `stories/en/episode2/main_erica_${s}.json`) }),
        expect: 'DialogTrigger.d_2_ink holds "stories/en/episode2/main_erica_0.json", which is not in the nl folder',
    },
    {
        name: 'trigger list out of state order',
        breakIt: (r) => writeScene(r, { i_1_ink: [0, 2, 1].map((s) => `stories/it/episode1/main_erica_${s}.json`) }),
        expect: 'DialogTrigger.i_1_ink holds "stories/it/episode1/main_erica_2.json" at position 1',
    },
];

// A scene with one character trigger whose story fields are given.
function writeScene(root, fields) {
    fs.mkdirSync(path.join(root, 'assets', 'scenes'), { recursive: true });
    const scene = { objects: [{ path: 'Erica' }], components: [{ object: 'Erica', type: 'DialogTrigger', fields }] };
    fs.writeFileSync(path.join(root, 'assets', 'scenes', 'Trigger.json'), JSON.stringify(scene));
}

function runCheck(root) {
    return new Promise((resolve) => {
        const child = spawn(process.execPath, [check, '--quiet'], { env: { ...process.env, LARKMOOR_SOURCE_DIR: root } });
        let output = '';
        child.stdout.on('data', (d) => (output += d));
        child.stderr.on('data', (d) => (output += d));
        child.on('close', (status) => resolve({ status, output }));
    });
}

async function runCase(base, c, i) {
    const started = Date.now();
    const root = path.join(base, String(i));
    fs.mkdirSync(path.join(root, 'tools'), { recursive: true });
    fs.copyFileSync(path.join(repo, 'tools', 'compile-stories'), path.join(root, 'tools', 'compile-stories'));
    fs.symlinkSync(path.join(repo, 'node_modules'), path.join(root, 'node_modules'));
    fs.cpSync(path.join(repo, 'assets'), path.join(root, 'assets'), { recursive: true });
    fs.rmSync(path.join(root, 'assets', 'scenes'), { recursive: true, force: true });
    c.breakIt(root);
    // Only the stale case needs the check's own compile pass; the others get a stand-in that reports no fault.
    if (!c.compileCheck) fs.writeFileSync(path.join(root, 'tools', 'compile-stories'), 'process.exitCode = 0;\n');
    const { status, output } = await runCheck(root);
    const ok = c.expect === null ? status === 0 : status === 1 && output.includes(c.expect);
    if (ok) return `ok   ${c.name} (${Date.now() - started} ms)`;
    const shown = output.trim().split('\n').slice(0, 8).join('\n');
    return `FAIL ${c.name}: exit ${status}, expected ${c.expect === null ? 'a pass' : JSON.stringify(c.expect)}\n${shown}`;
}

// Cases run a few at a time; each has its own copy of the content.
async function main() {
    const base = fs.mkdtempSync(path.join(os.tmpdir(), 'larkmoor-content-'));
    const results = new Array(CASES.length);
    let next = 0;
    async function worker() {
        while (next < CASES.length) {
            const i = next++;
            try {
                results[i] = await runCase(base, CASES[i], i);
            } catch (e) {
                results[i] = `FAIL ${CASES[i].name}: ${e.message}`;
            }
        }
    }
    try {
        await Promise.all([1, 2, 3, 4].map(worker));
    } finally {
        fs.rmSync(base, { recursive: true, force: true });
    }
    for (const r of results) console.log(r);
    return results.some((r) => r.startsWith('FAIL')) ? 1 : 0;
}

main().then((code) => (process.exitCode = code));
