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

TEST_F(DebugLogToFileTest, FileIsOnlyAppendedToAndListenerEndsWithTheScene) {
    {
        std::ofstream earlier(dataDir() + "/debug.log");
        earlier << "[Log] from an earlier run\n";
    }
    Open();
    platform::LogInfo("now");
    ASSERT_TRUE(LoadSceneText(R"({"objects": [{"path": "Empty"}]})"));
    Step();
    platform::LogInfo("after the scene ended");
    EXPECT_EQ(FileText(), "[Log] from an earlier run\n[Log] now\n");
}

} // namespace
