#pragma once
// Quits the app when its key (Escape unless the scene sets another) goes down; checked every frame.

#include "platform/Component.h"

class QuitGameOnKeypress : public platform::Component {
public:
    int key = 27;

    void Update() override;
};
