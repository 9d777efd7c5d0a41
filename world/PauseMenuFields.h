#pragma once
// The scene references that Options, Continue and Restart share, and the pieces of behaviour they have in common:
// the current area's statement and the closing of the pause panel.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <vector>

namespace platform {
class GameObject;
class Animator;
} // namespace platform

class PauseMenuFields : public platform::Component {
public:
    platform::GameObject* blurPanel = nullptr;
    platform::GameObject* optionPanel = nullptr;
    platform::GameObject* optionButton = nullptr;
    std::vector<platform::GameObject*> UIpanels;
    platform::Animator* blurAnimator = nullptr;
    platform::Animator* optionPanelAnimator = nullptr;
    platform::GameObject* HallPanel = nullptr;
    platform::GameObject* MainPanel = nullptr;
    platform::GameObject* MathPanel = nullptr;
    platform::GameObject* ComputerPanel = nullptr;

    template <class T, class Type> static void DeclareFields(Type& type) {
        type.Field("blurPanel", &T::blurPanel);
        type.Field("optionPanel", &T::optionPanel);
        type.Field("optionButton", &T::optionButton);
        type.Field("UIpanels", &T::UIpanels);
        type.Field("blurAnimator", &T::blurAnimator);
        type.Field("optionPanelAnimator", &T::optionPanelAnimator);
        type.Field("HallPanel", &T::HallPanel);
        type.Field("MainPanel", &T::MainPanel);
        type.Field("MathPanel", &T::MathPanel);
        type.Field("ComputerPanel", &T::ComputerPanel);
    }

protected:
    // A statement with the player as actor, the episode context and the current area as "scene".
    void RecordWithArea(const char* verb, const char* verbId) const;
    // Lowers the pause panel and the backdrop; `bubbles` are shown first (the restart's speech bubbles).
    platform::Sequence OptionsDown(std::vector<platform::GameObject*> bubbles);
};
