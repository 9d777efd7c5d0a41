// A small builder for the scene files under assets/scenes/: objects by path, components with their fields, and
// bindings, written in the order the scene loader reads them. Every component, field, operation and binding is checked
// against the registrations in the game's sources; anything that does not resolve stops the build with an error, so
// a scene never silently loses a part.
'use strict';

const fs = require('fs');
const path = require('path');

const ROOT = path.join(__dirname, '..', '..');
const GAME_FOLDERS = ['dialogue', 'records', 'profile', 'world', 'avatar', 'rooms', 'play', 'shell'];

// Registered component names and their declared fields and operations, read from the sources.
function readRegistry() {
    const registry = new Map();
    for (const folder of GAME_FOLDERS) {
        const dir = path.join(ROOT, folder);
        if (!fs.existsSync(dir)) continue;
        for (const file of fs.readdirSync(dir)) {
            if (!file.endsWith('.cpp')) continue;
            const text = fs.readFileSync(path.join(dir, file), 'utf8');
            // `Registration<T> name("Name", [](auto& type) { ... });` or, without fields, `name("Name");`.
            const pattern = /ComponentRegistration<\s*(\w+)\s*>\s*\w*\s*\(\s*"(\w+)"\s*(\);|[\s\S]*?\}\);)/g;
            let m;
            while ((m = pattern.exec(text)) !== null) {
                const body = m[3];
                const fields = new Set([...body.matchAll(/\.Field\(\s*"(\w+)"/g)].map((x) => x[1]));
                const operations = new Set([...body.matchAll(/\.Operation\(\s*"(\w+)"/g)].map((x) => x[1]));
                // Fields declared by a shared helper class (`Helper::DeclareFields<T>(type)`) are read from its files.
                for (const helper of body.matchAll(/(\w+)::\w+(?:<[^>]*>)?\s*\(\s*type\s*\)/g)) {
                    for (const ext of ['.h', '.cpp']) {
                        const file = path.join(dir, helper[1] + ext);
                        if (!fs.existsSync(file)) continue;
                        const t = fs.readFileSync(file, 'utf8');
                        for (const f of t.matchAll(/\.Field\(\s*"(\w+)"/g)) fields.add(f[1]);
                        for (const o of t.matchAll(/\.Operation\(\s*"(\w+)"/g)) operations.add(o[1]);
                    }
                }
                registry.set(m[2], { fields, operations, helpers: false });
            }
        }
    }
    return registry;
}

const registry = readRegistry();
const english = JSON.parse(fs.readFileSync(path.join(ROOT, 'assets', 'locales', 'en.json'), 'utf8'));
const notes = [];

class Scene {
    constructor(name) {
        this.name = name;
        this.objects = [];
        this.components = [];
        this.bindings = [];
        this.paths = new Set();
    }

    // An object; `props` are the keys of the scene format (layout, text, image, panel, button, ...).
    obj(objectPath, props = {}) {
        if (objectPath === undefined) throw new Error(`${this.name}: an object without a path`);
        if (this.paths.has(objectPath)) throw new Error(`${this.name}: ${objectPath} twice`);
        const parent = objectPath.includes('/') ? objectPath.slice(0, objectPath.lastIndexOf('/')) : null;
        if (parent && !this.paths.has(parent)) throw new Error(`${this.name}: ${objectPath} before its parent`);
        this.paths.add(objectPath);
        this.objects.push({ path: objectPath, ...props });
        return objectPath;
    }

    has(type) {
        return registry.has(type);
    }

    // A component of a registered type on a listed object, with declared fields only.
    comp(object, type, fields = {}, enabled = true) {
        const known = registry.get(type);
        if (!known) throw new Error(`${this.name}: ${type} on ${object}: no component of that name is registered`);
        if (!this.paths.has(object)) throw new Error(`${this.name}: ${type} on ${object}: no such object`);
        const kept = {};
        for (const [key, value] of Object.entries(fields)) {
            if (!known.fields.has(key) && !known.helpers) throw new Error(`${this.name}: ${type}.${key}: no such field`);
            kept[key] = value;
        }
        const entry = { object, type };
        if (!enabled) entry.enabled = false;
        entry.fields = kept;
        this.components.push(entry);
        return true;
    }

    // A button's click (or an input field's change) bound to a component's operation. The target's component may be
    // added after the binding; every binding is resolved when the scene is written, and one that does not resolve
    // stops the build.
    bind(object, target, component, operation, argument, event = 'click') {
        if (component) {
            const known = registry.get(component);
            if (!known) throw new Error(`${this.name}: ${object} -> ${component}.${operation}: no component of that name is registered`);
            if (!known.operations.has(operation) && !known.helpers) {
                throw new Error(`${this.name}: ${object} -> ${component}.${operation}: no such operation`);
            }
        }
        const entry = { object, event, target };
        if (component) entry.component = component;
        entry.operation = operation;
        if (argument !== undefined) entry.argument = argument;
        this.bindings.push(entry);
        return true;
    }

    // Shows or hides a target on click.
    toggle(object, target, shown) {
        this.bind(object, target, null, 'SetActive', shown);
    }

    // Every binding's source and target exist and the target carries the bound component; returns the problems.
    unresolved() {
        const problems = [];
        const known = (p) => this.paths.has(p) || (this.keptPaths || new Set()).has(p);
        for (const b of this.bindings) {
            const what = `${b.object} -> ${b.target}${b.component ? '.' + b.component : ''}.${b.operation}`;
            if (!this.paths.has(b.object)) problems.push(`${what}: no object ${b.object}`);
            if (!known(b.target)) problems.push(`${what}: no object ${b.target}`);
            else if (b.component && !this.components.some((c) => c.object === b.target && c.type === b.component))
                problems.push(`${what}: ${b.target} has no ${b.component}`);
        }
        return problems;
    }

    write() {
        const problems = this.unresolved();
        if (problems.length > 0) throw new Error(`${this.name}: bindings that do not resolve:\n  ${problems.join('\n  ')}`);
        const lines = ['{'];
        const block = (name, list, last) => {
            lines.push(`  "${name}": [`);
            list.forEach((item, i) => lines.push('    ' + JSON.stringify(item) + (i + 1 < list.length ? ',' : '')));
            lines.push('  ]' + (last ? '' : ','));
        };
        block('objects', this.objects, false);
        block('components', this.components, false);
        block('bindings', this.bindings, true);
        lines.push('}');
        const file = path.join(ROOT, 'assets', 'scenes', this.name + '.json');
        fs.writeFileSync(file, lines.join('\n') + '\n');
        return file;
    }
}

// Layout by fractions of the parent: [x0, y0, x1, y1], with optional pixel insets.
function box(x0, y0, x1, y1, inset = 0) {
    return { anchorMin: [x0, y0], anchorMax: [x1, y1], offsetMin: [inset, inset], offsetMax: [-inset, -inset] };
}

// A rectangle of a fixed size centred at a fraction of the parent.
function at(cx, cy, width, height) {
    return { anchorMin: [cx, cy], anchorMax: [cx, cy], offsetMin: [-width / 2, -height / 2], offsetMax: [width / 2, height / 2] };
}

function text(key) {
    if (!(key in english)) throw new Error(`no text for ${key}`);
    return english[key];
}

module.exports = { Scene, box, at, text, notes, registry };
