// The class lists: pupils by class, add one, import a CSV list, give a new password (shown once), remove.
import { api, element, onLanguageChange, say, showFieldErrors, startPage, t } from './shell.js';

await startPage('classes');
const PAGE = 100;
let offset = 0;
let lastList = null;
let lastImport = null;
const filter = document.getElementById('class-filter');

function message(key) {
    return key.startsWith('check.') ? t(key) : key;
}

function renderList() {
    const list = lastList;
    if (!list) return;
    const chosen = filter.value;
    filter.replaceChildren(element('option', { value: '' }, [t('classes.allClasses')]),
        ...list.classes.map((name) => element('option', { value: name }, [name || t('classes.noClass')])));
    filter.value = list.classes.includes(chosen) ? chosen : '';
    document.getElementById('class-names').replaceChildren(
        ...list.classes.filter(Boolean).map((name) => element('option', { value: name })));
    const rows = list.pupils.map((pupil) => {
        const reset = element('button', { type: 'button', 'aria-label': t('classes.resetFor', { name: pupil.name }) },
            [t('classes.reset')]);
        reset.addEventListener('click', () => resetPassword(pupil.name));
        const remove = element('button', { type: 'button', class: 'danger',
            'aria-label': t('classes.removeFor', { name: pupil.name }) }, [t('classes.remove')]);
        remove.addEventListener('click', () => removePupil(pupil.name));
        return element('tr', {}, [element('td', {}, [pupil.name]), element('td', {}, [pupil.class]),
            element('td', {}, [element('div', { class: 'actions' }, [reset, remove])])]);
    });
    document.querySelector('#pupils tbody').replaceChildren(...rows);
    document.getElementById('empty').hidden = list.total > 0;
    const last = Math.min(list.offset + list.pupils.length, list.total);
    document.getElementById('page-info').textContent =
        list.total ? t('pager.range', { first: list.offset + 1, last, total: list.total }) : '';
    document.getElementById('previous').disabled = list.offset === 0;
    document.getElementById('next').disabled = last >= list.total;
}

async function load() {
    const query = new URLSearchParams({ offset, limit: PAGE });
    if (filter.value) query.set('class', filter.value);
    const { ok, data } = await api('GET', `pupils?${query}`);
    if (!ok) return say(data?.error || t('shell.failed'), 'bad');
    lastList = data;
    renderList();
}

function showPassword(name, password) {
    const box = document.getElementById('new-password');
    box.hidden = false;
    box.replaceChildren(element('p', {}, [t('classes.newPassword', { name })]),
        element('p', { class: 'once' }, [password]), element('p', { class: 'hint' }, [t('classes.shownOnce')]));
}

async function resetPassword(name) {
    if (!confirm(t('classes.confirmReset', { name }))) return;
    const { ok, data } = await api('POST', `pupils/${encodeURIComponent(name)}/password`);
    if (!ok) return say(data?.error || t('shell.failed'), 'bad');
    showPassword(data.name, data.password);
}

async function removePupil(name) {
    if (!confirm(t('classes.confirmRemove', { name }))) return;
    const { ok, data } = await api('DELETE', `pupils/${encodeURIComponent(name)}`);
    if (!ok) return say(data?.error || t('shell.failed'), 'bad');
    say(t('classes.removed', { name }), 'good');
    await load();
}

const addForm = document.getElementById('add-form');
addForm.addEventListener('submit', async (event) => {
    event.preventDefault();
    const name = addForm.elements.name.value.trim();
    let password = addForm.elements.password.value.trim();
    const made = !password;
    if (made) password = makePassword();
    document.getElementById('add-error').textContent = '';
    const missing = name ? {} : { name: t('check.text') };
    if (showFieldErrors(addForm, missing, 'add-') > 0) return;
    const { ok, data } = await api('POST', 'pupils', { name, password, class: addForm.elements.class.value.trim() });
    if (!ok) {
        const fields = Object.fromEntries(Object.entries(data?.fields || {}).map(([k, v]) => [k, message(v)]));
        if (!showFieldErrors(addForm, fields, 'add-')) document.getElementById('add-error').textContent = data?.error;
        return;
    }
    addForm.reset();
    showFieldErrors(addForm, {}, 'add-');
    say(t('classes.added', { name: data.name }), 'good');
    if (made) showPassword(data.name, password);
    await load();
});

// The same alphabet as the server's new passwords: no letters that look alike.
function makePassword() {
    const letters = 'abcdefghjkmnpqrstuvwxyz23456789';
    const bytes = crypto.getRandomValues(new Uint32Array(8));
    const chars = [...bytes].map((b) => letters[b % letters.length]);
    return `${chars.slice(0, 4).join('')}-${chars.slice(4).join('')}`;
}

function renderImport() {
    const box = document.getElementById('import-result');
    if (!lastImport) return box.replaceChildren();
    const parts = [element('p', { class: 'status good' }, [t('classes.imported', { count: lastImport.imported })])];
    if (lastImport.refused.length) {
        parts.push(element('p', { class: 'status bad' }, [t('classes.refused', { count: lastImport.refused.length })]));
        parts.push(element('ul', {}, lastImport.refused.map((row) => element('li', {},
            [t('classes.refusedRow', { line: row.line, name: row.name || '—', reason: row.reason })]))));
    }
    box.replaceChildren(...parts);
}

const importForm = document.getElementById('import-form');
importForm.addEventListener('submit', async (event) => {
    event.preventDefault();
    const file = importForm.elements.file.files[0];
    const csv = file ? await file.text() : importForm.elements.csv.value;
    if (showFieldErrors(importForm, csv.trim() ? {} : { csv: t('check.csvEmpty') }, 'import-') > 0) return;
    const { ok, data } = await api('POST', 'pupils/import', { csv });
    if (!ok) return showFieldErrors(importForm, { csv: data?.error || t('shell.failed') }, 'import-');
    lastImport = data;
    renderImport();
    importForm.reset();
    await load();
});

filter.addEventListener('change', () => {
    offset = 0;
    load();
});
document.getElementById('previous').addEventListener('click', () => {
    offset = Math.max(0, offset - PAGE);
    load();
});
document.getElementById('next').addEventListener('click', () => {
    offset += PAGE;
    load();
});
onLanguageChange(() => {
    renderList();
    renderImport();
});
await load();
