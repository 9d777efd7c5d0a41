#include "platform/WebSocketClient.h"

#include "platform/ConnectTo.h"
#include "platform/HttpClient.h"

// NOTE: Asio's awaitable.hpp uses std::exchange without including <utility> in Boost 1.74, so it comes first.
// clang-format off
#include <utility>
// clang-format on

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;

namespace {

struct ParsedUrl {
    bool secure = false;
    std::string host; // without the brackets of an IPv6 literal
    std::string port;
    std::string hostHeader;
    std::string target;
};

// Splits ws://host[:port][/path]; nullopt for any other scheme or a malformed authority.
std::optional<ParsedUrl> ParseUrl(const std::string& url) {
    ParsedUrl out;
    std::string rest;
    if (url.rfind("ws://", 0) == 0) {
        rest = url.substr(5);
    } else if (url.rfind("wss://", 0) == 0) {
        out.secure = true;
        rest = url.substr(6);
    } else {
        return std::nullopt;
    }
    const auto slash = rest.find_first_of("/?#");
    const std::string authority = rest.substr(0, slash);
    out.target = slash == std::string::npos ? "/" : rest.substr(slash);
    if (out.target[0] != '/') {
        out.target.insert(0, "/");
    }
    if (const auto hash = out.target.find('#'); hash != std::string::npos) {
        out.target.erase(hash);
    }
    if (authority.empty() || authority.find('@') != std::string::npos) {
        return std::nullopt;
    }
    std::string portText;
    if (authority[0] == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) {
            return std::nullopt;
        }
        out.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                return std::nullopt;
            }
            portText = authority.substr(close + 2);
        }
    } else {
        const auto colon = authority.find(':');
        out.host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            portText = authority.substr(colon + 1);
        }
    }
    if (out.host.empty()) {
        return std::nullopt;
    }
    if (portText.empty()) {
        out.port = out.secure ? "443" : "80";
        out.hostHeader = authority;
    } else {
        int port = 0;
        const auto* end = portText.data() + portText.size();
        const auto [ptr, ec] = std::from_chars(portText.data(), end, port);
        if (ec != std::errc() || ptr != end || port <= 0 || port > 65535) {
            return std::nullopt;
        }
        out.port = portText;
        out.hostHeader = authority;
    }
    return out;
}

using PlainWs = websocket::stream<beast::tcp_stream>;
using SecureWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

} // namespace

struct WebSocketClient::Worker {
    enum class Kind { Open, Message, Error, Close };
    struct Event {
        Kind kind;
        std::string text;
    };

    asio::io_context ioc;
    ssl::context tls{ssl::context::tls_client};
    std::unique_ptr<PlainWs> plain;
    std::unique_ptr<SecureWs> secure;
    std::deque<std::string> outbox; // worker thread only
    bool writing = false;
    bool open = false;    // worker thread only: the handshake finished and no close was seen
    bool closing = false; // worker thread only
    bool closeReported = false;
    tcp::resolver resolver{ioc};
    std::unique_ptr<asio::steady_timer> guard; // bounds the close in the destructor
    std::optional<PinnedCertificate> pinned;   // the school server's certificate, trusted alone
    std::thread thread;

    std::mutex eventsMutex;
    std::vector<Event> events;

    void Push(Kind kind, std::string text = {}) {
        std::lock_guard lock(eventsMutex);
        events.push_back({kind, std::move(text)});
    }
    // A failure is reported once, with one close after it.
    void Fail(const std::string& what) {
        if (closeReported) {
            return;
        }
        Push(Kind::Error, what);
        Closed();
    }
    void Closed() {
        if (closeReported) {
            return;
        }
        closeReported = true;
        open = false;
        Push(Kind::Close);
        if (guard) {
            guard->cancel();
        }
    }
    // Ends every pending operation, so that the context runs out of work.
    void Abort() {
        resolver.cancel();
        WithStream([](auto& ws) { beast::get_lowest_layer(ws).close(); });
    }

    template <class F> void WithStream(F&& f) {
        if (plain) {
            f(*plain);
        } else if (secure) {
            f(*secure);
        }
    }

    template <class Ws> asio::awaitable<void> Run(Ws& ws, ParsedUrl url, WebSocketOptions options);
    template <class Ws> void StartWrite(Ws& ws);
    void Enqueue(std::string text);
    void BeginClose();
};

template <class Ws>
asio::awaitable<void> WebSocketClient::Worker::Run(Ws& ws, ParsedUrl url, WebSocketOptions options) {
    beast::error_code ec;
    auto& lowest = beast::get_lowest_layer(ws);
    lowest.expires_after(std::chrono::milliseconds(options.connectTimeoutMs));
    // A redirect changes only where the socket connects; the handshake and TLS keep the URL's names.
    const auto [connectHost, connectPort] = ConnectTarget(url.host, url.port);
    const auto endpoints =
        co_await resolver.async_resolve(connectHost, connectPort, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) {
        Fail(ec.message());
        co_return;
    }
    co_await lowest.async_connect(endpoints, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) {
        Fail(ec.message());
        co_return;
    }
    // Room messages are small and interactive: without this, Nagle's algorithm holds one back for an ACK.
    lowest.socket().set_option(tcp::no_delay(true), ec);
    if constexpr (std::is_same_v<Ws, SecureWs>) {
        auto& tlsStream = ws.next_layer();
        // SNI, so that a server with several names presents the right certificate.
        if (!SSL_set_tlsext_host_name(tlsStream.native_handle(), url.host.c_str())) {
            Fail("TLS: could not set the server name");
            co_return;
        }
        tlsStream.set_verify_mode(ssl::verify_peer);
        if (pinned) {
            // Exactly the pinned certificate: the server's own, whatever names it carries.
            tlsStream.set_verify_callback([der = pinned->der](bool preverified, ssl::verify_context& context) {
                X509_STORE_CTX* store = context.native_handle();
                if (X509_STORE_CTX_get_error_depth(store) > 0) {
                    return preverified;
                }
                unsigned char* bytes = nullptr;
                const int length = i2d_X509(X509_STORE_CTX_get_current_cert(store), &bytes);
                const bool same = length > 0 && static_cast<std::size_t>(length) == der.size() &&
                                  std::equal(der.begin(), der.end(), reinterpret_cast<const char*>(bytes));
                OPENSSL_free(bytes);
                return same;
            });
        } else {
            tlsStream.set_verify_callback(ssl::host_name_verification(url.host));
        }
        co_await tlsStream.async_handshake(ssl::stream_base::client, asio::redirect_error(asio::use_awaitable, ec));
        if (ec) {
            Fail(ec.message());
            co_return;
        }
    }
    co_await ws.async_handshake(url.hostHeader, url.target, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) {
        Fail(ec.message());
        co_return;
    }
    // From here the WebSocket layer keeps its own timers; the one of the TCP stream would cut idle connections.
    lowest.expires_never();
    auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
    timeouts.handshake_timeout = std::chrono::milliseconds(options.closeTimeoutMs);
    ws.set_option(timeouts);
    ws.read_message_max(options.maxMessageBytes);
    ws.text(true);
    if (closing) {
        co_return; // Close() came while the handshake ran and has already reported the close
    }
    open = true;
    Push(Kind::Open);
    beast::flat_buffer buffer;
    for (;;) {
        co_await ws.async_read(buffer, asio::redirect_error(asio::use_awaitable, ec));
        if (ec) {
            if (ec == websocket::error::closed || (closing && ec == asio::error::operation_aborted)) {
                Closed();
            } else {
                Fail(ec.message());
            }
            co_return;
        }
        Push(Kind::Message, beast::buffers_to_string(buffer.data()));
        buffer.consume(buffer.size());
    }
}

template <class Ws> void WebSocketClient::Worker::StartWrite(Ws& ws) {
    if (writing || outbox.empty() || !open || closing) {
        return;
    }
    writing = true;
    ws.async_write(asio::buffer(outbox.front()), [this, &ws](beast::error_code ec, std::size_t) {
        writing = false;
        if (!outbox.empty()) {
            outbox.pop_front();
        }
        if (ec) {
            if (!closing) {
                Fail(ec.message());
            }
            outbox.clear();
            return;
        }
        StartWrite(ws);
    });
}

void WebSocketClient::Worker::Enqueue(std::string text) {
    if (!open || closing) {
        return;
    }
    outbox.push_back(std::move(text));
    WithStream([this](auto& ws) { StartWrite(ws); });
}

void WebSocketClient::Worker::BeginClose() {
    // A second close (Close() and then the destructor) must not start a second close handshake on the stream.
    if (closeReported || closing) {
        return;
    }
    const bool wasOpen = open;
    closing = true;
    // A write in flight still reads the text at the front: only the waiting ones go.
    outbox.erase(writing && !outbox.empty() ? std::next(outbox.begin()) : outbox.begin(), outbox.end());
    if (!wasOpen) {
        // Still connecting: the aborted handshake ends its coroutine.
        Closed();
        Abort();
        return;
    }
    WithStream([this](auto& ws) {
        ws.async_close(websocket::close_code::normal, [this](beast::error_code) {
            // The pending read ends with "closed" once the peer answers; this covers a peer that never does.
            Closed();
            Abort();
        });
    });
}

WebSocketClient::WebSocketClient(std::string url, WebSocketOptions options)
    : url_(std::move(url)), options_(std::move(options)) {}

WebSocketClient::~WebSocketClient() {
    if (!worker_) {
        return;
    }
    Worker* worker = worker_.get();
    const int waitMs = options_.closeTimeoutMs;
    asio::post(worker->ioc, [worker, waitMs] {
        worker->BeginClose();
        if (worker->closeReported) {
            return;
        }
        // A peer that never answers the close: abort after the wait, which ends every pending operation.
        worker->guard = std::make_unique<asio::steady_timer>(worker->ioc);
        worker->guard->expires_after(std::chrono::milliseconds(waitMs));
        worker->guard->async_wait([worker](beast::error_code ec) {
            if (!ec) {
                worker->Abort();
            }
        });
    });
    if (worker->thread.joinable()) {
        worker->thread.join();
    }
}

void WebSocketClient::Connect() {
    if (worker_) {
        return;
    }
    worker_ = std::make_unique<Worker>();
    state_ = WebSocketState::Connecting;
    const auto url = ParseUrl(url_);
    if (!url) {
        worker_->Fail("invalid WebSocket URL");
        return;
    }
    auto& w = *worker_;
    if (url->secure && (w.pinned = PinnedCertificateFor(url->host))) {
        beast::error_code ec;
        w.tls.add_certificate_authority(asio::buffer(w.pinned->pem), ec);
        if (ec) {
            w.Fail("TLS: the pinned server certificate cannot be used: " + ec.message());
            return;
        }
        w.secure = std::make_unique<SecureWs>(w.ioc, w.tls);
        asio::co_spawn(w.ioc, w.Run(*w.secure, *url, options_), asio::detached);
    } else if (url->secure) {
        w.tls.set_default_verify_paths();
        if (!options_.caFile.empty()) {
            beast::error_code ec;
            w.tls.load_verify_file(options_.caFile, ec);
            if (ec) {
                w.Fail("cannot read the trust anchor file: " + ec.message());
                return;
            }
        }
        w.secure = std::make_unique<SecureWs>(w.ioc, w.tls);
        asio::co_spawn(w.ioc, w.Run(*w.secure, *url, options_), asio::detached);
    } else {
        w.plain = std::make_unique<PlainWs>(w.ioc);
        asio::co_spawn(w.ioc, w.Run(*w.plain, *url, options_), asio::detached);
    }
    w.thread = std::thread([worker = worker_.get()] { worker->ioc.run(); });
}

void WebSocketClient::Send(std::string text) {
    if (!worker_ || state_ != WebSocketState::Open) {
        return;
    }
    // Raw pointers in posted work: the worker outlives its thread, and the destructor joins the thread.
    asio::post(worker_->ioc,
               [worker = worker_.get(), text = std::move(text)]() mutable { worker->Enqueue(std::move(text)); });
}

void WebSocketClient::Close() {
    if (!worker_ || state_ == WebSocketState::Closed || state_ == WebSocketState::Closing) {
        return;
    }
    state_ = WebSocketState::Closing;
    asio::post(worker_->ioc, [worker = worker_.get()] { worker->BeginClose(); });
}

void WebSocketClient::DispatchMessageQueue() {
    if (!worker_) {
        return;
    }
    std::vector<Worker::Event> batch;
    {
        std::lock_guard lock(worker_->eventsMutex);
        batch.swap(worker_->events);
    }
    // Callbacks run outside the lock: a callback may send or close, which posts to the worker.
    for (auto& event : batch) {
        switch (event.kind) {
        case Worker::Kind::Open:
            if (state_ == WebSocketState::Connecting) {
                state_ = WebSocketState::Open;
            }
            if (OnOpen) {
                OnOpen();
            }
            break;
        case Worker::Kind::Message:
            if (OnMessage) {
                OnMessage(event.text);
            }
            break;
        case Worker::Kind::Error:
            if (OnError) {
                OnError(event.text);
            }
            break;
        case Worker::Kind::Close:
            state_ = WebSocketState::Closed;
            if (OnClose) {
                OnClose();
            }
            break;
        }
    }
}

} // namespace platform
