#include "profile/ConnectGame.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/BuildSettings.h"
#include "profile/PreferenceKeys.h"

static const platform::ComponentRegistration<ConnectGame> registration("ConnectGame", [](auto& type) {
    type.Field("setupPanel", &ConnectGame::setupPanel);
    type.Field("startingScript", &ConnectGame::startingScript);
});

namespace {

void Show(platform::GameObject* object, bool shown, const char* field) {
    if (object == nullptr) {
        platform::LogError(std::string("ConnectGame: the object is not set [") + field + "]");
        return;
    }
    object->SetActive(shown);
}

} // namespace

void ConnectGame::Awake() {
    BuildSettings::EnsureLoaded();
    const bool setUp = platform::Prefs().GetInt(PreferenceKeys::CONNECTION, 0) != 0;
    if (setUp) {
        // The school's server is trusted by the certificate of the settings for the whole run.
        BuildSettings::TrustServer(
            platform::Prefs().GetString(PreferenceKeys::COMPLETE_URL, PreferenceKeys::COMPLETE_URL_DEFAULT));
    }
    // Hide first, then show: a component under the shown object may look at the other one when it is created.
    Show(setUp ? setupPanel : startingScript, false, setUp ? "setupPanel" : "startingScript");
    Show(setUp ? startingScript : setupPanel, true, setUp ? "startingScript" : "setupPanel");
}
