#pragma once
// One episode button of the story menu: behind a closing curtain it stores the episode as the player's current one
// and opens the story scene.

#include "platform/Component.h"

namespace platform {
class GameObject;
class Animator;
struct Button;
} // namespace platform

class StoryButtons : public platform::Component {
public:
    int level = 1;
    platform::Button* myButton = nullptr; // not read
    platform::GameObject* scenePanel = nullptr;
    platform::Animator* sceneAnimator = nullptr;

    void OpenScene(); // bound to the button
    platform::Sequence SceneFalling();
};
