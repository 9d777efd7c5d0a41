/*
 * Registers a component whose one operation loads the scene named in its field; the operation's
 * string argument has no effect on which scene loads.
 */
#include "world/ChangeScene.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

static const platform::ComponentRegistration<ChangeScene> registration("ChangeScene", [](auto& type) {
    type.Field("sceneToLoad", &ChangeScene::sceneToLoad);
    type.Operation("LoadSceneAndOpenPanel", &ChangeScene::LoadSceneAndOpenPanel);
});

void ChangeScene::LoadSceneAndOpenPanel(std::string /*panelToOpen*/) {
    platform::LoadScene(sceneToLoad);
}
