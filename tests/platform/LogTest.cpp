/*
 * Checks the two ways a log line takes: to the listeners, which hear all of them, and to the
 * terminal on stderr, which can be switched off or limited by level. These settings hold for the
 * whole process, so each test sets the echo it needs and removes its listener by the id it got.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

TEST(LogTest, ListenersHearEveryLineWithTypeAndTrace) {
    platform::SetLogEcho(false);
    std::vector<platform::LogLine> heard;
    int id = platform::AddLogListener([&heard](const platform::LogLine& line) { heard.push_back(line); });
    platform::LogInfo("Sound Not Found");
    platform::LogWarning("careful");
    platform::LogError("Camera component not found!");
    platform::RemoveLogListener(id);
    platform::LogInfo("not heard");
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].level, platform::LogLevel::Info);
    EXPECT_EQ(heard[0].message, "Sound Not Found");
    EXPECT_TRUE(heard[0].stackTrace.empty());
    EXPECT_EQ(heard[2].level, platform::LogLevel::Error);
    // Errors carry a stack trace, plain information does not.
    EXPECT_FALSE(heard[2].stackTrace.empty());
    EXPECT_EQ(platform::LogLevelName(heard[0].level), "Log");
    EXPECT_EQ(platform::LogLevelName(heard[1].level), "Warning");
    EXPECT_EQ(platform::LogLevelName(heard[2].level), "Error");
}

TEST(LogTest, ListenerMayWriteAndRemoveItself) {
    platform::SetLogEcho(false);
    int count = 0;
    // Declared ahead of the listener, which captures it by reference and reads it only after
    // AddLogListener has filled it in.
    int id = 0;
    id = platform::AddLogListener([&](const platform::LogLine& line) {
        ++count;
        if (line.message == "first") {
            platform::LogInfo("second");
            platform::RemoveLogListener(id);
        }
    });
    platform::LogInfo("first");
    platform::LogInfo("third");
    // "first" counts one, "second" is written from inside the listener and counts two, and "third"
    // comes after the removal. A lock held during the callback could hang here.
    EXPECT_EQ(count, 2);
}

// Network clients write from their own threads: every line arrives whole.
TEST(LogTest, LinesFromOtherThreadsAllArrive) {
    platform::SetLogEcho(false);
    std::atomic<int> heard{0};
    int id = platform::AddLogListener([&heard](const platform::LogLine& line) {
        // Lines from elsewhere are left out of the count, so 4 * 250 = 1000 is exact.
        if (line.message.rfind("worker ", 0) == 0)
            ++heard;
    });
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([w] {
            for (int i = 0; i < 250; ++i)
                platform::LogInfo("worker " + std::to_string(w) + " line " + std::to_string(i));
        });
    // All threads must be finished before the listener goes, or their last lines would be missed.
    for (auto& worker : workers)
        worker.join();
    platform::RemoveLogListener(id);
    EXPECT_EQ(heard.load(), 1000);
}

// The terminal shows only what reaches the echo level; the listeners (the diagnostics file) still hear every line.
TEST(LogTest, EchoLevelFiltersTheTerminalOnly) {
    platform::SetLogEcho(true);
    platform::SetLogEchoLevel(platform::LogLevel::Warning);
    int heard = 0;
    int id = platform::AddLogListener([&heard](const platform::LogLine&) { ++heard; });
    testing::internal::CaptureStderr();
    platform::LogInfo("quiet info");
    platform::LogWarning("loud warning");
    platform::LogError("loud error");
    std::string terminal = testing::internal::GetCapturedStderr();
    // Put back to Info, both for the next capture and for the tests that follow.
    platform::SetLogEchoLevel(platform::LogLevel::Info);
    testing::internal::CaptureStderr();
    platform::LogInfo("verbose info");
    std::string verbose = testing::internal::GetCapturedStderr();
    platform::SetLogEcho(false);
    platform::RemoveLogListener(id);
    // Three lines from the first capture, the quiet one included, and one from the second.
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(terminal.find("quiet info"), std::string::npos);
    EXPECT_NE(terminal.find("[Warning] loud warning"), std::string::npos);
    EXPECT_NE(terminal.find("[Error] loud error"), std::string::npos);
    EXPECT_NE(verbose.find("[Log] verbose info"), std::string::npos);
}
