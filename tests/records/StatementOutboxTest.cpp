/*
 * Exercises a queue of JSON statements kept in SQLite. Add returns the id it wrote into the body,
 * Waiting hands out entries in the order they were added, and Remove and SetAside take an entry
 * off the waiting list. Two tests use an in-memory database; the last closes and reopens a real
 * file.
 */
#include "records/StatementOutbox.h"

#include "platform/Uuid.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <unistd.h>

TEST(StatementOutboxTest, EachStatementGetsItsOwnIdInTheBody) {
    auto outbox = StatementOutbox::Open(":memory:");
    ASSERT_TRUE(outbox);
    const auto first = outbox->Add(R"({"actor":{"name":"a"}})");
    const auto second = outbox->Add(R"({"actor":{"name":"a"}})");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(platform::IsUuid(*first));
    EXPECT_NE(*first, *second);
    const auto waiting = outbox->Waiting(10, {});
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].id, *first);
    EXPECT_EQ(waiting[0].body, R"({"id":")" + *first + R"(","actor":{"name":"a"}})");
    EXPECT_EQ(nlohmann::json::parse(waiting[1].body)["id"], *second);
    EXPECT_EQ(StatementOutbox::WithId("{}", "x"), R"({"id":"x"})");
    // Text that cannot take an id comes back unchanged rather than as an error.
    EXPECT_EQ(StatementOutbox::WithId("not json", "x"), "not json");
}

TEST(StatementOutboxTest, WaitingSkipsStatementsInFlightAndKeepsOrder) {
    auto outbox = StatementOutbox::Open(":memory:");
    std::vector<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(*outbox->Add("{\"n\":" + std::to_string(i) + "}"));
    }
    // The limit counts entries returned, not entries looked at: with 0 and 2 in flight, a limit of
    // 2 gives 1 and 3, not 1 alone.
    const auto waiting = outbox->Waiting(2, {ids[0], ids[2]});
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].id, ids[1]);
    EXPECT_EQ(waiting[1].id, ids[3]);
    outbox->Remove(ids[1]);
    outbox->CountAttempt(ids[3]);
    outbox->SetAside(ids[4], 400, R"({"error":"bad"})");
    // Of five entries one is removed and one set aside, leaving 0, 2 and 3.
    EXPECT_EQ(outbox->WaitingCount(), 3u);
    EXPECT_EQ(outbox->AsideCount(), 1u);
    EXPECT_EQ(outbox->AsideAnswer(ids[4]), R"({"error":"bad"})");
    const auto rest = outbox->Waiting(10, {});
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(rest[2].id, ids[3]);
    EXPECT_EQ(rest[2].attempts, 1);
}

TEST(StatementOutboxTest, StatementsSurviveReopening) {
    const auto file =
        std::filesystem::temp_directory_path() / ("larkmoor-outbox-" + std::to_string(::getpid()) + ".sqlite");
    std::string id;
    {
        auto outbox = StatementOutbox::Open(file);
        ASSERT_TRUE(outbox);
        id = *outbox->Add(R"({"a":1})");
    }
    {
        auto outbox = StatementOutbox::Open(file);
        ASSERT_TRUE(outbox);
        const auto waiting = outbox->Waiting(10, {});
        ASSERT_EQ(waiting.size(), 1u);
        EXPECT_EQ(waiting[0].id, id);
    }
    // SQLite may leave its write-ahead log and shared-memory files beside the database; removing a
    // missing one is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(file.string() + suffix);
    }
}
