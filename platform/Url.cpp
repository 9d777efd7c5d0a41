/*
 * Escapes text for URLs, undoes escapes, assembles URLs and picks the host out of one. UrlBuilder
 * passes segments, names and values through PercentEncode but appends its base as given, and both
 * calls extend one string. Path therefore has to come before the first Query, and the base should
 * carry no query of its own.
 */
#include "platform/Url.h"

#include "platform/HttpClient.h"

#include <utility>

namespace platform {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string PercentEncode(std::string_view text) {
    constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, a byte from 0x80 up would be negative and index HEX out of bounds.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

std::string EncodeUrlText(std::string_view url) {
    constexpr char HEX[] = "0123456789ABCDEF";
    constexpr std::string_view NOT_IN_URLS = " \"<>\\^`{|}";
    std::string out;
    out.reserve(url.size());
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // '%' is let through, so existing escapes survive and a second pass changes nothing.
        if (c < 0x21 || c >= 0x7F || NOT_IN_URLS.find(ch) != std::string_view::npos) {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape needs two characters after the '%'; a shorter tail is copied as it stands.
        // "%2F" gives 2 * 16 + 15 = 47, a slash.
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        // Decoded bytes never get here, so "%2B" stays a plus even when plusIsSpace is set.
        out += (plusIsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

UrlBuilder::UrlBuilder(std::string base) : url_(std::move(base)) {}

UrlBuilder& UrlBuilder::Path(std::string_view segment) {
    // A base ending in '/' gets no second one; slashes inside the segment become %2F.
    if (url_.empty() || url_.back() != '/') {
        url_ += '/';
    }
    url_ += PercentEncode(segment);
    return *this;
}

UrlBuilder& UrlBuilder::Query(std::string_view name, std::string_view value) {
    url_ += hasQuery_ ? '&' : '?';
    hasQuery_ = true;
    url_ += PercentEncode(name);
    url_ += '=';
    url_ += PercentEncode(value);
    return *this;
}

std::string UrlBuilder::Build() const {
    return url_;
}

// Declared in platform/HttpClient.h; here, so that the browser build has it too.
std::string UrlHost(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) {
        return {};
    }
    std::string authority = url.substr(scheme + 3, url.find_first_of("/?#", scheme + 3) - (scheme + 3));
    if (const auto at = authority.rfind('@'); at != std::string::npos) {
        authority.erase(0, at + 1);
    }
    // IPv6 literals contain colons, so they must be handled before the cut at the port's colon.
    if (!authority.empty() && authority[0] == '[') {
        const auto close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

} // namespace platform
