// The data page: the store's statements by class, pupil, verb, episode and date, as a paged table (newest first),
// three charts drawn from the store's figures, and the same search as a CSV or JSON-lines download.
import { startPage, t, onLanguageChange, api, showFieldErrors, say, element } from './shell.js';
import { bars, table } from './charts.js';

await startPage('data');

// The game's verbs: the display word the page shows, the IRI the store keeps.
const VERBS = [
    ['Answered (Scored)', 'https://w3id.org/xapi/tla#scored'],
    ['Asked (question)', 'https://w3id.org/xapi/dod-isd/verbs/asked'],
    ['Asked (help)', 'http://adlnet.gov/expapi/verbs/asked'],
    ['Completed', 'http://adlnet.gov/expapi/verbs/completed'],
    ['Interacted', 'http://adlnet.gov/expapi/verbs/interacted'],
    ['Terminated', 'http://adlnet.gov/expapi/verbs/terminated'],
    ['Launched', 'https://w3id.org/xapi/tla#launched2'],
    ['Abandoned', 'https://w3id.org/xapi/tla#abandoned'],
    ['Paused', 'https://w3id.org/xapi/video/verbs/paused'],
    ['Resumed', 'https://w3id.org/xapi/dod-isd/verbs/resumed'],
    ['Restarted', 'https://w3id.org/xapi/dod-isd/verbs/restarted'],
    ['Chose', 'https://w3id.org/xapi/dod-isd/verbs/chose'],
    ['Collected', 'https://w3id.org/xapi/dod-isd/verbs/collected'],
    ['Created', 'https://w3id.org/xapi/dod-isd/verbs/created'],
    ['Started', 'https://w3id.org/xapi/dod-isd/verbs/started'],
    ['Joined', 'http://activitystrea.ms/join'],
    ['lost', 'http://activitystrea.ms/lose'],
];
const PAGE_SIZE = 25;

const form = document.getElementById('filters');
const classSelect = document.getElementById('f-class');
const verbSelect = document.getElementById('f-verb');
const tbody = document.querySelector('#statements tbody');
const previous = document.getElementById('page-previous');
const next = document.getElementById('page-next');
const pageNumber = document.getElementById('page-number');
let cursors = [0]; // the cursor of each page shown so far; the last is the page on screen
let nextCursor = null;
let charts = null;

function fillVerbs() {
    const any = element('option', { value: '' });
    any.textContent = t('data.any');
    verbSelect.replaceChildren(any, ...VERBS.map(([word, iri]) => {
        const option = element('option', { value: iri });
        option.textContent = word;
        return option;
    }));
}

function search() {
    const query = new URLSearchParams();
    for (const name of ['class', 'pupil', 'verb', 'episode', 'since', 'until']) {
        const value = form.elements[name].value.trim();
        if (value) query.set(name, value);
    }
    return query;
}

function updateDownloads(query) {
    for (const [id, format] of [['download-csv', 'csv'], ['download-jsonl', 'jsonl']]) {
        const q = new URLSearchParams(query);
        q.set('format', format);
        document.getElementById(id).href = `/api/statements/export?${q}`;
    }
}

function cell(value) {
    const td = element('td');
    td.textContent = value === null || value === undefined ? '' : String(value);
    return td;
}

async function loadPage() {
    const query = search();
    query.set('limit', String(PAGE_SIZE));
    const cursor = cursors[cursors.length - 1];
    if (cursor) query.set('cursor', String(cursor));
    const { ok, data } = await api('GET', `statements?${query}`);
    if (!ok) {
        showFieldErrors(form, Object.fromEntries(Object.entries(data?.fields || {}).map(([k, v]) => [k, v])), 'f-');
        say(data?.error || t('data.failed'), 'bad');
        return;
    }
    showFieldErrors(form, {}, 'f-');
    nextCursor = data.next;
    const rows = data.statements.map((s) => {
        const tr = element('tr');
        tr.append(cell(s.stored.replace('T', ' ').replace(/\.\d+Z$|Z$/, '')), cell(s.pupil), cell(s.class), cell(s.verb),
            cell(s.object), cell(s.episode), cell(s.room), cell(s.response));
        return tr;
    });
    if (!rows.length) {
        const tr = element('tr');
        const td = element('td', { colspan: '8' });
        td.textContent = t('data.empty');
        tr.append(td);
        rows.push(tr);
    }
    tbody.replaceChildren(...rows);
    previous.disabled = cursors.length <= 1;
    next.disabled = nextCursor === null;
    pageNumber.textContent = t('data.page', { n: cursors.length });
}

function drawCharts() {
    if (!charts) return;
    // Answers per question, one colour per choice.
    const qLabels = charts.questions.map((q) => `Q${q.question}`);
    const choices = [...new Set(charts.questions.flatMap((q) => Object.keys(q.choices)))].sort();
    const qSeries = choices.length
        ? choices.map((c) => ({ name: t('data.choice', { n: c }), values: charts.questions.map((q) => q.choices[c] || 0) }))
        : [{ name: t('data.answers'), values: charts.questions.map((q) => q.answers) }];
    bars(document.getElementById('chart-questions'), { labels: qLabels, series: qSeries, stacked: true });
    document.getElementById('chart-questions').setAttribute('aria-label', t('data.chartQuestions'));
    document.getElementById('chart-questions-table').replaceChildren(table(qLabels, qSeries, t('data.question')));

    // Completion of each episode per class: the share of the class's pupils who finished it.
    const episodes = charts.episodes.episodes;
    const classes = charts.episodes.classes;
    const eLabels = classes.map((c) => c.class || t('data.noClass'));
    const eSeries = episodes.map((e) => ({
        name: t('data.episodeN', { n: e }),
        values: classes.map((c) => (c.pupils ? Math.round((100 * (c.completed[e] || 0)) / c.pupils) : 0)),
        shown: classes.map((c) => `${c.completed[e] || 0} / ${c.pupils}`),
    }));
    bars(document.getElementById('chart-episodes'), { labels: eLabels, series: eSeries.length ? eSeries : [{ name: '', values: [] }], max: 100, unit: '%' });
    document.getElementById('chart-episodes').setAttribute('aria-label', t('data.chartEpisodes'));
    document.getElementById('chart-episodes-table').replaceChildren(table(eLabels, eSeries, t('data.class')));

    const aLabels = charts.activity.map((a) => a.date);
    const aSeries = [{ name: t('data.statements'), values: charts.activity.map((a) => a.statements) }];
    bars(document.getElementById('chart-activity'), { labels: aLabels, series: aSeries });
    document.getElementById('chart-activity').setAttribute('aria-label', t('data.chartActivity'));
    document.getElementById('chart-activity-table').replaceChildren(table(aLabels, aSeries, t('data.day')));
}

async function loadCharts() {
    const { ok, data } = await api('GET', `statements/charts?${search()}`);
    if (!ok) return;
    charts = data;
    const chosen = classSelect.value;
    const names = [...new Set(charts.episodes.classes.map((c) => c.class).filter(Boolean))];
    if (classSelect.options.length <= 1 || !chosen) {
        const any = element('option', { value: '' });
        any.textContent = t('data.any');
        classSelect.replaceChildren(any, ...names.map((n) => {
            const option = element('option', { value: n });
            option.textContent = n;
            return option;
        }));
        classSelect.value = chosen;
    }
    drawCharts();
}

async function refresh() {
    cursors = [0];
    updateDownloads(search());
    await Promise.all([loadPage(), loadCharts()]);
    document.body.dataset.loaded = 'true';
}

form.addEventListener('submit', (event) => {
    event.preventDefault();
    refresh();
});
form.addEventListener('reset', () => setTimeout(refresh, 0));
next.addEventListener('click', () => {
    if (nextCursor === null) return;
    cursors.push(nextCursor);
    loadPage();
});
previous.addEventListener('click', () => {
    if (cursors.length <= 1) return;
    cursors.pop();
    loadPage();
});
window.addEventListener('resize', drawCharts);
onLanguageChange(() => {
    fillVerbs();
    drawCharts();
    pageNumber.textContent = t('data.page', { n: cursors.length });
});
fillVerbs();
refresh();
