// The dialogue's cost: a 2,000-line ink story with tags and a choice after every 19 lines, played through the
// DialogManager on the headless engine with the continue control held down (each line is completed in the frame after
// it starts, then the next one follows) and the first choice taken as soon as it is up.

#include "dialogue/ContinueButton.h"
#include "dialogue/DialogManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/ink/InkStoryRuntime.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const char* SCENE = R"({"objects": [
  {"path": "Canvas"}, {"path": "Canvas/Hall"},
  {"path": "Canvas/Dialog", "animator": {"states": {"default": 0, "Up": 0, "Down": 0}}},
  {"path": "Canvas/Dialog/Text", "text": {}}, {"path": "Canvas/Dialog/Speaker", "text": {}},
  {"path": "Canvas/Dialog/Continue", "button": {}},
  {"path": "Canvas/Dialog/Speaker/Portrait", "animator": {"states": {"default": 0, "tom_neutral": 1}}},
  {"path": "Canvas/Dialog/Listener"}, {"path": "Canvas/Dialog/Listener/Portrait", "animator": {"states": {"default": 0, "bella_happy": 1}}},
  {"path": "Canvas/Choices", "animator": {"states": {"default": 0, "Up": 0, "Down": 0}}},
  {"path": "Canvas/Choices/Choice0", "button": {}, "text": {}},
  {"path": "Canvas/Choices/Choice1", "button": {}, "text": {}}],
 "components": [
  {"object": "Canvas", "type": "DialogManager", "fields": {"typingSpeed": 0.04,
    "UIdialogPanel": "Canvas/Dialog", "dialogText": "Canvas/Dialog/Text", "speakerText": "Canvas/Dialog/Speaker",
    "speakerPortraitPanel": "Canvas/Dialog/Speaker", "listenerPortraitPanel": "Canvas/Dialog/Listener",
    "speakerImageAnimator": "Canvas/Dialog/Speaker/Portrait",
    "listenerImageAnimator": "Canvas/Dialog/Listener/Portrait",
    "dialogChoicesTextPanel": "Canvas/Choices", "choices": ["Canvas/Choices/Choice0", "Canvas/Choices/Choice1"],
    "choicesAnimator": "Canvas/Choices", "UIpanels": ["Canvas/Hall"], "continueButton": "Canvas/Dialog/Continue",
    "dialogAnimator": "Canvas/Dialog"}},
  {"object": "Canvas/Dialog/Continue", "type": "ContinueButton"}]})";

constexpr double FRAME = 1.0 / 60;

std::string StoryText() {
    const char* dir = std::getenv("LARKMOOR_SOURCE_DIR");
    std::string root = dir != nullptr && *dir != '\0' ? dir : LARKMOOR_SOURCE_DIR;
    std::ifstream in(root + "/tests/fixtures/dialogue/stories/bench_2000_lines.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Playthrough {
    int lines = 0;
    int frames = 0;
};

// Plays the whole story; returns how many lines were shown and frames stepped.
Playthrough Play(platform::Engine& engine, const platform::StoryAsset& story) {
    DialogManager& manager = *DialogManager::instance;
    manager.EnterDialogMode(story);
    Playthrough result;
    bool wasShown = manager.canContinueToNextLine;
    std::string shownText;
    while (manager.dialogIsPlaying && result.frames < 100000) {
        // The finger is on the continue control whenever it is up.
        if (ContinueButton::instance != nullptr && ContinueButton::instance->gameObject().activeInHierarchy())
            ContinueButton::instance->buttonPressed = true;
        if (manager.choicesAreActive)
            manager.MakeChoice(0);
        engine.Step(FRAME);
        ++result.frames;
        // A line has been shown when the manager goes from typing to waiting, or (after a choice, with the press
        // held) when a new whole line is up in one frame.
        if (manager.canContinueToNextLine && (!wasShown || manager.dialogText->text != shownText)) {
            ++result.lines;
            shownText = manager.dialogText->text;
        }
        wasShown = manager.canContinueToNextLine;
    }
    return result;
}

std::unique_ptr<platform::Engine> MakeEngine() {
    platform::SetLogEcho(false);
    platform::ink::InstallInkStoryRuntime();
    platform::EngineOptions options;
    options.preferences = std::make_unique<platform::MemoryPreferenceStore>();
    auto engine = std::make_unique<platform::Engine>(std::move(options));
    if (!engine->LoadSceneFromText("Bench", SCENE) || DialogManager::instance == nullptr) {
        std::fprintf(stderr, "the benchmark scene did not load\n");
        std::abort();
    }
    engine->Step(FRAME);
    return engine;
}

void BM_Play2000LineStory(benchmark::State& state) {
    auto engine = MakeEngine();
    platform::StoryAsset story{"stories/bench_2000_lines.json", StoryText()};
    Playthrough last;
    for (auto _ : state) {
        last = Play(*engine, story);
        state.PauseTiming();
        engine->Step(FRAME); // the closing sequence
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * last.lines);
    state.counters["lines"] = last.lines;
    state.counters["frames"] = last.frames;
    // Rates: lines and frames per second of the playthrough (their inverse is the cost of one line or frame).
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(last.frames), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Play2000LineStory)->Unit(benchmark::kMillisecond);

// One frame while a long line is being typed at the normal speed: the dialogue's per-frame step alone.
void BM_FrameWhileTyping(benchmark::State& state) {
    auto engine = MakeEngine();
    DialogManager& manager = *DialogManager::instance;
    manager.typingSpeed = 1e-3f;
    platform::StoryAsset story{"stories/bench_2000_lines.json", StoryText()};
    manager.EnterDialogMode(story);
    for (auto _ : state) {
        if (manager.canContinueToNextLine && manager.currentStory->CurrentChoices().empty()) {
            state.PauseTiming();
            if (!manager.currentStory->CanContinue())
                manager.EnterDialogMode(story);
            else
                manager.ContinueStory();
            state.ResumeTiming();
        } else if (manager.choicesAreActive) {
            state.PauseTiming();
            manager.MakeChoice(0);
            state.ResumeTiming();
        }
        engine->Step(FRAME);
    }
}
BENCHMARK(BM_FrameWhileTyping)->Unit(benchmark::kMicrosecond);

} // namespace
