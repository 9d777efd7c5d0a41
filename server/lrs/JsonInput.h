#pragma once
// JSON from clients, read with a bound on nesting: the depth is counted over the raw text before any JSON value is
// built, so no later copy, check or destruction of the value can recurse deeper than MAX_JSON_DEPTH.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace server::lrs {

constexpr int MAX_JSON_DEPTH = 64;

// The nesting depth of arrays and objects in `text` (strings are skipped), counting at most up to `limit` + 1.
int JsonNestingDepth(std::string_view text, int limit = MAX_JSON_DEPTH);

// The parsed value, or empty with `problem` set ("nested deeper than 64 levels" or "not JSON").
std::optional<nlohmann::ordered_json> ParseClientJson(std::string_view text, std::string& problem);

} // namespace server::lrs
