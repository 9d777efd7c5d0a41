// The script runner on the headless engine: each command, the failure lines with their numbers, and the result.

#include "app/larkmoor/ScriptRunner.h"

#include "platform/Log.h"
#include "tests/support/EngineTest.h"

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
    {"path": "Canvas/Hidden", "active": false}
  ],
  "bindings": [
    {"object": "Canvas/Panel/Close", "event": "click", "target": "Canvas/Panel", "operation": "SetActive",
     "argument": false}
  ]
})";

class ScriptRunnerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(LoadSceneText(SCENE));
    }
    larkmoorapp::ScriptResult Play(const std::string& script) {
        larkmoorapp::ScriptRunner runner(engine());
        runner.frameSeconds = 0.02;
        output.str({});
        return runner.Run(script, "test.script", output);
    }
    std::ostringstream output;
};

TEST_F(ScriptRunnerTest, PassingScriptReportsNoFailure) {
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
    EXPECT_EQ(result.lines, 7);
    EXPECT_EQ(output.str(), "");
}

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
    EXPECT_EQ(result.lines, 11);
    const std::string out = output.str();
    for (int line = 1; line <= 10; ++line)
        EXPECT_NE(out.find("test.script:" + std::to_string(line) + ": "), std::string::npos) << "line " << line;
    EXPECT_EQ(out.find("test.script:11:"), std::string::npos);
    EXPECT_NE(out.find("the text is \"Hello there\""), std::string::npos) << out;
}

TEST_F(ScriptRunnerTest, WaitAndFramesAdvanceTheEngineClock) {
    auto result = Play("wait 0.5\nframes 10\n");
    EXPECT_TRUE(result.ok()) << output.str();
    EXPECT_NEAR(engine().time(), 0.7, 1e-9);
    EXPECT_EQ(engine().frameCount(), 35u);
}

TEST_F(ScriptRunnerTest, ExpectLogFindsAnyLineWrittenSinceTheStart) {
    larkmoorapp::ScriptRunner runner(engine());
    platform::LogInfo("Panel Changed!!");
    auto result = runner.Run("expect-log Panel Changed\nexpect-log Changed!!\n", "s", output);
    EXPECT_TRUE(result.ok()) << output.str();
}

TEST_F(ScriptRunnerTest, QuotedPathsMayHoldBlanks) {
    auto [word, rest] = larkmoorapp::SplitFirstWord(R"(  "Canvas/Main Camera"   some text )");
    EXPECT_EQ(word, "Canvas/Main Camera");
    EXPECT_EQ(rest, "some text");
    auto [plain, none] = larkmoorapp::SplitFirstWord("tap");
    EXPECT_EQ(plain, "tap");
    EXPECT_EQ(none, "");
}

TEST_F(ScriptRunnerTest, ScreenshotLinesUseTheHook) {
    larkmoorapp::ScriptRunner runner(engine());
    std::vector<std::string> files;
    runner.screenshot = [&](const std::string& file) {
        files.push_back(file);
        return file != "bad.png";
    };
    auto result = runner.Run("screenshot good.png\nscreenshot bad.png\nscreenshot\n", "s", output);
    EXPECT_EQ(files, (std::vector<std::string>{"good.png", "bad.png"}));
    EXPECT_EQ(result.failures, 2) << output.str();
}

} // namespace
