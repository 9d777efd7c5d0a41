/*
 * Serves HTTP and HTTPS with coroutines on a small pool of threads. The accept loop admits a
 * connection through the guard and starts a coroutine for it on its own strand; that one reads
 * requests in turn, passes each to the handler with the longest matching prefix and writes the
 * answer, either whole or piece by piece from a stream. Routes are read without a lock while
 * serving, so they have to be complete before the start. Stopping ends the event loop first, then
 * joins the threads, and only then frees what they used.
 */
#include "server/web/WebServer.h"

// NOTE: Asio's awaitable.hpp uses std::exchange without including <utility> in Boost 1.74, so it comes first.
// clang-format off
#include <utility>
// clang-format on

#include "platform/Log.h"
#include "server/ConnectionGuard.h"
#include "server/TlsStream.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <thread>
#include <utility>

namespace server::web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using platform::LogError;
using platform::LogInfo;

namespace {

// Limits the wait for a further request on a kept connection, and each single write of a streamed
// answer.
constexpr auto IDLE_TIME_OUT = std::chrono::seconds(30);
constexpr auto FIRST_REQUEST_TIME_OUT = std::chrono::seconds(10); // a connection that sends nothing is not kept
constexpr std::size_t MAX_HEADER_BYTES = 16 * 1024;
// Counted over all addresses together; the limit per address comes from the options.
constexpr std::size_t MAX_CONNECTIONS = 4096;
// Both threads run the same event loop, so handlers can be called for two connections at the same
// time and must guard any state they share.
constexpr int THREADS = 2;

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter b. The casts matter since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

WebRequest ToRequest(const http::request<http::string_body>& message) {
    WebRequest request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    for (const auto& field : message) {
        std::string name(field.name_string());
        // Header() looks names up in lower case, so they are stored that way. The map keeps one
        // value per name: of a header sent twice, the last stays.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        request.headers[name] = std::string(field.value());
    }
    request.body = message.body();
    return request;
}

http::response<http::string_body> ToMessage(const WebResponse& response, unsigned version, bool keepAlive, bool head) {
    http::response<http::string_body> message{static_cast<http::status>(response.status), version};
    message.set(http::field::server, "larkmoor-web");
    // insert adds a further line for a repeated name where set would replace it, so several
    // Set-Cookie headers survive.
    for (const auto& [name, value] : response.headers)
        message.insert(name, value);
    message.keep_alive(keepAlive);
    message.body() = head ? std::string() : response.body;
    message.prepare_payload();
    // A HEAD answer has no body but must state the length GET would have. prepare_payload has just
    // counted the empty body, so the length is put right after it, not before.
    if (head)
        message.content_length(response.body.size());
    return message;
}

} // namespace

std::string WebRequest::Path() const {
    // Without "?" find gives npos, and substr then returns the whole target. "/api/rooms?x=1"
    // gives "/api/rooms".
    return target.substr(0, target.find('?'));
}

std::string WebRequest::Query() const {
    const auto mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

std::string WebRequest::Header(const std::string& lowerCaseName) const {
    const auto found = headers.find(lowerCaseName);
    return found != headers.end() ? found->second : std::string();
}

std::string WebResponse::Header(const std::string& name) const {
    // Of a name that comes more than once, the first value is returned.
    for (const auto& [key, value] : headers)
        if (EqualsIgnoreCase(key, name))
            return value;
    return {};
}

WebResponse WebResponse::Text(int status, std::string text) {
    WebResponse response;
    response.status = status;
    response.body = std::move(text);
    response.headers.emplace_back("Content-Type", "text/plain; charset=utf-8");
    // Messages, errors and redirects built on this depend on the moment, such as being signed out,
    // so browsers must not store them.
    response.headers.emplace_back("Cache-Control", "no-store");
    response.headers.emplace_back("X-Content-Type-Options", "nosniff");
    return response;
}

WebResponse WebResponse::Redirect(const std::string& location) {
    // A 301 may be cached by default; the no-store header from Text prevents that.
    WebResponse response = Text(301, "Moved to " + location + "\n");
    response.headers.emplace_back("Location", location);
    return response;
}

namespace {

// Tells the client why, then closes. Closing with its bytes unread would reset the connection and could destroy the
// answer: what still comes is read and dropped, bounded in bytes and time.
template <class Stream> asio::awaitable<void> AnswerAndDrain(Stream& stream, int status) {
    const std::string answer = server::PlainHttpAnswer(status);
    beast::error_code error;
    co_await asio::async_write(stream, asio::buffer(answer), asio::redirect_error(asio::use_awaitable, error));
    beast::error_code ignored;
    // Closes only the sending side: the client sees the end of the answer while its remaining
    // bytes can still be read.
    beast::get_lowest_layer(stream).socket().shutdown(tcp::socket::shutdown_send, ignored);
    // One deadline for the whole drain; it is not renewed as bytes arrive.
    beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(5));
    std::array<char, 16 * 1024> scratch{};
    // Stops at 4 MiB (4194304 bytes, 256 full reads of 16 KiB), at the client's end of stream or
    // at the deadline. When the answer could not be written, error is already set and nothing is
    // read.
    for (std::size_t drained = 0; !error && drained < 4 * 1024 * 1024;)
        drained +=
            co_await stream.async_read_some(asio::buffer(scratch), asio::redirect_error(asio::use_awaitable, error));
}

} // namespace

// What exists only while the server runs: made by Start, freed by Stop. Start hands out raw
// pointers into it, which stay valid because the object itself never moves, only the unique_ptr
// that owns it.
struct WebServer::Network {
    explicit Network(std::size_t perAddress) : guard("Web", server::ConnectionLimits{perAddress, MAX_CONNECTIONS}) {}

    // Declared before io and so destroyed after it: coroutines still suspended when io goes give
    // up their tickets while the guard exists.
    server::ConnectionGuard guard;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::vector<std::thread> threads;
    std::uint16_t port = 0;
    std::shared_ptr<TlsContext> tls;
    std::size_t maxBodyBytes = 0;

    template <class Stream>
    asio::awaitable<void> Serve(std::shared_ptr<Stream> stream, const WebServer& server, std::string peer,
                                std::shared_ptr<server::ConnectionGuard::Ticket> ticket);
    // Writes a streamed answer to its end or until the client goes; false when the connection cannot go on.
    template <class Stream>
    asio::awaitable<bool> WriteStream(Stream& stream, const WebResponse& response, unsigned version, bool head);
    asio::awaitable<void> Accept(const WebServer& server);
};

template <class Stream>
asio::awaitable<void>
WebServer::Network::Serve(std::shared_ptr<Stream> stream, const WebServer& server, std::string peer,
                          [[maybe_unused]] std::shared_ptr<server::ConnectionGuard::Ticket> ticket) {
    // Known at compile time from the stream type, so the TLS calls below are not compiled for a
    // plain tcp_stream, which lacks them.
    constexpr bool secure = !std::is_same_v<Stream, beast::tcp_stream>;
    if constexpr (secure) {
        // The handshake has a deadline of its own; the first request then gets a fresh one, so a
        // silent TLS client is dropped after 10 seconds, a slow one after at most 20 without a
        // complete request.
        beast::get_lowest_layer(*stream).expires_after(FIRST_REQUEST_TIME_OUT);
        beast::error_code error;
        co_await stream->async_handshake(asio::ssl::stream_base::server,
                                         asio::redirect_error(asio::use_awaitable, error));
        if (error)
            co_return;
    }
    // Outlives the single request: a read may take in bytes of the next one, and these must be
    // there for the next round.
    beast::flat_buffer buffer;
    for (bool first = true;; first = false) {
        // A parser handles one message only, so each round makes a new one.
        http::request_parser<http::string_body> parser;
        parser.body_limit(maxBodyBytes);
        parser.header_limit(MAX_HEADER_BYTES);
        // Set once per request and not extended by arriving bytes: a request sent in drips must
        // still be complete in time.
        beast::get_lowest_layer(*stream).expires_after(first ? FIRST_REQUEST_TIME_OUT : IDLE_TIME_OUT);
        beast::error_code error;
        co_await http::async_read(*stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
        if (error == http::error::body_limit || error == http::error::header_limit) {
            // The rest of the oversized request was not parsed, so the start of a next one cannot
            // be found; the connection has to end after the answer.
            co_await AnswerAndDrain(*stream, error == http::error::body_limit ? 413 : 431);
            break;
        }
        if (error) {
            // Closed, timed out or not HTTP: this connection ends, the server goes on.
            break;
        }
        // Refers into the parser, so it is valid only within this round.
        const auto& request = parser.get();
        WebResponse response;
        try {
            WebRequest incoming = ToRequest(request);
            incoming.remoteAddress = peer;
            incoming.secure = secure;
            // Runs on the network thread without suspending: a slow handler holds up one of the
            // two threads.
            response = server.Handle(incoming);
        } catch (const std::exception& problem) {
            LogError(std::string("Web: a page could not be made: ") + problem.what());
            // The reason goes to the log only; the client gets a general text, and the connection
            // can go on.
            response = WebResponse::Text(500, "The page could not be made.\n");
        }
        if (response.stream) {
            co_await WriteStream(*stream, response, request.version(), request.method() == http::verb::head);
            // A streamed answer announces the end of the connection in its headers, so no further
            // request is read whatever the result was.
            break;
        }
        const bool keepAlive = request.keep_alive();
        auto message = ToMessage(response, request.version(), keepAlive, request.method() == http::verb::head);
        // The message is a local of the coroutine and stays alive while the write is suspended.
        co_await http::async_write(*stream, message, asio::redirect_error(asio::use_awaitable, error));
        if (error || !keepAlive)
            break;
    }
    if constexpr (secure) {
        // Saying goodbye in TLS waits for the client's part too; two seconds keep a client that
        // has gone from holding its place longer.
        beast::get_lowest_layer(*stream).expires_after(std::chrono::seconds(2));
        beast::error_code ignored;
        co_await stream->async_shutdown(asio::redirect_error(asio::use_awaitable, ignored));
    }
    beast::error_code ignored;
    beast::get_lowest_layer(*stream).socket().shutdown(tcp::socket::shutdown_send, ignored);
}

template <class Stream>
asio::awaitable<bool> WebServer::Network::WriteStream(Stream& stream, const WebResponse& response, unsigned version,
                                                      bool head) {
    // Has no body of its own: the serializer writes only the headers, and the chunks are written
    // by hand below.
    http::response<http::empty_body> message{static_cast<http::status>(response.status), version};
    message.set(http::field::server, "larkmoor-web");
    for (const auto& [name, value] : response.headers)
        message.set(name, value);
    message.keep_alive(false); // the connection ends with the stream
    message.chunked(!head);
    http::response_serializer<http::empty_body> serializer{message};
    beast::error_code error;
    beast::get_lowest_layer(stream).expires_after(IDLE_TIME_OUT);
    co_await http::async_write_header(stream, serializer, asio::redirect_error(asio::use_awaitable, error));
    // For HEAD the stream is neither started nor asked for a piece.
    if (error || head)
        co_return false;
    // The wake-up may come from any thread: it is posted to this connection's strand, where the coroutine runs, so
    // it cannot fall between a Take that found nothing and the wait.
    auto executor = co_await asio::this_coro::executor;
    // The stream may keep the wake-up longer than this connection lives, so the wake-up holds the
    // timer weakly and does nothing once the coroutine has let it go.
    auto timer = std::make_shared<asio::steady_timer>(executor);
    response.stream->OnMore([executor, weak = std::weak_ptr<asio::steady_timer>(timer)] {
        asio::post(executor, [weak] {
            if (auto alive = weak.lock())
                alive->cancel();
        });
    });
    // Each round asks the stream before it waits. A wake-up that comes during a write finds no
    // wait to cancel, but is not lost, as the next Take follows that write.
    for (;;) {
        bool ended = false;
        std::string piece;
        try {
            piece = response.stream->Take(ended);
        } catch (const std::exception& problem) {
            LogError(std::string("Web: a streamed answer broke off: ") + problem.what());
            // Leaves without the closing chunk, so the client can tell that the body is
            // incomplete.
            co_return false;
        }
        if (!piece.empty()) {
            // Renewed for each piece: a long download may take any time as a whole, only a client
            // that stops reading is dropped.
            beast::get_lowest_layer(stream).expires_after(IDLE_TIME_OUT);
            co_await asio::async_write(stream, http::make_chunk(asio::buffer(piece)),
                                       asio::redirect_error(asio::use_awaitable, error));
            if (error)
                co_return false;
            if (!ended)
                continue; // more may be ready at once (a download)
        }
        // Checked after the write, since the last piece may come together with the end mark.
        if (ended)
            break;
        timer->expires_after(response.stream->IdleAfter());
        co_await timer->async_wait(asio::redirect_error(asio::use_awaitable, error));
        // Here an aborted wait is the normal wake-up, not a failure; a wait that ran out goes on
        // to the idle text.
        if (error == asio::error::operation_aborted)
            continue; // woken: something to take
        const std::string idle = response.stream->IdleText();
        // An empty idle text must not be written: a chunk of length zero would end the body.
        if (idle.empty())
            continue;
        // The earlier deadline may have passed during the wait and would fail this write at once.
        beast::get_lowest_layer(stream).expires_after(IDLE_TIME_OUT);
        co_await asio::async_write(stream, http::make_chunk(asio::buffer(idle)),
                                   asio::redirect_error(asio::use_awaitable, error));
        if (error)
            co_return false;
    }
    beast::get_lowest_layer(stream).expires_after(IDLE_TIME_OUT);
    // The chunk of length zero tells the client that the body is complete.
    co_await asio::async_write(stream, http::make_chunk_last(), asio::redirect_error(asio::use_awaitable, error));
    co_return !error;
}

asio::awaitable<void> WebServer::Network::Accept(const WebServer& server) {
    for (;;) {
        beast::error_code error;
        tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, error));
        // Ends the loop when the acceptor is closed; other errors must not, or one failed accept
        // would stop the server from taking connections.
        if (error == asio::error::operation_aborted || !acceptor.is_open())
            co_return;
        if (error) {
            // Out of file descriptors, say: wait a little rather than spin on the same failure.
            asio::steady_timer pause(io, std::chrono::milliseconds(50));
            co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, error));
            continue;
        }
        // The client may already be gone, and then its address cannot be read; the error code
        // keeps that from throwing, and the connection is counted under an empty address.
        const auto endpoint = socket.remote_endpoint(error);
        std::string peer = error ? std::string() : endpoint.address().to_string();
        auto ticket = guard.Admit(peer);
        if (!ticket) {
            // Sent on the bare socket before any TLS handshake, and without waiting, so a refused
            // client cannot hold up the accept loop.
            server::AnswerWithoutWaiting(socket.native_handle(), server::PlainHttpAnswer(503));
            socket.close(error);
            continue;
        }
        // Handed to Serve as a parameter and so kept in its coroutine frame: the place is taken
        // for as long as the connection is served and freed when the coroutine ends, whichever way
        // it ends.
        auto place = std::make_shared<server::ConnectionGuard::Ticket>(std::move(ticket));
        if (tls) {
            auto stream = std::make_shared<beast::ssl_stream<beast::tcp_stream>>(std::move(socket), tls->ssl);
            // The strand keeps the steps of one connection, its timer and its posted wake-ups from
            // running at once on the two threads.
            asio::co_spawn(asio::make_strand(io), Serve(stream, server, std::move(peer), place), asio::detached);
        } else {
            auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
            asio::co_spawn(asio::make_strand(io), Serve(stream, server, std::move(peer), place), asio::detached);
        }
    }
}

WebServer::WebServer(WebServerOptions options) : options_(std::move(options)) {}

WebServer::~WebServer() {
    Stop();
}

void WebServer::Route(std::string prefix, WebHandler handler) {
    routes_.emplace_back(std::move(prefix), std::move(handler));
    // Longest prefix first, so the first match is the most specific.
    std::stable_sort(routes_.begin(), routes_.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

// Matches the path without its query, by plain text and not by segment, so a prefix without a
// closing slash also takes longer names.
WebResponse WebServer::Handle(const WebRequest& request) const {
    const std::string path = request.Path();
    for (const auto& [prefix, handler] : routes_)
        if (path.rfind(prefix, 0) == 0)
            return handler(request);
    return WebResponse::Text(404, "Not found.\n");
}

bool WebServer::Start(const std::string& bindAddress, std::uint16_t port) {
    // A second call while running changes nothing, even with another address or port.
    if (network_)
        return true;
    // Kept local until listening has succeeded: a failed start leaves network_ empty, and Start
    // can be called again.
    auto network = std::make_unique<Network>(options_.maxConnectionsPerAddress);
    network->tls = options_.tls;
    network->maxBodyBytes = options_.maxBodyBytes;
    beast::error_code error;
    // Takes an IP address only; host names are not resolved.
    const auto address = asio::ip::make_address(bindAddress, error);
    if (error) {
        LogError("Web: bind address is not an IP address [" + bindAddress + "]");
        return false;
    }
    const tcp::endpoint endpoint(address, port);
    network->acceptor.open(endpoint.protocol(), error);
    if (!error) {
        // Lets a restarted server bind its port while connections of the previous run still linger
        // in the system.
        network->acceptor.set_option(asio::socket_base::reuse_address(true), error);
        network->acceptor.bind(endpoint, error);
    }
    if (!error)
        network->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        LogError("Web: cannot listen on " + bindAddress + ":" + std::to_string(port) + " (" + error.message() + ")");
        return false;
    }
    // Asked back from the socket because port 0 lets the system choose a free one.
    network->port = network->acceptor.local_endpoint().port();
    // Comes before the threads: run() returns at once when the loop has no work, and the pending
    // accept is that work.
    asio::co_spawn(network->io, network->Accept(*this), asio::detached);
    for (int i = 0; i < THREADS; ++i)
        network->threads.emplace_back([io = &network->io] { io->run(); });
    LogInfo("Web: listening on " + bindAddress + ":" + std::to_string(network->port) +
            (options_.tls ? " (HTTPS)" : " (HTTP)"));
    network_ = std::move(network);
    return true;
}

std::uint16_t WebServer::Port() const {
    return network_ ? network_->port : 0;
}

// Does nothing when not running, so the destructor may follow an explicit Stop. It must not be
// called from a handler, since a network thread would then join itself.
void WebServer::Stop() {
    if (!network_)
        return;
    asio::post(network_->io, [network = network_.get()] {
        beast::error_code ignored;
        network->acceptor.close(ignored);
    });
    // Makes run() return in both threads without waiting for open connections, so answers still
    // being written are cut off.
    network_->io.stop();
    for (std::thread& thread : network_->threads)
        thread.join();
    // Only after the joins: the threads use the loop, and suspended coroutines destroyed here
    // still refer to the guard and the streams.
    network_.reset();
    LogInfo("Web: stopped");
}

} // namespace server::web
