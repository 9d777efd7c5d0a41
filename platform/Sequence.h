#pragma once
// Timed sequences: C++20 coroutines that a component starts and owns. Starting one runs it at once up to its first
// co_await; the frame loop resumes it (after every component's per-frame step) when what it waits for has happened.
// Waits: WaitSeconds, NextFrame, WaitUntil, PlayAndWait / WaitForAnimation, a Completion, or another Sequence.

#include "platform/Coroutine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace platform {

class Animator;

// The clock the waits read: integer microsecond ticks (no float drift) and the frame number.
struct FrameClock {
    std::int64_t ticks = 0;
    std::uint64_t frame = 0;
};
const FrameClock& CurrentClock(); // the running engine's clock (a still one when there is no engine)
std::int64_t SecondsToTicks(double seconds);

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Ticks, Condition };

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        std::int64_t waitTicks = 0;  // resume when the clock reaches it
        std::uint64_t waitFrame = 0; // frame in which the wait began: never resume in the same frame
        std::function<bool()> condition;
        promise_type* child = nullptr; // the sequence this one awaits, if any
        std::coroutine_handle<> continuation;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool done() const { return !handle_ || handle_.done(); }
    // Resumes the innermost awaited step when its wait is over; the frame loop calls this once per frame.
    void Tick();

    // co_await on another sequence: this one goes on when that one has ended.
    bool await_ready() const { return done(); }
    void await_suspend(Handle parent);
    void await_resume() const {}

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Awaitables. Each is used as `co_await platform::WaitSeconds(1);` inside a function returning platform::Sequence.
struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const {}
};

struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const {}
};

// Checked right away and then once per frame; the wait ends the first time the condition holds.
// WARNING: g++ 12 destroys a lambda that is written inside a co_await expression more than once, so a lambda that
// captures by value (a shared_ptr, a string) is refused here: name it first, then `co_await WaitUntil(ready);`.
// Lambdas that capture only references or `this` are safe to write inline.
template <class F>
concept SafeWaitCondition =
    std::is_lvalue_reference_v<F> || std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>> ||
    std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

struct WaitUntil {
    template <class F>
    requires SafeWaitCondition<F>
    explicit WaitUntil(F&& c) : condition(std::forward<F>(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Sequence::Handle handle);
    void await_resume() const {}
};

// The animation wait: pause for the length of the animator's current state, read now.
WaitSeconds WaitForAnimation(const Animator& animator);
// Plays the state, then waits as WaitForAnimation does.
WaitSeconds PlayAndWait(Animator& animator, const std::string& state);

struct CompletionDone {};

// A one-shot result that another piece of code (a network client, on the main thread) completes; a sequence that
// awaits it goes on in the frame loop's next sequence step and receives the value. Copies share one state.
template <class T = CompletionDone> class Completion {
public:
    Completion() : state_(std::make_shared<State>()) {}
    void Complete(T value) const {
        if (!state_->value)
            state_->value = std::move(value);
    }
    bool IsDone() const { return state_->value.has_value(); }
    const std::optional<T>& value() const { return state_->value; }

    bool await_ready() const { return IsDone(); }
    void await_suspend(Sequence::Handle handle) const {
        auto state = state_;
        auto ready = [state] { return state->value.has_value(); };
        WaitUntil wait(ready);
        wait.await_suspend(handle);
    }
    T await_resume() const { return *state_->value; }

private:
    struct State {
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
};

} // namespace platform
