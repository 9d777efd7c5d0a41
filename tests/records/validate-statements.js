// Reads a JSON array of statement texts and prints, for each, the list of problems that the xAPI validator
// @learninglocker/xapi-validation finds (an empty list for a valid statement). Usage: node validate-statements.js
// <repository folder> <file>
const fs = require('fs');
const path = require('path');

const validate = require(path.join(process.argv[2], 'node_modules', '@learninglocker', 'xapi-validation')).default;
const texts = JSON.parse(fs.readFileSync(process.argv[3], 'utf8'));
const problems = texts.map((text) => {
    let statement;
    try {
        statement = JSON.parse(text);
    } catch (error) {
        return ['not JSON: ' + error.message];
    }
    return validate(statement).map((warning) => `${warning.path.join('.')}: ${warning.name} ${JSON.stringify(warning.data)}`);
});
process.stdout.write(JSON.stringify(problems));
