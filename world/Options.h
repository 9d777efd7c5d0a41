#pragma once
// Opens the pause panel over the blurred backdrop. Takes the input lock at the tap and releases it when the panel has
// risen.

#include "world/PauseMenuFields.h"

class Options : public PauseMenuFields {
public:
    void Start() override;
    void OpenOptionPanel(); // bound to the options button
    platform::Sequence OptionsUp();
};
