#pragma once
// Picks one of six canvas variants, each drawn for one screen ratio, by the main camera's aspect when created.

#include "platform/Component.h"

namespace platform {
class GameObject;
}

class CanvasHolderController : public platform::Component {
public:
    platform::GameObject* canvas1_5 = nullptr;
    platform::GameObject* canvas1_6 = nullptr;
    platform::GameObject* canvas1_777 = nullptr;
    platform::GameObject* canvas2 = nullptr;
    platform::GameObject* canvas2_1 = nullptr;
    platform::GameObject* canvas2_2 = nullptr;

    void Awake() override;
};
