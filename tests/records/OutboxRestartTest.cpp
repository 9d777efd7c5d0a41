/*
 * Checks that the statement outbox survives abrupt kills of its process without losing or doubling
 * a statement. Child processes fill and drain an outbox file in a shared folder, while an LRS
 * server inside the test receives what they send. Each child reports its progress in lines on
 * standard output, and the test times its kills by them. At the end the numbers carried in the
 * stored statements are counted.
 */
#include "records/StatementOutbox.h"
#include "server/lrs/LrsServer.h"
#include "server/lrs/StatementStore.h"
#include "tests/records/ChildProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <signal.h>
#include <unistd.h>

using namespace std::chrono_literals;
using recordstest::ChildProcess;

namespace {

constexpr int COUNT = 500;

// Finds a port with no listener: port 0 lets the system choose a free one, which is read while the
// probe runs and released by Stop.
std::uint16_t ClosedPort() {
    server::lrs::LrsOptions options;
    options.database = ":memory:";
    options.credentials = {{"noKey", "noKey"}};
    server::lrs::LrsServer probe(options);
    probe.Start("127.0.0.1", 0);
    const std::uint16_t port = probe.Port();
    probe.Stop();
    return port;
}

// How often each statement number arrived at the store.
std::map<int, int> ArrivalsByNumber(server::lrs::StatementStore& store) {
    std::map<int, int> arrivals;
    server::lrs::StatementFilter filter;
    filter.ascending = true;
    // The store answers in pages, each continued from the cursor of the last. The limit of 100
    // pages ends the loop even if a cursor keeps coming.
    for (int page = 0; page < 100; ++page) {
        const auto result = store.Query(filter);
        for (const std::string& text : result.statements) {
            const auto statement = nlohmann::json::parse(text);
            ++arrivals[statement["context"]["extensions"]["https://larkmoor.example/n"].get<int>()];
        }
        if (!result.nextCursor) {
            break;
        }
        filter.cursor = result.nextCursor;
    }
    return arrivals;
}

} // namespace

// The store is down while 500 statements are built; the game is killed, started again, killed again while it sends,
// and started once more. Every statement arrives exactly once.
TEST(OutboxRestartTest, EveryStatementArrivesExactlyOnceAcrossKills) {
    // The process id keeps test runs at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() / ("larkmoor-outbox-restart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "game");
    const std::string game = (dir / "game").string();

    const std::uint16_t port = ClosedPort();
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(port) + "/xapi/statements";
    {
        ChildProcess builder({LARKMOOR_OUTBOX_CHILD, "build", game, endpoint, std::to_string(COUNT)});
        ASSERT_EQ(builder.ReadLine(60s), "built " + std::to_string(COUNT));
        // SIGKILL leaves the child no chance to save anything, so what is found afterwards was
        // already on disk when it reported "built 500".
        builder.Kill(SIGKILL);
        ASSERT_EQ(builder.Wait(10s), -SIGKILL);
    }
    {
        // The inner scope closes the outbox before the next child opens the same file.
        auto outbox = StatementOutbox::Open(dir / "game" / StatementOutbox::FILE_NAME);
        ASSERT_TRUE(outbox);
        EXPECT_EQ(outbox->WaitingCount(), static_cast<std::size_t>(COUNT));
    }

    // The store comes up on the port the game was built against.
    server::lrs::LrsOptions options;
    options.database = dir / "lrs.sqlite";
    options.credentials = {{"noKey", "noKey"}};
    server::lrs::LrsServer store(options);
    ASSERT_TRUE(store.Start("127.0.0.1", port));

    // Killed while it sends: some statements are stored, some are in flight, the rest wait.
    {
        ChildProcess sender({LARKMOOR_OUTBOX_CHILD, "drain", game, endpoint});
        bool partly = false;
        while (auto line = sender.ReadLine(60s)) {
            // With 500 statements the limit is 400: "waiting 400" stops the loop, "waiting 401"
            // reads on. If the child ends or falls silent first, partly stays false and the test
            // fails.
            if (line->rfind("waiting ", 0) == 0 && std::stoi(line->substr(8)) <= COUNT - 100) {
                partly = true;
                break;
            }
        }
        ASSERT_TRUE(partly);
        sender.Kill(SIGKILL);
        ASSERT_EQ(sender.Wait(10s), -SIGKILL);
    }
    EXPECT_GT(store.Store()->Count(), 0);
    // Fewer than all stored proves that the kill fell in the middle of the sending, so the next
    // run has work left.
    EXPECT_LT(store.Store()->Count(), COUNT);

    {
        ChildProcess sender({LARKMOOR_OUTBOX_CHILD, "drain", game, endpoint});
        std::optional<std::string> last;
        while (auto line = sender.ReadLine(60s)) {
            last = line;
            if (*line == "done") {
                break;
            }
        }
        EXPECT_EQ(last, "done");
        EXPECT_EQ(sender.Wait(10s), 0);
    }

    const auto arrivals = ArrivalsByNumber(*store.Store());
    EXPECT_EQ(store.Store()->Count(), COUNT);
    // The total alone could hide one lost and one doubled statement. 500 different numbers, each
    // seen once, rule that out.
    ASSERT_EQ(arrivals.size(), static_cast<std::size_t>(COUNT));
    for (const auto& [number, times] : arrivals) {
        EXPECT_EQ(times, 1) << "statement " << number;
    }
    // The database lies in the folder removed next, so the server stops first.
    store.Stop();
    std::filesystem::remove_all(dir);
}
