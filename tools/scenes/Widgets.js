// The look shared by the scenes: colours, labels, buttons, input fields and panels, each a few objects of the scene
// format with the string-table key of its text.
'use strict';

const { text, box } = require('./SceneBuilder');

const COLOURS = {
    panel: '#FFF8EC',
    panelDark: '#2B2F4AE6',
    ink: '#3B2B2B',
    light: '#FFFFFF',
    accent: '#E0564F',
    blue: '#3F7FC8',
    green: '#4E9A5E',
    field: '#FFFFFF',
    shade: '#00000099',
};

// A label with a string-table key (English text until the localization service has read its tables).
function label(scene, objectPath, key, layout, style = {}) {
    scene.obj(objectPath, {
        layout,
        text: { text: key ? text(key) : style.literal || '', color: style.color || COLOURS.ink, size: style.size || 24,
            bold: !!style.bold, alignment: style.alignment || 'center' },
    });
    if (key) scene.comp(objectPath, 'LocalizedText', { key });
    return objectPath;
}

// A button: a picture with a label on it. `colour` tints the picture.
function button(scene, objectPath, key, layout, style = {}) {
    // A coloured button is a rounded panel of that colour; the others wear the orange button picture.
    scene.obj(objectPath, {
        layout,
        ...(style.hidden ? { active: false } : {}),
        ...(style.colour && !style.sprite ? { panel: { color: style.colour, cornerRadius: 18 } }
            : { image: { sprite: style.sprite || 'images/ui/button.svg', color: '#FFFFFF' } }),
        button: { interactable: true },
    });
    if (key || style.literal)
        label(scene, objectPath + '/Label', key, { anchorMin: [0, 0], anchorMax: [1, 1], offsetMin: [10, 4], offsetMax: [-10, -4] },
            { size: style.size || 26, bold: true, color: style.textColour || COLOURS.light, literal: style.literal });
    return objectPath;
}

// A text input field with a hint (the label's text, shown while the field is empty); a password field shows dots.
function field(scene, objectPath, hintKey, layout, options = {}) {
    scene.obj(objectPath, {
        layout,
        panel: { color: COLOURS.field, cornerRadius: 12 },
        text: { text: hintKey ? text(hintKey) : '', color: COLOURS.ink, size: options.size || 26, alignment: 'left' },
        inputField: { text: '', characterLimit: options.limit || 0,
            contentType: options.integer ? 'integer' : options.password ? 'password' : 'standard' },
    });
    // The hint follows the selected language like any label.
    if (hintKey) scene.comp(objectPath, 'LocalizedText', { key: hintKey });
    return objectPath;
}

// A rounded panel.
function panel(scene, objectPath, layout, options = {}) {
    scene.obj(objectPath, {
        layout,
        ...(options.hidden ? { active: false } : {}),
        panel: { color: options.colour || COLOURS.panel, cornerRadius: options.radius === undefined ? 28 : options.radius },
        ...(options.animator ? { animator: options.animator } : {}),
    });
    return objectPath;
}

// An empty grouping object that fills its parent (or the given layout).
function group(scene, objectPath, layout, options = {}) {
    scene.obj(objectPath, { ...(layout ? { layout } : {}), ...(options.hidden ? { active: false } : {}), ...(options.animator ? { animator: options.animator } : {}) });
    return objectPath;
}

function picture(scene, objectPath, sprite, layout, options = {}) {
    scene.obj(objectPath, {
        layout,
        ...(options.hidden ? { active: false } : {}),
        image: { sprite, color: options.colour || '#FFFFFF' },
        ...(options.button ? { button: { interactable: true } } : {}),
        ...(options.animator ? { animator: options.animator } : {}),
    });
    return objectPath;
}

// A full-screen curtain that rises when a scene opens and drops before one is left.
function curtain(scene, objectPath) {
    // Without the component that raises it, the curtain would cover the scene for good.
    scene.obj(objectPath, {
        ...(scene.has('SceneChange') ? {} : { active: false }),
        image: { sprite: 'images/ui/curtain.svg', color: '#FFFFFF' },
        animator: { states: { default: 0, OpenPanel: 1.0, ClosePanel: 1.0 }, state: 'default' },
    });
    return objectPath;
}

// The four language buttons, each named in its own language, with a mark beside the chosen one
// (LocaleMarks on the row). Returns the buttons; bind them to the scene's LocaleSelector once it is placed.
const LANGUAGES = ['English', 'Nederlands', 'Ελληνικά', 'Italiano'];
function languageRow(scene, objectPath, layout) {
    group(scene, objectPath, layout);
    const buttons = [], marks = [];
    // Two by two, so that each name has room on a small screen.
    LANGUAGES.forEach((name, i) => {
        const x0 = 0.02 + (i % 2) * 0.5, y0 = Math.floor(i / 2) * 0.5;
        const b = button(scene, `${objectPath}/Language${i}`, null, box(x0, y0, x0 + 0.38, y0 + 0.44), { literal: name, colour: COLOURS.green, size: 20 });
        marks.push(panel(scene, `${objectPath}/Chosen${i}`, box(x0 + 0.39, y0 + 0.12, x0 + 0.45, y0 + 0.32), { colour: COLOURS.accent, radius: 6 }));
        buttons.push(b);
    });
    scene.comp(objectPath, 'LocaleMarks', { marks });
    return buttons;
}

module.exports = { COLOURS, LANGUAGES, label, button, field, panel, group, picture, curtain, languageRow };
