// The cost of the frame loop: one frame of a 1,000-object scene with 100 components stepping every frame, and the
// start and resumption of 10,000 timed sequences.

#include "platform/Engine.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

namespace {

class Stepper : public platform::Component {
public:
    double total = 0;
    int frames = 0;
    void Update() override {
        total += platform::DeltaTime();
        ++frames;
    }
};

class Runner : public platform::Component {
public:
    int finished = 0;
    platform::Sequence Short() {
        co_await platform::NextFrame();
        co_await platform::WaitSeconds(0.05);
        ++finished;
    }
    platform::Sequence Forever() {
        for (;;)
            co_await platform::NextFrame();
    }
};

// 10 panels of 99 children each under one canvas (1,000 objects with the canvas and a holder), a label and a picture
// on every child, 100 stepping components spread over the panels.
void BuildScene(platform::Engine& engine) {
    platform::GameObject& canvas = engine.CreateObject("Canvas");
    int components = 0;
    for (int p = 0; p < 10; ++p) {
        platform::GameObject& panel = canvas.CreateChild("Panel" + std::to_string(p));
        panel.AddPanel();
        for (int c = 0; c < 99; ++c) {
            platform::GameObject& child = panel.CreateChild("Item" + std::to_string(c));
            child.AddText().text = "label";
            child.AddImage();
            if (c % 10 == 0 && components < 100) {
                child.AddComponent<Stepper>();
                ++components;
            }
        }
    }
}

void BM_FrameOf1000ObjectsWith100Components(benchmark::State& state) {
    platform::SetLogEcho(false);
    platform::Engine engine;
    BuildScene(engine);
    engine.Step(1.0 / 60);
    for (auto _ : state)
        engine.Step(1.0 / 60);
    state.counters["components"] = 100;
}
BENCHMARK(BM_FrameOf1000ObjectsWith100Components);

// Start 10,000 sequences and run them to their end (two waits each): the whole batch per iteration.
void BM_Start10000SequencesAndRunToEnd(benchmark::State& state) {
    platform::SetLogEcho(false);
    platform::Engine engine;
    auto& runner = engine.CreateObject("Runner").AddComponent<Runner>();
    for (auto _ : state) {
        runner.finished = 0;
        for (int i = 0; i < 10000; ++i)
            runner.StartSequence(runner.Short());
        while (runner.finished < 10000)
            engine.Step(0.02);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Start10000SequencesAndRunToEnd)->Unit(benchmark::kMillisecond);

// One frame that resumes 10,000 waiting sequences.
void BM_FrameResuming10000Sequences(benchmark::State& state) {
    platform::SetLogEcho(false);
    platform::Engine engine;
    auto& runner = engine.CreateObject("Runner").AddComponent<Runner>();
    for (int i = 0; i < 10000; ++i)
        runner.StartSequence(runner.Forever());
    for (auto _ : state)
        engine.Step(0.02);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameResuming10000Sequences)->Unit(benchmark::kMicrosecond);

} // namespace
