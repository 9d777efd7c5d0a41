// The data page in headless Chromium against a real larkmoor-server: statements posted to the store show in the
// table, filtered by class and pupil, page by page; the three charts are drawn; the CSV download holds the rows of
// the search, in the columns of --export-statements.
//   node tests/teacher-web/data-test.js [--server build/ci/app/larkmoor-server/larkmoor-server] [--shots docs/teacher]
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

const BASE = 'https://larkmoor.example/activities/';
const SCORED = 'https://w3id.org/xapi/tla#scored';
const TERMINATED = 'http://adlnet.gov/expapi/verbs/terminated';

function statement(pupil, verb, display, objectId, extensions, result, at) {
    return {
        actor: { objectType: 'Agent', name: pupil, mbox: `mailto:${pupil}@pupils.example` },
        verb: { id: verb, display: { 'en-US': display } },
        object: { id: BASE + objectId, definition: { name: { 'en-US': objectId } } },
        context: { language: 'en-us', extensions: Object.fromEntries(Object.entries(extensions).map(([k, v]) => [BASE + k, v])) },
        result,
        timestamp: at,
    };
}

async function main() {
    const args = h.argsOf(process.argv);
    const server = await h.startServer({ ...args, pupils: [['anna', 'anna-pass-1', '4B'], ['ben', 'ben-pass-1', '4B'],
        ['cara', 'cara-pass-1', '5A']] });
    let browser;
    try {
        // What the game would have posted: answers to Q1 and Q2 (one with a comma and quotes), finished episodes.
        const credential = JSON.parse(fs.readFileSync(path.join(server.data, 'lrs-credential.json'), 'utf8'));
        const posted = [];
        const day = '2026-12-20T10:00:00.000Z';
        for (const [pupil, q, choice, answer] of [['anna', 1, 2, 'Ask her to join, "now", please'], ['ben', 1, 1, 'Wait'],
            ['cara', 2, 3, 'Tell the teacher'], ['anna', 2, 3, 'Tell the teacher']]) {
            posted.push(statement(pupil, SCORED, 'Scored', `question/id=${q}`, { student: pupil, session: 's_1',
                device_info: 'test', scenario: 1, level: 1, question_id: q, number_of_choices: 3,
                choice_id: { id: choice, name: { 'en-us': answer } } }, { success: true, response: answer }, day));
        }
        for (const pupil of ['anna', 'cara']) {
            posted.push(statement(pupil, TERMINATED, 'Terminated', 'game', { student: pupil, session: 's_1',
                device_info: 'test', scenario: 1, level: 2 }, { success: true }, day));
        }
        const stored = await h.serverFetch(server, `http://127.0.0.1:${server.ports.LRS}/xapi/statements`, {
            method: 'POST',
            headers: { 'Content-Type': 'application/json', 'X-Experience-API-Version': '1.0.3',
                Authorization: `Basic ${Buffer.from(`${credential.user}:${credential.key}`).toString('base64')}` },
            body: JSON.stringify(posted),
        });
        assert.strictEqual(stored.status, 200, 'the statements are stored');

        browser = await h.launchBrowser();
        const page = await browser.newPage(server);
        await h.signIn(page, server);
        await page.getByRole('navigation').getByRole('link', { name: 'Data' }).click();
        await page.waitForURL(/data\.html$/);
        await page.locator('body[data-loaded="true"]').waitFor();
        const rows = page.locator('#statements tbody tr');
        assert.strictEqual(await rows.count(), 6, 'every posted statement is a row');

        // The class list comes from the accounts; a class and then a pupil narrow the table.
        await page.getByLabel('Class', { exact: true }).selectOption('4B');
        await page.getByRole('button', { name: 'Show' }).click();
        await page.waitForFunction(() => document.querySelectorAll('#statements tbody tr').length === 4);
        for (const text of await rows.allInnerTexts()) assert.match(text, /\b(anna|ben)\b/, 'class 4B only');
        await page.getByLabel('Class', { exact: true }).selectOption('');
        await page.getByLabel('Pupil', { exact: true }).fill('cara');
        await page.getByLabel('Pupil', { exact: true }).press('Enter');
        await page.waitForFunction(() => document.querySelectorAll('#statements tbody tr').length === 2);

        // An episode and a verb.
        await page.getByLabel('Pupil', { exact: true }).fill('');
        await page.getByLabel('Episode', { exact: true }).fill('1');
        await page.getByLabel('Verb', { exact: true }).selectOption(SCORED);
        await page.getByRole('button', { name: 'Show' }).click();
        await page.waitForFunction(() => document.querySelectorAll('#statements tbody tr').length === 4);

        // The charts are drawn: Q1 has two answers, Q2 two; class 4B finished episode 1 with one pupil of two.
        const charts = await page.evaluate(async () => (await fetch('/api/statements/charts')).json());
        assert.deepStrictEqual(charts.questions.slice(0, 2).map((q) => q.answers), [2, 2]);
        const b4 = charts.episodes.classes.find((c) => c.class === '4B');
        assert.deepStrictEqual([b4.pupils, b4.completed['1']], [2, 1]);
        const inked = await page.evaluate(() => ['chart-questions', 'chart-episodes', 'chart-activity'].map((id) => {
            const canvas = document.getElementById(id);
            const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let coloured = 0;
            for (let i = 0; i < pixels.length; i += 4) if (pixels[i + 3] > 0 && pixels[i + 2] > pixels[i] + 40) coloured += 1;
            return coloured;
        }));
        assert.ok(inked.every((n) => n > 50), `every chart draws its bars (${inked})`);
        await page.getByLabel('Verb', { exact: true }).selectOption('');
        await page.getByLabel('Episode', { exact: true }).fill('');
        await page.getByRole('button', { name: 'Show' }).click();
        await page.waitForFunction(() => document.querySelectorAll('#statements tbody tr').length === 6);
        await h.assertLabelled(page, 'the data page');
        await h.screenshot(page, args.shots && path.join(args.shots, 'data.png'));

        // Paging: two rows a page through the API, each page after the last.
        const pages = await page.evaluate(async () => {
            const seen = [];
            let cursor = '';
            for (;;) {
                const answer = await (await fetch(`/api/statements?limit=4${cursor ? `&cursor=${cursor}` : ''}`)).json();
                seen.push(answer.statements.length);
                if (answer.next === null) return seen;
                cursor = answer.next;
            }
        });
        assert.deepStrictEqual(pages, [4, 2], 'two pages of four and two');

        // The CSV download of class 4B: the export's columns, one row per statement, quotes doubled.
        await page.getByLabel('Class', { exact: true }).selectOption('4B');
        await page.getByRole('button', { name: 'Show' }).click();
        await page.waitForFunction(() => document.querySelectorAll('#statements tbody tr').length === 4);
        const [download] = await Promise.all([page.waitForEvent('download'),
            page.getByRole('link', { name: 'Download CSV' }).click()]);
        const csv = fs.readFileSync(await download.path(), 'utf8').trim().split('\n');
        assert.strictEqual(csv[0], 'id,stored,timestamp,actor,verb,object,success,completion,score_raw,score_scaled,response');
        assert.strictEqual(csv.length, 5, `a header and four rows: ${csv.join('\n')}`);
        assert.ok(csv.slice(1).every((row) => /mailto:(anna|ben)@pupils\.example/.test(row)), 'only class 4B');
        assert.ok(csv.some((row) => row.endsWith(',"Ask her to join, ""now"", please"')), 'a response with a comma');
        h.log('the data page filters, pages, draws its charts and downloads the CSV');
        h.assertNoConsoleErrors(page);
    } finally {
        if (browser) await browser.close();
        await server.stop();
    }
}

h.run(main);
