/*
 * Drives a sender that takes statements from an outbox and posts them over HTTP, against local
 * servers that answer by script and one LrsServer with its own store. The tests fill the outbox,
 * call Settle with an engine time of their choosing, and then read what the outbox, the sender and
 * the server recorded. Back-off is measured on that time, so pauses of many seconds are tested
 * without waiting for them. A posted statement is dropped once its id is confirmed, kept for
 * another try, or set aside together with a text that tells why.
 */
#include "records/StatementSender.h"

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "records/StatementOutbox.h"
#include "server/lrs/LrsServer.h"
#include "server/lrs/StatementStore.h"
#include "tests/records/RecordsTestSupport.h"
#include "tests/support/ScriptedHttpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>

using testsupport::ScriptedHttpServer;
using testsupport::ScriptedReply;
using testsupport::ScriptedRequest;

namespace {

constexpr const char* STATEMENT =
    R"({"actor":{"mbox":"mailto:a@pupils.example"},"verb":{"id":"http://adlnet.gov/expapi/verbs/completed"},)"
    R"("object":{"id":"https://larkmoor.example/room"}})";

// Collects the log's error lines while it lives.
class ErrorLines {
public:
    ErrorLines() {
        id_ = platform::AddLogListener([this](const platform::LogLine& line) {
            if (line.level == platform::LogLevel::Error) {
                // The lock lets a line logged on another thread arrive while Lines copies the
                // list.
                std::lock_guard lock(mutex_);
                lines_.push_back(line.message);
            }
        });
    }
    // The listener holds a pointer to this object, so it has to be gone before the members are
    // destroyed.
    ~ErrorLines() { platform::RemoveLogListener(id_); }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

ScriptedReply Reply(int status, std::string body) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// The accepting answer of an xAPI store: the list of stored ids.
ScriptedReply Accept(const ScriptedRequest& request) {
    // Echoing the posted id is what makes this answer a confirmation; a 200 that lists another id
    // leaves the statement waiting.
    const auto statement = nlohmann::json::parse(request.body, nullptr, false);
    return Reply(200, nlohmann::json::array({statement.value("id", "")}).dump());
}

// Joins an in-memory outbox, an HTTP client and a sender aimed at one endpoint. Each rig starts
// with an empty queue and no failures counted.
struct SenderRig {
    explicit SenderRig(const std::string& endpoint) : outbox(StatementOutbox::Open(":memory:")) {
        sender = std::make_unique<StatementSender>(*outbox, client);
        sender->SetTarget({endpoint, "user", "key"});
    }
    // Pumps at the given engine time until nothing is in flight.
    bool Settle(double now) {
        // This first Pump has to come before the polling: with nothing posted yet, InFlight is
        // already 0 and the wait could end at once. Later pumps repeat the same time, so a pause
        // that begins during the wait does not run out within it.
        sender->Pump(now);
        return recordstest::PollUntil([&] { return sender->InFlight() == 0; }, [&] { sender->Pump(now); });
    }
    // Members are destroyed in reverse order, so the sender, which is built from the other two,
    // goes first. Keep it declared last.
    platform::HttpClient client;
    std::unique_ptr<StatementOutbox> outbox;
    std::unique_ptr<StatementSender> sender;
};

} // namespace

TEST(StatementSenderTest, PostsWithTheStoreHeadersAndDropsWhatWasAccepted) {
    ScriptedHttpServer server(Accept);
    SenderRig rig(server.BaseUrl() + "/xapi/statements");
    const std::string id = *rig.outbox->Add(STATEMENT);
    ASSERT_TRUE(rig.Settle(0));
    EXPECT_EQ(rig.outbox->WaitingCount(), 0u);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/xapi/statements");
    EXPECT_EQ(requests[0].headers.at("authorization"), "Basic dXNlcjprZXk=");
    EXPECT_EQ(requests[0].headers.at("x-experience-api-version"), "1.0.3");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    // The body on the wire is the original text with the id put in, character for character, not a
    // reserialized copy.
    EXPECT_EQ(requests[0].body, StatementOutbox::WithId(STATEMENT, id));
}

// A success status alone does not confirm a statement: the 200 rows lack the posted id. The 401,
// 404 and 429 rows show that a client error need not condemn a statement either, unlike the 400 in
// the next test.
TEST(StatementSenderTest, AnswersThatDoNotConfirmKeepTheStatement) {
    struct Row {
        const char* name;
        ScriptedReply reply;
    };
    // Nine mebibytes of opening brackets never form a complete JSON array, so even a full read
    // finds no id in them.
    ScriptedReply huge = Reply(200, std::string(9 * 1024 * 1024, '['));
    ScriptedReply redirect = Reply(300, "");
    redirect.headers = {{"Location", "http://127.0.0.1:1/elsewhere"}};
    const Row rows[] = {
        {"HTML page", Reply(200, "<html><body>Welcome to the school network</body></html>")},
        {"empty body", Reply(200, "")},
        {"ids of other statements", Reply(200, R"(["00000000-0000-4000-8000-000000000000"])")},
        {"redirect", redirect},
        {"huge body", huge},
        {"unauthorized", Reply(401, R"({"error":"who"})")},
        {"not found", Reply(404, "")},
        {"too many requests", Reply(429, "")},
        {"server error", Reply(500, "oops")},
        {"unavailable", Reply(503, "")},
        {"garbage",
         [] {
             ScriptedReply r;
             // The raw bytes stand for the whole answer, so the client finds no status line to
             // read.
             r.raw = "\x01\x02 not http at all";
             return r;
         }()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new server and rig for each row keep the failure count and the pause of one row out of
        // the next.
        ScriptedHttpServer server([&](const ScriptedRequest&) { return row.reply; });
        SenderRig rig(server.BaseUrl() + "/xapi/statements");
        rig.outbox->Add(STATEMENT);
        ASSERT_TRUE(rig.Settle(0));
        EXPECT_EQ(rig.outbox->WaitingCount(), 1u);
        EXPECT_EQ(rig.outbox->AsideCount(), 0u);
        // One Settle costs the statement exactly one attempt: the pause that follows the failure
        // stops a second post at the same engine time.
        EXPECT_EQ(rig.outbox->Waiting(1, {})[0].attempts, 1);
        EXPECT_TRUE(rig.sender->IsPaused(0.5));
    }
}

TEST(StatementSenderTest, RefusedStatementIsSetAsideWithOneErrorLineAndOthersGoOn) {
    ScriptedHttpServer server([](const ScriptedRequest& request) {
        // The ids are made at run time, so the server picks out the bad statement by a word in its
        // body.
        if (request.body.find("broken") != std::string::npos) {
            return Reply(400, R"({"error":"result.score.raw lies outside min and max"})");
        }
        return Accept(request);
    });
    ErrorLines errors;
    SenderRig rig(server.BaseUrl() + "/xapi/statements");
    const std::string bad = *rig.outbox->Add(R"({"broken":true})");
    rig.outbox->Add(STATEMENT);
    rig.outbox->Add(STATEMENT);
    ASSERT_TRUE(rig.Settle(0));
    // The second call takes up whatever the first left waiting. It uses the same time 0, so it can
    // post only if the refusal started no pause.
    ASSERT_TRUE(rig.Settle(0));
    EXPECT_EQ(rig.outbox->WaitingCount(), 0u);
    EXPECT_EQ(rig.outbox->AsideCount(), 1u);
    EXPECT_NE(rig.outbox->AsideAnswer(bad).find("outside min and max"), std::string::npos);
    const auto lines = errors.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(400)"), std::string::npos);
    EXPECT_NE(lines[0].find(bad), std::string::npos);
    EXPECT_FALSE(rig.sender->IsPaused(0));
}

TEST(StatementSenderTest, FailuresPauseWithGrowingBackOffUntilTheStoreAnswers) {
    // Atomic because the server's handler counts it down while the test sets it anew.
    std::atomic<int> failuresLeft{1000};
    ScriptedHttpServer server([&](const ScriptedRequest& request) {
        // fetch_sub returns the value before the subtraction: from 2 the next posts see 2 and 1
        // and fail, and the one after sees 0 and is accepted.
        if (failuresLeft.fetch_sub(1) > 0) {
            return Reply(503, "");
        }
        return Accept(request);
    });
    SenderRig rig(server.BaseUrl() + "/xapi/statements");
    for (int i = 0; i < 5; ++i) {
        rig.outbox->Add(STATEMENT);
    }
    ASSERT_TRUE(rig.Settle(0.0)); // the first round fails
    // The first round may post several statements before the first failure comes back, so the
    // later checks count from this number instead of a fixed one.
    const std::size_t firstRound = server.Requests().size();
    EXPECT_GE(firstRound, 1u);
    failuresLeft = 2; // every post of the first round failed; two more failures follow
    EXPECT_TRUE(rig.sender->IsPaused(0.9));
    ASSERT_TRUE(rig.Settle(0.9));
    EXPECT_EQ(server.Requests().size(), firstRound); // nothing is posted during the pause

    // While failing, one post probes the store: after 1 s, then after 2 s more.
    ASSERT_TRUE(rig.Settle(1.0));
    EXPECT_EQ(server.Requests().size(), firstRound + 1);
    // The pause doubles with each failed probe: 1 s from 0, 2 s from 1.0, then 4 s from 3.0, which
    // ends at 7.0. These checks look 0.1 s before the end. The first round counts as one step,
    // however many of its posts failed.
    EXPECT_TRUE(rig.sender->IsPaused(1.0 + 1.9));
    ASSERT_TRUE(rig.Settle(1.0 + 2.0));
    EXPECT_EQ(server.Requests().size(), firstRound + 2);
    EXPECT_TRUE(rig.sender->IsPaused(3.0 + 3.9));

    // The third probe is accepted; everything else follows without a pause.
    for (int round = 0; round < 5 && rig.outbox->WaitingCount() > 0; ++round) {
        // The time stays at 7.0 in each round, so the queue can empty only if the accepted probe
        // lifts the back-off at once.
        ASSERT_TRUE(rig.Settle(7.0));
    }
    EXPECT_EQ(rig.outbox->WaitingCount(), 0u);
    EXPECT_EQ(rig.sender->ConsecutiveFailures(), 0);
}

TEST(StatementSenderTest, RepeatedPostsOfOneStatementAreStoredOnce) {
    server::lrs::LrsOptions options;
    options.database = ":memory:";
    options.credentials = {{"user", "key"}};
    server::lrs::LrsServer store(options);
    // Port 0 lets the system choose a free port, which Port() reports after the start; the
    // endpoint can be built only then.
    ASSERT_TRUE(store.Start("127.0.0.1", 0));
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(store.Port()) + "/xapi/statements";

    SenderRig first(endpoint);
    for (int i = 0; i < 300; ++i) {
        first.outbox->Add(STATEMENT);
    }
    // A second device state holding the same statements under the same ids: as if every answer had been lost.
    SenderRig replay(endpoint);
    // Copied before the first post, because accepted statements leave the outbox and their ids
    // would go with them.
    const auto copies = first.outbox->Waiting(1000, {});
    ASSERT_EQ(copies.size(), 300u);
    for (int round = 0; round < 100 && first.outbox->WaitingCount() > 0; ++round) {
        ASSERT_TRUE(first.Settle(0));
    }
    EXPECT_EQ(first.outbox->WaitingCount(), 0u);
    EXPECT_EQ(store.Store()->Count(), 300);

    platform::HttpClient client;
    for (const OutboxEntry& entry : copies) {
        platform::HttpRequest request;
        request.method = "POST";
        request.url = endpoint;
        // The stored body already carries its id, which is how the store can tell a repeat from a
        // new statement.
        request.body = entry.body;
        request.headers = {{"Authorization", platform::BasicAuthorization("user", "key")},
                           {"X-Experience-API-Version", "1.0.3"}};
        const auto response = platform::HttpClient::SendSync(request);
        // A repeat has to be answered with 200, not an error, or a sender that lost the first
        // answer could not drop the statement.
        ASSERT_EQ(response.status, 200) << response.body;
    }
    // 300 statements posted twice make 600 accepted posts but still 300 stored ones.
    EXPECT_EQ(store.Store()->Count(), 300);
}

TEST(StatementSenderTest, StatementTheStoreNeverTakesIsSetAsideAndTheQueueGoesOn) {
    struct Row {
        const char* name;
        ScriptedReply reply;
    };
    ScriptedReply empty;
    empty.closeWithoutAnswer = true;
    ScriptedReply dropped;
    // The header promises 400 bytes but only two follow, so the client sees a 200 status and then
    // a body cut short.
    dropped.raw = "HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n[\"";
    const Row rows[] = {
        {"server error", Reply(500, "stack trace")},
        {"unavailable", Reply(503, "")},
        {"empty reply", empty},
        {"dropped connection", dropped},
    };
    constexpr const char* POISON = R"({"actor":{"mbox":"mailto:poison@pupils.example"},"verb":{"id":"x"}})";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only the poison statement gets the row's reply. The others are accepted, which shows
        // that the fault lies with the statement and not with the store.
        ScriptedHttpServer server([&](const ScriptedRequest& request) {
            return request.body.find("poison@") != std::string::npos ? row.reply : Accept(request);
        });
        ErrorLines errors;
        SenderRig rig(server.BaseUrl() + "/xapi/statements");
        const std::string poison = *rig.outbox->Add(POISON); // the oldest, and the first probe
        for (int i = 0; i < 30; ++i) {
            rig.outbox->Add(STATEMENT);
        }
        // Engine time moves on by more than the longest back-off between rounds.
        double now = 0;
        for (int round = 0; round < 40 && rig.outbox->WaitingCount() > 0; ++round, now += 61) {
            ASSERT_TRUE(rig.Settle(now));
        }
        EXPECT_EQ(rig.outbox->WaitingCount(), 0u);
        ASSERT_EQ(rig.outbox->AsideCount(), 1u);
        // Holds for the rows without a usable answer too: the outbox then keeps some text of its
        // own in place of the server's.
        EXPECT_FALSE(rig.outbox->AsideAnswer(poison).empty());
        std::size_t poisonPosts = 0;
        for (const ScriptedRequest& request : server.Requests()) {
            poisonPosts += request.body.find("poison@") != std::string::npos ? 1 : 0;
        }
        // A statement that fails while others are accepted is given up after exactly this many
        // posts, so it cannot hold up the thirty behind it.
        EXPECT_EQ(poisonPosts, static_cast<std::size_t>(StatementSender::LONE_FAILURE_LIMIT));
        const auto lines = errors.Lines();
        // The failed tries before the last add no error lines; only the setting aside is reported.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("never accepts a statement"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(poison), std::string::npos);
        EXPECT_FALSE(rig.sender->IsPaused(now));
    }
}

TEST(StatementSenderTest, StoreThatAnswersOnlyFailuresSetsAsideAfterBoundedAttemptsButSilenceNever) {
    ScriptedHttpServer failing([](const ScriptedRequest&) { return Reply(500, ""); });
    SenderRig answered(failing.BaseUrl() + "/xapi/statements");
    const std::string id = *answered.outbox->Add(STATEMENT);
    double now = 0;
    for (int round = 0; round < StatementSender::MAX_ANSWERED_FAILURES; ++round, now += 61) {
        // Checked before each round, so the statement must survive all failures but the last; the
        // final Settle then sets it aside. No other statement is accepted here, so nothing singles
        // this one out earlier.
        EXPECT_EQ(answered.outbox->WaitingCount(), 1u) << "round " << round;
        ASSERT_TRUE(answered.Settle(now));
    }
    EXPECT_EQ(answered.outbox->WaitingCount(), 0u);
    EXPECT_EQ(answered.outbox->AsideCount(), 1u);
    EXPECT_NE(answered.outbox->AsideAnswer(id).find("500"), std::string::npos);

    // No store at all (the network is down): statements wait however often they are tried.
    ScriptedHttpServer gone([](const ScriptedRequest&) { return Reply(500, ""); });
    const std::string endpoint = gone.BaseUrl() + "/xapi/statements";
    // Starting a server and stopping it yields an address on which nothing listens any more, so
    // posts fail without any HTTP status.
    gone.Stop();
    SenderRig silent(endpoint);
    silent.outbox->Add(STATEMENT);
    silent.outbox->Add(STATEMENT);
    for (int round = 0; round < 2 * StatementSender::MAX_ANSWERED_FAILURES; ++round, now += 61) {
        ASSERT_TRUE(silent.Settle(now));
    }
    EXPECT_EQ(silent.outbox->WaitingCount(), 2u);
    EXPECT_EQ(silent.outbox->AsideCount(), 0u);
    // The entry has reached the count at which an answered statement is set aside, yet it still
    // waits: failures without an answer do not use up that limit.
    EXPECT_EQ(silent.outbox->Waiting(2, {})[0].attempts, StatementSender::MAX_ANSWERED_FAILURES);
}
