// A pupil's avatar from the seven indexes the room server reports (upper body, hair, back hair, expression,
// glasses, trousers, shoes), drawn from the game's own pictures (served at /api/avatars/) stacked as the game's
// avatar composer stacks them. Each index steps through its table with wrap-around, as in the game.
const SKINS = ['Black', 'White', 'Yellow'];
const HAIR_COLOURS = ['Black', 'Brown', 'Gold', 'Red'];
const SHORT_STYLES = 5;
const LONG_FRONT = [1, 2, 1, 2];
const LONG_BACK = [1, 2, 2, 1];

function numbered(folder, count) {
    return Array.from({ length: count }, (_, i) => `${folder}${i + 1}`);
}

function hairGroups(back) {
    const table = [];
    for (const colour of HAIR_COLOURS) {
        for (let p = 0; p < SHORT_STYLES; p += 1) {
            // A short style has no back hair: the game shows a picture that draws nothing there.
            table.push(back ? `Face/Glasses/${p + 1}` : `Hair/Short/${colour}/${p + 1}`);
        }
        for (let p = 0; p < LONG_FRONT.length; p += 1) {
            table.push(`Hair/Long/${back ? 'Back' : 'Front'}/${colour}/${back ? LONG_BACK[p] : LONG_FRONT[p]}`);
        }
    }
    return table;
}

export const TABLES = {
    upperBody: Array.from({ length: 21 }, (_, i) => `UpperBody/${SKINS[i % 3]}/${Math.floor(i / 3) + 1}`),
    hair: hairGroups(false),
    backHair: hairGroups(true),
    expression: numbered('Face/Expressions/', 9),
    glasses: numbered('Face/Glasses/', 6),
    trousers: numbered('LowerBody/Trousers/', 4),
    shoes: numbered('LowerBody/Shoes/', 4),
};
const ORDER = ['upperBody', 'hair', 'backHair', 'expression', 'glasses', 'trousers', 'shoes'];
// Back to front, as the composer's layers lie.
const DRAWN = ['backHair', 'shoes', 'trousers', 'upperBody', 'expression', 'hair', 'glasses'];

export function pictureOf(part, index) {
    const table = TABLES[part];
    const i = ((Number(index) || 0) % table.length + table.length) % table.length;
    return `/api/avatars/${table[i]}.svg`;
}

export function avatarFigure(indexes, label) {
    const figure = document.createElement('span');
    figure.className = 'avatar';
    figure.setAttribute('role', 'img');
    figure.setAttribute('aria-label', label);
    const values = Array.isArray(indexes) ? indexes : [];
    for (const part of DRAWN) {
        const img = document.createElement('img');
        img.src = pictureOf(part, values[ORDER.indexOf(part)]);
        img.alt = '';
        img.decoding = 'async';
        figure.append(img);
    }
    return figure;
}
