/*
 * Runs the store's HTTP service on Asio coroutines. Start opens the store, builds the handler,
 * binds the port and spawns Accept, which admits each connection through the guard and spawns one
 * Serve for it, over TLS or plain TCP. Serve reads requests one after the other, converts them
 * with ToRequest, calls the handler and writes the result of ToMessage until the connection ends.
 * The coroutines hold references to the handler and to the members of Network, so Stop joins the
 * threads and then takes these apart from the network down to the store.
 */
#include "server/lrs/LrsServer.h"

#include "platform/Log.h"
#include "server/ConnectionGuard.h"
#include "server/TlsStream.h"
#include "server/lrs/LrsAccounts.h"
#include "server/lrs/StatementStore.h"
#include "server/web/Cors.h"

// Asio's awaitable header uses std::exchange without including <utility> in this Boost version.
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <thread>
#include <utility>

namespace server::lrs {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using platform::LogError;
using platform::LogInfo;

namespace {

// Covers reading the body and writing the answer. Waiting for the next request on a kept
// connection falls under HEADER_TIME_OUT instead, because Serve sets that deadline at the top of
// each round.
constexpr auto IDLE_TIME_OUT = std::chrono::seconds(30);
constexpr auto HEADER_TIME_OUT = std::chrono::seconds(10); // a connection that sends no request is not kept
constexpr std::size_t MAX_HEADER_BYTES = 64 * 1024;
constexpr auto DRAIN_TIME_OUT = std::chrono::seconds(5);
constexpr std::size_t MAX_DRAIN_BYTES = 64 * 1024 * 1024;

// Copies everything out of the message, so the result does not depend on the parser's life. Names
// are put in lower case because the handler looks headers up that way; when a name comes twice,
// the later value wins.
LrsRequest ToRequest(const http::request<http::string_body>& message, const std::string& remoteAddress) {
    LrsRequest request;
    request.remoteAddress = remoteAddress;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    for (const auto& field : message) {
        std::string name(field.name_string());
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        request.headers[name] = std::string(field.value());
    }
    request.body = message.body();
    return request;
}

http::response<http::string_body> ToMessage(const LrsResponse& response, unsigned version, bool keepAlive, bool head) {
    http::response<http::string_body> message{static_cast<http::status>(response.status), version};
    message.set(http::field::server, "larkmoor-lrs");
    for (const auto& [name, value] : server::web::CorsHeaders()) {
        message.set(name, value);
    }
    // Set after the CORS headers, so a resource's own value replaces one of the same name.
    for (const auto& [name, value] : response.headers) {
        message.set(name, value);
    }
    message.keep_alive(keepAlive);
    message.body() = head ? std::string() : response.body;
    message.prepare_payload();
    // A HEAD answer carries no body but states the length a GET would have had. This must follow
    // prepare_payload, which derives the length from the emptied body.
    if (head) {
        message.content_length(response.body.size());
    }
    return message;
}

// Reaches the TCP socket under either stream type, with or without a TLS layer on top.
template <class Stream> tcp::socket& SocketOf(Stream& stream) {
    return beast::get_lowest_layer(stream).socket();
}

// `ticket` holds the connection's place until the coroutine ends.
template <class Stream>
asio::awaitable<void> Serve(Stream stream, LrsRequestHandler& handler,
                            [[maybe_unused]] std::shared_ptr<server::ConnectionGuard::Ticket> ticket) {
    // The peer may already be gone, in which case the address stays empty and the connection is
    // still tried.
    beast::error_code peerError;
    const auto peer = SocketOf(stream).remote_endpoint(peerError);
    const std::string remoteAddress = peerError ? std::string() : peer.address().to_string();
    // Compiled in for the TLS stream only; a plain tcp_stream has no handshake to call.
    if constexpr (!std::is_same_v<Stream, beast::tcp_stream>) {
        // A peer that does not finish its TLS handshake in time is dropped like one that sends no header.
        beast::get_lowest_layer(stream).expires_after(HEADER_TIME_OUT);
        beast::error_code error;
        co_await stream.async_handshake(asio::ssl::stream_base::server,
                                        asio::redirect_error(asio::use_awaitable, error));
        if (error) {
            co_return;
        }
    }
    // Lives across requests, because a read may bring in the start of the next request along with
    // the end of this one. A buffer made inside the loop would lose those bytes.
    beast::flat_buffer buffer;
    for (;;) {
        // A parser takes one message only, so each round needs a new one.
        http::request_parser<http::string_body> parser;
        parser.body_limit(LrsRequestHandler::MAX_BODY_BYTES);
        parser.header_limit(MAX_HEADER_BYTES);
        beast::get_lowest_layer(stream).expires_after(HEADER_TIME_OUT);
        beast::error_code error;
        co_await http::async_read_header(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
        if (!error) {
            // The header is complete, so the body gets a new and longer deadline of its own.
            beast::get_lowest_layer(stream).expires_after(IDLE_TIME_OUT);
            co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
        }
        if (error == http::error::body_limit || error == http::error::header_limit) {
            if (error == http::error::body_limit) {
                LrsResponse tooLarge = LrsRequestHandler::TooLarge();
                tooLarge.status = 413; // what the client can tell from any other refusal
                // Here 11 means HTTP/1.1. The connection is not kept, since the rest of the
                // refused body would otherwise be read as the next request.
                auto message = ToMessage(tooLarge, 11, false, false);
                co_await http::async_write(stream, message, asio::redirect_error(asio::use_awaitable, error));
            } else {
                const std::string answer = server::PlainHttpAnswer(431);
                co_await asio::async_write(stream, asio::buffer(answer),
                                           asio::redirect_error(asio::use_awaitable, error));
            }
            // The client is most likely still sending the body. Closing now, with its bytes unread, would reset the
            // connection and could destroy the answer before the client reads it: say no more, and read and drop what
            // still comes (bounded in bytes and time) until the client closes.
            beast::error_code ignored;
            SocketOf(stream).shutdown(tcp::socket::shutdown_send, ignored);
            // Set once for the whole loop rather than per read, so a client that sends slowly
            // cannot stretch the wait past five seconds.
            beast::get_lowest_layer(stream).expires_after(DRAIN_TIME_OUT);
            std::array<char, 16 * 1024> scratch{};
            // Skipped when writing the answer failed, and otherwise ended by the client's close,
            // the deadline or the byte limit. With 16 KiB per read, 64 MiB takes at least 4096
            // reads.
            for (std::size_t drained = 0; !error && drained < MAX_DRAIN_BYTES;) {
                drained += co_await stream.async_read_some(asio::buffer(scratch),
                                                           asio::redirect_error(asio::use_awaitable, error));
            }
            co_return;
        }
        if (error) {
            // A closed connection, a time-out or bytes that are not HTTP: the connection ends, the store goes on.
            break;
        }
        const auto& request = parser.get();
        // The game in a browser asks first whether its page may send the store's headers.
        LrsResponse response;
        // Answered without the handler, because a browser sends its preflight without credentials
        // and Route would refuse it.
        if (request.method() == http::verb::options) {
            response.status = 204;
            response.headers = server::web::CorsPreflightHeaders();
        } else {
            // Runs to its end on this thread without suspending, so a slow request occupies one of
            // the service's threads for that time.
            response = handler.Handle(ToRequest(request, remoteAddress));
        }
        const bool keepAlive = request.keep_alive();
        auto message = ToMessage(response, request.version(), keepAlive, request.method() == http::verb::head);
        co_await http::async_write(stream, message, asio::redirect_error(asio::use_awaitable, error));
        if (error || !keepAlive) {
            break;
        }
    }
    beast::error_code ignored;
    SocketOf(stream).shutdown(tcp::socket::shutdown_send, ignored);
}

// A single coroutine that runs as long as the service. A failure with one connection must not
// leave the loop, or nobody would be accepted any more.
asio::awaitable<void> Accept(tcp::acceptor& acceptor, LrsRequestHandler& handler, server::ConnectionGuard& guard,
                             std::shared_ptr<TlsContext> tls) {
    for (;;) {
        beast::error_code error;
        tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, error));
        // A closed acceptor means that the service is ending, the one reason to leave the loop.
        if (error == asio::error::operation_aborted || !acceptor.is_open()) {
            co_return;
        }
        if (error) {
            // Out of file descriptors, say: wait a little rather than spin on the same failure.
            asio::steady_timer pause(acceptor.get_executor(), std::chrono::milliseconds(50));
            co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, error));
            continue;
        }
        // If the peer has already gone, the guard is asked with an empty address.
        const auto peer = socket.remote_endpoint(error);
        auto ticket = guard.Admit(error ? std::string() : peer.address().to_string());
        // Refused here on the accept loop itself, so a connection over the limit gets no coroutine
        // of its own.
        if (!ticket) {
            server::AnswerWithoutWaiting(socket.native_handle(), server::PlainHttpAnswer(503));
            socket.close(error);
            continue;
        }
        // Shared with the Serve coroutine; the place is free again when the last holder lets go of
        // it.
        auto place = std::make_shared<server::ConnectionGuard::Ticket>(std::move(ticket));
        if (tls) {
            asio::co_spawn(acceptor.get_executor(),
                           Serve(beast::ssl_stream<beast::tcp_stream>(std::move(socket), tls->ssl), handler, place),
                           asio::detached);
        } else {
            asio::co_spawn(acceptor.get_executor(), Serve(beast::tcp_stream(std::move(socket)), handler, place),
                           asio::detached);
        }
    }
}

} // namespace

// Members are destroyed from last to first. Destroying `io` also destroys coroutines still
// suspended in it, and these give back their tickets, which is why `guard` stands before it. The
// threads must have been joined by then, as a joinable std::thread ends the process when
// destroyed.
struct LrsServer::Network {
    // Outlives the connections' coroutines. A device posts a few statements at a time; a class behind one address
    // (a school's gateway) needs more.
    server::ConnectionGuard guard{"LRS", server::ConnectionLimits{256, 0}};
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::vector<std::thread> threads;
    std::uint16_t port = 0;
};

LrsServer::LrsServer(LrsOptions options) : options_(std::move(options)) {}

LrsServer::~LrsServer() {
    Stop();
}

// Builds everything in a local Network and stores it in network_ only at the end, so after a
// failure Port still gives 0 and Start may be called again.
bool LrsServer::Start(const std::string& bindAddress, std::uint16_t port) {
    // Already running: the new address and port are ignored.
    if (network_) {
        return true;
    }
    store_ = StatementStore::Open(options_.database);
    if (!store_) {
        return false;
    }
    handler_ = std::make_unique<LrsRequestHandler>(*store_, options_.credentials);
    if (options_.loginGate) {
        // Done before the port is opened, so no request is answered while the move is under way. A
        // negative result means failure and stops the start.
        if (MigrateClearPasswords(*store_, options_.loginGate->Book()) < 0) {
            LogError("LRS: the passwords kept in clear could not be moved out of the store");
            return false;
        }
        // The hook shares ownership of the gate but holds the store as a plain pointer, so the
        // handler must go before the store, as it does in Stop.
        handler_->SetLoginHook([gate = options_.loginGate, store = store_.get()](const LrsRequest& request) {
            return gate->Answer(request, *store);
        });
    }
    auto network = std::make_unique<Network>();
    beast::error_code error;
    const auto address = asio::ip::make_address(bindAddress, error);
    if (error) {
        LogError("LRS: bind address is not an IP address [" + bindAddress + "]");
        return false;
    }
    const tcp::endpoint endpoint(address, port);
    network->acceptor.open(endpoint.protocol(), error);
    if (!error) {
        // Has to come before bind to have an effect on it.
        network->acceptor.set_option(asio::socket_base::reuse_address(true), error);
        network->acceptor.bind(endpoint, error);
    }
    if (!error) {
        network->acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        LogError("LRS: cannot listen on " + bindAddress + ":" + std::to_string(port) + " (" + error.message() + ")");
        return false;
    }
    // Read back from the socket, because with port 0 the system picks a free one.
    network->port = network->acceptor.local_endpoint().port();
    // Spawned before the threads start: run() returns at once when the context has no work, and
    // the threads would end straight away.
    asio::co_spawn(network->io, Accept(network->acceptor, *handler_, network->guard, options_.tls), asio::detached);
    // At least one thread runs even when the option is zero or negative.
    for (int i = 0; i < std::max(1, options_.threads); ++i) {
        // The pointer stays valid when `network` is moved into network_, since only the unique_ptr
        // moves and the object stays where it is.
        network->threads.emplace_back([io = &network->io] { io->run(); });
    }
    LogInfo("LRS: listening on " + bindAddress + ":" + std::to_string(network->port) +
            (options_.tls ? " (HTTPS)" : " (HTTP)"));
    network_ = std::move(network);
    return true;
}

std::uint16_t LrsServer::Port() const {
    return network_ ? network_->port : 0;
}

// May be called repeatedly, and the destructor relies on that. It must not run on one of the
// service's own threads, which would then wait to join itself.
void LrsServer::Stop() {
    if (!network_) {
        return;
    }
    asio::post(network_->io, [network = network_.get()] {
        beast::error_code ignored;
        network->acceptor.close(ignored);
    });
    // Makes run() return without waiting for open connections. A handler call already in progress
    // is finished first, so the joins below can take that long.
    network_->io.stop();
    for (std::thread& thread : network_->threads) {
        thread.join();
    }
    // The order matters: suspended coroutines refer to the handler, and the handler refers to the
    // store, so each goes before what it uses.
    network_.reset();
    handler_.reset();
    store_.reset();
    LogInfo("LRS: stopped");
}

} // namespace server::lrs
