/*
 * Drives the room rules with JSON messages, as connected clients would, and checks what the feed
 * then reports to a room's owner. Messages go in through the rules, which publish to the feed; the
 * assertions read it back with RoomsOf, VersionOf or a subscription. Nothing waits or sleeps: a
 * message has taken full effect when Send returns, and time passes only when a test moves the
 * clock. Replies to the clients are dropped, so even a new room's id has to be found through the
 * feed.
 */
#include "server/rooms/RoomFeed.h"

#include "server/rooms/RoomRules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

using nlohmann::json;
using server::rooms::ConnectionId;
using server::rooms::RoomFeed;
using server::rooms::RoomRules;
using server::rooms::RoomSnapshot;
using server::rooms::TimePoint;

namespace {

constexpr ConnectionId TEACHER = 1;
constexpr ConnectionId OTHER_TEACHER = 2;
constexpr ConnectionId ANNA = 3;
constexpr ConnectionId BEN = 4;

// The rules publishing into a feed; both on one virtual clock.
class RoomFeedTest : public ::testing::Test {
protected:
    RoomFeedTest()
        : feed_(std::make_shared<RoomFeed>([this] { return now; }, 2)),
          rules_(
              {}, [](ConnectionId, server::rooms::SharedText) {}, [](ConnectionId) {}) {
        rules_.SetFeed(feed_);
        // The third argument is the owner name under which the feed lists this connection's rooms.
        // It must match the names that Create looks up.
        rules_.OnConnect(TEACHER, "10.0.0.1", "msmith", now);
        rules_.OnConnect(OTHER_TEACHER, "10.0.0.2", "mjones", now);
        rules_.OnConnect(ANNA, "10.0.0.3", "", now);
        rules_.OnConnect(BEN, "10.0.0.4", "", now);
    }

    void Send(ConnectionId from, const json& message) { rules_.OnMessage(from, message.dump(), now); }

    // Finds the new room by difference: it notes the owner's ids, sends createRoom, then returns
    // the id that was not there before. The result is empty if no room appeared. Any host other
    // than TEACHER is looked up as mjones.
    std::string Create(ConnectionId host, bool timer = false) {
        const std::string owner = host == TEACHER ? "msmith" : "mjones";
        std::set<std::string> before;
        for (const auto& room : feed_->RoomsOf(owner)) {
            before.insert(room.roomId);
        }
        Send(host, {{"type", "createRoom"},
                    {"roomName", "Class 4B"},
                    {"modInfoJson", R"({"mod":{}})"},
                    {"modCode", "DEMO"},
                    {"maxPlayers", 4},
                    {"modTimer", 10},
                    {"modTimerActivator", timer},
                    {"gemForWSList", json::array({{{"id", 1}, {"locationId", 0}, {"gemInteractibleAreaId", 0}}})}});
        for (const auto& room : feed_->RoomsOf(owner)) {
            if (before.count(room.roomId) == 0) {
                return room.roomId;
            }
        }
        return {};
    }
    void Join(ConnectionId who, const std::string& room, const std::string& name) {
        Send(who, {{"type", "joinRoom"},
                   {"roomId", room},
                   {"playerName", name},
                   {"currentUpperBodyIndex", 4},
                   {"currentHairIndex", 2},
                   {"currentBackHairIndex", 2},
                   {"currentExpressionIndex", 1},
                   {"currentGlassesIndex", 0},
                   {"currentTrousersIndex", 3},
                   {"currentShoesIndex", 1}});
    }
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. The fallback to a
    // blank snapshot keeps front() from being called on an empty list.
    RoomSnapshot Only(const std::string& owner) {
        const auto rooms = feed_->RoomsOf(owner);
        EXPECT_EQ(rooms.size(), 1u);
        return rooms.empty() ? RoomSnapshot{} : rooms.front();
    }

    TimePoint now{};
    std::shared_ptr<RoomFeed> feed_;
    RoomRules rules_;
};

TEST_F(RoomFeedTest, ATeachersRoomShowsWhoJoinedTheGemsAndTheEndEvenAfterTheHostLeft) {
    const std::string room = Create(TEACHER);
    ASSERT_FALSE(room.empty());
    EXPECT_EQ(Only("msmith").status["roomName"], "Class 4B");
    EXPECT_EQ(Only("msmith").status["NoP"], 0);
    EXPECT_TRUE(feed_->RoomsOf("mjones").empty()) << "another teacher sees nothing of it";
    EXPECT_TRUE(feed_->RoomsOf("").empty());

    Join(ANNA, room, "ANAMAR1");
    Join(BEN, room, "BENTOM2");
    auto status = Only("msmith").status;
    ASSERT_EQ(status["players"].size(), 2u);
    EXPECT_EQ(status["players"][0]["name"], "ANAMAR1");
    // The seven outfit indices from Join, in the order they are listed there.
    EXPECT_EQ(status["players"][0]["avatar"], json::array({4, 2, 2, 1, 0, 3, 1}));

    Send(TEACHER, {{"type", "startGame"}, {"roomId", room}});
    Send(TEACHER, {{"type", "leaveRoom"}, {"roomId", room}}); // the teacher's device leaves; the page still watches
    Send(ANNA, {{"type", "foundGem"}, {"roomId", room}, {"locId", 0}, {"iaId", 0}, {"activeText", 7}});
    Send(ANNA,
         {{"type", "answeredGem"}, {"roomId", room}, {"locId", 0}, {"iaId", 0}, {"correct", true}, {"choice", "A"}});
    status = Only("msmith").status;
    EXPECT_EQ(status["gems"][0]["finder"], "ANAMAR1");
    EXPECT_EQ(status["gems"][0]["answers"], 1);
    EXPECT_EQ(status["gems"][0]["correctAnswers"], 1);
    EXPECT_FALSE(status["finished"].get<bool>());

    // Anna's answer alone left the game unfinished; Ben's, the last one due, ends it. The outcome
    // is success although his answer is wrong.
    Send(BEN,
         {{"type", "answeredGem"}, {"roomId", room}, {"locId", 0}, {"iaId", 0}, {"correct", false}, {"choice", "B"}});
    status = Only("msmith").status;
    EXPECT_TRUE(status["finished"].get<bool>());
    EXPECT_EQ(status["outcome"], "success");
    EXPECT_EQ(status["players"][1]["answered"], 1);
    EXPECT_EQ(status["players"][1]["correct"], 0);

    // The host has already left, so the room closes once both pupils are gone.
    Send(ANNA, {{"type", "leaveRoom"}, {"roomId", room}});
    Send(BEN, {{"type", "leaveRoom"}, {"roomId", room}});
    const RoomSnapshot last = Only("msmith");
    EXPECT_TRUE(last.closed) << "the summary stays readable once the room is gone";
    EXPECT_EQ(last.status["outcome"], "success");
}

TEST_F(RoomFeedTest, TheTimeLeftCountsDownBetweenChangesAndStopsWhenTheRoomCloses) {
    const std::string room = Create(TEACHER, true);
    Join(ANNA, room, "ANAMAR1");
    Send(TEACHER, {{"type", "startGame"}, {"roomId", room}});
    // modTimer counts minutes: 10 * 60 * 1000 = 600000 ms. After 90 s, 510000 remain.
    EXPECT_EQ(Only("msmith").status["timeLeftMs"], 600000);
    now += std::chrono::seconds(90);
    EXPECT_EQ(Only("msmith").status["timeLeftMs"], 510000) << "counted down without a change in the room";
    Send(TEACHER, {{"type", "deleteRoom"}, {"roomId", room}});
    // A clock still running would show 480000 after these 30 s; the closed room stays at 510000.
    now += std::chrono::seconds(30);
    EXPECT_TRUE(Only("msmith").closed);
    EXPECT_EQ(Only("msmith").status["timeLeftMs"], 510000);
}

// The clock never moves here, so the expected order cannot come from differing timestamps.
TEST_F(RoomFeedTest, OpenRoomsComeFirstAndOnlyTheLatestClosedOnesAreKept) {
    const std::string first = Create(TEACHER);
    const std::string second = Create(TEACHER);
    std::vector<std::string> closed;
    for (int i = 0; i < 3; ++i) {
        closed.push_back(Create(TEACHER));
        Send(TEACHER, {{"type", "deleteRoom"}, {"roomId", closed.back()}});
    }
    const auto rooms = feed_->RoomsOf("msmith");
    // Two open rooms plus the two newest of three closed ones; closed[0] has been dropped.
    ASSERT_EQ(rooms.size(), 4u);
    EXPECT_EQ(rooms[0].roomId, first);
    EXPECT_EQ(rooms[1].roomId, second);
    EXPECT_EQ(rooms[2].roomId, closed[2]) << "latest closed first";
    EXPECT_EQ(rooms[3].roomId, closed[1]);
}

TEST_F(RoomFeedTest, SubscribersOfTheOwnerAreWokenUntilTheyLetGo) {
    int woken = 0;
    int otherWoken = 0;
    // The subscription lasts as long as the returned handle. Both handles are declared after the
    // counters their callbacks refer to, so they are destroyed first.
    auto handle = feed_->Subscribe("msmith", [&] { ++woken; });
    auto other = feed_->Subscribe("mjones", [&] { ++otherWoken; });
    const auto before = feed_->VersionOf("msmith");
    const std::string room = Create(TEACHER);
    Join(ANNA, room, "ANAMAR1");
    // One wake for the creation and one for Anna's join.
    EXPECT_EQ(woken, 2);
    EXPECT_EQ(otherWoken, 0);
    EXPECT_GT(feed_->VersionOf("msmith"), before);
    // Releasing the handle ends the subscription, so Ben's join leaves the count at 2.
    handle.reset();
    Join(BEN, room, "BENTOM2");
    EXPECT_EQ(woken, 2);
}

} // namespace
