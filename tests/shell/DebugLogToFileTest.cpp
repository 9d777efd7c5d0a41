#include "shell/DebugLogToFile.h"

#include "platform/Log.h"
#include "tests/support/EngineTest.h"

#include <fstream>
#include <sstream>

namespace {

class DebugLogToFileTest : public EngineTest {
protected:
    std::string FileText() {
        std::ifstream file(dataDir() + "/debug.log", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void Open() {
        ASSERT_TRUE(LoadSceneText(R"({"objects": [{"path": "Log"}],
            "components": [{"object": "Log", "type": "DebugLogToFile"}]})"));
        Step();
    }
};

TEST_F(DebugLogToFileTest, InfoAndWarningLinesHaveNoStackTrace) {
    Open();
    platform::LogInfo("Sound Not Found");
    platform::LogWarning("Careful");
    EXPECT_EQ(FileText(), "[Log] Sound Not Found\n[Warning] Careful\n");
}

TEST_F(DebugLogToFileTest, ErrorLinesAreFollowedByTheirStackTrace) {
    Open();
    ExpectErrorLine("Camera component not found!");
    platform::LogError("Camera component not found!");
    const std::string text = FileText();
    ASSERT_EQ(text.rfind("[Error] Camera component not found!\n", 0), 0u) << text;
    const std::string rest = text.substr(std::string("[Error] Camera component not found!\n").size());
    EXPECT_FALSE(rest.empty());
    EXPECT_EQ(rest.back(), '\n');
    EXPECT_EQ(rest.find("[Log]"), std::string::npos);
}

TEST_F(DebugLogToFileTest, FileIsOnlyAppendedToAndKeepsEveryLineAcrossScenes) {
    {
        std::ofstream earlier(dataDir() + "/debug.log");
        earlier << "[Log] from an earlier run\n";
    }
    Open();
    platform::LogInfo("now");
    // A scene without a mirror of its own, then one with a second mirror: every line is written once.
    ASSERT_TRUE(LoadSceneText(R"({"objects": [{"path": "Empty"}]})"));
    Step();
    platform::LogInfo("after the scene ended");
    Open();
    platform::LogInfo("in the next scene");
    const std::string text = FileText();
    EXPECT_EQ(text.rfind("[Log] from an earlier run\n", 0), 0u) << text;
    for (const char* line : {"[Log] now\n", "[Log] after the scene ended\n", "[Log] in the next scene\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
        EXPECT_EQ(text.find(line), text.rfind(line)) << line << " twice in " << text;
    }
}

// The lines written before the mirror exists (under CTest, where each test is a process of its own, these are the
// first lines of the process) and while its scene is built, before any component of it runs: the mirror writes them
// when it starts, in order, followed by what comes after.
TEST_F(DebugLogToFileTest, HoldsEveryLineFromTheFirstOfTheProcess) {
    ExpectErrorLine("Camera component not found!");
    // Run together with the other tests in one process, an earlier test has already started the mirror.
    const bool firstMirror = platform::LogKeepsEarlyLines();
    platform::LogInfo("the first line of the run");
    // The camera fitting's error comes from the scene's first component, before the mirror listed after it.
    ASSERT_TRUE(LoadSceneText(R"json({"objects": [{"path": "Holder"}, {"path": "Log"}],
        "components": [{"object": "Holder", "type": "AspectRatioController"},
                       {"object": "Log", "type": "DebugLogToFile"}]})json"));
    Step();
    platform::LogInfo("after the first frame");
    const std::string text = FileText();
    const auto first = text.find("[Log] the first line of the run\n");
    const auto error = text.find("[Error] Camera component not found!\n");
    const auto after = text.find("[Log] after the first frame\n");
    if (firstMirror) {
        ASSERT_NE(first, std::string::npos) << text;
        EXPECT_LT(first, error);
    }
    ASSERT_NE(error, std::string::npos) << text;
    ASSERT_NE(after, std::string::npos) << text;
    EXPECT_LT(error, after);
}

} // namespace
