// The outbox draining to the local store over HTTP on 127.0.0.1: statements per second with 1 and 8 posts in
// flight, the sender pumped as fast as possible (the pipeline's capacity) and once every 1/60 s (a game frame).

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "records/StatementOutbox.h"
#include "records/StatementSender.h"
#include "records/StatementText.h"
#include "records/XapiVerbs.h"
#include "server/lrs/LrsServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

// The rate counts this many items per iteration, so the fixed 3 iterations below report on 3,000
// statements.
constexpr int BATCH = 1000;

// Runs a store, an outbox and a sender in one process and times only the drain. Range 0 is the
// limit of posts in flight, range 1 the pause between two pumps in microseconds, where 0 makes the
// loop pump without sleeping.
void BM_OutboxDrain(benchmark::State& state) {
    const auto inFlight = static_cast<std::size_t>(state.range(0));
    const auto frameMicros = state.range(1);
    platform::SetLogEcho(false);
    // The process id keeps two runs at the same time out of each other's database and outbox.
    const auto dir = std::filesystem::temp_directory_path() / ("larkmoor-bench-drain-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    server::lrs::LrsOptions options;
    options.database = dir / "lrs.sqlite";
    options.credentials = {{"user", "key"}};
    server::lrs::LrsServer store(options);
    // Port 0 lets the system pick a free port, which is why the sender's target is built from
    // Port() only after the start.
    if (!store.Start("127.0.0.1", 0)) {
        state.SkipWithError("the store did not start");
        return;
    }
    auto outbox = StatementOutbox::Open(dir / StatementOutbox::FILE_NAME);
    platform::HttpClient client;
    StatementSender sender(*outbox, client);
    sender.SetTarget({"http://127.0.0.1:" + std::to_string(store.Port()) + "/xapi/statements", "user", "key"});
    sender.SetMaxInFlight(inFlight);

    StatementValues v;
    v.user = "mariaa";
    v.session = "1";
    v.device = "Bench";
    v.language = "en-us";
    v.episode = "1";
    v.level = "1";
    v.time = "2025-12-23T09:30:05Z";
    v.base = "https://larkmoor.example/activities/";
    v.domain = "pupils.example";
    const std::string text =
        PlainStatementText(v, false, true, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID, "Gem", "gem", {}, {});
    for (auto _ : state) {
        // Filling the outbox writes to disk, so it happens with the clock stopped and the rate
        // covers sending alone.
        state.PauseTiming();
        for (int i = 0; i < BATCH; ++i) {
            outbox->Add(text);
        }
        sender.Notify();
        state.ResumeTiming();
        // Bounds each iteration, so a drain that stops making progress cannot hang the benchmark.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // An empty queue is not enough to stop: posts still in flight must finish too, and they do
        // so only while Pump is being called.
        while ((outbox->WaitingCount() > 0 || sender.InFlight() > 0) && std::chrono::steady_clock::now() < deadline) {
            sender.Pump(0);
            if (frameMicros > 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(frameMicros));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * BATCH);
    // Shown beside the rate because the drain loop watches only the waiting and in-flight counts
    // and would not reveal these statements.
    state.counters["aside"] = static_cast<double>(outbox->AsideCount());
    outbox.reset();
    store.Stop();
    std::filesystem::remove_all(dir);
}
// Real time is needed because much of the wait is sleep and work on other threads, which the CPU
// time of this thread leaves out.
BENCHMARK(BM_OutboxDrain)
    ->ArgNames({"in_flight", "frame_us"})
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 16667})
    ->Args({8, 16667})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace
