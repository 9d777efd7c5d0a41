#pragma once
// The way back from the story scene to the start scene, and the label that names the current area.

#include "platform/Component.h"

#include <string>

namespace platform {
class GameObject;
class Animator;
struct Button;
} // namespace platform

class Return : public platform::Component {
public:
    platform::Button* myButton = nullptr; // not read
    platform::GameObject* scenePanel = nullptr;
    platform::GameObject* mainPanel = nullptr;
    platform::GameObject* optionPanel = nullptr;
    platform::Animator* sceneAnimator = nullptr;
    platform::GameObject* HallPanel = nullptr;
    platform::GameObject* MainPanel = nullptr;
    platform::GameObject* MathPanel = nullptr;
    platform::GameObject* ComputerPanel = nullptr;
    platform::GameObject* mainText = nullptr;
    platform::GameObject* mathText = nullptr;
    platform::GameObject* computerText = nullptr;
    platform::GameObject* hallText = nullptr;

    void Start() override;
    // "hall", "main", "math" or "computer" (exactly); any other word shows the Hall's label.
    void ChangeArea(std::string area);
    void OpenScene(); // leaves for the start scene; takes no input lock
    platform::Sequence SceneFalling();

private:
    void ShowLabel(int area);
};
