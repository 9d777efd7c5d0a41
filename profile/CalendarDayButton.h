#pragma once
// A day cell of the calendar as a button: a tap copies the day number its label shows into the date-of-birth day
// label (grey cells show none and change nothing). No frame step.

#include "platform/Component.h"
#include "platform/Visuals.h"

class CalendarDayButton : public platform::Component {
public:
    platform::Text* dayText = nullptr;   // the cell's label, drawn by Calendar
    platform::Text* birthText = nullptr; // DateOfBirth's day label

    void PickDay();
};
