/*
 * Turns ISO 8601 date-times into milliseconds since 1970-01-01 UTC and back. Parsing reads fixed
 * positions up to the seconds, then an optional fraction and zone, and hands the date to a day
 * count; formatting runs the same calendar arithmetic backwards. Both count years from March, so
 * the leap day falls at the year's end, and share 719468, the days from 0000-03-01 to 1970-01-01.
 * Text that does not fit gives an empty result.
 */
#include "server/lrs/StatementRules.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace server::lrs {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February belong to the year before: 1970-01-01 becomes year 1969, era 4, yoe
    // 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    // Subtracting 399 first makes the division round down for negative years, so yoe stays within
    // 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool ReadNumber(const std::string& text, std::size_t at, std::size_t digits, int& out) {
    if (at + digits > text.size()) {
        return false;
    }
    for (std::size_t i = at; i < at + digits; ++i) {
        // from_chars alone would accept a minus sign, or stop at a later non-digit and still
        // succeed.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return std::from_chars(text.data() + at, text.data() + at + digits, out).ec == std::errc();
}

} // namespace

std::optional<std::int64_t> ParseTimestamp(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length check has to stand before text[4]: the first ReadNumber has only proved that four
    // characters exist.
    if (!ReadNumber(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !ReadNumber(text, 5, 2, month) ||
        text[7] != '-' || !ReadNumber(text, 8, 2, day) || (text[10] != 'T' && text[10] != 't') ||
        !ReadNumber(text, 11, 2, hour) || text[13] != ':' || !ReadNumber(text, 14, 2, minute) || text[16] != ':' ||
        !ReadNumber(text, 17, 2, second)) {
        return std::nullopt;
    }
    // Second 60 admits a leap second; 23:59:60 gives the same value as 00:00:00 of the next day.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    std::size_t at = 19;
    std::int64_t millis = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            // Digits past the third are dropped, not rounded, and a short fraction is padded
            // below: .123987 gives 123 and .5 gives 500.
            if (digits < 3) {
                millis = millis * 10 + (text[at] - '0');
            }
            ++digits;
            ++at;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        for (int i = digits; i < 3; ++i) {
            millis *= 10;
        }
    }
    std::int64_t offsetMinutes = 0;
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z') && at + 1 == text.size()) {
        offsetMinutes = 0;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-') && at + 6 == text.size() &&
               text[at + 3] == ':') {
        int offsetHour = 0, offsetMinute = 0;
        if (!ReadNumber(text, at + 1, 2, offsetHour) || !ReadNumber(text, at + 4, 2, offsetMinute) || offsetHour > 23 ||
            offsetMinute > 59) {
            return std::nullopt;
        }
        if (text[at] == '-' && offsetHour == 0 && offsetMinute == 0) {
            return std::nullopt; // "-00:00" means an unknown offset, which a stored time cannot have
        }
        offsetMinutes = (offsetHour * 60 + offsetMinute) * (text[at] == '-' ? -1 : 1);
    } else if (at == text.size()) {
        // A date-time without a zone is read as UTC, as many stores do.
        offsetMinutes = 0;
    } else {
        return std::nullopt;
    }
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The offset is subtracted to reach UTC: 12:00:00+02:00 becomes 10:00:00Z.
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    return seconds * 1000 + millis;
}

std::string FormatTimestamp(std::int64_t unixMillis) {
    std::int64_t seconds = unixMillis / 1000;
    std::int64_t millis = unixMillis % 1000;
    // Division rounds toward zero, so times before 1970 borrow from the next larger unit, here and
    // for the days: -1 becomes 999 ms of second -1, printed as 1969-12-31T23:59:59.999Z.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    char buffer[40];
    // The fixed width makes the texts for years 0000 to 9999 sort in time order.
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ",
                  static_cast<long long>(y + (m <= 2 ? 1 : 0)), m, d, static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest % 3600 / 60), static_cast<long long>(rest % 60),
                  static_cast<long long>(millis));
    return buffer;
}

} // namespace server::lrs
