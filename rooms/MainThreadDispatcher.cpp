#include "rooms/MainThreadDispatcher.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

#include <exception>

static const platform::ComponentRegistration<MainThreadDispatcher> registration("MainThreadDispatcher");

void MainThreadDispatcher::ExecuteOnMainThread(std::function<void()> action) {
    std::lock_guard lock(queueLock);
    ExecutionQueue.push_back(std::move(action));
}

void MainThreadDispatcher::Update() {
    RunQueued();
}

void MainThreadDispatcher::RunQueued() {
    // The actions are taken out under the lock and run after it is released: an action that queues another one
    // would otherwise wait for the lock it holds.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(queueLock);
        batch.swap(ExecutionQueue);
    }
    while (!batch.empty()) {
        std::function<void()> action = std::move(batch.front());
        batch.pop_front();
        bool failed = true;
        try {
            if (action)
                action();
            failed = false;
        } catch (const std::exception& failure) {
            platform::LogError(std::string("Dispatcher: a queued action failed: ") + failure.what());
        } catch (...) {
            platform::LogError("Dispatcher: a queued action failed");
        }
        if (failed) {
            // What was still waiting runs at the next step, ahead of what was queued since.
            std::lock_guard lock(queueLock);
            ExecutionQueue.insert(ExecutionQueue.begin(), std::make_move_iterator(batch.begin()),
                                  std::make_move_iterator(batch.end()));
            return;
        }
    }
}
