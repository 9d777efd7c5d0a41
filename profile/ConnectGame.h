#pragma once
// Start scene: when created, reads the build's settings (once per run) and shows the server setup panel on a device
// that was never set up, or the object that runs the normal start of the game. No frame step.

#include "platform/Component.h"
#include "platform/GameObject.h"

class ConnectGame : public platform::Component {
public:
    platform::GameObject* setupPanel = nullptr;
    platform::GameObject* startingScript = nullptr;

    void Awake() override;
};
