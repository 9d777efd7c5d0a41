// The shared shell of the teachers' pages: the page strings in the four languages of the game, the navigation
// (with sign-out and the language picker), and `api`, the one way the pages call the server (it sends the
// session's CSRF token on every change and leads to the sign-in page when the session has ended).
import en from './strings/en.js';
import nl from './strings/nl.js';
import el from './strings/el.js';
import it from './strings/it.js';

export const LANGUAGES = [
    { code: 'en', name: 'English', table: en },
    { code: 'nl', name: 'Nederlands', table: nl },
    { code: 'el', name: 'Ελληνικά', table: el },
    { code: 'it', name: 'Italiano', table: it },
];
const LANGUAGE_KEY = 'larkmoor.teacher.language';
const PAGES = [
    { page: 'modules', href: 'modules.html', text: 'nav.modules' },
    { page: 'classes', href: 'classes.html', text: 'nav.classes' },
    { page: 'live', href: 'live.html', text: 'nav.live' },
    { page: 'data', href: 'data.html', text: 'nav.data' },
];

let csrfToken = '';
const listeners = [];

export function language() {
    let code = '';
    try {
        code = localStorage.getItem(LANGUAGE_KEY) || '';
    } catch {
        code = '';
    }
    return LANGUAGES.some((l) => l.code === code) ? code : 'en';
}

export function setLanguage(code) {
    try {
        localStorage.setItem(LANGUAGE_KEY, code);
    } catch {
        // A browser that keeps nothing still shows the page in the chosen language until it is left.
    }
    document.documentElement.lang = code;
    translate();
    for (const listener of listeners) listener(code);
}

export function onLanguageChange(listener) {
    listeners.push(listener);
}

// The text of `key` in the chosen language (English when that table lacks it), with {name} filled from `values`.
export function t(key, values = {}) {
    const table = LANGUAGES.find((l) => l.code === language()).table;
    const text = table[key] ?? en[key] ?? key;
    return text.replace(/\{(\w+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
}

// Fills every element below `root` that names a string: data-text (its text), data-label (aria-label),
// data-placeholder and data-title.
export function translate(root = document) {
    for (const node of root.querySelectorAll('[data-text]')) node.textContent = t(node.dataset.text);
    for (const node of root.querySelectorAll('[data-label]')) node.setAttribute('aria-label', t(node.dataset.label));
    for (const node of root.querySelectorAll('[data-placeholder]')) node.placeholder = t(node.dataset.placeholder);
    for (const node of root.querySelectorAll('[data-title]')) node.title = t(node.dataset.title);
}

// One call of the server's API: { status, ok, data } with the JSON answer (or null). A change carries the CSRF
// token; an answer 401 (the session ended) leads to the sign-in page.
export async function api(method, path, body) {
    const headers = { Accept: 'application/json' };
    const init = { method, headers, credentials: 'same-origin' };
    if (method !== 'GET' && method !== 'HEAD') headers['X-CSRF-Token'] = csrfToken;
    if (body !== undefined) {
        headers['Content-Type'] = 'application/json';
        init.body = JSON.stringify(body);
    }
    let response;
    try {
        response = await fetch(`/api/${path}`, init);
    } catch {
        return { status: 0, ok: false, data: { error: t('shell.offline') } };
    }
    let data = null;
    if ((response.headers.get('Content-Type') || '').startsWith('application/json')) {
        data = await response.json().catch(() => null);
    }
    if (response.status === 401 && path !== 'session') {
        location.assign('signin.html');
    }
    return { status: response.status, ok: response.ok, data };
}

export function fillLanguagePicker(select) {
    select.replaceChildren(...LANGUAGES.map((l) => {
        const option = document.createElement('option');
        option.value = l.code;
        option.textContent = l.name;
        option.lang = l.code;
        return option;
    }));
    select.value = language();
    select.addEventListener('change', () => setLanguage(select.value));
}

function element(tag, attributes = {}, children = []) {
    const node = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
    node.append(...children);
    return node;
}

function buildShell(page, session) {
    const header = document.getElementById('shell');
    const skip = element('a', { class: 'skip', href: '#main', 'data-text': 'shell.skip' });
    const home = element('a', { class: 'brand', href: './', 'data-text': 'shell.brand' });
    const links = PAGES.map((p) => {
        const link = element('a', { href: p.href, 'data-text': p.text });
        if (p.page === page) link.setAttribute('aria-current', 'page');
        return element('li', {}, [link]);
    });
    const nav = element('nav', { 'data-label': 'shell.navigation' }, [element('ul', {}, links)]);
    const picker = element('select', { id: 'shell-language' });
    const pickerLabel = element('label', { for: 'shell-language', 'data-text': 'shell.language' });
    const who = element('span', { class: 'who' });
    who.textContent = session.teacher;
    const signOut = element('button', { type: 'button', id: 'sign-out', 'data-text': 'shell.signOut' });
    signOut.addEventListener('click', async () => {
        await api('DELETE', 'session');
        location.assign('signin.html');
    });
    const tools = element('div', { class: 'tools' }, [pickerLabel, picker, who, signOut]);
    header.replaceChildren(skip, home, nav, tools);
    fillLanguagePicker(picker);
}

// Starts a page that needs a session: the sign-in page when there is none, else the shell and the session
// ({ teacher, csrfToken }).
export async function startPage(page) {
    document.documentElement.lang = language();
    const { ok, data } = await api('GET', 'session');
    if (!ok) {
        location.assign('signin.html');
        return new Promise(() => {}); // the page is being left
    }
    csrfToken = data.csrfToken;
    buildShell(page, data);
    translate();
    return data;
}

// Shows the server's messages next to the fields at fault: `fields` maps a field's name to its message, shown in
// the element with id `<prefix><name>-error` and marked on the input with aria-invalid. Returns how many.
export function showFieldErrors(form, fields, prefix = '') {
    for (const node of form.querySelectorAll('.field-error')) node.textContent = '';
    for (const node of form.querySelectorAll('[aria-invalid]')) node.removeAttribute('aria-invalid');
    let first = null;
    let shown = 0;
    for (const [name, message] of Object.entries(fields || {})) {
        const slot = document.getElementById(`${prefix}${name}-error`);
        if (!slot) continue;
        slot.textContent = message;
        shown += 1;
        const input = document.getElementById(`${prefix}${name}`);
        if (input) {
            input.setAttribute('aria-invalid', 'true');
            first = first || input;
        }
    }
    if (first) first.focus();
    return shown;
}

// A short message in the page's status line (read out by screen readers).
export function say(text, kind = 'info') {
    let line = document.getElementById('status-line');
    if (!line) {
        line = element('p', { id: 'status-line', role: 'status', 'aria-live': 'polite' });
        document.getElementById('main').prepend(line);
    }
    line.className = `status ${kind}`;
    line.textContent = text;
}

export { element };
