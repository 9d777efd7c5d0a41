// libFuzzer target for the ink runtime: loads the input as a compiled story and plays it, taking choices picked by
// the input's first bytes, then saves the state, loads it into a fresh story and plays on. Every path must end in
// a report, never a crash, a hang or unbounded memory.

#include "platform/ink/Story.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Play(platform::ink::Story& story, const uint8_t* picks, size_t pickCount, size_t& next) {
    for (int turn = 0; turn < 32; ++turn) {
        for (int line = 0; line < 64 && story.canContinue(); ++line) {
            story.Continue();
            story.currentTags();
        }
        const auto& choices = story.currentChoices();
        if (choices.empty())
            return;
        uint8_t pick = pickCount ? picks[next++ % pickCount] : 0;
        // Now and then an index out of range, to exercise the error path.
        int index = pick == 0xFF ? static_cast<int>(choices.size()) : pick % static_cast<int>(choices.size());
        story.ChooseChoiceIndex(index);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first four bytes choose the choices; the rest is the story.
    size_t pickCount = size < 4 ? size : 4;
    std::string_view json(reinterpret_cast<const char*>(data) + pickCount, size - pickCount);
    auto ignore = [](const std::string&, platform::ink::ErrorType) {};

    platform::ink::Story story(json, ignore);
    if (!story.isLoaded())
        return 0;
    story.SetMaxStepsPerContinue(5000);
    story.SetMaxCallStackDepth(200);
    story.SetAllowExternalFunctionFallbacks((pickCount > 0 && (data[0] & 1)) != 0);
    story.SetRandomSeed(pickCount > 1 ? data[1] : 0);
    size_t next = 0;
    Play(story, data, pickCount, next);

    std::string saved = story.SaveStateJson();
    for (const std::string& name : story.GlobalVariableNames())
        story.GetVariable(name);
    platform::ink::Story resumed(json, ignore);
    resumed.SetMaxStepsPerContinue(5000);
    resumed.SetMaxCallStackDepth(200);
    if (resumed.LoadStateJson(saved))
        Play(resumed, data, pickCount, next);
    return 0;
}
