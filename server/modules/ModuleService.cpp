/*
 * Serves the module requests over HTTP or HTTPS, with every coroutine running on one worker
 * thread. Start opens the store, binds the listener and starts that thread; Accept then takes
 * connections and gives each admitted one its own Serve coroutine, which reads a request, has
 * HandleModuleRequest answer it and repeats while the connection is kept alive. The set of open
 * sockets belongs to the worker, so Stop posts the closing there and joins the thread before it
 * destroys the network state.
 */
#include "server/modules/ModuleService.h"

// NOTE: Asio's awaitable.hpp uses std::exchange without including <utility> in Boost 1.74, so it comes first.
// clang-format off
#include <utility>
// clang-format on

#include "platform/Log.h"
#include "server/ConnectionGuard.h"
#include "server/TlsStream.h"
#include "server/modules/ModuleRequests.h"
#include "server/modules/ModuleStore.h"
#include "server/web/Cors.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <array>
#include <set>
#include <thread>

namespace server::modules {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using platform::LogError;
using platform::LogInfo;

namespace {

constexpr auto IDLE_TIME_OUT = std::chrono::seconds(10); // a connection that sends no request is not kept
// Going over this limit is answered with 413, going over the header limit with 431, and both end
// the connection.
constexpr std::size_t MAX_BODY_BYTES = 64 * 1024;        // the lookup sends an empty body
constexpr std::size_t MAX_HEADER_BYTES = 16 * 1024;
constexpr std::size_t MAX_CONNECTIONS = 4096;

// The CORS headers go on refusals as well as on successful answers. prepare_payload derives
// Content-Length from the body, so the body has to be set before it and may be cleared only after
// it.
http::response<http::string_body> MakeResponse(const ModuleReply& reply, unsigned version, bool keepAlive, bool head) {
    http::response<http::string_body> message{static_cast<http::status>(reply.status), version};
    message.set(http::field::server, "larkmoor-modules");
    for (const auto& [name, value] : server::web::CorsHeaders()) {
        message.set(name, value);
    }
    message.set(http::field::content_type, "application/json; charset=utf-8");
    if (!reply.allow.empty()) {
        message.set(http::field::allow, reply.allow);
    }
    message.keep_alive(keepAlive);
    message.body() = reply.body;
    message.prepare_payload();
    if (head) {
        message.body().clear(); // the length stays that of the body a GET would have had
    }
    return message;
}

// Tells the client why, then closes. Closing with its bytes unread would reset the connection and could destroy the
// answer: what still comes is read and dropped, bounded in bytes and time.
template <class Stream> asio::awaitable<void> AnswerAndDrain(Stream& stream, int status) {
    // Kept in a local because asio::buffer only points at the text, which must live until the
    // write has finished.
    const std::string answer = server::PlainHttpAnswer(status);
    beast::error_code error;
    co_await asio::async_write(stream, asio::buffer(answer), asio::redirect_error(asio::use_awaitable, error));
    beast::error_code ignored;
    beast::get_lowest_layer(stream).socket().shutdown(tcp::socket::shutdown_send, ignored);
    // Set once before the loop, so the 5 seconds cover the whole drain and not each read. The loop
    // also ends at 4 MiB, on an error or when the client closes; if the write above failed, it
    // does not start.
    beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(5));
    std::array<char, 16 * 1024> scratch{};
    for (std::size_t drained = 0; !error && drained < 4 * 1024 * 1024;) {
        drained +=
            co_await stream.async_read_some(asio::buffer(scratch), asio::redirect_error(asio::use_awaitable, error));
    }
}

} // namespace

// The state of one listening period: made by Start, dropped by Stop, so a later Start begins with
// a fresh io_context and listener.
struct ModuleService::Network {
    // Declared before the io_context and so destroyed after it: coroutine frames that the context
    // still owns hold tickets of this guard.
    server::ConnectionGuard guard{"Modules", server::ConnectionLimits{64, MAX_CONNECTIONS}};
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    std::thread thread;
    std::uint16_t port = 0;
    // Raw pointers into streams that the Serve coroutines own. An entry must be erased before its
    // stream goes away, or Stop would close a socket that no longer exists.
    std::set<tcp::socket*> open; // worker thread only; closed on stop
    std::shared_ptr<TlsContext> tls;

    template <class Stream>
    asio::awaitable<void> Serve(std::shared_ptr<Stream> stream, ModuleStore& store,
                                std::shared_ptr<server::ConnectionGuard::Ticket> ticket);
    asio::awaitable<void> Accept(ModuleStore& store);
};

// Written once for plain and TLS streams. The shared_ptr keeps the stream alive for as long as the
// coroutine runs, and the ticket is held, not read, so that it lives equally long.
template <class Stream>
asio::awaitable<void>
ModuleService::Network::Serve(std::shared_ptr<Stream> stream, ModuleStore& store,
                              [[maybe_unused]] std::shared_ptr<server::ConnectionGuard::Ticket> ticket) {
    tcp::socket& socket = beast::get_lowest_layer(*stream).socket();
    // A plain tcp_stream has no async_handshake, so this branch may not even be compiled for it.
    // The handshake gets its own deadline, as a client could otherwise connect and stay silent.
    if constexpr (!std::is_same_v<Stream, beast::tcp_stream>) {
        beast::get_lowest_layer(*stream).expires_after(IDLE_TIME_OUT);
        beast::error_code error;
        co_await stream->async_handshake(asio::ssl::stream_base::server,
                                         asio::redirect_error(asio::use_awaitable, error));
        if (error) {
            open.erase(&socket);
            co_return;
        }
    }
    // Lives outside the loop because one read can already bring in bytes of the next request; the
    // next round starts with them. The parser is the opposite: it takes a single message and is
    // made anew each time.
    beast::flat_buffer buffer;
    for (;;) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(MAX_BODY_BYTES);
        parser.header_limit(MAX_HEADER_BYTES);
        // Renewed once per round: the same 10 seconds cover the wait for a request, reading it and
        // writing its answer.
        beast::get_lowest_layer(*stream).expires_after(IDLE_TIME_OUT);
        beast::error_code error;
        co_await http::async_read(*stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
        // The rest of the request is still on its way, so the connection cannot be used for
        // another one and ends after the answer.
        if (error == http::error::body_limit || error == http::error::header_limit) {
            co_await AnswerAndDrain(*stream, error == http::error::body_limit ? 413 : 431);
            break;
        }
        if (error) {
            // Closed, timed out or not HTTP: this connection ends, the service goes on.
            break;
        }
        const auto& request = parser.get();
        // Answered here for any path, before the routing, which would refuse the OPTIONS method.
        if (request.method() == http::verb::options) {
            // The game in a browser asks first whether its page may send its headers.
            http::response<http::string_body> preflight{http::status::no_content, request.version()};
            for (const auto& [name, value] : server::web::CorsPreflightHeaders()) {
                preflight.set(name, value);
            }
            preflight.keep_alive(request.keep_alive());
            preflight.prepare_payload();
            co_await http::async_write(*stream, preflight, asio::redirect_error(asio::use_awaitable, error));
            if (error || !request.keep_alive()) {
                break;
            }
            continue;
        }
        const auto method = request.method_string();
        const auto target = request.target();
        const ModuleReply reply = HandleModuleRequest(store, std::string_view(method.data(), method.size()),
                                                      std::string_view(target.data(), target.size()));
        const bool keepAlive = request.keep_alive();
        auto message = MakeResponse(reply, request.version(), keepAlive, request.method() == http::verb::head);
        co_await http::async_write(*stream, message, asio::redirect_error(asio::use_awaitable, error));
        if (error || !keepAlive) {
            break;
        }
    }
    beast::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_send, ignored);
    open.erase(&socket);
}

asio::awaitable<void> ModuleService::Network::Accept(ModuleStore& store) {
    for (;;) {
        beast::error_code error;
        tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, error));
        // Looked at before `error`, so that a connection accepted just as Stop closes the listener
        // is dropped. If it were served, it would have missed the closing of the open sockets and
        // could hold up the join.
        if (!acceptor.is_open()) {
            co_return;
        }
        if (error) {
            // Out of file descriptors, say: wait a little rather than spin on the same failure.
            asio::steady_timer pause(io, std::chrono::milliseconds(50));
            co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, error));
            continue;
        }
        // The client may be gone already, in which case the guard gets an empty address instead of
        // an exception being thrown.
        const auto peer = socket.remote_endpoint(error);
        auto ticket = guard.Admit(error ? std::string() : peer.address().to_string());
        if (!ticket) {
            // No Serve coroutine is started for a refused connection. The 503 has to be sent
            // before close, which gives up the handle.
            server::AnswerWithoutWaiting(socket.native_handle(), server::PlainHttpAnswer(503));
            socket.close(error);
            continue;
        }
        auto place = std::make_shared<server::ConnectionGuard::Ticket>(std::move(ticket));
        if (tls) {
            auto stream = std::make_shared<beast::ssl_stream<beast::tcp_stream>>(std::move(socket), tls->ssl);
            // Entered before the coroutine is spawned, so Stop also reaches a connection whose
            // Serve has not run yet.
            open.insert(&beast::get_lowest_layer(*stream).socket());
            asio::co_spawn(io, Serve(stream, store, place), asio::detached);
        } else {
            auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
            open.insert(&stream->socket());
            asio::co_spawn(io, Serve(stream, store, place), asio::detached);
        }
    }
}

ModuleService::ModuleService(ModuleOptions options) : options_(std::move(options)) {}

ModuleService::~ModuleService() {
    Stop();
}

// While the service is running this returns true and ignores the new address and port.
bool ModuleService::Start(const std::string& bindAddress, std::uint16_t port) {
    if (network_) {
        return true;
    }
    // The store outlives Stop, so a restart goes on with the same modules, even with an in-memory
    // database, and does not try the demo import again.
    if (!store_) {
        store_ = ModuleStore::Open(options_.database);
        if (!store_) {
            return false;
        }
        if (store_->Count() == 0 && !options_.demoModule.empty()) {
            store_->ImportFile(options_.demoModule);
        }
    }
    // Kept in a local until the listener works. After a failed Start network_ is still null, so
    // Port() gives 0, Stop() does nothing and Start can be tried again.
    auto network = std::make_unique<Network>();
    network->tls = options_.tls;
    beast::error_code error;
    const auto address = asio::ip::make_address(bindAddress, error);
    if (error) {
        LogError("Modules: invalid listen address [" + bindAddress + "]");
        return false;
    }
    const tcp::endpoint endpoint(address, port);
    network->acceptor.open(endpoint.protocol(), error);
    if (!error) {
        // Has to be set before bind to have an effect. On POSIX systems it lets a restarted
        // service take its port while old connections are still in TIME_WAIT.
        network->acceptor.set_option(asio::socket_base::reuse_address(true), error);
        network->acceptor.bind(endpoint, error);
    }
    if (!error) {
        network->acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        LogError("Modules: cannot listen on " + bindAddress + ":" + std::to_string(port) + ": " + error.message());
        return false;
    }
    // Read back from the socket, because with port 0 the system picks a free one.
    network->port = network->acceptor.local_endpoint().port();
    LogInfo("Modules: listening on " + bindAddress + ":" + std::to_string(network->port) +
            (options_.tls ? " (HTTPS)" : " (HTTP)"));
    // Queued before the thread starts: run() returns at once when it finds no work. The thread's
    // raw pointer stays valid below, since moving the unique_ptr does not move the Network.
    asio::co_spawn(network->io, network->Accept(*store_), asio::detached);
    network->thread = std::thread([net = network.get()] { net->io.run(); });
    network_ = std::move(network);
    return true;
}

std::uint16_t ModuleService::Port() const {
    return network_ ? network_->port : 0;
}

// Must be called from a thread other than the worker, which cannot join itself. A second call
// finds network_ empty and returns.
void ModuleService::Stop() {
    if (!network_) {
        return;
    }
    // Closing the listener and every connection ends every coroutine, so the worker's run() returns by itself.
    asio::post(network_->io, [net = network_.get()] {
        beast::error_code ignored;
        net->acceptor.close(ignored);
        // close() only queues the aborted operations, so no Serve resumes and erases from the set
        // while this loop walks it.
        for (tcp::socket* socket : net->open) {
            socket->close(ignored);
        }
    });
    network_->thread.join();
    network_.reset();
}

} // namespace server::modules
