#pragma once
// Pans a wide area panel (the Hall) left and right with its two arrows. Each pan takes the input lock at the tap and
// releases it when the pan animation has ended.

#include "platform/Component.h"

#include <string>

namespace platform {
class GameObject;
class Animator;
} // namespace platform

class Movement : public platform::Component {
public:
    platform::GameObject* goRightBtn = nullptr;
    platform::GameObject* goLeftBtn = nullptr;
    std::string startingPosition; // "left" or "right"
    platform::Animator* movementAnimator = nullptr;
    std::string panelId;   // JSON number text
    std::string panelName; // English area name

    void Awake() override;
    void GoLeft();
    void GoRight();
    void GoLeftMulti();
    void GoRightMulti();
    platform::Sequence Left();
    platform::Sequence Right();

private:
    void Go(bool left, bool inRoom);
};
