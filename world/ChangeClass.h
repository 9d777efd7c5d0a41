#pragma once
// A passage between two area panels behind a short fade. Takes the input lock at the tap and releases it when the
// fade has ended and the panels have changed.

#include "platform/Component.h"

#include <string>

namespace platform {
class GameObject;
class Animator;
} // namespace platform

class ChangeClass : public platform::Component {
public:
    platform::GameObject* panelToClose = nullptr;
    platform::GameObject* panelToOpen = nullptr;
    platform::GameObject* fadePanel = nullptr;
    platform::Animator* fadeAnimator = nullptr;
    platform::GameObject* goLeftHallButton = nullptr;
    platform::GameObject* goRightHallButton = nullptr;
    std::string fromId;   // JSON number text
    std::string toId;     // JSON number text
    std::string fromName; // English area name
    std::string toName;

    void PanelChange();
    void PanelChangeMulti();
    platform::Sequence FadeInOut();

private:
    void Change(bool inRoom);
};
