/*
 * Reads module files into records and checks the forms they are written out in. The content of a
 * module stays text because a device edits that text before parsing it, looking for exact
 * fragments, so its spacing matters as much as its values. A helper repeats the device's steps,
 * and the tests pass served content through it to see what a device would end up with. Refused
 * input gives no record and a message naming the faulty field.
 */
#include "server/modules/ModuleRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

using nlohmann::json;
using server::modules::ModuleAnswer;
using server::modules::ModuleRecord;
using server::modules::RawRecord;
using server::modules::ReadModuleFile;
using server::modules::WriteModuleFile;

namespace {

// The environment variable wins over the path compiled in under the same name, so a built test can
// be pointed at another source tree.
std::string SourceDir() {
    const char* env = std::getenv("LARKMOOR_SOURCE_DIR");
    return env != nullptr ? env : LARKMOOR_SOURCE_DIR;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search goes on behind the inserted text, so a replacement that contains the fragment isn't
// expanded again. The fragment must not be empty: it would match at every position and the loop
// wouldn't end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// What a device does with mod_json: wrap it, replace the two exact fragments, parse.
json AsADeviceReadsIt(const std::string& modJson) {
    // The match is on exact characters: "character":"none" without the space would be missed and
    // would reach the device's parser as a word where an object is expected.
    std::string text = "{ \"rootObjects\": " + modJson + " }";
    ReplaceAll(
        text, R"("character": "none")",
        R"("character": {"id": 1000,"name": null,"img": null,"topic": {  "id": 1000,  "src": null,  "header": null}})");
    ReplaceAll(
        text, R"("gem": "none")",
        R"("gem": {"id": 1000,"name": null,"img": null,"gemTopic": {  "id": 1000,  "src": null,  "header": null}})");
    // With exceptions turned off, broken text gives a discarded value that the callers test for.
    return json::parse(text, nullptr, false);
}

std::size_t Count(const std::string& text, const std::string& fragment) {
    std::size_t n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) {
        ++n;
    }
    return n;
}

TEST(ModuleRecordTest, TheDemoModuleIsServedAsTheDevicesReadIt) {
    std::string problem;
    const auto record = ReadModuleFile(ReadText(SourceDir() + "/assets/modules/demo.json"), problem);
    ASSERT_TRUE(record) << problem;
    EXPECT_EQ(record->code, "DEMO");

    const json answer = json::parse(ModuleAnswer(*record));
    const json& mod = answer["mod"];
    EXPECT_EQ(mod["number_of_players"], 4);
    EXPECT_EQ(mod["mod_timer_active"], true);
    EXPECT_EQ(mod["mod_timer_time"], 10);
    EXPECT_EQ(mod["mode_code"], "DEMO");
    // The content is a JSON string inside the answer, not a nested array, because the device works
    // on it as text.
    ASSERT_TRUE(mod["mod_json"].is_string());
    const std::string content = mod["mod_json"];
    EXPECT_EQ(content.find('\n'), std::string::npos);
    // The demo has one empty area of each kind. Both must be written in the exact form that the
    // device replaces, and the checks below find them again as id 1000.
    EXPECT_EQ(Count(content, R"("character": "none")"), 1u);
    EXPECT_EQ(Count(content, R"("gem": "none")"), 1u);

    const json roots = AsADeviceReadsIt(content);
    ASSERT_FALSE(roots.is_discarded());
    ASSERT_EQ(roots["rootObjects"].size(), 2u);
    const json& schoolyard = roots["rootObjects"][0]["location"];
    EXPECT_EQ(schoolyard["interactibleAreas"][2]["interactibleArea"]["character"]["id"], 1000);
    EXPECT_EQ(schoolyard["interactibleAreas"][0]["interactibleArea"]["character"]["name"], "Robert");
    const json& library = roots["rootObjects"][1]["location"];
    EXPECT_EQ(library["gemInteractibleAreas"][2]["gemInteractibleArea"]["gem"]["gemTopic"]["id"], 1000);
    EXPECT_EQ(library["gemInteractibleAreas"][1]["gemInteractibleArea"]["gem"]["name"], "Respect");

    // The plain fetch shows the same record without the wrapper.
    EXPECT_EQ(json::parse(RawRecord(*record)), mod);
}

TEST(ModuleRecordTest, FilesAndAnswersReadBackToTheSameRecord) {
    std::string problem;
    const auto record = ReadModuleFile(ReadText(SourceDir() + "/assets/modules/demo.json"), problem);
    ASSERT_TRUE(record) << problem;
    // The file form, the wrapped answer and the bare record must all be readable, so a served
    // answer can be saved and imported. The content is compared as text, so a change in spacing
    // would fail too.
    for (const std::string& form : {WriteModuleFile(*record), ModuleAnswer(*record), RawRecord(*record)}) {
        const auto again = ReadModuleFile(form, problem);
        ASSERT_TRUE(again) << problem;
        EXPECT_EQ(again->code, record->code);
        EXPECT_EQ(again->modName, record->modName);
        EXPECT_EQ(again->numberOfPlayers, record->numberOfPlayers);
        EXPECT_EQ(again->modTimerActive, record->modTimerActive);
        EXPECT_EQ(again->modTimerTime, record->modTimerTime);
        EXPECT_EQ(again->modJson, record->modJson);
    }
}

TEST(ModuleRecordTest, EmptyAreasAndTextsThatLookLikeThem) {
    // json::array is spelled out for the lists because nlohmann would turn a bare list of pairs
    // into an object.
    const json file = {
        {"mode_code", "M1"},
        {"mod_json",
         json::array(
             {{{"location",
                {{"id", 3},
                 {"interactibleAreas",
                  json::array(
                      {{{"interactibleArea", {{"id", 0}, {"character", nullptr}}}},
                       {{"interactibleArea",
                         {{"id", 1},
                          {"character",
                           {{"id", 2}, {"name", R"(x"character": "none")"}, {"topic", {{"id", 1}}}}}}}}})}}}}})},
    };
    std::string problem;
    const auto record = ReadModuleFile(file.dump(), problem);
    ASSERT_TRUE(record) << problem;
    const json roots = AsADeviceReadsIt(record->modJson);
    ASSERT_FALSE(roots.is_discarded());
    const json& location = roots["rootObjects"][0]["location"];
    EXPECT_EQ(location["interactibleAreas"][0]["interactibleArea"]["character"]["id"], 1000);
    // The name contains the very fragment that a device replaces. Inside a JSON string its quotes
    // are written as \", so the text reads \"character\": \"none\" and the search doesn't match
    // it; the name comes through whole.
    EXPECT_EQ(location["interactibleAreas"][1]["interactibleArea"]["character"]["name"], R"(x"character": "none")");
    // The file has no gem areas at all; the record gets an empty list, so a device finds the key.
    EXPECT_EQ(location["gemInteractibleAreas"], json::array());
    EXPECT_EQ(record->numberOfPlayers, 4); // the default when the file has none
}

TEST(ModuleRecordTest, MalformedFilesAreRefusedWithTheirFault) {
    // The smallest content that is accepted: a location with an id and no areas.
    const std::string content = R"([{"location":{"id":0}}])";
    struct Row {
        const char* name;
        std::string text;
        const char* fault;
    };
    // Each fault is the part of the message that names the field. A player count of 0 is refused
    // although a missing one falls back to 4, and 99999999999 is a valid JSON number but doesn't
    // fit a 32-bit int, whose largest value is 2147483647.
    const Row rows[] = {
        {"not JSON", "{", "not a JSON object"},
        {"no code", R"({"mod_json":[]})", "mode_code"},
        {"code with a slash", R"({"mode_code":"a/b","mod_json":[]})", "mode_code"},
        {"no players", R"({"mode_code":"A","number_of_players":0,"mod_json":[]})", "number_of_players"},
        {"timer as text", R"({"mode_code":"A","mod_timer_active":"yes","mod_json":[]})", "mod_timer_active"},
        {"no content", R"({"mode_code":"A"})", "mod_json"},
        {"content not an array", R"({"mode_code":"A","mod_json":{}})", "mod_json"},
        {"content text not JSON", R"({"mode_code":"A","mod_json":"[{"})", "mod_json"},
        {"location id as text", R"({"mode_code":"A","mod_json":[{"location":{"id":"0"}}]})", "location.id"},
        {"character word",
         R"({"mode_code":"A","mod_json":[{"location":{"id":0,"interactibleAreas":[{"interactibleArea":{"id":0,"character":"nobody"}}]}}]})",
         "character"},
        {"character without topic",
         R"({"mode_code":"A","mod_json":[{"location":{"id":0,"interactibleAreas":[{"interactibleArea":{"id":0,"character":{"id":1}}}]}}]})",
         "topic"},
        {"gem id too large",
         R"({"mode_code":"A","mod_json":[{"location":{"id":0,"gemInteractibleAreas":[{"gemInteractibleArea":{"id":0,"gem":{"id":99999999999,"gemTopic":{"id":0}}}}]}}]})",
         "gem.id"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared per row, so a message left from the row before can't satisfy the search.
        std::string problem;
        EXPECT_FALSE(ReadModuleFile(row.text, problem));
        EXPECT_NE(problem.find(row.fault), std::string::npos) << problem;
    }
    // The same content as text inside a string, as a served answer carries it, is read.
    std::string problem;
    EXPECT_TRUE(ReadModuleFile(json{{"mode_code", "A"}, {"mod_json", content}}.dump(), problem)) << problem;
}

} // namespace
