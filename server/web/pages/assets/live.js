// The live rooms: the signed-in teacher's rooms with their codes in large type, who has joined (name and avatar),
// the time left, the gems and their answers, who is away, and the summary at the end. The server sends the whole
// list after every change (server-sent events); between changes only the countdown moves here.
import { startPage, t, onLanguageChange, element, api } from './shell.js';
import { avatarFigure } from './avatar.js';

await startPage('live');

const roomsBox = document.getElementById('rooms');
const connection = document.getElementById('live-connection');
let rooms = [];
let receivedAt = performance.now();

function clock(ms) {
    const seconds = Math.max(0, Math.ceil(ms / 1000));
    return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}

function stateText(room) {
    if (room.closed && !room.finished) return t('live.state.closed');
    if (room.finished) {
        const outcome = { success: 'live.outcome.success', failure: 'live.outcome.failure', timeUp: 'live.outcome.timeUp',
            allLeft: 'live.outcome.allLeft' }[room.outcome] || 'live.outcome.over';
        return t(outcome);
    }
    return room.started ? t('live.state.playing') : t('live.state.waiting');
}

function text(tag, value, attributes = {}) {
    const node = element(tag, attributes);
    node.textContent = value;
    return node;
}

function playersList(room) {
    const list = element('ul', { class: 'players' });
    for (const player of room.players || []) {
        const item = element('li', { class: player.away ? 'player away' : 'player' });
        item.append(avatarFigure(player.avatar, t('live.avatarOf', { name: player.name })));
        const who = element('div', { class: 'who' });
        who.append(text('strong', player.name || t('live.noName')));
        if (player.away) who.append(text('span', t('live.away'), { class: 'badge bad' }));
        if (room.started) {
            who.append(text('span', t('live.playerFigures', { found: player.found, answered: player.answered,
                correct: player.correct })));
        }
        item.append(who);
        list.append(item);
    }
    if (!list.children.length) list.append(text('li', t('live.nobody'), { class: 'hint' }));
    return list;
}

function gemsTable(room) {
    const table = element('table', { class: 'gems' });
    table.append(text('caption', room.finished ? t('live.summaryGems') : t('live.gems')));
    const head = element('tr');
    for (const key of ['live.gem', 'live.foundBy', 'live.answers', 'live.right']) {
        head.append(text('th', t(key), { scope: 'col' }));
    }
    table.append(element('thead', {}, [head]));
    const body = element('tbody');
    (room.gems || []).forEach((gem, index) => {
        const row = element('tr');
        row.append(text('th', t('live.gemNumber', { n: index + 1 }), { scope: 'row' }));
        row.append(text('td', gem.found ? (gem.finder || '—') : t('live.notFound')));
        row.append(text('td', String(gem.answers)));
        row.append(text('td', gem.answers ? `${gem.correctAnswers} / ${gem.answers}` : '—'));
        body.append(row);
    });
    table.append(body);
    return table;
}

function summaryTable(room) {
    const table = element('table', { class: 'summary' });
    table.append(text('caption', t('live.summaryPupils')));
    const head = element('tr');
    for (const key of ['live.pupil', 'live.found', 'live.answered', 'live.correct']) {
        head.append(text('th', t(key), { scope: 'col' }));
    }
    table.append(element('thead', {}, [head]));
    const body = element('tbody');
    for (const player of room.players || []) {
        const row = element('tr');
        row.append(text('th', player.name, { scope: 'row' }));
        row.append(text('td', String(player.found)));
        row.append(text('td', String(player.answered)));
        row.append(text('td', String(player.correct)));
        body.append(row);
    }
    table.append(body);
    return table;
}

function roomCard(room) {
    const card = element('section', { class: `room${room.closed ? ' closed' : ''}`, 'data-room': room.roomId,
        'aria-labelledby': `room-${room.roomId}` });
    const title = element('h2', { id: `room-${room.roomId}` });
    title.textContent = `${room.roomName || room.modCode || t('live.room')}`;
    card.append(title);
    const code = element('p', { class: 'code' });
    code.append(text('span', t('live.code'), { class: 'code-label' }));
    code.append(text('span', room.roomId, { class: 'code-digits', 'data-code': room.roomId }));
    card.append(code);
    const facts = element('p', { class: 'facts' });
    facts.append(text('span', stateText(room), { class: `badge state ${room.outcome || ''}`, 'data-state': '' }));
    facts.append(text('span', t('live.players', { now: room.NoP, most: room.mNoP }), { 'data-players': '' }));
    if (room.started && !room.finished && typeof room.timeLeftMs === 'number') {
        const left = element('span', { class: 'time-left', 'data-left': String(room.timeLeftMs) });
        left.textContent = t('live.timeLeft', { time: clock(room.timeLeftMs) });
        facts.append(left);
    }
    if (room.started && (room.gems || []).length) {
        const found = room.gems.filter((g) => g.found).length;
        facts.append(text('span', t('live.gemsFound', { found, all: room.gems.length }), { 'data-gems': '' }));
    }
    card.append(facts);
    card.append(playersList(room));
    if (room.started && (room.gems || []).length) card.append(element('div', { class: 'table-scroll' }, [gemsTable(room)]));
    if (room.finished && (room.players || []).length) card.append(element('div', { class: 'table-scroll' }, [summaryTable(room)]));
    return card;
}

function render() {
    const open = rooms.filter((r) => !r.closed);
    const closed = rooms.filter((r) => r.closed);
    const parts = [];
    if (!open.length) parts.push(text('p', t('live.none'), { class: 'status', id: 'no-rooms' }));
    parts.push(...open.map(roomCard));
    if (closed.length) {
        parts.push(text('h2', t('live.ended'), { class: 'ended-heading' }));
        parts.push(...closed.map(roomCard));
    }
    roomsBox.replaceChildren(...parts);
}

// Only the countdowns move between the server's messages.
setInterval(() => {
    const elapsed = performance.now() - receivedAt;
    for (const node of roomsBox.querySelectorAll('.time-left')) {
        node.textContent = t('live.timeLeft', { time: clock(Number(node.dataset.left) - elapsed) });
    }
}, 250);

function listen() {
    const source = new EventSource('/api/rooms/events');
    source.addEventListener('open', () => { connection.textContent = t('live.connected'); });
    source.addEventListener('rooms', (event) => {
        try {
            rooms = JSON.parse(event.data).rooms || [];
        } catch {
            return;
        }
        receivedAt = performance.now();
        render();
    });
    source.addEventListener('signedOut', () => {
        source.close();
        location.assign('signin.html');
    });
    // The browser reconnects by itself after a lost connection; the line says so meanwhile. An answer that is not a
    // stream (the session ended, the server restarted) closes it for good: the session is looked at (the sign-in
    // page when it has ended) and the page listens again a little later.
    source.addEventListener('error', () => {
        connection.textContent = t('live.reconnecting');
        if (source.readyState === EventSource.CLOSED) {
            setTimeout(async () => {
                const { ok } = await api('GET', 'session');
                if (ok) listen();
            }, 3000);
        }
    });
}

onLanguageChange(render);
render();
listen();
