#pragma once
// A button that loads another scene. The panel argument is not kept.

#include "platform/Component.h"

#include <string>

class ChangeScene : public platform::Component {
public:
    std::string sceneToLoad;

    void LoadSceneAndOpenPanel(std::string panelToOpen);
};
