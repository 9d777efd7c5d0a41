#pragma once
// Opens the pupil's or the teacher's panel of the multiplayer scene, as the PanelToOpen note left before the load
// says, and removes the note; before the first frame.

#include "platform/Component.h"

namespace platform {
class GameObject;
}

class PanelController : public platform::Component {
public:
    platform::GameObject* studentPanel = nullptr;
    platform::GameObject* teacherPanel = nullptr;
    platform::GameObject* gameCanvas = nullptr;

    void Start() override;
};
