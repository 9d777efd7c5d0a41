#include "server/rooms/RoomServer.h"

// NOTE: Asio's awaitable.hpp uses std::exchange without including <utility> in Boost 1.74, so it comes first.
// clang-format off
#include <utility>
// clang-format on

#include "platform/Log.h"
#include "server/ConnectionGuard.h"
#include "server/TlsStream.h"
#include "server/rooms/FrameQueue.h"
#include "server/rooms/RoomAccess.h"
#include "server/rooms/RoomCluster.h"
#include "server/rooms/RoomMessages.h"
#include "server/rooms/WebSocketFraming.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <deque>
#include <mutex>
#include <sched.h>
#include <sys/socket.h>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server::rooms {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using platform::LogError;
using platform::LogInfo;
using platform::LogWarning;

namespace {

constexpr std::size_t HANDSHAKE_LIMIT = 8 * 1024; // the upgrade request's header
constexpr std::size_t READ_CHUNK = 64 * 1024;     // shared by every connection of one network thread
constexpr std::size_t WRITE_ENTRIES = 64;         // iovec entries of one gathered write: 32 frames
constexpr std::size_t TLS_RECORD = 16 * 1024;     // queued frames copied into one TLS record at most
constexpr std::size_t DELIVER_EVERY = 4096;       // messages the rules hand over while a long batch goes on

// One per CPU this process may run on (its affinity, as taskset or a container sets it), 1 to 4. Sending is almost
// all of the work, most of it the kernel's, and the rules, which run on them, need a small share of one CPU.
std::size_t DefaultNetworkThreads() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::size_t cpus = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        cpus = static_cast<std::size_t>(CPU_COUNT(&set));
    }
    if (cpus == 0) {
        cpus = std::thread::hardware_concurrency();
    }
    return std::clamp<std::size_t>(cpus, 1, 4);
}

class Session;
TlsContext* TlsOf(RoomServer::Impl* owner);

// What a network thread hands to the rules: a connection's opening, the messages of one read, its end.
struct Inbound {
    enum class Kind { Opened, Messages, Ended };
    Kind kind = Kind::Messages;
    ConnectionId id = 0;
    std::size_t worker = 0;
    std::string address;            // Opened
    std::string account;            // Opened: the teacher's account of the upgrade request's session, or empty
    std::vector<std::string> texts; // Messages
    TimePoint read{};               // Messages: when they were read
    std::size_t bytes = 0;          // Messages: counted in the rules' queue
};

// What the rules hand to a network thread: a message for a connection, or (no text) its close for flooding.
struct Delivery {
    ConnectionId to = 0;
    SharedText text;
};

// One network thread: its connections' sockets, reads and writes, and the rules at the end of a pass when no other
// thread has them. Work from the rules and for them crosses in batches: one hand-over and at most one wake-up per
// batch, never one per message.
struct Worker {
    std::size_t index = 0;
    RoomServer::Impl* owner = nullptr;
    asio::io_context ioc{1};
    asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(ioc);
    std::vector<char> readBuffer = std::vector<char>(READ_CHUNK);
    FramePool frames;                                                    // before the sessions whose queues use it
    std::unordered_map<ConnectionId, std::shared_ptr<Session>> sessions; // from accept to the end
    std::thread thread;

    // Owned by this thread. Connections with frames queued in this pass, and what is read for the rules, wait for
    // the end of the pass: the handlers already waiting run first, so what they add leaves with it.
    std::vector<std::shared_ptr<Session>> dirty;
    std::vector<std::shared_ptr<Session>> flushing;
    std::vector<Inbound> toRules;
    bool flushPosted = false;
    std::vector<Delivery> delivering;
    // Connections whose frames may wait for the ones behind them, oldest first, each until its time.
    std::deque<std::pair<TimePoint, std::shared_ptr<Session>>> waiting;
    asio::steady_timer waitTimer{ioc};

    // Filled by whichever thread runs the rules.
    std::mutex mutex;
    std::vector<Delivery> fromRules;
    bool wakePosted = false;

    void ScheduleFlush() {
        if (!flushPosted) {
            flushPosted = true;
            asio::post(ioc, [this] { Flush(); });
        }
    }
    void Flush();
    void TakeDeliveries();
    void Hold(std::shared_ptr<Session> session, TimePoint until);
    void WaitForFirst();
    void ReleaseWaiting();
};

// Others' choices and the teacher's room status may wait a moment for the frames behind them: in a room that
// answers, a pupil's device gets one of each for every answer, and one write then carries several. Everything else
// leaves at the end of the pass, and takes what waits ahead of it along, in order.
bool MayWait(const std::string& text) {
    static constexpr std::string_view CHOICES = R"({"type":"updateChoices")";
    static constexpr std::string_view STATUS = R"({"type":"roomStatus")";
    return text.starts_with(CHOICES) || text.starts_with(STATUS);
}

// One device's connection, on one network thread. Idle, it holds its socket and a wait for readability, and no
// buffer: the bytes are read into the thread's one buffer when they arrive, and frames to send are queued in
// storage lent by the thread until they are written. The handshake's buffers live only until the upgrade.
// Messages go to the rules in the order they arrived, after the connection's opening and before its end.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, RoomServer::Impl* owner, Worker* worker, ConnectionId id, TimePoint now,
            std::string address, server::ConnectionGuard::Ticket ticket)
        : socket_(std::move(socket), TlsOf(owner)), owner_(owner), worker_(worker), id_(id),
          address_(std::move(address)), ticket_(std::move(ticket)), queue_(&worker->frames), lastHeard_(now) {}

    void Start();
    // A frame that `mayWait` waits up to the server's batch delay for the frames behind it.
    void Send(SharedText text, Opcode opcode = Opcode::Text, bool mayWait = false);
    // Its waiting time is over: what is queued leaves in this pass.
    void StopWaiting();
    void CloseWith(std::uint16_t code);
    void Drop();
    // Writes what is queued, as far as the socket takes it; called at the end of the thread's pass.
    void Write();
    // Called by the sweep: handshakes that take too long and silent peers end; a quiet one is pinged first.
    void Sweep(TimePoint now);
    ConnectionId Id() const { return id_; }
    const std::string& Address() const { return address_; }
    const std::string& Account() const { return account_; } // set before the rules hear of the connection
    std::size_t WorkerIndex() const { return worker_->index; }
    void Undirty() { dirty_ = false; }

private:
    struct Handshake {
        beast::flat_buffer buffer;
        http::request_parser<http::empty_body> parser;
        std::string reply;
    };

    void StartUpgrade();
    void Upgrade();
    void WaitForData();
    void ReadAvailable();
    void Feed(std::string_view bytes);
    void PassIncoming();
    void MarkDirty();
    void WaitWritable();
    void WriteTls();
    void Forget();

    RoomStream socket_;
    RoomServer::Impl* owner_;
    Worker* worker_;
    ConnectionId id_;
    std::string address_;
    server::ConnectionGuard::Ticket ticket_; // its place among the connections, until the session is destroyed
    std::unique_ptr<Handshake> handshake_;
    std::unique_ptr<FrameReader> reader_; // made at the first bytes after the upgrade
    std::vector<std::string> incoming_;   // messages of one read, handed to the rules together
    FrameQueue queue_;
    std::string tlsOut_; // over TLS: the record being written
    TimePoint lastHeard_;
    bool open_ = false;
    bool pinged_ = false;
    bool dirty_ = false;           // in the thread's list of connections to write at the end of the pass
    bool waiting_ = false;         // in the thread's list of connections whose frames wait a moment
    bool writing_ = false;         // a write is under way, or the socket is full and waited on
    bool closeAfterWrite_ = false; // a close frame is queued: nothing more is read or queued
    bool forgotten_ = false;       // the rules have been told that the connection ended
    bool closed_ = false;          // the socket is closed
    bool mayHost_ = true;          // may create, start and delete rooms (the session of the upgrade request)
    std::string account_;          // signed in with the session of the upgrade request; empty when none
};

} // namespace

// The rules run on one thread at a time, under one lock: mostly on the network thread that just read their events,
// and on the rules thread, which also accepts connections and keeps the time. Each connection lives on one of the
// network threads. The rules take every event waiting for them in one batch, and what they send meanwhile is
// gathered per network thread and handed over in one step when the batch is done, in the order it was sent.
struct RoomServer::Impl {
    RoomServerOptions options;
    std::vector<std::unique_ptr<Worker>> workers; // declared first: the rules' queues and maps refer to their sockets
    asio::io_context ioc{1};                      // the rules thread
    asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(ioc);
    tcp::acceptor acceptor{ioc};
    asio::steady_timer tickTimer{ioc};
    std::thread thread;
    std::atomic<std::uint16_t> port{0};
    std::atomic<std::size_t> connectionCount{0};
    std::atomic<std::size_t> roomCount{0};
    server::ConnectionGuard connections;         // from accept to the end, on every network thread
    std::atomic<std::size_t> rulesQueueBytes{0}; // read by the network threads and not yet handled by the rules
    SharedText busyError;                        // the answer to a connection whose messages waited too long
    SharedText emptyText;                        // the payload of a ping

    // Filled by the network threads.
    std::mutex inboxMutex;
    std::vector<Inbound> inbox;

    // Held by whichever thread runs the rules: a network thread at the end of its pass, or the rules thread for
    // the time, the bus and the stop. Everything below belongs to the rules.
    std::mutex rulesMutex;
    std::vector<Inbound> handling;
    std::unordered_map<ConnectionId, std::size_t> open; // connections the rules know, with their network thread
    std::vector<std::vector<Delivery>> pending;         // by network thread, until the batch is done
    std::size_t pendingCount = 0;
    ConnectionId nextId = 1;
    std::size_t nextWorker = 0;
    bool stopping = false;
    RoomRules rules;
    std::unique_ptr<RoomCluster> cluster;                    // with a bus: the rooms shared with other servers
    std::unordered_map<ConnectionId, std::string> addresses; // of the open connections, with a bus only

    explicit Impl(RoomServerOptions o)
        : options(std::move(o)),
          connections("Rooms", server::ConnectionLimits{options.maxConnectionsPerAddress, options.maxConnections}),
          rules(
              options.limits, [this](ConnectionId to, SharedText text) { SendTo(to, std::move(text)); },
              [this](ConnectionId to) { CloseConnection(to); }) {
        busyError = std::make_shared<const std::string>(std::string(R"({"type":")") + ERROR_TYPE +
                                                        R"(","message":"the server is busy","reason":"busy"})");
        emptyText = std::make_shared<const std::string>();
        std::size_t count = options.networkThreads;
        if (count == 0) {
            count = DefaultNetworkThreads();
        }
        for (std::size_t i = 0; i < count; ++i) {
            workers.push_back(std::make_unique<Worker>());
            workers.back()->index = i;
            workers.back()->owner = this;
        }
        pending.resize(count);
        rules.SetFeed(options.feed);
    }

    void SendTo(ConnectionId to, SharedText text) {
        if (cluster && cluster->IsRemote(to)) {
            cluster->SendTo(to, text);
            return;
        }
        if (const auto it = open.find(to); it != open.end()) {
            pending[it->second].push_back({to, std::move(text)});
            ++pendingCount;
        }
    }
    void CloseConnection(ConnectionId to) {
        if (cluster && cluster->IsRemote(to)) {
            LogWarning("Rooms: connection closed for flooding [" + std::to_string(to) + "]");
            cluster->Close(to);
            return;
        }
        if (const auto it = open.find(to); it != open.end()) {
            LogWarning("Rooms: connection closed for flooding [" + std::to_string(to) + "]");
            pending[it->second].push_back({to, nullptr});
            ++pendingCount;
        }
    }
    // Hands what the rules sent to the network threads, in the order it was sent; a thread that has not yet taken
    // the last hand-over is not woken again. The network thread running the rules (`self`) is not woken at all: it
    // takes its own share as soon as it lets the rules go.
    void Deliver(Worker* self = nullptr) {
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (pending[i].empty()) {
                continue;
            }
            Worker& worker = *workers[i];
            bool wake = false;
            {
                const std::lock_guard lock(worker.mutex);
                if (worker.fromRules.empty()) {
                    std::swap(worker.fromRules, pending[i]);
                } else {
                    worker.fromRules.insert(worker.fromRules.end(), std::make_move_iterator(pending[i].begin()),
                                            std::make_move_iterator(pending[i].end()));
                }
                if (&worker != self) {
                    wake = !std::exchange(worker.wakePosted, true);
                }
            }
            pending[i].clear();
            if (wake) {
                asio::post(worker.ioc, [w = &worker] { w->TakeDeliveries(); });
            }
        }
        pendingCount = 0;
        if (cluster) {
            cluster->Flush(Clock::now());
        }
    }

    // Called by a network thread at the end of its pass. The rules run right here, on the thread that read the
    // messages, unless another network thread has them: that one takes these events too before it lets them go.
    // No thread is woken for the rules, and what they send to this thread's connections leaves in this pass.
    void HandOver(std::vector<Inbound>& events, Worker& from) {
        {
            const std::lock_guard lock(inboxMutex);
            if (inbox.empty()) {
                std::swap(inbox, events);
            } else {
                inbox.insert(inbox.end(), std::make_move_iterator(events.begin()),
                             std::make_move_iterator(events.end()));
            }
        }
        events.clear();
        RunRules(&from);
    }

    // Handles the inbox until it is empty. A network thread (`self`) that finds the rules taken leaves: the thread
    // that has them looks at the inbox again after letting them go, so no event is left behind. A network thread
    // gives the rules at most a few rounds, then leaves what still comes to the rules thread.
    void RunRules(Worker* self) {
        constexpr int NETWORK_ROUNDS = 2;
        for (int round = 0;; ++round) {
            if (self == nullptr) {
                const std::lock_guard rulesLock(rulesMutex);
                HandleInbox(nullptr);
            } else {
                std::unique_lock rulesLock(rulesMutex, std::try_to_lock);
                if (!rulesLock.owns_lock()) {
                    return;
                }
                HandleInbox(self);
                rulesLock.unlock();
                self->TakeDeliveries();
            }
            if (!InboxWaiting()) {
                return;
            }
            if (self != nullptr && round + 1 >= NETWORK_ROUNDS) {
                asio::post(ioc, [this] { RunRules(nullptr); });
                return;
            }
        }
    }

    // On the rules thread: runs `work` with the rules held, then handles what the network threads handed over
    // meanwhile. A network thread that found the rules taken left its events to whoever had them.
    template <typename Work> void WithRules(Work&& work) {
        {
            const std::lock_guard rulesLock(rulesMutex);
            work();
        }
        if (InboxWaiting()) {
            RunRules(nullptr);
        }
    }

    bool InboxWaiting() {
        const std::lock_guard lock(inboxMutex);
        return !inbox.empty();
    }

    // With the rules held: every event the network threads handed over, in their order.
    void HandleInbox(Worker* self) {
        {
            const std::lock_guard lock(inboxMutex);
            std::swap(inbox, handling);
        }
        for (auto& event : handling) {
            switch (event.kind) {
            case Inbound::Kind::Opened:
                Opened(event);
                break;
            case Inbound::Kind::Messages:
                Messages(event);
                break;
            case Inbound::Kind::Ended:
                Forget(event.id);
                break;
            }
            if (pendingCount >= DELIVER_EVERY) {
                Deliver(self);
            }
        }
        handling.clear();
        roomCount = rules.RoomCount();
        Deliver(self);
    }

    void Opened(const Inbound& event) {
        if (stopping) {
            return;
        }
        open.emplace(event.id, event.worker);
        if (cluster) {
            addresses.emplace(event.id, event.address);
        }
        ++connectionCount;
        rules.OnConnect(event.id, event.address, event.account, Clock::now());
    }
    void Messages(const Inbound& event) {
        rulesQueueBytes -= event.bytes;
        const auto it = open.find(event.id);
        if (stopping || it == open.end()) {
            return;
        }
        // The rules are never held up by a backlog: messages that waited too long are not handled, and their
        // connection, which most likely caused the wait, is told and closed.
        const TimePoint now = Clock::now();
        if (now - event.read > options.maxRulesQueueWait) {
            LogWarning("Rooms: connection closed, its messages waited too long [" + std::to_string(event.id) + "]");
            pending[it->second].push_back({event.id, busyError});
            pending[it->second].push_back({event.id, nullptr});
            pendingCount += 2;
            return;
        }
        for (const auto& text : event.texts) {
            if (!cluster || !cluster->Route(event.id, AddressOf(event.id), text, now)) {
                rules.OnMessage(event.id, text, now);
            }
        }
    }
    void Forget(ConnectionId id) {
        if (open.erase(id) == 0) {
            return;
        }
        --connectionCount;
        rules.OnDisconnect(id, Clock::now());
        if (cluster) {
            cluster->Ended(id);
            addresses.erase(id);
        }
    }
    // The peer's address, for the owner of a room elsewhere; kept only while rooms are shared.
    const std::string& AddressOf(ConnectionId id) const {
        static const std::string none;
        const auto it = addresses.find(id);
        return it != addresses.end() ? it->second : none;
    }

    void Accept();
    void Tick();
};

namespace {

TlsContext* TlsOf(RoomServer::Impl* owner) {
    return owner->options.tls.get();
}

void Worker::Flush() {
    flushPosted = false;
    if (!toRules.empty()) {
        owner->HandOver(toRules, *this);
    }
    // Writing may drop a connection, which may queue more: the list is swapped out first.
    std::swap(dirty, flushing);
    for (const auto& session : flushing) {
        session->Undirty();
        session->Write();
    }
    flushing.clear();
}

void Worker::Hold(std::shared_ptr<Session> session, TimePoint until) {
    waiting.emplace_back(until, std::move(session));
    if (waiting.size() == 1) {
        WaitForFirst();
    }
}

void Worker::WaitForFirst() {
    waitTimer.expires_at(waiting.front().first);
    waitTimer.async_wait([this](beast::error_code ec) {
        if (!ec) {
            ReleaseWaiting();
        }
    });
}

// Every connection waits as long as the next, so the list is in the order of their times.
void Worker::ReleaseWaiting() {
    const TimePoint now = Clock::now();
    while (!waiting.empty() && waiting.front().first <= now) {
        const auto session = std::move(waiting.front().second);
        waiting.pop_front();
        session->StopWaiting();
    }
    if (!waiting.empty()) {
        WaitForFirst();
    }
}

void Worker::TakeDeliveries() {
    {
        const std::lock_guard lock(mutex);
        std::swap(fromRules, delivering);
        wakePosted = false;
    }
    for (auto& delivery : delivering) {
        const auto it = sessions.find(delivery.to);
        if (it == sessions.end()) {
            continue; // dropped since the rules sent it
        }
        if (delivery.text) {
            const bool mayWait = MayWait(*delivery.text);
            it->second->Send(std::move(delivery.text), Opcode::Text, mayWait);
        } else {
            it->second->CloseWith(CLOSE_POLICY);
        }
    }
    delivering.clear();
}

void Session::Start() {
    // Over TLS the TLS handshake comes first; the sweep drops a peer that takes too long with either.
    socket_.Handshake([self = shared_from_this()](beast::error_code ec) {
        if (ec || self->closed_) {
            self->Drop();
            return;
        }
        self->StartUpgrade();
    });
}

void Session::StartUpgrade() {
    handshake_ = std::make_unique<Handshake>();
    handshake_->parser.header_limit(HANDSHAKE_LIMIT);
    handshake_->parser.body_limit(0);
    http::async_read(socket_, handshake_->buffer, handshake_->parser,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) {
                         if (ec || self->closed_) {
                             self->Drop(); // not HTTP, too large, or the peer went away
                             return;
                         }
                         self->Upgrade();
                     });
}

void Session::Upgrade() {
    const auto& request = handshake_->parser.get();
    const auto key = request[http::field::sec_websocket_key];
    const bool valid = beast::websocket::is_upgrade(request) && request[http::field::sec_websocket_version] == "13" &&
                       !key.empty() && key.size() < 100;
    if (owner_->options.mayHost) {
        const auto target = request.target();
        mayHost_ = owner_->options.mayHost(SessionTokenOf(std::string_view(target.data(), target.size())));
    }
    if (owner_->options.accountOf) {
        const auto target = request.target();
        account_ = owner_->options.accountOf(SessionTokenOf(std::string_view(target.data(), target.size())));
    }
    if (!valid) {
        handshake_->reply = "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
    } else {
        handshake_->reply = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            "Sec-WebSocket-Accept: " +
                            WebSocketAcceptKey(std::string_view(key.data(), key.size())) + "\r\n\r\n";
    }
    asio::async_write(socket_, asio::buffer(handshake_->reply),
                      [self = shared_from_this(), valid](beast::error_code ec, std::size_t) {
                          if (ec || !valid || self->closed_) {
                              self->Drop();
                              return;
                          }
                          // Bytes that came right behind the request belong to the first frames.
                          std::string early = beast::buffers_to_string(self->handshake_->buffer.data());
                          self->handshake_.reset();
                          self->open_ = true;
                          self->socket_.non_blocking(true, ec);
                          Inbound opened;
                          opened.kind = Inbound::Kind::Opened;
                          opened.id = self->id_;
                          opened.worker = self->worker_->index;
                          opened.address = self->address_;
                          opened.account = self->account_;
                          self->worker_->toRules.push_back(std::move(opened));
                          self->worker_->ScheduleFlush();
                          if (!early.empty()) {
                              self->Feed(early);
                          }
                          self->WaitForData();
                      });
}

void Session::WaitForData() {
    if (closed_) {
        return;
    }
    socket_.async_wait_read([self = shared_from_this()](beast::error_code ec) {
        if (ec || self->closed_) {
            self->Drop();
            return;
        }
        self->ReadAvailable();
    });
}

void Session::ReadAvailable() {
    auto& buffer = worker_->readBuffer;
    beast::error_code ec;
    const std::size_t n = socket_.read_some(asio::buffer(buffer), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) {
        WaitForData();
        return;
    }
    if (ec || n == 0) {
        Drop();
        return;
    }
    if (closeAfterWrite_) {
        WaitForData(); // the peer's answer to our close, or late bytes: read and dropped until the socket closes
        return;
    }
    lastHeard_ = Clock::now();
    pinged_ = false;
    Feed(std::string_view(buffer.data(), n));
    if (reader_ && reader_->Buffered() == 0) {
        reader_.reset(); // nothing half-read: the idle connection keeps no parser state
    }
    WaitForData();
}

void Session::Feed(std::string_view bytes) {
    if (!reader_) {
        reader_ = std::make_unique<FrameReader>(owner_->options.maxMessageBytes);
    }
    reader_->Feed(bytes, [this](FrameReader::Event& event) {
        switch (event.kind) {
        case FrameReader::Kind::Text:
            incoming_.push_back(std::move(event.payload));
            break;
        case FrameReader::Kind::Binary:
            incoming_.emplace_back("binary"); // answered as malformed: the protocol is JSON text
            break;
        case FrameReader::Kind::Ping:
            Send(std::make_shared<const std::string>(std::move(event.payload)), Opcode::Pong);
            break;
        case FrameReader::Kind::Pong:
            break;
        case FrameReader::Kind::Close:
            CloseWith(CLOSE_NORMAL);
            return false;
        case FrameReader::Kind::Fail:
            if (event.closeCode == CLOSE_TOO_BIG) {
                LogWarning("Rooms: message over the size limit [" + std::to_string(id_) + "]");
            }
            CloseWith(event.closeCode);
            return false;
        }
        return !closed_ && !closeAfterWrite_;
    });
    PassIncoming();
}

void Session::PassIncoming() {
    if (!mayHost_) {
        const auto refused = std::remove_if(incoming_.begin(), incoming_.end(),
                                            [](const std::string& text) { return IsHostOnlyMessage(text); });
        if (refused != incoming_.end()) {
            Send(std::make_shared<const std::string>(TeacherSessionNeeded()));
            incoming_.erase(refused, incoming_.end());
        }
    }
    if (incoming_.empty()) {
        return;
    }
    std::size_t bytes = 0;
    for (const auto& text : incoming_) {
        bytes += text.size();
    }
    // The hand-over to the rules is bounded: past its size the connection that would grow it further ends.
    if (owner_->rulesQueueBytes.fetch_add(bytes) + bytes > owner_->options.maxRulesQueueBytes) {
        owner_->rulesQueueBytes -= bytes;
        incoming_.clear();
        LogWarning("Rooms: connection closed, the rules' queue is full [" + std::to_string(id_) + "]");
        Send(owner_->busyError);
        CloseWith(CLOSE_POLICY);
        return;
    }
    Inbound messages;
    messages.kind = Inbound::Kind::Messages;
    messages.id = id_;
    messages.texts = std::move(incoming_);
    messages.read = Clock::now();
    messages.bytes = bytes;
    worker_->toRules.push_back(std::move(messages));
    worker_->ScheduleFlush();
    incoming_.clear();
}

void Session::Send(SharedText text, Opcode opcode, bool mayWait) {
    if (closed_ || closeAfterWrite_) {
        return;
    }
    if (queue_.Bytes() + text->size() > owner_->options.maxQueuedBytes) {
        LogWarning("Rooms: connection dropped, it reads too slowly [" + std::to_string(id_) + "]");
        Drop();
        return;
    }
    queue_.Push(std::move(text), opcode);
    const auto delay = owner_->options.batchDelay;
    if (!mayWait || delay.count() <= 0) {
        MarkDirty();
    } else if (!dirty_ && !waiting_) {
        // Not leaving in this pass and not waiting yet; otherwise the frame goes with the others.
        waiting_ = true;
        worker_->Hold(shared_from_this(), Clock::now() + delay);
    }
}

void Session::StopWaiting() {
    waiting_ = false;
    if (!closed_ && !queue_.Empty()) {
        MarkDirty();
    }
}

void Session::MarkDirty() {
    if (!dirty_) {
        dirty_ = true;
        worker_->dirty.push_back(shared_from_this());
        worker_->ScheduleFlush();
    }
}

void Session::Write() {
    if (writing_ || queue_.Empty() || closed_ || !open_) {
        return;
    }
    if (TlsOf(owner_) != nullptr) {
        WriteTls();
        return;
    }
    // The socket is non-blocking: the frames go straight to the kernel in gathered writes, as many as it takes.
    const int fd = socket_.Lowest().native_handle();
    while (!queue_.Empty()) {
        std::array<iovec, WRITE_ENTRIES> entries;
        const std::size_t used = queue_.Gather(entries.data(), entries.size());
        std::size_t total = 0;
        for (std::size_t i = 0; i < used; ++i) {
            total += entries[i].iov_len;
        }
        msghdr message{};
        message.msg_iov = entries.data();
        message.msg_iovlen = used;
        const ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                WaitWritable();
            } else {
                Drop();
            }
            return;
        }
        if (queue_.Consume(static_cast<std::size_t>(sent))) {
            Drop(); // the close frame went out
            return;
        }
        if (static_cast<std::size_t>(sent) < total) {
            WaitWritable(); // the device reads slower than we send: the rest waits for room in the socket
            return;
        }
    }
}

void Session::WaitWritable() {
    writing_ = true;
    socket_.Lowest().async_wait(tcp::socket::wait_write, [self = shared_from_this()](beast::error_code ec) {
        self->writing_ = false;
        if (ec || self->closed_) {
            self->Drop();
            return;
        }
        self->Write();
    });
}

// Over TLS every write is a record: the queued frames are copied into one, up to the record's size.
void Session::WriteTls() {
    std::array<iovec, WRITE_ENTRIES> entries;
    const std::size_t used = queue_.Gather(entries.data(), entries.size());
    tlsOut_.clear();
    for (std::size_t i = 0; i < used && tlsOut_.size() < TLS_RECORD; ++i) {
        // A frame that does not fit is cut: the rest of it starts the next record.
        const std::size_t n = std::min(TLS_RECORD - tlsOut_.size(), entries[i].iov_len);
        tlsOut_.append(static_cast<const char*>(entries[i].iov_base), n);
    }
    writing_ = true;
    asio::async_write(socket_, asio::buffer(tlsOut_),
                      [self = shared_from_this()](beast::error_code ec, std::size_t written) {
                          self->writing_ = false;
                          const bool sentClose = self->queue_.Consume(written);
                          if (self->queue_.Empty()) {
                              std::string().swap(self->tlsOut_); // idle again: give the record's memory back
                          }
                          if (ec || sentClose || self->closed_) {
                              self->Drop();
                              return;
                          }
                          self->Write();
                      });
}

void Session::CloseWith(std::uint16_t code) {
    if (closed_ || closeAfterWrite_) {
        return;
    }
    if (!open_) {
        Drop();
        return;
    }
    // What was queued still goes out, then the close frame; the rules forget the connection at once, and the sweep
    // drops a peer that does not take the close in time.
    queue_.Push(std::make_shared<const std::string>(ClosePayload(code)), Opcode::Close);
    MarkDirty();
    closeAfterWrite_ = true;
    lastHeard_ = Clock::now();
    Forget();
}

void Session::Drop() {
    if (closed_) {
        return;
    }
    closed_ = true;
    beast::error_code ignored;
    socket_.close(ignored);
    queue_.Clear(); // frames not written are forgotten with the connection
    Forget();
    worker_->sessions.erase(id_); // may release this session: nothing may follow
}

void Session::Forget() {
    if (forgotten_) {
        return;
    }
    forgotten_ = true;
    if (open_) {
        // What was read before the end still reaches the rules, then the end itself.
        PassIncoming();
        Inbound ended;
        ended.kind = Inbound::Kind::Ended;
        ended.id = id_;
        worker_->toRules.push_back(std::move(ended));
        worker_->ScheduleFlush();
    }
}

void Session::Sweep(TimePoint now) {
    const auto& options = owner_->options;
    if (!open_ || closeAfterWrite_) {
        if (now - lastHeard_ >= options.handshakeTimeout) {
            Drop();
        }
        return;
    }
    if (now - lastHeard_ >= options.idleTimeout) {
        Drop();
    } else if (!pinged_ && now - lastHeard_ >= options.idleTimeout / 2) {
        pinged_ = true;
        Send(owner_->emptyText, Opcode::Ping);
    }
}

} // namespace

void RoomServer::Impl::Accept() {
    Worker& worker = *workers[nextWorker];
    nextWorker = (nextWorker + 1) % workers.size();
    acceptor.async_accept(worker.ioc, [this, &worker](beast::error_code ec, tcp::socket socket) {
        if (stopping) {
            return;
        }
        if (ec) {
            // Out of file descriptors, say: try again a little later rather than spinning.
            LogWarning("Rooms: accept failed: " + ec.message());
            auto retry = std::make_shared<asio::steady_timer>(ioc, std::chrono::milliseconds(50));
            retry->async_wait([this, retry](beast::error_code) {
                if (!stopping) {
                    Accept();
                }
            });
            return;
        }
        const auto peer = socket.remote_endpoint(ec);
        std::string address = ec ? std::string() : peer.address().to_string();
        auto ticket = connections.Admit(address);
        if (!ticket) {
            // Refused before it costs more than its socket, which closes at once: those already open keep
            // being served.
            server::AnswerWithoutWaiting(socket.native_handle(), server::PlainHttpAnswer(503));
            beast::error_code ignored;
            socket.close(ignored);
        } else {
            socket.set_option(tcp::no_delay(true), ec);
            const ConnectionId id = nextId++;
            asio::post(worker.ioc, [this, &worker, id, socket = std::move(socket), address = std::move(address),
                                    ticket = std::move(ticket)]() mutable {
                auto session = std::make_shared<Session>(std::move(socket), this, &worker, id, Clock::now(),
                                                         std::move(address), std::move(ticket));
                worker.sessions.emplace(id, session);
                session->Start();
            });
        }
        Accept();
    });
}

void RoomServer::Impl::Tick() {
    tickTimer.expires_after(options.tickInterval);
    tickTimer.async_wait([this](beast::error_code ec) {
        if (ec || stopping) {
            return;
        }
        const TimePoint now = Clock::now();
        WithRules([this, now] {
            if (cluster) {
                cluster->Tick(now);
            }
            rules.Tick(now);
            roomCount = rules.RoomCount();
            Deliver();
        });
        for (auto& worker : workers) {
            asio::post(worker->ioc, [w = worker.get(), now] {
                std::vector<std::shared_ptr<Session>> all;
                all.reserve(w->sessions.size());
                for (const auto& [id, session] : w->sessions) {
                    all.push_back(session);
                }
                for (const auto& session : all) {
                    session->Sweep(now);
                }
            });
        }
        Tick();
    });
}

RoomServer::RoomServer(RoomServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

RoomServer::~RoomServer() {
    Stop();
}

bool RoomServer::Start(const std::string& bindAddress, std::uint16_t port) {
    if (impl_->thread.joinable()) {
        return true;
    }
    beast::error_code ec;
    const auto address = asio::ip::make_address(bindAddress, ec);
    if (ec) {
        LogError("Rooms: invalid listen address [" + bindAddress + "]");
        return false;
    }
    const tcp::endpoint endpoint(address, port);
    auto& acceptor = impl_->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    if (!ec) {
        acceptor.set_option(asio::socket_base::reuse_address(true), ec);
        acceptor.bind(endpoint, ec);
    }
    if (!ec) {
        acceptor.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        LogError("Rooms: cannot listen on " + bindAddress + ":" + std::to_string(port) + ": " + ec.message());
        beast::error_code ignored;
        acceptor.close(ignored);
        return false;
    }
    if (impl_->options.bus) {
        auto* impl = impl_.get();
        RoomCluster::Local local;
        local.send = [impl](ConnectionId to, SharedText text) { impl->SendTo(to, std::move(text)); };
        local.close = [impl](ConnectionId to) {
            if (const auto it = impl->open.find(to); it != impl->open.end()) {
                impl->pending[it->second].push_back({to, nullptr});
                ++impl->pendingCount;
            }
        };
        local.isOpen = [impl](ConnectionId id) { return impl->open.count(id) != 0; };
        local.post = [impl](std::function<void()> work) {
            asio::post(impl->ioc, [impl, work = std::move(work)] { impl->WithRules(work); });
        };
        local.deliver = [impl] { impl->Deliver(); };
        local.after = [impl](std::chrono::milliseconds wait, std::function<void()> work) {
            auto timer = std::make_shared<asio::steady_timer>(impl->ioc, wait);
            timer->async_wait([impl, timer, work = std::move(work)](beast::error_code failed) {
                if (!failed) {
                    impl->WithRules(work);
                }
            });
        };
        impl->cluster = std::make_unique<RoomCluster>(impl->options.bus, impl->rules, std::move(local));
        if (!impl->cluster->Start()) {
            LogError("Rooms: cannot share rooms: the bus cannot be reached");
            impl->cluster.reset();
            beast::error_code ignored;
            acceptor.close(ignored);
            return false;
        }
        impl->nextId = impl->cluster->FirstConnectionId() + 1;
    }
    impl_->port = acceptor.local_endpoint().port();
    LogInfo("Rooms: listening on " + bindAddress + ":" + std::to_string(impl_->port.load()) +
            (impl_->options.tls ? " (WSS)" : " (WS)"));
    for (auto& worker : impl_->workers) {
        worker->thread = std::thread([w = worker.get()] { w->ioc.run(); });
    }
    impl_->Accept();
    impl_->Tick();
    impl_->thread = std::thread([impl = impl_.get()] { impl->ioc.run(); });
    return true;
}

void RoomServer::Stop() {
    if (!impl_->thread.joinable()) {
        return;
    }
    // Closing every socket ends every pending operation; once the work guards are gone, every thread's run()
    // returns by itself. What a network thread still hands to the rules after that is dropped with the queue.
    asio::post(impl_->ioc, [impl = impl_.get()] {
        const std::lock_guard rulesLock(impl->rulesMutex);
        if (impl->cluster) {
            impl->cluster->Stop();
        }
        impl->stopping = true;
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        impl->tickTimer.cancel();
        impl->open.clear();
        for (auto& batch : impl->pending) {
            batch.clear();
        }
        for (auto& worker : impl->workers) {
            asio::post(worker->ioc, [w = worker.get()] {
                auto sessions = std::move(w->sessions);
                w->sessions.clear();
                for (auto& [id, session] : sessions) {
                    session->Drop();
                }
                w->waiting.clear();
                w->waitTimer.cancel();
                w->guard.reset();
            });
        }
        impl->guard.reset();
    });
    for (auto& worker : impl_->workers) {
        worker->thread.join();
    }
    impl_->thread.join();
}

std::uint16_t RoomServer::Port() const {
    return impl_->port;
}

std::size_t RoomServer::ConnectionCount() const {
    return impl_->connectionCount;
}

std::size_t RoomServer::RoomCount() const {
    return impl_->roomCount;
}

} // namespace server::rooms
