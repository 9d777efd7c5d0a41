#pragma once
// A button that opens the multiplayer scene and leaves a note under PanelToOpen saying which of its panels
// ("Student" or "Teacher") it is to show.

#include "platform/Component.h"

#include <string>

class MultiplayerSceneChange : public platform::Component {
public:
    std::string sceneToLoad;

    void LoadSceneAndOpenPanel(std::string panelToOpen);
};
