#pragma once
// The queue through which the handling of room messages shows its effects: any thread appends actions, and the
// dispatcher's frame step runs them in order on the main thread. The queue outlives scenes.

#include "platform/Component.h"

#include <deque>
#include <functional>
#include <mutex>

class MainThreadDispatcher : public platform::Component {
public:
    static inline std::deque<std::function<void()>> ExecutionQueue;
    static inline std::mutex queueLock;

    static void ExecuteOnMainThread(std::function<void()> action);
    void Update() override;
    // Runs what is queued now; an action queued meanwhile (also by a running action) waits for the next step.
    static void RunQueued();
};
