#pragma once
// A choice offered to the player: its text, its position among the current choices and its tags.

#include <string>
#include <vector>

namespace platform::ink {

struct Choice {
    std::string text;               // leading and trailing spaces and tabs removed
    int index = 0;                  // what ChooseChoiceIndex takes
    std::vector<std::string> tags;  // `* Go # tag` tags, in story order
    std::string sourcePath;         // where the choice was made, for diagnostics and saves
    std::string pathStringOnChoice; // where choosing it leads
};

} // namespace platform::ink
