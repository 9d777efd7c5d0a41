/*
 * Loads a scene of six character panels against a small module and checks which panels and
 * pictures CharacterImageMapper shows, which story a tap opens and what is recorded. LoadRoom()
 * sets the module first, then loads the scene, fills the story lists and runs a frame, in which
 * the panels are bound. A tap on a panel's button passes the panel's index to CallDialogueManager,
 * which leads through the panel's record to the character's name and the story at the topic's
 * index. The input lock, the module and the dialogue flags are static, so they outlive a scene
 * load.
 */
#include "play/CharacterImageMapper.h"

#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"
#include "rooms/ModuleRecords.h"
#include "tests/play/PlayTest.h"

#include <string>

namespace {

// Schoolyard (4): Dennis (1) in area 0, no one in area 1, Erica (0) in area 2. Library (7): Robert (2) in area 0.
const char* MODULE = R"json([
 {"location": {"id": 4, "name": "Schoolyard", "interactibleAreas": [
   {"interactibleArea": {"id": 0, "character": {"id": 1, "name": "Dennis", "topic": {"id": 1}}}},
   {"interactibleArea": {"id": 1, "character": "none"}},
   {"interactibleArea": {"id": 2, "character": {"id": 0, "name": "Erica", "topic": {"id": 0}}}}]}},
 {"location": {"id": 7, "name": "Library", "interactibleAreas": [
   {"interactibleArea": {"id": 0, "character": {"id": 2, "name": "Robert", "topic": {"id": 1}}}}]}}
])json";

// Panels 0 and 3 share location 4, area 0; panel 1 is the empty area; panel 4 matches nothing.
const int PANEL_IDS[][2] = {{4, 0}, {4, 1}, {7, 0}, {4, 0}, {5, 0}, {4, 2}};
// Must equal the number of rows in PANEL_IDS: Components() reads PANEL_IDS[n] for each n below it.
constexpr int PANELS = 6;

// The same path is written by Objects(), Components() and Bindings(); the three agree on a panel
// only because they build it here.
std::string Panel(int n) {
    return "Room/P" + std::to_string(n);
}
// Picture(2, 1) gives "Room/P2/C1". The last number is the character id, which is also the
// picture's position in the panel's list.
std::string Picture(int n, int character) {
    return Panel(n) + "/C" + std::to_string(character);
}

// Each entry starts with a comma, so the text can only follow an entry already in the scene's
// object list. Pictures start inactive, so one that is active later was switched on by the
// binding.
std::string Objects() {
    std::string text = R"(, {"path": "Room"})";
    for (int n = 0; n < PANELS; ++n) {
        text += R"(, {"path": ")" + Panel(n) + R"(", "button": {}})";
        // Three pictures for a panel cover the character ids 0 to 2; a higher id in a module has
        // no picture here.
        for (int c = 0; c < 3; ++c)
            text += R"(, {"path": ")" + Picture(n, c) + R"(", "active": false})";
        text += R"(, {"path": "Room/Bubble)" + std::to_string(n) + R"("})";
    }
    return text;
}

// A panel is written as a positional list: location id, area id, panel path, picture paths. Panel
// 2 becomes [7, 0, "Room/P2", ["Room/P2/C0", "Room/P2/C1", "Room/P2/C2"]].
std::string Components() {
    std::string panels;
    std::string bubbles;
    for (int n = 0; n < PANELS; ++n) {
        panels += std::string(n ? ", " : "") + "[" + std::to_string(PANEL_IDS[n][0]) + ", " +
                  std::to_string(PANEL_IDS[n][1]) + R"(, ")" + Panel(n) + R"(", [")" + Picture(n, 0) + R"(", ")" +
                  Picture(n, 1) + R"(", ")" + Picture(n, 2) + R"("]])";
        // R"(")" is a single quotation mark. Bubbles are listed in panel order, as a tap on panel
        // n hides bubble n.
        bubbles += std::string(n ? ", " : "") + R"(")" + "Room/Bubble" + std::to_string(n) + R"(")";
    }
    return R"(, {"object": "Room", "type": "CharacterImageMapper", "fields": {"interactiblePanels": [)" + panels +
           R"(], "speechBubles": [)" + bubbles + "]}}";
}

// The argument is the panel's index in interactiblePanels, not a character or location id, so the
// order here must be that of Components().
std::string Bindings() {
    std::string text;
    for (int n = 0; n < PANELS; ++n)
        text += R"(, {"object": ")" + Panel(n) +
                R"(", "event": "click", "target": "Room", "component": "CharacterImageMapper",)"
                R"( "operation": "CallDialogueManager", "argument": )" +
                std::to_string(n) + "}";
    return text;
}

class CharacterImageMapperTest : public PlayTest {
protected:
    // The parameter lets a test bring its own module. An ASSERT that fails in here leaves only
    // this method; the calling test runs on.
    void LoadRoom(const char* module = MODULE) {
        ModCodeHolder::modJson = modulerecords::ReadContent(module);
        ModCodeHolder::modCode = "4321";
        std::string scene = SceneText(Components(), Objects());
        // Bindings go in before the last closing bracket of the scene text, so the list of
        // bindings has to be the last array in it.
        scene.insert(scene.rfind(']'), Bindings());
        ASSERT_TRUE(LoadSceneText(scene));
        mapper = Find<CharacterImageMapper>();
        ASSERT_NE(mapper, nullptr);
        // The position in each list is the topic id, so only topics 0 and 1 have stories. The
        // lists must be filled before Step(), because the binding hides a panel whose topic has no
        // story.
        for (int topic = 0; topic < 2; ++topic) {
            const std::string t = "topic " + std::to_string(topic);
            mapper->en_inks.push_back(Says(t + " en"));
            mapper->du_inks.push_back(Says(t + " du"));
            mapper->el_inks.push_back(Says(t + " el"));
            mapper->it_inks.push_back(Says(t + " it"));
        }
        Step();
    }
    // Null until LoadRoom() has run, and set anew by each call, since loading a scene brings a new
    // component.
    CharacterImageMapper* mapper = nullptr;
};

TEST_F(CharacterImageMapperTest, BindingShowsThePanelsAndPicturesOfTheModulesCharacters) {
    LoadRoom();
    struct Row {
        int panel;
        bool shown;
        int character; // the picture shown, -1: none
        const char* name;
        int topic;
    };
    // Panels 0 and 3 have the same ids and both show Dennis: a match does not use the character
    // up. Panel 1 matches an area with no character and panel 4 has a location the module lacks,
    // so both stay hidden.
    const Row rows[] = {
        {0, true, 1, "Dennis", 1}, {1, false, -1, "", 0}, {2, true, 2, "Robert", 1},
        {3, true, 1, "Dennis", 1}, {4, false, -1, "", 0}, {5, true, 0, "Erica", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.panel);
        EXPECT_EQ(IsShown(Panel(row.panel)), row.shown);
        // With character -1 no c is equal, so the loop then demands that the three pictures are
        // inactive.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Object(Picture(row.panel, c)).activeSelf(), c == row.character) << c;
        const InteractiblePanel& record = mapper->interactiblePanels[row.panel];
        EXPECT_EQ(record.name, row.name);
        EXPECT_EQ(record.activeText, row.topic);
        if (row.shown) {
            EXPECT_EQ(record.characterId, row.character);
        }
    }
    EXPECT_TRUE(Logged("1) Location: Schoolyard"));
    EXPECT_TRUE(Logged("2) Location: Library Interactible Area: 0"));
    EXPECT_TRUE(Logged("3) Interactible Panel: locationId: 5, interactibleAreaId: 0"));
    EXPECT_TRUE(Logged("4) Interactible Panel Location ID: 7 = Location ID: 7"));
    EXPECT_TRUE(Logged("5) Interactible Panel Area ID: 1 = Interactible Area ID: 1"));
    EXPECT_TRUE(Logged("6) Character ID: 2"));
    EXPECT_TRUE(Logged("7) Character that should activate: Erica"));
    EXPECT_TRUE(Logged("8) Active ink file should be: 0"));
    EXPECT_FALSE(Logged("6) Character ID: 1000")); // the empty area stops before the character
}

// The scene gets neither bindings nor stories, as nothing is tapped. Objects() does not mark the
// panels inactive, so it is the mapper that has to hide them.
TEST_F(CharacterImageMapperTest, WithoutAModuleNoPanelIsShown) {
    ModCodeHolder::modJson.reset();
    std::string scene = SceneText(Components(), Objects());
    ASSERT_TRUE(LoadSceneText(scene));
    Step();
    for (int n = 0; n < PANELS; ++n)
        EXPECT_FALSE(IsShown(Panel(n))) << n;
}

TEST_F(CharacterImageMapperTest, TapOpensTheCharactersStoryAndRecordsInteracted) {
    LoadRoom();
    // Panel 2 is location 7, area 0: Robert, character id 2, topic 1. Hence the story at index 1
    // of en_inks and "id=2" in the statement.
    Tap(Panel(2));
    EXPECT_TRUE(InputLock::IsSomethingActive); // released by the dialogue once its panel is up
    EXPECT_FALSE(IsShown("Room/Bubble2"));
    EXPECT_TRUE(IsShown("Room/Bubble0"));
    EXPECT_EQ(manager().characterName, "Robert");
    for (const char* line : {"ENGLISH NAME", "IA Name= Robert", "DM Name= Robert", "CharacterId= 2",
                             "A) This should now call the ink asset: 1"})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(TypedLine(), "topic 1 en");
    auto statements = ParsedStatements();
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(Verb(statements[0]), "Interacted");
    EXPECT_EQ(statements[0]["actor"]["name"], "mariaa");
    EXPECT_EQ(statements[0]["object"]["id"], std::string(BASE) + "character/id=2");
    EXPECT_EQ(statements[0]["object"]["definition"]["name"]["en-US"], "Character with id=2");
    EXPECT_EQ(Extension(statements[0], "character")["id"], 2);
    EXPECT_EQ(Extension(statements[0], "multiplayer_character_topic_id"), nlohmann::json::parse(R"({"id":1})"));
    // modCode is the text "4321", but the statement carries the number; a quoted id would not
    // compare equal.
    EXPECT_EQ(Extension(statements[0], "room_id"), nlohmann::json::parse(R"({"id":4321})"));
    // The panel stays, and a second tap tells the same story again.
    CloseDialogue();
    EXPECT_TRUE(IsShown(Panel(2)));
    Tap(Panel(2));
    EXPECT_EQ(TypedLine(), "topic 1 en");
}

TEST_F(CharacterImageMapperTest, TapWhileTheLockIsHeldDoesNothing) {
    LoadRoom();
    InputLock::IsSomethingActive = true;
    Tap(Panel(0));
    // The extra frame gives a wrongly accepted tap time to open its dialogue before the checks.
    Step();
    EXPECT_TRUE(IsShown("Room/Bubble0"));
    EXPECT_FALSE(manager().dialogIsPlaying);
    EXPECT_TRUE(Statements().empty());
}

TEST_F(CharacterImageMapperTest, StoryListFollowsTheLocaleAndTheNameStaysTheModules) {
    struct Row {
        int locale;
        const char* line;
        // Whether "ENGLISH NAME" is logged. Only locale 2 goes without it; locales 1 and 3 log it
        // although their stories come from other lists.
        bool englishLines;
    };
    for (const Row& row : {Row{0, "topic 0 en", true}, Row{1, "topic 0 du", true}, Row{2, "topic 0 el", false},
                           Row{3, "topic 0 it", true}, Row{9, "topic 0 en", true}}) {
        SCOPED_TRACE(row.locale);
        prefs().SetInt(PreferenceKeys::LOCALE_KEY, row.locale);
        // The round before leaves its dialogue open and the lock possibly taken. Both flags are
        // static, so without the reset the next tap would be ignored.
        InputLock::IsSomethingActive = false;
        ModCodeHolder::isDialogueActive = false;
        ClearLog();
        LoadRoom();
        Tap(Panel(5));
        EXPECT_EQ(TypedLine(), row.line);
        EXPECT_EQ(manager().characterName, "Erica");
        EXPECT_EQ(Logged("ENGLISH NAME"), row.englishLines);
        // This line belongs to the English list alone, which also serves locale 9, an index
        // without a list of its own.
        EXPECT_EQ(Logged("A) This should now call the ink asset: 0"), row.locale == 0 || row.locale == 9);
    }
}

TEST_F(CharacterImageMapperTest, IdsOutsideTheScenesListsAreReportedAndLeaveThePanelHidden) {
    // Character 5 has no picture; topic 6 has no story.
    const char* bad = R"json([{"location": {"id": 4, "name": "Schoolyard", "interactibleAreas": [
      {"interactibleArea": {"id": 0, "character": {"id": 5, "name": "Nobody", "topic": {"id": 0}}}},
      {"interactibleArea": {"id": 2, "character": {"id": 0, "name": "Erica", "topic": {"id": 6}}}}]}}])json";
    // Both errors are raised while LoadRoom() binds the panels, so they have to be announced
    // before it.
    ExpectErrorLine("character id 5 has no picture");
    ExpectErrorLine("topic id 6 has no story");
    LoadRoom(bad);
    // Panels 0 and 3 point to the area with character 5, panel 5 to the one with topic 6. The
    // other panels match nothing in this module.
    for (int n : {0, 3, 5})
        EXPECT_FALSE(IsShown(Panel(n))) << n;
    // A panel number that no panel has is refused without taking the lock.
    ExpectErrorLine("no interactible panel number 17");
    // Called directly, because the buttons only pass 0 to 5.
    mapper->CallDialogueManager(17);
    EXPECT_FALSE(InputLock::IsSomethingActive);
    EXPECT_TRUE(Statements().empty());
}

} // namespace
