// The learning record store over HTTP on 127.0.0.1: statements stored per second in batches of 1 and 50, and the
// latency of the game's login query (agent and verb) and of an agent's latest statements over a store of 1,000,000
// statements. SQLite in a temporary file; PostgreSQL as well when LRS_BENCH_POSTGRES names a database
// (postgresql://USER@HOST:PORT/DB, emptied first). With LRS_BENCH_DATA naming a folder, the SQLite store is kept there
// and neither store is emptied, so the million statements are filled once and reused by later runs.

#include "platform/HttpClient.h"
#include "platform/Url.h"
#include "platform/Uuid.h"
#include "server/lrs/LrsServer.h"
#include "server/lrs/SqlDatabase.h"
#include "server/lrs/StatementStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

namespace {

constexpr const char* USER = "bench";
constexpr const char* KEY = "bench-key";
constexpr int PUPILS = 10000;
constexpr int BIG_STORE = 1000000;
constexpr const char* REGISTERED = "http://adlnet.gov/expapi/verbs/registered";

// The name and verb are spliced into the JSON unescaped, so they must hold no quotes or
// backslashes. The mailbox built from the name is the one BM_Query later filters by, so both
// formats must change together.
std::string GameStatement(const std::string& name, const std::string& verb) {
    return R"({"actor":{"objectType":"Agent", "name":")" + name + R"(", "mbox":"mailto:)" + name +
           R"(@pupils.example"},"verb":{"id":")" + verb +
           R"(", "display":{"en-US":"Interacted"}},"object":{"id":"https://larkmoor.example/activities/scenario",)"
           R"("definition": {"name": {"en-US":"Scenario"}}},"context":{"language" : "en-us","extensions" : )"
           R"({"https://larkmoor.example/activities/student":")" +
           name +
           R"(", "https://larkmoor.example/activities/session":"2025-12-23T08:15:00Z_3", )"
           R"("https://larkmoor.example/activities/device_info":"bench"}},"result":{"success":true},)"
           R"("timestamp":"2025-12-23T09:30:05Z"})";
}

// One server per store kind, made on first use and kept for every benchmark of the run.
struct Fixture {
    std::filesystem::path folder;
    bool kept = false; // LRS_BENCH_DATA: the folder stays for the next run
    std::unique_ptr<server::lrs::LrsServer> server;
    // Stays 0 until Fill has run in this process, even when a kept folder already holds the
    // statements.
    std::int64_t filled = 0;

    ~Fixture() {
        // The server goes first, so that it has let go of the database before its folder is
        // removed; left to member destruction, it would outlive the removal. The error_code
        // overload keeps a failed removal from throwing out of the destructor.
        server.reset();
        std::error_code error;
        if (!kept) {
            std::filesystem::remove_all(folder, error);
        }
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server->Port()) + path;
    }
};

// An empty result means the store kind cannot be used, which FixtureFor turns into a null fixture.
std::string Location(const std::string& kind, const std::filesystem::path& folder) {
    if (kind == "postgresql") {
        const char* uri = std::getenv("LRS_BENCH_POSTGRES");
        return uri != nullptr ? uri : "";
    }
    return (folder / "lrs.sqlite").string();
}

Fixture* FixtureFor(const std::string& kind) {
    static std::map<std::string, std::unique_ptr<Fixture>> fixtures;
    auto& fixture = fixtures[kind];
    // The map entry stays even when the setup below fails, with a null server. Later benchmarks of
    // that kind then get nullptr at once instead of trying the setup again.
    if (fixture) {
        return fixture->server ? fixture.get() : nullptr;
    }
    fixture = std::make_unique<Fixture>();
    const char* kept = std::getenv("LRS_BENCH_DATA");
    fixture->kept = kept != nullptr && *kept != '\0';
    fixture->folder = fixture->kept ? std::filesystem::path(kept)
                                    : std::filesystem::temp_directory_path() / ("lrs-bench-" + platform::NewUuid());
    std::filesystem::create_directories(fixture->folder);
    const std::string location = Location(kind, fixture->folder);
    if (location.empty()) {
        return nullptr;
    }
    // The tables are dropped through a connection of its own, closed at the end of this block,
    // before the server opens the same database. A kept run skips this, since it would lose the
    // filled statements.
    if (kind == "postgresql" && !fixture->kept) {
        auto database = server::lrs::OpenDatabase(location);
        if (!database) {
            return nullptr;
        }
        database->RunScript("DROP TABLE IF EXISTS statements, statement_agents, statement_activities, attachments, "
                            "activities, documents, lrs_schema");
    }
    server::lrs::LrsOptions options;
    options.database = location;
    options.credentials = {{USER, KEY}};
    auto lrs = std::make_unique<server::lrs::LrsServer>(options);
    // Port 0 lets the system pick a free port, which is why Url asks the running server for its
    // number.
    if (!lrs->Start("127.0.0.1", 0)) {
        return nullptr;
    }
    fixture->server = std::move(lrs);
    return fixture.get();
}

platform::HttpRequest Request(const std::string& method, const std::string& url, std::string body = "") {
    platform::HttpRequest request;
    request.method = method;
    request.url = url;
    // The same USER and KEY are given to the server's options in FixtureFor, so the two must stay
    // in step.
    request.headers = {{"Authorization", platform::BasicAuthorization(USER, KEY)},
                       {"X-Experience-API-Version", "1.0.3"},
                       {"Content-Type", "application/json"}};
    request.body = std::move(body);
    request.timeoutMs = 60000;
    return request;
}

void BM_StoreStatements(benchmark::State& state, const std::string& kind) {
    Fixture* fixture = FixtureFor(kind);
    if (fixture == nullptr) {
        state.SkipWithError("store not available");
        return;
    }
    const int batch = static_cast<int>(state.range(0));
    // A batch of 1 is posted as a bare statement object and a larger one as a JSON array. The body
    // is built once and posted again in each iteration, so making the text is not part of the
    // measured time. The statements carry no id, so repeated posts do not clash over one.
    std::string body = batch == 1 ? "" : "[";
    for (int i = 0; i < batch; ++i) {
        body += (i > 0 ? "," : "") +
                GameStatement("speed" + std::to_string(i), "http://adlnet.gov/expapi/verbs/interacted");
    }
    if (batch > 1) {
        body += "]";
    }
    const auto request = Request("POST", fixture->Url("/xapi/statements"), body);
    for (auto _ : state) {
        const auto response = platform::HttpClient::SendSync(request);
        if (response.status != 200) {
            state.SkipWithError("a post failed");
            return;
        }
    }
    // Counts statements rather than posts, so the rates for batches of 1 and 50 can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * batch);
}

// Fills the store to 1,000,000 statements of 10,000 pupils (one registered statement each), straight into the
// store in batches, the way a year of a district's play would have it.
void Fill(Fixture& fixture) {
    server::lrs::StatementStore& store = *fixture.server->Store();
    // Counting starts from what the store already holds, such as statements left by
    // BM_StoreStatements or an earlier kept run. A store that is already full skips the loop.
    const std::int64_t have = store.Count();
    const nlohmann::ordered_json authority = {
        {"objectType", "Agent"}, {"account", {{"homePage", server::lrs::AUTHORITY_HOME_PAGE}, {"name", USER}}}};
    const char* verbs[] = {"http://adlnet.gov/expapi/verbs/interacted", "https://w3id.org/xapi/tla#scored",
                           "https://w3id.org/xapi/dod-isd/verbs/asked", "http://adlnet.gov/expapi/verbs/completed"};
    std::int64_t made = have;
    std::int64_t stamp = 1766496000000;
    while (made < BIG_STORE) {
        std::vector<nlohmann::ordered_json> batch;
        for (int i = 0; i < 1000 && made < BIG_STORE; ++i, ++made) {
            // The first statement of each pupil is its account, whatever the store held before.
            const int pupil = static_cast<int>((made - have) % PUPILS);
            // Positions are counted from the start of this fill. With have = 51, made = 51 gives
            // pupil0 its registered statement and made = 10051 comes back to pupil0 with
            // verbs[10051 % 4], which is verbs[3]. As 10,000 is a multiple of 4, a pupil gets the
            // same one of the four verbs throughout a fill.
            const bool account = made - have < PUPILS;
            auto statement = nlohmann::ordered_json::parse(
                GameStatement("pupil" + std::to_string(pupil), account ? REGISTERED : verbs[made % 4]));
            statement["id"] = platform::NewUuid();
            batch.push_back(std::move(statement));
        }
        // Each batch is inserted with its own stamp, one higher than the last, so later batches
        // count as newer.
        store.Insert(batch, authority, stamp++);
    }
    fixture.filled = made;
}

void BM_Query(benchmark::State& state, const std::string& kind, bool login) {
    Fixture* fixture = FixtureFor(kind);
    if (fixture == nullptr) {
        state.SkipWithError("store not available");
        return;
    }
    // Filling happens before the timed loop and is remembered in the fixture, so the second query
    // benchmark, or a repeated call of this one, does not pay for it again.
    if (fixture->filled < BIG_STORE) {
        Fill(*fixture);
    }
    // The fixed seed makes each call ask for the same sequence of pupils, so runs stay comparable.
    // The remainder by PUPILS keeps the names within those Fill creates.
    std::mt19937 random(7);
    std::vector<double> latencies;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::string name = "pupil" + std::to_string(random() % PUPILS);
        platform::UrlBuilder url(fixture->Url("/xapi/statements"));
        url.Query("agent", R"({"mbox":"mailto:)" + name + R"(@pupils.example"})");
        if (login) {
            url.Query("verb", REGISTERED);
        } else {
            url.Query("limit", "10");
        }
        const auto response = platform::HttpClient::SendSync(Request("GET", url.Build()));
        // The pupil's mailbox must appear in the reply, so an empty result counts as a failure and
        // not as a very fast query. The login query relies on the registered statement that Fill
        // gives each pupil.
        if (response.status != 200 || response.body.find(name + "@pupils.example") == std::string::npos) {
            state.SkipWithError("a query failed");
            return;
        }
        latencies.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["statements"] = static_cast<double>(fixture->filled);
    if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        state.counters["median_ms"] = latencies[latencies.size() / 2];
        // The samples are sorted, so a percentile is just a position: with 200 of them the median
        // is at index 100 and the 95th percentile at index 190.
        state.counters["p95_ms"] = latencies[std::min(latencies.size() - 1, latencies.size() * 95 / 100)];
    }
}

void Register() {
    std::vector<std::string> kinds = {"sqlite"};
    if (std::getenv("LRS_BENCH_POSTGRES") != nullptr) {
        kinds.push_back("postgresql");
    }
    for (const std::string& kind : kinds) {
        // Real time is used because a request is mostly waiting for the reply, which the CPU time
        // of the calling thread would leave out.
        benchmark::RegisterBenchmark(("BM_StoreStatements/" + kind).c_str(), BM_StoreStatements, kind)
            ->Arg(1)
            ->Arg(50)
            ->ArgName("batch")
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        // Both query benchmarks run BM_Query; the last argument picks the verb filter (true) or
        // the limit of 10 (false).
        benchmark::RegisterBenchmark(("BM_LoginQuery/" + kind).c_str(), BM_Query, kind, true)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_AgentLatest10/" + kind).c_str(), BM_Query, kind, false)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The benchmarks are registered at run time because their kinds depend on the environment, and
    // this must come before RunSpecifiedBenchmarks, which runs only what is registered by then.
    // The fixtures are static, so their servers stop after main returns.
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
