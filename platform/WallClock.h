#pragma once
// The wall clock for timestamps (never for waits: those use the frame clock). Tests may set the time source.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

std::int64_t UnixTimeNow(); // whole seconds since 1970-01-01 UTC
// Replaces the system clock (tests); nullptr restores it.
void SetUnixTimeSource(std::function<std::int64_t()> source);
// "yyyy-MM-ddTHH:mm:ssZ" in UTC.
std::string FormatUtcTimestamp(std::int64_t unixSeconds);

} // namespace platform
