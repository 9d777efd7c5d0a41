#pragma once
// std::from_chars and std::to_chars for float and double, which the browser build's standard library (libc++ of
// clang 14) lacks. Included before every source of that build; the desktop's library has its own. Texts are read as
// from_chars reads them in the general format (no leading blank or plus sign, no hexadecimal prefix) and written as
// to_chars writes them: the shortest text that reads back as the same value.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

template <class T> inline from_chars_result LarkmoorFloatFromChars(const char* first, const char* last, T& value) {
    if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
        return {first, errc::invalid_argument};
    std::string text(first, last);
    if (text.find_first_of("xX") != std::string::npos)
        text.erase(text.find_first_of("xX"));
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE)
        return {stop, errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return LarkmoorFloatFromChars(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return LarkmoorFloatFromChars(first, last, value);
}

// The shortest scientific text of the value that reads back as the same value ("1.5e+00").
template <class T> inline std::string LarkmoorShortestScientific(T value) {
    char buffer[64];
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        if (static_cast<T>(std::strtod(buffer, nullptr)) == value)
            break;
    }
    return buffer;
}

// The shortest plain or scientific text (the plain one on a tie), as to_chars without a format writes it.
template <class T> inline std::string LarkmoorShortest(T value) {
    const std::string scientific = LarkmoorShortestScientific(value);
    char buffer[400];
    std::string plain;
    for (int precision = 0; precision <= 60; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*f", precision, static_cast<double>(value));
        if (static_cast<T>(std::strtod(buffer, nullptr)) == value) {
            plain = buffer;
            break;
        }
    }
    // to_chars writes "1e+10" where printf writes "1.e+10" never, but keeps the exponent's two digits.
    if (plain.empty() || plain.size() > scientific.size())
        return scientific;
    return plain;
}

template <class T> inline to_chars_result LarkmoorToChars(char* first, char* last, T value, bool scientificOnly) {
    const std::string text = scientificOnly ? LarkmoorShortestScientific(value) : LarkmoorShortest(value);
    if (static_cast<std::size_t>(last - first) < text.size())
        return {last, errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), errc()};
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    return LarkmoorToChars(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return LarkmoorToChars(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return LarkmoorToChars(first, last, value, format == chars_format::scientific);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return LarkmoorToChars(first, last, value, format == chars_format::scientific);
}

} // namespace std
