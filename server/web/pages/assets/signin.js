// The sign-in page: name and password to POST /api/session; on success the page the teacher came for.
import { api, fillLanguagePicker, language, onLanguageChange, showFieldErrors, t, translate } from './shell.js';

document.documentElement.lang = language();
translate();
fillLanguagePicker(document.getElementById('language'));

const form = document.getElementById('signin-form');
const formError = document.getElementById('form-error');
let lastError = '';
const showError = () => {
    formError.textContent = lastError ? t(lastError) : '';
};
onLanguageChange(showError);

const already = await api('GET', 'session');
if (already.ok) location.assign('./');

form.addEventListener('submit', async (event) => {
    event.preventDefault();
    const name = form.elements.name.value.trim();
    const password = form.elements.password.value;
    const missing = {};
    if (!name) missing.name = t('signin.needName');
    if (!password) missing.password = t('signin.needPassword');
    lastError = '';
    showError();
    if (showFieldErrors(form, missing) > 0) return;
    const { status, ok } = await api('POST', 'session', { name, password });
    if (ok) {
        location.assign('./');
        return;
    }
    form.elements.password.value = '';
    lastError = status === 429 ? 'signin.tooMany' : status === 403 ? 'signin.notTeacher'
        : status === 401 ? 'signin.wrong' : 'signin.failed';
    showError();
    form.elements.password.focus();
});
