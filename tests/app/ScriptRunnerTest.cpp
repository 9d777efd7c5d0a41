// The script runner on the headless engine: each command, the failure lines with their numbers, and the result.

#include "app/larkmoor/ScriptRunner.h"

#include "dialogue/ContinueButton.h"
#include "platform/Log.h"
#include "tests/support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A panel with a button that hides it, a label, an input field for whole numbers and an animator.
constexpr const char* SCENE = R"({
  "objects": [
    {"path": "Canvas"},
    {"path": "Canvas/Panel", "panel": {"color": "#FFFFFF"}},
    {"path": "Canvas/Panel/Close", "button": {}, "image": {"sprite": ""}},
    {"path": "Canvas/Panel/Title", "text": {"text": "Hello there"}},
    {"path": "Canvas/Field", "inputField": {"contentType": "integer", "characterLimit": 3}},
    {"path": "Canvas/Hidden", "active": false},
    {"path": "Canvas/Continue", "button": {}, "image": {"sprite": ""}}
  ],
  "components": [{"object": "Canvas/Continue", "type": "ContinueButton"}],
  "bindings": [
    {"object": "Canvas/Panel/Close", "event": "click", "target": "Canvas/Panel", "operation": "SetActive",
     "argument": false}
  ]
})";

// Each test gets a new engine with SCENE loaded, plays a few script lines on it, and checks the
// returned counts, the text in output or the state the engine is left in. Loading the scene takes
// no frame, so engine time and frame counts after a run follow from the script's own commands.
class ScriptRunnerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // the objects of SCENE being there.
        ASSERT_TRUE(LoadSceneText(SCENE));
    }
    // Runs the script on a new runner at 0.02 s a frame. The engine is the fixture's, so its state
    // carries over from one call to the next, while output is emptied first and holds the last run
    // alone. Failure lines start with the name given here, test.script.
    larkmoorapp::ScriptResult Play(const std::string& script) {
        larkmoorapp::ScriptRunner runner(engine());
        runner.frameSeconds = 0.02;
        output.str({});
        return runner.Run(script, "test.script", output);
    }
    std::ostringstream output;
};

TEST_F(ScriptRunnerTest, PassingScriptReportsNoFailure) {
    // Typing 12a3 leaves 123: the field takes whole numbers, so the letter is dropped, and the
    // three digits just fill its limit of 3. The tap fires the click binding of SCENE, which calls
    // SetActive(false) on the panel; the last line sees the effect.
    auto result = Play("# a comment\n"
                       "\n"
                       "expect-text Canvas/Panel/Title Hello there\n"
                       "expect-shown Canvas/Panel\n"
                       "expect-hidden Canvas/Hidden\n"
                       "type Canvas/Field 12a3\n"
                       "expect-text Canvas/Field 123\n"
                       "tap Canvas/Panel/Close\n"
                       "expect-hidden Canvas/Panel\n");
    EXPECT_TRUE(result.ok()) << output.str();
    // Of the nine script lines, the comment and the blank one are not counted, which leaves seven.
    EXPECT_EQ(result.lines, 7);
    EXPECT_EQ(output.str(), "");
}

// The failures range from unmet expectations to commands that cannot be parsed. None of them ends
// the run, because stopAtFirstFailure is left at its default here.
TEST_F(ScriptRunnerTest, EveryFailedLineIsReportedWithItsNumberAndTheRunGoesOn) {
    auto result = Play("expect-text Canvas/Panel/Title Goodbye\n" // 1: wrong text
                       "expect-hidden Canvas/Panel\n"             // 2: it is shown
                       "tap Canvas/Nowhere\n"                     // 3: no object
                       "tap Canvas/Hidden\n"                      // 4: not shown
                       "type Canvas/Panel 12\n"                   // 5: no input field
                       "wait soon\n"                              // 6: not a number
                       "frames -3\n"                              // 7: negative
                       "jump Canvas\n"                            // 8: unknown command
                       "expect-log nobody wrote this\n"           // 9: no such line
                       "screenshot shot.png\n"                    // 10: no renderer given
                       "expect-shown Canvas/Panel\n");            // 11: passes
    EXPECT_EQ(result.failures, 10);
    // A line counts as run even if its command is unknown or its argument is bad.
    EXPECT_EQ(result.lines, 11);
    const std::string out = output.str();
    for (int line = 1; line <= 10; ++line)
        EXPECT_NE(out.find("test.script:" + std::to_string(line) + ": "), std::string::npos) << "line " << line;
    EXPECT_EQ(out.find("test.script:11:"), std::string::npos);
    // The report of a wrong text quotes the text found, so the reader need not rerun the script to
    // learn it.
    EXPECT_NE(out.find("the text is \"Hello there\""), std::string::npos) << out;
}

TEST_F(ScriptRunnerTest, WaitAndFramesAdvanceTheEngineClock) {
    auto result = Play("wait 0.5\nframes 10\n");
    EXPECT_TRUE(result.ok()) << output.str();
    // The wait is turned into frames: 0.5 s / 0.02 s = 25, and 10 more make 35. Engine time is
    // then 35 x 0.02 = 0.7 s.
    EXPECT_NEAR(engine().time(), 0.7, 1e-9);
    EXPECT_EQ(engine().frameCount(), 35u);
}

TEST_F(ScriptRunnerTest, ExpectLogFindsAnyLineWrittenSinceTheStart) {
    larkmoorapp::ScriptRunner runner(engine());
    // Written before Run is called, yet it must be found. Both script lines match parts of this
    // one message, so the search is for a substring and a match does not use the message up.
    platform::LogInfo("Panel Changed!!");
    auto result = runner.Run("expect-log Panel Changed\nexpect-log Changed!!\n", "s", output);
    EXPECT_TRUE(result.ok()) << output.str();
}

TEST_F(ScriptRunnerTest, QuotedPathsMayHoldBlanks) {
    // Blanks before the word, between word and rest, and at the end are all dropped, and the
    // quotes are not part of the word. The blank inside the quotes stays.
    auto [word, rest] = larkmoorapp::SplitFirstWord(R"(  "Canvas/Main Camera"   some text )");
    EXPECT_EQ(word, "Canvas/Main Camera");
    EXPECT_EQ(rest, "some text");
    // With nothing after the word, the rest is an empty string and not an error.
    auto [plain, none] = larkmoorapp::SplitFirstWord("tap");
    EXPECT_EQ(plain, "tap");
    EXPECT_EQ(none, "");
}

TEST_F(ScriptRunnerTest, ScreenshotLinesUseTheHook) {
    larkmoorapp::ScriptRunner runner(engine());
    std::vector<std::string> files;
    // The hook's return value decides whether the line passes, so bad.png fails although the hook
    // was called for it.
    runner.screenshot = [&](const std::string& file) {
        files.push_back(file);
        return file != "bad.png";
    };
    auto result = runner.Run("screenshot good.png\nscreenshot bad.png\nscreenshot\n", "s", output);
    // The third line names no file. It fails before the hook is reached, hence two calls but also
    // two failures: bad.png and the missing name.
    EXPECT_EQ(files, (std::vector<std::string>{"good.png", "bad.png"}));
    EXPECT_EQ(result.failures, 2) << output.str();
}

// A peer's message, as the game would show it: after `frames` frames the hidden object shows, the title changes and
// a line is logged. The real clock is a fake that only the runner's pauses move.
class WaitUntilTest : public ScriptRunnerTest {
protected:
    // With the frame hook set, the runner leaves stepping to it, so the hook must call Step
    // itself. The peer's changes come after that step, in the frame whose number equals
    // arrivesAfterFrames, and so happen once. The frames counter is not reset here: a second call
    // in the same test would go on counting from the first.
    larkmoorapp::ScriptResult PlayWithPeer(const std::string& script, int arrivesAfterFrames) {
        larkmoorapp::ScriptRunner runner(engine());
        runner.frameSeconds = 0.02;
        runner.realSeconds = [this] { return realNow; };
        runner.sleepFor = [this](double seconds) { realNow += seconds; };
        runner.frame = [this, arrivesAfterFrames](double seconds) {
            engine().Step(seconds);
            if (++frames == arrivesAfterFrames) {
                engine().Find("Canvas/Hidden")->SetActive(true);
                engine().Find("Canvas/Panel/Title")->text()->text = "Joined";
                platform::LogInfo("peer arrived");
            }
        };
        output.str({});
        return runner.Run(script, "test.script", output);
    }
    // The fake clock starts away from zero, so the tests compare differences from 100 and not the
    // reading itself.
    double realNow = 100;
    int frames = 0;
};

TEST_F(WaitUntilTest, StepsFramesUntilTheConditionHoldsNoFasterThanRealTime) {
    // The peer arrives at frame 30, which is 0.6 s of engine time and well within the first bound
    // of 5 s. The next two conditions then hold at once. The last one waits out its bound, because
    // an object that does not exist does not count as hidden.
    auto result = PlayWithPeer("wait-until-shown 5 Canvas/Hidden\n"
                               "wait-until-text 5 Canvas/Panel/Title Joined\n"
                               "wait-until-log 5 peer arrived\n"
                               "wait-until-hidden 5 Canvas/Panel/Close/Nothing\n",
                               30);
    EXPECT_EQ(result.failures, 1) << output.str(); // the last: no such object, until its bound
    EXPECT_NE(output.str().find("test.script:4: wait-until-hidden 5 Canvas/Panel/Close/Nothing: no object "
                                "'Canvas/Panel/Close/Nothing' after 5 s"),
              std::string::npos)
        << output.str();
    // The first three held after the 30th frame; the runner paused so that real time kept up with the engine's.
    EXPECT_GE(frames, 30);
    EXPECT_GE(realNow - 100, 5.0);
    // Both clocks cover the same span, to within two and a half frames of 0.02 s. Without the
    // runner's pauses the fake clock would stay at 100.
    EXPECT_NEAR(engine().time(), realNow - 100, 0.05);
}

TEST_F(WaitUntilTest, ConditionsThatHoldAlreadyTakeNoFrame) {
    const std::string file = dataDir() + "/released";
    // The temporary stream is closed at the end of this statement, so the file exists, empty,
    // before the script runs. Its existence is enough for the condition.
    std::ofstream(file) << "";
    auto result = PlayWithPeer("wait-until-shown 5 Canvas/Panel\n"
                               "wait-until-hidden 5 Canvas/Hidden\n"
                               "wait-until-text 5 Canvas/Panel/Title Hello there\n"
                               "wait-until-file 5 " +
                                   file + "\n",
                               1000);
    EXPECT_TRUE(result.ok()) << output.str();
    EXPECT_EQ(frames, 0);
}

TEST_F(WaitUntilTest, FailuresNameTheLastSeenStateAndTheBound) {
    auto result = PlayWithPeer("wait-until-text 1 Canvas/Panel/Title Goodbye\n"
                               "wait-until-hidden 0.5 Canvas/Panel\n"
                               "wait-until-file 0.5 " +
                                   dataDir() +
                                   "/never\n"
                                   "wait-until-log 0.5 nobody wrote this\n"
                                   "wait-until-shown soon Canvas/Panel\n"
                                   "wait-until-text 5\n",
                               1000);
    // Four lines run into their bound; the last two fail on their arguments.
    EXPECT_EQ(result.failures, 6);
    const std::string out = output.str();
    EXPECT_NE(out.find(":1: wait-until-text 1 Canvas/Panel/Title Goodbye: the text is \"Hello there\" after 1 s"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(":2: wait-until-hidden 0.5 Canvas/Panel: it is shown after 0.5 s"), std::string::npos) << out;
    // The data directory differs between runs, so just the end of the path and the bound are
    // compared.
    EXPECT_NE(out.find("/never' after 0.5 s"), std::string::npos) << out;
    EXPECT_NE(out.find(":4: wait-until-log 0.5 nobody wrote this: no log line contains it after 0.5 s"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(":5: wait-until-shown soon Canvas/Panel: wants a number"), std::string::npos) << out;
    EXPECT_NE(out.find(":6: wait-until-text 5: wants an object"), std::string::npos) << out;
    // The bounds add up to 1 + 0.5 + 0.5 + 0.5 = 2.5 s, so the two malformed lines cost no time.
    // That is about 125 frames, far short of the 1000 at which the peer would change the scene.
    EXPECT_NEAR(realNow - 100, 2.5, 0.1);
}

TEST_F(ScriptRunnerTest, HoldKeepsThePointerDownForItsFramesWhereATapDoesNot) {
    larkmoorapp::ScriptRunner runner(engine());
    std::vector<bool> pressed;
    // Records the button's state after each step, so pressed gets one entry per frame. A missing
    // instance is recorded as not pressed.
    runner.frame = [&](double seconds) {
        engine().Step(seconds);
        pressed.push_back(ContinueButton::instance != nullptr && ContinueButton::instance->buttonPressed);
    };
    auto result = runner.Run("tap Canvas/Continue\nframes 1\nhold Canvas/Continue 3\nframes 1\n"
                             "hold Canvas/Hidden 1\nhold Canvas/Continue 0\n",
                             "s", output);
    EXPECT_EQ(result.failures, 2) << output.str(); // a hidden object, and a hold of no frame
    // A tap is kept for the one frame after it (so that the dialogue sees it); a hold lasts its frames, and the
    // press ends with the release.
    EXPECT_EQ(pressed, (std::vector<bool>{true, true, true, true, false}));
    ASSERT_NE(ContinueButton::instance, nullptr);
    EXPECT_FALSE(ContinueButton::instance->buttonPressed);
}

TEST_F(ScriptRunnerTest, PrintTextWritesThePathAndWhatItShows) {
    auto result = Play("type Canvas/Field 42\nprint-text Canvas/Panel/Title\nprint-text Canvas/Field\n"
                       "print-text Canvas/Nowhere\n");
    EXPECT_EQ(result.failures, 1);
    // Searching backwards from position 0 can match there alone, so this tests how the output
    // begins. Printed texts and failure lines share one stream, in script order.
    EXPECT_EQ(output.str().rfind("Canvas/Panel/Title: Hello there\nCanvas/Field: 42\ntest.script:4: ", 0), 0u)
        << output.str();
}

TEST_F(ScriptRunnerTest, StopAtFirstFailureLeavesTheRestUnrun) {
    larkmoorapp::ScriptRunner runner(engine());
    runner.stopAtFirstFailure = true;
    auto result =
        runner.Run("expect-shown Canvas/Panel\nexpect-shown Canvas/Hidden\ntap Canvas/Panel/Close\n", "s", output);
    EXPECT_EQ(result.failures, 1);
    // The failing line is counted, the tap after it is not.
    EXPECT_EQ(result.lines, 2);
    EXPECT_TRUE(engine().Find("Canvas/Panel")->activeInHierarchy()); // the tap did not run
    EXPECT_NE(output.str().find("s: stopped at the first failure"), std::string::npos) << output.str();
}

} // namespace

namespace {

// A finger's tap finds what is drawn on top: the panel's close button lies under the continue control drawn after
// it, so a tap there reaches the continue control and the line fails, naming it; the direct tap still presses it.
TEST_F(ScriptRunnerTest, TapOnScreenReachesWhatIsOnTopAndSaysWhatCoversAControl) {
    // The second line shows that the covered button was not pressed by the failed tap. The last
    // two show that the same button does work when it is tapped directly.
    auto result = Play("tap-on-screen Canvas/Panel/Close\n"
                       "expect-shown Canvas/Panel\n"
                       "tap-on-screen Canvas/Continue\n"
                       "tap-on-screen Canvas/Hidden\n"
                       "tap Canvas/Panel/Close\n"
                       "expect-hidden Canvas/Panel\n");
    EXPECT_EQ(result.failures, 2) << output.str();
    EXPECT_NE(output.str().find("test.script:1: tap-on-screen Canvas/Panel/Close: a tap on 'Canvas/Panel/Close' "
                                "reaches 'Canvas/Continue'"),
              std::string::npos)
        << output.str();
    // An object that is not shown cannot be tapped on screen either, which is the second failure.
    EXPECT_NE(output.str().find("test.script:4: "), std::string::npos) << output.str();
}

} // namespace
