/*
 * Accepts loopback connections on one thread and serves each on a thread of its own: read one
 * request, record it, ask the handler, send its reply, close. The handler therefore runs on
 * connection threads, possibly several at once, and must guard any state it shares with the test.
 * All waits are polls of 50 ms that look at stopping_ in between, which is how Stop can end and
 * join every thread. The mutex guards the list of connection threads and the recorded requests.
 */
#include "tests/support/ScriptedHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

std::string ReasonFor(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 300:
        return "Multiple Choices";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        // A status not listed still gets a valid status line; clients go by the number.
        return "Status";
    }
}

void SendAll(int socket, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the client into an error return; otherwise SIGPIPE would end the whole test
        // process.
        const ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

ScriptedHttpServer::ScriptedHttpServer(Handler handler) : handler_(std::move(handler)) {
    listenSocket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listenSocket_ < 0 || ::bind(listenSocket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenSocket_, 64) != 0) {
        throw std::runtime_error("scripted server could not listen");
    }
    socklen_t length = sizeof address;
    ::getsockname(listenSocket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, when the socket is listening and the port is known, since the loop uses the
    // socket at once.
    acceptThread_ = std::thread([this] { AcceptLoop(); });
}

ScriptedHttpServer::~ScriptedHttpServer() {
    Stop();
}

void ScriptedHttpServer::Stop() {
    // Only the first call does the work, so a test may call Stop itself and the destructor's call
    // then returns at once.
    if (stopping_.exchange(true)) {
        return;
    }
    // The accept thread is joined first; after that nobody can add another connection thread to
    // the list.
    acceptThread_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // The threads are taken out under the lock but joined without it: Serve needs the same
        // mutex to record its request, and holding it during the join could block forever.
        connections.swap(connections_);
    }
    for (std::thread& t : connections) {
        t.join();
    }
    ::close(listenSocket_);
}

std::vector<ScriptedRequest> ScriptedHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void ScriptedHttpServer::AcceptLoop() {
    while (!stopping_) {
        pollfd fd{listenSocket_, POLLIN, 0};
        // The timeout is there for stopping_: a plain blocking accept would leave Stop waiting for
        // a client that never comes.
        if (::poll(&fd, 1, 50) <= 0) {
            continue;
        }
        const int client = ::accept(listenSocket_, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        std::lock_guard lock(mutex_);
        // Threads that have finished stay in the list until Stop joins them.
        connections_.emplace_back([this, client] { Serve(client); });
    }
}

void ScriptedHttpServer::Serve(int socket) {
    std::string data;
    char buffer[65536];
    // Each connection carries one request; the answer closes it.
    std::size_t headerEnd = std::string::npos;
    // Stays 0 when the header is absent, so a request without a body is complete at its blank
    // line.
    std::size_t contentLength = 0;
    ScriptedRequest request;
    while (!stopping_) {
        // The 4 is the blank line's "\r\n\r\n". With headers ending at 40 and a body of 5 bytes,
        // the request is complete at 49 bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) {
            break;
        }
        pollfd fd{socket, POLLIN, 0};
        if (::poll(&fd, 1, 50) <= 0) {
            continue;
        }
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        // The client left before its request was complete: nothing is recorded and the handler is
        // not asked.
        if (n <= 0) {
            ::close(socket);
            return;
        }
        data.append(buffer, static_cast<std::size_t>(n));
        // The head is parsed once, when its end first shows up. The search covers all data so far,
        // because the blank line may be split over two reads.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            const std::string head = data.substr(0, headerEnd);
            std::size_t lineEnd = head.find("\r\n");
            const std::string requestLine = head.substr(0, lineEnd);
            const auto firstSpace = requestLine.find(' ');
            const auto secondSpace = requestLine.find(' ', firstSpace + 1);
            request.method = requestLine.substr(0, firstSpace);
            // For "POST /a?b=1 HTTP/1.1" the spaces are at 4 and 11, so the target is the 6
            // characters from 5.
            request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
            while (lineEnd != std::string::npos) {
                // lineEnd is the break before the header being read, so the header starts 2
                // further on. When no further break is found, this is the last header and the loop
                // ends after it.
                const std::size_t next = head.find("\r\n", lineEnd + 2);
                const std::string line =
                    head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
                const auto colon = line.find(':');
                if (colon != std::string::npos) {
                    std::string name = line.substr(0, colon);
                    // HTTP header names ignore case; storing them in lower case lets the
                    // content-length lookup and the tests use one spelling.
                    std::transform(name.begin(), name.end(), name.begin(),
                                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                    std::string value = line.substr(colon + 1);
                    value.erase(0, value.find_first_not_of(' '));
                    // A header that is sent twice keeps its last value.
                    request.headers[name] = value;
                }
                lineEnd = next;
            }
            if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
                contentLength = std::stoul(it->second);
            }
        }
    }
    // The loop also ends when the server stops, perhaps with half a request, so this must come
    // before the body is cut out.
    if (stopping_) {
        ::close(socket);
        return;
    }
    request.body = data.substr(headerEnd + 4, contentLength);
    {
        std::lock_guard lock(mutex_);
        // Recorded before the handler runs, so a client that has its answer can rely on Requests()
        // containing the request. The lock is released first, which lets the handler call
        // Requests() itself.
        requests_.push_back(request);
    }
    const ScriptedReply reply = handler_(request);
    if (reply.hang) {
        // Holds the connection without answering until the client closes it or the server stops;
        // anything else the client sends is read and dropped.
        while (!stopping_) {
            pollfd fd{socket, POLLIN, 0};
            if (::poll(&fd, 1, 50) > 0) {
                const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    break; // the client gave up
                }
            }
        }
        ::close(socket);
        return;
    }
    if (reply.closeWithoutAnswer) {
        ::close(socket);
        return;
    }
    std::string answer = reply.raw;
    if (answer.empty()) {
        answer = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonFor(reply.status) + "\r\n";
        for (const auto& [name, value] : reply.headers) {
            answer += name + ": " + value + "\r\n";
        }
        // The length and the close are added here, so a script lists only its extra headers.
        answer += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        answer += reply.body;
    }
    SendAll(socket, answer);
    ::shutdown(socket, SHUT_WR);
    ::close(socket);
}

} // namespace testsupport
