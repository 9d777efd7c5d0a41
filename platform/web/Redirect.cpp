/*
 * Splits a URL into scheme, host and port, asks ConnectTarget where that pair should go, and
 * rebuilds the URL around the answer; path, query and fragment are kept.
 */
#include "platform/web/Redirect.h"

#include "platform/ConnectTo.h"

#include <cctype>

namespace platform::web {

std::string RedirectedUrl(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return url;
    std::string scheme;
    for (char c : url.substr(0, schemeEnd))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t start = schemeEnd + 3;
    const std::size_t end = url.find_first_of("/?#", start);
    const std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The split at the first colon below would cut user info or a bracketed IPv6 address in the
    // wrong place, so such URLs pass unchanged.
    if (authority.empty() || authority.find('@') != std::string::npos || authority[0] == '[')
        return url;
    const auto colon = authority.find(':');
    const std::string host = authority.substr(0, colon);
    std::string port = colon == std::string::npos ? std::string() : authority.substr(colon + 1);
    // ConnectTarget is asked with an explicit port: "HTTPS" without one becomes 443, "http" 80.
    if (port.empty())
        port = scheme == "https" || scheme == "wss" ? "443" : "80";
    const auto [toHost, toPort] = ConnectTarget(host, port);
    if (toHost == host && toPort == port)
        return url;
    return url.substr(0, start) + toHost + ":" + toPort + (end == std::string::npos ? "" : url.substr(end));
}

} // namespace platform::web
