#pragma once
// Start scene: when created, shows the login panel or the starting panel and, with a stored player and the login
// flag set, starts a new session (session number + 1, new login timestamp). No frame step.

#include "platform/Component.h"
#include "platform/GameObject.h"

class PanelManager : public platform::Component {
public:
    platform::GameObject* startingPanel = nullptr;
    platform::GameObject* loginPanel = nullptr;

    void Awake() override;
};
