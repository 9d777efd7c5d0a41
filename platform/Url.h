#pragma once
// Builds request URLs: every path segment and query value that comes from outside (a typed name, a code, a JSON
// agent) is percent-encoded here, so it cannot change what the URL points at.

#include <string>
#include <string_view>

namespace platform {

// Encodes every byte except the unreserved characters A-Z a-z 0-9 - . _ ~
std::string PercentEncode(std::string_view text);
// Decodes %XX sequences and, in query text, '+' as a blank; a malformed escape is kept as it stands.
std::string PercentDecode(std::string_view text, bool plusIsSpace = false);

// Percent-encodes the bytes that may not stand in a URL at all (controls, blank, " < > \ ^ ` { | } and non-ASCII),
// leaving reserved characters and existing %XX escapes as they are. The HTTP client applies it to every URL, so a
// URL composed with a JSON query value still goes out well-formed.
std::string EncodeUrlText(std::string_view url);

class UrlBuilder {
public:
    // `base` is trusted text: scheme, host, optional port and path, e.g. "http://127.0.0.1:8443/xapi".
    explicit UrlBuilder(std::string base);
    UrlBuilder& Path(std::string_view segment);
    UrlBuilder& Query(std::string_view name, std::string_view value);
    std::string Build() const;

private:
    std::string url_;
    bool hasQuery_ = false;
};

} // namespace platform
