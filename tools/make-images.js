#!/usr/bin/env node
// Writes the game's generated pictures under assets/images/: the avatar layers, the characters and their
// portraits, the choice pictures, the cut-scene frames, the school areas, gems and interface pieces.
// Flat shapes only (no <text>), so the game's SVG renderer draws them.
//
// Run: node tools/make-images.js [group ...]   groups: avatar characters choices cutscenes areas ui (default all)
// A picture an artist has replaced is listed in assets/images/replaced.txt (one path under assets/images/ a line,
// "#" starts a comment) and is never written over.
'use strict';

const fs = require('fs');
const path = require('path');

const out = path.join(__dirname, '..', 'assets', 'images');
const replacedList = path.join(out, 'replaced.txt');
const replaced = new Set(fs.existsSync(replacedList)
    ? fs.readFileSync(replacedList, 'utf8').split('\n').map((line) => line.replace(/#.*/, '').trim()).filter(Boolean)
    : []);
let written = 0, kept = 0;
function save(file, width, height, body) {
    if (replaced.has(file)) {
        kept++;
        return;
    }
    const full = path.join(out, file);
    fs.mkdirSync(path.dirname(full), { recursive: true });
    const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">\n${body}\n</svg>\n`;
    fs.writeFileSync(full, svg);
    written++;
}
const rect = (x, y, w, h, fill, extra = '') => `<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${fill}" ${extra}/>`;
const circle = (cx, cy, r, fill, extra = '') => `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${fill}" ${extra}/>`;
const ellipse = (cx, cy, rx, ry, fill, extra = '') => `<ellipse cx="${cx}" cy="${cy}" rx="${rx}" ry="${ry}" fill="${fill}" ${extra}/>`;
const pathD = (d, fill, extra = '') => `<path d="${d}" fill="${fill}" ${extra}/>`;
const stroke = (d, colour, width) => `<path d="${d}" fill="none" stroke="${colour}" stroke-width="${width}" stroke-linecap="round" stroke-linejoin="round"/>`;
const poly = (points, fill, extra = '') => `<polygon points="${points}" fill="${fill}" ${extra}/>`;
const group = (transform, body) => `<g transform="${transform}">${body}</g>`;

// ---- Avatar layers: one 256 x 384 canvas, head centred at (128, 90) with radius 52 ----------------------------

const SKINS = { Black: '#7a4a2a', White: '#f3cfb1', Yellow: '#e9c48a' };
const HAIR = { Black: '#2a2a2e', Brown: '#6e4122', Gold: '#e2b43f', Red: '#b8461f' };
const INK = '#3b2b2b';

// Seven tops: colour, and a detail drawn over the torso.
const TOPS = [
    { colour: '#4f8fd8', detail: '' }, // plain T-shirt
    { colour: '#f2f2f2', detail: [0, 1, 2, 3].map((i) => rect(78, 170 + i * 26, 100, 11, '#e0564f')).join('') }, // stripes
    { colour: '#5aa469', detail: pathD('M100 150 Q128 190 156 150 Z', '#4a8a57') + rect(108, 220, 40, 26, '#4a8a57', 'rx="6"') }, // hoodie
    { colour: '#c76bc2', detail: pathD('M78 232 L178 232 L196 282 L60 282 Z', '#b455ae') }, // dress top
    { colour: '#f4a93b', detail: poly('128,182 136,200 156,202 141,215 146,235 128,225 110,235 115,215 100,202 120,200', '#fff3c4') }, // star jumper
    { colour: '#ffffff', detail: poly('106,150 128,172 118,182', '#d9dde6') + poly('150,150 128,172 138,182', '#d9dde6') + [196, 222, 248].map((y) => circle(128, y, 3, '#8a93a6')).join('') }, // shirt
    { colour: '#8e6fd8', detail: rect(120, 152, 16, 124, '#f2f2f2') + rect(78, 152, 22, 124, '#7a5cc4') + rect(156, 152, 22, 124, '#7a5cc4') }, // cardigan
];

function upperBody(skin, style) {
    const s = SKINS[skin];
    const top = TOPS[style - 1];
    return [
        rect(114, 128, 28, 30, s), // neck
        pathD('M80 150 Q128 138 176 150 L182 280 L74 280 Z', top.colour), // torso
        pathD('M80 152 L52 248 L70 254 L92 184 Z', top.colour), // left sleeve and arm
        pathD('M176 152 L204 248 L186 254 L164 184 Z', top.colour),
        circle(60, 256, 12, s), // hands
        circle(196, 256, 12, s),
        top.detail,
        ellipse(76, 92, 9, 13, s), // ears
        ellipse(180, 92, 9, 13, s),
        circle(128, 90, 52, s), // head
    ].join('');
}

function eyes(kind) {
    if (kind === 'closed') return stroke('M100 86 Q108 80 116 86', INK, 4) + stroke('M140 86 Q148 80 156 86', INK, 4);
    if (kind === 'wink') return circle(108, 86, 6, INK) + stroke('M140 86 Q148 80 156 86', INK, 4);
    if (kind === 'wide') return circle(108, 86, 9, '#ffffff') + circle(108, 86, 5, INK) + circle(148, 86, 9, '#ffffff') + circle(148, 86, 5, INK);
    return circle(108, 86, 6, INK) + circle(148, 86, 6, INK) + circle(110, 84, 2, '#ffffff') + circle(150, 84, 2, '#ffffff');
}

// Nine expressions, all inside the face.
const EXPRESSIONS = [
    eyes('dots') + stroke('M108 110 Q128 126 148 110', INK, 4), // smile
    eyes('closed') + pathD('M104 106 Q128 136 152 106 Z', '#8c2f2f') + pathD('M112 108 L144 108 L140 114 L116 114 Z', '#ffffff'), // big grin
    eyes('dots') + stroke('M112 114 L144 114', INK, 4), // neutral
    eyes('dots') + stroke('M110 120 Q128 106 146 120', INK, 4) + stroke('M98 74 L116 78', INK, 3) + stroke('M158 74 L140 78', INK, 3), // sad
    eyes('wide') + ellipse(128, 116, 8, 10, '#8c2f2f'), // surprised
    eyes('wink') + stroke('M110 110 Q128 124 146 110', INK, 4), // wink
    eyes('dots') + stroke('M116 112 Q128 118 140 112', INK, 3) + ellipse(96, 104, 9, 5, '#f08a8a', 'opacity="0.7"') + ellipse(160, 104, 9, 5, '#f08a8a', 'opacity="0.7"'), // shy
    eyes('dots') + stroke('M98 76 L116 82', INK, 4) + stroke('M158 76 L140 82', INK, 4) + stroke('M112 118 Q128 110 144 118', INK, 4), // cross
    eyes('dots') + stroke('M114 114 Q124 110 142 116', INK, 4) + stroke('M138 72 L158 68', INK, 3), // thinking
];

// Short styles sit on the top of the head; they never reach below the ears.
const SHORT_HAIR = [
    (c) => pathD('M74 88 Q72 34 128 32 Q184 34 182 88 Q170 60 128 58 Q86 60 74 88 Z', c), // crop
    (c) => pathD('M72 92 Q66 28 128 28 Q190 28 184 92 Q176 70 160 64 Q150 76 128 66 Q104 78 90 64 Q78 72 72 92 Z', c), // messy
    (c) => pathD('M74 86 Q76 30 132 30 Q186 34 182 86 Q160 52 96 62 Q82 68 74 86 Z', c) + pathD('M96 62 Q120 40 150 50 L140 60 Z', c), // side parting
    (c) => [48, 66, 84, 102, 120, 138, 156, 174].map((x, i) => circle(x + 4, 56 - (i % 2) * 6 + Math.abs(x - 110) / 5, 17, c)).join(''), // curls
    (c) => pathD('M76 84 Q80 36 128 34 Q176 36 180 84 Q176 50 128 48 Q80 50 76 84 Z', c) + pathD('M112 36 Q128 6 144 36 Z', c), // spiky
];
// Long styles: a fringe in front and locks behind the head, in two shapes each.
const LONG_FRONT = [
    (c) => pathD('M72 96 Q64 26 128 26 Q192 26 184 96 L176 120 Q172 72 150 58 Q124 72 96 60 Q82 76 80 120 Z', c), // straight fringe
    (c) => pathD('M72 100 Q66 24 132 26 Q190 30 184 100 L178 124 Q170 64 132 56 Q108 76 80 70 L80 124 Z', c), // side sweep
];
const LONG_BACK = [
    (c) => pathD('M70 70 Q60 150 66 232 L106 232 L110 140 L146 140 L150 232 L190 232 Q196 150 186 70 Z', c), // straight
    (c) => pathD('M70 70 Q40 150 58 214 Q70 244 96 230 L110 140 L146 140 L160 230 Q186 244 198 214 Q216 150 186 70 Z', c) + circle(78, 228, 20, c) + circle(178, 228, 20, c), // wavy
];

// Glasses stay inside the face so that, on the back-hair layer, the head hides them. Picture 1 is no glasses.
const GLASSES = [
    '',
    circle(108, 86, 15, 'none', 'stroke="#2d2d2d" stroke-width="4"') + circle(148, 86, 15, 'none', 'stroke="#2d2d2d" stroke-width="4"') + stroke('M123 86 L133 86', '#2d2d2d', 4),
    rect(90, 74, 34, 26, 'none', 'rx="4" stroke="#3554a5" stroke-width="4"') + rect(132, 74, 34, 26, 'none', 'rx="4" stroke="#3554a5" stroke-width="4"') + stroke('M124 86 L132 86', '#3554a5', 4),
    circle(108, 86, 15, '#ffd7d7', 'opacity="0.5" stroke="#d8363a" stroke-width="5"') + circle(148, 86, 15, '#ffd7d7', 'opacity="0.5" stroke="#d8363a" stroke-width="5"') + stroke('M123 86 L133 86', '#d8363a', 4),
    pathD('M88 78 L126 78 L122 98 Q108 104 94 98 Z', '#1f6f8b', 'opacity="0.85"') + pathD('M130 78 L168 78 L162 98 Q148 104 134 98 Z', '#1f6f8b', 'opacity="0.85"') + stroke('M126 80 L130 80', '#1f6f8b', 4),
    rect(88, 72, 36, 30, 'none', 'rx="10" stroke="#7a3fb0" stroke-width="7"') + rect(132, 72, 36, 30, 'none', 'rx="10" stroke="#7a3fb0" stroke-width="7"') + stroke('M124 84 L132 84', '#7a3fb0', 6),
];

const TROUSERS = [
    (c = '#3f6fb0') => pathD('M76 272 L180 272 L176 364 L136 364 L128 300 L120 364 L80 364 Z', c) + stroke('M128 276 L128 300', '#2f5a94', 3), // jeans
    () => pathD('M76 272 L180 272 L176 364 L136 364 L128 300 L120 364 L80 364 Z', '#5b5f6b'), // grey trousers
    () => pathD('M76 272 L180 272 L176 364 L136 364 L128 300 L120 364 L80 364 Z', '#6b7f3a') + rect(82, 310, 18, 16, '#5a6c30') + rect(156, 310, 18, 16, '#5a6c30'), // cargo
    () => rect(86, 300, 30, 64, '#39304f') + rect(140, 300, 30, 64, '#39304f') + pathD('M76 272 L180 272 L194 318 L62 318 Z', '#d24f7a'), // skirt and tights
];

const SHOES = [
    () => pathD('M74 360 L122 360 L126 380 L66 380 Q64 366 74 360 Z', '#ffffff') + pathD('M134 360 L182 360 Q192 366 190 380 L130 380 Z', '#ffffff') + rect(66, 376, 60, 5, '#e0483f') + rect(130, 376, 60, 5, '#e0483f'), // trainers
    () => pathD('M78 340 L122 340 L124 380 L64 380 Q64 362 78 358 Z', '#7a4a22') + pathD('M134 340 L178 340 L178 358 Q192 362 192 380 L132 380 Z', '#7a4a22'), // boots
    () => pathD('M74 360 L122 360 L126 380 L66 380 Q64 366 74 360 Z', '#3a7bd5') + pathD('M134 360 L182 360 Q192 366 190 380 L130 380 Z', '#3a7bd5') + stroke('M84 366 L110 366', '#ffffff', 3) + stroke('M146 366 L172 366', '#ffffff', 3), // blue trainers
    () => pathD('M76 362 L122 362 L124 380 L64 380 Q64 366 76 362 Z', '#1e1e22') + pathD('M134 362 L180 362 Q192 366 192 380 L132 380 Z', '#1e1e22'), // school shoes
];

function makeAvatar() {
    for (const skin of Object.keys(SKINS)) {
        for (let s = 1; s <= 7; s++) save(`Avatar/UpperBody/${skin}/${s}.svg`, 256, 384, upperBody(skin, s));
    }
    for (const [name, c] of Object.entries(HAIR)) {
        SHORT_HAIR.forEach((f, i) => save(`Avatar/Hair/Short/${name}/${i + 1}.svg`, 256, 384, f(c)));
        LONG_FRONT.forEach((f, i) => save(`Avatar/Hair/Long/Front/${name}/${i + 1}.svg`, 256, 384, f(c)));
        LONG_BACK.forEach((f, i) => save(`Avatar/Hair/Long/Back/${name}/${i + 1}.svg`, 256, 384, f(c)));
    }
    EXPRESSIONS.forEach((e, i) => save(`Avatar/Face/Expressions/${i + 1}.svg`, 256, 384, e));
    GLASSES.forEach((g, i) => save(`Avatar/Face/Glasses/${i + 1}.svg`, 256, 384, g));
    TROUSERS.forEach((t, i) => save(`Avatar/LowerBody/Trousers/${i + 1}.svg`, 256, 384, t()));
    SHOES.forEach((t, i) => save(`Avatar/LowerBody/Shoes/${i + 1}.svg`, 256, 384, t()));
}

// ---- Characters and portraits ---------------------------------------------------------------------------------

const CHARACTERS = {
    teacher: { skin: 'White', top: 6, hair: ['long', 'Brown', 1], glasses: 2, trousers: 2, shoes: 4 },
    robert: { skin: 'White', top: 2, hair: ['short', 'Red', 2], glasses: 3, trousers: 1, shoes: 1 },
    erica: { skin: 'White', top: 4, hair: ['long', 'Gold', 2], glasses: 1, trousers: 4, shoes: 3 },
    dennis: { skin: 'Black', top: 1, hair: ['short', 'Black', 4], glasses: 1, trousers: 3, shoes: 1 },
    amira: { skin: 'Yellow', top: 7, hair: ['long', 'Black', 1], glasses: 1, trousers: 4, shoes: 2 },
    tom: { skin: 'Yellow', top: 3, hair: ['short', 'Brown', 5], glasses: 1, trousers: 1, shoes: 3 },
};
const MOODS = { neutral: 2, happy: 0, sad: 3, half_sad: 6, half_neutral: 8 };

function figure(c, expression) {
    const [kind, colour, style] = c.hair;
    return [
        kind === 'long' ? LONG_BACK[style - 1](HAIR[colour]) : '',
        SHOES[c.shoes - 1](),
        TROUSERS[c.trousers - 1](),
        upperBody(c.skin, c.top),
        EXPRESSIONS[expression],
        kind === 'long' ? LONG_FRONT[style - 1](HAIR[colour]) : SHORT_HAIR[style - 1](HAIR[colour]),
        GLASSES[c.glasses - 1],
    ].join('');
}

function makeCharacters() {
    for (const [name, c] of Object.entries(CHARACTERS)) {
        save(`characters/${name}.svg`, 256, 384, figure(c, MOODS.neutral));
        const moods = name === 'robert' ? Object.keys(MOODS) : ['neutral', 'happy', 'sad'];
        for (const mood of moods) {
            // Head and shoulders inside a rounded frame; the canvas crops the rest of the figure.
            // The portrait frame of the dialogue (a rounded border and plate) is drawn around it: no frame here.
            const body = group('translate(-32 8) scale(1.25)', figure(c, MOODS[mood]));
            save(`portraits/${name}_${mood}.svg`, 256, 256, body);
        }
    }
    save('portraits/default.svg', 256, 256, '');
    save('characters/board.svg', 256, 384,
        rect(20, 60, 216, 170, '#b5835a', 'rx="10"') + rect(32, 72, 192, 146, '#e6c79c') +
        rect(48, 86, 60, 48, '#fff7a8', 'transform="rotate(-6 78 110)"') + rect(124, 90, 80, 56, '#ffffff') +
        rect(60, 152, 70, 50, '#bde4ff', 'transform="rotate(4 95 177)"') + rect(146, 160, 56, 44, '#ffd0e0') +
        [78, 164, 95, 174].map((x, i) => circle(x, [88, 92, 154, 162][i], 5, '#d8363a')).join('') +
        rect(60, 230, 14, 140, '#8a5d3a') + rect(182, 230, 14, 140, '#8a5d3a'));
    save('characters/computer.svg', 256, 384,
        rect(28, 120, 200, 140, '#2d2d3a', 'rx="12"') + rect(40, 132, 176, 112, '#5ad1ff') + rect(52, 146, 110, 10, '#ffffff') +
        rect(52, 166, 150, 8, '#d9f4ff') + rect(52, 182, 130, 8, '#d9f4ff') + rect(150, 196, 46, 36, '#fff7a8', 'transform="rotate(6 173 214)"') +
        rect(112, 260, 32, 40, '#2d2d3a') + rect(70, 300, 116, 14, '#2d2d3a', 'rx="6"') + rect(40, 330, 176, 26, '#4a4a5a', 'rx="6"'));
}

// ---- Choice pictures (200 x 200) ------------------------------------------------------------------------------

function face(mouth, extra = '', colour = '#ffd54a') {
    return circle(100, 100, 80, colour) + circle(100, 100, 80, 'none', 'stroke="#e0a800" stroke-width="5"') + mouth + extra;
}
const dotEyes = circle(74, 84, 9, INK) + circle(126, 84, 9, INK);

function seatPicture(people) {
    // A lunch table seen from above, the free seat ringed in green.
    let body = rect(0, 0, 200, 200, '#eef6ff', 'rx="24"') + rect(40, 80, 120, 50, '#c9925a', 'rx="8"');
    const seats = [[60, 52], [100, 52], [140, 52], [60, 158], [100, 158], [140, 158]];
    seats.forEach(([x, y], i) => {
        const who = people[i];
        if (who) body += circle(x, y, 18, SKINS[who.skin]) + pathD(`M${x - 18} ${y - 2} Q${x} ${y - 30} ${x + 18} ${y - 2} Z`, HAIR[who.hair]);
        else if (i === people.length) body += circle(x, y, 18, '#ffffff', 'stroke="#3fae5a" stroke-width="5"');
    });
    return body;
}

function makeChoices() {
    const pics = {
        Embarrassed: face(stroke('M80 132 Q100 124 120 132', INK, 6), dotEyes + ellipse(56, 112, 16, 9, '#f0677a', 'opacity="0.8"') + ellipse(144, 112, 16, 9, '#f0677a', 'opacity="0.8"')),
        Happy: face(pathD('M58 116 Q100 170 142 116 Z', '#8c2f2f'), dotEyes),
        Fearful: face(ellipse(100, 138, 16, 20, '#8c2f2f'), circle(74, 84, 14, '#ffffff') + circle(74, 84, 6, INK) + circle(126, 84, 14, '#ffffff') + circle(126, 84, 6, INK) + stroke('M60 60 L84 56', INK, 5) + stroke('M140 60 L116 56', INK, 5), '#ffe9a0'),
        Angry: face(stroke('M70 144 Q100 122 130 144', INK, 7), dotEyes + stroke('M56 62 L88 74', INK, 7) + stroke('M144 62 L112 74', INK, 7), '#ff9a5a'),
        Sad: face(stroke('M66 146 Q100 116 134 146', INK, 7), dotEyes + ellipse(128, 110, 7, 12, '#5aa8ff')),
        i_do_not_know: rect(0, 0, 200, 200, '#f2ecff', 'rx="24"') + stroke('M68 70 Q68 36 100 36 Q134 36 134 68 Q134 90 100 100 L100 126', '#7a5cc4', 18) + circle(100, 160, 12, '#7a5cc4'),
        none_of_the_above: rect(0, 0, 200, 200, '#fff0f0', 'rx="24"') + circle(100, 100, 64, 'none', 'stroke="#d8363a" stroke-width="16"') + stroke('M56 144 L144 56', '#d8363a', 16),
        nothing_else: rect(0, 0, 200, 200, '#eef6ee', 'rx="24"') + rect(44, 44, 112, 112, '#ffffff', 'rx="12" stroke="#3fae5a" stroke-width="8"') + stroke('M70 100 L130 100', '#3fae5a', 14),
        near_robert: seatPicture([CHARACTERS.robert].map((c) => ({ skin: c.skin, hair: c.hair[1] }))),
        near_erica_and_dennis: seatPicture([CHARACTERS.erica, CHARACTERS.dennis].map((c) => ({ skin: c.skin, hair: c.hair[1] }))),
        only_with_tom: seatPicture([CHARACTERS.tom].map((c) => ({ skin: c.skin, hair: c.hair[1] }))) + rect(112, 142, 56, 32, '#eef6ff'),
    };
    ['a_little', 'quite_a_lot', 'a_lot'].forEach((name, n) => {
        let body = rect(0, 0, 200, 200, '#fff8e6', 'rx="24"');
        for (let i = 0; i < 3; i++) body += rect(36 + i * 48, 150 - (i + 1) * 36, 36, (i + 1) * 36, i <= n ? '#f4a93b' : '#eadcc0', 'rx="6"');
        pics[name] = body;
    });
    for (const [name, body] of Object.entries(pics)) save(`choices/${name}.svg`, 200, 200, body);
}

// ---- Cut-scenes (640 x 360): short animations, a few frames a second ------------------------------------------
// Each cut-scene is a background and actors with key poses over its time (0 at its first moment, 1 when the
// dialogue goes on): numbers between two keys are eased, everything else (a mood, a pose) changes at its key.
// Frame n of N shows the time (n - 1) / (N - 1), so frame 1 is the first moment and the last frame the end.

const FRAMES_PER_SECOND = 3;
const MAX_FRAMES = 40;
const num = (v) => (Math.round(v * 10) / 10).toString();

function lerpColour(a, b, t) {
    const pa = [1, 3, 5].map((i) => parseInt(a.slice(i, i + 2), 16));
    const pb = [1, 3, 5].map((i) => parseInt(b.slice(i, i + 2), 16));
    return '#' + pa.map((v, i) => Math.round(v + (pb[i] - v) * t).toString(16).padStart(2, '0')).join('');
}
const ease = (p) => p * p * (3 - 2 * p);

// The pose at time u from keys [[time, {values}], ...] (sorted by time); values missing in a key keep the last ones.
function poseAt(keys, u) {
    const filled = [];
    let last = {};
    for (const [t, values] of keys) {
        last = { ...last, ...values };
        filled.push([t, last]);
    }
    if (u <= filled[0][0]) return filled[0][1];
    for (let i = 0; i + 1 < filled.length; i++) {
        const [t0, a] = filled[i], [t1, b] = filled[i + 1];
        if (u > t1) continue;
        const p = ease(t1 > t0 ? (u - t0) / (t1 - t0) : 1);
        const out = {};
        for (const name of Object.keys(b)) {
            const from = a[name], to = b[name];
            if (typeof to === 'number' && typeof from === 'number') out[name] = from + (to - from) * p;
            else if (typeof to === 'string' && /^#[0-9a-f]{6}$/i.test(to) && typeof from === 'string') out[name] = lerpColour(from, to, p);
            else out[name] = p >= 1 ? to : from !== undefined ? from : to;
        }
        return out;
    }
    return filled[filled.length - 1][1];
}

// A pupil of the cut-scenes, about 200 pixels tall at scale 1, feet at (x, y). Poses: walk (a phase that swings
// the legs and arms), arms 'down', 'up', 'wave', 'point', 'carry', 'throw'; mood 'happy', 'sad', 'cross',
// 'laugh'; lean in degrees; back: seen from behind. A sitting pupil has bent legs.
function pupil(who, p) {
    const { x = 0, y = 320, mood = 'happy', lean = 0, scale = 1, back = false, walk = 0, arms = 'down', sit = false, face = 1, alpha = 1 } = p;
    const skin = who.skin || SKINS.White;
    const swing = Math.sin(walk * Math.PI * 2) * 22;
    const leg = (dx, angle) => group(`translate(${dx} -92) rotate(${num(angle)})`, rect(-9, 0, 18, 84, '#3f4a6b', 'rx="8"') + rect(-12, 78, 26, 14, '#2a2a2e', 'rx="6"'));
    // Sitting: the body drops onto a seat at knee height, the thighs point forward and the shins hang down.
    const SIT_DROP = 46;
    const legs = sit ? rect(-20, -62, 58, 20, '#3f4a6b', 'rx="9"') + rect(20, -58, 18, 50, '#3f4a6b', 'rx="8"') + rect(16, -14, 32, 14, '#2a2a2e', 'rx="6"') +
        rect(-14, -60, 46, 18, '#36405e', 'rx="9"')
        : leg(-11, swing) + leg(11, -swing);
    const ARM = { down: [8, -8], up: [160, -160], wave: [10, -150 + Math.sin(walk * Math.PI * 4) * 20], point: [8, -95], carry: [-60, 60], throw: [-150, -20] };
    const [left, right] = ARM[arms] || ARM.down;
    const arm = (dx, angle) => group(`translate(${dx} -158) rotate(${num(angle + (arms === 'down' ? (dx < 0 ? swing : -swing) * 0.8 : 0))})`, rect(-8, 0, 16, 62, who.shirt, 'rx="8"') + circle(0, 64, 9, skin));
    const torso = rect(-30, -166, 60, 80, who.shirt, 'rx="16"');
    const head = circle(0, -196, 34, skin);
    let faceParts = '';
    if (back) faceParts = circle(0, -200, 35, who.hair);
    else {
        const eyes = mood === 'laugh' ? stroke('M-18 -202 Q-12 -208 -6 -202', INK, 3.5) + stroke('M6 -202 Q12 -208 18 -202', INK, 3.5) : circle(-12, -202, 4, INK) + circle(12, -202, 4, INK);
        const mouth = mood === 'sad' ? stroke('M-12 -178 Q0 -188 12 -178', INK, 3.5)
            : mood === 'cross' ? stroke('M-12 -182 L12 -182', INK, 4) + stroke('M-22 -216 L-6 -210', INK, 4) + stroke('M22 -216 L6 -210', INK, 4)
            : mood === 'laugh' ? pathD('M-14 -186 Q0 -166 14 -186 Z', '#8c2f2f')
            : stroke('M-12 -186 Q0 -174 12 -186', INK, 3.5);
        const tear = mood === 'sad' ? ellipse(18, -190, 3.5, 6, '#5aa8ff') : '';
        faceParts = pathD('M-35 -198 Q-30 -240 0 -238 Q30 -240 35 -198 Q20 -222 -35 -198 Z', who.hair) + (who.long ? rect(-38, -206, 14, 60, who.hair, 'rx="7"') + rect(24, -206, 14, 60, who.hair, 'rx="7"') : '') + eyes + mouth + tear;
    }
    const upper = (back ? '' : arm(-34, left)) + torso + (back ? arm(-34, left) : '') + arm(34, right) + (who.long && back ? rect(-36, -206, 72, 70, who.hair, 'rx="20"') : '') + head + faceParts + (who.extra ? who.extra(p) : '');
    const body = legs + (sit ? group(`translate(0 ${SIT_DROP})`, upper) : upper);
    const flip = face < 0 ? ' scale(-1 1)' : '';
    return group(`translate(${num(x)} ${num(y)}) rotate(${num(lean)}) scale(${num(scale)})${flip}`, alpha < 1 ? `<g opacity="${num(alpha)}">${body}</g>` : body);
}

const R = { shirt: '#f2f2f2', hair: HAIR.Red, skin: SKINS.White }; // Robert
const D = { shirt: '#4f8fd8', hair: HAIR.Black, skin: SKINS.Black }; // Dennis
const T = { shirt: '#5aa469', hair: HAIR.Brown, skin: SKINS.Yellow }; // Tom
const A = { shirt: '#8e6fd8', hair: HAIR.Black, skin: SKINS.Yellow, long: true }; // Amira
const E = { shirt: '#c76bc2', hair: HAIR.Gold, skin: SKINS.White, long: true }; // Erica
// Amira in her grandmother's dress: a long red skirt with golden dots over her clothes.
const dress = (p) => (p.dress || 0) > 0.01 ? `<g opacity="${num(p.dress)}">` + pathD('M-30 -110 L30 -110 L52 -4 L-52 -4 Z', '#d23f5f') + [-36, -18, 0, 18, 36].map((dx) => circle(dx, -20, 5, '#ffd54a')).join('') + rect(-30, -166, 60, 56, '#d23f5f', 'rx="16"') + pathD('M-14 -166 L0 -140 L14 -166 Z', '#ffd54a') + '</g>' : '';
const AD = { ...A, extra: dress };

const room = (p = {}) => rect(0, 0, 640, 360, p.wall || '#cfe6f5') + rect(0, 282, 640, 78, p.floor || '#e8dcc8') + rect(0, 278, 640, 6, '#b9a98e');
const yard = (p = {}) => rect(0, 0, 640, 360, p.sky || '#bfe3ff') + circle(560, 60, 30, '#ffe066') + rect(0, 270, 640, 90, '#8fcf6a') + ellipse(140, 90, 60, 18, '#ffffff') + ellipse(420, 70, 50, 14, '#ffffff');
const night = (p = {}) => rect(0, 0, 640, 360, p.sky || '#2a2a4a') + rect(0, 300, 640, 60, p.ground || '#23233a');
const deskAt = (x, y = 250, w = 130) => rect(x, y, w, 14, '#a9743f', 'rx="3"') + rect(x + 8, y + 14, 10, 320 - y - 14, '#8a5d3a') + rect(x + w - 18, y + 14, 10, 320 - y - 14, '#8a5d3a');
const bookShape = (c) => (p) => group(`translate(${num(p.x)} ${num(p.y)}) rotate(${num(p.r || 0)})`, rect(-22, -7, 44, 14, c, 'rx="2"') + rect(-22, -7, 6, 14, '#000000', 'opacity="0.2"'));
const ballShape = (p) => group(`translate(${num(p.x)} ${num(p.y)}) rotate(${num(p.r || 0)})`, circle(0, 0, 14, '#ffffff', 'stroke="#333" stroke-width="2"') + poly('0,-6 6,-2 4,5 -4,5 -6,-2', '#333'));
const bubbleShape = (p) => (p.alpha || 0) > 0.01 ? `<g opacity="${num(p.alpha)}">` + ellipse(p.x, p.y, p.w || 46, 26, '#ffffff', 'stroke="#999" stroke-width="2"') + poly(`${num(p.x - 10)},${num(p.y + 22)} ${num(p.x + (p.tail || -24))},${num(p.y + 44)} ${num(p.x + 8)},${num(p.y + 24)}`, '#ffffff') +
    (p.mark === '?' ? stroke(`M${num(p.x - 8)} ${num(p.y - 8)} Q${num(p.x)} ${num(p.y - 20)} ${num(p.x + 8)} ${num(p.y - 8)} Q${num(p.x + 10)} ${num(p.y + 2)} ${num(p.x)} ${num(p.y + 6)} L${num(p.x)} ${num(p.y + 10)}`, '#777', 4)
        : p.mark === '!' ? stroke(`M${num(p.x)} ${num(p.y - 14)} L${num(p.x)} ${num(p.y + 4)}`, '#d8363a', 5) + circle(p.x, p.y + 13, 3, '#d8363a')
        : p.mark === 'heart' ? pathD(`M${num(p.x)} ${num(p.y + 12)} L${num(p.x - 14)} ${num(p.y - 2)} Q${num(p.x - 14)} ${num(p.y - 14)} ${num(p.x)} ${num(p.y - 6)} Q${num(p.x + 14)} ${num(p.y - 14)} ${num(p.x + 14)} ${num(p.y - 2)} Z`, '#e0564f')
        : [-16, 0, 16].map((dx) => circle(p.x + dx, p.y, 4, '#999')).join('')) + '</g>' : '';
const starShape = (p) => (p.alpha || 0) > 0.01 ? poly(starPoints(p.x, p.y, p.size || 10), p.colour || '#ffe066', `opacity="${num(Math.min(1, p.alpha))}"`) : '';
const twinkles = (n, seed, keys) => Array.from({ length: n }, (_, i) => ({ draw: starShape, keys: keys.map(([t, v]) => [t, { x: 40 + ((i * 97 + seed * 31) % 560), y: 30 + ((i * 53 + seed * 17) % 200), size: 6 + (i % 3) * 2, ...v, alpha: v.alpha === undefined ? undefined : v.alpha * (0.6 + 0.4 * Math.abs(Math.sin(i + t * 9))) }]).map(([t, v]) => [t, Object.fromEntries(Object.entries(v).filter(([, x]) => x !== undefined))]) }));
const witchShape = (p) => (p.alpha || 0) > 0.01 ? group(`translate(${num(p.x)} ${num(p.y)}) scale(${num(p.scale || 1)})`, `<g opacity="${num(p.alpha)}">` + circle(0, -90, 120, '#6b3fa0', `opacity="${num(0.35 * (p.glow || 0))}"`) +
    poly('0,-150 -55,0 55,0', '#4b2a7b') + rect(-62, -6, 124, 10, '#2a1847', 'rx="4"') + circle(0, -166, 26, '#9bd27a') + poly('-46,-182 46,-182 0,-260', '#2a1847') + rect(-56, -188, 112, 10, '#2a1847', 'rx="4"') +
    circle(-9, -170, 3.5, INK) + circle(9, -170, 3.5, INK) + stroke('M-10 -154 Q0 -146 10 -154', INK, 3) + stroke(`M40 -96 L${num(70 + 20 * Math.sin((p.wand || 0) * 6))} -150`, '#8a5d3a', 6) + poly(starPoints(70 + 20 * Math.sin((p.wand || 0) * 6), -156, 12), '#ffe066') + '</g>') : '';
const doorShape = (p) => rect(520, 110, 92, 172, '#2d2d2d') + group(`translate(520 110) scale(${num(Math.max(0.05, 1 - (p.open || 0)))} 1)`, rect(0, 0, 92, 172, '#9a6a3f') + circle(76, 92, 6, '#f2c14e'));
const goalShape = (x) => stroke(`M${x} 282 L${x} 190 L${x + 80} 190 L${x + 80} 282`, '#ffffff', 7);
const lunchBox = (p) => rect(p.x - 34, p.y - 20, 68, 24, '#e0e0e0', 'rx="5"') + [-16, 0, 16].map((dx) => ellipse(p.x + dx, p.y - 22, 10, 6, '#4f7a2a')).join('') +
    ((p.steam || 0) > 0.01 ? `<g opacity="${num(p.steam)}">` + stroke(`M${p.x - 10} ${p.y - 34} Q${p.x - 22} ${num(p.y - 54 - 6 * p.steam)} ${p.x - 8} ${num(p.y - 74 - 8 * p.steam)}`, '#bbbbbb', 3) + stroke(`M${p.x + 12} ${p.y - 34} Q${p.x} ${num(p.y - 56 - 6 * p.steam)} ${p.x + 14} ${num(p.y - 76 - 8 * p.steam)}`, '#bbbbbb', 3) + '</g>' : '');
const backdrop = (draw, keys) => ({ draw, keys });
const actor = (who, keys) => ({ draw: (p) => pupil(who, p), keys });
const prop = (draw, keys) => ({ draw, keys });
const still = (svg) => ({ draw: () => svg, keys: [[0, {}]] });

// Key times are shares of the whole cut-scene (its first second and the dialogue's wait).
const CUTSCENES = {
    // Someone rushes past Robert's desk; his books slide off and land on the floor; Robert looks at them, sad.
    DropTheBook: [backdrop(room, [[0, {}]]), still(deskAt(200)),
        actor(E, [[0, { x: 580, face: -1, mood: 'happy' }], [0.55, { mood: 'sad' }]]),
        actor(R, [[0, { x: 440, face: -1, mood: 'happy' }], [0.45, { arms: 'up', mood: 'sad' }], [0.7, { arms: 'down', lean: 6 }]]),
        ...[['#d8363a', 0], ['#3f6fb0', 1], ['#3fae5a', 2]].map(([c, i]) => prop(bookShape(c), [[0, { x: 250 + i * 4, y: 242 - i * 14, r: 0 }], [0.35, {}], [0.5, { x: 300 + i * 30, y: 200 - i * 20, r: 60 + i * 50 }], [0.7, { x: 280 + i * 55, y: 304 + i * 2, r: 170 + i * 100 }]])),
        actor(T, [[0, { x: -70, walk: 0 }], [0.3, { x: 230, walk: 3, lean: 10 }], [0.6, { x: 720, walk: 7 }]]),
    ],
    // Robert walks to the door with his head down, the door opens and he is gone; Tom stays behind.
    LeaveClass: [backdrop(room, [[0, {}]]), prop(doorShape, [[0, { open: 0 }], [0.45, { open: 0 }], [0.6, { open: 0.85 }], [0.9, { open: 0.85 }], [1, { open: 0.2 }]]),
        actor(T, [[0, { x: 140, mood: 'happy' }], [0.5, { mood: 'sad' }]]),
        actor(R, [[0, { x: 290, mood: 'sad', walk: 0, alpha: 1 }], [0.55, { x: 520, walk: 3, lean: 4 }], [0.8, { x: 570, walk: 4, alpha: 0 }], [1, {}]]),
    ],
    // Robert sits alone on a bench while Dennis and Tom play ball; at the end Erica comes over to him.
    Kid_left_alone: [backdrop(yard, [[0, {}]]), still(rect(40, 226, 160, 14, '#9a6a3f', 'rx="4"') + rect(54, 240, 12, 42, '#8a5d3a') + rect(174, 240, 12, 42, '#8a5d3a')),
        actor(R, [[0, { x: 110, y: 296, sit: true, mood: 'sad' }], [0.8, { mood: 'sad' }], [0.95, { mood: 'happy' }]]),
        actor(D, [[0, { x: 400, arms: 'down' }], [0.2, { arms: 'up' }], [0.35, { arms: 'down' }], [0.6, { arms: 'up' }], [0.75, { arms: 'down' }]]),
        actor(T, [[0, { x: 560, face: -1 }], [0.4, { arms: 'up' }], [0.5, { arms: 'down' }]]),
        prop(ballShape, [[0, { x: 420, y: 150, r: 0 }], [0.2, { x: 490, y: 90, r: 180 }], [0.4, { x: 545, y: 150, r: 360 }], [0.6, { x: 480, y: 90, r: 540 }], [0.75, { x: 420, y: 150, r: 720 }], [1, { x: 470, y: 300, r: 900 }]]),
        actor(E, [[0, { x: 700, walk: 0, face: -1 }], [0.6, { x: 690 }], [0.9, { x: 250, walk: 4 }], [1, { x: 240, arms: 'wave' }]]),
        prop(bubbleShape, [[0, { x: 250, y: 50, alpha: 0, mark: 'heart' }], [0.88, { alpha: 0 }], [0.95, { alpha: 1 }]]),
    ],
    // The teams are picked one by one, each pupil walking to a captain's side; Dennis is left alone in the middle.
    football: [backdrop(yard, [[0, {}]]), still(goalShape(20) + goalShape(540)),
        actor(T, [[0, { x: 170, arms: 'point', face: 1 }], [0.5, { arms: 'down' }], [0.55, { arms: 'point' }]]),
        actor(E, [[0, { x: 470, face: -1, arms: 'point' }], [0.4, { arms: 'down' }], [0.45, { arms: 'point' }]]),
        actor(R, [[0, { x: 260, walk: 0 }], [0.12, {}], [0.28, { x: 100, walk: 2 }]]),
        actor(A, [[0, { x: 330, walk: 0 }], [0.3, {}], [0.45, { x: 540, walk: 2, face: -1 }]]),
        actor(D, [[0, { x: 400, mood: 'happy' }], [0.55, { mood: 'happy' }], [0.7, { mood: 'sad', x: 330 }], [1, { mood: 'sad', lean: -4 }]]),
        prop(bubbleShape, [[0, { x: 390, y: 50, alpha: 0, mark: '?' }], [0.75, { alpha: 0 }], [0.85, { alpha: 1 }]]),
    ],
    // Dennis and Tom come at each other shouting; a flash between them; they step apart and Erica steps in.
    argument: [backdrop(yard, [[0, {}]]),
        actor(D, [[0, { x: 140, mood: 'cross', walk: 0 }], [0.3, { x: 235, walk: 2, lean: 8 }], [0.45, { lean: 12, arms: 'up' }], [0.6, { lean: 4, arms: 'point' }], [0.75, { x: 200, lean: 0, mood: 'sad', arms: 'down' }]]),
        actor(T, [[0, { x: 500, mood: 'cross', face: -1, walk: 0 }], [0.3, { x: 405, walk: 2, lean: -8 }], [0.45, { lean: -12, arms: 'up' }], [0.6, { lean: -4, arms: 'point' }], [0.75, { x: 440, lean: 0, mood: 'sad', arms: 'down' }]]),
        prop(starShape, [[0, { x: 320, y: 120, size: 10, alpha: 0, colour: '#ff6b4a' }], [0.35, { alpha: 0, size: 10 }], [0.45, { alpha: 1, size: 40 }], [0.55, { alpha: 0.8, size: 26 }], [0.62, { alpha: 0 }]]),
        prop(bubbleShape, [[0, { x: 220, y: 50, alpha: 0, mark: '!' }], [0.25, { alpha: 1 }], [0.62, { alpha: 0 }]]),
        prop(bubbleShape, [[0, { x: 420, y: 50, alpha: 0, mark: '!', tail: 20 }], [0.3, { alpha: 1 }], [0.62, { alpha: 0 }]]),
        actor(E, [[0, { x: 700, walk: 0, face: -1 }], [0.7, { x: 690 }], [0.95, { x: 320, walk: 3, arms: 'up' }]]),
    ],
    // Amira stands in the hall; Tom points and laughs at her, bubbles of jokes rise; Amira's face falls.
    Foreign: [backdrop(room, [[0, {}]]),
        actor(A, [[0, { x: 340, mood: 'happy' }], [0.45, { mood: 'sad', lean: 0 }], [1, { lean: 5 }]]),
        actor(T, [[0, { x: 120, walk: 0 }], [0.25, { x: 180, walk: 1.5, arms: 'point' }], [0.4, { mood: 'laugh', lean: -6 }], [0.6, { lean: 4 }], [0.8, { lean: -6 }]]),
        actor(R, [[0, { x: 540, face: -1 }], [0.5, { mood: 'sad' }]]),
        prop(bubbleShape, [[0, { x: 200, y: 50, alpha: 0 }], [0.3, { alpha: 0 }], [0.4, { alpha: 1 }]]),
        prop(bubbleShape, [[0, { x: 110, y: 90, w: 34, alpha: 0 }], [0.5, { alpha: 0 }], [0.6, { alpha: 1 }]]),
        prop(bubbleShape, [[0, { x: 390, y: 60, alpha: 0, mark: '?', tail: -30 }], [0.7, { alpha: 0 }], [0.85, { alpha: 1 }]]),
    ],
    // Amira walks in wearing her grandmother's dress; it glows into view and Erica and Robert come to admire it.
    traditional_clothing: [backdrop(room, [[0, {}]]),
        actor(AD, [[0, { x: 180, walk: 0, dress: 1 }], [0.35, { x: 320, walk: 2 }], [0.5, { arms: 'wave' }], [1, { walk: 3 }]]),
        actor(E, [[0, { x: 700, face: -1, walk: 0 }], [0.45, { x: 690 }], [0.8, { x: 470, walk: 3, mood: 'happy' }], [1, { arms: 'up' }]]),
        actor(R, [[0, { x: -60, walk: 0 }], [0.5, { x: -50 }], [0.85, { x: 150, walk: 3 }]]),
        ...[0, 1, 2, 3].map((i) => prop(starShape, [[0, { x: 290 + i * 22, y: 120 + (i % 2) * 40, alpha: 0, size: 8 }], [0.35 + i * 0.05, { alpha: 0 }], [0.45 + i * 0.05, { alpha: 1, size: 12 }], [0.6 + i * 0.05, { alpha: 0 }]])),
    ],
    // A dark sky, stars coming out; a purple glow grows and the witch rises out of it; the pupils turn to look.
    Witch_Intro: [backdrop(night, [[0, { sky: '#3a3a6a' }], [0.3, { sky: '#2a2a4a' }], [1, { sky: '#1a1a30' }]]),
        ...twinkles(14, 1, [[0, { alpha: 0 }], [0.25, { alpha: 1 }], [0.5, { alpha: 0.8 }], [0.75, { alpha: 1 }], [1, { alpha: 0.9 }]]),
        prop(witchShape, [[0, { x: 320, y: 330, scale: 0.3, alpha: 0, glow: 0, wand: 0 }], [0.3, { alpha: 0.3, glow: 1, scale: 0.4 }], [0.6, { alpha: 1, scale: 0.9, y: 300, wand: 1 }], [1, { scale: 1, wand: 2 }]]),
        actor(R, [[0, { x: 60, y: 360, walk: 0, scale: 0.8 }], [0.4, {}], [0.6, { x: 110, walk: 1.5, back: true }]]),
        actor(D, [[0, { x: 170, y: 370, scale: 0.8 }], [0.45, {}], [0.65, { back: true }]]),
        actor(E, [[0, { x: 470, y: 370, scale: 0.8, face: -1 }], [0.45, {}], [0.65, { back: true }]]),
        actor(A, [[0, { x: 580, y: 360, walk: 0, scale: 0.8, face: -1 }], [0.4, {}], [0.6, { x: 530, walk: 1.5, back: true }]]),
    ],
    // Tom steps forward as captain and points; Erica and Robert go to his side; Dennis is passed over.
    Leader: [backdrop(yard, [[0, {}]]),
        actor(T, [[0, { x: 300, scale: 1, walk: 0 }], [0.2, { x: 330, scale: 1.12, walk: 1 }], [0.3, { arms: 'point' }], [0.7, { arms: 'up' }], [1, { arms: 'point' }]]),
        actor(E, [[0, { x: 120 }], [0.3, {}], [0.55, { x: 430, walk: 2 }]]),
        actor(R, [[0, { x: 200 }], [0.45, {}], [0.75, { x: 520, walk: 2 }]]),
        actor(D, [[0, { x: 60, mood: 'happy' }], [0.7, { mood: 'sad' }], [1, { lean: -5 }]]),
    ],
    // Tom throws Robert's books one after the other across the room; they land at Robert's feet.
    Throw_Books: [backdrop(room, [[0, {}]]), still(deskAt(60)),
        actor(T, [[0, { x: 200, mood: 'laugh', arms: 'down' }], [0.15, { arms: 'throw' }], [0.25, { arms: 'down' }], [0.45, { arms: 'throw' }], [0.55, { arms: 'down' }], [0.75, { arms: 'throw' }], [0.85, { arms: 'down' }]]),
        actor(R, [[0, { x: 520, face: -1, mood: 'sad' }], [0.3, { lean: 6 }], [0.6, { lean: -4 }], [1, { lean: 8 }]]),
        ...[['#d8363a', 0.1], ['#3f6fb0', 0.4], ['#3fae5a', 0.7]].map(([c, t0], i) => prop(bookShape(c), [[0, { x: 100 + i * 30, y: 240 - i * 12, r: 0 }], [t0, {}], [t0 + 0.1, { x: 340, y: 70, r: 200 }], [t0 + 0.2, { x: 450 + i * 40, y: 306, r: 380 + i * 20 }]])),
    ],
    // Amira opens her lunch at her desk, it steams; Tom walks up and pulls a face; Amira looks down.
    Food: [backdrop(room, [[0, {}]]), still(deskAt(250, 236, 150)),
        actor(A, [[0, { x: 330, y: 330, sit: true, mood: 'happy' }], [0.55, { mood: 'sad' }]]),
        prop(lunchBox, [[0, { x: 325, y: 236, steam: 0 }], [0.3, { steam: 1 }], [1, { steam: 0.6 }]]),
        actor(T, [[0, { x: -60, walk: 0 }], [0.3, { x: -50 }], [0.55, { x: 170, walk: 3, mood: 'cross' }], [0.7, { arms: 'point' }]]),
        prop(bubbleShape, [[0, { x: 200, y: 50, alpha: 0, mark: '!' }], [0.6, { alpha: 0 }], [0.7, { alpha: 1 }]]),
    ],
    // Amira stands alone with her tray; Erica waves her over, she walks to the table; Robert joins them.
    Lunch: [backdrop(room, [[0, {}]]), still(rect(100, 236, 380, 16, '#c9925a', 'rx="4"') + rect(120, 252, 12, 30, '#8a5d3a') + rect(448, 252, 12, 30, '#8a5d3a')),
        actor(E, [[0, { x: 180, y: 330, sit: true }], [0.2, { arms: 'wave', walk: 0 }], [0.5, { walk: 2 }], [0.55, { arms: 'down' }]]),
        actor(D, [[0, { x: 270, y: 330, sit: true }]]),
        actor(A, [[0, { x: 580, mood: 'sad', face: -1, walk: 0 }], [0.3, {}], [0.6, { x: 370, walk: 3, mood: 'happy' }]]),
        actor(R, [[0, { x: 720, face: -1, walk: 0 }], [0.55, { x: 710 }], [0.9, { x: 460, walk: 3 }]]),
        ...[0, 1, 2].map((i) => prop(starShape, [[0, { x: 220 + i * 100, y: 90 - (i % 2) * 20, alpha: 0, size: 8 }], [0.8, { alpha: 0 }], [0.95, { alpha: 1, size: 14 }]])),
    ],
    // Two tables: Amira with her tray looks to one, then the other, not knowing where she may sit.
    WherDoYouGo: [backdrop(room, [[0, {}]]), still(rect(30, 236, 190, 16, '#c9925a', 'rx="4"') + rect(420, 236, 190, 16, '#c9925a', 'rx="4"')),
        actor(T, [[0, { x: 90, y: 330, sit: true }], [0.4, { face: -1 }]]),
        actor(R, [[0, { x: 550, y: 330, sit: true, face: -1 }], [0.7, { face: 1 }]]),
        actor(A, [[0, { x: 320, y: 340, walk: 0, arms: 'carry' }], [0.25, { lean: -8, face: -1 }], [0.5, { lean: 0 }], [0.7, { lean: 8, face: 1 }], [0.85, { lean: 0, mood: 'sad' }]]),
        prop(bubbleShape, [[0, { x: 320, y: 50, alpha: 0, mark: '?', tail: 0 }], [0.8, { alpha: 0 }], [0.9, { alpha: 1 }]]),
    ],
    // The witch shrinks and fades away, the night turns into a sunny day, and the pupils jump for joy.
    witch_win: [backdrop(night, [[0, { sky: '#2a2a4a', ground: '#23233a' }], [0.4, {}], [0.8, { sky: '#bfe3ff', ground: '#8fcf6a' }]]),
        prop((p) => (p.sun > 0.01 ? circle(560, num(120 - 60 * p.sun), 34, '#ffe066', `opacity="${num(p.sun)}"`) : ''), [[0, { sun: 0 }], [0.5, { sun: 0 }], [0.9, { sun: 1 }]]),
        prop(witchShape, [[0, { x: 320, y: 300, scale: 0.9, alpha: 1, glow: 1, wand: 0 }], [0.2, { wand: 1 }], [0.55, { scale: 0.1, y: 120, alpha: 0, glow: 0, wand: 3 }]]),
        ...twinkles(10, 4, [[0, { alpha: 1 }], [0.5, { alpha: 0.6 }], [0.7, { alpha: 0 }]]),
        ...[[R, 110], [D, 220], [A, 420], [E, 530]].map(([who, x], i) => actor(who, [[0, { x, y: 350, mood: 'sad', scale: 0.85 }], [0.5, { mood: 'happy' }], [0.6 + i * 0.03, { y: 350, arms: 'up' }], [0.7 + i * 0.03, { y: 310 }], [0.8 + i * 0.03, { y: 350 }], [0.9 + i * 0.03, { y: 320 }], [1, { y: 350 }]])),
    ],
};

function makeCutscenes() {
    // The cut-scene picture's resting state: an empty frame, shown until a cut-scene's own state plays.
    save('cutscenes/default/1.svg', 640, 360, rect(0, 0, 640, 360, '#ffffff'));
    // How long each plays: its state's length in the story scene (the sequence's first second and its wait).
    const lengths = Object.fromEntries(require('./scenes/StoryScene').CUTSCENES.map(([, state, wait]) => [state, 1 + wait]));
    for (const [state, actors] of Object.entries(CUTSCENES)) {
        if (!(state in lengths)) throw new Error(`make-images: the story scene has no cut-scene ${state}`);
        const frames = Math.min(MAX_FRAMES, Math.round(lengths[state] * FRAMES_PER_SECOND) + 1);
        // Frames left from a longer version go, unless an artist replaced the cut-scene's frames by hand.
        const folder = path.join(out, 'cutscenes', state);
        if (![...replaced].some((file) => file.startsWith(`cutscenes/${state}/`)) && fs.existsSync(folder))
            for (const f of fs.readdirSync(folder)) if (/^\d+\.svg$/.test(f) && Number(f.slice(0, -4)) > frames) fs.rmSync(path.join(folder, f));
        for (let n = 1; n <= frames; n++) {
            const u = (n - 1) / (frames - 1);
            save(`cutscenes/${state}/${n}.svg`, 640, 360, actors.map((a) => a.draw(poseAt(a.keys, u))).join(''));
        }
    }
}

function starPoints(cx, cy, r) {
    const pts = [];
    for (let i = 0; i < 10; i++) {
        const a = (Math.PI / 5) * i - Math.PI / 2;
        const rr = i % 2 ? r * 0.45 : r;
        pts.push(`${(cx + rr * Math.cos(a)).toFixed(1)},${(cy + rr * Math.sin(a)).toFixed(1)}`);
    }
    return pts.join(' ');
}

// ---- School areas (1280 x 720) --------------------------------------------------------------------------------

function makeAreas() {
    const base = (wall, floorColour) => rect(0, 0, 1280, 720, wall) + rect(0, 520, 1280, 200, floorColour);
    const windowAt = (x) => rect(x, 110, 220, 200, '#bfe3ff', 'stroke="#ffffff" stroke-width="12"') + rect(x + 104, 110, 12, 200, '#ffffff');
    const desks = (y, n, start = 140, gap = 280) => Array.from({ length: n }, (_, i) => rect(start + i * gap, y, 180, 24, '#a9743f') + rect(start + i * gap + 14, y + 24, 14, 90, '#8a5d3a') + rect(start + i * gap + 152, y + 24, 14, 90, '#8a5d3a')).join('');
    const lockers = Array.from({ length: 8 }, (_, i) => rect(80 + i * 90, 220, 84, 300, ['#e0564f', '#4f8fd8', '#f4a93b', '#5aa469'][i % 4]) + rect(96 + i * 90, 250, 52, 6, '#000000', 'opacity="0.2"')).join('');
    save('areas/hall.svg', 1280, 720, base('#f6e7c8', '#c9a46b') + lockers + rect(900, 200, 180, 320, '#9a6a3f') + rect(1100, 200, 140, 320, '#9a6a3f') + circle(1060, 360, 8, '#f2c14e') + rect(500, 60, 280, 90, '#b5835a', 'rx="10"') + rect(512, 72, 256, 66, '#e6c79c'));
    // The Hall's right half, where the pan arrives: the three classroom doors (their buttons sit on them), each with
    // its coloured sign, a clock, windows, a plant and the trophy cabinet. Wall and floor meet the left half's.
    const classDoor = (cx, sign) => rect(cx - 100, 170, 200, 350, '#8a5d3a', 'rx="8"') + rect(cx - 88, 182, 176, 338, '#b07a48', 'rx="6"') +
        rect(cx - 64, 206, 128, 90, '#d9f0ff', 'stroke="#8a5d3a" stroke-width="8"') + circle(cx + 66, 420, 9, '#f2c14e') +
        rect(cx - 80, 120, 160, 40, sign, 'rx="10"') + circle(cx - 56, 140, 10, '#ffffff', 'opacity="0.8"');
    save('areas/hall_right.svg', 1280, 720, base('#f6e7c8', '#c9a46b') + rect(0, 512, 1280, 12, '#b08850') +
        rect(0, 60, 1280, 24, '#e8d2a6') + classDoor(307, '#4e9a5e') + classDoor(665, '#3f7fc8') + classDoor(1024, '#8e6fd8') +
        circle(486, 150, 42, '#ffffff', 'stroke="#5b5f6b" stroke-width="8"') + stroke('M486 150 L486 122 M486 150 L506 160', '#3b2b2b', 6) +
        rect(1180, 220, 90, 290, '#9a6a3f', 'rx="6"') + rect(1190, 232, 70, 120, '#d9f0ff') + rect(1190, 370, 70, 120, '#d9f0ff') +
        poly('1225,250 1240,290 1210,290', '#f2c14e') + rect(1218, 290, 14, 20, '#f2c14e') + circle(1212, 420, 14, '#c0c0c0') + circle(1240, 440, 12, '#d08a3a') +
        rect(28, 430, 70, 90, '#c9613f', 'rx="10"') + circle(63, 380, 56, '#5aa469') + circle(36, 410, 34, '#4a8a57') + circle(92, 410, 34, '#4a8a57') +
        rect(140, 560, 1000, 24, '#b89058', 'opacity="0.5"') + ellipse(845, 600, 120, 18, '#000000', 'opacity="0.08"'));
    save('areas/main.svg', 1280, 720, base('#e5f0da', '#d9c29c') + rect(380, 80, 520, 260, '#2f5a45', 'stroke="#8a5d3a" stroke-width="14"') + stroke('M430 150 Q520 110 600 160', '#ffffff', 6) + windowAt(60) + windowAt(1000) + desks(480, 4));
    save('areas/math.svg', 1280, 720, base('#e4e8f7', '#cdb48a') + rect(300, 70, 680, 280, '#ffffff', 'stroke="#6b7fb0" stroke-width="14"') +
        stroke('M380 150 L440 150 M410 120 L410 180', '#d8363a', 10) + stroke('M520 150 L580 150', '#3f6fb0', 10) + stroke('M660 120 L720 180 M720 120 L660 180', '#3fae5a', 10) +
        poly('820,190 870,110 920,190', 'none', 'stroke="#f4a93b" stroke-width="8"') + circle(470, 270, 40, 'none', 'stroke="#7a5cc4" stroke-width="8"') + rect(600, 240, 80, 60, 'none', 'stroke="#e0564f" stroke-width="8"') + desks(480, 4));
    // The demo module's locations.
    save('areas/schoolyard.svg', 1280, 720, rect(0, 0, 1280, 720, '#bfe3ff') + rect(0, 470, 1280, 250, '#8fcf6a') + circle(1120, 110, 60, '#ffe066') +
        rect(60, 200, 420, 270, '#e8b07a') + poly('40,200 270,90 500,200', '#b5532f') + rect(230, 330, 80, 140, '#9a6a3f') + [100, 340].map((x) => rect(x, 240, 100, 70, '#bfe3ff', 'stroke="#ffffff" stroke-width="8"')).join('') +
        rect(820, 300, 24, 170, '#8a5d3a') + circle(832, 260, 90, '#5aa469') + circle(780, 300, 60, '#5aa469') + circle(890, 300, 60, '#5aa469') +
        stroke('M620 600 L620 520 L700 520 L700 600', '#ffffff', 8) + ellipse(640, 650, 200, 20, '#7dbb5a'));
    save('areas/library.svg', 1280, 720, base('#f2e6d0', '#b98f5e') +
        Array.from({ length: 3 }, (_, s) => rect(80 + s * 400, 100, 320, 400, '#8a5d3a') +
            Array.from({ length: 4 }, (_, r) => rect(92 + s * 400, 130 + r * 92, 296, 10, '#6e4828') +
                Array.from({ length: 9 }, (_, b) => rect(100 + s * 400 + b * 32, 80 + r * 92 + (b % 3) * 6, 24, 50 - (b % 3) * 6, ['#e0564f', '#4f8fd8', '#f4a93b', '#5aa469', '#8e6fd8'][(b + r + s) % 5])).join('')).join('')).join('') +
        rect(460, 560, 360, 24, '#a9743f') + rect(480, 584, 16, 90, '#8a5d3a') + rect(784, 584, 16, 90, '#8a5d3a'));
    save('areas/computer.svg', 1280, 720, base('#e6e1f2', '#b9b3c9') + Array.from({ length: 4 }, (_, i) => rect(150 + i * 270, 360, 150, 100, '#2d2d3a', 'rx="8"') + rect(162 + i * 270, 372, 126, 76, ['#5ad1ff', '#9bd27a', '#ffd54a', '#ff8fb1'][i]) + rect(215 + i * 270, 460, 20, 24, '#2d2d3a')).join('') + desks(484, 4, 120, 270) + windowAt(530));
}

// ---- Gems and interface ---------------------------------------------------------------------------------------

function makeGemsAndUi() {
    ['#4fc3f7', '#e0564f', '#66bb6a', '#f4a93b'].forEach((c, i) => {
        save(`gems/gem_${i}.svg`, 128, 128, poly('64,8 112,48 64,120 16,48', c) + poly('64,8 88,48 64,120 40,48', '#ffffff', 'opacity="0.35"') + poly('16,48 112,48 64,8', '#ffffff', 'opacity="0.25"'));
    });
    save('ui/speech_bubble.svg', 96, 80, pathD('M12 8 L84 8 Q92 8 92 16 L92 48 Q92 56 84 56 L40 56 L24 74 L26 56 L12 56 Q4 56 4 48 L4 16 Q4 8 12 8 Z', '#ffffff', 'stroke="#3b2b2b" stroke-width="3"') + circle(30, 32, 5, '#3b2b2b') + circle(48, 32, 5, '#3b2b2b') + circle(66, 32, 5, '#3b2b2b'));
    save('ui/choice_bubble.svg', 160, 64, rect(4, 4, 152, 56, '#fff8e6', 'rx="28" stroke="#f4a93b" stroke-width="4"'));
    save('ui/button.svg', 320, 96, rect(4, 8, 312, 84, '#c9862e', 'rx="24"') + rect(4, 4, 312, 80, '#f4a93b', 'rx="24"'));
    save('ui/button_round.svg', 96, 96, circle(48, 52, 42, '#c9862e') + circle(48, 48, 42, '#f4a93b'));
    save('ui/arrow_left.svg', 96, 96, circle(48, 48, 44, '#ffffff', 'opacity="0.85"') + poly('60,20 28,48 60,76', '#3b2b2b'));
    save('ui/arrow_right.svg', 96, 96, circle(48, 48, 44, '#ffffff', 'opacity="0.85"') + poly('36,20 68,48 36,76', '#3b2b2b'));
    // The one continue control: an orange arrow with a dark rim (a plain shape, so stretching it keeps it an arrow).
    save('ui/continue.svg', 64, 64, poly('14,8 56,32 14,56', '#f4a93b', 'stroke="#c9862e" stroke-width="5" stroke-linejoin="round"'));
    save('ui/options.svg', 96, 96, Array.from({ length: 8 }, (_, i) => rect(42, 6, 12, 22, '#5b5f6b', `transform="rotate(${i * 45} 48 48)"`)).join('') + circle(48, 48, 28, '#5b5f6b') + circle(48, 48, 12, '#ffffff'));
    save('ui/panel.svg', 640, 480, rect(0, 0, 640, 480, '#fdf3df', 'rx="32" stroke="#c99a5b" stroke-width="8"'));
    save('ui/dialog_panel.svg', 1200, 300, rect(0, 0, 1200, 300, '#fffaf0', 'rx="28" stroke="#c99a5b" stroke-width="8"'));
    save('ui/portrait_frame.svg', 256, 256, rect(4, 4, 248, 248, '#fdf3df', 'rx="36" stroke="#c99a5b" stroke-width="8"'));
    save('ui/curtain.svg', 1280, 720, rect(0, 0, 1280, 720, '#9e2a2b') + Array.from({ length: 16 }, (_, i) => rect(i * 80 + 30, 0, 20, 720, '#7d1f20')).join('') + rect(0, 0, 1280, 60, '#f2c14e'));
    save('ui/fade.svg', 1280, 720, rect(0, 0, 1280, 720, '#000000'));
    save('ui/blur.svg', 1280, 720, rect(0, 0, 1280, 720, '#1c2333', 'opacity="0.55"'));
    save('ui/timer.svg', 220, 80, rect(0, 0, 220, 80, '#2d2d3a', 'rx="20"') + circle(40, 40, 24, '#ffffff') + stroke('M40 40 L40 24 M40 40 L52 46', '#2d2d3a', 5));
}

const GROUPS = { avatar: makeAvatar, characters: makeCharacters, choices: makeChoices, cutscenes: makeCutscenes, areas: makeAreas, ui: makeGemsAndUi };
const wanted = process.argv.slice(2);
for (const name of wanted) {
    if (!(name in GROUPS)) {
        console.error(`make-images: unknown group ${name} (${Object.keys(GROUPS).join(', ')})`);
        process.exit(2);
    }
}
for (const [name, make] of Object.entries(GROUPS)) if (wanted.length === 0 || wanted.includes(name)) make();
console.log(`make-images: ${written} pictures` + (kept ? `, ${kept} replaced by hand kept` : ''));
