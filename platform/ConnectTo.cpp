/*
 * Checks and holds the process's connection redirects. ParseConnectTo only builds a value; nothing
 * takes effect until a list goes in through SetConnectTo. One mutex guards that list, and readers
 * get copies, so replacing it on one thread leaves results held on another intact.
 */
#include "platform/ConnectTo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <mutex>

namespace platform {
namespace {

std::mutex redirectsMutex;
std::vector<ConnectTo> redirects;

bool ValidHost(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
    });
}

// Trailing text fails because ptr stops short of end, as in "80x". "080" would parse to 80 but is
// refused for its leading zero, since ConnectTarget compares ports as text.
bool ValidPort(std::string_view port) {
    int value = 0;
    const char* end = port.data() + port.size();
    const auto [ptr, ec] = std::from_chars(port.data(), end, value);
    return !port.empty() && ec == std::errc() && ptr == end && value >= 1 && value <= 65535 && port.front() != '0';
}

bool SameHost(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::optional<ConnectTo> ParseConnectTo(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos)
            break;
        start = colon + 1;
    }
    // Empty pieces count as parts, so "a:80::81" fails on its empty third host.
    if (parts.size() != 4 || !ValidHost(parts[0]) || !ValidPort(parts[1]) || !ValidHost(parts[2]) ||
        !ValidPort(parts[3]))
        return std::nullopt;
    return ConnectTo{std::string(parts[0]), std::string(parts[1]), std::string(parts[2]), std::string(parts[3])};
}

void SetConnectTo(std::vector<ConnectTo> list) {
    std::lock_guard lock(redirectsMutex);
    redirects = std::move(list);
}

std::vector<ConnectTo> ConnectToList() {
    std::lock_guard lock(redirectsMutex);
    return redirects;
}

std::pair<std::string, std::string> ConnectTarget(const std::string& host, const std::string& port) {
    std::lock_guard lock(redirectsMutex);
    // A result is not looked up again: with a:80 to b:81 and b:81 to c:82, a:80 gives b:81.
    for (const ConnectTo& redirect : redirects)
        if (SameHost(redirect.host, host) && redirect.port == port)
            return {redirect.toHost, redirect.toPort};
    return {host, port};
}

} // namespace platform
