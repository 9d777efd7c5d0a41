#pragma once
// The fixture of the dialogue's tests: a headless engine whose assets are tests/fixtures/dialogue, a scene with a
// dialogue panel, both choice panels, portraits, cut-scene panels and a continue control, and helpers to open a
// story and tap through it. The program-wide flags start cleared in every test.

#include "dialogue/ContinueButton.h"
#include "dialogue/DialogManager.h"
#include "tests/support/EngineTest.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    // Steps until the next line has started and is fully typed (after a choice), bounded.
    void WaitForNextLine();
    std::string Line(); // the dialogue text without the line's end-of-line

    // The statements the scene's XAPIManager built, as it handed them on, in order.
    std::vector<std::string> Statements() const;
    // The context part of a plain statement of the player mariaa in episode 2 at level 1, with these extensions.
    static std::string Context(bool scenario, const std::string& extensions);

    // The whole text of a plain statement of that player, built at NOW.
    static std::string PlainStatement(bool game, bool scenario, const std::string& verb, const std::string& verbId,
                                      const std::string& obj, const std::string& objId, const std::string& extensions);

    static constexpr const char* BASE = "https://larkmoor.example/";
    static constexpr const char* DOMAIN = "pupils.example";
    static constexpr std::int64_t NOW = 1766532605; // 2025-12-23T23:30:05Z
    static constexpr const char* PANEL = "Canvas/Dialog";
    static constexpr const char* CONTINUE = "Canvas/Dialog/Continue";
    static constexpr const char* TEXT_CHOICES = "Canvas/TextChoices";
    static constexpr const char* IMAGE_CHOICES = "Canvas/ImageChoices";
};
