/*
 * Chooses one of eight stories by the static playersWin flag and the saved locale index, then
 * passes it to the DialogManager. A win sends its statement before the manager is looked up, so
 * the record does not depend on a dialogue opening. The component's object is hidden only after
 * the handover; both early returns leave it as it was.
 */
#include "dialogue/WitchDialogue.h"

#include "dialogue/DialogManager.h"
#include "dialogue/DialogStatements.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"
#include "records/StatementText.h"
#include "records/XapiVerbs.h"
#include "rooms/ModCodeHolder.h"

static const platform::ComponentRegistration<WitchDialogue> registration("WitchDialogue", [](auto& type) {
    type.Field("en_ink_win", &WitchDialogue::en_ink_win);
    type.Field("du_ink_win", &WitchDialogue::du_ink_win);
    type.Field("el_ink_win", &WitchDialogue::el_ink_win);
    type.Field("it_ink_win", &WitchDialogue::it_ink_win);
    type.Field("en_ink_lose", &WitchDialogue::en_ink_lose);
    type.Field("du_ink_lose", &WitchDialogue::du_ink_lose);
    type.Field("el_ink_lose", &WitchDialogue::el_ink_lose);
    type.Field("it_ink_lose", &WitchDialogue::it_ink_lose);
    type.Operation("ChooseWitchDialogue", &WitchDialogue::ChooseWitchDialogue);
});

void WitchDialogue::ChooseWitchDialogue() {
    // The lock is only tested here, not taken.
    if (InputLock::IsSomethingActive)
        return;
    int localeIndex = platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0);
    // Read once, so that the statement and the story choice rest on the same value.
    bool win = ModCodeHolder::playersWin;
    // Without a modCode the statement carries an id object built from an empty text.
    if (win)
        dialogstatements::Plain(false, false, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID, "Whitch", "whitch",
                                {"room_id"}, {XapiIdObject(ModCodeHolder::modCode.value_or(""))});
    if (LocaleIndex::Of(localeIndex) == LocaleIndex::English)
        platform::LogInfo("Dialogue Panel is called in the update");
    // Pick takes the stories by position, so both calls must keep the same language order;
    // swapping two arguments would show players the wrong language.
    const platform::StoryAsset& story =
        win ? LocaleIndex::Pick(localeIndex, en_ink_win, du_ink_win, el_ink_win, it_ink_win)
            : LocaleIndex::Pick(localeIndex, en_ink_lose, du_ink_lose, el_ink_lose, it_ink_lose);
    if (DialogManager::instance == nullptr) {
        platform::LogError("Dialogue: no dialog manager in the scene [" + gameObject().Path() + "]");
        return;
    }
    DialogManager::instance->EnterDialogMode(story);
    // The panel asked what happened to the witch; its story answers, and the panel would cover the story's text.
    gameObject().SetActive(false);
}
