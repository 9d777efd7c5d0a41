/*
 * Checks the scene components that choose a story and hand it to the dialogue manager. A trigger
 * reads language, episode and state from the preferences when tapped, takes the input lock, hides
 * its speech bubble, records a statement and opens the matching story. The witch chooses by
 * language and by whether the players won, and the starting dialogue opens by itself on scene
 * load. The chosen story is recognised by its first line on screen, so the tests wait for typing
 * before they compare.
 */
#include "dialogue/DialogTrigger.h"

#include "dialogue/DialogTriggerMultiplayer.h"
#include "dialogue/StartingDialogue.h"
#include "dialogue/VariableManager.h"
#include "dialogue/WitchDialogue.h"
#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"
#include "records/XapiVerbs.h"
#include "rooms/ModCodeHolder.h"
#include "tests/dialogue/DialogueTest.h"

namespace {

// Four stories told apart by their first line.
constexpr const char* A = "stories/tagged_lines.json";
constexpr const char* B = "stories/choices.json";
constexpr const char* C = "stories/cutscene.json";
constexpr const char* D = "stories/reads_globals.json";
// Must match the story files word for word, including the values that appear inside D's line.
const std::map<std::string, std::string> FIRST_LINE = {{A, "Good morning."},
                                                       {B, "Do you want to help?"},
                                                       {C, "The books fall."},
                                                       {D, "Score 0, nickname nobody, local 5."}};

const char* OBJECTS = R"(,
  {"path": "Canvas/Hall/Robert", "button": {}}, {"path": "Canvas/Hall/Board", "button": {}},
  {"path": "Canvas/Witch", "button": {}}, {"path": "Canvas/Erica"},
  {"path": "Canvas/Menu"}, {"path": "Canvas/Menu/Student", "text": {"text": "x"}},
  {"path": "Canvas/Menu/Teacher", "text": {"text": "y"}})";

// Builds one trigger with a list for each language and episode: the letter selects the language,
// the number the episode, and the position in the list is the state. Greek, episode 2, state 1 is
// the second entry of g_2_ink, which is D. Each list holds two stories, so state 2 has none.
std::string Trigger(const std::string& object, const std::string& type) {
    return R"(, {"object": ")" + object + R"(", "type": "DialogTrigger", "fields": {
      "e_1_ink": [")" +
           A + R"(", ")" + B + R"("], "e_2_ink": [")" + B + R"(", ")" + C + R"("],
      "d_1_ink": [")" +
           C + R"(", ")" + D + R"("], "d_2_ink": [")" + D + R"(", ")" + A + R"("],
      "g_1_ink": [")" +
           A + R"(", ")" + C + R"("], "g_2_ink": [")" + B + R"(", ")" + D + R"("],
      "i_1_ink": [")" +
           D + R"(", ")" + B + R"("], "i_2_ink": [")" + C + R"(", ")" + A + R"("],
      "speechBuble": "Canvas/Hall/Bubble1", "assetName": "Robert", "assetId": "2", "assetType": ")" +
           type + R"("}})";
}

// Robert and Board differ only in their object and asset type; the type decides which kind of
// statement a tap sends.
std::string Components() {
    return Trigger("Canvas/Hall/Robert", "pupil") + Trigger("Canvas/Hall/Board", "help") +
           R"(, {"object": "Canvas/Witch", "type": "WitchDialogue", "fields": {
      "en_ink_win": ")" +
           A + R"(", "el_ink_win": ")" + B + R"(", "en_ink_lose": ")" + C + R"(", "el_ink_lose": ")" + D + R"("}},
    {"object": "Canvas/Erica", "type": "DialogTriggerMultiplayer", "fields": {"speechBuble": "Canvas/Hall/Bubble2",
      "assetName": "Erica", "assetId": "3", "assetType": "pupil"}},
    {"object": "Canvas/Menu", "type": "VariableManager", "fields": {"studentText": "Canvas/Menu/Student",
      "teacherText": "Canvas/Menu/Teacher"}})";
}

const char* USER = "mariaa";

} // namespace

class DialogTriggerTest : public DialogueTest {
protected:
    void SetUp() override {
        DialogueTest::SetUp();
        LoadDialogueScene(Components(), OBJECTS);
        prefs().SetString(PreferenceKeys::USERNAME, USER);
    }
    DialogTrigger& Robert() { return *Object("Canvas/Hall/Robert").GetComponent<DialogTrigger>(); }
    DialogTrigger& Board() { return *Object("Canvas/Hall/Board").GetComponent<DialogTrigger>(); }
    WitchDialogue& Witch() { return *Object("Canvas/Witch").GetComponent<WitchDialogue>(); }
    // The state is stored under the episode given here, so a trigger finds it only if it looks
    // under that same episode.
    void SetPlayer(int locale, int episode, int state) {
        prefs().SetInt(PreferenceKeys::LOCALE_KEY, locale);
        prefs().SetInt(PreferenceKeys::CurrentEpisodeKey(USER), episode);
        prefs().SetInt(PreferenceKeys::StateOfEpisode(episode, USER), state);
    }
    // Waits for the opened story's first line.
    std::string Opened() {
        WaitForNextLine();
        return Line();
    }
};

// An unknown language falls back to English, and an unhandled episode to the first one: episode 3
// in Italian with state 0 takes i_1_ink's first entry, D. The log still names the stored episode
// 3, along with a notice.
TEST_F(DialogTriggerTest, TapOpensTheStoryForLanguageEpisodeAndState) {
    struct Row {
        const char* name;
        int locale, episode, state;
        const char* story;
    } rows[] = {
        {"English episode 1 state 0", 0, 1, 0, A}, {"Greek episode 2 state 1", 2, 2, 1, D},
        {"Dutch episode 1 state 1", 1, 1, 1, D},   {"Italian episode 2 state 0", 3, 2, 0, C},
        {"locale 7 is English", 7, 2, 1, C},       {"episode 3 falls back to 1", 3, 3, 0, D},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetPlayer(row.locale, row.episode, row.state);
        // The previous row's tap hid this bubble, so it is shown again to make the check below
        // meaningful.
        Object("Canvas/Hall/Bubble1").SetActive(true);
        ClearLog();
        Robert().CallDialogManager();
        EXPECT_TRUE(InputLock::IsSomethingActive);
        EXPECT_FALSE(Object("Canvas/Hall/Bubble1").activeSelf());
        EXPECT_EQ(Opened(), FIRST_LINE.at(row.story));
        EXPECT_TRUE(Logged("current episode : " + std::to_string(row.episode)));
        EXPECT_TRUE(Logged("locale key : " + std::to_string(row.locale)));
        EXPECT_TRUE(Logged("complete episodes : 0"));
        EXPECT_EQ(LoggedContaining("current episode is not being handled"), row.episode == 3);
        Advance(5); // a cut-scene of the story would hold the next one's first line
    }
}

TEST_F(DialogTriggerTest, CharacterTapSendsInteractedWithTheTypedCharacter) {
    SetPlayer(0, 2, 0);
    Robert().CallDialogManager();
    EXPECT_EQ(
        Statements(),
        std::vector<std::string>{PlainStatement(
            false, true, "Interacted", xapiverbs::INTERACTED_ID, "Character with id=2", "character/id=2",
            R"(,"https://larkmoor.example/character":{"id":2, "type":{"en-us":"pupil"}, "name":{"en-us":"Robert"}})")});
}

// For the "help" type the id is the episode state, here 1, and not the trigger's assetId, which is
// 2.
TEST_F(DialogTriggerTest, HelpTapSendsAskedWithTheEpisodeState) {
    SetPlayer(0, 2, 1);
    Board().CallDialogManager();
    EXPECT_EQ(Statements(), std::vector<std::string>{PlainStatement(false, true, "Asked", xapiverbs::ASKED_HELP_ID,
                                                                    "Help with id=1", "help/id=1", "")});
}

// The first tap holds the lock, so the second is dropped. Both triggers offer the same stories, so
// it is the single statement that shows this.
TEST_F(DialogTriggerTest, TwoQuickTapsOpenOneStory) {
    SetPlayer(0, 1, 0);
    Robert().CallDialogManager();
    Board().CallDialogManager();
    EXPECT_EQ(Statements().size(), 1u);
    EXPECT_EQ(Opened(), FIRST_LINE.at(A));
}

TEST_F(DialogTriggerTest, StateBeyondTheStoriesIsReportedAndUnlocks) {
    // The lists have entries for states 0 and 1 only. The tap takes the lock before the story
    // turns out to be missing, so it must be released again for the player to go on.
    SetPlayer(0, 1, 2);
    ExpectErrorLine("Dialogue: no story for episode 1 state 2 [Canvas/Hall/Robert]");
    Robert().CallDialogManager();
    EXPECT_FALSE(InputLock::IsSomethingActive);
    EXPECT_FALSE(manager().dialogIsPlaying);
}

TEST_F(DialogTriggerTest, WitchOpensTheWinningOrLosingStory) {
    prefs().SetInt(PreferenceKeys::LOCALE_KEY, 2);
    // With the lock taken the call does nothing: no story opens and the witch's panel stays.
    InputLock::IsSomethingActive = true;
    Witch().ChooseWitchDialogue();
    EXPECT_FALSE(manager().dialogIsPlaying);
    EXPECT_TRUE(IsShown("Canvas/Witch"));
    InputLock::IsSomethingActive = false;
    // Language 2 with a loss selects el_ink_lose, which is D. This path records no statement,
    // while the win further down records one with the room code.
    ModCodeHolder::playersWin = false;
    Witch().ChooseWitchDialogue();
    EXPECT_EQ(Opened(), FIRST_LINE.at(D));
    // The witch's panel goes when its story opens: it would cover the story's text.
    EXPECT_FALSE(IsShown("Canvas/Witch"));
    EXPECT_TRUE(Statements().empty());
    EXPECT_FALSE(Logged("Dialogue Panel is called in the update"));

    prefs().SetInt(PreferenceKeys::LOCALE_KEY, 0);
    ModCodeHolder::playersWin = true;
    ModCodeHolder::modCode = "4321";
    Witch().ChooseWitchDialogue();
    EXPECT_EQ(Opened(), FIRST_LINE.at(A));
    EXPECT_TRUE(Logged("Dialogue Panel is called in the update"));
    EXPECT_EQ(Statements(),
              std::vector<std::string>{PlainStatement(false, false, "Interacted", xapiverbs::INTERACTED_ID, "Whitch",
                                                      "whitch", R"(,"https://larkmoor.example/room_id":{"id":4321})")});
    // A static value that outlives the scene, put back so that later tests do not start with a
    // win.
    ModCodeHolder::playersWin = false;
}

TEST_F(DialogTriggerTest, MultiplayerTriggerOnlyHidesItsBubble) {
    Object("Canvas/Erica").GetComponent<DialogTriggerMultiplayer>()->CallDialogManager();
    EXPECT_FALSE(Object("Canvas/Hall/Bubble2").activeSelf());
    EXPECT_FALSE(manager().dialogIsPlaying);
    EXPECT_FALSE(InputLock::IsSomethingActive);
    EXPECT_TRUE(Statements().empty());
}

// The labels are loaded with "x" and "y", so finding them empty shows that the component clears
// both at the start.
TEST_F(DialogTriggerTest, VariableManagerShowsTheTeacherText) {
    EXPECT_EQ(TextOf("Canvas/Menu/Student"), "");
    EXPECT_EQ(TextOf("Canvas/Menu/Teacher"), "");
    VariableManager* variables = VariableManager::instance;
    ASSERT_NE(variables, nullptr);
    EXPECT_EQ(variables->test, "before test");
    variables->changeText("hello");
    EXPECT_EQ(variables->test, "hello");
    EXPECT_EQ(TextOf("Canvas/Menu/Teacher"), "hello");
    for (const char* line : {"function is used", "after test", "1 hello", "2 hello"})
        EXPECT_TRUE(Logged(line)) << line;
}

// The starting story opens by itself in every scene load, unless the lock is already taken.
class StartingDialogueTest : public DialogueTest {};

// Language 5 has no story of its own and takes the English one, with the extra log line that goes
// with it.
TEST_F(StartingDialogueTest, OpensTheIntroductionInThePlayersLanguage) {
    struct Row {
        int locale;
        const char* story;
        bool englishLine;
    } rows[] = {{0, A, true}, {1, B, false}, {2, C, false}, {3, D, false}, {5, A, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.locale);
        // Stored before the scene is loaded, because the story is chosen and opened during the
        // load, without a tap.
        prefs().SetInt(PreferenceKeys::LOCALE_KEY, row.locale);
        ClearLog();
        LoadDialogueScene(
            std::string(R"(, {"object": "Canvas/Main", "type": "StartingDialogue", "fields": {"en_ink": ")") + A +
            R"(", "du_ink": ")" + B + R"(", "el_ink": ")" + C + R"(", "it_ink": ")" + D + R"("}})");
        EXPECT_TRUE(manager().dialogIsPlaying);
        EXPECT_EQ(Logged("Dialogue Panel is called in the update"), row.englishLine);
        FinishTyping();
        EXPECT_EQ(Line(), FIRST_LINE.at(row.story));
    }
}
