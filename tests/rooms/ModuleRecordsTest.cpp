/*
 * Follows module text through its stages: a text replacement that wraps the list and swaps "none"
 * for placeholder records, the parse into location records, the list of gems drawn from them, and
 * the parse that publishes its result in the static ModCodeHolder::modJson. One module text with
 * gaps feeds the record tests, and tables of small texts cover the replacement and the refusals.
 * Because modJson outlives a test, the fixture clears it afterwards. The last test reads the
 * answer that carries such a text as one of its fields.
 */
#include "rooms/ModuleRecords.h"

#include "rooms/ModCodeHolder.h"
#include "tests/support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace {

// Two locations; the first has a character area written as "none" and three gem areas (one "none", one unnamed).
constexpr const char* CONTENT = R"json([
 {"location": {"id": 4, "name": "Schoolyard", "img": "yard.png",
   "interactibleAreas": [
     {"interactibleArea": {"id": 0, "position": "left", "character": {"id": 2, "name": "Dennis", "img": "d.png",
        "topic": {"id": 1, "src": "t1", "header": "Lunch"}}}},
     {"interactibleArea": {"id": 1, "position": "right", "character": "none"}}],
   "gemInteractibleAreas": [
     {"gemInteractibleArea": {"id": 0, "position": "tree", "gem": {"id": 3, "name": "Blue", "img": "g.png",
        "gemTopic": {"id": 2, "src": "q2", "header": "Q"}}}},
     {"gemInteractibleArea": {"id": 1, "position": "bench", "gem": "none"}},
     {"gemInteractibleArea": {"id": 2, "position": "door", "gem": {"id": 1, "name": "", "gemTopic": {"id": 0}}}}]}},
 {"location": {"id": 7, "name": "Library",
   "gemInteractibleAreas": [
     {"gemInteractibleArea": {"id": 0, "gem": {"id": 3, "name": "Red", "gemTopic": {"id": 1}}}}]}}
])json";

class ModuleRecordsTest : public EngineTest {
protected:
    void TearDown() override {
        // Released before the engine is torn down, so that the next test does not start with this
        // one's module.
        ModCodeHolder::modJson.reset();
        EngineTest::TearDown();
    }
};

TEST_F(ModuleRecordsTest, ContentIsWrappedAndNoneAreasBecomePlaceholders) {
    auto content = modulerecords::ReadContent(CONTENT);
    ASSERT_TRUE(content);
    // An ASSERT, because the lines below index both locations and would read past the end of a
    // shorter list.
    ASSERT_EQ(content->rootObjects.size(), 2u);
    const Location& yard = content->rootObjects[0].location;
    EXPECT_EQ(yard.id, 4);
    EXPECT_EQ(yard.name, "Schoolyard");
    ASSERT_EQ(yard.interactibleAreas.size(), 2u);
    EXPECT_EQ(yard.interactibleAreas[0].interactibleArea.character.name, "Dennis");
    EXPECT_EQ(yard.interactibleAreas[0].interactibleArea.character.topic.id, 1);
    const Character& none = yard.interactibleAreas[1].interactibleArea.character;
    // 1000 is the id that the replacement text puts in place of "none"; name, image and topic
    // texts become null there, and the nested topic gets 1000 too.
    EXPECT_EQ(none.id, 1000);
    EXPECT_FALSE(none.name.has_value());
    EXPECT_EQ(none.topic.id, 1000);
    EXPECT_EQ(yard.gemInteractibleAreas[1].gemInteractibleArea.gem.id, 1000);
    EXPECT_EQ(yard.gemInteractibleAreas[1].gemInteractibleArea.gem.gemTopic.id, 1000);
    // Absent keys leave default records and lists.
    const Location& library = content->rootObjects[1].location;
    EXPECT_TRUE(library.interactibleAreas.empty());
    EXPECT_FALSE(library.img.has_value());
    EXPECT_FALSE(library.gemInteractibleAreas[0].gemInteractibleArea.position.has_value());
}

// The three numbers of a GemForWS are gem id, location id and area id. Schoolyard (4) gives (3, 4,
// 0) for "Blue"; its area 1 has the placeholder with a null name and its area 2 an empty name, so
// neither counts. Library (7) adds (3, 7, 0) for "Red".
TEST_F(ModuleRecordsTest, GemListKeepsNamedGemsInModuleOrder) {
    auto content = modulerecords::ReadContent(CONTENT);
    ASSERT_TRUE(content);
    // The "none" gem and the unnamed one are left out; the same gem id in two locations gives two records.
    EXPECT_EQ(modulerecords::GemList(*content), (std::vector<GemForWS>{GemForWS(3, 4, 0), GemForWS(3, 7, 0)}));
}

// The replacement works on characters and not on parsed JSON: the row with two "character" keys
// inside a list is no valid JSON and is still rewritten. Blanks in the expected texts therefore
// count.
TEST_F(ModuleRecordsTest, NormalisationIsExactText) {
    struct Row {
        const char* name;
        const char* content;
        const char* expected;
    };
    const Row rows[] = {
        {"empty list", "[]", R"({ "rootObjects": [] })"},
        {"without the blank nothing is replaced", R"([{"character":"none"}])",
         R"({ "rootObjects": [{"character":"none"}] })"},
        {"every occurrence", R"(["character": "none", "character": "none"])",
         R"({ "rootObjects": ["character": {"id": 1000,"name": null,"img": null,"topic": {  "id": 1000,  "src": null,  "header": null}}, "character": {"id": 1000,"name": null,"img": null,"topic": {  "id": 1000,  "src": null,  "header": null}}] })"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(modulerecords::NormaliseContent(row.content), row.expected);
    }
}

// An empty list is a valid module: the holder is set and its list is empty, unlike a failed read,
// which leaves the holder as it was.
TEST_F(ModuleRecordsTest, EmptyContentBindsNothing) {
    ParseModuleJSONData("[]");
    ASSERT_TRUE(ModCodeHolder::modJson);
    EXPECT_TRUE(ModCodeHolder::modJson->rootObjects.empty());
}

TEST_F(ModuleRecordsTest, UnreadableContentKeepsThePreviousModule) {
    ParseModuleJSONData(CONTENT);
    // Taken after a good parse, so that each row below can show that its failure left this value
    // in place.
    auto before = ModCodeHolder::modJson;
    ASSERT_TRUE(before);
    struct Row {
        const char* name;
        const char* content;
    };
    // The last row has no blank after the colon, so the replacement passes it by and the text
    // "none" stands where a character record is due.
    const Row rows[] = {
        {"not JSON", "[{"},
        {"text where a number goes", R"([{"location": {"id": "four"}}])"},
        {"a record where a list goes", R"([{"location": {"interactibleAreas": {}}}])"},
        {"an escaped none", R"([{"location": {"interactibleAreas": [{"interactibleArea": {"character":"none"}}]}}])"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectErrorLine("module content");
        ParseModuleJSONData(row.content);
        EXPECT_EQ(ModCodeHolder::modJson, before);
    }
}

TEST_F(ModuleRecordsTest, ModuleAnswerReadsWithOrWithoutLocations) {
    const std::string content = R"([{"location": {"id": 1}}])";
    nlohmann::json answer = {{"mod",
                              {{"id", 5},
                               {"mod_name", "Lunch break"},
                               {"number_of_players", 25},
                               {"mod_timer_active", true},
                               {"mod_timer_time", 12},
                               {"mode_code", "ABC123"},
                               {"mod_json", content},
                               {"published", true}}}};
    // The rows build on one answer: nothing removes "location" again, so "absent" has to come
    // first, before null and then a list are stored under the key.
    for (const char* variant : {"absent", "null", "list"}) {
        SCOPED_TRACE(variant);
        if (std::string(variant) == "null")
            answer["mod"]["location"] = nullptr;
        if (std::string(variant) == "list")
            answer["mod"]["location"] = nlohmann::json::parse(
                R"([{"id": 1, "name": "Hall", "interactibleAreas": [{"interactibleArea": {"id": 0, "character": {"id": 2, "topic": {"id": 1}}}}]}])");
        auto read = modulerecords::ReadModuleAnswer(answer.dump(), "test");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->mod.number_of_players, 25);
        EXPECT_TRUE(read->mod.mod_timer_active);
        EXPECT_EQ(read->mod.mod_timer_time, 12);
        // The module text inside the answer comes back as the same string; reading the answer does
        // not parse it.
        EXPECT_EQ(read->mod.mod_json, content);
    }
    // Two kinds of failure with their own error lines: valid JSON with a text where the location
    // list goes, and text that is no JSON at all. Both give an empty result.
    ExpectErrorLine("cannot be read");
    answer["mod"]["location"] = "somewhere";
    EXPECT_FALSE(modulerecords::ReadModuleAnswer(answer.dump(), "test"));
    ExpectErrorLine("not a JSON object");
    EXPECT_FALSE(modulerecords::ReadModuleAnswer("<html>", "test"));
}

} // namespace
