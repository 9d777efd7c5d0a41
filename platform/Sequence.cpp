/*
 * Drives timed sequences by polling. Each co_await on a wait records in the coroutine's promise
 * what it waits for, and a later Tick on the outermost sequence compares that record with the
 * current clock. Sequences that await each other form a chain through child and continuation: Tick
 * follows it down to resume the innermost one, and a finished child hands control back up.
 */
#include "platform/Sequence.h"

#include "platform/Log.h"
#include "platform/Visuals.h"

#include <cmath>

namespace platform {

std::int64_t SecondsToTicks(double seconds) {
    if (!(seconds > 0)) // also catches NaN
        return 0;
    // The cap keeps the product within 64 bits: 1e9 seconds become 1e15 ticks, and infinity ends
    // here too. An ordinary 1.5 gives 1500000.
    if (seconds > 1e9)
        seconds = 1e9;
    return std::llround(seconds * 1e6);
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle handle) noexcept {
    auto continuation = handle.promise().continuation;
    if (!continuation)
        return std::noop_coroutine();
    // The parent goes on at once, in the same frame step as the child's end.
    Handle::from_address(continuation.address()).promise().child = nullptr;
    return continuation;
}

void Sequence::promise_type::unhandled_exception() {
    // The exception goes no further: the coroutine still reaches its final suspend, so an awaiting
    // parent continues as after a normal end.
    LogError("Sequence: a timed sequence ended with an exception");
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_)
        handle_.destroy();
}

void Sequence::Tick() {
    if (done())
        return;
    promise_type* innermost = &handle_.promise();
    while (innermost->child != nullptr)
        innermost = innermost->child;
    const FrameClock& clock = CurrentClock();
    bool ready = false;
    switch (innermost->waitKind) {
    case WaitKind::None:
        ready = false;
        break;
    case WaitKind::Frame:
        ready = clock.frame > innermost->waitFrame;
        break;
    case WaitKind::Ticks:
        // The frame test makes even a wait of zero seconds last until a later frame.
        ready = clock.frame > innermost->waitFrame && clock.ticks >= innermost->waitTicks;
        break;
    case WaitKind::Condition:
        ready = clock.frame > innermost->waitFrame && innermost->condition && innermost->condition();
        break;
    }
    if (!ready)
        return;
    // Cleared before resuming, because the resumed code may record its next wait in this same
    // promise, or a parent that goes on may destroy it.
    innermost->waitKind = WaitKind::None;
    innermost->condition = nullptr;
    Handle::from_promise(*innermost).resume();
}

void Sequence::await_suspend(Handle parent) {
    parent.promise().child = &handle_.promise();
    handle_.promise().continuation = parent;
}

void WaitSeconds::await_suspend(Sequence::Handle handle) const {
    auto& promise = handle.promise();
    const FrameClock& clock = CurrentClock();
    promise.waitKind = Sequence::WaitKind::Ticks;
    promise.waitFrame = clock.frame;
    promise.waitTicks = clock.ticks + SecondsToTicks(seconds);
}

void NextFrame::await_suspend(Sequence::Handle handle) const {
    auto& promise = handle.promise();
    promise.waitKind = Sequence::WaitKind::Frame;
    promise.waitFrame = CurrentClock().frame;
}

void WaitUntil::await_suspend(Sequence::Handle handle) {
    auto& promise = handle.promise();
    promise.waitKind = Sequence::WaitKind::Condition;
    promise.waitFrame = CurrentClock().frame;
    promise.condition = std::move(condition);
}

WaitSeconds WaitForAnimation(const Animator& animator) {
    return WaitSeconds(animator.GetCurrentStateLength());
}

WaitSeconds PlayAndWait(Animator& animator, const std::string& state) {
    // Play must come first, since the length is read from the animator's current state.
    animator.Play(state);
    return WaitForAnimation(animator);
}

} // namespace platform
