// The larkmoor program itself: a script played on the start scene, its exit status and failure lines, and a
// screenshot written off screen.

#include "tests/support/EngineTest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Each case runs the built program as a separate process through the shell, so it is judged only
// by its exit status, its stdout and the files it writes. Scripts, captured streams and pictures
// go to the fixture's data folder.
class CommandTest : public EngineTest {
protected:
    // Runs larkmoor with the arguments (each quoted) and returns its exit status; stdout goes to `output`.
    int Run(const std::vector<std::string>& args) {
        // The dummy driver lets SDL run without a sound device. Single quotes keep an argument
        // with spaces whole, so no argument may contain a single quote itself.
        std::string command = std::string("SDL_AUDIODRIVER=dummy '") + LARKMOOR_EXE + "'";
        for (const auto& arg : args)
            command += " '" + arg + "'";
        const std::string out = dataDir() + "/stdout.txt";
        // stderr gets its own file, so `output` holds stdout alone; each Run overwrites both
        // files.
        command += " > '" + out + "' 2> '" + dataDir() + "/stderr.txt'";
        int status = std::system(command.c_str());
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        output = text.str();
        // std::system returns a wait status that has to be unpacked. An abnormal end gives -1,
        // which matches no status expected here.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string file = dataDir() + "/" + name;
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the program reads it.
        std::ofstream(file) << text;
        return file;
    }
    std::string output;
};

TEST_F(CommandTest, ScriptOnTheStartSceneExitsZeroWhenEveryLinePasses) {
    // No --size is passed, so the third line relies on a default window width of 1280; its text is
    // in the form SelectCanvasVariant logs.
    const std::string script = WriteFile("ok.script", "expect-shown Canvas\n"
                                                      "wait 0.5\n"
                                                      "expect-log Screen width : 1280\n");
    EXPECT_EQ(Run({"--data", dataDir() + "/data", "--script", script}), 0) << output;
    EXPECT_NE(output.find("3 lines, 0 failed"), std::string::npos) << output;
}

TEST_F(CommandTest, FailedExpectationsArePrintedWithTheirLineAndExitOne) {
    // The second line contradicts the first and the third names a missing button. Expecting both
    // messages proves that the script goes on after a failure and that lines count from 1.
    const std::string script = WriteFile("bad.script", "expect-shown Canvas\n"
                                                       "expect-hidden Canvas\n"
                                                       "tap Canvas/NoSuchButton\n");
    EXPECT_EQ(Run({"--data", dataDir() + "/data", "--script", script}), 1) << output;
    EXPECT_NE(output.find("bad.script:2: expect-hidden Canvas: it is shown"), std::string::npos) << output;
    EXPECT_NE(output.find("bad.script:3: tap Canvas/NoSuchButton: no object"), std::string::npos) << output;
}

TEST_F(CommandTest, ScreenshotModeWritesAPictureOfTheWindowSize) {
    const std::string shot = dataDir() + "/shot.png";
    EXPECT_EQ(Run({"--data", dataDir() + "/data", "--screenshot", shot, "--after-seconds", "0.5", "--size", "640x400"}),
              0);
    ASSERT_TRUE(fs::exists(shot));
    // The PNG header holds the width and height, big-endian, at bytes 16 to 23.
    std::ifstream in(shot, std::ios::binary);
    // Zeroed, so a file that is too short gives wrong sizes instead of stray memory.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto word = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    // 640 is stored as the bytes 0, 0, 2, 128, that is 2 * 256 + 128.
    EXPECT_EQ(word(16), 640);
    EXPECT_EQ(word(20), 400);
}

TEST_F(CommandTest, HelpVersionAndBadOptions) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(output.find("--script FILE"), std::string::npos);
    EXPECT_EQ(Run({"--version"}), 0);
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(output.rfind("larkmoor ", 0), 0u) << output;
    // Status 2 marks a start that could not be carried out, here a non-numeric delay and an absent
    // script, as distinct from 1 for failed expectations.
    EXPECT_EQ(Run({"--after-seconds", "soon"}), 2);
    EXPECT_EQ(Run({"--script", dataDir() + "/missing.script", "--data", dataDir() + "/data"}), 2);
}

} // namespace
