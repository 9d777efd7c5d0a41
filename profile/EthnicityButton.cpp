/*
 * Turns a tap on an ethnicity label into a questionnaire answer, then swaps panels. It climbs from
 * its own object to the nearest EthnicityChoice, which maps the label back to the list's name;
 * without one, the label's text is sent.
 */
#include "profile/EthnicityButton.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "profile/EthnicityChoice.h"
#include "profile/QuestionnaireStatement.h"

static const platform::ComponentRegistration<EthnicityButton> registration("EthnicityButton", [](auto& type) {
    type.Field("ethnicityText", &EthnicityButton::ethnicityText);
    type.Field("nextPanel", &EthnicityButton::nextPanel);
    type.Field("currentPanel", &EthnicityButton::currentPanel);
    type.Operation("PickEthnicity", &EthnicityButton::PickEthnicity);
});

void EthnicityButton::PickEthnicity() {
    std::string answer = ethnicityText != nullptr ? ethnicityText->text : std::string();
    // The label shows the name in the game's language; the answer is the list's English name.
    for (platform::GameObject* object = &gameObject(); object != nullptr; object = object->parent())
        if (const EthnicityChoice* list = object->GetComponent<EthnicityChoice>()) {
            // An empty name means the label is not on the page or lies past the list's end; the
            // label's text then stays the answer.
            if (std::string name = list->NameShownIn(ethnicityText); !name.empty())
                answer = std::move(name);
            break;
        }
    SendQuestionnaireAnswer("Questionnarie ethnicity", "questionnarie/ethnicity", "ethnicity", answer);
    platform::LogInfo(answer);
    if (nextPanel != nullptr)
        nextPanel->SetActive(true);
    if (currentPanel != nullptr)
        currentPanel->SetActive(false);
}
