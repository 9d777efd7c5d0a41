/*
 * Turns raw tag text into a trimmed key and value, with number, case and replacement helpers
 * beside that. ParseTag is built on Split and Trim, while the other functions stand alone. Results
 * are new values, so a caller's text is not altered.
 */
#include "dialogue/TagText.h"

#include "platform/Log.h"

#include <charconv>

namespace tagtext {

std::string Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(space);
    // For " ab " first is 1 and last is 2, so 2 characters are kept.
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // The rest counts as a part even when empty: "a:" gives "a" and "", and an empty text
            // gives one empty part.
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<int> WholeNumber(std::string_view text) {
    // from_chars accepts a minus sign but no plus, so a leading plus is removed first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first non-digit: "12a" yields 12 with end before the "a" and is refused
    // here.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // An empty text is found at every position, so the loop below would not end.
    if (what.empty())
        return text;
    // The search resumes behind the inserted text, so replacing "a" with "aa" still ends.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

std::string ToLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::optional<KeyValue> ParseTag(const std::string& tag) {
    std::vector<std::string> parts = Split(tag, ':');
    if (parts.size() != 2)
        platform::LogError("Tag could not be parsed: " + tag);
    // More than two parts are logged but accepted: "a:b:c" gives key "a" and value "b".
    if (parts.size() < 2)
        return std::nullopt;
    return KeyValue{Trim(parts[0]), Trim(parts[1])};
}

} // namespace tagtext
