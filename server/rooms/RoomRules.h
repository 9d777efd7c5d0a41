#pragma once
// The rules of the room server, apart from the network: connections come and go, their messages come in as
// text, and the rules answer through the Send and Close callbacks. The network layer calls Tick() about once a
// second for the inactivity time-outs and the countdowns; tests drive it with their own clock.

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace server::rooms {

using ConnectionId = std::uint64_t;
using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;
using SharedText = std::shared_ptr<const std::string>;

struct RoomLimits {
    std::size_t maxRooms = 10000;      // live rooms on the server
    std::size_t maxRoomsPerHost = 20;  // live rooms one connection hosts
    int maxPlayersPerRoom = 60;        // the largest maxPlayers a createRoom may ask for
    std::size_t maxGemsPerRoom = 500;  // entries of gemForWSList
    std::size_t maxChoiceBytes = 1000; // the choice text of an answer
    std::size_t maxTextBytes = 200;    // roomName, modCode and room ids
    int maxTimerMinutes = 600;         // modTimer
    std::chrono::milliseconds inactivityTimeout = std::chrono::minutes(30);
    // The server's clock ends a timed game; the devices count down from the time left it sends and wait for its end.
    std::chrono::milliseconds countdownGrace = std::chrono::seconds(0);
    // How long a started room whose players are all away waits for one of them to come back.
    std::chrono::milliseconds rejoinWindow = std::chrono::minutes(2);
    // How long a room that has not started waits for its teacher whose connection dropped to re-open it.
    std::chrono::milliseconds hostRejoinWindow = std::chrono::minutes(2);
    int roomIdDigits = 9;          // 9 to 18; ids never start with 0
    double messagesPerSecond = 20; // per connection, refilled continuously
    double messageBurst = 40;      // bucket size
    int droppedBeforeClose = 200;  // drops for the rate, without a full bucket between, that close the connection
    // Per sender address and for the whole server (RoomGuard).
    std::size_t maxRoomsPerAddress = 40;
    std::size_t maxModuleBytes = 256 * 1024;             // modInfoJson of one room
    std::size_t maxTotalModuleBytes = 256 * 1024 * 1024; // modInfoJson of every live room together
    std::size_t maxSmallMessageBytes = 16 * 1024;        // a larger message must be a createRoom
    double largeBytesPerSecond = 2 * 1024 * 1024;        // of larger messages, per address, refilled continuously
    double largeBytesBurst = 8 * 1024 * 1024;
    int missesBeforeRefusal = 10; // unknown room ids named within missWindow
    std::chrono::milliseconds missWindow = std::chrono::minutes(1);
    std::chrono::milliseconds refusalTime = std::chrono::minutes(10); // an address that scanned is refused this long
};

class RoomGuard;
class RoomFeed;

// What a room server shared with others needs of the rules: room ids reserved for all of them, and each room's
// state saved after every change so that another server can take the room over. Unset: one server alone.
struct RoomHooks {
    std::function<bool(const std::string& roomId)> reserveId; // false: taken elsewhere, or the store is unreachable
    // Created or changed; read it with SnapshotRoom. `minor`: one more answer in a running game, which may be saved
    // a moment later together with the next ones.
    std::function<void(const std::string& roomId, bool minor)> changed;
    std::function<void(const std::string& roomId)> deleted;
};

class RoomRules {
public:
    using SendFn = std::function<void(ConnectionId, SharedText)>;
    using CloseFn = std::function<void(ConnectionId)>;

    RoomRules(RoomLimits limits, SendFn send, CloseFn close);
    ~RoomRules();

    void OnConnect(ConnectionId connection, TimePoint now);
    // `address` is the peer's, for the limits per address; without one each connection counts as its own.
    void OnConnect(ConnectionId connection, const std::string& address, TimePoint now);
    // `account`: the signed-in account of the connection's session (empty when none); the rooms it creates are that
    // account's on the teacher's pages.
    void OnConnect(ConnectionId connection, const std::string& address, const std::string& account, TimePoint now);
    void OnMessage(ConnectionId connection, std::string_view text, TimePoint now);
    // A closed or dropped connection: the same as leaving every room it is in or hosts.
    void OnDisconnect(ConnectionId connection, TimePoint now);
    // Closes inactive rooms and ends started rooms whose countdown has run out.
    void Tick(TimePoint now);

    // Every room's status after each change, for the teacher's pages; none by default.
    void SetFeed(std::shared_ptr<RoomFeed> feed) { feed_ = std::move(feed); }

    std::size_t RoomCount() const { return rooms_.size(); }
    bool HasRoom(const std::string& roomId) const { return rooms_.count(roomId) != 0; }

    void SetHooks(RoomHooks hooks) { hooks_ = std::move(hooks); }
    // A room's state without its module, as JSON text (empty for an unknown room), and a room made again from it.
    // Times are kept as what is left of them, so the room can go on under another clock. `connected` tells which
    // of the room's connections still exist: the others' players are away and a host among them is gone.
    std::string SnapshotRoom(const std::string& roomId, TimePoint now) const;
    bool RestoreRoom(std::string_view snapshot, std::string modInfoJson,
                     const std::function<bool(ConnectionId)>& connected, TimePoint now);
    std::string RoomModule(const std::string& roomId) const;
    std::vector<std::string> RoomIds() const;
    // Takes a room out without a word to anyone (it went on at another server): its connections, which are in no
    // room here any more.
    std::vector<ConnectionId> ReleaseRoom(const std::string& roomId);
    // The connections of a room's players and host (0s left out), for a server that took it over.
    std::vector<ConnectionId> RoomConnections(const std::string& roomId) const;

private:
    struct Player {
        ConnectionId connection = 0; // 0 while away: the connection dropped in a started game
        std::array<int, 7> avatar{};
        std::set<std::size_t> answered; // indexes of the gems this player has answered
        std::string name;               // as the device sent it; shown to the teacher
        std::string token;              // digest of the token given at the join, presented to come back
        int correct = 0;                // right answers
        int found = 0;                  // gems this player found first
    };
    struct Choice {
        std::string token; // whose
        std::string text;
    };
    struct Gem {
        int id = 0;
        int locationId = 0;
        int areaId = 0;
        int activeText = 0; // as the finder reported it
        bool found = false;
        int answers = 0;
        int correctAnswers = 0;
        std::string finder;          // the name of the player who found it
        std::vector<Choice> choices; // in the order they came, for players who come back
    };
    struct Room {
        std::string id;
        std::string roomName;
        std::string modCode;
        std::string modInfoJson;
        int maxPlayers = 0;
        int modTimer = 0;
        bool modTimerActivator = false;
        ConnectionId host = 0; // 0 once the host has left
        std::vector<Player> players;
        std::vector<Gem> gems;
        bool started = false;
        bool finished = false;
        TimePoint lastActivity{};
        TimePoint deadline{};    // only when started with the countdown on
        std::string hostToken;   // digest of the token that lets the teacher re-open the room
        std::string outcome;     // once finished: "success", "failure", "timeUp"
        std::string hostAddress; // the creator's, for the budgets
        std::string owner;       // the account that created it, for the teacher's pages
        TimePoint allAwaySince{};
        bool allAway = false; // started, and no player is connected
        // Not started, and the host's connection dropped: the room waits hostRejoinWindow for "reopenRoom".
        bool hostAway = false;
        TimePoint hostAwaySince{};
    };
    struct Connection {
        std::set<std::string> hosted;
        std::string playerRoom; // empty: in no room as a player
        double tokens = 0;
        TimePoint refilled{};
        int dropped = 0; // since the bucket was last full
        TimePoint lastRateError{};
        bool rateErrorSent = false;
        std::string address;
        std::string account; // of the session the connection was opened with
    };

    bool TakeToken(Connection& connection, TimePoint now);
    void Dispatch(ConnectionId from, Connection& connection, const nlohmann::json& message, TimePoint now);

    void CreateRoom(ConnectionId from, Connection& connection, const nlohmann::json& message, TimePoint now);
    void JoinRoom(ConnectionId from, Connection& connection, const nlohmann::json& message, TimePoint now);
    void StartGame(ConnectionId from, const nlohmann::json& message, TimePoint now);
    void FoundGem(ConnectionId from, Connection& connection, const nlohmann::json& message, TimePoint now);
    void AnsweredGem(ConnectionId from, Connection& connection, const nlohmann::json& message, TimePoint now);
    void DeleteRoom(ConnectionId from, const nlohmann::json& message, TimePoint now);
    void LeaveRoom(ConnectionId from, Connection& connection, const nlohmann::json& message, TimePoint now);
    void CheckRoom(ConnectionId from, const nlohmann::json& message, TimePoint now);
    void ReopenRoom(ConnectionId from, Connection& connection, const nlohmann::json& message, TimePoint now);
    // A player who presents the token of the join gets its seat back, with the state of the game.
    void Rejoin(ConnectionId from, Connection& connection, Room& room, Player& player, const std::string& token,
                TimePoint now);

    // The room a player message is about: the sender's room; a roomId that names another room is refused.
    Room* PlayerRoom(ConnectionId from, Connection& connection, const nlohmann::json& message);
    void RemovePlayer(Room& room, ConnectionId player, bool tellLeaver);
    void HostLeaves(Room& room);
    // The host's connection dropped: a room that has not started waits for the teacher to come back.
    void HostDropped(Room& room, TimePoint now);
    void PlayerAway(Room& room, ConnectionId player, TimePoint now);
    void CheckFinished(Room& room);
    void Finish(Room& room, bool success, bool timeUp = false);
    // The whole state of a room for the teacher's panel, sent to the host after every change.
    void SendStatus(const Room& room, TimePoint now);
    nlohmann::ordered_json StatusOf(const Room& room, TimePoint now) const;
    // The status to the feed, with the room's name and module code.
    void Publish(const Room& room, nlohmann::ordered_json status);
    nlohmann::ordered_json TimeLeft(const Room& room, TimePoint now) const;
    static int Connected(const Room& room);
    static std::string NewToken();
    // Tokens are kept (and saved) as digests only; the device holds the token itself.
    static std::string TokenDigest(const std::string& token);
    void DeleteRoomNow(const std::string& roomId);
    std::string NewRoomId();

    void SendTo(ConnectionId to, const SharedText& text);
    void SendToPlayers(const Room& room, const SharedText& text, ConnectionId except = 0);
    void SendError(ConnectionId to, const std::string& text);
    // An error that a device shows to its user, in the user's language: `reason` names the refusal.
    void SendRefusal(ConnectionId to, const std::string& text, const char* reason);
    // A room id that names no room the sender may see: "roomNotFound", counted against the sender's address.
    void SendNotFound(ConnectionId to, const std::string& roomId, TimePoint now);
    // False, with the refusal sent, while the sender's address is refused for scanning.
    bool MayLookUp(ConnectionId from, TimePoint now);

    RoomLimits limits_;
    SendFn send_;
    CloseFn close_;
    std::map<ConnectionId, Connection> connections_;
    std::map<std::string, Room> rooms_;
    TimePoint lastNow_{}; // the time of the event being handled
    std::unique_ptr<RoomGuard> guard_;
    RoomHooks hooks_;
    bool minorChange_ = false; // the change being reported is an answer
    std::shared_ptr<RoomFeed> feed_;
};

} // namespace server::rooms
