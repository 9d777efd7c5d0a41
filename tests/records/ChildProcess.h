#pragma once
// A child process for tests: started with arguments, its standard output read line by line with a bound, stopped by
// a signal, waited for with a bound.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace recordstest {

class ChildProcess {
public:
    // `quiet` sends the child's standard error to /dev/null.
    explicit ChildProcess(const std::vector<std::string>& args, bool quiet = false);
    ~ChildProcess(); // kills the child if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of output without its newline; empty when the child ended or `bound` passed first.
    std::optional<std::string> ReadLine(std::chrono::milliseconds bound);
    void Kill(int signal);
    // The exit code, or -signal when a signal ended it; empty when it did not end within `bound`.
    std::optional<int> Wait(std::chrono::milliseconds bound);

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffer_;
    bool reaped_ = false;
};

} // namespace recordstest
