// The look shared by the scenes: colours, labels, buttons, input fields and panels, each a few objects of the scene
// format with the string-table key of its text.
'use strict';

const { text } = require('./SceneBuilder');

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

// A text input field with a hint (the label's text, shown while the field is empty).
function field(scene, objectPath, hintKey, layout, options = {}) {
    scene.obj(objectPath, {
        layout,
        panel: { color: COLOURS.field, cornerRadius: 12 },
        text: { text: hintKey ? text(hintKey) : '', color: COLOURS.ink, size: options.size || 26, alignment: 'left' },
        inputField: { text: '', characterLimit: options.limit || 0, contentType: options.integer ? 'integer' : 'standard' },
    });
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

module.exports = { COLOURS, label, button, field, panel, group, picture, curtain };
