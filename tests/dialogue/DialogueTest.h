#pragma once
// The fixture of the dialogue's tests: a headless engine whose assets are tests/fixtures/dialogue, a scene with a
// dialogue panel, both choice panels, portraits, cut-scene panels and a continue control, and helpers to open a
// story and tap through it. The program-wide flags start cleared in every test.

#include "dialogue/ContinueButton.h"
#include "dialogue/DialogManager.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <string_view>

class DialogueTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    platform::EngineOptions Options() override;

    // The dialogue scene; `extraComponents` are more entries of its "components" array (with a leading comma).
    static std::string SceneText(std::string_view extraComponents = "", std::string_view extraObjects = "");
    void LoadDialogueScene(std::string_view extraComponents = "", std::string_view extraObjects = "");

    DialogManager& manager();
    // A story asset from a file under tests/fixtures/dialogue (for example "stories/lines.json").
    platform::StoryAsset Story(const std::string& path);
    // A story asset with the given text (a script for the scripted story double).
    static platform::StoryAsset StoryText(std::string text);
    void Open(const platform::StoryAsset& story);
    // Opens the story and waits for the opening animation and the first line to be typed.
    void OpenAndType(const platform::StoryAsset& story);
    // A press of the continue control that lasts one frame, as a finger's tap does.
    void PressContinue();
    // Steps until the current line is fully typed (bounded).
    void FinishTyping();
    std::string Line(); // the dialogue text without the line's end-of-line

    static constexpr const char* PANEL = "Canvas/Dialog";
    static constexpr const char* CONTINUE = "Canvas/Dialog/Continue";
    static constexpr const char* TEXT_CHOICES = "Canvas/TextChoices";
    static constexpr const char* IMAGE_CHOICES = "Canvas/ImageChoices";
};
