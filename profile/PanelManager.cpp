#include "profile/PanelManager.h"

#include "avatar/AvatarStore.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "profile/GlobalVar.h"
#include "profile/PreferenceKeys.h"

#include <limits>

static const platform::ComponentRegistration<PanelManager> registration("PanelManager", [](auto& type) {
    type.Field("startingPanel", &PanelManager::startingPanel);
    type.Field("loginPanel", &PanelManager::loginPanel);
});

namespace {

void Show(platform::GameObject* panel, bool shown, const char* field) {
    if (panel == nullptr) {
        platform::LogError(std::string("PanelManager: the panel is not set [") + field + "]");
        return;
    }
    panel->SetActive(shown);
}

} // namespace

void PanelManager::Awake() {
    platform::PreferenceStore& prefs = platform::Prefs();
    std::string player = prefs.GetString(PreferenceKeys::USERNAME, PreferenceKeys::INVALID_USER);
    if (player == PreferenceKeys::INVALID_USER) {
        Show(loginPanel, true, "loginPanel");
        Show(startingPanel, false, "startingPanel");
        return;
    }
    Show(loginPanel, false, "loginPanel");
    Show(startingPanel, true, "startingPanel");
    // The avatar the player confirmed in an earlier run is the one a room join sends.
    AvatarStore::LoadIntoSharedState();
    if (!GlobalVar::checkIfLogIn) {
        // Back from the story world: the running session goes on.
        GlobalVar::checkIfLogIn = true;
        return;
    }
    std::string key = PreferenceKeys::Session(player);
    int session = prefs.GetInt(key, 0);
    // The highest number stays rather than wrapping round to a negative session id.
    if (session < std::numeric_limits<int>::max())
        ++session;
    prefs.SetInt(key, session);
    platform::LogInfo("SESSION CHANGED ===> PLAYER => " + player + " ID => " + std::to_string(prefs.GetInt(key, 0)));
    GlobalVar::loginTimestamp = platform::FormatUtcTimestamp(platform::UnixTimeNow());
}
