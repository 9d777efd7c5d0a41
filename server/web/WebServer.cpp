#include "server/web/WebServer.h"

#include "platform/Log.h"

// Asio's awaitable header uses std::exchange without including <utility> in this Boost version.
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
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

constexpr auto IDLE_TIME_OUT = std::chrono::seconds(30);
constexpr std::size_t MAX_BODY_BYTES = 64 * 1024;
constexpr std::size_t MAX_HEADER_BYTES = 16 * 1024;
constexpr int THREADS = 2;

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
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
    for (const auto& [name, value] : response.headers)
        message.set(name, value);
    message.keep_alive(keepAlive);
    message.body() = head ? std::string() : response.body;
    message.prepare_payload();
    if (head)
        message.content_length(response.body.size());
    return message;
}

} // namespace

std::string WebRequest::Path() const {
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
    response.headers.emplace_back("Cache-Control", "no-store");
    response.headers.emplace_back("X-Content-Type-Options", "nosniff");
    return response;
}

WebResponse WebResponse::Redirect(const std::string& location) {
    WebResponse response = Text(301, "Moved to " + location + "\n");
    response.headers.emplace_back("Location", location);
    return response;
}

struct WebServer::Network {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::vector<std::thread> threads;
    std::uint16_t port = 0;

    asio::awaitable<void> Serve(tcp::socket socket, const WebServer& server) {
        beast::tcp_stream stream(std::move(socket));
        beast::flat_buffer buffer;
        for (;;) {
            http::request_parser<http::string_body> parser;
            parser.body_limit(MAX_BODY_BYTES);
            parser.header_limit(MAX_HEADER_BYTES);
            stream.expires_after(IDLE_TIME_OUT);
            beast::error_code error;
            co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
            if (error) {
                // Closed, timed out, too large or not HTTP: this connection ends, the server goes on.
                break;
            }
            const auto& request = parser.get();
            WebResponse response;
            try {
                response = server.Handle(ToRequest(request));
            } catch (const std::exception& problem) {
                LogError(std::string("Web: a page could not be made: ") + problem.what());
                response = WebResponse::Text(500, "The page could not be made.\n");
            }
            const bool keepAlive = request.keep_alive();
            auto message = ToMessage(response, request.version(), keepAlive, request.method() == http::verb::head);
            co_await http::async_write(stream, message, asio::redirect_error(asio::use_awaitable, error));
            if (error || !keepAlive)
                break;
        }
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    asio::awaitable<void> Accept(const WebServer& server) {
        for (;;) {
            beast::error_code error;
            tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, error));
            if (error == asio::error::operation_aborted || !acceptor.is_open())
                co_return;
            if (error)
                continue;
            asio::co_spawn(acceptor.get_executor(), Serve(std::move(socket), server), asio::detached);
        }
    }
};

WebServer::WebServer() = default;

WebServer::~WebServer() {
    Stop();
}

void WebServer::Route(std::string prefix, WebHandler handler) {
    routes_.emplace_back(std::move(prefix), std::move(handler));
    // Longest prefix first, so the first match is the most specific.
    std::stable_sort(routes_.begin(), routes_.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

WebResponse WebServer::Handle(const WebRequest& request) const {
    const std::string path = request.Path();
    for (const auto& [prefix, handler] : routes_)
        if (path.rfind(prefix, 0) == 0)
            return handler(request);
    return WebResponse::Text(404, "Not found.\n");
}

bool WebServer::Start(const std::string& bindAddress, std::uint16_t port) {
    if (network_)
        return true;
    auto network = std::make_unique<Network>();
    beast::error_code error;
    const auto address = asio::ip::make_address(bindAddress, error);
    if (error) {
        LogError("Web: bind address is not an IP address [" + bindAddress + "]");
        return false;
    }
    const tcp::endpoint endpoint(address, port);
    network->acceptor.open(endpoint.protocol(), error);
    if (!error) {
        network->acceptor.set_option(asio::socket_base::reuse_address(true), error);
        network->acceptor.bind(endpoint, error);
    }
    if (!error)
        network->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        LogError("Web: cannot listen on " + bindAddress + ":" + std::to_string(port) + " (" + error.message() + ")");
        return false;
    }
    network->port = network->acceptor.local_endpoint().port();
    asio::co_spawn(network->io, network->Accept(*this), asio::detached);
    for (int i = 0; i < THREADS; ++i)
        network->threads.emplace_back([io = &network->io] { io->run(); });
    LogInfo("Web: listening on " + bindAddress + ":" + std::to_string(network->port));
    network_ = std::move(network);
    return true;
}

std::uint16_t WebServer::Port() const {
    return network_ ? network_->port : 0;
}

void WebServer::Stop() {
    if (!network_)
        return;
    asio::post(network_->io, [network = network_.get()] {
        beast::error_code ignored;
        network->acceptor.close(ignored);
    });
    network_->io.stop();
    for (std::thread& thread : network_->threads)
        thread.join();
    network_.reset();
    LogInfo("Web: stopped");
}

} // namespace server::web
