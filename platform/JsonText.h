#pragma once
// Helpers for code that writes JSON as text: escaping a text for a place inside a JSON string, and telling whether
// a text is a JSON number literal.

#include <string>
#include <string_view>

namespace platform {

// The text as it may stand between the double quotes of a JSON string: quote, backslash and control characters
// escaped, bytes that are not UTF-8 replaced by U+FFFD. Other characters (non-ASCII included) stay as they are.
std::string EscapeJsonString(std::string_view text);
// True for a JSON number literal such as 0, -2, 3.5 or 1e3 (no blanks, no leading "+", no leading zeros).
bool IsJsonNumber(std::string_view text);

} // namespace platform
