// The teachers' home page: who is signed in and the four parts of the pages.
import { startPage, t, onLanguageChange } from './shell.js';

const session = await startPage('home');
const welcome = () => {
    document.getElementById('welcome').textContent = t('home.welcome', { name: session.teacher });
};
welcome();
onLanguageChange(welcome);
