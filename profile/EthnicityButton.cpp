#include "profile/EthnicityButton.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "profile/QuestionnaireStatement.h"

static const platform::ComponentRegistration<EthnicityButton> registration("EthnicityButton", [](auto& type) {
    type.Field("ethnicityText", &EthnicityButton::ethnicityText);
    type.Field("nextPanel", &EthnicityButton::nextPanel);
    type.Field("currentPanel", &EthnicityButton::currentPanel);
    type.Operation("PickEthnicity", &EthnicityButton::PickEthnicity);
});

void EthnicityButton::PickEthnicity() {
    const std::string answer = ethnicityText != nullptr ? ethnicityText->text : std::string();
    SendQuestionnaireAnswer("Questionnarie ethnicity", "questionnarie/ethnicity", "ethnicity", answer);
    platform::LogInfo(answer);
    if (nextPanel != nullptr)
        nextPanel->SetActive(true);
    if (currentPanel != nullptr)
        currentPanel->SetActive(false);
}
