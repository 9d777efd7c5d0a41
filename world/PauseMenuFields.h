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

    // The fields as members of the derived component, which is what its declaration takes.
    template <class T, class M> static M T::*Own(M PauseMenuFields::*member) { return static_cast<M T::*>(member); }
    template <class T, class Type> static void DeclareFields(Type& type) {
        type.Field("blurPanel", Own<T>(&PauseMenuFields::blurPanel));
        type.Field("optionPanel", Own<T>(&PauseMenuFields::optionPanel));
        type.Field("optionButton", Own<T>(&PauseMenuFields::optionButton));
        type.Field("UIpanels", Own<T>(&PauseMenuFields::UIpanels));
        type.Field("blurAnimator", Own<T>(&PauseMenuFields::blurAnimator));
        type.Field("optionPanelAnimator", Own<T>(&PauseMenuFields::optionPanelAnimator));
        type.Field("HallPanel", Own<T>(&PauseMenuFields::HallPanel));
        type.Field("MainPanel", Own<T>(&PauseMenuFields::MainPanel));
        type.Field("MathPanel", Own<T>(&PauseMenuFields::MathPanel));
        type.Field("ComputerPanel", Own<T>(&PauseMenuFields::ComputerPanel));
    }

protected:
    // A statement with the player as actor, the episode context and the current area as "scene".
    void RecordWithArea(const char* verb, const char* verbId) const;
    // Lowers the pause panel and the backdrop; `bubbles` are shown first (the restart's speech bubbles).
    platform::Sequence OptionsDown(std::vector<platform::GameObject*> bubbles);
};
