/*
 * Supplies Unix time from the system clock or a replacement source, and formats it as UTC text.
 * One mutex guards the source for both reading and replacing it.
 */
#include "platform/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace platform {
namespace {
std::mutex sourceMutex;
std::function<std::int64_t()>& Source() {
    static std::function<std::int64_t()> source;
    return source;
}
} // namespace

std::int64_t UnixTimeNow() {
    {
        std::lock_guard lock(sourceMutex);
        // The source runs with the mutex held, so it must not call UnixTimeNow or
        // SetUnixTimeSource itself.
        if (Source())
            return Source()();
    }
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void SetUnixTimeSource(std::function<std::int64_t()> source) {
    std::lock_guard lock(sourceMutex);
    Source() = std::move(source);
}

std::string FormatUtcTimestamp(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    if (gmtime_r(&t, &utc) == nullptr)
        return "1970-01-01T00:00:00Z";
    char buffer[64];
    // tm counts years from 1900 and months from 0, hence the additions.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return buffer;
}

} // namespace platform
