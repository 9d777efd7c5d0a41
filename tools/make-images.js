#!/usr/bin/env node
// Writes the game's generated pictures under assets/images/: the avatar layers, the characters and their
// portraits, the choice pictures, the cut-scene frames, the school areas, gems and interface pieces.
// Flat shapes only (no <text>), so the game's SVG renderer draws them. Run: node tools/make-images.js
'use strict';

const fs = require('fs');
const path = require('path');

const out = path.join(__dirname, '..', 'assets', 'images');
let written = 0;
function save(file, width, height, body) {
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

// ---- Cut-scenes (640 x 360, three frames each) ----------------------------------------------------------------

// A small pupil: x, y of the feet, shirt and hair colours, an optional mood and lean.
// With back set the pupil is seen from behind: hair over the whole head, no face.
function kid(x, y, shirt, hair, { skin = '#f3cfb1', mood = 'happy', lean = 0, scale = 1, back = false } = {}) {
    const m = mood === 'sad' ? stroke('M-8 -92 Q0 -98 8 -92', INK, 2.5) : mood === 'cross' ? stroke('M-8 -94 L8 -94', INK, 3) : stroke('M-8 -96 Q0 -89 8 -96', INK, 2.5);
    const body = rect(-10, -30, 8, 30, '#3f4a6b') + rect(2, -30, 8, 30, '#3f4a6b') + rect(-16, -70, 32, 44, shirt, 'rx="8"') +
        circle(0, -100, 20, skin) + (back ? circle(0, -102, 21, hair) :
        pathD('M-21 -102 Q0 -134 21 -102 Q10 -114 -21 -102 Z', hair) + circle(-7, -103, 2.5, INK) + circle(7, -103, 2.5, INK) + m);
    return group(`translate(${x} ${y}) rotate(${lean}) scale(${scale})`, body);
}
const floor = (colour = '#e8dcc8', wall = '#cfe6f5') => rect(0, 0, 640, 360, wall) + rect(0, 250, 640, 110, colour);
const desk = (x, y) => rect(x, y, 120, 14, '#a9743f') + rect(x + 8, y + 14, 10, 50, '#8a5d3a') + rect(x + 102, y + 14, 10, 50, '#8a5d3a');
const book = (x, y, c, r = 0) => rect(x, y, 34, 10, c, `rx="2" transform="rotate(${r} ${x + 17} ${y + 5})"`);
const door = (x) => rect(x, 120, 80, 130, '#9a6a3f') + circle(x + 66, 190, 5, '#f2c14e');
const goal = (x) => stroke(`M${x} 250 L${x} 170 L${x + 70} 170 L${x + 70} 250`, '#ffffff', 6);
const ball = (x, y) => circle(x, y, 11, '#ffffff', 'stroke="#333" stroke-width="2"');
const witch = (x, y, s = 1) => group(`translate(${x} ${y}) scale(${s})`, poly('0,-120 -40,0 40,0', '#4b2a7b') + circle(0, -130, 18, '#9bd27a') + poly('-34,-142 34,-142 0,-200', '#2a1847') + rect(-40, -146, 80, 8, '#2a1847') + circle(-6, -132, 2.5, INK) + circle(6, -132, 2.5, INK));
const stars = (n, seed) => Array.from({ length: n }, (_, i) => poly(starPoints(60 + ((i * 97 + seed * 31) % 520), 40 + ((i * 53 + seed * 17) % 180), 9), '#ffe066')).join('');
function starPoints(cx, cy, r) {
    const pts = [];
    for (let i = 0; i < 10; i++) {
        const a = (Math.PI / 5) * i - Math.PI / 2;
        const rr = i % 2 ? r * 0.45 : r;
        pts.push(`${(cx + rr * Math.cos(a)).toFixed(1)},${(cy + rr * Math.sin(a)).toFixed(1)}`);
    }
    return pts.join(' ');
}
const bubble = (x, y, w = 70) => ellipse(x, y, w / 2, 20, '#ffffff', 'stroke="#999" stroke-width="2"') + circle(x - 12, y, 3, '#999') + circle(x, y, 3, '#999') + circle(x + 12, y, 3, '#999');
const R = { shirt: '#f2f2f2', hair: HAIR.Red }; // Robert
const D = { shirt: '#4f8fd8', hair: HAIR.Black, skin: SKINS.Black }; // Dennis
const T = { shirt: '#5aa469', hair: HAIR.Brown, skin: SKINS.Yellow }; // Tom
const A = { shirt: '#8e6fd8', hair: HAIR.Black, skin: SKINS.Yellow }; // Amira
const E = { shirt: '#c76bc2', hair: HAIR.Gold }; // Erica
const k = (who, x, y, opts = {}) => kid(x, y, who.shirt, who.hair, { skin: who.skin || '#f3cfb1', ...opts });

const CUTSCENES = {
    DropTheBook: [
        floor() + desk(260, 200) + book(280, 186, '#d8363a') + book(284, 176, '#3f6fb0') + book(282, 166, '#3fae5a') + k(R, 360, 300),
        floor() + desk(260, 200) + book(300, 230, '#d8363a', 40) + book(250, 220, '#3f6fb0', -30) + book(330, 250, '#3fae5a', 70) + k(R, 360, 300, { mood: 'sad' }) + k(T, 160, 300, { lean: 15 }),
        floor() + desk(260, 200) + book(240, 290, '#d8363a') + book(300, 300, '#3f6fb0', 10) + book(350, 296, '#3fae5a', -8) + k(R, 420, 300, { mood: 'sad' }) + k(E, 120, 300) + k(T, 60, 300),
    ],
    LeaveClass: [
        floor() + door(520) + k(R, 300, 300, { mood: 'sad' }) + k(T, 140, 300),
        floor() + door(520) + k(R, 450, 300, { mood: 'sad', lean: 6 }) + k(T, 140, 300, { mood: 'sad' }),
        floor() + door(520) + rect(520, 120, 80, 130, '#2d2d2d') + k(T, 140, 300, { mood: 'sad' }),
    ],
    Kid_left_alone: [
        floor('#8fcf6a', '#bfe3ff') + rect(60, 230, 120, 14, '#9a6a3f') + k(R, 120, 250, { mood: 'sad', scale: 0.9 }) + k(D, 420, 300) + k(T, 500, 300) + ball(460, 290),
        floor('#8fcf6a', '#bfe3ff') + rect(60, 230, 120, 14, '#9a6a3f') + k(R, 120, 250, { mood: 'sad', scale: 0.9 }) + k(D, 380, 300) + k(T, 540, 300) + ball(520, 260),
        floor('#8fcf6a', '#bfe3ff') + rect(60, 230, 120, 14, '#9a6a3f') + k(R, 120, 250, { mood: 'sad', scale: 0.9 }) + k(E, 230, 300) + bubble(230, 160),
    ],
    football: [
        floor('#8fcf6a', '#bfe3ff') + goal(40) + goal(530) + k(T, 320, 300) + k(D, 200, 300) + k(R, 260, 300) + k(E, 380, 300) + k(A, 440, 300),
        floor('#8fcf6a', '#bfe3ff') + goal(40) + goal(530) + k(T, 320, 300) + k(R, 400, 300) + k(E, 460, 300) + k(A, 520, 300) + k(D, 140, 300),
        floor('#8fcf6a', '#bfe3ff') + goal(40) + goal(530) + k(T, 380, 300) + k(R, 440, 300) + k(E, 500, 300) + k(A, 560, 300) + k(D, 110, 300, { mood: 'sad' }) + ball(300, 290),
    ],
    argument: [
        floor('#8fcf6a', '#bfe3ff') + k(D, 250, 300, { mood: 'cross' }) + k(T, 390, 300, { mood: 'cross' }),
        floor('#8fcf6a', '#bfe3ff') + k(D, 270, 300, { mood: 'cross', lean: 8 }) + k(T, 370, 300, { mood: 'cross', lean: -8 }) + poly(starPoints(320, 150, 30), '#ff6b4a'),
        floor('#8fcf6a', '#bfe3ff') + k(D, 220, 300, { mood: 'sad' }) + k(T, 420, 300, { mood: 'sad' }) + k(E, 320, 300),
    ],
    Foreign: [
        floor() + k(A, 320, 300) + k(T, 120, 300) + k(R, 520, 300),
        floor() + k(A, 320, 300, { mood: 'sad' }) + k(T, 120, 300, { lean: -6 }) + bubble(150, 150) + bubble(90, 110, 50),
        floor() + k(A, 320, 300, { mood: 'sad' }) + k(T, 120, 300) + bubble(150, 150) + circle(320, 150, 26, '#ffffff', 'stroke="#999" stroke-width="2"') + stroke('M312 138 Q320 128 328 138 Q330 148 320 152 L320 158', '#999', 4),
    ],
    traditional_clothing: [
        floor() + k(A, 320, 300),
        floor() + k(A, 320, 300) + pathD('M290 232 L350 232 L376 300 L264 300 Z', '#d23f5f') + [280, 300, 320, 340, 360].map((x) => circle(x, 290, 5, '#ffd54a')).join(''),
        floor() + k(A, 320, 300) + pathD('M290 232 L350 232 L376 300 L264 300 Z', '#d23f5f') + [280, 300, 320, 340, 360].map((x) => circle(x, 290, 5, '#ffd54a')).join('') + pathD('M336 246 Q350 236 362 246 Q350 252 336 246 Z', '#3fae5a') + k(E, 470, 300) + k(R, 160, 300),
    ],
    Witch_Intro: [
        rect(0, 0, 640, 360, '#2a2a4a') + stars(8, 1),
        rect(0, 0, 640, 360, '#2a2a4a') + stars(8, 1) + circle(320, 200, 90, '#6b3fa0', 'opacity="0.6"') + witch(320, 300, 0.7),
        rect(0, 0, 640, 360, '#2a2a4a') + stars(12, 3) + witch(320, 320) + k(R, 100, 340, { back: true }) + k(D, 200, 340, { back: true }) + k(E, 460, 340, { back: true }) + k(A, 550, 340, { back: true }),
    ],
    Leader: [
        floor('#8fcf6a', '#bfe3ff') + k(T, 320, 300, { scale: 1.15 }) + k(R, 160, 300) + k(D, 220, 300) + k(E, 440, 300),
        floor('#8fcf6a', '#bfe3ff') + k(T, 320, 300, { scale: 1.15 }) + stroke('M336 200 L380 160', T.shirt, 10) + k(R, 160, 300) + k(D, 220, 300) + k(E, 440, 300),
        floor('#8fcf6a', '#bfe3ff') + k(T, 320, 300, { scale: 1.15 }) + k(E, 390, 300) + k(R, 450, 300) + k(D, 140, 300, { mood: 'sad' }),
    ],
    Throw_Books: [
        floor() + desk(120, 200) + k(T, 180, 300) + k(R, 520, 300) + book(150, 186, '#d8363a'),
        floor() + desk(120, 200) + k(T, 180, 300, { lean: -10 }) + k(R, 520, 300, { mood: 'sad' }) + book(300, 120, '#d8363a', 120) + book(380, 150, '#3f6fb0', 60),
        floor() + desk(120, 200) + k(T, 180, 300) + k(R, 520, 300, { mood: 'sad' }) + book(470, 296, '#d8363a', 10) + book(560, 300, '#3f6fb0', -20),
    ],
    Food: [
        floor() + desk(260, 220) + k(A, 320, 300) + rect(290, 200, 60, 22, '#e0e0e0', 'rx="4"'),
        floor() + desk(260, 220) + k(A, 320, 300) + rect(290, 200, 60, 22, '#e0e0e0', 'rx="4"') + [300, 316, 332].map((x) => ellipse(x, 198, 8, 5, '#4f7a2a')).join('') + stroke('M310 180 Q300 160 312 140', '#bbb', 3) + stroke('M330 180 Q320 160 332 140', '#bbb', 3),
        floor() + desk(260, 220) + k(A, 320, 300, { mood: 'sad' }) + k(T, 140, 300, { mood: 'cross' }) + [300, 316, 332].map((x) => ellipse(x, 198, 8, 5, '#4f7a2a')).join(''),
    ],
    Lunch: [
        floor() + rect(140, 220, 360, 16, '#c9925a') + k(E, 220, 300) + k(D, 300, 300) + k(A, 560, 300, { mood: 'sad' }),
        floor() + rect(140, 220, 360, 16, '#c9925a') + k(E, 220, 300) + k(D, 300, 300) + k(A, 470, 300),
        floor() + rect(140, 220, 360, 16, '#c9925a') + k(E, 220, 300) + k(D, 300, 300) + k(A, 380, 300) + k(R, 450, 300) + stars(3, 5),
    ],
    WherDoYouGo: [
        floor() + rect(60, 220, 200, 16, '#c9925a') + rect(380, 220, 200, 16, '#c9925a') + k(T, 120, 300) + k(R, 480, 300) + k(A, 320, 320),
        floor() + rect(60, 220, 200, 16, '#c9925a') + rect(380, 220, 200, 16, '#c9925a') + k(T, 120, 300) + k(R, 480, 300) + k(A, 320, 320, { mood: 'sad', lean: -8 }),
        floor() + rect(60, 220, 200, 16, '#c9925a') + rect(380, 220, 200, 16, '#c9925a') + k(T, 120, 300) + k(R, 480, 300) + k(A, 320, 320, { mood: 'sad', lean: 8 }) + circle(320, 160, 22, '#ffffff', 'stroke="#999" stroke-width="2"'),
    ],
    witch_win: [
        rect(0, 0, 640, 360, '#2a2a4a') + witch(320, 300, 0.8) + k(R, 120, 340) + k(D, 200, 340) + k(A, 440, 340) + k(E, 520, 340),
        rect(0, 0, 640, 360, '#3a3a6a') + witch(320, 300, 0.5) + k(R, 160, 340) + k(D, 240, 340) + k(A, 400, 340) + k(E, 480, 340) + stars(6, 4),
        rect(0, 0, 640, 360, '#bfe3ff') + rect(0, 300, 640, 60, '#8fcf6a') + k(R, 200, 340) + k(D, 280, 340) + k(A, 360, 340) + k(E, 440, 340) + stars(10, 6),
    ],
};

function makeCutscenes() {
    // The cut-scene picture's resting state: an empty frame, shown until a cut-scene's own state plays.
    save('cutscenes/default/1.svg', 640, 360, rect(0, 0, 640, 360, '#ffffff'));
    for (const [state, frames] of Object.entries(CUTSCENES)) {
        frames.forEach((body, i) => save(`cutscenes/${state}/${i + 1}.svg`, 640, 360, body));
    }
}

// ---- School areas (1280 x 720) --------------------------------------------------------------------------------

function makeAreas() {
    const base = (wall, floorColour) => rect(0, 0, 1280, 720, wall) + rect(0, 520, 1280, 200, floorColour);
    const windowAt = (x) => rect(x, 110, 220, 200, '#bfe3ff', 'stroke="#ffffff" stroke-width="12"') + rect(x + 104, 110, 12, 200, '#ffffff');
    const desks = (y, n, start = 140, gap = 280) => Array.from({ length: n }, (_, i) => rect(start + i * gap, y, 180, 24, '#a9743f') + rect(start + i * gap + 14, y + 24, 14, 90, '#8a5d3a') + rect(start + i * gap + 152, y + 24, 14, 90, '#8a5d3a')).join('');
    const lockers = Array.from({ length: 8 }, (_, i) => rect(80 + i * 90, 220, 84, 300, ['#e0564f', '#4f8fd8', '#f4a93b', '#5aa469'][i % 4]) + rect(96 + i * 90, 250, 52, 6, '#000000', 'opacity="0.2"')).join('');
    save('areas/hall.svg', 1280, 720, base('#f6e7c8', '#c9a46b') + lockers + rect(900, 200, 180, 320, '#9a6a3f') + rect(1100, 200, 140, 320, '#9a6a3f') + circle(1060, 360, 8, '#f2c14e') + rect(500, 60, 280, 90, '#b5835a', 'rx="10"') + rect(512, 72, 256, 66, '#e6c79c'));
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

makeAvatar();
makeCharacters();
makeChoices();
makeCutscenes();
makeAreas();
makeGemsAndUi();
console.log(`make-images: ${written} pictures`);
