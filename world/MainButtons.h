#pragma once
// Swaps the start scene's main panel for one of its sub-panels (with a back control) and back.

#include "platform/Component.h"

namespace platform {
class GameObject;
}

class MainButtons : public platform::Component {
public:
    platform::GameObject* openingPanel = nullptr;
    platform::GameObject* closingPanel1 = nullptr;
    platform::GameObject* closingPanel2 = nullptr;
    platform::GameObject* closingPanel3 = nullptr;
    platform::GameObject* mainPanel = nullptr;
    platform::GameObject* backPanel = nullptr;

    void changePanel();
    void back();
};
