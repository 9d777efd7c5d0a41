/*
 * Copies the number of a tapped cell into the picked-day label, then climbs through the parents to
 * the nearest Calendar so that it redraws the mark.
 */
#include "profile/CalendarDayButton.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "profile/Calendar.h"

static const platform::ComponentRegistration<CalendarDayButton> registration("CalendarDayButton", [](auto& type) {
    type.Field("dayText", &CalendarDayButton::dayText);
    type.Field("birthText", &CalendarDayButton::birthText);
    type.Operation("PickDay", &CalendarDayButton::PickDay);
});

void CalendarDayButton::PickDay() {
    platform::Text* label = dayText != nullptr ? dayText : gameObject().text();
    if (label == nullptr || birthText == nullptr || label->text.empty())
        return;
    // Must precede the search, since MarkChosenDay reads the picked day from a label.
    birthText->text = label->text;
    for (platform::GameObject* object = &gameObject(); object != nullptr; object = object->parent())
        if (Calendar* calendar = object->GetComponent<Calendar>()) {
            calendar->MarkChosenDay();
            break;
        }
}
