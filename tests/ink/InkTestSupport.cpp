/*
 * Reads fixture stories from the source tree, sorts a story's reports into errors and warnings,
 * and plays a story forward until it has nothing more to continue.
 */
#include "InkTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace inktest {

std::string Fixture(const std::string& name) {
    const char* env = std::getenv("LARKMOOR_SOURCE_DIR");
    // The environment variable, when set, wins over the path compiled in.
    std::string root = env != nullptr ? env : LARKMOOR_SOURCE_DIR;
    std::ifstream in(root + "/tests/fixtures/ink/" + name, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

platform::ink::Story::ErrorHandler Reports::Handler() {
    // The handler keeps a pointer to this object, so the Reports must outlive any report the story
    // makes.
    return [this](const std::string& message, platform::ink::ErrorType type) {
        (type == platform::ink::ErrorType::Error ? errors : warnings).push_back(message);
    };
}

std::string PlayToChoice(platform::ink::Story& story) {
    std::string text;
    // The cap of 10000 lines stops the loop for a story that keeps yielding lines.
    for (int i = 0; i < 10000 && story.canContinue(); ++i)
        text += story.Continue();
    return text;
}

} // namespace inktest
