// Drawing with the software renderer at 1280 x 800: the first frame of the start scene from a cold start (engine,
// scene, caches), and frames of the story scene while its opening dialogue types. One frame is an engine step of
// 1/60 s and a full draw; frames per second = 1 / time per iteration.

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ink/InkStoryRuntime.h"
#include "platform/sdl/Frontend.h"
#include "profile/BuildSettings.h"
#include "shell/InternetConnectionManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr double FRAME = 1.0 / 60.0;

std::unique_ptr<platform::Engine> MakeEngine() {
    static bool once = [] {
        platform::SetLogEcho(false);
        platform::ink::InstallInkStoryRuntime();
        std::ifstream in(std::string(LARKMOOR_ASSETS_DIR) + "/settings.example.json");
        std::stringstream text;
        text << in.rdbuf();
        // Probes and statements go to a closed local port and fail at once.
        std::string settings = text.str();
        const std::string probe = "https://probe.example/";
        settings.replace(settings.find(probe), probe.size(), "http://127.0.0.1:9/");
        BuildSettings::LoadFromText(settings, "settings");
        return true;
    }();
    (void)once;
    platform::EngineOptions options;
    options.assetsPath = LARKMOOR_ASSETS_DIR;
    options.persistentDataPath = std::filesystem::temp_directory_path().string();
    options.preferences = std::make_unique<platform::MemoryPreferenceStore>();
    options.screenWidth = 1280;
    options.screenHeight = 800;
    auto engine = std::make_unique<platform::Engine>(std::move(options));
    engine->preferences().SetInt("Connection", 1);
    engine->preferences().SetString("CompleteURL", "http://127.0.0.1:9");
    return engine;
}

void BM_FirstFrameOfStartScene(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = MakeEngine();
        engine->LoadSceneNow("UIScene");
        auto frontend = platform::sdl::Frontend::CreateOffscreen(*engine);
        engine->Step(FRAME);
        frontend->Draw();
        benchmark::DoNotOptimize(frontend->offscreenSurface()->pixels);
    }
}
BENCHMARK(BM_FirstFrameOfStartScene)->Unit(benchmark::kMillisecond);

void BM_StorySceneFrameWhileTyping(benchmark::State& state) {
    auto engine = MakeEngine();
    engine->LoadSceneNow("StoryScene");
    auto frontend = platform::sdl::Frontend::CreateOffscreen(*engine);
    // Online, as the game is played: the connectivity watch (whose probe has no server here) stays out of it.
    auto goOnline = [&] {
        if (auto* watch = engine->FindComponent<InternetConnectionManager>())
            watch->enabled = false;
        if (auto* offline = engine->Find("Canvas/NoInternet"))
            offline->SetActive(false);
    };
    goOnline();
    platform::GameObject* panel = engine->Find("Canvas/DialoguePanel");
    platform::GameObject* next = engine->Find("Canvas/DialoguePanel/Continue");
    long frame = 0;
    for (auto _ : state) {
        engine->Step(FRAME);
        frontend->Draw();
        // Every two seconds the next line starts typing; at the story's end the scene starts again.
        if (++frame % 120 == 0 && next != nullptr && next->activeInHierarchy()) {
            engine->PointerDown(*next);
            engine->PointerUp(*next);
        }
        if (frame % 120 == 60 && panel != nullptr && !panel->activeInHierarchy()) {
            state.PauseTiming();
            engine->LoadSceneNow("StoryScene");
            goOnline();
            panel = engine->Find("Canvas/DialoguePanel");
            next = engine->Find("Canvas/DialoguePanel/Continue");
            state.ResumeTiming();
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StorySceneFrameWhileTyping)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
