#pragma once
// The room server: WebSocket connections spread over a few network threads, every text message handed to RoomRules,
// which run on one thread at a time, each answer queued on its connection. Start() returns once the port listens;
// Stop() closes everything and joins.

#include "server/Service.h"
#include "server/Tls.h"
#include "server/rooms/RoomBus.h"
#include "server/rooms/RoomRules.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace server::rooms {

class RoomFeed;

struct RoomServerOptions {
    std::string address = "0.0.0.0";
    std::uint16_t port = 8080; // 0: any free port, read back with Port()
    RoomLimits limits;
    std::size_t maxMessageBytes = 512 * 1024;          // a larger message closes the connection (1009)
    std::size_t maxQueuedBytes = 8 * 1024 * 1024;      // a device that reads slower than this is dropped
    std::size_t maxConnections = 20000;                // below the process's cap for open files in any case
    std::size_t maxConnectionsPerAddress = 64;         // one device needs one
    std::size_t maxRulesQueueBytes = 64 * 1024 * 1024; // messages read and not yet handled, of every connection
    std::chrono::milliseconds maxRulesQueueWait{2000}; // a connection whose messages wait longer is closed
    std::chrono::milliseconds tickInterval = std::chrono::seconds(1); // time-outs are checked this often
    std::chrono::seconds handshakeTimeout{10}; // a connection that sends no upgrade request is not kept
    // Silent for half of it: pinged; for all of it (no pong either): dropped, and its pupil counts as away.
    std::chrono::seconds idleTimeout{15};
    std::size_t networkThreads = 0; // 0: one per CPU the process may run on, 1 to 4
    // Others' choices and the teacher's room status wait up to this long for the frames behind them, so that one
    // write carries several; any other frame takes them along at once. 0: every frame leaves at once.
    std::chrono::milliseconds batchDelay{20};
    std::shared_ptr<TlsContext> tls; // WSS when set
    // Whether a connection opened with this session token may create, start and delete rooms; empty: any may.
    std::function<bool(const std::string& sessionToken)> mayHost;
    // Set: this server shares its rooms with the others on the bus (RoomCluster); Start fails when it cannot join.
    std::shared_ptr<RoomBus> bus;
    // The account signed in with this session token (empty when none); the rooms a connection creates are its.
    std::function<std::string(const std::string& sessionToken)> accountOf;
    // Where the rules publish every room's status for the teacher's pages; none when not set.
    std::shared_ptr<RoomFeed> feed;
};

class RoomServer : public Service {
public:
    static constexpr std::uint16_t DEFAULT_PORT = 8080;

    explicit RoomServer(RoomServerOptions options = {});
    ~RoomServer() override;
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    std::string Name() const override { return "Rooms"; }
    // Binds (port 0: any free one) and starts the worker; false, after an error line, when it cannot listen.
    bool Start(const std::string& bindAddress, std::uint16_t port) override;
    std::uint16_t Port() const override;
    void Stop() override;
    // Live connections and rooms, read on the worker thread; for tests and the load generator.
    std::size_t ConnectionCount() const;
    std::size_t RoomCount() const;

    struct Impl; // the network side, in the .cpp

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace server::rooms
