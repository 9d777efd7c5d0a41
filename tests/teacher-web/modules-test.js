// The module editor in headless Chromium against a real larkmoor-server: the demo module is listed; a new module
// with two gems is refused with a message next to the gem name still missing in Greek, then saved once it is
// there, listed, and served by the module service exactly as the game's lookup reads it; a copy, an export, an
// import of a module file and a delete go through the same store. Screenshots of the list and the editor.
//   node tests/teacher-web/modules-test.js [--server PATH] [--shots docs/teacher]
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

async function fillText(page, base, english, others) {
    await page.locator(`[id="${base}/name"]`).fill(english);
    for (const [language, text] of Object.entries(others)) {
        if (text === null) await page.locator(`[id="${base}/names/${language}/same"]`).check();
        else await page.locator(`[id="${base}/names/${language}"]`).fill(text);
    }
}

async function main() {
    const args = h.argsOf(process.argv);
    const server = await h.startServer(args);
    let browser;
    try {
        browser = await h.launchBrowser();
        const page = await browser.newPage(server, { width: 1280, height: 900 });
        page.on('dialog', (dialog) => dialog.accept(dialog.type() === 'prompt' ? 'DEMO-copy' : undefined));
        await h.signIn(page, server);
        await page.getByRole('navigation').getByRole('link', { name: 'Modules' }).click();
        await page.locator('#modules tbody tr').filter({ hasText: 'DEMO' }).waitFor();
        await h.screenshot(page, args.shots && path.join(args.shots, 'modules.png'));

        // A new module: one place, one character, two gems.
        await page.getByRole('button', { name: 'New module' }).click();
        await page.getByLabel('Code', { exact: true }).fill('FOREST2');
        await page.getByLabel('Name', { exact: true }).fill('In the forest');
        await page.getByLabel('Players per room').fill('3');
        await page.getByLabel('Minutes').fill('5');
        const place = '/mod_json/0/location';
        await fillText(page, place, 'Schoolyard', { nl: 'Schoolplein', el: null, it: 'Cortile' });
        await page.getByLabel('Character in area 1').selectOption({ label: 'Robert' });
        await page.getByLabel('Gem in area 1').selectOption({ label: 'Gem 1' });
        const gem1 = `${place}/gemInteractibleAreas/0/gemInteractibleArea/gem`;
        await fillText(page, gem1, 'Kindness', { nl: 'Vriendelijkheid', el: 'Καλοσύνη', it: 'Gentilezza' });
        await page.locator(`[id="${gem1}/gemTopic/id"]`).selectOption('2');
        await page.getByLabel('Gem in area 2').selectOption({ label: 'Gem 2' });
        const gem2 = `${place}/gemInteractibleAreas/1/gemInteractibleArea/gem`;
        await fillText(page, gem2, 'Courage', { nl: 'Moed', it: 'Coraggio' }); // Greek left out
        // The preview shows the question as a pupil reads it, in the language picked for it.
        await page.locator(`[id="${gem1}/preview-language"]`).selectOption('nl');
        await page.locator('.preview[lang="nl"]').filter({ hasText: 'Hoe heet het?' }).waitFor();

        await h.assertLabelled(page, 'the module editor');
        await page.getByRole('button', { name: 'Save' }).click();
        const error = page.locator(`[id="${gem2}/names/el-error"]`);
        await error.filter({ hasText: 'Type it in this language' }).waitFor();
        assert.strictEqual(await page.locator(`[id="${gem2}/names/el"]`).getAttribute('aria-invalid'), 'true');
        h.log('a gem name missing in Greek is named next to its field');
        await page.locator(`[id="${gem2}/names/el"]`).fill('Θάρρος');
        await h.screenshot(page, args.shots && path.join(args.shots, 'module-editor.png'));
        await page.getByRole('button', { name: 'Save' }).click();
        await page.locator('#status-line').filter({ hasText: 'Saved FOREST2.' }).waitFor();
        const row = page.locator('#modules tbody tr').filter({ hasText: 'FOREST2' });
        await row.waitFor();
        assert.match(await row.innerText(), /In the forest\s+3\s+5 min\s+2/);

        // The game's lookup (PUT /play-mod/{code} on the module service) finds it with both gems.
        const lookup = await h.serverFetch(server, `${server.moduleService}/play-mod/FOREST2`, { method: 'PUT' });
        assert.strictEqual(lookup.status, 200);
        const answer = await lookup.json();
        assert.strictEqual(answer.mod.number_of_players, 3);
        assert.strictEqual(answer.mod.mod_timer_time, 5);
        const content = JSON.parse(answer.mod.mod_json.replaceAll('"gem": "none"', 'null')
            .replaceAll('"character": "none"', '"character": null'));
        const gems = content[0].location.gemInteractibleAreas.map((a) => a.gemInteractibleArea.gem);
        assert.deepStrictEqual(gems.map((g) => [g.name, g.gemTopic.id]), [['Kindness', 2], ['Courage', 0]]);
        assert.strictEqual(content[0].location.interactibleAreas[0].interactibleArea.character.name, 'Robert');
        h.log('the module service serves the new module with its two gems');

        // Copy (the prompt answers DEMO-copy), export, delete, import the exported file again.
        await page.getByRole('button', { name: 'Copy DEMO' }).click();
        await page.locator('#modules tbody tr').filter({ hasText: 'DEMO-copy' }).waitFor();
        const [download] = await Promise.all([page.waitForEvent('download'),
            page.getByRole('link', { name: 'Export DEMO-copy as a file' }).click()]);
        const exported = path.join(server.data, 'exported.json');
        await download.saveAs(exported);
        assert.strictEqual(JSON.parse(fs.readFileSync(exported, 'utf8')).mode_code, 'DEMO-copy');
        await page.getByRole('button', { name: 'Delete DEMO-copy' }).click();
        await page.locator('#status-line').filter({ hasText: 'DEMO-copy is deleted.' }).waitFor();
        assert.strictEqual((await h.serverFetch(server, `${server.moduleService}/mod_game/DEMO-copy`)).status, 404);
        await page.locator('#import-file').setInputFiles(exported);
        await page.locator('#status-line').filter({ hasText: 'Imported DEMO-copy.' }).waitFor();
        assert.strictEqual((await h.serverFetch(server, `${server.moduleService}/mod_game/DEMO-copy`)).status, 200);

        // A module file the game could not show is refused on import as --import-module refuses it.
        const broken = JSON.parse(fs.readFileSync(exported, 'utf8'));
        broken.mode_code = 'BROKEN';
        broken.mod_json[0].location.id = 7;
        fs.writeFileSync(exported, JSON.stringify(broken));
        await page.locator('#import-file').setInputFiles(exported);
        await page.locator('#status-line').filter({ hasText: 'The file was not imported' }).waitFor();
        h.log(`refused: ${await page.locator('#status-line').innerText()}`);

        // Phone-sized, the editor of the new module still reads in one column.
        await page.setViewportSize({ width: 390, height: 844 });
        await page.getByRole('button', { name: 'Edit FOREST2' }).click();
        await page.locator(`[id="${gem1}/name"]`).waitFor();
        assert.strictEqual(await page.locator(`[id="${gem1}/name"]`).inputValue(), 'Kindness');
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 390), 'nothing wider than the phone');
        await page.locator(`[id="${gem1}/id"]`).scrollIntoViewIfNeeded();
        await h.screenshot(page, args.shots && path.join(args.shots, 'module-editor-phone.png'), { fullPage: false });
        h.assertNoConsoleErrors(page);
    } finally {
        if (browser) await browser.close();
        await server.stop();
    }
}

h.run(main);
