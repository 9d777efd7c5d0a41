/*
 * Keeps the confirm button in step with the day label and, when confirmed, joins the day and month
 * labels into one answer, sends it and swaps panels. No copy of the date is held: the labels' text
 * at that moment is the answer.
 */
#include "profile/DateOfBirth.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "profile/QuestionnaireStatement.h"

static const platform::ComponentRegistration<DateOfBirth> registration("DateOfBirth", [](auto& type) {
    type.Field("birthText", &DateOfBirth::birthText);
    type.Field("monthYearText", &DateOfBirth::monthYearText);
    type.Field("nextPanel", &DateOfBirth::nextPanel);
    type.Field("currentPanel", &DateOfBirth::currentPanel);
    type.Field("doneButton", &DateOfBirth::doneButton);
    type.Operation("PickAgeOfBirth", &DateOfBirth::PickAgeOfBirth);
});

void DateOfBirth::Update() {
    // Checked every frame because Calendar::MarkChosenDay can empty the label again after a change
    // of month.
    if (doneButton != nullptr)
        doneButton->interactable = birthText != nullptr && !birthText->text.empty();
}

void DateOfBirth::PickAgeOfBirth() {
    // Without a day the answer would be only a month: nothing is recorded until the pupil picks one.
    if (birthText == nullptr || birthText->text.empty()) {
        platform::LogInfo("Date of birth: no day picked yet");
        return;
    }
    // "5" and "May 2013" become "5 May 2013", with the month name in whatever language the label
    // shows.
    const std::string answer = (birthText != nullptr ? birthText->text : std::string()) + " " +
                               (monthYearText != nullptr ? monthYearText->text : std::string());
    SendQuestionnaireAnswer("Questionnarie date of birth", "questionnarie/date_of_birth", "date_of_birth", answer);
    platform::LogInfo(answer);
    if (nextPanel != nullptr)
        nextPanel->SetActive(true);
    if (currentPanel != nullptr)
        currentPanel->SetActive(false);
}
