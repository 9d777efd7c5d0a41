#!/usr/bin/env node
// The scene builder refuses what it cannot resolve (an unknown component, field or operation, a binding whose target
// never gets the component) instead of leaving it out, resolves a binding written before its component, and the scene
// files in assets/scenes/ are what the generator writes now.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');

const root = process.env.LARKMOOR_SOURCE_DIR || path.join(__dirname, '..', '..');
const { Scene } = require(path.join(root, 'tools', 'scenes', 'SceneBuilder.js'));

function scene() {
    const s = new Scene('Check');
    s.obj('Canvas');
    s.obj('Canvas/Return', { button: {} });
    s.obj('Canvas/Door', { button: {} });
    return s;
}

// A binding made before the component it calls is kept once the component comes.
{
    const s = scene();
    s.bind('Canvas/Door', 'Canvas/Return', 'Return', 'ChangeArea', 'main');
    s.comp('Canvas/Return', 'Return', {});
    assert.deepStrictEqual(s.unresolved(), []);
    assert.strictEqual(s.bindings.length, 1);
}

// Each of these stops the build with an error that names what is wrong.
const refused = [
    ['a binding whose target never gets the component', (s) => {
        s.bind('Canvas/Door', 'Canvas/Return', 'Return', 'ChangeArea', 'main');
        s.write();
    }, /Canvas\/Return has no Return/],
    ['a binding to a missing object', (s) => {
        s.comp('Canvas/Return', 'Return', {});
        s.bind('Canvas/Nowhere', 'Canvas/Return', 'Return', 'OpenScene');
        s.write();
    }, /no object Canvas\/Nowhere/],
    ['an operation the component does not have', (s) => s.bind('Canvas/Door', 'Canvas/Return', 'Return', 'Fly'),
        /Return\.Fly: no such operation/],
    ['a component that is not registered', (s) => s.comp('Canvas/Return', 'NoSuchThing', {}), /NoSuchThing.*registered/],
    ['a field the component does not declare', (s) => s.comp('Canvas/Return', 'Return', { noSuchField: 1 }),
        /Return\.noSuchField: no such field/],
    ['a component on a missing object', (s) => s.comp('Canvas/Nowhere', 'Return', {}), /no such object/],
];
for (const [what, build, message] of refused) {
    const s = scene();
    // write() of a refused scene must not reach the file system.
    s.name = 'NeverWritten';
    assert.throws(() => build(s), message, what);
    assert.ok(!fs.existsSync(path.join(root, 'assets', 'scenes', 'NeverWritten.json')), what);
}

// The committed scene files are the generator's output for the current layouts.
for (const name of ['UIScene', 'StoryScene', 'MultiplayerScene']) {
    const built = require(path.join(root, 'tools', 'scenes', `${name}.js`))();
    assert.deepStrictEqual(built.unresolved(), [], name);
    const file = path.join(root, 'assets', 'scenes', `${name}.json`);
    const committed = JSON.parse(fs.readFileSync(file, 'utf8'));
    const now = JSON.stringify({ objects: built.objects, components: built.components, bindings: built.bindings });
    assert.ok(now === JSON.stringify(committed), `${name}.json is out of date: run node tools/make-scenes.js`);
}
console.log('scene-builder: ok');
