#pragma once
// The browser build has no stack walker: log lines of errors carry no stack trace there.

#include <cstddef>

inline int backtrace(void**, int) {
    return 0;
}
inline char** backtrace_symbols(void* const*, int) {
    return nullptr;
}
