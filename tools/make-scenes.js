#!/usr/bin/env node
// Writes the scene files assets/scenes/UIScene.json, StoryScene.json and MultiplayerScene.json from the layouts in
// tools/scenes/. A component, field, operation or binding that does not resolve stops it with an error (exit
// status 1) before any file is written over. Run: node tools/make-scenes.js
'use strict';

const builders = [require('./scenes/UIScene'), require('./scenes/StoryScene'),
    require('./scenes/MultiplayerScene')];
// Every scene is built and checked before the first one is written.
const scenes = builders.map((build) => build());
const problems = scenes.flatMap((scene) => scene.unresolved().map((p) => `${scene.name}: ${p}`));
if (problems.length > 0) {
    console.error(`make-scenes: bindings that do not resolve:\n  ${problems.join('\n  ')}`);
    process.exit(1);
}
for (const scene of scenes) {
    const file = scene.write();
    console.log(`make-scenes: ${file.slice(file.indexOf('assets/'))}: ${scene.objects.length} objects, ` +
        `${scene.components.length} components, ${scene.bindings.length} bindings`);
}
