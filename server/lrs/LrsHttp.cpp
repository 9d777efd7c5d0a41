/*
 * Turns raw HTTP text into values and values back into HTTP text, keeping no state between calls.
 * Error builds on Answer, so failures carry the same version and Date headers as successes. For a
 * multipart body, MediaParameter can supply the boundary that ParseMultipart needs, and
 * BuildMultipart writes the framing that ParseMultipart reads. Lookups that find nothing, and
 * bodies that break the framing, give nullopt.
 */
#include "server/lrs/LrsHttp.h"

#include "platform/Url.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <openssl/evp.h>

namespace server::lrs {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 would be where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Strips a carriage return at the end only. The result is a copy, so it may outlive the viewed
// text.
std::string Trim(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t')) {
        ++start;
    }
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) {
        --end;
    }
    return std::string(text.substr(start, end - start));
}

// Each byte becomes two digits, high half first: 0x3A gives "3a". SHA-1 thus yields 40 characters
// and SHA-256 yields 64.
std::string DigestHex(std::string_view bytes, const EVP_MD* kind) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr);
    constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0xF];
    }
    return out;
}

} // namespace

LrsResponse Answer(int status, std::string body, const std::string& contentType) {
    LrsResponse response;
    response.status = status;
    response.body = std::move(body);
    response.headers.emplace_back("Content-Type", contentType);
    response.headers.emplace_back("X-Experience-API-Version", "1.0.3");
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    // Clients compare it with X-Experience-API-Consistent-Through to learn how far behind the store may be.
    response.headers.emplace_back("Date", HttpDate(now.count()));
    return response;
}

LrsResponse Error(int status, const std::string& message) {
    const nlohmann::json body = {{"error", message}};
    // With the replace handler, invalid UTF-8 in the message becomes the replacement character;
    // the default handler would throw while the error is being answered.
    LrsResponse response = Answer(status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // HTTP requires a challenge with a 401; it tells the client to use Basic credentials.
    if (status == 401) {
        response.headers.emplace_back("WWW-Authenticate", "Basic realm=\"LRS\"");
    }
    return response;
}

// Splits before decoding, so an encoded "&" or "=" inside a value does not cut it. "a=1&&b" gives
// a with "1" and b with an empty value; repeated names are all kept.
QueryParams ParseQuery(std::string_view text) {
    QueryParams query;
    std::size_t at = 0;
    while (at < text.size()) {
        // Without a further "&", find gives npos and min turns it into the end of the text; at
        // then passes the size and the loop ends.
        const std::size_t end = std::min(text.find('&', at), text.size());
        const std::string_view part = text.substr(at, end - at);
        if (!part.empty()) {
            const auto equals = part.find('=');
            const std::string name = platform::PercentDecode(part.substr(0, equals), true);
            const std::string value = equals == std::string_view::npos
                                          ? std::string()
                                          : platform::PercentDecode(part.substr(equals + 1), true);
            query.emplace(name, value);
        }
        at = end + 1;
    }
    return query;
}

std::optional<std::string> Param(const QueryParams& query, const char* name) {
    const auto it = query.find(name);
    return it == query.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// The name is looked up exactly as given, so callers must pass it in lower case.
std::optional<std::string> HeaderOf(const LrsRequest& request, const std::string& lowerName) {
    const auto it = request.headers.find(lowerName);
    return it == request.headers.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::string MediaType(const std::string& contentType) {
    return Lower(Trim(contentType.substr(0, contentType.find(';'))));
}

// Only the header's parameter name is lowered, so pass `name` in lower case. The value keeps its
// case, since multipart boundaries are case-sensitive.
std::optional<std::string> MediaParameter(const std::string& contentType, const std::string& name) {
    std::size_t at = contentType.find(';');
    while (at != std::string::npos) {
        const std::size_t end = contentType.find(';', at + 1);
        const std::string part = Trim(contentType.substr(at + 1, end == std::string::npos ? end : end - at - 1));
        const auto equals = part.find('=');
        if (equals != std::string::npos && Lower(Trim(part.substr(0, equals))) == name) {
            std::string value = Trim(part.substr(equals + 1));
            // The size check keeps a lone quote from counting as both the opening and the closing
            // one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
        at = end;
    }
    return std::nullopt;
}

std::optional<std::vector<MultipartPart>> ParseMultipart(std::string_view body, const std::string& boundary) {
    if (boundary.empty()) {
        return std::nullopt;
    }
    const std::string delimiter = "--" + boundary;
    std::vector<MultipartPart> parts;
    // Text before the first delimiter is skipped.
    std::size_t at = body.find(delimiter);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    // At the top of each round `at` stands on the first dash of a delimiter.
    for (;;) {
        at += delimiter.size();
        if (body.substr(at, 2) == "--") {
            return parts; // the closing delimiter
        }
        if (body.substr(at, 2) != "\r\n") {
            return std::nullopt;
        }
        at += 2;
        const std::size_t headersEnd = body.find("\r\n\r\n", at);
        // The line break before a delimiter belongs to the delimiter, not to the part's content.
        const std::size_t next = body.find("\r\n" + delimiter, at);
        // A body cut off before its next delimiter fails as a whole; parts already read are
        // dropped.
        if (next == std::string_view::npos) {
            return std::nullopt;
        }
        MultipartPart part;
        std::size_t contentStart = at;
        if (body.substr(at, 2) == "\r\n") {
            contentStart = at + 2; // a part without headers
        } else if (headersEnd != std::string_view::npos && headersEnd < next) {
            std::size_t line = at;
            while (line < headersEnd) {
                // Always found, because the blank line at headersEnd also ends the last header
                // line.
                const std::size_t lineEnd = body.find("\r\n", line);
                const std::string_view header = body.substr(line, lineEnd - line);
                const auto colon = header.find(':');
                if (colon != std::string_view::npos) {
                    // A repeated header name keeps its last value; a line without a colon is
                    // ignored.
                    part.headers[Lower(Trim(header.substr(0, colon)))] = Trim(header.substr(colon + 1));
                }
                line = lineEnd + 2;
            }
            contentStart = headersEnd + 4;
        } else {
            return std::nullopt;
        }
        part.body = std::string(body.substr(contentStart, next - contentStart));
        parts.push_back(std::move(part));
        // Steps over the line break onto the dashes, as the next round expects.
        at = next + 2;
    }
}

// The boundary must not occur in a part's content, as nothing here checks it. An empty list gives
// just the closing delimiter, which ParseMultipart reads back as no parts.
std::string BuildMultipart(const std::vector<MultipartPart>& parts, const std::string& boundary) {
    std::string out;
    for (const MultipartPart& part : parts) {
        out += "--" + boundary + "\r\n";
        for (const auto& [name, value] : part.headers) {
            out += name + ": " + value + "\r\n";
        }
        // The blank line is written even without headers; ParseMultipart recognises a headerless
        // part by it.
        out += "\r\n" + part.body + "\r\n";
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

std::string Sha1Hex(std::string_view bytes) {
    return DigestHex(bytes, EVP_sha1());
}

std::string Sha256Hex(std::string_view bytes) {
    return DigestHex(bytes, EVP_sha256());
}

// Fractions of a second are cut off: 784111777000 and 784111777999 both give "Sun, 06 Nov 1994
// 08:49:37 GMT". Day and month names follow the process's C locale, so it must stay one with
// English names.
std::string HttpDate(std::int64_t unixMillis) {
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm utc{};
    // Fills the local struct, where gmtime would share one buffer between threads.
    gmtime_r(&seconds, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// Weak and strong tags come out alike: W/"a", "b" gives a and b. An empty header gives an empty
// list.
std::vector<std::string> EntityTags(const std::string& header) {
    std::vector<std::string> tags;
    std::size_t at = 0;
    while (at <= header.size()) {
        const std::size_t end = std::min(header.find(',', at), header.size());
        std::string tag = Trim(header.substr(at, end - at));
        // The prefix must go first, or the quote test below would see "W" in front.
        if (tag.rfind("W/", 0) == 0) {
            tag = tag.substr(2);
        }
        if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') {
            tag = tag.substr(1, tag.size() - 2);
        }
        if (!tag.empty()) {
            tags.push_back(tag);
        }
        at = end + 1;
    }
    return tags;
}

} // namespace server::lrs
