#pragma once
// Helpers for the ink runtime tests: fixture stories by name and a story that records every report it makes.

#include "platform/ink/Story.h"

#include <memory>
#include <string>
#include <vector>

namespace inktest {

// The text of tests/fixtures/ink/<name>.
std::string Fixture(const std::string& name);

struct Reports {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    platform::ink::Story::ErrorHandler Handler();
};

// Plays to the next choice point (or the end) and returns the text.
std::string PlayToChoice(platform::ink::Story& story);

} // namespace inktest
