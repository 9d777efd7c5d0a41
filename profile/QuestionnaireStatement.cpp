/*
 * Turns one answer into a statement by handing the scene's XAPIManager fixed verb constants and
 * two parallel one-element lists, the extension's name and its value.
 */
#include "profile/QuestionnaireStatement.h"

#include "platform/Log.h"
#include "records/StatementText.h"
#include "records/XAPIManager.h"
#include "records/XapiVerbs.h"

void SendQuestionnaireAnswer(const std::string& obj, const std::string& objId, const std::string& extension,
                             const std::string& answer) {
    XAPIManager* manager = XAPIManager::GetInstance();
    if (manager == nullptr) {
        platform::LogError("Questionnaire: no statement manager in the scene; the answer is not recorded [" + objId +
                           "]");
        return;
    }
    // The value must already be JSON, hence XapiQuoted: yes becomes "yes" with its quotes.
    manager->createXapiStatement(false, false, xapiverbs::COMPLETED, xapiverbs::COMPLETED_ID, obj, objId, {extension},
                                 {XapiQuoted(answer)});
}
