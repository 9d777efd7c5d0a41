#include "platform/Engine.h"
#include "tests/platform/PlatformTest.h"

#include <memory>
#include <type_traits>

namespace {

// Counts the frames of sequences that are still alive, to show that ending a component releases them.
struct FrameGuard {
    static inline int alive = 0;
    FrameGuard() { ++alive; }
    ~FrameGuard() { --alive; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

class Sequencer : public platform::Component {
public:
    std::vector<std::string> steps;
    platform::Animator* animator = nullptr;
    bool gate = false;

    platform::Sequence Timed(std::string name, double seconds) {
        FrameGuard guard;
        steps.push_back(name + " start " + Now());
        co_await platform::WaitSeconds(seconds);
        steps.push_back(name + " end " + Now());
    }
    platform::Sequence Frames() {
        steps.push_back("frame " + std::to_string(platform::Engine::Current()->frameCount()));
        co_await platform::NextFrame();
        steps.push_back("frame " + std::to_string(platform::Engine::Current()->frameCount()));
    }
    platform::Sequence Animated() {
        co_await platform::PlayAndWait(*animator, "Up");
        steps.push_back("up done " + Now());
    }
    platform::Sequence Gated() {
        co_await platform::WaitUntil([this] { return gate; });
        steps.push_back("gate open");
    }
    // A condition that holds a reference count, named before the co_await as WaitUntil requires.
    platform::Sequence Counted(std::shared_ptr<int> shared) {
        auto ready = [shared] { return *shared == 2; };
        co_await platform::WaitUntil(ready);
        steps.push_back("counted " + std::to_string(shared.use_count()));
    }
    platform::Sequence Outer() {
        steps.push_back("outer start");
        co_await Timed("inner", 0.1);
        steps.push_back("outer end " + Now());
    }
    platform::Sequence Reply(platform::Completion<int> reply) {
        int value = co_await reply;
        steps.push_back("reply " + std::to_string(value));
    }
    platform::Sequence StopsEverything() {
        co_await platform::NextFrame();
        StopAllSequences();
        steps.push_back("stopper went on");
    }
    static std::string Now() { return std::to_string(static_cast<long long>(platform::Time() * 1000 + 0.5)) + "ms"; }
};

const platform::ComponentRegistration<Sequencer> sequencerType("Sequencer", [](auto& type) {
    type.Field("animator", &Sequencer::animator);
});

const char* SCENE = R"({"objects": [{"path": "S", "animator": {"states": {"Idle": 0, "Up": 0.3}}}],
    "components": [{"object": "S", "type": "Sequencer", "fields": {"animator": "S"}}]})";

} // namespace

class SequenceTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(LoadSceneText(SCENE));
        sequencer = Find<Sequencer>();
        frameSeconds = 0.1;
    }
    Sequencer* sequencer = nullptr;
};

TEST_F(SequenceTest, SecondsRunOnTheVirtualClockWithoutDrift) {
    sequencer->StartSequence(sequencer->Timed("a", 0.5));
    sequencer->StartSequence(sequencer->Timed("b", 0.3));
    EXPECT_EQ(sequencer->steps, (std::vector<std::string>{"a start 0ms", "b start 0ms"}));
    Step(3);
    EXPECT_EQ(sequencer->steps.back(), "b end 300ms");
    Step(1);
    EXPECT_EQ(sequencer->steps.size(), 3u);
    Step(1); // five frames of 0.1 s make exactly 0.5 s
    EXPECT_EQ(sequencer->steps.back(), "a end 500ms");
    EXPECT_EQ(sequencer->runningSequences(), 0);
}

TEST_F(SequenceTest, NextFrameAnimationAndCondition) {
    sequencer->StartSequence(sequencer->Frames());
    Step();
    EXPECT_EQ(sequencer->steps, (std::vector<std::string>{"frame 0", "frame 1"}));
    sequencer->steps.clear();
    sequencer->StartSequence(sequencer->Animated());
    EXPECT_EQ(StateOf("S"), "Up"); // the play request happens at once
    Step(2);
    EXPECT_TRUE(sequencer->steps.empty());
    Step(1);
    EXPECT_EQ(sequencer->steps, (std::vector<std::string>{"up done 400ms"}));
    sequencer->StartSequence(sequencer->Gated());
    Step(5);
    EXPECT_EQ(sequencer->steps.size(), 1u);
    sequencer->gate = true;
    Step();
    EXPECT_EQ(sequencer->steps.back(), "gate open");
}

// g++ 12 destroys a lambda written inside a co_await expression more than once; WaitUntil refuses such a lambda
// when destroying it twice would do harm, and a named one keeps its captures counted right.
TEST_F(SequenceTest, ConditionCapturesSurviveTheWait) {
    auto shared = std::make_shared<int>(1);
    auto byValue = [shared] { return true; };
    auto byReference = [&shared] { return true; };
    static_assert(!std::is_constructible_v<platform::WaitUntil, decltype(byValue)>);
    static_assert(std::is_constructible_v<platform::WaitUntil, decltype(byValue)&>);
    static_assert(std::is_constructible_v<platform::WaitUntil, decltype(byReference)>);
    sequencer->StartSequence(sequencer->Counted(shared));
    Step(2);
    *shared = 2;
    Step();
    // The test's copy and byValue's, the sequence's parameter and the named lambda's capture.
    EXPECT_EQ(sequencer->steps, (std::vector<std::string>{"counted 4"}));
    EXPECT_EQ(shared.use_count(), 2);
}

TEST_F(SequenceTest, AwaitedSequenceAndCompletion) {
    sequencer->StartSequence(sequencer->Outer());
    Step(1);
    EXPECT_EQ(sequencer->steps,
              (std::vector<std::string>{"outer start", "inner start 0ms", "inner end 100ms", "outer end 100ms"}));
    platform::Completion<int> reply;
    sequencer->StartSequence(sequencer->Reply(reply));
    Step(3);
    EXPECT_EQ(sequencer->steps.back(), "outer end 100ms");
    // A network client completes it on the main thread; the sequence goes on in the next frame's sequence step.
    engine().Post([reply] { reply.Complete(42); });
    Step();
    EXPECT_EQ(sequencer->steps.back(), "reply 42");
}

TEST_F(SequenceTest, SequencesEndWithTheirComponent) {
    for (int i = 0; i < 3; ++i)
        sequencer->StartSequence(sequencer->Timed("t", 10));
    EXPECT_EQ(FrameGuard::alive, 3);
    ASSERT_TRUE(LoadScene("Other"));
    EXPECT_EQ(FrameGuard::alive, 0);
    Step(200);
}

TEST_F(SequenceTest, StoppingFromInsideASequenceIsSafe) {
    sequencer->StartSequence(sequencer->Timed("long", 5));
    sequencer->StartSequence(sequencer->StopsEverything());
    Step();
    EXPECT_EQ(sequencer->steps.back(), "stopper went on"); // runs on to its next wait
    EXPECT_EQ(sequencer->runningSequences(), 0);
    EXPECT_EQ(FrameGuard::alive, 0);
    Step(100);
    EXPECT_EQ(sequencer->steps.size(), 2u);
}
