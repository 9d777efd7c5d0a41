// Benchmarks of the ink runtime: loading a large story, its memory once loaded, and playing it from a fresh state
// with choices picked by a seeded generator (the same one bench/ink/inkjs-bench.js uses, so both take one path).
// The story is tests/fixtures/ink/bench_town.json unless LARKMOOR_INK_BENCH_STORY names another compiled story.

#include "platform/ink/Story.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int STORY_SEED = 5;
constexpr int MAX_CHOICES = 10000;

const std::string& StoryJson() {
    static const std::string json = [] {
        std::string path;
        if (const char* story = std::getenv("LARKMOOR_INK_BENCH_STORY")) {
            path = story;
        } else {
            const char* root = std::getenv("LARKMOOR_SOURCE_DIR");
            path = std::string(root != nullptr ? root : LARKMOOR_SOURCE_DIR) + "/tests/fixtures/ink/bench_town.json";
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }();
    return json;
}

// xorshift32, the same as makePicker in inkjs-bench.js.
class PickGenerator {
public:
    explicit PickGenerator(uint32_t seed) : x_(seed == 0 ? 1 : seed) {}
    size_t Pick(size_t n) {
        x_ ^= x_ << 13;
        x_ ^= x_ >> 17;
        x_ ^= x_ << 5;
        return x_ % n;
    }

private:
    uint32_t x_;
};

struct PlayCount {
    int64_t lines = 0;
    int64_t choices = 0;
};

void Play(platform::ink::Story& story, uint32_t run, PlayCount& count) {
    story.ResetState();
    story.SetRandomSeed(STORY_SEED);
    PickGenerator pick(run + 1);
    for (int made = 0; made <= MAX_CHOICES; ++made) {
        while (story.canContinue()) {
            benchmark::DoNotOptimize(story.Continue());
            ++count.lines;
        }
        const auto& choices = story.currentChoices();
        if (choices.empty())
            return;
        story.ChooseChoiceIndex(static_cast<int>(pick.Pick(choices.size())));
        ++count.choices;
    }
}

void BM_InkLoad(benchmark::State& state) {
    const std::string& json = StoryJson();
    for (auto _ : state) {
        auto story = std::make_unique<platform::ink::Story>(json);
        if (!story->isLoaded())
            state.SkipWithError(story->loadError().c_str());
        benchmark::DoNotOptimize(story->canContinue());
        // Freeing a story is not loading it (inkjs leaves that to its collector, outside its measure).
        state.PauseTiming();
        story.reset();
        state.ResumeTiming();
    }
    // Heap held by one loaded story, measured over a few live copies.
    size_t before = mallinfo2().uordblks;
    std::vector<std::unique_ptr<platform::ink::Story>> keep;
    for (int i = 0; i < 10; ++i)
        keep.push_back(std::make_unique<platform::ink::Story>(json));
    size_t after = mallinfo2().uordblks;
    state.counters["bytesPerStory"] = static_cast<double>(after - before) / static_cast<double>(keep.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}
BENCHMARK(BM_InkLoad)->Unit(benchmark::kMillisecond);

void BM_InkPlay(benchmark::State& state) {
    platform::ink::Story story(StoryJson());
    if (!story.isLoaded()) {
        state.SkipWithError(story.loadError().c_str());
        return;
    }
    story.SetAllowExternalFunctionFallbacks(true);
    PlayCount warmUp;
    for (uint32_t run = 0; run < 5; ++run)
        Play(story, run, warmUp);
    PlayCount count;
    uint32_t run = 0;
    for (auto _ : state)
        Play(story, run++, count);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(count.lines), benchmark::Counter::kIsRate);
    state.counters["choices/s"] = benchmark::Counter(static_cast<double>(count.choices), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InkPlay)->Unit(benchmark::kMillisecond);

} // namespace
