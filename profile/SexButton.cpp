/*
 * Handles the press of one answer button: marks the player's questionnaire, sends the label text
 * through SendQuestionnaireAnswer, then swaps panels. The mark is stored before sending, so it
 * stands even when the scene has no statement manager and no answer is recorded.
 */
#include "profile/SexButton.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/GlobalVar.h"
#include "profile/PreferenceKeys.h"
#include "profile/QuestionnaireStatement.h"

static const platform::ComponentRegistration<SexButton> registration("SexButton", [](auto& type) {
    type.Field("sex", &SexButton::sex);
    type.Field("currentPanel", &SexButton::currentPanel);
    type.Field("nextPanel", &SexButton::nextPanel);
    type.Operation("ChooseSex", &SexButton::ChooseSex);
});

void SexButton::ChooseSex() {
    platform::PreferenceStore& prefs = platform::Prefs();
    // The key is built for the current player, so that player must be set before the press.
    const std::string key = PreferenceKeys::FirstTime(PreferenceKeys::CurrentPlayer());
    prefs.SetInt(key, 1);
    platform::LogInfo(std::to_string(prefs.GetInt(key, 0)));
    // A missing label still leads to a send, with an empty answer.
    const std::string answer = sex != nullptr ? sex->text : std::string();
    SendQuestionnaireAnswer("Questionnarie sex assigned at birth", "questionnarie/sex_assigned_at_birth",
                            "sex_assigned_at_birth", answer);
    platform::LogInfo(answer);
    // The next entry into the start scene belongs to this session.
    GlobalVar::checkIfLogIn = false;
    if (nextPanel != nullptr)
        nextPanel->SetActive(true);
    if (currentPanel != nullptr)
        currentPanel->SetActive(false);
}
