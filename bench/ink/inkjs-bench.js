#!/usr/bin/env node
// Plays a compiled story with the inkjs 2.4.0 runtime the same way bench/ink's C++ benchmark does: RUNS plays from a
// fresh state with choices picked by the same seeded generator, after one untimed warm-up batch.
//   node bench/ink/inkjs-bench.js RUNS story.json [--transcript]
// prints one JSON line: {"runtime":"inkjs","linesPerSecond":..,"choicesPerSecond":..,"loadMs":..,"bytesPerStory":..}
// --transcript instead prints one seeded play (to check that both runtimes take the same path).
'use strict';
const fs = require('fs');
const { Story } = require('inkjs');

const STORY_SEED = 5;
const MAX_CHOICES = 10000;

// xorshift32, the same as PickGenerator in InkBench.cpp.
function makePicker(seed) {
    let x = seed >>> 0 || 1;
    return (n) => {
        x ^= x << 13; x >>>= 0;
        x ^= x >>> 17;
        x ^= x << 5; x >>>= 0;
        return x % n;
    };
}

function play(story, run, out) {
    story.ResetState();
    story.state.storySeed = STORY_SEED;
    story.state.previousRandom = 0;
    const pick = makePicker(run + 1);
    let lines = 0;
    let choices = 0;
    for (let made = 0; made <= MAX_CHOICES; made++) {
        while (story.canContinue) {
            const line = story.Continue();
            lines++;
            if (out) out.push(line + (story.currentTags.length ? '# tags: ' + story.currentTags.join(', ') + '\n' : ''));
        }
        const n = story.currentChoices.length;
        if (n === 0) break;
        const index = pick(n);
        if (out) out.push(`> ${index + 1}\n`);
        story.ChooseChoiceIndex(index);
        choices++;
    }
    return { lines, choices };
}

function main() {
    const args = process.argv.slice(2);
    const runs = parseInt(args[0], 10);
    const file = args[1];
    if (!(runs > 0) || !file) {
        console.error('usage: node bench/ink/inkjs-bench.js RUNS story.json [--transcript]');
        process.exit(2);
    }
    let json = fs.readFileSync(file, 'utf8');
    if (json.charCodeAt(0) === 0xfeff) json = json.slice(1);
    const story = new Story(json);
    story.allowExternalFunctionFallbacks = true;
    story.onError = () => {};
    if (args.includes('--transcript')) {
        const out = [];
        play(story, 0, out);
        process.stdout.write(out.join(''));
        return;
    }

    const loads = Math.min(runs, 20);
    let start = process.hrtime.bigint();
    for (let i = 0; i < loads; i++) new Story(json);
    const loadMs = Number(process.hrtime.bigint() - start) / 1e6 / loads;

    // Memory of a loaded story: heap growth per story while several are alive.
    let bytesPerStory = null;
    if (global.gc) {
        global.gc();
        const before = process.memoryUsage().heapUsed;
        const keep = [];
        for (let i = 0; i < 10; i++) keep.push(new Story(json));
        global.gc();
        bytesPerStory = Math.round((process.memoryUsage().heapUsed - before) / keep.length);
    }

    for (let i = 0; i < runs; i++) play(story, i);
    let lines = 0;
    let choices = 0;
    start = process.hrtime.bigint();
    for (let i = 0; i < runs; i++) {
        const r = play(story, i);
        lines += r.lines;
        choices += r.choices;
    }
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    console.log(JSON.stringify({
        runtime: 'inkjs',
        linesPerSecond: Math.round(lines / seconds),
        choicesPerSecond: Math.round(choices / seconds),
        loadMs: Number(loadMs.toFixed(3)),
        bytesPerStory,
    }));
}

main();
