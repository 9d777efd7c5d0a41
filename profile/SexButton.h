#pragma once
// One answer button of the sex-assigned-at-birth step: records its label as a "Completed" answer, marks the
// questionnaire as answered for the player and moves to the next panel. No frame step.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Visuals.h"

class SexButton : public platform::Component {
public:
    platform::Text* sex = nullptr; // the button's label: its text is the answer
    platform::GameObject* currentPanel = nullptr;
    platform::GameObject* nextPanel = nullptr;

    void ChooseSex();
};
