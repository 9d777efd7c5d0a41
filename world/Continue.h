#pragma once
// Resumes the game from the pause panel: lowers the panel and shows the scene's controls again. No input lock.

#include "world/PauseMenuFields.h"

class Continue : public PauseMenuFields {
public:
    void CloseOptionPanel(); // bound to the resume button
};
