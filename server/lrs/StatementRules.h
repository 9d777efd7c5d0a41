#pragma once
// The checks the store applies to each incoming statement: the fields xAPI 1.0.3 requires and the forms of ids,
// IRIs, mailboxes, timestamps and scores. Used by the request handler before anything is stored.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace server::lrs {

// Empty when the statement may be stored; otherwise what is wrong, e.g. "verb.id is not an IRI".
std::optional<std::string> CheckStatement(const nlohmann::ordered_json& statement);

bool IsIri(const std::string& text);
// Milliseconds since 1970 (UTC) of an ISO 8601 date-time with a zone ("Z" or "+01:00"); empty when malformed.
std::optional<std::int64_t> ParseTimestamp(const std::string& text);
// "yyyy-MM-ddTHH:mm:ss.fffZ"
std::string FormatTimestamp(std::int64_t unixMillis);

} // namespace server::lrs
