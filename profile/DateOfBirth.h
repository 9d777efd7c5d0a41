#pragma once
// The date-of-birth step: its confirm button records the picked day and the calendar's month label as a
// "Completed" answer and moves to the next panel. No frame step.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Visuals.h"

class DateOfBirth : public platform::Component {
public:
    platform::Text* birthText = nullptr;     // the picked day number, written by the day buttons
    platform::Text* monthYearText = nullptr; // the calendar's month-and-year label
    platform::GameObject* nextPanel = nullptr;
    platform::GameObject* currentPanel = nullptr;

    void PickAgeOfBirth();
};
