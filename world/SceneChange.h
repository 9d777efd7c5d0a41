#pragma once
// Raises the curtain when a scene opens: shows it before the first frame, plays "OpenPanel" and hides it after.

#include "platform/Component.h"

namespace platform {
class GameObject;
class Animator;
} // namespace platform

class SceneChange : public platform::Component {
public:
    platform::GameObject* scenePanel = nullptr;
    platform::Animator* sceneAnimator = nullptr;

    void Start() override;
    platform::Sequence SceneRising();
};
