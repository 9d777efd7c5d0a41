/*
 * Builds statements of each shape, writes them to a temporary file as a JSON array of strings, and
 * has a Node script judge them. The script prints one list of problems per statement, in the same
 * order, and an empty list means valid. A second test feeds it two faulty statements, so that a
 * validator which accepts everything cannot pass unnoticed. Both need node on the path and the
 * source directory that holds the script.
 */
#include "records/StatementText.h"
#include "records/XapiVerbs.h"
#include "tests/records/RecordsTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The values are awkward on purpose: the device name has quotes and a backslash, and the room is
// not a number. An error in escaping or quoting would therefore reach the validator as broken
// JSON.
StatementValues Values(int locale) {
    StatementValues v;
    v.user = "mariaa";
    v.session = "1";
    v.loginTime = "2025-12-23T08:15:00Z";
    v.device = R"(Galaxy "Tab" S6\Lite)";
    v.language = StatementLanguage(locale);
    v.episode = "1";
    v.level = "1";
    v.room = "ROOM-7";
    v.time = StatementTimestamp(std::chrono::system_clock::now());
    v.base = "https://larkmoor.example/activities/";
    v.domain = "pupils.example";
    return v;
}

} // namespace

// Every shape the game builds, in every language, with the extension forms its callers pass, is valid xAPI 1.0.3
// by an independent validator.
TEST(StatementValidityTest, EveryShapePassesTheXapiValidator) {
    std::vector<std::string> texts;
    const QuestionScore score{"5", "3", "2", "0.5", "2", "0", "4"};
    // Four locales with five statements each, plus the thirteen verbs below, make 33 texts.
    for (int locale = 0; locale < 4; ++locale) {
        const StatementValues v = Values(locale);
        texts.push_back(
            PlainStatementText(v, false, false, xapiverbs::LAUNCHED, xapiverbs::LAUNCHED_ID, "Game", "game", {}, {}));
        texts.push_back(
            PlainStatementText(v, true, true, xapiverbs::TERMINATED, xapiverbs::TERMINATED_ID, "Game", "game", {}, {}));
        texts.push_back(PlainStatementText(
            v, false, true, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID, "Character with id=3", "character/id=3",
            {"character", "room_id", "scene", "movement", "result", "date_of_birth"},
            {XapiTypedIdObject("3", "teacher", "Mrs \"K\""), XapiIdObject(v.room), XapiNamedIdObject("0", "Hall"),
             XapiQuoted("left"), XapiQuoted("won"), XapiQuoted("2014-05-01")}));
        texts.push_back(QuestionStatementText(v, xapiverbs::SCORED, xapiverbs::SCORED_ID, "Question with id=5",
                                              "question/id=5", "Ναι, \"σίγουρα\"", score));
        texts.push_back(RoomQuestionStatementText(v, xapiverbs::SCORED, xapiverbs::SCORED_ID, "Question with id=5",
                                                  "question/id=5", "Yes", score));
    }
    // These verbs differ only in their id, so one plain shape in one language is enough to check
    // them.
    for (const char* verb : {xapiverbs::COMPLETED_ID, xapiverbs::ASKED_HELP_ID, xapiverbs::ASKED_QUESTION_ID,
                             xapiverbs::CHOSE_ID, xapiverbs::COLLECTED_ID, xapiverbs::CREATED_ID, xapiverbs::STARTED_ID,
                             xapiverbs::RESTARTED_ID, xapiverbs::RESUMED_ID, xapiverbs::ABANDONED_ID,
                             xapiverbs::PAUSED_ID, xapiverbs::JOINED_ID, xapiverbs::LOST_ID}) {
        texts.push_back(
            PlainStatementText(Values(0), false, false, "Verb", verb, "Room", "room", {"room"}, {XapiIdObject("12")}));
    }

    // The process id keeps test runs at the same time from overwriting each other's file.
    const auto file =
        std::filesystem::temp_directory_path() / ("larkmoor-statements-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream closes at the end of this statement, so the file is complete before node
    // opens it. Each statement is stored as a string and not as an object, which lets even text
    // that is not JSON reach the validator unchanged.
    std::ofstream(file) << nlohmann::json(texts).dump();
    int status = 0;
    const std::string output =
        recordstest::RunCommand("node '" + recordstest::SourceDir() + "/tests/records/validate-statements.js' '" +
                                    recordstest::SourceDir() + "' '" + file.string() + "'",
                                status);
    // Removed before the first assertion, since a failing ASSERT leaves the test at once and would
    // leave the file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(status, 0) << output;
    // Parsing without exceptions turns unreadable output into a value that is no array, so the
    // next check fails and shows the output itself.
    const auto problems = nlohmann::json::parse(output, nullptr, false);
    ASSERT_TRUE(problems.is_array()) << output;
    // Guards the loop below, which uses the same index for both lists.
    ASSERT_EQ(problems.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(problems[i].empty()) << texts[i] << "\n" << problems[i].dump(2);
    }
}

// The validator is strict enough to catch the faults it is here for.
TEST(StatementValidityTest, ValidatorRejectsABrokenShape) {
    StatementValues v = Values(0);
    v.user = "ana maria"; // a blank cannot stand in a mailbox
    // The two faults differ in kind: the first text is well-formed JSON with an invalid mailbox,
    // the second cannot be parsed at all.
    const std::vector<std::string> texts = {
        PlainStatementText(v, false, false, "Launched", xapiverbs::LAUNCHED_ID, "Game", "game", {}, {}),
        QuestionStatementText(Values(0), "Scored", xapiverbs::SCORED_ID, "Q", "question/id=5", "a",
                              {"5", "3", "2", "", "2", "0", "4"})};
    const auto file =
        std::filesystem::temp_directory_path() / ("larkmoor-statements-bad-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << nlohmann::json(texts).dump();
    int status = 0;
    const std::string output =
        recordstest::RunCommand("node '" + recordstest::SourceDir() + "/tests/records/validate-statements.js' '" +
                                    recordstest::SourceDir() + "' '" + file.string() + "'",
                                status);
    std::filesystem::remove(file);
    const auto problems = nlohmann::json::parse(output, nullptr, false);
    ASSERT_TRUE(problems.is_array()) << output;
    ASSERT_EQ(problems.size(), 2u);
    // Checked one by one, so that a problem found in one text cannot hide a miss in the other.
    EXPECT_FALSE(problems[0].empty());
    EXPECT_FALSE(problems[1].empty()); // an empty score field is not JSON
}
