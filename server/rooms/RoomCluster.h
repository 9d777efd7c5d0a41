#pragma once
// One room server among several behind one address, run with the rules of its RoomServer held. Each room is owned by
// the server that created it (or took it over): its rules run there. A message about a room owned elsewhere is
// forwarded over the bus to the owner, which answers the connection through the bus; the server of the
// connection delivers it. Connection ids carry their server's number, so every server can tell where one lives.
//
// Rooms are reserved by id among all servers and saved after every change; when a server stops (its heartbeat
// runs out), the others take its rooms, whose pupils come back on any server with their tokens. Messages for a
// room whose owner has stopped are held until the room has a new owner.

#include "server/rooms/RoomBus.h"
#include "server/rooms/RoomRules.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace server::rooms {

class RoomCluster {
public:
    // What the room server gives the cluster: its own connections and its rules thread (which takes the rules).
    struct Local {
        std::function<void(ConnectionId, SharedText)> send; // to a connection of this server
        std::function<void(ConnectionId)> close;            // of this server, for flooding
        std::function<bool(ConnectionId)> isOpen;           // a connection of this server is still open
        std::function<void(std::function<void()>)> post;    // runs on the rules thread
        std::function<void()> deliver;                      // hands what the rules sent to the connections
        std::function<void(std::chrono::milliseconds, std::function<void()>)> after; // later, on the rules thread
    };

    static constexpr int PROCESS_SHIFT = 40; // connection ids: the server's number above, its own count below

    RoomCluster(std::shared_ptr<RoomBus> bus, RoomRules& rules, Local local);
    ~RoomCluster();

    // Joins the bus and starts listening; false when the bus cannot be reached.
    bool Start();
    ConnectionId FirstConnectionId() const { return static_cast<ConnectionId>(self_) << PROCESS_SHIFT; }
    bool IsRemote(ConnectionId id) const { return ProcessOf(id) != self_; }
    static ProcessId ProcessOf(ConnectionId id) { return static_cast<ProcessId>(id >> PROCESS_SHIFT); }

    // A message of one of this server's connections; true when it went to the room's owner elsewhere.
    bool Route(ConnectionId from, const std::string& address, std::string_view text, TimePoint now);
    // What the rules send to or close on a connection of another server.
    void SendTo(ConnectionId to, const SharedText& text);
    void Close(ConnectionId to);
    // A connection of this server has ended.
    void Ended(ConnectionId id);
    // Heartbeat, stopped servers, their connections and rooms, held messages.
    void Tick(TimePoint now);
    // Sends what the last event queued, and saves the rooms it changed.
    void Flush(TimePoint now);
    // Tells the others that this server and its connections have gone.
    void Stop();

private:
    struct Held {
        std::string roomId;
        ConnectionId from = 0;
        std::string address;
        std::string text;
        TimePoint since{};
        std::uint64_t flush = 0; // handled here: the flush that sent what came of it
    };
    struct Outbox {
        std::string bytes;
        std::vector<Held> forwarded; // the messages in `bytes`, kept in case the server has stopped
        SharedText text;             // a text for several connections, written once
        std::vector<ConnectionId> to;
    };

    void Received(const std::string& bytes, TimePoint now);
    void Forward(ProcessId owner, Held message);
    ProcessId OwnerOf(const std::string& roomId);
    void TakeOver(const RoomBus::SavedRoom& saved, TimePoint now);
    void GiveUpMovedRooms();
    void Applied(const std::string& roomId, ConnectionId from, const std::string& address, std::string_view text,
                 TimePoint now);
    void DropTextsTo(const std::unordered_set<ConnectionId>& lost);
    bool Heartbeat(TimePoint now);       // false: the bus cannot be reached
    bool EnsureOwnership(TimePoint now); // true: the heartbeat was tried
    void DeliverLater();
    void RetryHeld(TimePoint now);
    void SaveChanged(TimePoint now, bool all);
    void SendQueued();
    void Seal(Outbox& box);
    static void AppendRecord(std::string& bytes, char kind, std::uint64_t id, std::string_view payload);

    std::shared_ptr<RoomBus> bus_;
    RoomRules& rules_;
    Local local_;
    ProcessId self_ = 0;
    bool stopped_ = false;
    std::set<ProcessId> living_; // as of the last heartbeat, this one included
    std::set<ProcessId> gone_;   // joined, and stopped since
    std::map<ProcessId, Outbox> outboxes_;
    std::string toAll_;
    std::unordered_map<std::string, ProcessId> owners_;        // room id: its owner, as last heard
    std::unordered_set<ConnectionId> known_;                   // other servers' connections the rules here know
    std::unordered_set<ConnectionId> forwarded_;               // this server's connections known elsewhere
    std::unordered_map<ConnectionId, std::string> playerRoom_; // the room a connection last joined
    std::set<std::string> dirty_;                              // changed since the last save
    TimePoint lastBeat_{};
    TimePoint lastBeatTry_{};
    std::set<std::string> moduleSaved_;
    std::unordered_map<std::string, TimePoint> lastSaved_;
    std::set<std::string> urgent_; // changed in more than an answer: saved with this flush in any case
    bool saveArmed_ = false;       // a save of the rooms changed within the gap is due
    std::deque<Held> held_;        // for rooms whose owner has stopped
    std::unordered_map<std::string, int> heldRooms_;
    std::set<ProcessId> silent_; // stopped servers already warned about
    struct InFlight {
        ProcessId to = 0;
        std::vector<Held> forwarded;
    };
    std::unordered_map<std::uint64_t, InFlight> inFlight_; // sent, not yet known to have arrived
    std::uint64_t lastTag_ = 0;
    // Messages the rules here handled for rooms of this server since the last heartbeat that found it had held.
    // Should this server find that it was silent so long that its rooms went elsewhere, those of the moved rooms
    // that their last save taken on the bus does not cover go on to the new owner, in their order, instead of what
    // the rules here made of them.
    std::deque<Held> applied_;
    std::uint64_t flushes_ = 0;        // sent so far
    std::vector<std::string> dropped_; // rooms deleted here since the last flush: taken off the bus with it
    // Servers whose rooms this one took over, until they say they have given up those rooms: the texts they send
    // meanwhile to devices here were made before they knew, for rooms that went on here.
    std::set<ProcessId> tookFrom_;
};

} // namespace server::rooms
