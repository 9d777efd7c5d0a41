#pragma once
// The coroutine support of the standard library. The browser build's library (Emscripten's libc++ of clang 14)
// has it only as <experimental/coroutine>; there the names the sequences use are brought into std.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
