// Runs every ink conformance case (the folder beside the repository) through the larkmoor-ink driver and compares
// the transcript with the expected one line by line, as the suite's own checker does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path SourceDir() {
    if (const char* env = std::getenv("LARKMOOR_SOURCE_DIR"))
        return env;
    return LARKMOOR_SOURCE_DIR;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Lines as the suite compares them: a leading byte-order mark dropped, "\n", "\r\n" and "\r" all end a line.
std::vector<std::string> Lines(std::string text) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

struct DriverRun {
    int status = -1;
    std::string output;
};

DriverRun RunDriver(const fs::path& caseDir, const fs::path& outFile, const std::string& extraArgs) {
    std::string command = std::string("\"") + LARKMOOR_INK_DRIVER + "\" " + extraArgs + "\"" +
                          (caseDir / "story.json").string() + "\" < \"" + (caseDir / "input.txt").string() + "\" > \"" +
                          outFile.string() + "\" 2>/dev/null";
    DriverRun run;
    run.status = std::system(command.c_str());
    run.output = ReadAll(outFile);
    return run;
}

TEST(InkConformanceTest, EveryCaseMatchesItsTranscript) {
    fs::path cases = SourceDir() / ".." / "shared" / "reference" / "ink-conformance";
    if (!fs::is_directory(cases))
        GTEST_SKIP() << "ink conformance cases not found beside the repository: skipped";

    std::vector<fs::path> dirs;
    for (const auto& entry : fs::directory_iterator(cases)) {
        if (entry.is_directory() && fs::exists(entry.path() / "story.json"))
            dirs.push_back(entry.path());
    }
    std::sort(dirs.begin(), dirs.end());
    ASSERT_FALSE(dirs.empty());
    fs::path outFile = fs::temp_directory_path() / ("larkmoor-ink-conformance-" + std::to_string(::getpid()) + ".txt");

    int passed = 0;
    for (const fs::path& dir : dirs) {
        std::string id = dir.filename().string();
        SCOPED_TRACE(id);
        std::vector<std::string> expected = Lines(ReadAll(dir / "expected.txt"));
        DriverRun run = RunDriver(dir, outFile, "");
        bool ok = run.status == 0 && Lines(run.output) == expected;
        // Cases left out of the suite's own runs may hold random numbers drawn with the reference runtime's
        // clock-based seed, which is always below 100: the transcript must then come out for one of those seeds.
        bool hidden = ReadAll(dir / "meta.json").find("\"hidden_in_ink_proof\"") != std::string::npos;
        for (int seed = 0; !ok && hidden && seed < 100; ++seed) {
            run = RunDriver(dir, outFile, "--seed " + std::to_string(seed) + " ");
            ok = run.status == 0 && Lines(run.output) == expected;
        }
        EXPECT_TRUE(ok) << "transcript differs (exit status " << run.status << "):\n" << run.output;
        if (ok)
            ++passed;
    }
    fs::remove(outFile);
    EXPECT_EQ(passed, static_cast<int>(dirs.size()));
}

} // namespace
