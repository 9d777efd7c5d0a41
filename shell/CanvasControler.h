#pragma once
// Picks one of four canvas variants, each drawn for one screen ratio, by the main camera's aspect when created.

#include "platform/Component.h"

namespace platform {
class GameObject;
}

class CanvasControler : public platform::Component {
public:
    platform::GameObject* canvas1_6 = nullptr;
    platform::GameObject* canvas1_777 = nullptr;
    platform::GameObject* canvas2 = nullptr;
    platform::GameObject* canvas2_1 = nullptr;

    void Awake() override;
};
