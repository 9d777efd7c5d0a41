// Building each statement shape, and writing one to the outbox file.

#include "records/StatementOutbox.h"
#include "records/StatementText.h"
#include "records/XapiVerbs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// One fixed input shared by every benchmark here, so a change in a time comes from the code and
// not from the data.
StatementValues Values() {
    StatementValues v;
    v.user = "mariaa";
    v.session = "12";
    v.loginTime = "2025-12-23T08:15:00Z";
    v.device = "Samsung SM-T510";
    v.language = "el";
    v.episode = "2";
    v.level = "3";
    v.room = "4711";
    v.time = "2025-12-23T09:30:05Z";
    v.base = "https://larkmoor.example/activities/";
    v.domain = "pupils.example";
    return v;
}

// The strings are matched to the fields of QuestionScore by position, so reordering those fields
// would silently change this score.
const QuestionScore SCORE{"5", "3", "2", "0.5", "2", "0", "4"};

void BM_PlainStatement(benchmark::State& state) {
    const StatementValues v = Values();
    const std::vector<std::string> extra = {"scene", "movement", "room_id"};
    // Runs parallel to `extra`: the name at an index belongs to the value at the same index, so
    // "movement" goes with "left". The values are JSON text already, which is why the string keeps
    // its own quotes.
    const std::vector<std::string> values = {R"({"id":1, "name":{"en-us":"Hall"}})", R"("left")", R"({"id":4711})"};
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping a result nobody reads. Each pass also
        // pays for freeing the returned string.
        benchmark::DoNotOptimize(PlainStatementText(v, false, true, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID,
                                                    "Scenario", "scenario", extra, values));
    }
}
BENCHMARK(BM_PlainStatement)->Unit(benchmark::kMicrosecond);

void BM_QuestionStatement(benchmark::State& state) {
    const StatementValues v = Values();
    for (auto _ : state) {
        // The answer is Greek, two bytes a letter in UTF-8, so this case covers text outside
        // ASCII.
        benchmark::DoNotOptimize(QuestionStatementText(v, xapiverbs::SCORED, xapiverbs::SCORED_ID, "Question with id=5",
                                                       "question/id=5", "Ναι", SCORE));
    }
}
BENCHMARK(BM_QuestionStatement)->Unit(benchmark::kMicrosecond);

// The answer here is ASCII, unlike in the question benchmark above, so the two times differ by a
// little more than the statement's shape.
void BM_RoomQuestionStatement(benchmark::State& state) {
    const StatementValues v = Values();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RoomQuestionStatementText(v, xapiverbs::SCORED, xapiverbs::SCORED_ID,
                                                           "Question with id=5", "question/id=5", "Yes", SCORE));
    }
}
BENCHMARK(BM_RoomQuestionStatement)->Unit(benchmark::kMicrosecond);

// What a builder adds on the main thread before the post: the durable write to the outbox.
void BM_OutboxAdd(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / ("larkmoor-bench-outbox-" + std::to_string(::getpid()));
    auto outbox = StatementOutbox::Open(file);
    // Built once outside the loop, so the time is that of Add alone.
    const std::string text = QuestionStatementText(Values(), xapiverbs::SCORED, xapiverbs::SCORED_ID,
                                                   "Question with id=5", "question/id=5", "Ναι", SCORE);
    for (auto _ : state) {
        // Nothing drains the outbox here, so it grows by one statement per iteration and later
        // writes meet a larger file.
        benchmark::DoNotOptimize(outbox->Add(text));
    }
    // Closes the outbox before its files are removed.
    outbox.reset();
    // SQLite in WAL mode keeps these two files beside the database. Removing one that is already
    // gone is no error, since remove then just returns false.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(file.string() + suffix);
    }
}
BENCHMARK(BM_OutboxAdd)->Unit(benchmark::kMicrosecond);

} // namespace
