// The modules: the list of the module service's modules, and the editor of one (places, the characters with their
// stories, the gems with their questions, the texts in each language of the game, the countdown, the players per
// room), with the server's messages next to each field and a gem's question as a pupil sees it.
import { api, element, language, LANGUAGES, onLanguageChange, say, showFieldErrors, startPage, t, translate }
    from './shell.js';

await startPage('modules');
const PAGE = 50;
const OTHER = ['nl', 'el', 'it'];
let offset = 0;
let list = null;
let scene = null;
let model = null; // the module being edited (see toModel)
let editing = null; // the code of the stored module being edited; null for a new one
let lastFields = {};

const sceneAnswer = await api('GET', 'scene');
if (sceneAnswer.ok) scene = sceneAnswer.data;
else say(sceneAnswer.data?.error || t('shell.failed'), 'bad');

function message(key) {
    return typeof key === 'string' && key.startsWith('check.') ? t(key) : String(key);
}

// ---- The list -----------------------------------------------------------------------------------------------------

function renderList() {
    if (!list) return;
    const rows = list.modules.map((m) => {
        const edit = element('button', { type: 'button', 'aria-label': t('modules.editFor', { code: m.code }) },
            [t('modules.edit')]);
        edit.addEventListener('click', () => openEditor(m.code));
        const copy = element('button', { type: 'button', 'aria-label': t('modules.copyFor', { code: m.code }) },
            [t('modules.copy')]);
        copy.addEventListener('click', () => copyModule(m));
        const exportLink = element('a', { href: `/api/modules/${encodeURIComponent(m.code)}/export`,
            download: `${m.code}.json`, 'aria-label': t('modules.exportFor', { code: m.code }) }, [t('modules.export')]);
        const remove = element('button', { type: 'button', class: 'danger',
            'aria-label': t('modules.deleteFor', { code: m.code }) }, [t('modules.delete')]);
        remove.addEventListener('click', () => deleteModule(m.code));
        return element('tr', {}, [
            element('td', {}, [m.code]),
            element('td', {}, [m.name || '']),
            element('td', {}, [String(m.players)]),
            element('td', {}, [m.timerActive ? t('modules.minutesShort', { minutes: m.timerMinutes }) : t('modules.off')]),
            element('td', {}, [String(m.gems)]),
            element('td', {}, [m.textsMissing ? String(m.textsMissing) : '—']),
            element('td', {}, [element('div', { class: 'actions' }, [edit, copy, exportLink, remove])]),
        ]);
    });
    document.querySelector('#modules tbody').replaceChildren(...rows);
    const last = Math.min(list.offset + list.modules.length, list.total);
    document.getElementById('page-info').textContent =
        list.total ? t('pager.range', { first: list.offset + 1, last, total: list.total }) : t('modules.none');
    document.getElementById('previous').disabled = list.offset === 0;
    document.getElementById('next').disabled = last >= list.total;
}

async function loadList() {
    const { ok, data } = await api('GET', `modules?offset=${offset}&limit=${PAGE}`);
    if (!ok) return say(data?.error || t('shell.failed'), 'bad');
    list = data;
    renderList();
}

async function copyModule(m) {
    const code = prompt(t('modules.copyCode', { code: m.code }), `${m.code}-2`);
    if (!code) return;
    const { ok, data } = await api('POST', `modules/${encodeURIComponent(m.code)}/copy`,
        { code: code.trim(), name: t('modules.copyName', { name: m.name || m.code }) });
    if (!ok) return say(Object.values(data?.fields || {}).map(message)[0] || data?.error || t('shell.failed'), 'bad');
    say(t('modules.copied', { code: data.summary.code }), 'good');
    await loadList();
}

async function deleteModule(code) {
    if (!confirm(t('modules.confirmDelete', { code }))) return;
    const { ok, data } = await api('DELETE', `modules/${encodeURIComponent(code)}`);
    if (!ok) return say(data?.error || t('shell.failed'), 'bad');
    say(t('modules.deleted', { code }), 'good');
    if (editing === code) closeEditor();
    await loadList();
}

async function importFile(file, replace = false) {
    const text = await file.text();
    const { ok, data } = await api('POST', 'modules/import', { module: text, replace });
    if (!ok) {
        if (data?.fields?.['/mode_code'] === 'check.codeTaken' && !replace) {
            if (confirm(t('modules.confirmReplace'))) return importFile(file, true);
            return;
        }
        return say(t('modules.importRefused', { why: data?.fields?.file || data?.error || '' }), 'bad');
    }
    say(t('modules.imported', { code: data.summary.code }), 'good');
    await loadList();
}

// ---- The editor's model: the module file, by place and area ---------------------------------------------------------

function areasOf(key, place) {
    return (scene?.[key] || []).filter(([p]) => p === place).map(([, area]) => area);
}

function emptyNames() {
    return { nl: '', el: '', it: '' };
}

function toModel(file) {
    const m = {
        id: file.id ?? 0, teacher_id: file.teacher_id ?? 0, mode_code: file.mode_code ?? '', mod_name: file.mod_name ?? '',
        number_of_players: file.number_of_players ?? 4, mod_timer_active: file.mod_timer_active ?? true,
        mod_timer_time: file.mod_timer_time ?? 10, published: file.published ?? true, places: {},
    };
    for (const place of scene?.locations || []) {
        m.places[place] = { used: false, name: '', names: emptyNames(), characters: {}, gems: {} };
        for (const area of areasOf('characterAreas', place)) m.places[place].characters[area] = { id: null, topic: 0 };
        for (const area of areasOf('gemAreas', place)) {
            m.places[place].gems[area] = { id: null, name: '', names: emptyNames(), question: 0 };
        }
    }
    for (const root of file.mod_json || []) {
        const location = root.location || {};
        const place = m.places[location.id];
        if (!place) continue;
        Object.assign(place, { used: true, name: location.name || '', names: { ...emptyNames(), ...(location.names || {}) } });
        for (const wrapper of location.interactibleAreas || []) {
            const area = wrapper.interactibleArea || {};
            const who = area.character;
            if (place.characters[area.id] && who && typeof who === 'object') {
                place.characters[area.id] = { id: who.id, topic: who.topic?.id ?? 0 };
            }
        }
        for (const wrapper of location.gemInteractibleAreas || []) {
            const area = wrapper.gemInteractibleArea || {};
            const gem = area.gem;
            if (place.gems[area.id] && gem && typeof gem === 'object') {
                place.gems[area.id] = { id: gem.id, name: gem.name || '', names: { ...emptyNames(), ...(gem.names || {}) },
                    question: gem.gemTopic?.id ?? 0 };
            }
        }
    }
    if (!Object.values(m.places).some((p) => p.used) && scene?.locations?.length) m.places[scene.locations[0]].used = true;
    return m;
}

function toFile(m) {
    const names = (n) => Object.fromEntries(OTHER.map((l) => [l, n[l] === null ? null : n[l]]));
    const roots = [];
    for (const place of scene.locations) {
        const p = m.places[place];
        if (!p.used) continue;
        roots.push({ location: {
            id: place, name: p.name, img: null,
            interactibleAreas: areasOf('characterAreas', place).map((area) => {
                const c = p.characters[area];
                return { interactibleArea: { id: area, position: null, character: c.id === null ? 'none' : {
                    id: c.id, name: scene.characterNames[c.id], img: null,
                    topic: { id: c.topic, src: null, header: null } } } };
            }),
            gemInteractibleAreas: areasOf('gemAreas', place).map((area) => {
                const g = p.gems[area];
                return { gemInteractibleArea: { id: area, position: null, gem: g.id === null ? 'none' : {
                    id: g.id, name: g.name, img: null, gemTopic: { id: g.question, src: null, header: null },
                    names: names(g.names) } } };
            }),
            names: names(p.names),
        } });
    }
    return { id: m.id, teacher_id: m.teacher_id, mod_name: m.mod_name, number_of_players: m.number_of_players,
        mod_timer_active: m.mod_timer_active, mod_timer_time: m.mod_timer_time, mode_code: m.mode_code,
        published: m.published, mod_json: roots };
}

// ---- The editor's form --------------------------------------------------------------------------------------------

function field(id, labelText, input, hint) {
    input.id = id;
    const described = [`${id}-error`];
    const parts = [element('label', { for: id }, [labelText]), input];
    if (hint) {
        parts.push(element('p', { class: 'hint', id: `${id}-hint` }, [hint]));
        described.push(`${id}-hint`);
    }
    input.setAttribute('aria-describedby', described.join(' '));
    parts.push(element('p', { class: 'field-error', id: `${id}-error` }));
    return element('div', { class: 'field' }, parts);
}

function textInput(value, onInput) {
    const input = element('input', { autocomplete: 'off' });
    input.value = value;
    input.addEventListener('input', () => onInput(input.value));
    return input;
}

function select(options, value, onChange) {
    const node = element('select');
    node.replaceChildren(...options.map(([v, text]) => element('option', { value: String(v) }, [text])));
    node.value = String(value);
    node.addEventListener('change', () => onChange(node.value));
    return node;
}

// A text in the four languages: English, and each other language typed or ticked "as in English".
function texts(base, owner, what) {
    const parts = [field(`${base}/name`, t('modules.textIn', { what, language: 'English' }),
        textInput(owner.name, (v) => { owner.name = v; }))];
    for (const code of OTHER) {
        const languageName = LANGUAGES.find((l) => l.code === code).name;
        const id = `${base}/names/${code}`;
        const input = textInput(owner.names[code] ?? '', (v) => { owner.names[code] = v; });
        input.lang = code;
        input.disabled = owner.names[code] === null;
        const same = element('input', { type: 'checkbox', id: `${id}/same` });
        same.checked = owner.names[code] === null;
        same.addEventListener('change', () => {
            owner.names[code] = same.checked ? null : input.value;
            input.disabled = same.checked;
        });
        const box = field(id, t('modules.textIn', { what, language: languageName }), input);
        box.insertBefore(element('div', { class: 'field inline' }, [same,
            element('label', { for: `${id}/same` }, [t('modules.asEnglish')])]), box.lastChild);
        parts.push(box);
    }
    return element('div', { class: 'grid' }, parts);
}

function picture(kind, id) {
    if (id === null) return element('span');
    return element('img', { src: `/api/scene/${kind}/${id}.svg`, alt: '', width: '56', height: '56' });
}

// The gem's question as a pupil reads it: the question, then the answers as buttons would show them.
function preview(gem, previewLanguage) {
    const question = scene.questions?.[gem.question]?.[previewLanguage];
    if (!question) return element('p', { class: 'hint' }, [t('modules.noPreview')]);
    const answers = question.answers.map((a) => element('li', { class: a.right ? 'right' : '' },
        [a.text, a.right ? element('span', { class: 'visually-hidden' }, [` (${t('modules.rightAnswer')})`]) : '']));
    return element('div', { class: 'preview', lang: previewLanguage, role: 'group',
        'aria-label': t('modules.previewLabel') }, [
        element('div', { class: 'field inline' }, [picture('gems', gem.id), element('strong', {}, [gem.name || ''])]),
        element('p', {}, [question.question]), element('ol', {}, answers),
        element('p', { class: 'hint preview-hint' }, [t('modules.rightMarked')])]);
}

function renderPlaces() {
    const box = document.getElementById('places');
    const parts = [];
    let index = 0;
    for (const place of scene.locations) {
        const p = model.places[place];
        const use = element('input', { type: 'checkbox', id: `place-${place}-used` });
        use.checked = p.used;
        use.addEventListener('change', () => {
            p.used = use.checked;
            renderPlaces();
        });
        const legend = element('legend', {}, [t('modules.place', { number: place + 1 })]);
        const children = [legend, element('div', { class: 'field inline' }, [use,
            element('label', { for: `place-${place}-used` }, [t('modules.usePlace')])])];
        if (p.used) {
            const base = `/mod_json/${index}/location`;
            children.push(texts(base, p, t('modules.placeName')));
            areasOf('characterAreas', place).forEach((area, i) => {
                const c = p.characters[area];
                const at = `${base}/interactibleAreas/${i}/interactibleArea/character`;
                const who = select([['', t('modules.nobody')], ...scene.characterNames.map((n, id) => [id, n])],
                    c.id ?? '', (v) => {
                        c.id = v === '' ? null : Number(v);
                        renderPlaces();
                    });
                const row = [field(`${at}/id`, t('modules.characterArea', { number: i + 1 }), who)];
                if (c.id !== null) {
                    row.push(picture('characters', c.id));
                    const stories = (scene.topicOpenings || []).map((o, id) =>
                        [id, `${id + 1}. ${o[language()] || o.en || ''}`]);
                    row.push(field(`${at}/topic/id`, t('modules.story'), select(stories, c.topic, (v) => {
                        c.topic = Number(v);
                    })));
                }
                children.push(element('div', { class: 'grid area' }, row));
            });
            areasOf('gemAreas', place).forEach((area, i) => {
                const g = p.gems[area];
                const at = `${base}/gemInteractibleAreas/${i}/gemInteractibleArea/gem`;
                const gems = [['', t('modules.noGem')]];
                for (let id = 0; id < (scene.gems || 0); id += 1) gems.push([id, t('modules.gemPicture', { number: id + 1 })]);
                const which = select(gems, g.id ?? '', (v) => {
                    g.id = v === '' ? null : Number(v);
                    renderPlaces();
                });
                const gemBox = [element('div', { class: 'grid' }, [field(`${at}/id`,
                    t('modules.gemArea', { number: i + 1 }), which), picture('gems', g.id)])];
                if (g.id !== null) {
                    gemBox.push(texts(at, g, t('modules.gemName')));
                    const questions = (scene.questions || []).map((q, id) =>
                        [id, `${id + 1}. ${(q[language()] || q.en)?.question || ''}`]);
                    const previewBox = element('div');
                    const previewLanguage = select(LANGUAGES.map((l) => [l.code, l.name]), language(), (v) => {
                        previewBox.replaceChildren(preview(g, v));
                    });
                    gemBox.push(field(`${at}/gemTopic/id`, t('modules.question'), select(questions, g.question, (v) => {
                        g.question = Number(v);
                        previewBox.replaceChildren(preview(g, previewLanguage.value));
                    })));
                    gemBox.push(field(`${at}/preview-language`, t('modules.previewIn'), previewLanguage));
                    previewBox.replaceChildren(preview(g, language()));
                    gemBox.push(previewBox);
                }
                children.push(element('div', { class: 'gem' }, gemBox));
            });
            index += 1;
        }
        parts.push(element('fieldset', {}, children));
    }
    box.replaceChildren(...parts);
}

function renderEditor() {
    const form = document.getElementById('editor');
    const heading = document.getElementById('editor-heading');
    heading.textContent = editing ? t('modules.editing', { code: editing }) : t('modules.creating');
    const code = document.getElementById('/mode_code');
    code.value = model.mode_code;
    code.readOnly = editing !== null;
    document.getElementById('/mod_name').value = model.mod_name;
    document.getElementById('/number_of_players').value = model.number_of_players;
    document.getElementById('/mod_timer_active').checked = model.mod_timer_active;
    document.getElementById('/mod_timer_time').value = model.mod_timer_time;
    document.getElementById('/published').checked = model.published;
    renderPlaces();
    showErrors(form);
}

function showErrors(form) {
    const fields = Object.fromEntries(Object.entries(lastFields).map(([path, key]) => [path, message(key)]));
    const shown = showFieldErrors(form, fields);
    const unplaced = Object.keys(fields).length - shown;
    document.getElementById('editor-error').textContent = unplaced > 0 || shown > 0
        ? t('modules.mend', { count: Object.keys(fields).length }) : '';
}

function bindTopFields() {
    const on = (id, read) => document.getElementById(id).addEventListener('input', (event) => read(event.target));
    on('/mode_code', (n) => { model.mode_code = n.value.trim(); });
    on('/mod_name', (n) => { model.mod_name = n.value; });
    on('/number_of_players', (n) => { model.number_of_players = n.value === '' ? null : Number(n.value); });
    document.getElementById('/mod_timer_active').addEventListener('change', (e) => { model.mod_timer_active = e.target.checked; });
    on('/mod_timer_time', (n) => { model.mod_timer_time = n.value === '' ? null : Number(n.value); });
    document.getElementById('/published').addEventListener('change', (e) => { model.published = e.target.checked; });
}

async function openEditor(code) {
    if (!scene) return;
    lastFields = {};
    if (code) {
        const { ok, data } = await api('GET', `modules/${encodeURIComponent(code)}`);
        if (!ok) return say(data?.error || t('shell.failed'), 'bad');
        model = toModel(data.module);
        editing = code;
    } else {
        model = toModel({});
        editing = null;
    }
    document.getElementById('editor-section').hidden = false;
    renderEditor();
    document.getElementById('editor-heading').focus();
}

function closeEditor() {
    document.getElementById('editor-section').hidden = true;
    model = null;
    editing = null;
}

document.getElementById('editor').addEventListener('submit', async (event) => {
    event.preventDefault();
    const file = toFile(model);
    const { ok, status, data } = editing
        ? await api('PUT', `modules/${encodeURIComponent(editing)}`, { module: file })
        : await api('POST', 'modules', { module: file });
    if (!ok) {
        lastFields = data?.fields || {};
        if (status !== 422 || !Object.keys(lastFields).length) lastFields = { '': data?.error || t('shell.failed') };
        showErrors(event.target);
        if (lastFields['']) document.getElementById('editor-error').textContent = message(lastFields['']);
        return;
    }
    lastFields = {};
    say(t('modules.saved', { code: data.summary.code }), 'good');
    closeEditor();
    await loadList();
    document.getElementById('list-heading').scrollIntoView();
});

document.getElementById('cancel').addEventListener('click', closeEditor);
document.getElementById('new-module').addEventListener('click', () => openEditor(null));
document.getElementById('import-file').addEventListener('change', async (event) => {
    const [file] = event.target.files;
    if (file) await importFile(file);
    event.target.value = '';
});
document.getElementById('previous').addEventListener('click', () => {
    offset = Math.max(0, offset - PAGE);
    loadList();
});
document.getElementById('next').addEventListener('click', () => {
    offset += PAGE;
    loadList();
});
bindTopFields();
onLanguageChange(() => {
    renderList();
    if (model) renderEditor();
    translate();
});
await loadList();
