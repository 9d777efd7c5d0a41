#pragma once
// Helpers of the records tests: the repository folder, running a command for its output, and polling with a bound.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace recordstest {

inline std::string SourceDir() {
    if (const char* dir = std::getenv("LARKMOOR_SOURCE_DIR"); dir != nullptr && *dir != '\0') {
        return dir;
    }
    return LARKMOOR_SOURCE_DIR;
}

// Runs a shell command and returns its standard output; `status` gets the exit status.
inline std::string RunCommand(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, n);
    }
    status = ::pclose(pipe);
    return output;
}

// Calls `step` until `done` holds or `bound` of real time has passed (network replies arrive in real time).
inline bool PollUntil(const std::function<bool()>& done, const std::function<void()>& step,
                      std::chrono::milliseconds bound = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

} // namespace recordstest
