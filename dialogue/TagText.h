#pragma once
// Text helpers of the line and choice tags: splitting at a separator, trimming, whole numbers, name replacement.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tagtext {

std::string Trim(std::string_view text);
// Every part between the separators, empty parts included ("a::b" gives three parts).
std::vector<std::string> Split(std::string_view text, char separator);
// A decimal integer with an optional sign and nothing else; nullopt otherwise (also beyond 32 bits).
std::optional<int> WholeNumber(std::string_view text);
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with);
std::string ToLower(std::string text); // ASCII letters only

// A tag "key:value" split at every colon with both parts trimmed. Writes "Tag could not be parsed: " + tag when the
// tag does not have exactly two parts; nullopt when it has no value at all (no colon).
struct KeyValue {
    std::string key;
    std::string value;
};
std::optional<KeyValue> ParseTag(const std::string& tag);

} // namespace tagtext
