// The class lists in headless Chromium against a real larkmoor-server: a pupil added on the page (the password
// made and shown once), a CSV class list imported with its refused line named, a new password given (shown once)
// that the accounts then accept, a pupil removed; every change checked in the accounts the command line reads.
//   node tests/teacher-web/classes-test.js [--server PATH] [--shots docs/teacher]
'use strict';

const assert = require('assert');
const path = require('path');
const h = require('./harness');

// The accounts as `larkmoor-server --list-pupils` shows them: name → [role, class].
function accounts(server) {
    const out = server.command(['--list-pupils']);
    return Object.fromEntries(out.trim().split('\n').filter(Boolean).map((line) => {
        const [name, role, className] = line.split('\t');
        return [name, [role, className || '']];
    }));
}

// Whether the store's login accepts this password (the game's login query, with the password header).
async function logsIn(server, name, password) {
    const credential = JSON.parse(require('fs').readFileSync(path.join(server.data, 'lrs-credential.json'), 'utf8'));
    const agent = JSON.stringify({ mbox: `mailto:${name}@pupils.example` });
    const query = new URLSearchParams({ agent, verb: 'http://adlnet.gov/expapi/verbs/registered' });
    const answer = await h.serverFetch(server, `http://127.0.0.1:${server.ports.LRS}/xapi/statements?${query}`, {
        headers: { Authorization: `Basic ${Buffer.from(`${credential.user}:${credential.key}`).toString('base64')}`,
            'X-Experience-API-Version': '1.0.3', 'X-Larkmoor-Password': password, 'X-Larkmoor-Login-Proof': 'abc123' },
    });
    return (await answer.text()).includes('abc123');
}

async function main() {
    const args = h.argsOf(process.argv);
    const server = await h.startServer({ ...args, pupils: [['maria', 'first-pass', '5A']] });
    let browser;
    try {
        browser = await h.launchBrowser();
        const page = await browser.newPage(server);
        page.on('dialog', (dialog) => dialog.accept());
        await h.signIn(page, server);
        await page.goto(`${server.origin}/teacher/classes.html`);
        await page.locator('#pupils tbody tr').filter({ hasText: 'maria' }).waitFor();

        // Add a pupil without typing a password: one is made and shown once.
        await page.getByLabel('Name', { exact: true }).fill('noah');
        await page.getByLabel('Class', { exact: true }).fill('5B');
        await page.getByRole('button', { name: 'Add the pupil' }).click();
        const shown = page.locator('#new-password .once');
        await shown.waitFor();
        const made = await shown.innerText();
        assert.match(made, /^[a-z2-9]{4}-[a-z2-9]{4}$/);
        assert.deepStrictEqual(accounts(server).noah, ['pupil', '5B']);
        assert.ok(await logsIn(server, 'noah', made), 'the shown password logs in');

        // The same name again: the message sits next to the name.
        await page.getByLabel('Name', { exact: true }).fill('noah');
        await page.getByRole('button', { name: 'Add the pupil' }).click();
        await page.locator('#add-name-error').filter({ hasText: 'There is an account with this name already.' }).waitFor();

        // A class list: two good lines and one the accounts refuse.
        await page.getByLabel('Or paste the list').fill('name,password,class\nliam,pass-1,5B\nemma,pass-2,5B\nbad name,x,5B\n');
        await page.getByRole('button', { name: 'Import' }).click();
        await page.locator('#import-result').filter({ hasText: '2 pupils imported.' }).waitFor();
        await page.locator('#import-result').filter({ hasText: 'Line 4 (bad name)' }).waitFor();
        assert.deepStrictEqual(accounts(server).emma, ['pupil', '5B']);
        await page.getByLabel('Show').selectOption('5B');
        await page.locator('#pupils tbody tr').filter({ hasText: 'emma' }).waitFor();
        assert.strictEqual(await page.locator('#pupils tbody tr').count(), 3);
        await h.assertLabelled(page, 'the class list');
        await h.screenshot(page, args.shots && path.join(args.shots, 'classes.png'));

        // A new password for emma: shown once; the old one stops working.
        await page.getByRole('button', { name: 'New password for emma' }).click();
        await page.locator('#new-password').filter({ hasText: 'The new password of emma' }).waitFor();
        const fresh = await shown.innerText();
        assert.ok(await logsIn(server, 'emma', fresh), 'the new password logs in');
        assert.ok(!(await logsIn(server, 'emma', 'pass-2')), 'the old password no longer does');
        await page.reload();
        assert.strictEqual(await page.locator('#new-password').isHidden(), true, 'shown only once');

        // Remove liam.
        await page.getByRole('button', { name: 'Remove liam' }).click();
        await page.locator('#status-line').filter({ hasText: 'liam is removed.' }).waitFor();
        assert.ok(!('liam' in accounts(server)));
        assert.strictEqual(await page.locator('#pupils tbody tr').filter({ hasText: 'liam' }).count(), 0);
        // No password shown on the page reaches the server's log.
        for (const secret of [made, fresh, 'pass-1', 'pass-2']) {
            assert.ok(!server.logLines.some((line) => line.includes(secret)), 'no password in the log');
        }
        h.assertNoConsoleErrors(page);
        h.log('add, import, a new password and remove work through the accounts');
    } finally {
        if (browser) await browser.close();
        await server.stop();
    }
}

h.run(main);
