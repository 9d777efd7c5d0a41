#include "server/rooms/RoomServer.h"

// NOTE: Asio's awaitable.hpp uses std::exchange without including <utility> in Boost 1.74, so it comes first.
// clang-format off
#include <utility>
// clang-format on

#include "platform/Log.h"
#include "server/ConnectionGuard.h"
#include "server/TlsStream.h"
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
#include <sched.h>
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
constexpr std::size_t BATCH_BYTES = 256 * 1024;   // queued messages written by one call

// Half the CPUs this process may run on (its affinity, as taskset or a container sets it), 1 to 4.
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
    return std::clamp<std::size_t>(cpus / 2, 1, 4);
}

class Session;
TlsContext* TlsOf(RoomServer::Impl* owner);

// One network thread: its connections' sockets, reads and writes. The rules never run here.
struct Worker {
    std::size_t index = 0;
    asio::io_context ioc{1};
    asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(ioc);
    std::vector<char> readBuffer = std::vector<char>(READ_CHUNK);
    std::unordered_map<ConnectionId, std::shared_ptr<Session>> sessions; // from accept to the end
    std::thread thread;
};

// One device's connection, on one network thread. Idle, it holds its socket and a wait for readability, and no
// buffer: the bytes are read into the thread's one buffer when they arrive. The handshake's buffers live only until
// the upgrade. Messages go to the rules thread in the order they arrived, after the connection's opening and before
// its end.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, RoomServer::Impl* owner, Worker* worker, ConnectionId id, TimePoint now,
            std::string address, server::ConnectionGuard::Ticket ticket)
        : socket_(std::move(socket), TlsOf(owner)), owner_(owner), worker_(worker), id_(id),
          address_(std::move(address)), ticket_(std::move(ticket)), lastHeard_(now) {}

    void Start();
    void Send(SharedText text, Opcode opcode = Opcode::Text);
    void CloseWith(std::uint16_t code);
    void Drop();
    // Called by the sweep: handshakes that take too long and silent peers end; a quiet one is pinged first.
    void Sweep(TimePoint now);
    ConnectionId Id() const { return id_; }
    const std::string& Address() const { return address_; }
    std::size_t WorkerIndex() const { return worker_->index; }

private:
    struct Handshake {
        beast::flat_buffer buffer;
        http::request_parser<http::empty_body> parser;
        std::string reply;
    };
    struct Outgoing {
        SharedText payload;
        Opcode opcode;
    };

    void StartUpgrade();
    void Upgrade();
    void WaitForData();
    void ReadAvailable();
    void Feed(std::string_view bytes);
    void PassIncoming();
    void Write();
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
    std::vector<Outgoing> outbox_;
    std::vector<Outgoing> inFlight_;
    std::vector<std::array<std::uint8_t, 10>> headers_;
    std::size_t queuedBytes_ = 0;
    TimePoint lastHeard_;
    bool open_ = false;
    bool pinged_ = false;
    bool flushPosted_ = false;
    bool closeAfterWrite_ = false; // a close frame is queued: nothing more is read or queued
    bool forgotten_ = false;       // the rules have been told that the connection ended
    bool closed_ = false;          // the socket is closed
    bool mayHost_ = true;          // may create, start and delete rooms (the session of the upgrade request)
};

} // namespace

// The rules run on one thread, which also accepts connections and keeps the time; each connection lives on one of
// the network threads. What the rules send is gathered per network thread while one event is handled and handed
// over in one step when it is done, so a fan-out to a room costs one hand-over per thread.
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

    // Owned by the rules thread.
    struct Delivery {
        std::shared_ptr<Session> session;
        SharedText text; // empty: close the connection for flooding
    };
    SharedText busyError; // the answer to a connection whose messages waited too long
    std::unordered_map<ConnectionId, std::shared_ptr<Session>> open; // connections the rules know
    std::vector<std::vector<Delivery>> pending;                      // by network thread, until the event is done
    ConnectionId nextId = 1;
    std::size_t nextWorker = 0;
    bool stopping = false;
    RoomRules rules;
    std::unique_ptr<RoomCluster> cluster; // with a bus: the rooms shared with other servers

    explicit Impl(RoomServerOptions o)
        : options(std::move(o)),
          connections("Rooms", server::ConnectionLimits{options.maxConnectionsPerAddress, options.maxConnections}),
          rules(
              options.limits, [this](ConnectionId to, SharedText text) { SendTo(to, std::move(text)); },
              [this](ConnectionId to) { CloseConnection(to); }) {
        busyError = std::make_shared<const std::string>(std::string(R"({"type":")") + ERROR_TYPE +
                                                        R"(","message":"the server is busy","reason":"busy"})");
        std::size_t count = options.networkThreads;
        if (count == 0) {
            count = DefaultNetworkThreads();
        }
        for (std::size_t i = 0; i < count; ++i) {
            workers.push_back(std::make_unique<Worker>());
            workers.back()->index = i;
        }
        pending.resize(count);
    }

    void SendTo(ConnectionId to, SharedText text) {
        if (cluster && cluster->IsRemote(to)) {
            cluster->SendTo(to, text);
            return;
        }
        if (const auto it = open.find(to); it != open.end()) {
            pending[it->second->WorkerIndex()].push_back({it->second, std::move(text)});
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
            pending[it->second->WorkerIndex()].push_back({it->second, nullptr});
        }
    }
    // Hands what the last event sent to the network threads, in the order the rules sent it.
    void Deliver() {
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (pending[i].empty()) {
                continue;
            }
            asio::post(workers[i]->ioc, [batch = std::move(pending[i])] {
                for (const auto& delivery : batch) {
                    if (delivery.text) {
                        delivery.session->Send(delivery.text);
                    } else {
                        delivery.session->CloseWith(CLOSE_POLICY);
                    }
                }
            });
            pending[i].clear();
        }
        if (cluster) {
            cluster->Flush(Clock::now());
        }
    }

    // Called on the rules thread, posted by the network threads.
    void Opened(const std::shared_ptr<Session>& session) {
        if (stopping) {
            return;
        }
        open.emplace(session->Id(), session);
        ++connectionCount;
        rules.OnConnect(session->Id(), session->Address(), Clock::now());
        Deliver();
    }
    void Messages(ConnectionId from, const std::vector<std::string>& texts, TimePoint read, std::size_t bytes) {
        rulesQueueBytes -= bytes;
        if (stopping || open.count(from) == 0) {
            return;
        }
        // The rules are never held up by a backlog: messages that waited too long are not handled, and their
        // connection, which most likely caused the wait, is told and closed.
        if (Clock::now() - read > options.maxRulesQueueWait) {
            const auto session = open.at(from);
            LogWarning("Rooms: connection closed, its messages waited too long [" + std::to_string(from) + "]");
            pending[session->WorkerIndex()].push_back({session, busyError});
            pending[session->WorkerIndex()].push_back({session, nullptr});
            Deliver();
            return;
        }
        const std::string& address = open.at(from)->Address();
        for (const auto& text : texts) {
            if (!cluster || !cluster->Route(from, address, text, Clock::now())) {
                rules.OnMessage(from, text, Clock::now());
            }
        }
        roomCount = rules.RoomCount();
        Deliver();
    }
    void Forget(ConnectionId id) {
        if (open.erase(id) == 0) {
            return;
        }
        --connectionCount;
        rules.OnDisconnect(id, Clock::now());
        if (cluster) {
            cluster->Ended(id);
        }
        roomCount = rules.RoomCount();
        Deliver();
    }

    void Accept();
    void Tick();
};

namespace {

TlsContext* TlsOf(RoomServer::Impl* owner) {
    return owner->options.tls.get();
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
                          asio::post(self->owner_->ioc, [self] { self->owner_->Opened(self); });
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
    asio::post(owner_->ioc, [owner = owner_, id = id_, texts = std::move(incoming_), read = Clock::now(), bytes] {
        owner->Messages(id, texts, read, bytes);
    });
    incoming_.clear();
}

void Session::Send(SharedText text, Opcode opcode) {
    if (closed_ || closeAfterWrite_) {
        return;
    }
    queuedBytes_ += text->size();
    if (queuedBytes_ > owner_->options.maxQueuedBytes) {
        LogWarning("Rooms: connection dropped, it reads too slowly [" + std::to_string(id_) + "]");
        Drop();
        return;
    }
    outbox_.push_back({std::move(text), opcode});
    // The write starts once the handlers already waiting have run: what they queue for this device meanwhile
    // (a busy room's answers, say) goes out in the same system call.
    if (!flushPosted_ && inFlight_.empty()) {
        flushPosted_ = true;
        asio::post(socket_.get_executor(), [self = shared_from_this()] {
            self->flushPosted_ = false;
            self->Write();
        });
    }
}

void Session::Write() {
    if (!inFlight_.empty() || outbox_.empty() || closed_ || !open_) {
        return;
    }
    // Everything queued goes out in one gathered write: a fan-out to a busy device costs one system call.
    std::size_t bytes = 0;
    std::size_t count = 0;
    while (count < outbox_.size() && (count == 0 || bytes + outbox_[count].payload->size() <= BATCH_BYTES)) {
        bytes += outbox_[count].payload->size();
        ++count;
    }
    inFlight_.assign(std::make_move_iterator(outbox_.begin()), std::make_move_iterator(outbox_.begin() + count));
    outbox_.erase(outbox_.begin(), outbox_.begin() + count);
    headers_.resize(count);
    std::vector<asio::const_buffer> buffers;
    buffers.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length =
            WriteFrameHeader(inFlight_[i].opcode, inFlight_[i].payload->size(), headers_[i].data());
        buffers.emplace_back(headers_[i].data(), length);
        buffers.emplace_back(inFlight_[i].payload->data(), inFlight_[i].payload->size());
    }
    asio::async_write(socket_, buffers, [self = shared_from_this(), bytes](beast::error_code ec, std::size_t) {
        self->queuedBytes_ -= std::min(self->queuedBytes_, bytes);
        const bool sentClose = std::any_of(self->inFlight_.begin(), self->inFlight_.end(),
                                           [](const Outgoing& o) { return o.opcode == Opcode::Close; });
        self->inFlight_.clear();
        if (self->outbox_.empty()) {
            // Idle again: give the batch's memory back.
            std::vector<Outgoing>().swap(self->inFlight_);
            std::vector<std::array<std::uint8_t, 10>>().swap(self->headers_);
            std::vector<Outgoing>().swap(self->outbox_);
        }
        if (ec || sentClose) {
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
    outbox_.push_back({std::make_shared<const std::string>(ClosePayload(code)), Opcode::Close});
    Write();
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
        asio::post(owner_->ioc, [owner = owner_, id = id_] { owner->Forget(id); });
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
        Send(std::make_shared<const std::string>(), Opcode::Ping);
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
        if (cluster) {
            cluster->Tick(now);
        }
        rules.Tick(now);
        roomCount = rules.RoomCount();
        Deliver();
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
                impl->pending[it->second->WorkerIndex()].push_back({it->second, nullptr});
            }
        };
        local.isOpen = [impl](ConnectionId id) { return impl->open.count(id) != 0; };
        local.post = [impl](std::function<void()> work) { asio::post(impl->ioc, std::move(work)); };
        local.deliver = [impl] { impl->Deliver(); };
        local.after = [impl](std::chrono::milliseconds wait, std::function<void()> work) {
            auto timer = std::make_shared<asio::steady_timer>(impl->ioc, wait);
            timer->async_wait([timer, work = std::move(work)](beast::error_code failed) {
                if (!failed) {
                    work();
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
