/*
 * Passes each line to stderr, to a buffer of early lines and to the registered listeners. Log
 * builds the line and its stack trace first, then takes the one mutex that guards the buffer and
 * the listener list, and keeps it while the listeners run. Listeners thus hear lines one at a time
 * across threads, and a slow one holds up the other threads that log. The echo settings are
 * atomics outside that lock.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Lines kept for the first mirror, at most this many (a process without a mirror does not grow without bound).
constexpr std::size_t MAX_EARLY_LINES = 20000;

// Everything here is read and changed under mutex. keepingEarly goes from true to false once and
// does not return, which is what makes the early lines go to a single listener.
struct Listeners {
    std::recursive_mutex mutex; // a listener may write a line itself
    std::vector<std::pair<int, LogListener>> entries;
    int nextId = 1;
    bool keepingEarly = true;
    std::vector<LogLine> early;
    std::size_t earlyDropped = 0;
};

Listeners& TheListeners() {
    // Built on first use, so a line logged while other static objects are still being constructed
    // finds it ready.
    static Listeners listeners;
    return listeners;
}

std::atomic<bool> echo{true};
std::atomic<int> echoLevel{static_cast<int>(LogLevel::Info)};

std::string StackTraceText() {
    void* frames[32];
    int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    if (symbols == nullptr)
        return text;
    // The first two frames are this helper and Log itself.
    for (int i = 2; i < count; ++i) {
        text += symbols[i];
        text += '\n';
    }
    // backtrace_symbols returns one allocated block that holds the pointers and their texts, so a
    // single free releases it all.
    std::free(symbols);
    return text;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "Log";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    }
    return "Log";
}

void Log(LogLevel level, std::string_view message) {
    LogLine line{level, std::string(message), {}};
    if (level != LogLevel::Info)
        line.stackTrace = StackTraceText();
    if (echo.load() && static_cast<int>(level) >= echoLevel.load())
        std::fprintf(stderr, "[%s] %s\n", std::string(LogLevelName(level)).c_str(), line.message.c_str());
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    if (listeners.keepingEarly) {
        if (listeners.early.size() < MAX_EARLY_LINES)
            listeners.early.push_back(line);
        else
            ++listeners.earlyDropped;
    }
    // A copy, so that a listener may add or remove listeners while it is called.
    auto entries = listeners.entries;
    // Since the loop runs over the copy, a listener removed during this line may still hear it,
    // and one added during it starts with the next line.
    for (auto& [id, listener] : entries)
        if (listener)
            listener(line);
}

void LogInfo(std::string_view message) {
    Log(LogLevel::Info, message);
}
void LogWarning(std::string_view message) {
    Log(LogLevel::Warning, message);
}
void LogError(std::string_view message) {
    Log(LogLevel::Error, message);
}

int AddLogListener(LogListener listener) {
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    int id = listeners.nextId++;
    listeners.entries.emplace_back(id, std::move(listener));
    return id;
}

int AddLogListenerFromFirstLine(LogListener listener) {
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    std::vector<LogLine> early;
    std::size_t dropped = 0;
    if (listeners.keepingEarly) {
        // Switched off before the replay, so a line that the listener writes itself meanwhile is
        // not added to the buffer again.
        listeners.keepingEarly = false;
        early.swap(listeners.early);
        dropped = listeners.earlyDropped;
    }
    // Under the lock: no line of another thread can come between the earlier ones and the listener.
    for (auto& line : early)
        if (listener)
            listener(line);
    // With 20005 lines before the first such listener, it hears 20000 of them and then this
    // warning about the other 5.
    if (dropped > 0 && listener)
        listener({LogLevel::Warning,
                  "Log: " + std::to_string(dropped) + " lines after the first " + std::to_string(MAX_EARLY_LINES) +
                      " were not kept",
                  {}});
    int id = listeners.nextId++;
    listeners.entries.emplace_back(id, std::move(listener));
    return id;
}

bool LogKeepsEarlyLines() {
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    return listeners.keepingEarly;
}

void RemoveLogListener(int id) {
    auto& listeners = TheListeners();
    std::lock_guard lock(listeners.mutex);
    std::erase_if(listeners.entries, [id](const auto& entry) { return entry.first == id; });
}

void SetLogEcho(bool value) {
    echo.store(value);
}

void SetLogEchoLevel(LogLevel least) {
    echoLevel.store(static_cast<int>(least));
}

} // namespace platform
