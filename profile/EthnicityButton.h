#pragma once
// One button of the ethnicity page: records its label (one of the page labels) as a "Completed" answer and moves to
// the next panel. No frame step.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Visuals.h"

class EthnicityButton : public platform::Component {
public:
    platform::Text* ethnicityText = nullptr;
    platform::GameObject* nextPanel = nullptr;
    platform::GameObject* currentPanel = nullptr;

    void PickEthnicity();
};
