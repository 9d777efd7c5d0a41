// The sign-in of the teachers' pages in headless Chromium against a real larkmoor-server: a page without a session
// leads to the sign-in page, a wrong password is refused with a message and no cookie, the right one opens the home
// page with the navigation, the language picker changes the page's strings, and sign-out ends the session.
//   node tests/teacher-web/signin-test.js [--server build/ci/app/larkmoor-server/larkmoor-server] [--shots docs/teacher]
'use strict';

const assert = require('assert');
const path = require('path');
const h = require('./harness');

async function main() {
    const args = h.argsOf(process.argv);
    const server = await h.startServer(args);
    let browser;
    let secure;
    try {
        browser = await h.launchBrowser();
        const page = await browser.newPage(server);

        // Without a session every page leads to the sign-in page, and the API answers 401.
        for (const address of ['/teacher/', '/teacher/modules.html', '/teacher/classes.html']) {
            await page.goto(`${server.origin}${address}`);
            assert.strictEqual(new URL(page.url()).pathname, '/teacher/signin.html', `${address} leads to the sign-in`);
        }
        const api = await page.evaluate(async () => (await fetch('/api/modules')).status);
        assert.strictEqual(api, 401, 'the API answers 401 without a session');
        await h.screenshot(page, args.shots && path.join(args.shots, 'signin.png'));

        // An empty form says what is missing next to each field.
        await page.getByRole('button', { name: 'Sign in' }).click();
        await page.locator('#name-error').filter({ hasText: 'Type your name.' }).waitFor();

        // A wrong password: a message, the password field emptied, no session.
        await page.getByLabel(/^Name$/).fill(server.teacher.name);
        await page.getByLabel(/^Password$/).fill('not-the-password');
        await page.getByRole('button', { name: 'Sign in' }).click();
        await page.locator('#form-error').filter({ hasText: 'Wrong name or password.' }).waitFor();
        assert.strictEqual(await page.getByLabel(/^Password$/).inputValue(), '');
        assert.strictEqual((await page.context().cookies()).length, 0, 'no cookie after a wrong password');
        h.log('a wrong password is refused');

        // The right one, with the keyboard alone: the home page, the cookie HttpOnly and SameSite=Strict.
        await h.assertLabelled(page, 'the sign-in page');
        await page.getByLabel(/^Name$/).fill('');
        await page.getByLabel(/^Name$/).focus();
        await page.keyboard.type(server.teacher.name);
        await page.keyboard.press('Tab');
        await page.keyboard.type(server.teacher.password);
        await page.keyboard.press('Tab');
        assert.strictEqual(await page.evaluate(() => document.activeElement.textContent), 'Sign in');
        await page.keyboard.press('Enter');
        await page.waitForURL(`${server.origin}/teacher/`);
        await page.locator('#welcome').filter({ hasText: server.teacher.name }).waitFor();
        await h.assertLabelled(page, 'the home page');
        const [cookie] = await page.context().cookies();
        assert.ok(cookie && cookie.httpOnly && cookie.sameSite === 'Strict', 'the session cookie is HttpOnly, Strict');
        assert.strictEqual(await page.evaluate(() => document.cookie), '', 'the page cannot read the session cookie');
        for (const name of ['Modules', 'Classes', 'Live rooms', 'Data']) {
            await page.getByRole('navigation').getByRole('link', { name }).waitFor();
        }
        await h.screenshot(page, args.shots && path.join(args.shots, 'home.png'));

        // The language picker: Dutch, kept across pages, then English again.
        await page.getByLabel('Language').selectOption('nl');
        await page.getByRole('navigation').getByRole('link', { name: 'Klassen' }).waitFor();
        await page.reload();
        await page.getByRole('button', { name: 'Afmelden' }).waitFor();
        await page.getByLabel('Taal').selectOption('en');

        // Sign-out ends the session on the server: the old cookie no longer opens a page.
        const token = (await page.context().cookies())[0].value;
        await page.getByRole('button', { name: 'Sign out' }).click();
        await page.waitForURL(/signin\.html$/);
        const reused = await h.serverFetch(server, `${server.origin}/api/session`,
            { headers: { Cookie: `larkmoor_session=${token}` } });
        assert.strictEqual(reused.status, 401, 'the token of a signed-out session is dead');
        assert.deepStrictEqual(page.consoleErrors.filter((e) => !/401|Failed to load resource/.test(e)), []);
        h.log('sign-in, sign-out and the language picker work');

        // Over TLS (a self-signed certificate): the same pages, the cookie Secure.
        secure = await h.startServer({ ...args, tls: true });
        const overTls = await browser.newPage(secure);
        await h.signIn(overTls, secure);
        const [secureCookie] = await overTls.context().cookies();
        assert.ok(secureCookie.secure && secureCookie.httpOnly, 'the cookie is Secure under TLS');
        h.log(`signed in over ${new URL(overTls.url()).protocol}`);
    } finally {
        if (browser) await browser.close();
        await server.stop();
        if (secure) await secure.stop();
    }
}

h.run(main);
