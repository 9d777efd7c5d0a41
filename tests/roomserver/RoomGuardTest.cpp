// The room rules' guards against strangers and floods, on a virtual clock: the scan limit on unknown room ids,
// the room budgets per address and for the server, and large messages refused before they are parsed.
#include "server/rooms/RoomGuard.h"

#include "platform/Log.h"
#include "server/rooms/RoomRules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using nlohmann::json;
using server::rooms::ConnectionId;
using server::rooms::RoomLimits;
using server::rooms::RoomRules;
using server::rooms::TimePoint;

namespace {

constexpr ConnectionId TEACHER = 1;
constexpr ConnectionId PUPIL = 2;
constexpr ConnectionId SCANNER = 3;
constexpr ConnectionId SCANNER_TWO = 4; // a second connection from the scanner's address
constexpr ConnectionId NEIGHBOUR = 5;   // another address

class RoomGuardTest : public ::testing::Test {
protected:
    RoomGuardTest() : rules_(Limits(), Sink(), [this](ConnectionId c) { closed.insert(c); }) {
        listener_ = platform::AddLogListener([this](const platform::LogLine& line) {
            if (line.level == platform::LogLevel::Warning) {
                std::lock_guard lock(mutex_);
                warnings.push_back(line.message);
            }
        });
        rules_.OnConnect(TEACHER, "10.0.0.1", now);
        rules_.OnConnect(PUPIL, "10.0.0.2", now);
        rules_.OnConnect(SCANNER, "10.0.0.66", now);
        rules_.OnConnect(SCANNER_TWO, "10.0.0.66", now);
        rules_.OnConnect(NEIGHBOUR, "10.0.0.3", now);
    }
    ~RoomGuardTest() override { platform::RemoveLogListener(listener_); }

    static RoomLimits Limits() {
        RoomLimits limits;
        limits.maxRoomsPerAddress = 5;
        limits.maxModuleBytes = 1000;
        limits.maxTotalModuleBytes = 2500;
        limits.largeBytesBurst = 1024 * 1024;
        limits.largeBytesPerSecond = 256 * 1024;
        return limits;
    }
    RoomRules::SendFn Sink() {
        return [this](ConnectionId to, server::rooms::SharedText text) { inbox[to].push_back(json::parse(*text)); };
    }
    void Send(ConnectionId from, const json& message) { rules_.OnMessage(from, message.dump(), now); }
    json Last(ConnectionId c) {
        auto all = std::move(inbox[c]);
        inbox[c].clear();
        return all.empty() ? json() : all.back();
    }
    // The room id of a createRoom, or the reply that refused it.
    json Create(ConnectionId host, std::size_t moduleBytes = 10) {
        Send(host, {{"type", "createRoom"},
                    {"modInfoJson", std::string(moduleBytes, 'm')},
                    {"maxPlayers", 4},
                    {"modTimer", 0},
                    {"modTimerActivator", false},
                    {"gemForWSList", json::array()}});
        return Last(host);
    }
    json Check(ConnectionId from, const std::string& id) {
        Send(from, {{"type", "checkRoom"}, {"roomCode", id}});
        return Last(from);
    }
    int ScanWarnings() {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& w : warnings) {
            n += w.find("unknown rooms") != std::string::npos ? 1 : 0;
        }
        return n;
    }

    TimePoint now{};
    std::map<ConnectionId, std::vector<json>> inbox;
    std::set<ConnectionId> closed;
    std::mutex mutex_;
    std::vector<std::string> warnings;
    int listener_ = 0;
    RoomRules rules_;
};

TEST_F(RoomGuardTest, AScanIsStoppedWithinItsFirstMinuteAndWarnedOnce) {
    const std::string live = Create(TEACHER)["roomId"];
    ASSERT_EQ(live.size(), 9u);
    // Ten guesses within the first minute, spaced well under the message rate.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Check(SCANNER, std::to_string(100000000 + i))["type"], "roomNotFound");
        now += std::chrono::seconds(5);
    }
    EXPECT_LT(now - TimePoint{}, std::chrono::minutes(1));
    // From here the address learns nothing, not even about the live room, on any connection and any message.
    for (ConnectionId c : {SCANNER, SCANNER_TWO}) {
        const json refused = Check(c, live);
        EXPECT_EQ(refused["type"], "error");
        EXPECT_EQ(refused["reason"], "scan");
        Send(c, {{"type", "joinRoom"}, {"roomId", live}});
        EXPECT_EQ(Last(c)["reason"], "scan");
        Send(c, {{"type", "startGame"}, {"roomId", live}});
        EXPECT_EQ(Last(c)["reason"], "scan");
    }
    for (int i = 0; i < 50; ++i) {
        now += std::chrono::seconds(1);
        Check(SCANNER, std::to_string(200000000 + i));
    }
    EXPECT_EQ(ScanWarnings(), 1);
    // Other addresses are untouched.
    EXPECT_EQ(Check(NEIGHBOUR, live)["type"], "roomExists");
    Send(PUPIL, {{"type", "joinRoom"}, {"roomId", live}});
    EXPECT_EQ(Last(PUPIL)["type"], "wsRoomJoined");
    // The refusal ends after a while.
    now += std::chrono::minutes(10);
    rules_.Tick(now);
    EXPECT_EQ(Check(SCANNER, live)["type"], "roomExists");
    EXPECT_TRUE(closed.empty());
}

TEST_F(RoomGuardTest, OnlyGuessesThatCouldBeIdsCountAndSlowMistakesAreForgiven) {
    // Texts that can never be ids (a barrier, a short code) do not count at all; a pupil who mistypes nine codes in
    // a minute, pauses and tries again is never refused.
    for (int i = 0; i < 30; ++i) {
        Check(PUPIL, "barrier");
        Check(PUPIL, "123456");
        now += std::chrono::seconds(1);
    }
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(Check(PUPIL, std::to_string(300000000 + i))["type"], "roomNotFound");
            now += std::chrono::seconds(1);
        }
        now += std::chrono::minutes(1);
    }
    EXPECT_EQ(Check(PUPIL, "999999999")["type"], "roomNotFound");
    EXPECT_EQ(ScanWarnings(), 0);
}

TEST_F(RoomGuardTest, StrangersLearnNothingFromStartDeleteOrLeaveAndAreCounted) {
    const std::string live = Create(TEACHER)["roomId"];
    for (const char* type : {"startGame", "deleteRoom", "leaveRoom"}) {
        SCOPED_TRACE(type);
        Send(SCANNER, {{"type", type}, {"roomId", live}});
        EXPECT_EQ(Last(SCANNER)["type"], "roomNotFound");
        Send(SCANNER, {{"type", type}, {"roomId", "123456789"}});
        EXPECT_EQ(Last(SCANNER)["type"], "roomNotFound");
        now += std::chrono::seconds(1);
    }
    EXPECT_TRUE(rules_.HasRoom(live));
    for (int i = 0; i < 4; ++i) {
        Check(SCANNER, std::to_string(400000000 + i));
    }
    EXPECT_EQ(Check(SCANNER, live)["reason"], "scan");
}

TEST_F(RoomGuardTest, RoomBudgetsPerAddressAndForTheServer) {
    // Rooms per address: two connections of one address share the budget.
    rules_.OnConnect(11, "10.0.0.9", now);
    rules_.OnConnect(12, "10.0.0.9", now);
    std::vector<std::string> rooms;
    for (int i = 0; i < 5; ++i) {
        now += std::chrono::seconds(1);
        rooms.push_back(Create(i % 2 == 0 ? 11 : 12)["roomId"]);
    }
    now += std::chrono::seconds(1);
    const json over = Create(12);
    EXPECT_EQ(over["type"], "error");
    EXPECT_EQ(over["reason"], "roomLimit");
    // Deleting one gives its place back.
    Send(11, {{"type", "deleteRoom"}, {"roomId", rooms[0]}});
    EXPECT_EQ(Create(12)["type"], "roomCreated");

    // Bytes of module per room, then of every room together (2,500 here: 50 bytes are in the rooms above).
    const json large = Create(TEACHER, 1001);
    EXPECT_EQ(large["reason"], "moduleTooLarge");
    EXPECT_EQ(Create(TEACHER, 1000)["type"], "roomCreated");
    now += std::chrono::seconds(1);
    const std::string second = Create(TEACHER, 1000)["roomId"];
    now += std::chrono::seconds(1);
    const json full = Create(NEIGHBOUR, 1000);
    EXPECT_EQ(full["type"], "error");
    EXPECT_EQ(full["reason"], "serverFull");
    Send(TEACHER, {{"type", "deleteRoom"}, {"roomId", second}});
    EXPECT_EQ(Create(NEIGHBOUR, 1000)["type"], "roomCreated");
}

TEST_F(RoomGuardTest, LargeMessagesThatAreNotCreateRoomAreRefusedUnparsed) {
    const std::string padding(500 * 1024, ' ');
    rules_.OnMessage(SCANNER, R"({"type":"checkRoom","roomCode":"1","pad":[)" + padding + "]}", now);
    const json refused = Last(SCANNER);
    EXPECT_EQ(refused["type"], "error");
    EXPECT_EQ(refused["message"], "message too large for its type");
    // A createRoom may be large: it carries the module (refused here only for this test's module budget).
    rules_.OnMessage(SCANNER,
                     R"({ "type" : "createRoom","modInfoJson":")" + std::string(20000, 'm') +
                         R"(","maxPlayers":4,"modTimer":0,"modTimerActivator":false,"gemForWSList":[]})",
                     now);
    EXPECT_EQ(Last(SCANNER)["reason"], "moduleTooLarge");
}

TEST_F(RoomGuardTest, LargeMessagesAreBudgetedPerAddress) {
    // Each of these is parsed and then refused for its module: what the budget guards is the parsing.
    auto big = [] {
        return R"({"type":"createRoom","modInfoJson":")" + std::string(200 * 1024, 'm') +
               R"(","maxPlayers":4,"modTimer":0,"modTimerActivator":false,"gemForWSList":[]})";
    };
    for (int i = 0; i < 5; ++i) {
        rules_.OnMessage(i % 2 == 0 ? SCANNER : SCANNER_TWO, big(), now);
        EXPECT_EQ(Last(i % 2 == 0 ? SCANNER : SCANNER_TWO)["reason"], "moduleTooLarge");
    }
    rules_.OnMessage(SCANNER_TWO, big(), now);
    EXPECT_EQ(Last(SCANNER_TWO)["reason"], "rate");
    rules_.OnMessage(NEIGHBOUR, big(), now);
    EXPECT_EQ(Last(NEIGHBOUR)["reason"], "moduleTooLarge"); // another address has its own budget
    now += std::chrono::seconds(1);
    rules_.OnMessage(SCANNER, big(), now);
    EXPECT_EQ(Last(SCANNER)["reason"], "moduleTooLarge");
    // Small messages are never held up by it.
    EXPECT_EQ(Check(SCANNER, "1")["type"], "roomNotFound");
}

TEST(RoomGuardText, CreateRoomIsRecognisedFromItsFirstKey) {
    struct Row {
        const char* text;
        bool create;
    };
    const Row rows[] = {
        {R"({"type":"createRoom"})", true},
        {" {\n\"type\" :\t\"createRoom\",", true},
        {R"({"type":"createRoomX"})", false},
        {R"({"roomName":"x","type":"createRoom"})", false},
        {R"({"type":"checkRoom"})", false},
        {R"(["type","createRoom"])", false},
        {"", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(server::rooms::IsCreateRoomText(row.text), row.create) << row.text;
    }
}

TEST(RoomGuardText, RoomIdsHaveTheirDigitsAndSpreadOverTheirRange) {
    std::set<std::string> ids;
    int firstDigits[10] = {};
    for (int i = 0; i < 2000; ++i) {
        const std::string id = server::rooms::RandomRoomId(9);
        ASSERT_EQ(id.size(), 9u);
        ASSERT_NE(id[0], '0');
        ++firstDigits[id[0] - '0'];
        ids.insert(id);
    }
    EXPECT_GT(ids.size(), 1990u);
    for (int d = 1; d <= 9; ++d) {
        EXPECT_GT(firstDigits[d], 120) << d; // about 222 each
    }
    EXPECT_EQ(server::rooms::RandomRoomId(18).size(), 18u);
}

} // namespace
