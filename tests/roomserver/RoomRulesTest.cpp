/*
 * Drives the room rules as one in-process object: a test sends JSON as some connection id,
 * advances a virtual clock by hand, calls Tick, and reads back what the rules sent to each
 * connection. Two callbacks connect the fixture to the rules, one sorting outgoing messages into
 * per-connection boxes, the other recording which connections were closed. Reading a box also
 * empties it, so each expectation covers the messages since the last read or clear, and the order
 * of reads matters. Helpers bring a room to a known state (created, joined, started), and a
 * derived fixture adds the rejoin tokens needed for pupils and teachers who drop and come back.
 */
#include "server/rooms/RoomRules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

using nlohmann::json;
using server::rooms::ConnectionId;
using server::rooms::RoomLimits;
using server::rooms::RoomRules;
using server::rooms::TimePoint;

namespace {

// The numbers show up in results: Join names a player after its id, so Anna is "pupil2" in the
// status messages. STRANGER is connected like the rest, so a refusal it gets is about the room or
// the message and not about an unknown connection.
constexpr ConnectionId HOST = 1;
constexpr ConnectionId ANNA = 2;
constexpr ConnectionId BEN = 3;
constexpr ConnectionId CARA = 4;
constexpr ConnectionId STRANGER = 9;

// The rules with a virtual clock; every message sent is kept per connection, in order.
class RoomRulesTest : public ::testing::Test {
protected:
    // All five are connected at the starting time, before the test body runs. A test that uses
    // another id calls OnConnect for it first.
    RoomRulesTest() : rules_(MakeLimits(), MakeSend(), [this](ConnectionId c) { closed.insert(c); }) {
        for (ConnectionId c : {HOST, ANNA, BEN, CARA, STRANGER}) {
            rules_.OnConnect(c, now);
        }
    }

    // The tests on idle rooms count on these ten minutes; the limits not set here keep the
    // defaults of RoomLimits.
    static RoomLimits MakeLimits() {
        RoomLimits limits;
        limits.inactivityTimeout = std::chrono::minutes(10);
        return limits;
    }
    RoomRules::SendFn MakeSend() {
        // The teacher's "roomStatus" goes to its own box, so that the message lists below read as the protocol does.
        return [this](ConnectionId to, server::rooms::SharedText text) {
            // Text that is not JSON makes parse throw, which fails the test. The type is still
            // readable when the box is chosen, because std::move is only a cast and the content
            // moves inside push_back.
            json message = json::parse(*text);
            (message.value("type", "") == "roomStatus" ? statuses : inbox)[to].push_back(std::move(message));
        };
    }

    // The message takes the same text path as a device's message would. It is stamped with the
    // fixture's clock, so any number of sends happen at one instant until a test moves the clock.
    void Send(ConnectionId from, const json& message) { rules_.OnMessage(from, message.dump(), now); }
    void SendText(ConnectionId from, const std::string& text) { rules_.OnMessage(from, text, now); }

    // Takes every message received so far by one connection.
    std::vector<json> Take(ConnectionId c) {
        // A moved-from vector has no guaranteed content, so the clear is what makes the box surely
        // empty. For a connection that has received nothing, operator[] creates an empty box and
        // the result is an empty list.
        auto out = std::move(inbox[c]);
        inbox[c].clear();
        return out;
    }
    // Reads through Take, so the messages are gone afterwards; a test that needs their fields as
    // well has to call Take itself.
    std::vector<std::string> Types(ConnectionId c) {
        std::vector<std::string> types;
        for (const auto& m : Take(c)) {
            types.push_back(m.value("type", ""));
        }
        return types;
    }

    // A gem has an id, but players report it by place: a found report for location 1, area 0 is
    // answered with the id of the gem created as Gem(2, 1, 0), which is 2.
    static json Gem(int id, int loc, int area) {
        return {{"id", id}, {"locationId", loc}, {"gemInteractibleAreaId", area}};
    }

    // Returns the id of a new room owned by HOST, or an empty string after recording a failure.
    // HOST may own several rooms at once, and some tests rely on that.
    std::string Create(int maxPlayers = 4, json gems = json::array({Gem(1, 0, 0), Gem(2, 1, 0)}), bool timer = false,
                       int minutes = 10) {
        // What the host had received before is set aside, so that the check below sees the answer
        // to this request alone.
        const auto earlier = Take(HOST);
        Send(HOST, {{"type", "createRoom"},
                    {"roomName", "DEMO"},
                    {"modInfoJson", R"({"mod":{}})"},
                    {"modCode", "DEMO"},
                    {"maxPlayers", maxPlayers},
                    {"modTimer", minutes},
                    {"modTimerActivator", timer},
                    {"gemForWSList", gems}});
        const auto replies = Take(HOST);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a string. The empty case is therefore tested by hand before
        // replies[0] is read.
        EXPECT_EQ(replies.size(), 1u);
        if (replies.empty() || replies[0].value("type", "") != "roomCreated") {
            ADD_FAILURE() << "no roomCreated";
            return "";
        }
        inbox[HOST] = earlier; // the host's other messages stay for the test to read
        // Each call overwrites the token, so with two rooms it belongs to the later one.
        hostToken = replies[0].value("hostToken", "");
        return replies[0]["roomId"].get<std::string>();
    }
    // An empty token is a first join. The seven indexes are all different, so a status that
    // swapped two of them would not match the expected list of 1 to 7.
    void Join(ConnectionId who, const std::string& room, const std::string& token = "") {
        Send(who, {{"type", "joinRoom"},
                   {"roomId", room},
                   {"playerName", "pupil" + std::to_string(who)},
                   {"rejoinToken", token},
                   {"currentUpperBodyIndex", 1},
                   {"currentHairIndex", 2},
                   {"currentBackHairIndex", 3},
                   {"currentExpressionIndex", 4},
                   {"currentGlassesIndex", 5},
                   {"currentTrousersIndex", 6},
                   {"currentShoesIndex", 7}});
    }
    // A started room with host, Anna and Ben, every inbox emptied.
    std::string Started(json gems = json::array({Gem(1, 0, 0), Gem(2, 1, 0)}), bool timer = false) {
        // The countdown length is five minutes, but it runs only when the timer flag is true.
        const auto room = Create(4, std::move(gems), timer, 5);
        Join(ANNA, room);
        Join(BEN, room);
        Send(HOST, {{"type", "startGame"}, {"roomId", room}});
        // Drops the messages of every connection, those of other rooms included. The status box is
        // left alone.
        inbox.clear();
        return room;
    }
    // The room is json and not a string so that a test can pass nullptr, which travels as a JSON
    // null. The fixed activeText lets a test see the value come back unchanged.
    void Found(ConnectionId who, const json& room, int loc, int area) {
        Send(who, {{"type", "foundGem"}, {"roomId", room}, {"locId", loc}, {"iaId", area}, {"activeText", 7}});
    }
    // The sender states whether its choice was right. The group's result is counted from these
    // flags, while the choice text is what the other players are shown.
    void Answer(ConnectionId who, const json& room, int loc, int area, bool correct, const std::string& choice) {
        Send(who, {{"type", "answeredGem"},
                   {"roomId", room},
                   {"locId", loc},
                   {"iaId", area},
                   {"correct", correct},
                   {"choice", choice}});
    }

    // Starts at the clock's epoch and moves only where a test adds to it, so limits can be checked
    // to the millisecond without waiting.
    TimePoint now{};
    std::map<ConnectionId, std::vector<json>> inbox;
    std::map<ConnectionId, std::vector<json>> statuses;
    // A set, so a connection reported closed more than once appears once.
    std::set<ConnectionId> closed;
    std::string hostToken; // of the room Create made last
    // Must stay the last member: the constructor passes it the clock, and its callbacks write to
    // the maps and the set above. Members are built in order of declaration and destroyed in
    // reverse, so those exist for as long as the rules do.
    RoomRules rules_;
};

using List = std::vector<std::string>;

// The player count starts at 0 although the host is present, because the host does not count as a
// player. The module text has to come back character for character.
TEST_F(RoomRulesTest, CreateAnswersTheHostWithTheRoomAndItsModule) {
    Send(HOST, {{"type", "createRoom"},
                {"roomName", "DEMO"},
                {"modInfoJson", R"({"mod":{"id":1}})"},
                {"modCode", "DEMO"},
                {"maxPlayers", 3},
                {"modTimer", 5},
                {"modTimerActivator", true},
                {"gemForWSList", json::array()}});
    const auto replies = Take(HOST);
    ASSERT_EQ(replies.size(), 1u);
    const auto& created = replies[0];
    EXPECT_EQ(created["type"], "roomCreated");
    EXPECT_EQ(created["NoP"], 0);
    EXPECT_EQ(created["mNoP"], 3);
    EXPECT_EQ(created["modInfoJson"], R"({"mod":{"id":1}})");
    const std::string id = created["roomId"];
    EXPECT_GE(id.size(), 9u);
    EXPECT_NE(id[0], '0');
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(rules_.HasRoom(id));
}

// Fifty connections create ten rooms each at one instant. Ten per connection stays well under the
// burst of 40 messages that the flood test shows being served.
TEST_F(RoomRulesTest, RoomIdsAreDecimalUniqueAndNotCounted) {
    std::set<std::string> ids;
    std::vector<long long> values;
    for (int host = 100; host < 150; ++host) {
        rules_.OnConnect(host, now);
        for (int i = 0; i < 10; ++i) {
            Send(host, {{"type", "createRoom"},
                        {"modInfoJson", "{}"},
                        {"maxPlayers", 2},
                        {"modTimer", 0},
                        {"modTimerActivator", false},
                        {"gemForWSList", json::array()}});
            const auto replies = Take(host);
            ASSERT_EQ(replies.size(), 1u);
            const std::string id = replies[0]["roomId"];
            ASSERT_EQ(id.size(), 9u) << id;
            ASSERT_NE(id[0], '0');
            ids.insert(id);
            values.push_back(std::stoll(id));
        }
    }
    EXPECT_EQ(ids.size(), 500u);
    // Consecutive ids that differ by one would mean a counter.
    int steps = 0;
    // 500 ids give 499 neighbouring pairs. A counter would make all 499 steps equal to one; the
    // bound of three tolerates a rare chance neighbour.
    for (std::size_t i = 1; i < values.size(); ++i) {
        steps += (values[i] - values[i - 1] == 1) ? 1 : 0;
    }
    EXPECT_LT(steps, 3);
}

TEST_F(RoomRulesTest, JoinTellsTheJoinerTheOthersAndTheHost) {
    const auto room = Create();
    Join(ANNA, room);
    // The messages caused by Anna's own join are thrown away, so that what follows comes from
    // Ben's join alone.
    Take(HOST);
    Take(ANNA);
    Join(BEN, room);

    const auto ben = Take(BEN);
    ASSERT_EQ(ben.size(), 2u);
    // "roomJoined" first: a device that holds no room id learns it there, "wsRoomJoined" then brings the module.
    EXPECT_EQ(ben[0]["type"], "roomJoined");
    EXPECT_EQ(ben[0]["roomId"], room);
    EXPECT_EQ(ben[0]["NoP"], 2);
    EXPECT_EQ(ben[0]["mNoP"], 4);
    EXPECT_EQ(ben[1]["type"], "wsRoomJoined");
    EXPECT_EQ(ben[1]["modInfoJson"], R"({"mod":{}})");
    // One entry per player: Anna and Ben both joined with shoes index 7, so the newcomer can draw
    // everyone, itself included.
    EXPECT_EQ(ben[1]["currentShoesIndexList"], json::array({7, 7}));

    const auto anna = Take(ANNA);
    ASSERT_EQ(anna.size(), 1u);
    EXPECT_EQ(anna[0]["type"], "roomJoined");
    EXPECT_EQ(anna[0]["NoP"], 2);

    const auto host = Take(HOST);
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0]["type"], "hostRoomJoined");
    EXPECT_EQ(host[0]["NoP"], 2);
    EXPECT_EQ(host[0]["roomId"], room);
}

// Each refusal has its own message type and repeats the room id that was asked for, even when no
// such room exists. The rooms' host and Anna hear nothing of a failed attempt.
TEST_F(RoomRulesTest, JoinRefusals) {
    // With room for one player, Anna's join fills it. It is not started, so being full is the only
    // reason left to refuse.
    const auto full = Create(1);
    Join(ANNA, full);
    const auto started = Create();
    Join(BEN, started);
    Send(HOST, {{"type", "startGame"}, {"roomId", started}});
    inbox.clear();

    struct Row {
        const char* name;
        std::string roomId;
        const char* expected;
    };
    // The unknown id has six digits while created ids have at least nine, so it cannot match a
    // real room by accident.
    const Row rows[] = {
        {"unknown room", "999999", "roomNotFound"},
        {"full room", full, "roomIsFull"},
        {"started room", started, "gameIsAlreadyStarted"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Join(CARA, row.roomId);
        const auto replies = Take(CARA);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0]["type"], row.expected);
        EXPECT_EQ(replies[0]["roomId"], row.roomId);
        EXPECT_TRUE(Take(HOST).empty());
        EXPECT_TRUE(Take(ANNA).empty());
    }
}

// Follows one room through its start: refused with no players, accepted with two, then refused
// again because it is running. The refusal depends on the sender as well: the host is told that
// the game runs, a player gets a plain error, and an outsider gets the answer for a room that does
// not exist.
TEST_F(RoomRulesTest, StartTellsPlayersAndHost) {
    const auto room = Create();
    Send(HOST, {{"type", "startGame"}, {"roomId", room}});
    EXPECT_EQ(Types(HOST), List{"gameCannotStart"});

    Join(ANNA, room);
    Join(BEN, room);
    inbox.clear();
    Send(HOST, {{"type", "startGame"}, {"roomId", room}});
    EXPECT_EQ(Types(HOST), List{"gameStartedTeacher"});
    EXPECT_EQ(Types(ANNA), List{"gameStarted"});
    EXPECT_EQ(Types(BEN), List{"gameStarted"});

    Send(HOST, {{"type", "startGame"}, {"roomId", room}});
    EXPECT_EQ(Types(HOST), List{"hostGameIsAlreadyStarted"});
    Send(ANNA, {{"type", "startGame"}, {"roomId", room}});
    EXPECT_EQ(Types(ANNA), List{"error"});
    Send(STRANGER, {{"type", "startGame"}, {"roomId", room}});
    EXPECT_EQ(Types(STRANGER), List{"roomNotFound"}); // a stranger learns nothing about a live room
}

// Both commands are tried by Anna, who is a player of the room, so the refusal rests on her not
// being the host and not on being outside. The room is checked after each attempt.
TEST_F(RoomRulesTest, OnlyTheHostStartsOrDeletesTheRoom) {
    const auto room = Create();
    Join(ANNA, room);
    Join(BEN, room);
    inbox.clear();
    for (const char* type : {"startGame", "deleteRoom"}) {
        SCOPED_TRACE(type);
        Send(ANNA, {{"type", type}, {"roomId", room}});
        const auto replies = Take(ANNA);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0]["type"], "error");
        EXPECT_EQ(replies[0]["reason"], "notHost");
        EXPECT_TRUE(Take(HOST).empty());
        EXPECT_TRUE(Take(BEN).empty());
        EXPECT_TRUE(rules_.HasRoom(room));
    }
    // Nothing changed: the room still waits for its host's start, and joining still works.
    Join(CARA, room);
    EXPECT_EQ(Types(CARA), (List{"roomJoined", "wsRoomJoined"}));
    // Cara's join also sent a message to the host, which would otherwise stand before the start's
    // answer.
    inbox.clear();
    Send(HOST, {{"type", "startGame"}, {"roomId", room}});
    EXPECT_EQ(Types(HOST), List{"gameStartedTeacher"});
}

// The finder gets the same message as the others, so its device can wait for the server's word
// before it shows the gem as found.
TEST_F(RoomRulesTest, GemFoundReachesEveryPlayerFinderIncludedOnce) {
    const auto room = Started();
    Found(ANNA, room, 1, 0);
    for (ConnectionId c : {ANNA, BEN}) {
        const auto got = Take(c);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]["type"], "gemFound");
        EXPECT_EQ(got[0]["roomId"], room);
        // The report carried only location 1 and area 0; the rules looked the id up in the gem
        // list given at creation.
        EXPECT_EQ(got[0]["gemId"], 2);
        EXPECT_EQ(got[0]["locId"], 1);
        EXPECT_EQ(got[0]["iaId"], 0);
        EXPECT_EQ(got[0]["activeText"], 7);
    }
    // The host's message box stays empty here because its view of the game comes through the
    // status messages, which the fixture files separately.
    EXPECT_TRUE(Take(HOST).empty());
    // The same gem tapped again by another player: already found, nobody hears of it twice.
    Found(BEN, room, 1, 0);
    EXPECT_TRUE(Take(ANNA).empty());
    EXPECT_TRUE(Take(BEN).empty());
}

TEST_F(RoomRulesTest, GemReportsThatAreRefused) {
    // This room is made first because Started clears every box at its end. It has Cara as a player
    // and is never started, which the last row needs.
    const auto waiting = Create();
    Join(CARA, waiting);
    const auto room = Started();
    inbox.clear();
    struct Row {
        const char* name;
        ConnectionId who;
        json roomId;
        int loc;
    };
    // Each row breaks one condition. Location 5 is not in the gem list, Anna names a room she is
    // not in, the stranger is in no room, and Cara is in the right room before its start.
    const Row rows[] = {
        {"unknown gem", ANNA, room, 5},
        {"another room's id", ANNA, waiting, 0},
        {"not a player", STRANGER, room, 0},
        {"room not started", CARA, waiting, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Found(row.who, row.roomId, row.loc, 0);
        EXPECT_EQ(Types(row.who), List{"error"});
        EXPECT_TRUE(Take(BEN).empty());
    }
    // The gem exists and Anna plays in the room, so the missing find is what makes this an error:
    // a gem has to be found before it can be answered.
    Answer(ANNA, room, 0, 0, true, "Yes");
    EXPECT_EQ(Types(ANNA), List{"error"}); // not found yet
    EXPECT_TRUE(Take(BEN).empty());
}

// The room has one gem and two players, so it ends with the second answer. One right answer of two
// is half, which is enough for success even though the last answer was wrong.
TEST_F(RoomRulesTest, AnswersGoToTheOthersAndTheGroupWinsTogether) {
    const auto room = Started(json::array({Gem(1, 0, 0)}));
    Found(ANNA, room, 0, 0);
    inbox.clear();
    Answer(ANNA, room, 0, 0, true, "Yes");
    EXPECT_TRUE(Take(ANNA).empty());
    const auto ben = Take(BEN);
    ASSERT_EQ(ben.size(), 1u);
    EXPECT_EQ(ben[0]["type"], "updateChoices");
    EXPECT_EQ(ben[0]["choice"], "Yes");
    EXPECT_EQ(ben[0]["locId"], 0);
    EXPECT_EQ(ben[0]["iaId"], 0);
    EXPECT_TRUE(Take(HOST).empty());

    Answer(BEN, room, 0, 0, false, "No");
    // Anna sees Ben's choice before the result, in that order. Ben gets the result alone, since an
    // answer is not sent back to the one who gave it.
    EXPECT_EQ(Types(ANNA), (List{"updateChoices", "gameFinishedSuccess"}));
    EXPECT_EQ(Types(BEN), List{"gameFinishedSuccess"});
    EXPECT_EQ(Types(HOST), List{"gameFinishedSuccessHost"});
}

// Every gem is judged by itself and needs at least half of its answers right. In the row "one gem
// all wrong" the first gem has 2 of 2 and the second 0 of 2; that is half of all four answers, yet
// the game fails. In "half of each" both gems have 1 of 2 and the game succeeds with the same
// total.
TEST_F(RoomRulesTest, WinRuleNeedsHalfTheAnswersOfEveryGemRight) {
    struct Row {
        const char* name;
        bool anna1, ben1, anna2, ben2;
        const char* expected;
    };
    const Row rows[] = {
        {"all right", true, true, true, true, "gameFinishedSuccess"},
        {"half of each", true, false, false, true, "gameFinishedSuccess"},
        {"one gem all wrong", true, true, false, false, "gameFinishedFailure"},
        {"all wrong", false, false, false, false, "gameFinishedFailure"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto room = Started();
        Found(ANNA, room, 0, 0);
        Found(BEN, room, 1, 0);
        Answer(ANNA, room, 0, 0, row.anna1, "a");
        Answer(BEN, room, 0, 0, row.ben1, "b");
        Answer(ANNA, room, 1, 0, row.anna2, "c");
        // Cleared just before the fourth answer, the one that completes both gems, so that the
        // boxes then hold the outcome and nothing else.
        inbox.clear();
        Answer(BEN, room, 1, 0, row.ben2, "d");
        EXPECT_EQ(Types(BEN), List{row.expected});
        EXPECT_EQ(Types(HOST), List{std::string(row.expected) + "Host"});
        // Each row plays in a room of its own. Deleting it sends farewell messages, which are
        // cleared so that the next row does not read them.
        Send(HOST, {{"type", "deleteRoom"}, {"roomId", room}});
        inbox.clear();
    }
}

// Anna's first answer stands. With Ben's that makes 0 of 2 right and a failure; if her later "Yes"
// had replaced it, 1 of 2 would have been a success.
TEST_F(RoomRulesTest, ASecondAnswerToTheSameGemCountsOnce) {
    const auto room = Started(json::array({Gem(1, 0, 0)}));
    Found(ANNA, room, 0, 0);
    Answer(ANNA, room, 0, 0, false, "No");
    Answer(ANNA, room, 0, 0, true, "Yes");
    inbox.clear();
    Answer(BEN, room, 0, 0, false, "No");
    EXPECT_EQ(Types(HOST), List{"gameFinishedFailureHost"});
}

TEST_F(RoomRulesTest, TheCountdownEndsTheGameInFailure) {
    const auto room = Started(json::array({Gem(1, 0, 0)}), true);
    // One millisecond before the five minutes are over the game still runs, and at exactly five
    // minutes it ends, so the limit itself counts as time up.
    now += std::chrono::minutes(5) - std::chrono::milliseconds(1);
    rules_.Tick(now);
    EXPECT_TRUE(Take(ANNA).empty());
    now += std::chrono::milliseconds(1);
    rules_.Tick(now);
    EXPECT_EQ(Types(ANNA), List{"gameFinishedFailure"});
    EXPECT_EQ(Types(BEN), List{"gameFinishedFailure"});
    EXPECT_EQ(Types(HOST), List{"gameFinishedFailureHost"});
    // A finished game is not finished again by later ticks.
    rules_.Tick(now + std::chrono::seconds(1));
    EXPECT_TRUE(Take(ANNA).empty());
}

// The player count goes 2, 1, 0. A player who leaves by message gets a confirmation, while one
// whose connection drops is sent nothing; the host receives the same notice in both cases.
TEST_F(RoomRulesTest, PlayerLeavingAndDropping) {
    const auto room = Create();
    Join(ANNA, room);
    Join(BEN, room);
    inbox.clear();
    Send(ANNA, {{"type", "leaveRoom"}, {"roomId", room}});
    EXPECT_EQ(Types(ANNA), List{"wsRoomLeft"});
    const auto ben = Take(BEN);
    ASSERT_EQ(ben.size(), 1u);
    EXPECT_EQ(ben[0]["type"], "playerLeft");
    EXPECT_EQ(ben[0]["NoP"], 1);
    const auto host = Take(HOST);
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0]["type"], "hostPlayerLeft");
    EXPECT_EQ(host[0]["NoP"], 1);

    rules_.OnDisconnect(BEN, now);
    const auto afterDrop = Take(HOST);
    ASSERT_EQ(afterDrop.size(), 1u);
    EXPECT_EQ(afterDrop[0]["type"], "hostPlayerLeft");
    EXPECT_EQ(afterDrop[0]["NoP"], 0);
    EXPECT_TRUE(rules_.HasRoom(room)); // a room that has not started waits for pupils
}

// Leaving by message deletes a waiting room at once. A host whose connection merely drops is given
// time to return, as other tests show.
TEST_F(RoomRulesTest, HostLeavingBeforeTheStartDeletesTheRoom) {
    const auto room = Create();
    Join(ANNA, room);
    inbox.clear();
    Send(HOST, {{"type", "leaveRoom"}, {"roomId", room}});
    EXPECT_EQ(Types(ANNA), List{"hostLeftRoomDeleted"});
    EXPECT_FALSE(rules_.HasRoom(room));
    // Anna's seat went with the room, so a late report from her device gets an error.
    Found(ANNA, room, 0, 0);
    EXPECT_EQ(Types(ANNA), List{"error"});
}

// Once a game runs it does not need its host: the room stays, and finds, answers and the result
// keep working for the two players.
TEST_F(RoomRulesTest, HostLeavingAfterTheStartLetsThePlayersGoOn) {
    const auto room = Started(json::array({Gem(1, 0, 0)}));
    rules_.OnDisconnect(HOST, now);
    EXPECT_EQ(Types(ANNA), List{"hostLeft"});
    EXPECT_EQ(Types(BEN), List{"hostLeft"});
    // After "hostLeft" the devices hold no room id and send null: their own room is meant.
    Found(ANNA, nullptr, 0, 0);
    EXPECT_EQ(Types(BEN), List{"gemFound"});
    Answer(ANNA, nullptr, 0, 0, true, "Yes");
    Answer(BEN, nullptr, 0, 0, true, "Yes");
    // Nothing was read from Anna's box since "hostLeft", so it holds the whole game in order: her
    // own find, Ben's choice and the result.
    EXPECT_EQ(Types(ANNA), (List{"gemFound", "updateChoices", "gameFinishedSuccess"}));
}

// Here one connection is both host and player, so its drop has two effects in a fixed order: the
// player's seat is given up first, then the room starts waiting for its host. Neither the drop nor
// the later deletion may send to the connection that is gone.
TEST_F(RoomRulesTest, AHostThatJoinedItsOwnRoomAndDropsIsToldNothing) {
    const auto room = Create();
    Join(ANNA, room);
    Join(HOST, room);
    inbox.clear();
    rules_.OnDisconnect(HOST, now);
    EXPECT_TRUE(Take(HOST).empty());
    EXPECT_EQ(Types(ANNA), (List{"playerLeft", "hostReconnecting"}));
    // Two minutes is the host's return time. It is well below the ten minutes of inactivity, so
    // the deletion comes from the missing host.
    now += std::chrono::minutes(2);
    rules_.Tick(now);
    EXPECT_TRUE(Take(HOST).empty());
    EXPECT_EQ(Types(ANNA), List{"hostLeftRoomDeleted"});
    EXPECT_FALSE(rules_.HasRoom(room));
}

TEST_F(RoomRulesTest, PlayersAwayFromARunningGameAreSentNothing) {
    const auto room = Started();
    Found(ANNA, room, 0, 0);
    rules_.OnDisconnect(BEN, now); // away: the seat is kept for a rejoin
    Answer(ANNA, room, 0, 0, true, "Yes");
    Found(ANNA, room, 1, 0);
    // No connection has id 0, so a message addressed to a seat without a connection would land in
    // this box.
    EXPECT_TRUE(Take(0).empty());
}

// A started room with nobody left in it has no use, as newcomers are refused, so it goes with its
// last player. A room that has not started survives the same situation.
TEST_F(RoomRulesTest, TheLastPlayerLeavingAStartedRoomDeletesIt) {
    const auto room = Started();
    Send(ANNA, {{"type", "leaveRoom"}, {"roomId", room}});
    EXPECT_EQ(Types(HOST), List{"hostPlayerLeft"});
    Send(BEN, {{"type", "leaveRoom"}, {"roomId", room}});
    EXPECT_EQ(Types(HOST), (List{"hostPlayerLeft", "noPlayersInRoomDeleteRoom"}));
    EXPECT_FALSE(rules_.HasRoom(room));
    // ASSERT stops the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(statuses[HOST].empty());
    EXPECT_EQ(statuses[HOST].back()["outcome"], "allLeft");
}

// Both rooms are made at minute 0. The tick at minute 10 finds one idle for the full ten minutes
// and closes it, while the other was started at minute 9 and stays.
TEST_F(RoomRulesTest, InactiveRoomsCloseAndActivityKeepsThemOpen) {
    const auto quiet = Create();
    Join(ANNA, quiet);
    const auto busy = Create();
    Join(BEN, busy);
    inbox.clear();
    now += std::chrono::minutes(9);
    Send(HOST, {{"type", "startGame"}, {"roomId", busy}});
    inbox.clear();
    now += std::chrono::minutes(1);
    rules_.Tick(now);
    EXPECT_EQ(Types(ANNA), List{"roomClosed"});
    const auto host = Take(HOST);
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0]["type"], "hostRoomClosed");
    // The host owns both rooms, so the id in the message is what tells it which one closed.
    EXPECT_EQ(host[0]["roomId"], quiet);
    EXPECT_TRUE(Take(BEN).empty());
    EXPECT_FALSE(rules_.HasRoom(quiet));
    EXPECT_TRUE(rules_.HasRoom(busy));
}

// Covers checkRoom, leaveRoom from outside and deleteRoom. The check names the room in "roomCode"
// and not "roomId", and is open to a connection that has joined nothing.
TEST_F(RoomRulesTest, TheThreeMessagesNoFlowSends) {
    const auto room = Create();
    Join(ANNA, room);
    inbox.clear();
    Send(STRANGER, {{"type", "checkRoom"}, {"roomCode", room}});
    const auto exists = Take(STRANGER);
    ASSERT_EQ(exists.size(), 1u);
    EXPECT_EQ(exists[0]["type"], "roomExists");
    EXPECT_EQ(exists[0]["NoP"], 1);
    Send(STRANGER, {{"type", "checkRoom"}, {"roomCode", "123456"}});
    EXPECT_EQ(Types(STRANGER), List{"roomNotFound"});

    Send(ANNA, {{"type", "deleteRoom"}, {"roomId", room}});
    // Anna is in the room and gets an error, while the stranger below is told that there is no
    // such room.
    EXPECT_EQ(Types(ANNA), List{"error"}); // only the host deletes
    Send(STRANGER, {{"type", "leaveRoom"}, {"roomId", room}});
    EXPECT_EQ(Types(STRANGER), List{"roomNotFound"});
    Send(HOST, {{"type", "deleteRoom"}, {"roomId", room}});
    EXPECT_EQ(Types(ANNA), List{"hostLeftRoomDeleted"});
    EXPECT_EQ(Types(HOST), List{"hostRoomClosed"});
    EXPECT_FALSE(rules_.HasRoom(room));
}

// Each row must be answered with exactly one error that carries a text, sent to its sender alone.
// A valid room with a player stands by to show that nobody else is disturbed.
TEST_F(RoomRulesTest, MalformedMessagesGetAnErrorAndChangeNothing) {
    const auto room = Create();
    Join(ANNA, room);
    inbox.clear();
    // The rows go from broken text to wrong shapes to values out of range: no object, a missing,
    // non-text or unknown type, fields of the wrong kind, zero players, negative minutes, a
    // fraction for a location. 99999999999 does not fit a 32-bit integer, whose largest value is
    // 2147483647. The last row nests 100000 arrays, deep enough to exhaust the stack of code that
    // recurses once per level.
    const std::string rows[] = {
        "not json",
        "[1,2,3]",
        R"({"roomId":"1"})",
        R"({"type":42})",
        R"({"type":"danceRoom"})",
        R"({"type":"joinRoom","roomId":5})",
        R"({"type":"joinRoom","roomId":")" + room + R"(","currentHairIndex":"red"})",
        R"({"type":"createRoom","modInfoJson":"{}","maxPlayers":0,"modTimer":1,"modTimerActivator":false,"gemForWSList":[]})",
        R"({"type":"createRoom","modInfoJson":"{}","maxPlayers":4,"modTimer":-1,"modTimerActivator":false,"gemForWSList":[]})",
        R"({"type":"createRoom","modInfoJson":"{}","maxPlayers":4,"modTimer":1,"modTimerActivator":false,"gemForWSList":[{"id":"x"}]})",
        R"({"type":"createRoom","modInfoJson":"{}","maxPlayers":99999999999,"modTimer":1,"modTimerActivator":false,"gemForWSList":[]})",
        R"({"type":"foundGem","roomId":")" + room + R"(","locId":1.5,"iaId":0,"activeText":0})",
        R"({"type":"startGame"})",
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const auto& text : rows) {
        // The nested row is 200000 characters long, so the trace shows just the beginning.
        SCOPED_TRACE(text.substr(0, 80));
        SendText(STRANGER, text);
        const auto replies = Take(STRANGER);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0]["type"], "error");
        EXPECT_FALSE(replies[0].value("message", "").empty());
        EXPECT_TRUE(Take(ANNA).empty());
        EXPECT_TRUE(Take(HOST).empty());
        now += std::chrono::seconds(1); // stays under the rate limit
    }
    // The room from the beginning is still the only one, so no refused createRoom left anything
    // behind.
    EXPECT_EQ(rules_.RoomCount(), 1u);
}

// The clock stands still through all 290 messages, so no allowance comes back in between. The
// first 40 are answered, the next 150 bring a single error and no closing, and somewhere in the
// last 100 the connection is closed.
TEST_F(RoomRulesTest, AFloodIsAnsweredOnceASecondAndThenClosed) {
    int errors = 0;
    for (int i = 0; i < 40; ++i) {
        Send(STRANGER, {{"type", "checkRoom"}, {"roomCode", "1"}});
    }
    EXPECT_EQ(Take(STRANGER).size(), 40u); // the burst is served
    for (int i = 0; i < 150; ++i) {
        Send(STRANGER, {{"type", "checkRoom"}, {"roomCode", "1"}});
    }
    for (const auto& m : Take(STRANGER)) {
        errors += m["type"] == "error" ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(closed.empty());
    for (int i = 0; i < 100; ++i) {
        Send(STRANGER, {{"type", "checkRoom"}, {"roomCode", "1"}});
    }
    EXPECT_EQ(closed, std::set<ConnectionId>{STRANGER});
    // The bucket refills with time.
    now += std::chrono::seconds(1);
    // Anna has sent nothing before this, so her normal answer shows that the stranger's flood does
    // not block another connection.
    Send(ANNA, {{"type", "checkRoom"}, {"roomCode", "1"}});
    EXPECT_EQ(Types(ANNA), List{"roomNotFound"});
}

// The rooms share a host and have gems with the same id and place, so the room alone tells them
// apart. Anna is the only player of the first one, and her single answer ends that game without
// touching Ben's.
TEST_F(RoomRulesTest, TwoRoomsStayApart) {
    const auto first = Create(4, json::array({Gem(1, 0, 0)}));
    const auto second = Create(4, json::array({Gem(1, 0, 0)}));
    Join(ANNA, first);
    Join(BEN, second);
    Send(HOST, {{"type", "startGame"}, {"roomId", first}});
    Send(HOST, {{"type", "startGame"}, {"roomId", second}});
    inbox.clear();
    Found(ANNA, first, 0, 0);
    EXPECT_EQ(Types(ANNA), List{"gemFound"});
    EXPECT_TRUE(Take(BEN).empty());
    Found(BEN, second, 0, 0);
    EXPECT_EQ(Types(BEN), List{"gemFound"});
    Answer(ANNA, first, 0, 0, true, "Yes");
    EXPECT_EQ(Types(ANNA), List{"gameFinishedSuccess"});
    EXPECT_TRUE(Take(BEN).empty());
}

// A connection plays in one room at a time. Joining the second gives up the seat in the first: Ben
// is told that a player left, while Anna gets the join messages and no separate word about
// leaving.
TEST_F(RoomRulesTest, JoiningAnotherRoomLeavesTheFirst) {
    const auto first = Create();
    const auto second = Create();
    Join(ANNA, first);
    Join(BEN, first);
    inbox.clear();
    Join(ANNA, second);
    const auto ben = Take(BEN);
    ASSERT_EQ(ben.size(), 1u);
    EXPECT_EQ(ben[0]["type"], "playerLeft");
    EXPECT_EQ(Types(ANNA), (List{"roomJoined", "wsRoomJoined"}));
    // Joining the room she is already in is an error and does not add a second seat.
    Join(ANNA, second);
    EXPECT_EQ(Types(ANNA), List{"error"});
}

} // namespace

// ---- A room in a classroom: one clock, pupils who drop and come back, a teacher who sees the class.

class ClassroomRulesTest : public RoomRulesTest {
protected:
    // A started room (host, Anna, Ben) whose joiners' tokens are kept.
    std::string StartedWithTokens(json gems, bool timer, int minutes = 5) {
        const auto room = Create(4, std::move(gems), timer, minutes);
        Join(ANNA, room);
        Join(BEN, room);
        // The tokens have to be read before the start, because the clear below throws the join
        // messages away. Clearing the statuses too means that LastStatus shows nothing older than
        // the running game.
        for (const auto& m : Take(ANNA))
            if (m.value("type", "") == "wsRoomJoined")
                annaToken = m.value("rejoinToken", "");
        for (const auto& m : Take(BEN))
            if (m.value("type", "") == "wsRoomJoined")
                benToken = m.value("rejoinToken", "");
        Send(HOST, {{"type", "startGame"}, {"roomId", room}});
        inbox.clear();
        statuses.clear();
        return room;
    }
    // Returns a copy, or a JSON null when no status has come. Looking up a field in that null
    // gives null again, so the comparison fails normally instead of reading from an empty vector.
    // It looks at HOST alone; a teacher on a new connection is read from the status map directly.
    json LastStatus() { return statuses[HOST].empty() ? json() : statuses[HOST].back(); }

    std::string annaToken;
    std::string benToken;
};

TEST_F(ClassroomRulesTest, TheServerClockIsTheCountdownAndItsEndIsEveryonesOutcome) {
    const auto room = StartedWithTokens(json::array({Gem(1, 0, 0)}), true, 5);
    Send(HOST, {{"type", "startGame"}, {"roomId", room}}); // refused, but shows nothing of the clock
    inbox.clear();
    // A fresh start: the "gameStarted" of every device carries the same time left.
    const auto other = Create(4, json::array({Gem(1, 0, 0)}), true, 5);
    // Cara joins because Anna and Ben must stay in the first room, and joining another would take
    // them out of it.
    Join(CARA, other);
    inbox.clear();
    Send(HOST, {{"type", "startGame"}, {"roomId", other}});
    const auto cara = Take(CARA);
    ASSERT_EQ(cara.size(), 1u);
    EXPECT_EQ(cara[0]["type"], "gameStarted");
    EXPECT_EQ(cara[0]["timeLeftMs"], 5 * 60 * 1000);

    now += std::chrono::seconds(61);
    Found(ANNA, room, 0, 0);
    const auto found = Take(BEN);
    ASSERT_EQ(found.size(), 1u);
    // 300000 ms at the start less 61000 ms gives 239000 ms left.
    EXPECT_EQ(found[0]["timeLeftMs"], 5 * 60 * 1000 - 61 * 1000); // later messages carry the clock too
    Take(ANNA);

    // Anna's device is late by seconds and Ben's is early: neither decides; the server's end comes to both at once.
    now += std::chrono::seconds(300 - 61 - 1);
    rules_.Tick(now);
    EXPECT_TRUE(Take(ANNA).empty());
    now += std::chrono::seconds(1);
    rules_.Tick(now);
    for (ConnectionId who : {ANNA, BEN}) {
        const auto end = Take(who);
        ASSERT_EQ(end.size(), 1u) << who;
        EXPECT_EQ(end[0]["type"], "gameFinishedFailure");
        EXPECT_EQ(end[0]["timeUp"], true);
    }
    const auto host = Take(HOST);
    // The host owns both rooms, and both were started at the same instant with five minutes, so
    // this tick ends both. That is why the last message is read and no exact count is expected.
    ASSERT_FALSE(host.empty());
    EXPECT_EQ(host.back()["type"], "gameFinishedFailureHost");
    EXPECT_EQ(host.back()["timeUp"], true);
    EXPECT_EQ(LastStatus()["outcome"], "timeUp");
    // Answers after the end change nothing, and the end comes once.
    Answer(ANNA, room, 0, 0, true, "Yes");
    Answer(BEN, room, 0, 0, true, "Yes");
    rules_.Tick(now + std::chrono::seconds(5));
    EXPECT_TRUE(Take(ANNA).empty());
    EXPECT_TRUE(Take(BEN).empty());
}

// Ben's seat keeps its place in the player list and its answers while he is away, but he is not
// counted as present. A rejoin with his token attaches the new connection to that seat and replays
// the game so far.
TEST_F(ClassroomRulesTest, AnAwayPupilDoesNotHoldTheRoomAndComesBackWithItsGame) {
    const auto room = StartedWithTokens(json::array({Gem(1, 0, 0), Gem(2, 1, 0)}), true, 10);
    Found(ANNA, room, 0, 0);
    Answer(BEN, room, 0, 0, false, "B said no");
    inbox.clear();

    rules_.OnDisconnect(BEN, now); // the ping deadline passed: the network layer drops the connection
    const auto anna = Take(ANNA);
    ASSERT_EQ(anna.size(), 1u);
    EXPECT_EQ(anna[0]["type"], "playerLeft");
    EXPECT_EQ(anna[0]["NoP"], 1);
    EXPECT_TRUE(rules_.HasRoom(room));
    EXPECT_EQ(LastStatus()["players"][1]["away"], true);

    // Ben comes back on a new connection (the same device restarted) with the token of the join.
    constexpr ConnectionId BEN_AGAIN = 30;
    rules_.OnConnect(BEN_AGAIN, now);
    now += std::chrono::seconds(40);
    Found(ANNA, room, 1, 0);
    // Anna is the only one present and has now answered the first gem, but the second is open, so
    // the game does not end while Ben is away.
    Answer(ANNA, room, 0, 0, true, "A said yes");
    inbox.clear();
    Join(BEN_AGAIN, room, benToken);
    const auto back = Take(BEN_AGAIN);
    std::vector<std::string> types;
    for (const auto& m : back)
        types.push_back(m["type"]);
    // The replay follows the normal order of a game: join, module, start, then each found gem with
    // the other players' choices. The second gem has no choice after it because nobody has
    // answered it yet.
    EXPECT_EQ(types, (List{"roomJoined", "wsRoomJoined", "gameStarted", "gemFound", "updateChoices", "gemFound"}));
    ASSERT_EQ(back.size(), 6u);
    EXPECT_EQ(back[1]["rejoined"], true);
    EXPECT_EQ(back[1]["rejoinToken"], benToken);
    // The countdown went on during the absence: 600000 ms less 40000 ms leaves 560000 ms.
    EXPECT_EQ(back[2]["timeLeftMs"], 10 * 60 * 1000 - 40 * 1000);
    EXPECT_EQ(back[3]["answered"], true); // Ben had answered the first gem before the drop
    EXPECT_EQ(back[4]["choice"], "A said yes");
    EXPECT_EQ(back[5]["answered"], false);
    EXPECT_EQ(Types(ANNA), List{"roomJoined"});
    EXPECT_EQ(LastStatus()["players"][1]["away"], false);

    // The room now waits for Ben's answer to the second gem again, and his first answer still counts.
    Answer(ANNA, room, 1, 0, true, "A2");
    // Anna has answered both gems, yet no result comes, since Ben is present again and owes an
    // answer to the second gem.
    EXPECT_EQ(Types(ANNA), List{});
    Answer(BEN_AGAIN, room, 1, 0, true, "B2");
    EXPECT_EQ(Types(ANNA), (List{"updateChoices", "gameFinishedSuccess"})); // gem 1: one of two right, half
    EXPECT_EQ(Types(BEN_AGAIN), (List{"updateChoices", "gameFinishedSuccess"}));
}

TEST_F(ClassroomRulesTest, TheRoomEndsWithoutWaitingForAnAwayPupil) {
    const auto room = StartedWithTokens(json::array({Gem(1, 0, 0)}), false);
    Found(ANNA, room, 0, 0);
    Answer(ANNA, room, 0, 0, true, "Yes");
    inbox.clear();
    rules_.OnDisconnect(BEN, now);
    // The drop itself ends the game. Anna was the only one present and had answered the only gem,
    // so nothing is left to wait for, and 1 of 1 right is a success.
    EXPECT_EQ(Types(ANNA), (List{"playerLeft", "gameFinishedSuccess"}));
    // A pupil who comes back after the end sees the end.
    rules_.OnConnect(31, now);
    Join(31, room, benToken);
    const auto types = Types(31);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.back(), "gameFinishedSuccess");
}

// A wrong token gets the same answer as no token. The right one opens a running room even while
// its first connection is still alive.
TEST_F(ClassroomRulesTest, ATokenThatIsNotTheRoomsJoinsNothing) {
    const auto room = StartedWithTokens(json::array({Gem(1, 0, 0)}), false);
    rules_.OnDisconnect(BEN, now);
    inbox.clear();
    rules_.OnConnect(32, now);
    Join(32, room, annaToken + "x");
    EXPECT_EQ(Types(32), List{"gameIsAlreadyStarted"});
    Join(32, room, ""); // no token: a started room stays closed to newcomers
    EXPECT_EQ(Types(32), List{"gameIsAlreadyStarted"});
    // Anna's own token while Anna is connected: the new connection takes the seat, the old one is closed.
    Join(32, room, annaToken);
    EXPECT_TRUE(closed.count(ANNA));
    // The old connection no longer has a seat, so its report is refused and the gem is still there
    // for connection 32 to find.
    Found(ANNA, room, 0, 0);
    EXPECT_EQ(Types(ANNA).back(), "error");
    Found(32, room, 0, 0);
    EXPECT_EQ(Types(BEN), List{}); // Ben is away
    // Connection 32 sent the name "pupil32" when it joined, but the seat keeps the name of the
    // first join.
    EXPECT_EQ(LastStatus()["gems"][0]["finder"], "pupil2");
}

// After 40 minutes without a message, well past the ten of the inactivity limit, three rooms with
// one host fare differently: a running countdown or a connected pupil in a started game keeps a
// room open, and the one never started closes.
TEST_F(ClassroomRulesTest, RoomsCloseForTheRightReasons) {
    // A running countdown of an hour, with no gem message for 40 minutes (the pupils are in stories).
    const auto timed = StartedWithTokens(json::array({Gem(1, 0, 0)}), true, 60);
    // A started room without a countdown whose pupil is connected and playing.
    const auto untimed = Create(4, json::array({Gem(1, 0, 0)}), false);
    Join(CARA, untimed);
    Send(HOST, {{"type", "startGame"}, {"roomId", untimed}});
    // A room nobody started.
    rules_.OnConnect(40, now);
    const auto waiting = Create();
    // A further connection is needed, because Anna, Ben and Cara would each lose their place in
    // the other rooms by joining this one.
    Join(40, waiting);
    inbox.clear();
    now += std::chrono::minutes(40);
    rules_.Tick(now);
    EXPECT_TRUE(rules_.HasRoom(timed));
    EXPECT_TRUE(rules_.HasRoom(untimed));
    EXPECT_FALSE(rules_.HasRoom(waiting));
    EXPECT_EQ(Types(40), List{"roomClosed"});
    EXPECT_TRUE(Take(ANNA).empty());
    EXPECT_TRUE(Take(CARA).empty());

    // Every pupil of the untimed room away: it waits the rejoin window, then the teacher hears that all left.
    rules_.OnDisconnect(CARA, now);
    inbox.clear();
    // Cara is away from minute 40. At minute 41 the room still waits for her, and at minute 42 it
    // is gone.
    now += std::chrono::minutes(1);
    rules_.Tick(now);
    EXPECT_TRUE(rules_.HasRoom(untimed));
    now += std::chrono::minutes(1);
    rules_.Tick(now);
    EXPECT_FALSE(rules_.HasRoom(untimed));
    const auto host = Take(HOST);
    // The timed room is at minute 42 of 60 and has sent its host nothing, so the single message is
    // about the untimed one.
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(host[0]["type"], "noPlayersInRoomDeleteRoom");
    EXPECT_EQ(host[0]["roomId"], untimed);
}

// The status lists players in the order they joined, so index 0 is Anna and index 1 is Ben
// throughout.
TEST_F(ClassroomRulesTest, TheTeacherSeesTheClassAndCanReopenARunningRoom) {
    const std::string room = Create(4, json::array({Gem(1, 0, 0)}), true, 5);
    ASSERT_FALSE(room.empty());
    EXPECT_GE(hostToken.size(), 32u);
    Join(ANNA, room);
    EXPECT_EQ(LastStatus()["players"][0]["name"], "pupil2");
    EXPECT_EQ(LastStatus()["players"][0]["avatar"], json::array({1, 2, 3, 4, 5, 6, 7}));
    Join(BEN, room);
    Send(HOST, {{"type", "startGame"}, {"roomId", room}});
    EXPECT_EQ(LastStatus()["started"], true);
    EXPECT_EQ(LastStatus()["timeLeftMs"], 5 * 60 * 1000);

    rules_.OnDisconnect(HOST, now);
    // The game is running, so the pupils hear that the host left. Before a start the same drop
    // would announce a reconnecting host.
    EXPECT_EQ(Types(ANNA).back(), "hostLeft");
    constexpr ConnectionId TEACHER_AGAIN = 50;
    rules_.OnConnect(TEACHER_AGAIN, now);
    Send(TEACHER_AGAIN, {{"type", "reopenRoom"}, {"roomId", room}, {"hostToken", "wrong"}});
    EXPECT_EQ(Types(TEACHER_AGAIN), List{"error"});
    Send(TEACHER_AGAIN, {{"type", "reopenRoom"}, {"roomId", room}, {"hostToken", hostToken}});
    const auto reopened = Take(TEACHER_AGAIN);
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0]["type"], "roomReopened");
    EXPECT_EQ(reopened[0]["started"], true);
    EXPECT_EQ(reopened[0]["NoP"], 2);

    Found(ANNA, room, 0, 0);
    Answer(ANNA, room, 0, 0, true, "Yes");
    // After the reopening the statuses go to the new connection. The copy keeps this state
    // readable when Ben's answer adds further statuses to the vector.
    const json during = statuses[TEACHER_AGAIN].back();
    EXPECT_EQ(during["gems"][0]["finder"], "pupil2");
    EXPECT_EQ(during["gems"][0]["answers"], 1);
    EXPECT_EQ(during["gems"][0]["correctAnswers"], 1);
    Answer(BEN, room, 0, 0, false, "No");
    // The teacher gets the result alone in its message box; the single answers reach it as counts
    // in the status.
    EXPECT_EQ(Types(TEACHER_AGAIN), List{"gameFinishedSuccessHost"});
    const json end = statuses[TEACHER_AGAIN].back();
    EXPECT_EQ(end["outcome"], "success");
    // Anna found the gem and was right, Ben answered and was wrong. One right of two is half,
    // hence the outcome "success".
    EXPECT_EQ(end["players"][0]["found"], 1);
    EXPECT_EQ(end["players"][0]["correct"], 1);
    EXPECT_EQ(end["players"][1]["answered"], 1);
    EXPECT_EQ(end["players"][1]["correct"], 0);
}

// A teacher's tablet loses the wifi while the class is coming in: the room waits for it about two minutes, the
// pupils see that the teacher is reconnecting, and the teacher's device re-opens the room with its token and starts
// the game. A teacher who does not come back in time closes the room as leaving it would.
TEST_F(ClassroomRulesTest, ARoomWaitsForATeacherWhoseConnectionDroppedBeforeTheStart) {
    const std::string room = Create(4, json::array({Gem(1, 0, 0)}), false, 5);
    ASSERT_FALSE(room.empty());
    Join(ANNA, room);
    inbox.clear();

    rules_.OnDisconnect(HOST, now);
    EXPECT_EQ(Types(ANNA), List{"hostReconnecting"});
    EXPECT_TRUE(rules_.HasRoom(room));
    // A pupil who joins meanwhile is told too.
    now += std::chrono::seconds(30);
    Join(BEN, room);
    EXPECT_EQ(Types(BEN), (List{"roomJoined", "wsRoomJoined", "hostReconnecting"}));
    EXPECT_EQ(Types(ANNA), List{"roomJoined"});
    // 30 and 80 seconds make 110 since the drop, still inside the wait of two minutes. Ben's join
    // did not end the wait or tell Anna anything new about the teacher.
    now += std::chrono::seconds(80);
    rules_.Tick(now);
    EXPECT_TRUE(rules_.HasRoom(room));
    EXPECT_TRUE(Take(ANNA).empty());

    constexpr ConnectionId TEACHER_AGAIN = 50;
    rules_.OnConnect(TEACHER_AGAIN, now);
    // A wrong token neither opens the room nor ends the wait; the right one works straight after
    // it.
    Send(TEACHER_AGAIN, {{"type", "reopenRoom"}, {"roomId", room}, {"hostToken", "wrong"}});
    EXPECT_EQ(Types(TEACHER_AGAIN), List{"error"});
    Send(TEACHER_AGAIN, {{"type", "reopenRoom"}, {"roomId", room}, {"hostToken", hostToken}});
    const auto reopened = Take(TEACHER_AGAIN);
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0]["type"], "roomReopened");
    EXPECT_EQ(reopened[0]["started"], false);
    EXPECT_EQ(reopened[0]["NoP"], 2);
    for (ConnectionId pupil : {ANNA, BEN}) {
        const auto back = Take(pupil);
        ASSERT_EQ(back.size(), 1u) << pupil;
        EXPECT_EQ(back[0]["type"], "hostBack");
        EXPECT_EQ(back[0]["NoP"], 2);
    }
    // The wait is over once the teacher is back: the room lives on past the two minutes, and starts.
    now += std::chrono::minutes(3);
    rules_.Tick(now);
    ASSERT_TRUE(rules_.HasRoom(room));
    Send(TEACHER_AGAIN, {{"type", "startGame"}, {"roomId", room}});
    EXPECT_EQ(Types(TEACHER_AGAIN), List{"gameStartedTeacher"});
    EXPECT_EQ(Types(ANNA), List{"gameStarted"});

    // Another room whose teacher never comes back: closed after the wait, with the message of a teacher who left.
    rules_.OnConnect(HOST, now);
    const auto other = Create();
    Join(CARA, other);
    inbox.clear();
    rules_.OnDisconnect(HOST, now);
    EXPECT_EQ(Types(CARA), List{"hostReconnecting"});
    // At 119 seconds the room still stands, and at 120 it is deleted, which fixes the wait at
    // exactly two minutes.
    now += std::chrono::seconds(119);
    rules_.Tick(now);
    EXPECT_TRUE(rules_.HasRoom(other));
    now += std::chrono::seconds(1);
    rules_.Tick(now);
    EXPECT_FALSE(rules_.HasRoom(other));
    EXPECT_EQ(Types(CARA), List{"hostLeftRoomDeleted"});
    rules_.OnConnect(51, now);
    // The second Create replaced hostToken, so this is the right token for the deleted room. The
    // error comes because the room is gone.
    Send(51, {{"type", "reopenRoom"}, {"roomId", other}, {"hostToken", hostToken}});
    EXPECT_EQ(Types(51), List{"error"});
}
