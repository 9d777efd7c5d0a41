/*
 * Starts the story that fits the player's progress when a character or help object is tapped.
 * CallDialogManager takes the input lock, reads episode, state and language from the preferences,
 * records the tap, and hands the chosen story to the DialogManager. StoriesFor picks the list by
 * language and episode, and the state is the index into it. The lock must be released on every
 * path that does not enter the dialogue.
 */
#include "dialogue/DialogTrigger.h"

#include "dialogue/DialogManager.h"
#include "dialogue/DialogStatements.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"
#include "records/StatementText.h"
#include "records/XapiVerbs.h"

// The quoted names are what scene data binds to, so renaming one would cut the scenes off from the
// member behind it.
static const platform::ComponentRegistration<DialogTrigger> registration("DialogTrigger", [](auto& type) {
    type.Field("e_1_ink", &DialogTrigger::e_1_ink);
    type.Field("e_2_ink", &DialogTrigger::e_2_ink);
    type.Field("d_1_ink", &DialogTrigger::d_1_ink);
    type.Field("d_2_ink", &DialogTrigger::d_2_ink);
    type.Field("g_1_ink", &DialogTrigger::g_1_ink);
    type.Field("g_2_ink", &DialogTrigger::g_2_ink);
    type.Field("i_1_ink", &DialogTrigger::i_1_ink);
    type.Field("i_2_ink", &DialogTrigger::i_2_ink);
    type.Field("speechBuble", &DialogTrigger::speechBuble);
    type.Field("assetName", &DialogTrigger::assetName);
    type.Field("assetId", &DialogTrigger::assetId);
    type.Field("assetType", &DialogTrigger::assetType);
    type.Operation("CallDialogManager", &DialogTrigger::CallDialogManager);
});

void DialogTrigger::CallDialogManager() {
    // A tap while something else holds the lock is ignored, so two dialogues cannot start over
    // each other.
    if (InputLock::IsSomethingActive)
        return;
    InputLock::IsSomethingActive = true;
    if (speechBuble != nullptr)
        speechBuble->SetActive(false);

    platform::PreferenceStore& prefs = platform::Prefs();
    std::string user = PreferenceKeys::CurrentPlayer();
    int episode = prefs.GetInt(PreferenceKeys::CurrentEpisodeKey(user), PreferenceKeys::DEFAULT_EPISODE);
    platform::LogInfo("current episode : " + std::to_string(episode));
    int completed = prefs.GetInt(PreferenceKeys::CompleteEpisodes(user), 0);
    platform::LogInfo("complete episodes : " + std::to_string(completed));
    int localeIndex = prefs.GetInt(PreferenceKeys::LOCALE_KEY, 0);
    platform::LogInfo("locale key : " + std::to_string(localeIndex));
    // The state is stored per episode and player; without an entry it is 0, the first story of the
    // list.
    int state = prefs.GetInt(PreferenceKeys::StateOfEpisode(episode, user), 0);

    // The tap is recorded before the story is looked up, so it counts even if no dialogue follows.
    // Help is identified by the episode state, other assets by their own id.
    if (assetType == "help") {
        std::string id = std::to_string(state);
        dialogstatements::Plain(false, true, xapiverbs::ASKED, xapiverbs::ASKED_HELP_ID, "Help with id=" + id,
                                "help/id=" + id, {}, {});
    } else {
        dialogstatements::Plain(false, true, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID,
                                "Character with id=" + assetId, "character/id=" + assetId, {"character"},
                                {XapiTypedIdObject(assetId, assetType, assetName)});
    }

    const std::vector<platform::StoryAsset>& stories = StoriesFor(localeIndex, episode);
    // With 3 stories the valid states are 0 to 2; state 3 is refused here rather than read past
    // the end.
    if (state < 0 || state >= static_cast<int>(stories.size())) {
        // No story for this state: the tap must not leave the game locked.
        platform::LogError("Dialogue: no story for episode " + std::to_string(episode) + " state " +
                           std::to_string(state) + " [" + gameObject().Path() + "]");
        InputLock::IsSomethingActive = false;
        return;
    }
    if (DialogManager::instance == nullptr) {
        platform::LogError("Dialogue: no dialog manager in the scene [" + gameObject().Path() + "]");
        InputLock::IsSomethingActive = false;
        return;
    }
    // The lock stays held from here on, while the dialogue runs.
    DialogManager::instance->EnterDialogMode(stories[state]);
}

// An episode other than 1 or 2 is reported and then gets the lists of episode 1. The result refers
// to a member of this trigger and is not a copy.
const std::vector<platform::StoryAsset>& DialogTrigger::StoriesFor(int localeIndex, int episode) const {
    if (episode != 1 && episode != 2)
        platform::LogWarning("current episode is not being handled");
    bool second = episode == 2;
    return LocaleIndex::Pick(localeIndex, second ? e_2_ink : e_1_ink, second ? d_2_ink : d_1_ink,
                             second ? g_2_ink : g_1_ink, second ? i_2_ink : i_1_ink);
}
