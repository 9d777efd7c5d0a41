#include "profile/DateOfBirth.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "profile/QuestionnaireStatement.h"

static const platform::ComponentRegistration<DateOfBirth> registration("DateOfBirth", [](auto& type) {
    type.Field("birthText", &DateOfBirth::birthText);
    type.Field("monthYearText", &DateOfBirth::monthYearText);
    type.Field("nextPanel", &DateOfBirth::nextPanel);
    type.Field("currentPanel", &DateOfBirth::currentPanel);
    type.Operation("PickAgeOfBirth", &DateOfBirth::PickAgeOfBirth);
});

void DateOfBirth::PickAgeOfBirth() {
    const std::string answer = (birthText != nullptr ? birthText->text : std::string()) + " " +
                               (monthYearText != nullptr ? monthYearText->text : std::string());
    SendQuestionnaireAnswer("Questionnarie date of birth", "questionnarie/date_of_birth", "date_of_birth", answer);
    platform::LogInfo(answer);
    if (nextPanel != nullptr)
        nextPanel->SetActive(true);
    if (currentPanel != nullptr)
        currentPanel->SetActive(false);
}
