/*
 * Turns arbitrary bytes into text that can stand inside a JSON string, and checks number literals
 * by walking the grammar. EscapeJsonString moves through its input and asks Utf8Length about a
 * byte of 0x80 or above, and the answer decides between copying a whole sequence and replacing one
 * byte. IsJsonNumber works alone with a single forward index. None of them keeps state between
 * calls.
 */
#include "platform/JsonText.h"

#include <cctype>

namespace platform {

namespace {

// Length of the well-formed UTF-8 sequence starting at text[at], or 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    // The caller must pass a position below text.size(), since this byte is read unchecked. The
    // lead byte gives the length, its own payload bits and the smallest code that needs that
    // length.
    const auto c = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    if (c < 0x80) {
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        length = 2;
        minimum = 0x80;
        code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        code = c & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    // Each further byte must have the form 10xxxxxx and adds six bits: C3 A9 starts with 3 and
    // ends as 3 * 64 + 0x29 = 0xE9.
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return 0;
    }
    return length;
}

} // namespace

std::string EscapeJsonString(std::string_view text) {
    constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += HEX[c >> 4];
                out += HEX[c & 0xF];
            } else if (c >= 0x80) {
                const std::size_t length = Utf8Length(text, i);
                if (length == 0) {
                    // Only one byte is skipped, so a good character after a broken sequence
                    // survives: E2 82 41 gives two replacement characters and then A.
                    out += "\xEF\xBF\xBD";
                    ++i;
                    continue;
                }
                out.append(text.substr(i, length));
                i += length;
                // Goes on with the for loop, past the ++i below, because i already stands after
                // the sequence.
                continue;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    return out;
}

bool IsJsonNumber(std::string_view text) {
    std::size_t i = 0;
    const auto digit = [&](std::size_t at) {
        return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
    };
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    if (!digit(i)) {
        return false;
    }
    // A leading zero ends the integer part, so for 01 the index stays at the 1 and the final
    // comparison fails.
    if (text[i] == '0') {
        ++i;
    } else {
        while (digit(i)) {
            ++i;
        }
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digit(i)) {
            return false;
        }
        while (digit(i)) {
            ++i;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (!digit(i)) {
            return false;
        }
        while (digit(i)) {
            ++i;
        }
    }
    return i == text.size();
}

} // namespace platform
