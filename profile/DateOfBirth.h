#pragma once
// The date-of-birth step: its confirm button records the picked day and the calendar's month label as a
// "Completed" answer and moves to the next panel. The frame step lets the confirm button be tapped only once a day
// is picked.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Visuals.h"

class DateOfBirth : public platform::Component {
public:
    platform::Text* birthText = nullptr;     // the picked day number, written by the day buttons
    platform::Text* monthYearText = nullptr; // the calendar's month-and-year label
    platform::GameObject* nextPanel = nullptr;
    platform::GameObject* currentPanel = nullptr;
    platform::Button* doneButton = nullptr; // optional: the confirm button

    void Update() override;
    void PickAgeOfBirth();
};
