/*
 * Puts the current episode back to its beginning in the preferences, then closes the pause panel
 * through the base class's OptionsDown.
 */
#include "world/Restart.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/PreferenceKeys.h"
#include "records/XapiVerbs.h"

static const platform::ComponentRegistration<Restart> registration("Restart", [](auto& type) {
    PauseMenuFields::DeclareFields<Restart>(type);
    type.Field("speechBubles", &Restart::speechBubles);
    type.Operation("CloseOptionPanel", &Restart::CloseOptionPanel);
});

void Restart::CloseOptionPanel() {
    // Recorded first, so the statement still carries the level from before the reset.
    RecordWithArea(xapiverbs::RESTARTED, xapiverbs::RESTARTED_ID);
    const std::string user = PreferenceKeys::CurrentPlayer();
    // A player with no stored episode counts as being in episode 1, so the state and level of
    // episode 1 are the ones reset.
    const int episode = platform::Prefs().GetInt(PreferenceKeys::CurrentEpisodeKey(user), 1);
    platform::LogInfo("current episode : " + std::to_string(episode));
    const std::string stateKey = PreferenceKeys::StateOfEpisode(episode, user);
    platform::Prefs().SetInt(stateKey, 0);
    // Read back from the preferences, so the log shows the stored value.
    platform::LogInfo("state of episode : " + std::to_string(platform::Prefs().GetInt(stateKey, 0)));
    platform::Prefs().SetInt(PreferenceKeys::ScenarioLevel(episode, user), 1);
    StartSequence(OptionsDown(speechBubles));
}
