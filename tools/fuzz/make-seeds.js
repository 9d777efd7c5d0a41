#!/usr/bin/env node
// Writes seed corpora for the fuzz targets under OUT/corpus/<target>/ (default build/fuzz) from the repository's
// own content: the demo module, the string tables, the example settings, room messages and store answers.
'use strict';
const fs = require('fs');
const path = require('path');

const root = path.resolve(__dirname, '..', '..');
const out = path.resolve(process.argv[2] || path.join(root, 'build', 'fuzz'), 'corpus');
const read = (file) => fs.readFileSync(path.join(root, file));
const seeds = {};
const add = (target, name, data) => {
    (seeds[target] = seeds[target] || []).push([name, Buffer.isBuffer(data) ? data : Buffer.from(data)]);
};

const demo = JSON.parse(read('assets/modules/demo.json'));
const answer = JSON.stringify({ mod: { ...demo, mod_json: JSON.stringify(demo.mod_json) } });
add('module-answer', 'answer', answer);
add('module-answer', 'content', JSON.stringify(demo.mod_json));
add('module-answer', 'none', JSON.stringify(demo.mod_json).replace(/"character":\{[^{}]*\{[^{}]*\}\}/, '"character": "none"'));

const avatar = { currentUpperBodyIndexList: [1, 2], currentHairIndexList: [0], currentShoesIndexList: [3] };
const messages = [
    { type: 'roomCreated', roomId: '555111' },
    { type: 'wsRoomJoined', roomId: '555111', NoP: 2, mNoP: 4, modInfoJson: answer },
    { type: 'playerJoined', roomId: '555111', userId: 'u1', NoP: 3, ...avatar },
    { type: 'gemFound', gemId: 2, locId: 1, iaId: 0, userId: 'u2' },
    { type: 'updateChoices', gemId: 2, choice: 'Yes', activeText: 1, userId: 'u3' },
    { type: 'gameFinishedSuccess', message: 'well done' },
    { type: 'error', message: 'Room not found' },
];
messages.forEach((m, i) => add('room-message', `message-${i}`, JSON.stringify(m)));

const statement = (mbox, password) => ({
    actor: { mbox },
    verb: { id: 'http://adlnet.gov/expapi/verbs/registered' },
    context: { extensions: { 'https://larkmoor.example/password': password } },
});
const status = (code, error) => Buffer.from([(code + 1000) & 0xff, ((code + 1000) >> 8) & 0xff, error]);
const list = JSON.stringify({ statements: [statement('mailto:ana@pupils.example', 'secret')], more: '' });
add('store-answer', 'accepted', Buffer.concat([status(200, 0), Buffer.from(list)]));
add('store-answer', 'empty', Buffer.concat([status(200, 0), Buffer.from('{"statements":[]}')]));
add('store-answer', 'unauthorized', Buffer.concat([status(401, 0), Buffer.from('{"error":"who"}')]));
add('store-answer', 'timeout', status(0, 1));

add('settings', 'example', read('assets/settings.example.json'));
const tables = ['en', 'nl', 'el', 'it'].map((code) => read(`assets/locales/${code}.json`));
add('string-table', 'shipped', Buffer.concat(tables.flatMap((t, i) => (i ? [Buffer.from([0]), t] : [t]))));

for (const [target, files] of Object.entries(seeds)) {
    const dir = path.join(out, target);
    fs.mkdirSync(dir, { recursive: true });
    for (const [name, data] of files) fs.writeFileSync(path.join(dir, name), data);
    console.log(`${dir}: ${files.length} seeds`);
}
