#pragma once
// Restarts the current episode from the pause panel: its state goes back to 0 and its level to 1, and every speech
// bubble is shown again so the first story can be started over. No input lock; the scene is not reloaded.

#include "world/PauseMenuFields.h"

class Restart : public PauseMenuFields {
public:
    std::vector<platform::GameObject*> speechBubles;

    void CloseOptionPanel(); // bound to the restart button
};
