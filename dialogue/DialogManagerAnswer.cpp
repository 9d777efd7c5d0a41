// DialogManager: the "answer" line tag, the gem answer inside a room.
#include "dialogue/DialogManager.h"
#include "dialogue/TagText.h"
#include "platform/Log.h"
#include "play/GemImageMapper.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/WebSocketController.h"

namespace {
constexpr const char* CORRECT = "correct";
}

// The value is outcome_choice. It answers the gem whose question is on screen (text_id), found and opened here;
// once the time is over the answer is no longer taken and text_id keeps its value.
void DialogManager::HandleAnswerTag(const std::string& value) {
    for (GemPanelToClose& gem : GemImageMapper::gemPanelsToClose) {
        if (!gem.found || !gem.used || gem.textId != text_id)
            continue;
        const std::vector<std::string> parts = tagtext::Split(value, '_');
        if (parts.size() != 2)
            platform::LogError("Tag value could not be parsed: " + value);
        // Without an underscore there is no choice to report.
        if (parts.size() < 2)
            return;
        const std::string outcome = tagtext::Trim(parts[0]);
        const std::string choice = tagtext::Trim(parts[1]);
        if (ModCodeHolder::timeIsOver)
            continue;
        gem.correct = outcome == CORRECT;
        if (WebSocketController::instance != nullptr)
            WebSocketController::instance->AnsweredGem(ModCodeHolder::modCode, gem.locationId,
                                                       gem.gemInteractibleAreaId, gem.correct, choice);
        else
            platform::LogError("Dialogue: no room connection in the scene, the answer is not reported");
        text_id = 1000;
        return;
    }
}
