// Pieces every scene has: the main camera with its backdrop and aspect fitting, the canvas variants of the screen
// shapes, and the managers (language, sound, log file, quit key, opening curtain).
'use strict';

const fs = require('fs');
const path = require('path');
const { box, at } = require('./SceneBuilder');
const { COLOURS, label, panel, picture } = require('./Widgets');

const ROOT = path.join(__dirname, '..', '..');

// The camera letterboxes to a landscape tablet's 16:10; its backdrop is drawn in the viewport, the canvas over the
// whole screen.
function cameraAndBackdrop(s, backdrop) {
    s.obj('MainCamera', { camera: { viewport: [0, 0, 1, 1], clearColor: '#000000', main: true } });
    picture(s, 'MainCamera/Backdrop', backdrop, undefined, { colour: '#C8CCDA' });
    s.comp('MainCamera', 'AspectRatioController', { targetAspectRatio: 1.6 });
}

// The title band in one layout per screen shape: across the top on 4:3 and 16:10, in a side column on 16:9, and
// narrower columns on the wider phones.
function titleVariants(s, titleKey, holder = false) {
    s.obj('Variants');
    const variants = holder
        ? { canvas1_5: [0.3, 0.015, 0.7, 0.085], canvas1_6: [0.3, 0.015, 0.7, 0.085], canvas1_777: [0.005, 0.015, 0.15, 0.1],
            canvas2: [0.005, 0.015, 0.13, 0.1], canvas2_1: [0.005, 0.015, 0.12, 0.1], canvas2_2: [0.005, 0.015, 0.11, 0.1] }
        : { canvas1_6: [0.3, 0.02, 0.7, 0.15], canvas1_777: [0.01, 0.02, 0.24, 0.3], canvas2: [0.01, 0.02, 0.22, 0.3],
            canvas2_1: [0.01, 0.02, 0.2, 0.3] };
    const fields = {};
    for (const [name, [x0, y0, x1, y1]] of Object.entries(variants)) {
        const objectPath = `Variants/${name[0].toUpperCase()}${name.slice(1)}`;
        s.obj(objectPath);
        panel(s, `${objectPath}/Banner`, box(x0, y0, x1, y1), { colour: COLOURS.panelDark, radius: 20 });
        label(s, `${objectPath}/Banner/Title`, titleKey, box(0, 0, 1, 1, 8), { size: holder ? 22 : 34, bold: true, color: COLOURS.light });
        fields[name] = objectPath;
    }
    s.comp('Variants', holder ? 'CanvasHolderController' : 'CanvasControler', fields);
}

function soundsIn(folder) {
    const dir = path.join(ROOT, 'assets', folder);
    if (!fs.existsSync(dir)) return [];
    return fs.readdirSync(dir).filter((f) => f.endsWith('.ogg')).sort().map((f) => [f.slice(0, -4), `${folder}/${f}`]);
}

// Language, log file, quit key, the opening curtain, and the one sound player (its own root: it is kept across
// scene loads).
function managers(s, curtainPath) {
    if (!s.paths.has('Managers')) s.obj('Managers');
    s.comp('Managers', 'LocaleSelector', {});
    if (!s.components.some((c) => c.type === 'XAPIManager')) s.comp('Managers', 'XAPIManager', {});
    s.comp('Managers', 'DebugLogToFile', {});
    s.comp('Managers', 'QuitGameOnKeypress', { key: 27 });
    if (curtainPath) s.comp('Managers', 'SceneChange', { scenePanel: curtainPath, sceneAnimator: curtainPath });
    s.obj('AudioManager');
    s.obj('AudioManager/Music', { audioSource: { volume: 0.6, loop: true } });
    s.obj('AudioManager/Sfx', { audioSource: { volume: 1 } });
    s.obj('AudioManager/Voices', { audioSource: { volume: 1 } });
    s.comp('AudioManager', 'AudioManager', {
        musicSounds: soundsIn('audio/music'), sfxSounds: soundsIn('audio/sfx'), voiceSounds: soundsIn('audio/voices/en'),
        musicSource: 'AudioManager/Music', sfxSource: 'AudioManager/Sfx', voiceSource: 'AudioManager/Voices',
    });
}

module.exports = { cameraAndBackdrop, titleVariants, managers, soundsIn, at };
