#!/usr/bin/env node
// Plays every story of assets/stories down each of its choice paths twice: with the inkjs runtime that comes with
// the story compiler, and with the game's own runtime through the larkmoor-ink player. Both must produce the same
// lines, tags and choices. Run by CTest as content.RuntimePlaysStories with the player's path as argument.
'use strict';

const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');

const repo = path.resolve(process.env.LARKMOOR_SOURCE_DIR || path.join(__dirname, '..', '..'));
const player = process.argv[2];
// Enough paths to take every choice of our stories at least once; a story with more is cut off there.
const MAX_PATHS_PER_STORY = 64;

function listStories(dir, out = []) {
    for (const e of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
        const full = path.join(dir, e.name);
        if (e.isDirectory()) listStories(full, out);
        else if (e.name.endsWith('.json')) out.push(full);
    }
    return out;
}

// The transcript lines of one play, in the player's form: text, "# tags: ...", numbered choices.
function inkjsPlay(Story, json, picks) {
    const story = new Story(json);
    const out = [];
    let next = 0;
    for (;;) {
        while (story.canContinue) {
            out.push(story.Continue().replace(/\n$/, ''));
            if (story.currentTags.length) out.push(`# tags: ${story.currentTags.join(', ')}`);
        }
        const choices = story.currentChoices;
        if (!choices.length || next >= picks.length) return { out, choiceCount: choices.length };
        choices.forEach((c, i) => out.push(`${i + 1}: ${c.text}`));
        story.ChooseChoiceIndex(picks[next++]);
    }
}

// Every path of choices through the story, found with inkjs (at most MAX_PATHS_PER_STORY).
function allPaths(Story, json) {
    const paths = [];
    const todo = [[]];
    while (todo.length && paths.length < MAX_PATHS_PER_STORY) {
        const picks = todo.pop();
        const { choiceCount } = inkjsPlay(Story, json, picks);
        if (!choiceCount) paths.push(picks);
        else for (let i = choiceCount - 1; i >= 0; i--) todo.push([...picks, i]);
    }
    return paths;
}

function playerPlay(file, picks) {
    const input = picks.map((p) => `${p + 1}\n`).join('');
    const r = spawnSync(player, [file], { input, encoding: 'utf8', timeout: 20000 });
    if (r.status !== 0) return { error: `exit ${r.status}: ${(r.stderr || '').trim()}` };
    const out = r.stdout
        .split('\n')
        .map((l) => l.replace(/^(\?> )+/, ''))
        .filter((l) => l.trim() !== '');
    return { out };
}

function main() {
    if (!player || !fs.existsSync(player)) {
        console.error('runtime-agrees: give the larkmoor-ink player as the first argument');
        return 2;
    }
    const { Story } = require(path.join(repo, 'node_modules', 'inkjs'));
    let failures = 0;
    let plays = 0;
    for (const file of listStories(path.join(repo, 'assets', 'stories'))) {
        const where = path.relative(repo, file).split(path.sep).join('/');
        const json = fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '');
        for (const picks of allPaths(Story, json)) {
            plays++;
            const expected = inkjsPlay(Story, json, picks).out.filter((l) => l.trim() !== '');
            const got = playerPlay(file, picks);
            if (got.error) {
                failures++;
                console.error(`${where} [${picks.join(',')}]: the player failed: ${got.error}`);
                continue;
            }
            const n = Math.max(expected.length, got.out.length);
            for (let i = 0; i < n; i++) {
                if (expected[i] !== got.out[i]) {
                    failures++;
                    console.error(`${where} [${picks.join(',')}] line ${i + 1}:\n  inkjs:   ${expected[i]}\n  player:  ${got.out[i]}`);
                    break;
                }
            }
        }
    }
    console.log(`runtime-agrees: ${plays} plays, ${failures} differ`);
    return failures ? 1 : 0;
}

process.exitCode = main();
