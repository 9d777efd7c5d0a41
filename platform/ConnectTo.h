#pragma once
// Redirects of outgoing connections, process-wide: a connection to HOST:PORT is made to TO_HOST:TO_PORT instead,
// while the URL, the Host header and the TLS name stay those of HOST:PORT (the form of curl's --connect-to). Set
// once from the command line before the first request; read by HttpClient and WebSocketClient on their threads.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct ConnectTo {
    std::string host;
    std::string port;
    std::string toHost;
    std::string toPort;
};

// Reads "HOST:PORT:TO_HOST:TO_PORT" (host names or IPv4 addresses, ports 1 to 65535); nullopt when malformed.
std::optional<ConnectTo> ParseConnectTo(std::string_view text);
// Replaces the redirects; an empty list connects everything where its URL says.
void SetConnectTo(std::vector<ConnectTo> redirects);
std::vector<ConnectTo> ConnectToList();
// Where a connection to host:port goes: the first matching redirect (host compared without case), else host:port.
std::pair<std::string, std::string> ConnectTarget(const std::string& host, const std::string& port);

} // namespace platform
