/*
 * Checks that actions handed to MainThreadDispatcher run in queue order during an engine step. The
 * queue is static and is only emptied while the loaded scene holds the dispatcher component, so
 * the fixture clears it around each test. Actions append a word to ran, which the tests compare
 * after stepping.
 */
#include "rooms/MainThreadDispatcher.h"

#include "tests/support/EngineTest.h"

#include <stdexcept>
#include <thread>

namespace {

class MainThreadDispatcherTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MainThreadDispatcher::ExecutionQueue.clear();
        ASSERT_TRUE(LoadSceneText(R"({"objects": [{"path": "Dispatcher"}],
            "components": [{"object": "Dispatcher", "type": "MainThreadDispatcher"}]})"));
    }
    void TearDown() override {
        // Leftover actions capture the finished test object, so they must not stay for a later
        // step to run.
        MainThreadDispatcher::ExecutionQueue.clear();
        EngineTest::TearDown();
    }
    std::vector<std::string> ran;
};

TEST_F(MainThreadDispatcherTest, ActionsFromAnyThreadRunInOrderOnTheNextStep) {
    MainThreadDispatcher::ExecuteOnMainThread([this] { ran.push_back("first"); });
    // Joining before the step guarantees that "second" is queued by then, and behind "first".
    std::thread([this] { MainThreadDispatcher::ExecuteOnMainThread([this] { ran.push_back("second"); }); }).join();
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainThreadDispatcherTest, AnActionThatQueuesAnotherDoesNotDeadlock) {
    MainThreadDispatcher::ExecuteOnMainThread([this] {
        ran.push_back("outer");
        MainThreadDispatcher::ExecuteOnMainThread([this] { ran.push_back("inner"); });
    });
    Step();
    // A step runs only what was queued when it began, so "inner" has to wait for the next one.
    EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadDispatcherTest, AFailingActionIsLoggedAndTheRestRunNextStep) {
    MainThreadDispatcher::ExecuteOnMainThread([this] { ran.push_back("before"); });
    MainThreadDispatcher::ExecuteOnMainThread([] { throw std::runtime_error("boom"); });
    MainThreadDispatcher::ExecuteOnMainThread([this] { ran.push_back("after"); });
    ExpectErrorLine("a queued action failed: boom");
    Step();
    // The exception ends this step's run, but "after" keeps its place and runs ahead of "later",
    // which is queued afterwards.
    EXPECT_EQ(ran, (std::vector<std::string>{"before"}));
    MainThreadDispatcher::ExecuteOnMainThread([this] { ran.push_back("later"); });
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "after", "later"}));
}

TEST_F(MainThreadDispatcherTest, QueueOutlivesTheScene) {
    MainThreadDispatcher::ExecuteOnMainThread([this] { ran.push_back("kept"); });
    // This scene has no dispatcher, so the step below leaves the action in the queue.
    ASSERT_TRUE(LoadSceneText(R"({"objects": [{"path": "Empty"}]})"));
    Step();
    EXPECT_TRUE(ran.empty());
    ASSERT_TRUE(LoadSceneText(R"({"objects": [{"path": "Dispatcher"}],
        "components": [{"object": "Dispatcher", "type": "MainThreadDispatcher"}]})"));
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
}

} // namespace
