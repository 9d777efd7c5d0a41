// A class of 30 in 8 rooms played to the end through the room protocol, on the rules' virtual clock, with pupils
// dropping and coming back at random: every room ends once, and every pupil of a room sees the same end.

#include "server/rooms/RoomRules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using nlohmann::json;
using server::rooms::ConnectionId;
using server::rooms::RoomLimits;
using server::rooms::RoomRules;
using server::rooms::TimePoint;

namespace {

// Pupil connections are numbered from 100 up, so the teacher's id can't clash with one of theirs.
constexpr ConnectionId TEACHER = 1;
constexpr int ROOMS = 8;
constexpr int PUPILS = 30;
// A gem index g travels as locId g / 2 and iaId g % 2, so gem 3 is location 1, area 1.
constexpr int GEMS = 4;

struct Pupil {
    ConnectionId connection = 0; // 0 while dropped
    std::string room;
    std::string token;
    std::set<int> found;    // gem indexes this device was told of
    std::set<int> answered; // gem indexes this pupil answered
    // Kept across a rejoin, so an end told twice is stored twice and Check compares both.
    std::vector<std::string> ends;
};

class Class {
public:
    // Both callbacks write into this object through the captured pointer, so a Class has to stay
    // where it was built.
    explicit Class(unsigned seed)
        : random_(seed), rules_(
                             Limits(), [this](ConnectionId to, auto text) { Receive(to, json::parse(*text)); },
                             [this](ConnectionId c) { closed_.insert(c); }) {}

    static RoomLimits Limits() {
        RoomLimits limits;
        // Set high because the virtual clock stands still during setup: the teacher sends eight
        // createRoom and eight startGame messages at the same instant.
        limits.messagesPerSecond = 1000;
        limits.messageBurst = 1000;
        return limits;
    }

    // Relies on the rules calling Receive from inside OnMessage: the ids and tokens a step needs
    // are there as soon as Send returns.
    void Play() {
        rules_.OnConnect(TEACHER, now_);
        for (int r = 0; r < ROOMS; ++r) {
            json gems = json::array();
            for (int g = 0; g < GEMS; ++g)
                gems.push_back({{"id", g}, {"locationId", g / 2}, {"gemInteractibleAreaId", g % 2}});
            // Half the rooms have a countdown of two minutes.
            Send(TEACHER, {{"type", "createRoom"},
                           {"roomName", "CLASS"},
                           {"modInfoJson", "{}"},
                           {"modCode", "CLASS"},
                           {"maxPlayers", 4},
                           {"modTimer", 2},
                           {"modTimerActivator", r % 2 == 0},
                           {"gemForWSList", gems}});
        }
        // A failed ASSERT leaves only Play. The test still calls Check, which then fails on the
        // missing ends.
        ASSERT_EQ(roomIds_.size(), static_cast<std::size_t>(ROOMS));
        // Sized once, before any pupil connects, because Receive indexes this vector and the Pupil
        // references held during a Send must stay valid.
        pupils_.resize(PUPILS);
        for (int p = 0; p < PUPILS; ++p) {
            Pupil& pupil = pupils_[p];
            // Set before joinRoom is sent, since Receive ignores messages to any connection but
            // the pupil's current one.
            pupil.connection = NewConnection(p);
            // 30 pupils over 8 rooms puts four in rooms 0 to 5 and three in rooms 6 and 7, within
            // maxPlayers.
            pupil.room = roomIds_[p % ROOMS];
            Send(pupil.connection,
                 {{"type", "joinRoom"}, {"roomId", pupil.room}, {"playerName", "p" + std::to_string(p)}});
            ASSERT_FALSE(pupil.token.empty()) << p;
        }
        for (const auto& room : roomIds_)
            Send(TEACHER, {{"type", "startGame"}, {"roomId", room}});
        // The step cap keeps a room that never ends from hanging the test. Steps average 65 ms, so
        // 4000 of them cover about 260 virtual seconds, with a Tick roughly every 650 ms.
        for (int step = 0; step < 4000 && hostEnds_.size() < static_cast<std::size_t>(ROOMS); ++step) {
            now_ += std::chrono::milliseconds(std::uniform_int_distribution<int>(10, 120)(random_));
            const int p = std::uniform_int_distribution<int>(0, PUPILS - 1)(random_);
            Act(p);
            if (step % 10 == 0)
                rules_.Tick(now_);
        }
        // Whoever is still away comes back, and the clock runs past every countdown and rejoin window.
        for (int p = 0; p < PUPILS; ++p)
            if (pupils_[p].connection == 0)
                Rejoin(p);
        // Up to 200 virtual seconds, longer than the two-minute countdown. Answer sends at most
        // one gem per call, so a pupil with four open gems needs four rounds.
        for (int i = 0; i < 200 && hostEnds_.size() < static_cast<std::size_t>(ROOMS); ++i) {
            for (int p = 0; p < PUPILS; ++p)
                Answer(p);
            now_ += std::chrono::seconds(1);
            rules_.Tick(now_);
        }
    }

    // The teacher's record is the reference for each room. Pupils record only success or failure,
    // so a room that ended as allLeft can't match any of its pupils.
    void Check() const {
        // Has to hold first, as the at() lookup below needs an entry for every pupil's room.
        ASSERT_EQ(hostEnds_.size(), static_cast<std::size_t>(ROOMS)) << "every room ends";
        for (const auto& [room, ends] : hostEnds_)
            EXPECT_EQ(ends.size(), 1u) << "room " << room << " ended more than once";
        for (int p = 0; p < PUPILS; ++p) {
            const Pupil& pupil = pupils_[p];
            ASSERT_FALSE(pupil.ends.empty()) << "pupil " << p << " saw no end";
            const std::string host = hostEnds_.at(pupil.room).front();
            for (const auto& end : pupil.ends)
                EXPECT_EQ(end, host) << "pupil " << p << " of room " << pupil.room;
        }
    }

private:
    ConnectionId NewConnection(int p) {
        const ConnectionId c = nextConnection_++;
        // The owner is entered before OnConnect so that Receive can already place a message sent
        // from within that call.
        owner_[c] = p;
        rules_.OnConnect(c, now_);
        return c;
    }
    void Send(ConnectionId from, const json& message) { rules_.OnMessage(from, message.dump(), now_); }

    // One random move. A dropped pupil returns with a chance of 30 in 100; a connected one drops
    // on rolls 0 to 3, finds a gem on 4 to 29 and answers on 30 to 99.
    void Act(int p) {
        Pupil& pupil = pupils_[p];
        const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
        if (pupil.connection == 0) {
            if (roll < 30)
                Rejoin(p);
            return;
        }
        if (roll < 4) {
            // The ping deadline passes: the network layer drops the connection.
            const ConnectionId c = pupil.connection;
            // Cleared before the rules hear of it, so whatever they send to the old connection
            // meanwhile is ignored by Receive.
            pupil.connection = 0;
            rules_.OnDisconnect(c, now_);
            return;
        }
        if (roll < 30) {
            // The draw may hit a gem already found. The pupil's own set grows only when the room
            // answers with gemFound.
            const int g = std::uniform_int_distribution<int>(0, GEMS - 1)(random_);
            Send(pupil.connection,
                 {{"type", "foundGem"}, {"roomId", pupil.room}, {"locId", g / 2}, {"iaId", g % 2}, {"activeText", g}});
            return;
        }
        Answer(p);
    }
    // Sends the lowest gem index found but not yet answered, or nothing if there is none.
    void Answer(int p) {
        Pupil& pupil = pupils_[p];
        if (pupil.connection == 0)
            return;
        for (int g : pupil.found)
            if (pupil.answered.count(g) == 0) {
                // Marked before sending because the rules may call back into Receive, which
                // changes this same pupil, before Send returns.
                pupil.answered.insert(g);
                // Right or wrong is fixed by pupil and gem, not drawn: pupil 4 on gem 2 gives 6 %
                // 3 == 0, a wrong answer. Over four gems each pupil has one or two wrong.
                Send(pupil.connection, {{"type", "answeredGem"},
                                        {"roomId", pupil.room},
                                        {"locId", g / 2},
                                        {"iaId", g % 2},
                                        {"correct", (p + g) % 3 != 0},
                                        {"choice", "c"}});
                return;
            }
    }
    void Rejoin(int p) {
        Pupil& pupil = pupils_[p];
        pupil.found.clear(); // a restarted device knows only what the room tells it again
        // Refilled by Receive from the answered flag of the gemFound messages, which keeps the
        // pupil from answering those gems again.
        pupil.answered.clear();
        pupil.connection = NewConnection(p);
        Send(pupil.connection, {{"type", "joinRoom"},
                                {"roomId", pupil.room},
                                {"playerName", "p" + std::to_string(p)},
                                {"rejoinToken", pupil.token}});
    }

    void Receive(ConnectionId to, const json& message) {
        const std::string type = message.value("type", "");
        if (to == TEACHER) {
            if (type == "roomCreated")
                roomIds_.push_back(message["roomId"]);
            // Every end is appended, so a room that ends twice shows up in Check as a list of two.
            if (type == "gameFinishedSuccessHost" || type == "gameFinishedFailureHost" ||
                type == "noPlayersInRoomDeleteRoom")
                hostEnds_[message["roomId"]].push_back(type == "gameFinishedSuccessHost"   ? "success"
                                                       : type == "gameFinishedFailureHost" ? "failure"
                                                                                           : "allLeft");
            return;
        }
        const auto owner = owner_.find(to);
        ASSERT_NE(owner, owner_.end());
        Pupil& pupil = pupils_[owner->second];
        if (pupil.connection != to)
            return; // an old connection of a device that came back
        // The latest token replaces the earlier one and is what the next Rejoin presents.
        if (type == "wsRoomJoined")
            pupil.token = message.value("rejoinToken", "");
        if (type == "gemFound") {
            // Undoes the split used when sending: location 1, area 1 gives 1 * 2 + 1 = 3.
            const int g = message["locId"].get<int>() * 2 + message["iaId"].get<int>();
            pupil.found.insert(g);
            if (message.value("answered", false))
                pupil.answered.insert(g);
        }
        if (type == "gameFinishedSuccess")
            pupil.ends.push_back("success");
        if (type == "gameFinishedFailure")
            pupil.ends.push_back("failure");
        // Any error reply to a pupil's current connection fails the test, so the random moves must
        // all be legal ones.
        if (type == "error")
            ADD_FAILURE() << "pupil " << owner->second << ": " << message.dump();
    }

    std::mt19937 random_;
    TimePoint now_{};
    RoomRules rules_;
    std::set<ConnectionId> closed_;
    std::vector<std::string> roomIds_;
    std::vector<Pupil> pupils_;
    // Entries outlive a drop, so a late message to an old connection still finds its pupil and is
    // then ignored.
    std::map<ConnectionId, int> owner_;
    std::map<std::string, std::vector<std::string>> hostEnds_;
    ConnectionId nextConnection_ = 100;
};

TEST(ClassroomSoakTest, ThirtyPupilsInEightRoomsEndOnceTenTimesInARow) {
    // Seeds 1 to 10, each with fresh rules and a fresh clock. A failing round stops the loop, so
    // the trace names the seed to replay.
    for (unsigned round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Class room(round + 1);
        room.Play();
        room.Check();
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
