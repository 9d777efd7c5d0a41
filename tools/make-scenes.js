#!/usr/bin/env node
// Writes the scene files assets/scenes/UIScene.json, StoryScene.json and MultiplayerScene.json from the layouts in
// tools/scenes/. Components that are not built yet are left out and listed. Run: node tools/make-scenes.js
'use strict';

const { notes } = require('./scenes/SceneBuilder');

const builders = [require('./scenes/UIScene'), require('./scenes/StoryScene'),
    require('./scenes/MultiplayerScene')];
for (const build of builders) {
    const scene = build();
    const file = scene.write();
    console.log(`make-scenes: ${file.slice(file.indexOf('assets/'))}: ${scene.objects.length} objects, ` +
        `${scene.components.length} components, ${scene.bindings.length} bindings`);
}
// Left-out components are summed up by type.
const counts = new Map();
for (const note of notes) {
    const key = note.replace(/ on \S+ left out/, ' left out');
    counts.set(key, (counts.get(key) || 0) + 1);
}
for (const [note, count] of counts) console.log(`make-scenes: ${note}${count > 1 ? ` (${count} times)` : ''}`);
