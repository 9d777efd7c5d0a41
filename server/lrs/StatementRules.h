#pragma once
// The checks the store applies to each incoming statement: every property the xAPI 1.0.3 data model defines, with
// the forms of ids, IRIs, mailboxes, language maps, timestamps, durations and scores, and no property it does not.
// Used by the request handler before anything is stored.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace server::lrs {

constexpr const char* VOIDED_VERB = "http://adlnet.gov/expapi/verbs/voided";

// Empty when the statement may be stored; otherwise what is wrong, e.g. "verb.id is not an IRI".
std::optional<std::string> CheckStatement(const nlohmann::ordered_json& statement);
// The same for an Agent or Group given on its own (a query parameter, a document's agent).
std::optional<std::string> CheckAgent(const nlohmann::ordered_json& agent);

bool IsIri(const std::string& text);
// Milliseconds since 1970 (UTC) of an ISO 8601 date-time with a zone ("Z" or "+01:00"); empty when malformed.
std::optional<std::int64_t> ParseTimestamp(const std::string& text);
// "yyyy-MM-ddTHH:mm:ss.fffZ"
std::string FormatTimestamp(std::int64_t unixMillis);

} // namespace server::lrs
