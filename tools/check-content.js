#!/usr/bin/env node
// Keeps the game's content whole: plays every story asset down every branch and checks that the tags it uses are
// known, that every picture, portrait, cut-scene and clip it names exists, that the four languages of a story
// match in structure and tags, and that the pictures, texts and data files other parts of the game load exist.
//   node tools/check-content.js            check, print the content counts, exit 1 on any problem
//   node tools/check-content.js --quiet    the same without the counts
'use strict';

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const repoRoot = path.resolve(process.env.LARKMOOR_SOURCE_DIR || path.join(__dirname, '..'));
const assets = path.join(repoRoot, 'assets');
const LANGS = ['en', 'nl', 'el', 'it'];
const EPISODES = [1, 2];

// Line tags the dialogue carries out, and the tags a choice's text may carry after "$".
const LINE_KEYS = new Set([
    'speaker', 'speaker_portrait', 'listener_portrait', 'speaking', 'next_with_images', 'level_up', 'state_up',
    'end_episode', 'anime', 'voice', 'send_question_id', 'reset_Q2_Q4', 'Q2_tag', 'Q4_tag', 'Q5_tag', 'feedback',
    'answer', 'end_m', 'text_id', 'feedback_m', 'found_gems_m', 'game_finished_m', 'send_question_m_id',
]);
const CHOICE_KEYS = new Set(['question_id', 'NoChoices', 'min', 'max', 'raw', 'scaled', 'img', 'choice_id', 'xapi_send']);
const CHOICE_PICTURES = [
    'Embarrassed', 'Happy', 'Fearful', 'Angry', 'Sad', 'i_do_not_know', 'none_of_the_above', 'nothing_else',
    'a_little', 'quite_a_lot', 'a_lot', 'near_robert', 'near_erica_and_dennis', 'only_with_tom',
];
// "anime" value -> animator state, which names the folder of the cut-scene's frames.
const CUTSCENES = {
    drop_books: 'DropTheBook', leave_class: 'LeaveClass', sitting_on_the_sidelines: 'Kid_left_alone',
    classmate_remains_out_of_teams: 'football', fighting_a_classmate: 'argument', jokes_about_origins: 'Foreign',
    girl_in_traditional_dress: 'traditional_clothing', witch_summoned: 'Witch_Intro', Leader: 'Leader',
    ThrowBooks: 'Throw_Books', Food: 'Food', Lunch: 'Lunch', WhereDoYouGo: 'WherDoYouGo', witch_win: 'witch_win',
};
const INTEGER = /^[+-]?\d+$/;
const JSON_NUMBER = /^-?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?$/;
// Characters a module may name: module stories build portrait and clip names from the character's name.
const MODULE_CHARACTERS = ['robert', 'erica', 'dennis', 'amira', 'tom'];
const MAX_STATES_EXPLORED = 20000;
// The fewest choice slots the scenes give the text panel and the picture panel (assets/README.md).
const TEXT_SLOTS = 4;
const PICTURE_SLOTS = 5;

const problems = [];
// What the stories of every language name, for the scenes that must provide it.
const NAMED = { speakerStates: new Set(['default']), listenerStates: new Set(['default']), voices: new Set() };
function fail(where, what) {
    problems.push(`${where}: ${what}`);
}
const rel = (p) => path.relative(repoRoot, p).split(path.sep).join('/');
const exists = (p) => fs.existsSync(path.join(assets, p));
const readText = (file) => fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '');

function listFiles(dir, suffix, out = []) {
    let entries = [];
    try {
        entries = fs.readdirSync(dir, { withFileTypes: true });
    } catch (e) {
        return out;
    }
    entries.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
    for (const e of entries) {
        const full = path.join(dir, e.name);
        if (e.isDirectory()) listFiles(full, suffix, out);
        else if (e.name.endsWith(suffix)) out.push(full);
    }
    return out;
}

// A sprite resource path ("Images/Avatar/...") is a file under assets/ with its first folder lower-cased.
function resourceFile(resourcePath) {
    const parts = resourcePath.split('/');
    parts[0] = parts[0].toLowerCase();
    const base = parts.join('/');
    for (const ext of ['.svg', '.png']) if (exists(base + ext)) return base + ext;
    return null;
}

function avatarResourcePaths() {
    const paths = [];
    const skins = ['Black', 'White', 'Yellow'];
    const colours = ['Black', 'Brown', 'Gold', 'Red'];
    for (let i = 0; i < 21; i++) paths.push(`Images/Avatar/UpperBody/${skins[i % 3]}/${Math.floor(i / 3) + 1}`);
    for (let i = 0; i < 36; i++) {
        const colour = colours[Math.floor(i / 9)];
        const p = i % 9;
        paths.push(p < 5 ? `Images/Avatar/Hair/Short/${colour}/${p + 1}` : `Images/Avatar/Hair/Long/Front/${colour}/${[1, 2, 1, 2][p - 5]}`);
        paths.push(p < 5 ? `Images/Avatar/Face/Glasses/${p + 1}` : `Images/Avatar/Hair/Long/Back/${colour}/${[1, 2, 2, 1][p - 5]}`);
    }
    for (let i = 1; i <= 9; i++) paths.push(`Images/Avatar/Face/Expressions/${i}`);
    for (let i = 1; i <= 6; i++) paths.push(`Images/Avatar/Face/Glasses/${i}`);
    for (let i = 1; i <= 4; i++) paths.push(`Images/Avatar/LowerBody/Trousers/${i}`);
    for (let i = 1; i <= 4; i++) paths.push(`Images/Avatar/LowerBody/Shoes/${i}`);
    return [...new Set(paths)];
}

// ---- Playing a story down every branch ------------------------------------------------------------------------

// Every combination of the shared variables a story declares: what earlier stories may have set.
function variablePresets(story, globals) {
    let presets = [{}];
    for (const [name, first] of globals) {
        if (!story.variablesState._globalVariables.has(name)) continue;
        const values = typeof first === 'boolean' ? [false, true] : typeof first === 'number' ? [first, first + 1] : [first];
        presets = presets.flatMap((p) => values.map((v) => ({ ...p, [name]: v })));
    }
    return presets;
}

function splitTag(tag) {
    const parts = tag.split(':');
    return { parts, key: parts[0].trim(), value: (parts[1] || '').trim() };
}

// Plays the story from every preset down every choice; returns the lines and choices met on the way.
function explore(Story, json, globals, where) {
    const lines = [];
    const choices = [];
    const seenLines = new Set();
    const seenChoices = new Set();
    const errors = new Set();
    const probe = new Story(json);
    for (const preset of variablePresets(probe, globals)) {
        const story = new Story(json);
        story.onError = (message) => errors.add(message);
        for (const [name, value] of Object.entries(preset)) story.variablesState[name] = value;
        // Each saved point also carries whether "next_with_images" is armed: it stays armed until a choice.
        const stack = [{ saved: story.state.ToJson(), withImages: false }];
        const seenStates = new Set();
        while (stack.length) {
            const { saved, withImages: armed } = stack.pop();
            let withImages = armed;
            const stateKey = saved + (withImages ? '1' : '0');
            if (seenStates.has(stateKey)) continue;
            seenStates.add(stateKey);
            if (seenStates.size > MAX_STATES_EXPLORED) {
                fail(where, 'too many branches to explore (a loop without an exit?)');
                return { lines, choices };
            }
            story.state.LoadJson(saved);
            let lastLine = '';
            while (story.canContinue) {
                const text = story.Continue();
                const tags = story.currentTags ? [...story.currentTags] : [];
                for (const tag of tags) {
                    const { key, value } = splitTag(tag);
                    if (key === 'next_with_images') withImages = value === 'yes';
                }
                lastLine = text.trim();
                const key = text + '\u0000' + tags.join('\u0000');
                if (!seenLines.has(key)) {
                    seenLines.add(key);
                    lines.push({ text, tags });
                }
            }
            const offered = story.currentChoices;
            if (offered.length) {
                const pictures = offered.filter((c) => /\$\s*img\s*:/.test(c.text)).length;
                const panel = withImages ? 'picture' : 'text';
                const slots = withImages ? PICTURE_SLOTS : TEXT_SLOTS;
                if (offered.length > slots) fail(where, `${offered.length} choices after "${lastLine}", more than the ${slots} slots of the ${panel} panel`);
                if (withImages && pictures < offered.length) fail(where, `choices after "${lastLine}" go on the picture panel, but not all have a picture`);
                if (!withImages && pictures) fail(where, `choices after "${lastLine}" have pictures, but no "next_with_images" puts them on the picture panel`);
            }
            const here = story.state.ToJson();
            offered.forEach((choice, i) => {
                if (!seenChoices.has(choice.text)) {
                    seenChoices.add(choice.text);
                    choices.push({ text: choice.text });
                }
                story.state.LoadJson(here);
                story.ChooseChoiceIndex(i);
                stack.push({ saved: story.state.ToJson(), withImages: false });
            });
        }
    }
    for (const e of errors) fail(where, `story error: ${e}`);
    return { lines, choices };
}

// Every piece of text in the compiled story must be met when playing it: otherwise part of it is unreachable.
function unreachableTexts(json, lines, choices) {
    const texts = [];
    (function walk(node) {
        if (Array.isArray(node)) node.forEach(walk);
        else if (node && typeof node === 'object') Object.values(node).forEach(walk);
        else if (typeof node === 'string' && node.startsWith('^') && node.slice(1).trim()) texts.push(node.slice(1).trim());
    })(json.root);
    const met = [];
    for (const l of lines) met.push(l.text, ...l.tags);
    for (const c of choices) met.push(c.text);
    const all = met.join('\n');
    return texts.filter((t) => !all.includes(t));
}

// ---- Tags -----------------------------------------------------------------------------------------------------

// Names with "characterName" stand for every module character (in lower case, as the dialogue builds them).
function expandCharacterName(value) {
    return value.includes('characterName') ? MODULE_CHARACTERS.map((n) => value.split('characterName').join(n)) : [value];
}

function checkLineTag(tag, where, used) {
    const { parts, key, value } = splitTag(tag);
    if (parts.length !== 2) return fail(where, `tag "${tag}" is not one key and one value`);
    if (!LINE_KEYS.has(key)) return fail(where, `unknown line tag "${key}"`);
    used.lineKeys.add(key);
    switch (key) {
        case 'speaker':
            if (!value) fail(where, 'empty speaker tag');
            else if (value !== 'empty') {
                // Module characters are named as the module names them: capitalised.
                const named = value.includes('characterName')
                    ? MODULE_CHARACTERS.map((n) => value.split('characterName').join(n[0].toUpperCase() + n.slice(1)))
                    : [value];
                for (const v of named) used.speakers.set(v, where);
            }
            break;
        case 'speaker_portrait':
        case 'listener_portrait':
            if (value === 'empty') break;
            for (const v of key === 'speaker_portrait' ? expandCharacterName(value) : [value]) {
                const state = v === 'robert_half_sad' && value !== v ? 'robert_half_neutral' : v;
                used.portraits.add(state);
                (key === 'speaker_portrait' ? NAMED.speakerStates : NAMED.listenerStates).add(state);
                if (!exists(`images/portraits/${state}.svg`)) fail(where, `portrait state "${state}" has no picture`);
            }
            break;
        case 'speaking':
            if (value !== 'left' && value !== 'right') fail(where, `"speaking" needs left or right, not "${value}"`);
            break;
        case 'anime':
            if (value === 'stop_anime') break;
            if (!(value in CUTSCENES)) fail(where, `unknown cut-scene "${value}"`);
            else {
                used.cutscenes.add(value);
                if (!exists(`images/cutscenes/${CUTSCENES[value]}/1.svg`)) fail(where, `cut-scene "${value}" has no frames`);
            }
            break;
        case 'voice':
            for (const v of expandCharacterName(value)) {
                used.voices.add(v);
                NAMED.voices.add(v);
                for (const lang of LANGS) {
                    if (!exists(`audio/voices/${lang}/${v}.ogg`)) fail(where, `voice clip "${v}" is missing in ${lang}`);
                }
            }
            break;
        case 'level_up':
        case 'state_up':
        case 'end_episode':
        case 'text_id':
        case 'send_question_id':
        case 'send_question_m_id':
        case 'feedback':
        case 'feedback_m':
            if (!INTEGER.test(value)) fail(where, `"${key}" needs a whole number, not "${value}"`);
            break;
        case 'answer':
            if (value.split('_').length !== 2) fail(where, `"answer" needs outcome_choice with one underscore, not "${value}"`);
            break;
        case 'next_with_images':
        case 'Q2_tag':
        case 'Q4_tag':
        case 'Q5_tag':
        case 'reset_Q2_Q4':
        case 'end_m':
            if (value !== 'yes') fail(where, `"${key}" is only ever set with yes, not "${value}"`);
            break;
        default:
            break;
    }
}

function checkChoice(text, where, used) {
    const [display, ...tags] = text.split('$').map((s) => s.trim());
    if (!display) fail(where, `choice "${text}" has no text to show`);
    for (const tag of tags) {
        const { parts, key, value } = splitTag(tag);
        if (parts.length !== 2) {
            fail(where, `choice tag "${tag}" is not one key and one value`);
            continue;
        }
        if (!CHOICE_KEYS.has(key)) {
            fail(where, `unknown choice tag "${key}"`);
            continue;
        }
        used.choiceKeys.add(key);
        if (key === 'img') {
            if (!CHOICE_PICTURES.includes(value)) fail(where, `"${value}" is not a choice picture`);
            else {
                used.pictures.add(value);
                if (!exists(`images/choices/${value}.svg`)) fail(where, `choice picture "${value}" has no file`);
            }
        } else if (key === 'xapi_send') {
            if (value !== 'yes' && value !== 'multi') fail(where, `"xapi_send" is yes or multi, not "${value}"`);
        } else if (!JSON_NUMBER.test(value)) {
            fail(where, `choice tag "${key}" needs a JSON number, not "${value}"`);
        }
    }
}

// ---- Languages: the same story in other words -----------------------------------------------------------------

// The compiled story with its words blanked out: the tags and the "$" choice tags stay.
function skeleton(json) {
    function walk(node) {
        if (Array.isArray(node)) {
            let inTag = false;
            return node.map((item) => {
                if (item === '#') inTag = true;
                else if (item === '/#') inTag = false;
                if (typeof item === 'string' && item.startsWith('^') && !inTag) {
                    const i = item.indexOf('$');
                    return i < 0 ? '^' : '^' + item.slice(i);
                }
                return walk(item);
            });
        }
        if (node && typeof node === 'object') {
            const out = {};
            for (const [k, v] of Object.entries(node)) out[k] = walk(v);
            return out;
        }
        return node;
    }
    return JSON.stringify(walk(json.root));
}

function firstDifference(a, b) {
    let i = 0;
    while (i < a.length && a[i] === b[i]) i++;
    return `${a.slice(Math.max(0, i - 40), i + 40)} <> ${b.slice(Math.max(0, i - 40), i + 40)}`;
}

// ---- The checks -----------------------------------------------------------------------------------------------

function checkCompiled() {
    const result = spawnSync(process.execPath, [path.join(repoRoot, 'tools', 'compile-stories'), '--check'], {
        cwd: repoRoot,
        encoding: 'utf8',
    });
    if (result.status !== 0) fail('tools/compile-stories --check', (result.stderr || result.stdout || '').trim() || 'failed');
}

function loadGlobals(Story) {
    const file = path.join(assets, 'stories', 'globals.json');
    if (!fs.existsSync(file)) {
        fail('assets/stories/globals.json', 'the globals asset is missing');
        return new Map();
    }
    const story = new Story(readText(file));
    const globals = new Map();
    for (const name of story.variablesState._globalVariables.keys()) globals.set(name, story.variablesState[name]);
    return globals;
}

function checkStories(Story, globals, counts) {
    const storyDir = path.join(assets, 'stories');
    const files = listFiles(storyDir, '.json').filter((f) => rel(f) !== 'assets/stories/globals.json');
    const stories = new Map(); // "<lang>/<rest>" -> { json, result }
    for (const file of files) {
        const name = path.relative(storyDir, file).split(path.sep).join('/');
        const where = rel(file);
        const lang = name.split('/')[0];
        if (!LANGS.includes(lang)) {
            fail(where, `stories live in one of the language folders ${LANGS.join(', ')}`);
            continue;
        }
        let json;
        try {
            json = JSON.parse(readText(file));
        } catch (e) {
            fail(where, `not JSON: ${e.message}`);
            continue;
        }
        const used = counts[lang];
        let result;
        try {
            result = explore(Story, readText(file), globals, where);
        } catch (e) {
            fail(where, `cannot be played: ${e.message}`);
            continue;
        }
        for (const line of result.lines) {
            if (!line.text.trim()) fail(where, `a line without text (tags ${JSON.stringify(line.tags)}): put tags over a line of text`);
            for (const tag of line.tags) checkLineTag(tag, where, used);
        }
        for (const choice of result.choices) checkChoice(choice.text, where, used);
        for (const t of unreachableTexts(json, result.lines, result.choices)) fail(where, `never reached: "${t}"`);
        // A story's own copy of a shared variable must start where the globals asset starts it.
        const own = new Story(readText(file));
        for (const [name, first] of globals) {
            if (own.variablesState._globalVariables.has(name) && own.variablesState[name] !== first) {
                fail(where, `variable ${name} starts at ${own.variablesState[name]}, the globals asset says ${first}`);
            }
        }
        used.stories++;
        used.lines += result.lines.length;
        used.choices += result.choices.length;
        const episode = /^[a-z]+\/episode(\d+)\//.exec(name);
        if (episode) {
            const e = (used.episodes[episode[1]] = used.episodes[episode[1]] || { lines: 0, choices: 0, words: 0 });
            e.lines += result.lines.length;
            e.choices += result.choices.length;
            for (const line of result.lines) e.words += line.text.split(/\s+/).filter(Boolean).length;
            for (const choice of result.choices) e.words += choice.text.split('$')[0].split(/\s+/).filter(Boolean).length;
        }
        stories.set(name, { json, result });
    }

    // Every story in English exists in the other languages with the same structure, tags and choice tags.
    for (const [name, { json }] of stories) {
        if (!name.startsWith('en/')) continue;
        const rest = name.slice(3);
        const shape = skeleton(json);
        for (const lang of LANGS.slice(1)) {
            const other = stories.get(`${lang}/${rest}`);
            const where = `assets/stories/${lang}/${rest}`;
            if (!other) fail(where, `missing: the English story has no ${lang} version`);
            else {
                const otherShape = skeleton(other.json);
                if (otherShape !== shape) fail(where, `differs from the English story: ${firstDifference(shape, otherShape)}`);
            }
        }
    }
    for (const name of stories.keys()) {
        if (!name.startsWith('en/') && !stories.has('en/' + name.slice(3))) fail(`assets/stories/${name}`, 'has no English original');
    }
    return stories;
}

// The trigger arrays hold one story per episode state: as many as the states that "state_up" reaches.
function checkEpisodeLists(stories) {
    const reached = new Map(); // "<lang>/<episode>" -> highest state that "state_up" reaches
    for (const lang of LANGS) {
        for (const episode of EPISODES) {
            const prefix = `${lang}/episode${episode}/`;
            const triggers = new Map();
            let maxState = 0;
            for (const [name, { result }] of stories) {
                if (!name.startsWith(prefix)) continue;
                const m = /^(.+)_(\d+)\.json$/.exec(name.slice(prefix.length));
                if (!m) {
                    fail(`assets/stories/${name}`, 'an episode story is named <area>_<character>_<state>.json');
                    continue;
                }
                if (!triggers.has(m[1])) triggers.set(m[1], new Set());
                triggers.get(m[1]).add(Number(m[2]));
                for (const line of result.lines) {
                    for (const tag of line.tags) {
                        const { key, value } = splitTag(tag);
                        if (key === 'state_up' && INTEGER.test(value)) maxState = Math.max(maxState, Number(value));
                    }
                }
            }
            reached.set(`${lang}/${episode}`, maxState);
            if (!triggers.size) fail(`assets/stories/${prefix}`, 'no stories');
            for (const [trigger, states] of triggers) {
                for (let s = 0; s <= Math.max(maxState, 2); s++) {
                    if (!states.has(s)) fail(`assets/stories/${prefix}${trigger}_${s}.json`, `missing: the episode reaches state ${maxState}`);
                }
            }
        }
        for (const single of ['start', 'witch_win', 'witch_lose', 'module/timeout', 'module/finish']) {
            if (!stories.has(`${lang}/${single}.json`)) fail(`assets/stories/${lang}/${single}.json`, 'missing');
        }
    }
    return reached;
}

// ---- The scored questions on the main path --------------------------------------------------------------------

// Every path through a story from every preset, as the question events met in order: "ask N" (send_question_id),
// "Q2", "Q4", "Q5" (a scored question armed and answered by the next choice) and "score N" (a choice that sends
// the score of question N).
function questionPaths(Story, text, globals, where) {
    const paths = [];
    const probe = new Story(text);
    for (const preset of variablePresets(probe, globals)) {
        const story = new Story(text);
        for (const [name, value] of Object.entries(preset)) story.variablesState[name] = value;
        const stack = [{ saved: story.state.ToJson(), events: [] }];
        while (stack.length) {
            if (paths.length > MAX_STATES_EXPLORED) {
                fail(where, 'too many paths to follow the scored questions');
                return paths;
            }
            const { saved, events: before } = stack.pop();
            const events = [...before];
            story.state.LoadJson(saved);
            while (story.canContinue) {
                story.Continue();
                for (const tag of story.currentTags || []) {
                    const { key, value } = splitTag(tag);
                    if (key === 'send_question_id') events.push(`ask ${value}`);
                    else if (['Q2_tag', 'Q4_tag', 'Q5_tag'].includes(key) && value === 'yes') events.push(key.slice(0, 2));
                }
            }
            const offered = story.currentChoices;
            if (!offered.length) {
                paths.push(events);
                continue;
            }
            const here = story.state.ToJson();
            offered.forEach((choice, i) => {
                const scored = /\$\s*question_id\s*:\s*([^$\s]+)/.exec(choice.text);
                story.state.LoadJson(here);
                story.ChooseChoiceIndex(i);
                stack.push({ saved: story.state.ToJson(), events: scored ? [...events, `score ${scored[1]}`] : events });
            });
        }
    }
    return paths;
}

// The questions of an episode are scored on its main path (the story of each state that moves the episode on, and
// the one that ends it), on every path through it, so every pupil answers them; and questions 2 and 4 are answered
// before question 5 is scored against them.
function checkScoredQuestions(Story, globals, stories) {
    for (const lang of LANGS) {
        for (const episode of EPISODES) {
            const prefix = `${lang}/episode${episode}/`;
            const byState = new Map(); // state -> stories that move the episode on from it
            const anywhere = new Map(); // question event -> a story that has it
            let last = -1;
            for (const [name, { result }] of stories) {
                if (!name.startsWith(prefix)) continue;
                const m = /_(\d+)\.json$/.exec(name);
                if (!m) continue;
                const state = Number(m[1]);
                for (const line of result.lines) {
                    for (const tag of line.tags) {
                        const { key, value } = splitTag(tag);
                        if ((key === 'state_up' && Number(value) === state + 1) || key === 'end_episode') {
                            if (!byState.has(state)) byState.set(state, new Set());
                            byState.get(state).add(name);
                            if (key === 'end_episode') last = Math.max(last, state);
                        }
                        if (key === 'send_question_id') anywhere.set(`ask ${value}`, name);
                        if (['Q2_tag', 'Q4_tag', 'Q5_tag'].includes(key) && value === 'yes') anywhere.set(key.slice(0, 2), name);
                    }
                }
            }
            if (last < 0) {
                if (anywhere.size) fail(`assets/stories/${prefix}`, 'no story ends the episode');
                continue;
            }
            // Answered on every way along the main path so far.
            let answered = new Set();
            for (let state = 0; state <= last; state++) {
                const movers = [...(byState.get(state) || [])];
                if (movers.length !== 1) {
                    fail(`assets/stories/${prefix}`, `state ${state} is moved on by ${movers.length ? movers.join(', ') : 'no story'}: the main path needs one`);
                    continue;
                }
                const name = movers[0];
                const where = `assets/stories/${name}`;
                let common = null;
                let early = false;
                for (const events of questionPaths(Story, readText(path.join(assets, 'stories', name)), globals, where)) {
                    const seen = new Set(answered);
                    for (const e of events) {
                        if (e === 'Q5' && !(seen.has('Q2') && seen.has('Q4'))) early = true;
                        seen.add(e);
                    }
                    common = common === null ? seen : new Set([...common].filter((e) => seen.has(e)));
                }
                if (early) fail(where, 'question 5 is scored before every pupil has answered questions 2 and 4');
                answered = common || answered;
            }
            for (const [event, name] of anywhere) {
                if (!answered.has(event)) {
                    const what = event.startsWith('ask ') ? `question ${event.slice(4)}` : `scored question ${event.slice(1)}`;
                    fail(`assets/stories/${name}`, `${what} is not on every path of the episode's main path, so not every pupil answers it`);
                }
            }
        }
    }
}

// Character and gem stories by the topic ids of the modules that come with the game.
function checkModules(stories) {
    for (const file of listFiles(path.join(assets, 'modules'), '.json')) {
        const where = rel(file);
        let content;
        try {
            // A module answer ({"mod": record}) or a module file (the record itself); its content as text or as JSON.
            const parsed = JSON.parse(readText(file));
            const record = parsed && parsed.mod ? parsed.mod : parsed;
            const modJson = record && record.mod_json;
            if (typeof modJson === 'string') content = JSON.parse(modJson);
            else if (Array.isArray(modJson)) content = modJson;
            else continue; // Not a module.
        } catch (e) {
            fail(where, `module content is not JSON: ${e.message}`);
            continue;
        }
        for (const root of Array.isArray(content) ? content : []) {
            const location = (root && root.location) || {};
            for (const w of location.interactibleAreas || []) {
                const character = w && w.interactibleArea && w.interactibleArea.character;
                if (!character || typeof character !== 'object' || character.id === 1000) continue; // "none": empty area
                const topic = character.topic ? character.topic.id : undefined;
                for (const lang of LANGS) {
                    if (!stories.has(`${lang}/module/topic_${topic}.json`)) fail(where, `topic ${topic} has no ${lang} story`);
                }
                if (!MODULE_CHARACTERS.includes(String(character.name || '').toLowerCase())) {
                    fail(where, `character "${character.name}" has no portraits or clips`);
                }
            }
            for (const w of location.gemInteractibleAreas || []) {
                const gem = w && w.gemInteractibleArea && w.gemInteractibleArea.gem;
                if (!gem || typeof gem !== 'object' || gem.id === 1000) continue;
                const topic = gem.gemTopic ? gem.gemTopic.id : undefined;
                for (const lang of LANGS) {
                    if (!stories.has(`${lang}/module/gem_${topic}.json`)) fail(where, `gem topic ${topic} has no ${lang} story`);
                }
                if (!exists(`images/gems/gem_${gem.id}.svg`)) fail(where, `gem ${gem.id} has no picture`);
            }
        }
    }
}

function checkPictures(counts) {
    for (const p of avatarResourcePaths()) if (!resourceFile(p)) fail(p, 'avatar resource path has no picture');
    for (const name of CHOICE_PICTURES) if (!exists(`images/choices/${name}.svg`)) fail(`images/choices/${name}.svg`, 'missing');
    for (const state of Object.values(CUTSCENES)) {
        if (!exists(`images/cutscenes/${state}/1.svg`)) fail(`images/cutscenes/${state}`, 'cut-scene without frames');
    }
    for (const area of ['hall', 'main', 'math', 'computer']) if (!exists(`images/areas/${area}.svg`)) fail(`images/areas/${area}.svg`, 'missing');
    if (!exists('images/portraits/default.svg')) fail('images/portraits/default.svg', 'the "default" portrait state is missing');
    for (const file of listFiles(path.join(assets, 'images'), '.svg')) {
        const svg = readText(file);
        if (!/^\s*(<\?xml[^>]*>\s*)?<svg[\s>]/.test(svg) || !/<\/svg>\s*$/.test(svg)) fail(rel(file), 'not an SVG document');
        if (/<text[\s>]/.test(svg)) fail(rel(file), 'uses <text>, which the game cannot draw');
        counts.pictures++;
    }
}

function checkAudio(counts) {
    for (const f of ['music/main_theme.ogg']) if (!exists(`audio/${f}`)) fail(`assets/audio/${f}`, 'missing');
    const voiceSets = LANGS.map((lang) => listFiles(path.join(assets, 'audio', 'voices', lang), '.ogg').map((f) => path.basename(f)));
    LANGS.forEach((lang, i) => {
        counts[lang].clips = voiceSets[i].length;
        for (const name of voiceSets[0]) if (!voiceSets[i].includes(name)) fail(`assets/audio/voices/${lang}/${name}`, 'missing');
    });
    for (const file of listFiles(path.join(assets, 'audio'), '.ogg')) {
        const head = fs.readFileSync(file).subarray(0, 4).toString('latin1');
        if (head !== 'OggS') fail(rel(file), 'not an OGG file');
    }
}

function checkTexts() {
    const tables = {};
    for (const lang of LANGS) {
        const file = path.join(assets, 'locales', `${lang}.json`);
        try {
            const table = JSON.parse(readText(file));
            if (!table || typeof table !== 'object' || Array.isArray(table)) throw new Error('not one JSON object');
            for (const [k, v] of Object.entries(table)) if (typeof v !== 'string' || !v.trim()) fail(rel(file), `key ${k} has no text`);
            tables[lang] = table;
        } catch (e) {
            fail(rel(file), e.code === 'ENOENT' ? 'missing' : `string table unreadable: ${e.message}`);
        }
    }
    if (tables.en) {
        for (const lang of LANGS.slice(1)) {
            if (!tables[lang]) continue;
            for (const k of Object.keys(tables.en)) if (!(k in tables[lang])) fail(`assets/locales/${lang}.json`, `key ${k} is missing`);
            for (const k of Object.keys(tables[lang])) if (!(k in tables.en)) fail(`assets/locales/${lang}.json`, `key ${k} is not in en.json`);
        }
    }
    checkEthnicities();
    return tables;
}

// The dialogue shows a speaker's name from the string tables ("speaker." + the tag's value), so that the tag is the
// same in every language and the name is in the language's script: every speaker a story names needs an entry in the
// table of the story's language.
function checkSpeakerNames(counts) {
    for (const lang of LANGS) {
        let table;
        try {
            table = JSON.parse(readText(path.join(assets, 'locales', `${lang}.json`)));
        } catch (e) {
            continue; // reported with the string tables
        }
        for (const [speaker, where] of counts[lang].speakers) {
            const name = table && table[`speaker.${speaker}`];
            if (typeof name !== 'string' || !name.trim()) fail(where, `speaker "${speaker}" has no name in locales/${lang}.json (key "speaker.${speaker}")`);
        }
    }
}

function checkEthnicities() {
    const file = path.join(assets, 'data', 'ethnicities.json');
    try {
        const data = JSON.parse(readText(file));
        const list = data.ethnicities;
        if (!Array.isArray(list) || list.length !== 84) fail(rel(file), `needs exactly 84 entries, has ${Array.isArray(list) ? list.length : 'none'}`);
        else {
            const names = new Set();
            list.forEach((e, i) => {
                if (!e || typeof e.pk !== 'string' || !e.pk.trim() || Object.keys(e).length !== 1) fail(rel(file), `entry ${i} is not {"pk": name}`);
                else if (names.has(e.pk)) fail(rel(file), `"${e.pk}" is listed twice`);
                else names.add(e.pk);
            });
        }
    } catch (e) {
        fail(rel(file), e.code === 'ENOENT' ? 'missing' : `unreadable: ${e.message}`);
    }
}

// Story fields of the scene components: the letter or code that starts the field's name is the language.
const FIELD_LANGUAGE = [[/^(e|en)_/, 'en'], [/^(d|du)_/, 'nl'], [/^(g|el)_/, 'el'], [/^(i|it)_/, 'it']];
const TRIGGER_FIELD = /^([edgi])_([12])_ink$/;

function fieldLanguage(name) {
    const hit = FIELD_LANGUAGE.find(([re]) => re.test(name));
    return hit ? hit[1] : null;
}

// A scene's story lists: each in its field's language, a trigger list long enough for every state its episode
// reaches and holding the story of state n at position n, module lists holding topic or gem n at position n.
function checkSceneStories(where, component, reached) {
    for (const [field, value] of Object.entries(component.fields || {})) {
        const lang = fieldLanguage(field);
        const list = Array.isArray(value) ? value : [value];
        if (!lang || !list.every((v) => typeof v === 'string' && v.startsWith('stories/'))) continue;
        const label = `${component.type || 'component'}.${field}`;
        list.forEach((story, i) => {
            if (!story.startsWith(`stories/${lang}/`)) fail(where, `${label} holds "${story}", which is not in the ${lang} folder`);
            const trigger = TRIGGER_FIELD.exec(field);
            const position = /_(\d+)\.json$/.exec(story);
            if (trigger && !story.startsWith(`stories/${lang}/episode${trigger[2]}/`)) {
                fail(where, `${label} holds "${story}", which is not a story of episode ${trigger[2]}`);
            }
            if (Array.isArray(value) && position && Number(position[1]) !== i) {
                fail(where, `${label} holds "${story}" at position ${i}`);
            }
        });
        const trigger = TRIGGER_FIELD.exec(field);
        if (trigger && Array.isArray(value)) {
            const states = (reached.get(`${lang}/${trigger[2]}`) || 0) + 1;
            if (value.length < states) fail(where, `${label} has ${value.length} stories, shorter than the ${states} states episode ${trigger[2]} reaches`);
        }
    }
}

// The animators and the sound table of a scene must offer every state and clip that the stories name.
function checkScenePlayers(where, component, objects) {
    const fields = component.fields || {};
    const statesOf = (ref) => {
        const object = typeof ref === 'string' ? objects.get(ref) : undefined;
        return object && object.animator && object.animator.states ? new Set(Object.keys(object.animator.states)) : null;
    };
    const need = (ref, names, what) => {
        const states = statesOf(ref);
        if (!states) return;
        for (const name of names) if (!states.has(name)) fail(where, `${what} "${ref}" has no state "${name}"`);
    };
    if (component.type === 'DialogManager') {
        need(fields.speakerImageAnimator, NAMED.speakerStates, 'speakerImageAnimator');
        need(fields.listenerImageAnimator, NAMED.listenerStates, 'listenerImageAnimator');
        need(fields.animationAnimator, Object.values(CUTSCENES), 'animationAnimator');
    }
    if (component.type === 'AudioManager') {
        // A sound table is a list of [name, clip] pairs or {name, clip} records.
        const names = (list) => new Set((Array.isArray(list) ? list : []).map((s) => (Array.isArray(s) ? s[0] : s && s.name)));
        if (fields.musicSounds && !names(fields.musicSounds).has('main_theme')) fail(where, 'musicSounds has no "main_theme"');
        if (fields.voiceSounds) {
            const voices = names(fields.voiceSounds);
            for (const v of NAMED.voices) if (!voices.has(v)) fail(where, `voiceSounds has no clip "${v}"`);
        }
    }
}

// A text a scene places from the string tables is shown through a LocalizedText on its object; without one the
// player reads the English text in every language (an input field's hint, say). Texts the table gives the same in
// every language (a name, "OK") may stand alone, and so may a single character (a key of the on-screen keyboard).
function checkUntranslated(where, objects, localized, tables) {
    const english = tables.en || {};
    const byText = new Map();
    for (const [key, value] of Object.entries(english)) {
        if (!byText.has(value)) byText.set(value, []);
        byText.get(value).push(key);
    }
    for (const object of objects.values()) {
        const shown = object.text && typeof object.text.text === 'string' ? object.text.text : '';
        if ([...shown.trim()].length < 2 || localized.has(object.path) || !byText.has(shown)) continue;
        const keys = byText.get(shown);
        const langs = LANGS.slice(1).filter((lang) => tables[lang] && keys.every((k) => tables[lang][k] !== undefined && tables[lang][k] !== shown));
        if (langs.length) fail(where, `${object.path} shows "${shown}" (the text of "${keys[0]}") without a LocalizedText: it stays English in ${langs.join(', ')}`);
    }
}

// Scenes name assets by their path under assets/ (sprites by resource path): each must exist.
function checkScenes(reached, tables) {
    const keys = tables.en || {};
    const ASSET_PATH = /^(stories|images|Images|audio|locales|data|modules)\/[^\s]+$/;
    for (const file of listFiles(path.join(assets, 'scenes'), '.json')) {
        let scene;
        try {
            scene = JSON.parse(readText(file));
        } catch (e) {
            fail(rel(file), `not JSON: ${e.message}`);
            continue;
        }
        const missing = new Set();
        (function walk(node) {
            if (Array.isArray(node)) node.forEach(walk);
            else if (node && typeof node === 'object') Object.values(node).forEach(walk);
            else if (typeof node === 'string' && ASSET_PATH.test(node)) {
                if (/\.[a-z0-9]+$/i.test(node) ? !exists(node) : !resourceFile(node)) missing.add(node);
            }
        })(scene);
        for (const m of missing) fail(rel(file), `names "${m}", which no asset provides`);
        const objects = new Map((Array.isArray(scene.objects) ? scene.objects : []).filter((o) => o && o.path).map((o) => [o.path, o]));
        const localized = new Set();
        for (const component of Array.isArray(scene.components) ? scene.components : []) {
            if (!component || typeof component !== 'object') continue;
            if (component.type === 'LocalizedText') localized.add(component.object);
            const where = `${rel(file)} (${component.object})`;
            checkSceneStories(where, component, reached);
            checkScenePlayers(where, component, objects);
            const key = component.type === 'LocalizedText' && component.fields ? component.fields.key : undefined;
            if (typeof key === 'string' && !(key in keys)) fail(where, `text key "${key}" is not in the string tables`);
        }
        checkUntranslated(rel(file), objects, localized, tables);
    }
}

function main() {
    const quiet = process.argv.includes('--quiet');
    let Story;
    try {
        ({ Story } = require(path.join(repoRoot, 'node_modules', 'inkjs')));
    } catch (e) {
        console.error('check-content: the inkjs package is missing; run tools/setup');
        return 2;
    }
    const counts = { pictures: 0 };
    for (const lang of LANGS) {
        counts[lang] = { stories: 0, lines: 0, choices: 0, clips: 0, lineKeys: new Set(), choiceKeys: new Set(),
            portraits: new Set(), voices: new Set(), cutscenes: new Set(), pictures: new Set(), speakers: new Map(), episodes: {} };
    }
    checkCompiled();
    const globals = loadGlobals(Story);
    const stories = checkStories(Story, globals, counts);
    const reached = checkEpisodeLists(stories);
    checkScoredQuestions(Story, globals, stories);
    checkModules(stories);
    checkPictures(counts);
    checkAudio(counts);
    checkScenes(reached, checkTexts());
    checkSpeakerNames(counts);

    if (!quiet) {
        console.log(`pictures: ${counts.pictures}`);
        for (const lang of LANGS) {
            const c = counts[lang];
            console.log(`${lang}: ${c.stories} stories, ${c.lines} lines, ${c.choices} choices, ${c.pictures.size} choice pictures, ` +
                `${c.cutscenes.size} cut-scenes, ${c.portraits.size} portrait states, ${c.voices.size} clips named, ${c.clips} clips`);
            for (const [episode, e] of Object.entries(c.episodes)) {
                console.log(`${lang} episode ${episode}: ${e.lines} lines, ${e.choices} choices, ${e.words} words`);
            }
        }
        const unusedKeys = [...LINE_KEYS].filter((k) => !counts.en.lineKeys.has(k));
        if (unusedKeys.length) console.log(`line tags no story uses: ${unusedKeys.join(', ')}`);
    }
    for (const p of problems) console.error(p);
    if (problems.length) {
        console.error(`check-content: ${problems.length} problem(s)`);
        return 1;
    }
    console.log('check-content: content is whole');
    return 0;
}

process.exitCode = main();
