#pragma once
// TODO: stands in for the app's log until it is in the tree; every caller moves to platform/Log.h then.

#include <cstdio>
#include <string>
#include <string_view>

namespace platform::pendinglog {

inline void Write(const char* level, std::string_view message) {
    std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(message.size()), message.data());
}
inline void LogInfo(std::string_view message) {
    Write("Log", message);
}
inline void LogWarning(std::string_view message) {
    Write("Warning", message);
}
inline void LogError(std::string_view message) {
    Write("Error", message);
}

} // namespace platform::pendinglog
