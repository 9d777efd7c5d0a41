#include "server/rooms/RoomServer.h"

// NOTE: Asio's awaitable.hpp uses std::exchange without including <utility> in Boost 1.74, so it comes first.
// clang-format off
#include <utility>
// clang-format on

#include "platform/Log.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <atomic>
#include <deque>
#include <future>
#include <thread>
#include <unordered_map>

namespace server::rooms {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using platform::LogError;
using platform::LogInfo;
using platform::LogWarning;

namespace {

// One device's connection. Lives as long as an operation of its holds it; the server's map holds it from the
// handshake until the connection ends.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, RoomServer::Impl* owner, ConnectionId id)
        : ws_(std::move(socket)), owner_(owner), id_(id) {}
    void Start();
    void Send(SharedText text);
    void Drop(); // ends the connection without a close handshake
    void CloseForPolicy();
    ConnectionId Id() const { return id_; }

private:
    void Read();
    void Write();
    void Ended();

    websocket::stream<tcp::socket> ws_;
    RoomServer::Impl* owner_;
    ConnectionId id_;
    beast::flat_buffer buffer_;
    std::deque<SharedText> outbox_;
    std::size_t queuedBytes_ = 0;
    bool writing_ = false;
    bool open_ = false;
    bool ended_ = false;
};

} // namespace

struct RoomServer::Impl {
    RoomServerOptions options;
    asio::io_context ioc{1};
    tcp::acceptor acceptor{ioc};
    asio::steady_timer tickTimer{ioc};
    std::thread thread;
    std::atomic<std::uint16_t> port{0};
    std::atomic<std::size_t> connectionCount{0};
    std::atomic<std::size_t> roomCount{0};
    std::unordered_map<ConnectionId, std::shared_ptr<Session>> sessions; // from accept to the end, handshake included
    ConnectionId nextId = 1;
    bool stopping = false;
    RoomRules rules;

    explicit Impl(RoomServerOptions o)
        : options(std::move(o)),
          rules(
              options.limits, [this](ConnectionId to, SharedText text) { SendTo(to, std::move(text)); },
              [this](ConnectionId to) { CloseConnection(to); }) {}

    void SendTo(ConnectionId to, SharedText text) {
        if (const auto it = sessions.find(to); it != sessions.end()) {
            it->second->Send(std::move(text));
        }
    }
    void CloseConnection(ConnectionId to) {
        if (const auto it = sessions.find(to); it != sessions.end()) {
            LogWarning("Rooms: connection closed for flooding [" + std::to_string(to) + "]");
            it->second->CloseForPolicy();
        }
    }
    void Accept();
    void Tick();
    void Opened(ConnectionId id) {
        ++connectionCount;
        rules.OnConnect(id, Clock::now());
    }
    void Message(ConnectionId from, std::string_view text) {
        rules.OnMessage(from, text, Clock::now());
        roomCount = rules.RoomCount();
    }
    void Ended(ConnectionId id, bool wasOpen) {
        sessions.erase(id);
        if (wasOpen) {
            --connectionCount;
            rules.OnDisconnect(id, Clock::now());
            roomCount = rules.RoomCount();
        }
    }
};

namespace {

void Session::Start() {
    ws_.set_option(
        websocket::stream_base::timeout{owner_->options.handshakeTimeout, owner_->options.idleTimeout, true});
    ws_.read_message_max(owner_->options.maxMessageBytes);
    ws_.auto_fragment(false);
    ws_.async_accept([self = shared_from_this()](beast::error_code ec) {
        if (ec || self->owner_->stopping) {
            self->Ended(); // not a WebSocket handshake, or too slow: the rules never saw it
            return;
        }
        self->open_ = true;
        self->ws_.text(true);
        self->owner_->Opened(self->id_);
        self->Read();
    });
}

void Session::Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) {
            if (ec == websocket::error::message_too_big) {
                LogWarning("Rooms: message over the size limit [" + std::to_string(self->id_) + "]");
            }
            self->Ended();
            return;
        }
        if (!self->ws_.got_text()) {
            self->owner_->Message(self->id_, "binary"); // answered as malformed
        } else {
            const auto data = self->buffer_.cdata();
            self->owner_->Message(self->id_, std::string_view(static_cast<const char*>(data.data()), data.size()));
        }
        // Idle connections keep no read buffer: most of them sit in a room for minutes between messages.
        self->buffer_.consume(self->buffer_.size());
        self->buffer_.shrink_to_fit();
        if (!self->ended_) {
            self->Read();
        }
    });
}

void Session::Send(SharedText text) {
    if (ended_ || !open_) {
        return;
    }
    queuedBytes_ += text->size();
    if (queuedBytes_ > owner_->options.maxQueuedBytes) {
        LogWarning("Rooms: connection dropped, it reads too slowly [" + std::to_string(id_) + "]");
        Drop();
        return;
    }
    outbox_.push_back(std::move(text));
    Write();
}

void Session::Write() {
    if (writing_ || outbox_.empty() || ended_) {
        return;
    }
    writing_ = true;
    ws_.async_write(asio::buffer(*outbox_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
        self->writing_ = false;
        if (self->outbox_.empty()) {
            return;
        }
        self->queuedBytes_ -= self->outbox_.front()->size();
        self->outbox_.pop_front();
        if (ec) {
            self->Drop();
            return;
        }
        self->Write();
    });
}

void Session::CloseForPolicy() {
    if (ended_) {
        return;
    }
    outbox_.clear();
    queuedBytes_ = 0;
    Ended();
    ws_.async_close(websocket::close_code::policy_error, [self = shared_from_this()](beast::error_code) {
        beast::error_code ignored;
        self->ws_.next_layer().close(ignored);
    });
}

void Session::Drop() {
    beast::error_code ignored;
    ws_.next_layer().close(ignored);
    Ended();
}

void Session::Ended() {
    if (ended_) {
        return;
    }
    ended_ = true;
    owner_->Ended(id_, open_);
}

} // namespace

void RoomServer::Impl::Accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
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
        if (sessions.size() >= options.maxConnections) {
            beast::error_code ignored;
            socket.close(ignored);
        } else {
            auto session = std::make_shared<Session>(std::move(socket), this, nextId++);
            sessions.emplace(session->Id(), session);
            session->Start();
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
        rules.Tick(Clock::now());
        roomCount = rules.RoomCount();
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
    impl_->port = acceptor.local_endpoint().port();
    LogInfo("Rooms: listening on " + bindAddress + ":" + std::to_string(impl_->port.load()));
    impl_->Accept();
    impl_->Tick();
    impl_->thread = std::thread([impl = impl_.get()] { impl->ioc.run(); });
    return true;
}

void RoomServer::Stop() {
    if (!impl_->thread.joinable()) {
        return;
    }
    // Closing every socket ends every pending operation, so the worker's run() returns by itself.
    asio::post(impl_->ioc, [impl = impl_.get()] {
        impl->stopping = true;
        beast::error_code ignored;
        impl->acceptor.close(ignored);
        impl->tickTimer.cancel();
        auto sessions = std::move(impl->sessions);
        impl->sessions.clear();
        for (auto& [id, session] : sessions) {
            session->Drop();
        }
    });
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
