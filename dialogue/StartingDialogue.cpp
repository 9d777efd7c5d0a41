/*
 * Start takes the global input lock, picks one of four stories by the saved locale index and hands
 * it to the DialogManager. After a successful handover the lock is still set when Start returns;
 * only its failure path clears it.
 */
#include "dialogue/StartingDialogue.h"

#include "dialogue/DialogManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"

static const platform::ComponentRegistration<StartingDialogue> registration("StartingDialogue", [](auto& type) {
    type.Field("en_ink", &StartingDialogue::en_ink);
    type.Field("du_ink", &StartingDialogue::du_ink);
    type.Field("el_ink", &StartingDialogue::el_ink);
    type.Field("it_ink", &StartingDialogue::it_ink);
});

void StartingDialogue::Start() {
    if (InputLock::IsSomethingActive)
        return;
    InputLock::IsSomethingActive = true;
    int localeIndex = platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0);
    if (LocaleIndex::Of(localeIndex) == LocaleIndex::English)
        platform::LogInfo("Dialogue Panel is called in the update");
    const platform::StoryAsset& story = LocaleIndex::Pick(localeIndex, en_ink, du_ink, el_ink, it_ink);
    if (DialogManager::instance == nullptr) {
        platform::LogError("Dialogue: no dialog manager in the scene [" + gameObject().Path() + "]");
        // Undoes the lock taken above. Otherwise it would stay set with no dialogue open, and code
        // that tests it, such as WitchDialogue, would keep returning early.
        InputLock::IsSomethingActive = false;
        return;
    }
    DialogManager::instance->EnterDialogMode(story);
}
