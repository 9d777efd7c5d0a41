#pragma once
// The longest texts a pupil can meet, read from the shipped stories and string tables: story lines, text choices and
// picture choices of every story of a language, longest first. Shared by the headless fitting test and the drawing
// test that checks the font agrees.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace textfits {

struct StoryTexts {
    std::vector<std::string> lines, choices, pictureChoices;
};

inline std::size_t Characters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

inline std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.pop_back();
    std::size_t start = text.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : text.substr(start);
}

// What the ink sources of a language show: a choice is the text in its brackets up to its first "$" tag; a line is
// any other text, without its tags and diverts.
inline StoryTexts ReadStories(const std::string& storiesDir, const std::string& language) {
    StoryTexts texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(storiesDir + "/" + language)) {
        if (entry.path().extension() != ".ink")
            continue;
        std::ifstream in(entry.path());
        for (std::string raw; std::getline(in, raw);) {
            std::string line = Trim(raw);
            if (line.empty())
                continue;
            if (line[0] == '*' || line[0] == '+') {
                auto open = line.find('['), close = line.rfind(']');
                if (open == std::string::npos || close == std::string::npos || close < open)
                    continue;
                std::string inner = line.substr(open + 1, close - open - 1);
                const bool picture = inner.find("$img:") != std::string::npos;
                inner = Trim(inner.substr(0, inner.find('$')));
                if (!inner.empty())
                    (picture ? texts.pictureChoices : texts.choices).push_back(inner);
                continue;
            }
            static const char* const SKIPPED[] = {"//", "VAR", "CONST", "LIST", "INCLUDE", "EXTERNAL",
                                                  "#",  "~",   "-",     "=",    "{",       "}"};
            if (std::any_of(std::begin(SKIPPED), std::end(SKIPPED),
                            [&line](const char* start) { return line.rfind(start, 0) == 0; }))
                continue;
            line = Trim(line.substr(0, std::min(line.find(" #"), line.find("->"))));
            if (!line.empty())
                texts.lines.push_back(line);
        }
    }
    for (auto* list : {&texts.lines, &texts.choices, &texts.pictureChoices}) {
        std::sort(list->begin(), list->end(),
                  [](const std::string& a, const std::string& b) { return Characters(a) > Characters(b); });
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    return texts;
}

inline std::vector<std::string> Longest(const std::vector<std::string>& list, std::size_t count) {
    return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size()))};
}

} // namespace textfits
