#pragma once
// The fixture of the module play tests: the dialogue's test scene with the play components added, the scripted story
// double for the stories they open, and the shared module state and gem records cleared around every test.

#include "platform/ink/InkStoryRuntime.h"
#include "play/GemImageMapper.h"
#include "profile/InputLock.h"
#include "rooms/ModCodeHolder.h"
#include "tests/dialogue/DialogueTest.h"
#include "tests/support/ScriptedStory.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class PlayTest : public DialogueTest {
protected:
    void SetUp() override {
        DialogueTest::SetUp();
        ScriptedStory::Install();
        ResetShared();
        prefs().SetString("Username", "mariaa");
    }
    void TearDown() override {
        DialogueTest::TearDown();
        ScriptedStory::Uninstall();
        platform::ink::InstallInkStoryRuntime();
        ResetShared();
    }
    static void ResetShared() {
        ModCodeHolder::modTimerActivator = false;
        ModCodeHolder::timeLimit = 0;
        ModCodeHolder::playersFinished = false;
        ModCodeHolder::playersWin = false;
        ModCodeHolder::timeIsOver = false;
        ModCodeHolder::isDialogueActive = false;
        ModCodeHolder::modJson.reset();
        ModCodeHolder::modCode.reset();
        ModCodeHolder::roomDeadline.reset();
        GemImageMapper::gemPanelsToClose.clear();
        GemImageMapper::earlyGemReports.clear();
    }

    // A one-line story whose line is the given text.
    static platform::StoryAsset Says(const std::string& line) {
        return StoryText(R"({"lines": [{"text": ")" + line + R"("}]})");
    }
    // The statements built so far, parsed.
    std::vector<nlohmann::json> ParsedStatements() const {
        std::vector<nlohmann::json> parsed;
        for (const std::string& text : Statements())
            parsed.push_back(nlohmann::json::parse(text));
        return parsed;
    }
    static std::string Verb(const nlohmann::json& statement) { return statement["verb"]["display"]["en-US"]; }
    static nlohmann::json Extension(const nlohmann::json& statement, const std::string& name) {
        const auto& extensions = statement["context"]["extensions"];
        const std::string key = BASE + name;
        return extensions.contains(key) ? extensions[key] : nlohmann::json();
    }
    // Steps until a story is open and has typed its first line, then returns the line (bounded). The continue flag
    // alone is no sign: it keeps its value from the dialogue before.
    std::string TypedLine() {
        StepUntil([this] { return manager().dialogIsPlaying && manager().canContinueToNextLine && !Line().empty(); },
                  5);
        return Line();
    }
    // Taps through the open story until it has closed (bounded).
    void CloseDialogue() {
        for (int i = 0; i < 10 && manager().dialogIsPlaying; ++i) {
            FinishTyping();
            PressContinue();
        }
        StepUntil([this] { return !ModCodeHolder::isDialogueActive && !InputLock::IsSomethingActive; }, 5);
    }
};
