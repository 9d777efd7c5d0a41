/*
 * Stores the wanted panel in the preferences and then loads the scene named in sceneToLoad.
 */
#include "world/MultiplayerSceneChange.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "profile/PreferenceKeys.h"

static const platform::ComponentRegistration<MultiplayerSceneChange>
    registration("MultiplayerSceneChange", [](auto& type) {
        type.Field("sceneToLoad", &MultiplayerSceneChange::sceneToLoad);
        type.Operation("LoadSceneAndOpenPanel", &MultiplayerSceneChange::LoadSceneAndOpenPanel);
    });

void MultiplayerSceneChange::LoadSceneAndOpenPanel(std::string panelToOpen) {
    // Written before the load, so that the value is already there when the new scene looks for it.
    platform::Prefs().SetString(PreferenceKeys::PANEL_TO_OPEN, panelToOpen);
    platform::LoadScene(sceneToLoad);
}
