#pragma once
// What room servers that share one address need of the store between them (RedisBus): a number for each server,
// messages to one server or to all, the owner of each room id, each room's saved state, and who is still running.
// Everything but Listen's deliveries runs with the rules of one RoomServer held, on whichever thread runs them.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace server::rooms {

using ProcessId = std::uint32_t; // 0: none

class RoomBus {
public:
    virtual ~RoomBus() = default;

    // Joins the servers of the bus: a number none of them had before; 0, after an error line, when the bus cannot be
    // reached.
    virtual ProcessId Join() = 0;
    // Delivers each message sent to this server or to all, in the order sent, on a thread of the bus's own.
    virtual void Listen(ProcessId self, std::function<void(std::string bytes)> received) = 0;
    // Stops listening and says that this server has stopped, so the others take its rooms at once.
    virtual void Leave(ProcessId self) = 0;

    // Queued until Flush, which hands everything to the bus without waiting for it. What became known since about
    // earlier Sends, by their tags, comes back from a later Flush: delivered, or not (nobody listens for that
    // server: it has stopped, or the bus failed).
    virtual void Send(ProcessId to, std::string bytes, std::uint64_t tag) = 0;
    virtual void SendAll(std::string bytes) = 0;
    // A room's state after a change; the module goes with the first save only (empty later). Taken only while the
    // room is still the owner's; `sequence` (growing with each flush) tells which save was the last taken.
    virtual void SaveRoom(ProcessId owner, const std::string& roomId, std::string state, std::string module,
                          std::uint64_t sequence) = 0;
    // The sequence of the owner's last save of a room that was taken (0: none), forgotten once read; waits for it.
    virtual std::uint64_t LastSave(ProcessId owner, const std::string& roomId) = 0;
    virtual void DropRoom(ProcessId owner, const std::string& roomId) = 0;
    struct Outcome {
        std::vector<std::uint64_t> delivered;
        std::vector<std::uint64_t> undelivered;
    };
    virtual Outcome Flush() = 0;

    // Reserves a room id for this server among all; false when another has it or the bus cannot be reached.
    virtual bool ReserveRoom(ProcessId owner, const std::string& roomId) = 0;
    // The server that owns a room id; 0 for none.
    virtual ProcessId OwnerOf(const std::string& roomId) = 0;

    // Says this server is alive (for `ttl` more), and reads who else is: every server that joined and has not
    // been forgotten (`members`), and those whose heartbeat holds (`living`, this one included). nullopt when the
    // bus cannot be reached.
    struct Roll {
        std::vector<ProcessId> members;
        std::set<ProcessId> living;
        bool lapsed = false; // this server's own heartbeat had run out: the others may have taken its rooms
    };
    virtual std::optional<Roll> Beat(ProcessId self) = 0;
    virtual std::chrono::milliseconds HeartbeatTtl() const = 0;

    // One room of a server that stopped, now owned by `self`; nullopt when none is left. Every room goes to one
    // server only.
    struct SavedRoom {
        std::string roomId;
        std::string state;
        std::string module;
    };
    virtual std::optional<SavedRoom> ClaimRoom(ProcessId stopped, ProcessId self) = 0;
    // A stopped server whose rooms have all been taken: no longer a member.
    virtual void Forget(ProcessId stopped) = 0;
};

// A bus over Redis at redis://HOST:PORT; nullptr, with the reason in `error`, when the address cannot be read or
// this build has no Redis client (hiredis).
struct RedisBusOptions {
    std::string host = "127.0.0.1";
    int port = 6379;
    std::chrono::milliseconds heartbeatTtl{3000}; // a server silent this long has stopped
    std::chrono::milliseconds timeout{2000};      // of one command
};
std::optional<RedisBusOptions> ParseRedisUrl(const std::string& url, std::string& error);
std::shared_ptr<RoomBus> MakeRedisBus(const RedisBusOptions& options, std::string& error);
bool HaveRedisBus();

} // namespace server::rooms
