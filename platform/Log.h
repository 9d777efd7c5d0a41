#pragma once
// The one log of the app: info, warning and error lines, each handed to every listener with its level and a stack
// trace text (the diagnostics file and the tests listen). Safe to call from any thread.

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string message;
    std::string stackTrace; // filled for warnings and errors; empty for info lines
};

using LogListener = std::function<void(const LogLine&)>;

void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void Log(LogLevel level, std::string_view message);

// Listeners are called on the thread that wrote the line, in the order they were added. Returns an id for removal.
int AddLogListener(LogListener listener);
// The same, for a mirror that starts after the first lines were written: the lines of the process so far are kept
// from its very first one until the first such listener is added, which hears them at once, in order, before any
// later line; from then on no lines are kept. Later such listeners hear only what comes after them.
int AddLogListenerFromFirstLine(LogListener listener);
// Whether the lines are still being kept for such a listener (none was added yet).
bool LogKeepsEarlyLines();
void RemoveLogListener(int id);

// Whether lines are also written to stderr (on by default; the test fixture turns it off).
void SetLogEcho(bool echo);
// The least level written to stderr when echo is on (Info by default: every line). Listeners get every line anyway.
void SetLogEchoLevel(LogLevel least);

// "Log", "Warning" or "Error": the type names the diagnostics file writes.
std::string_view LogLevelName(LogLevel level);

} // namespace platform
