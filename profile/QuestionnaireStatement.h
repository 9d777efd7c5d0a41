#pragma once
// The "Completed" statement of one questionnaire answer: the player as actor, no scenario, and one extension whose
// value is the answer as a quoted string. Called by the answer buttons; no frame step.

#include <string>

// Logs an error line and sends nothing when the scene has no statement manager.
void SendQuestionnaireAnswer(const std::string& obj, const std::string& objId, const std::string& extension,
                             const std::string& answer);
