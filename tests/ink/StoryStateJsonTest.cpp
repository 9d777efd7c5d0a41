// Saving and loading the story state: a story resumed from a save in a fresh story object plays on exactly as the
// original would, for the fixtures and for every conformance case; a bad save is refused and changes nothing.

#include "InkTestSupport.h"
#include "platform/ink/Story.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using platform::ink::Story;
using platform::ink::Value;

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Plays like the conformance driver; with `roundTrip` every choice is made on a fresh story loaded from a save.
std::string Transcript(const std::string& json, const std::vector<int>& picks, bool roundTrip, int seed) {
    std::string out;
    // Errors become part of the transcript, so two runs are equal only if they also fail alike and
    // at the same point. Warnings are left out.
    auto handler = [&out](const std::string& message, platform::ink::ErrorType type) {
        if (type == platform::ink::ErrorType::Error)
            out += message + "\n";
    };
    auto story = std::make_unique<Story>(json, handler);
    story->SetAllowExternalFunctionFallbacks(true);
    story->SetRandomSeed(seed);
    for (size_t turn = 0;; ++turn) {
        while (story->canContinue()) {
            out += story->Continue();
            const auto& tags = story->currentTags();
            if (!tags.empty()) {
                out += "# tags: ";
                for (size_t i = 0; i < tags.size(); ++i)
                    out += (i ? ", " : "") + tags[i];
                out += "\n";
            }
        }
        // A copy, so the choice texts outlive the story that is replaced below.
        std::vector<platform::ink::Choice> choices = story->currentChoices();
        // Ends when the story offers nothing or the picks are used up; a script shorter than the
        // story is fine.
        if (choices.empty() || turn >= picks.size())
            break;
        if (roundTrip) {
            // Saved at the choice point, after all text of the turn has been read, so the fresh
            // story starts with the same choices on offer.
            std::string saved = story->SaveStateJson();
            story = std::make_unique<Story>(json, handler);
            // The fallback setting is made again on the fresh story, but the seed is not: random
            // draws after the load match the plain run only if the save carries them on.
            story->SetAllowExternalFunctionFallbacks(true);
            // A failed load returns a text that no plain run gives, so the caller's comparison
            // fails and shows the reason.
            if (!story->LoadStateJson(saved))
                return "the save did not load";
            // Saving right after loading must give the same bytes, which catches state that is
            // lost or reordered even if it would not show in the text.
            if (story->SaveStateJson() != saved)
                return "the save changed on a round trip";
        }
        out += "\n";
        for (size_t i = 0; i < choices.size(); ++i)
            out += std::to_string(i + 1) + ": " + choices[i].text + "\n";
        out += "?> ";
        // Picks count from 1 and the story from 0, so pick 2 takes index 1. A line that is not a
        // number was read as 0 and becomes -1: the story refuses it with an error, and the next
        // turn offers the same choices again.
        story->ChooseChoiceIndex(picks[turn] - 1);
    }
    return out;
}

TEST(StoryStateJsonTest, ResumedJourneyPlaysOnLikeTheOriginal) {
    std::string json = inktest::Fixture("journey.json");
    const std::vector<std::vector<int>> walks = {{1, 1, 1, 2, 1}, {3, 3, 2, 2, 1, 1}, {2, 2, 3, 2, 1}};
    for (const auto& walk : walks) {
        // Several seeds, so that a random state lost in the save is unlikely to go unnoticed by
        // chance.
        for (int seed : {1, 7, 42}) {
            SCOPED_TRACE(seed);
            std::string plain = Transcript(json, walk, false, seed);
            EXPECT_EQ(Transcript(json, walk, true, seed), plain);
            // Proves that the walk met a choice; without one the round trip would not have run and
            // the comparison would mean nothing.
            EXPECT_NE(plain.find("?> "), std::string::npos);
        }
    }
}

TEST(StoryStateJsonTest, SaveHoldsVariablesCountsAndTheCurrentChoices) {
    Story story(inktest::Fixture("variables.json"));
    inktest::PlayToChoice(story);
    // Set from outside after the last line was played, so the save has to hold more than what the
    // story itself assigned.
    story.SetVariable("name", Value::String("Robin"));
    std::string saved = story.SaveStateJson();

    Story resumed(inktest::Fixture("variables.json"));
    ASSERT_TRUE(resumed.LoadStateJson(saved));
    EXPECT_EQ(resumed.GetVariable("name")->asString(), "Robin");
    EXPECT_EQ(resumed.GetVariable("mood")->asInt(), 2);
    EXPECT_EQ(resumed.GetVariable("ratio")->asFloat(), 2.5f);
    EXPECT_EQ(resumed.GetVariable("feel")->ToString(), "sad");
    ASSERT_EQ(resumed.currentChoices().size(), 2u);
    EXPECT_EQ(resumed.currentChoices()[0].tags, std::vector<std::string>{"friendly"});
    // The last line can be read again without a call to Continue, so a resumed game can show it at
    // once.
    EXPECT_EQ(resumed.currentText(), "Mood is 2.\n");
    resumed.ChooseChoiceIndex(0);
    // The line is built after the load, from the restored name and from what the choice itself
    // sets.
    EXPECT_EQ(resumed.Continue(), "You meet Robin, true, feeling happy.\n");
}

TEST(StoryStateJsonTest, BadSavesAreRefusedAndChangeNothing) {
    Story story(inktest::Fixture("variables.json"));
    inktest::PlayToChoice(story);
    std::string good = story.SaveStateJson();
    // The last entry stays valid JSON: the 14 characters replaced are the key and its opening
    // quote, so "nowhere" lands in front of the old path, and garden would become nowheregarden.
    // The fault is then found in the content, not by the parser.
    const std::string bad[] = {
        "not json",
        "{}",
        "{\"inkSaveVersion\": 7}",
        good.substr(0, good.size() / 2),
        std::string(good).replace(good.find("\"targetPath\":\""), 14, "\"targetPath\":\"nowhere"),
    };
    for (const std::string& save : bad) {
        SCOPED_TRACE(save.substr(0, 40));
        inktest::Reports reports;
        // A new handler for each save starts its count at zero and replaces the one tied to the
        // previous, now destroyed Reports.
        story.SetErrorHandler(reports.Handler());
        EXPECT_FALSE(story.LoadStateJson(save));
        EXPECT_EQ(reports.errors.size(), 1u);
        // Comparing whole saves shows that the refused load left no part of its state behind.
        EXPECT_EQ(story.SaveStateJson(), good);
    }
}

TEST(StoryStateJsonTest, EveryConformanceCaseSurvivesASaveAtEachChoice) {
    const char* env = std::getenv("LARKMOOR_SOURCE_DIR");
    fs::path cases =
        fs::path(env != nullptr ? env : LARKMOOR_SOURCE_DIR) / ".." / "shared" / "reference" / "ink-conformance";
    if (!fs::is_directory(cases))
        GTEST_SKIP() << "ink conformance cases not found beside the repository: skipped";
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(cases)) {
        // Entries without a story.json are passed over and not counted.
        if (!fs::exists(entry.path() / "story.json"))
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::string json = ReadAll(entry.path() / "story.json");
        std::vector<int> picks;
        std::istringstream input(ReadAll(entry.path() / "input.txt"));
        for (std::string line; std::getline(input, line);)
            picks.push_back(std::atoi(line.c_str()));
        // Both runs use seed 5, so the save and load at each choice is the one difference between
        // them.
        EXPECT_EQ(Transcript(json, picks, true, 5), Transcript(json, picks, false, 5));
        ++compared;
    }
    // Keeps the test from passing on an empty or half-filled folder: at least 91 cases must have
    // been compared.
    EXPECT_GT(compared, 90);
}

} // namespace
