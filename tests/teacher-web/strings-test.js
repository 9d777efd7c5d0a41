// The teacher pages' string tables: every key of the English table is in the Dutch, Greek and Italian ones with the
// same {placeholders}, no table has a key English lacks, and every data-text key of the pages is in English.
//   node tests/teacher-web/strings-test.js
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');

const pages = path.resolve(__dirname, '..', '..', 'server', 'web', 'pages');

async function main() {
    const tables = {};
    for (const language of ['en', 'nl', 'el', 'it']) {
        tables[language] = (await import(path.join(pages, 'assets', 'strings', `${language}.js`))).default;
    }
    const holes = (text) => [...text.matchAll(/\{(\w+)\}/g)].map((m) => m[1]).sort().join(',');
    const problems = [];
    for (const [language, table] of Object.entries(tables)) {
        if (language === 'en') continue;
        for (const [key, text] of Object.entries(tables.en)) {
            if (!(key in table)) problems.push(`${language}: ${key} is missing`);
            else if (holes(table[key]) !== holes(text)) problems.push(`${language}: ${key} has other placeholders`);
        }
        for (const key of Object.keys(table)) if (!(key in tables.en)) problems.push(`${language}: ${key} is not in en`);
    }
    const sources = fs.readdirSync(pages).filter((f) => f.endsWith('.html')).map((f) => path.join(pages, f))
        .concat(fs.readdirSync(path.join(pages, 'assets')).filter((f) => f.endsWith('.js'))
            .map((f) => path.join(pages, 'assets', f)));
    for (const file of sources) {
        const text = fs.readFileSync(file, 'utf8');
        const keys = [...text.matchAll(/data-(?:text|label|placeholder|title)(?:="|': ')([\w.]+)/g)].map((m) => m[1])
            .concat([...text.matchAll(/\bt\('([\w.]+)'/g)].map((m) => m[1]));
        for (const key of keys) if (!(key in tables.en)) problems.push(`${path.basename(file)}: ${key} is not in en`);
    }
    assert.deepStrictEqual(problems, []);
    console.log(`teacher-web: ${Object.keys(tables.en).length} strings in each of the four tables`);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
