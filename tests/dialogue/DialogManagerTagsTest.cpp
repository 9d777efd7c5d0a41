/*
 * Checks what the dialogue manager does with the tags attached to story lines. Most tests pass
 * "key:value" strings straight to HandleTags with no story open, then read the effect from scene
 * texts, animators, manager fields, stored preferences, the log or the recorded statements. The
 * fixture loads a scene with audio objects and stores a user on episode 2, which is why the
 * expected preference keys carry that number and that name. Tables of rows share one scene, so a
 * row may start from what the row before it left behind. One test plays a story from a file
 * instead, to tie the tags to the moment their line appears.
 */
#include "dialogue/DialogManager.h"
#include "platform/Localization.h"
#include "profile/PreferenceKeys.h"
#include "records/XapiVerbs.h"
#include "rooms/ModCodeHolder.h"
#include "shell/AudioManager.h"
#include "tests/dialogue/DialogueTest.h"

namespace {

// Begins with a comma because it continues a JSON list of objects. The paths are the ones
// AUDIO_MANAGER refers to, so the two strings have to change together.
const char* AUDIO_OBJECTS = R"(,
  {"path": "Audio"}, {"path": "Audio/Music", "audioSource": {}}, {"path": "Audio/Sfx", "audioSource": {}},
  {"path": "Audio/Voices", "audioSource": {}})";
// "bella_hello" and "hello" are both present on purpose: the voice test asks for a name that
// merely ends in "hello" and expects no clip for it.
const char* AUDIO_MANAGER = R"(,
  {"object": "Audio", "type": "AudioManager", "fields": {
    "voiceSounds": [["bella_hello", "audio/bella_hello.ogg"], ["hello", "audio/hello.ogg"]],
    "musicSource": "Audio/Music", "sfxSource": "Audio/Sfx", "voiceSource": "Audio/Voices"}})";

// Also written out in the literal keys below, such as "StateOfEpisode2_mariaa"; changing it here
// alone would make those tests read keys nobody wrote.
const char* USER = "mariaa";

} // namespace

// Line tags, handed to HandleTags as the story runtime gives them, and once through a real story.
class DialogManagerTagsTest : public DialogueTest {
protected:
    // The episode is stored under a key built from the user name, so both preferences must name
    // the same user. Episode 2 rather than 1 keeps a stored current episode distinct from a
    // first-episode default.
    void SetUp() override {
        DialogueTest::SetUp();
        LoadDialogueScene(AUDIO_MANAGER, AUDIO_OBJECTS);
        prefs().SetString(PreferenceKeys::USERNAME, USER);
        prefs().SetInt(PreferenceKeys::CurrentEpisodeKey(USER), 2);
    }
    // Passes the list on directly and steps no frame, so a check right after it sees just what
    // HandleTags did during the call.
    void Tags(std::vector<std::string> tags) { manager().HandleTags(tags); }
    std::string Speaker() { return TextOf("Canvas/Dialog/Speaker"); }
};

// Key and value are both trimmed, "empty" clears the name, and each occurrence of characterName is
// replaced with its case kept. With "Bella", "characterName and characterName" becomes "Bella and
// Bella".
TEST_F(DialogManagerTagsTest, SpeakerNamesWithTheCharacterName) {
    struct Row {
        const char* name;
        std::string characterName;
        std::string tag;
        std::string shown;
    } rows[] = {
        {"plain", "", "speaker:Ms Hale", "Ms Hale"},
        {"trimmed", "", "  speaker :  Tom  ", "Tom"},
        {"empty clears", "", "speaker:empty", ""},
        {"character name", "Bella", "speaker:characterName", "Bella"},
        {"character name inside", "Bella", "speaker:characterName and characterName", "Bella and Bella"},
        {"case kept", "BELLA", "speaker:characterName", "BELLA"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A starting text that no row expects. Without it the "empty clears" row could pass on a
        // label that was blank already.
        Object("Canvas/Dialog/Speaker").text()->text = "before";
        manager().characterName = row.characterName;
        Tags({row.tag});
        EXPECT_EQ(Speaker(), row.shown);
    }
}

// The name shown for a speaker tag comes from the string tables in the selected language; the tag stays the same.
TEST_F(DialogManagerTagsTest, SpeakerNamesInTheLanguagesScript) {
    // The localization object is shared beyond this test, so it is reset before use and again at
    // the end; otherwise the selected language would carry over into tests that expect the plain
    // names.
    auto& localization = platform::Localization::Shared();
    localization.Reset();
    localization.Initialize();
    // Initialization finishes over the following frames, not inside the call, and Select needs the
    // tables. The assertion below stops the test here if they are not ready.
    Step(2);
    ASSERT_TRUE(localization.initialized());
    struct Row {
        const char* name;
        int locale;
        std::string characterName;
        std::string tag;
        std::string shown;
        bool warned;
    } rows[] = {
        {"Greek", 2, "", "speaker:Ms Hale", "Κυρία Χέιλ", false},
        {"Dutch", 1, "", "speaker:Ms Hale", "Juf Hale", false},
        {"module character by name", 2, "Bella", "speaker:characterName", "Μπέλα", false},
        {"missing in Italian: the English name", 3, "Bella", "speaker:characterName", "Bella", false},
        {"in no table: the tag", 2, "", "speaker:Nobody", "Nobody", true},
        {"empty clears", 2, "", "speaker:empty", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(localization.Select(row.locale));
        // Drops the previous row's messages, so the check for the missing-name warning concerns
        // this row alone.
        ClearLog();
        manager().characterName = row.characterName;
        Tags({row.tag});
        EXPECT_EQ(Speaker(), row.shown);
        EXPECT_EQ(Logged("Speaker name is not in the string tables: Nobody"), row.warned);
    }
    localization.Reset();
}

// Rows run in order on the same animators. The "empty" rows expect "tom_neutral" because hiding a
// panel leaves its picture in the state set by the row before, so reordering rows changes the
// expected states. The replaced name is lower-cased for the speaker: "characterName_happy" with
// "Bella" plays "bella_happy". For Robert, "characterName_half_sad" ends in "robert_half_neutral",
// while the same state written out plays unchanged. The listener tag gets no replacement at all.
TEST_F(DialogManagerTagsTest, PortraitsShowPlayAndHide) {
    const char* SPEAKER = "Canvas/Dialog/SpeakerPortrait";
    const char* LISTENER = "Canvas/Dialog/ListenerPortrait";
    struct Row {
        const char* name;
        std::string characterName;
        std::string tag;
        const char* panel;
        bool shown;
        std::string state; // on the panel's picture animator
    } rows[] = {
        {"speaker state", "", "speaker_portrait:tom_neutral", SPEAKER, true, "tom_neutral"},
        {"speaker empty hides", "", "speaker_portrait:empty", SPEAKER, false, "tom_neutral"},
        {"shown again", "", "speaker_portrait:bella_happy", SPEAKER, true, "bella_happy"},
        {"character name lower-cased", "Bella", "speaker_portrait:characterName_happy", SPEAKER, true, "bella_happy"},
        {"robert half sad by name", "Robert", "speaker_portrait:characterName_half_sad", SPEAKER, true,
         "robert_half_neutral"},
        {"robert half sad as written", "Robert", "speaker_portrait:robert_half_sad", SPEAKER, true, "robert_half_sad"},
        {"listener state", "", "listener_portrait:tom_neutral", LISTENER, true, "tom_neutral"},
        {"listener empty hides", "", "listener_portrait:empty", LISTENER, false, "tom_neutral"},
        {"listener no replacement", "Bella", "listener_portrait:characterName_happy", LISTENER, true,
         "characterName_happy"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        manager().characterName = row.characterName;
        Tags({row.tag});
        // Reads the panel's own flag, so the result does not depend on its parents, which are
        // hidden while no dialogue is open.
        EXPECT_EQ(Object(row.panel).activeSelf(), row.shown);
        EXPECT_EQ(StateOf(std::string(row.panel) + "/Image"), row.state);
    }
}

TEST_F(DialogManagerTagsTest, FlagsOfTheNextChoiceAndTheEpisode) {
    struct Row {
        const char* name;
        std::string tag;
        // A pointer to member lets one loop set and check a different manager flag for each row.
        bool DialogManager::*flag;
        bool expected;
    } rows[] = {
        {"images yes", "next_with_images:yes", &DialogManager::nextIsWithImages, true},
        {"images other", "next_with_images:Yes", &DialogManager::nextIsWithImages, false},
        {"Q2 yes", "Q2_tag:yes", &DialogManager::Q2_bool, true},
        {"Q2 no", "Q2_tag:no", &DialogManager::Q2_bool, false},
        {"Q4 yes", "Q4_tag:yes", &DialogManager::Q4_bool, true},
        {"Q5 yes", "Q5_tag:yes", &DialogManager::Q5_bool, true},
        {"Q5 other", "Q5_tag:maybe", &DialogManager::Q5_bool, false},
        {"end_m other", "end_m:no", &DialogManager::endEpisode, false},
        {"end_m yes", "end_m:yes", &DialogManager::endEpisode, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts from the opposite value, so a tag that did nothing would fail the row.
        manager().*row.flag = !row.expected;
        // endEpisode is the exception and starts at false. The "end_m:no" row therefore checks
        // that another value does not raise the flag, not that it clears one already raised.
        if (row.flag == &DialogManager::endEpisode)
            manager().endEpisode = false;
        Tags({row.tag});
        EXPECT_EQ(manager().*row.flag, row.expected);
    }
}

// 1000 stands for "no text id". Spaces around the number are accepted, so " 12 " gives 12, but
// "2.5" is refused as a whole rather than cut to 2, and an empty value also gives 1000.
TEST_F(DialogManagerTagsTest, TextIdTakesWholeNumbersElseNone) {
    struct Row {
        std::string tag;
        int expected;
    } rows[] = {{"text_id:3", 3},        {"text_id: 12 ", 12}, {"text_id:-1", -1},
                {"text_id:three", 1000}, {"text_id:", 1000},   {"text_id:2.5", 1000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        // 7 appears in no row, so a value left untouched cannot pass for a result.
        manager().text_id = 7;
        Tags({row.tag});
        EXPECT_EQ(manager().text_id, row.expected);
    }
}

TEST_F(DialogManagerTagsTest, StateAndLevelAreWrittenInTagOrderUnderTheCurrentEpisode) {
    // Both bubbles are switched off first, so finding them shown at the end proves that the tags
    // brought them back.
    Object("Canvas/Hall/Bubble1").SetActive(false);
    Object("Canvas/Hall/Bubble2").SetActive(false);
    // The plus sign is read as part of the number, and the value replaces the level instead of
    // being added to it: "+3" stores 3.
    Tags({"state_up:2", "level_up:+3"});
    EXPECT_EQ(prefs().GetInt("StateOfEpisode2_mariaa", 0), 2);
    EXPECT_EQ(prefs().GetInt("Scenario_2_Level_mariaa", 1), 3);
    std::vector<std::string> order;
    // Keeps just the two messages of interest, in log order, so other log lines cannot disturb the
    // comparison.
    for (const auto& line : LogLines())
        if (line.message == "new state of episode : 2" || line.message == "Level Up to: 3")
            order.push_back(line.message);
    EXPECT_EQ(order, (std::vector<std::string>{"new state of episode : 2", "Level Up to: 3"}));
    EXPECT_TRUE(IsShown("Canvas/Hall/Bubble1"));
    EXPECT_TRUE(IsShown("Canvas/Hall/Bubble2"));
}

// The stored count becomes the larger of the old one and the tag's: 3 with "end_episode:2" stays
// 3, while 1 with the same tag becomes 2. The end flag is raised in either case.
TEST_F(DialogManagerTagsTest, EndEpisodeKeepsTheHighestCompletedCount) {
    struct Row {
        const char* name;
        int stored; // -1: nothing stored
        std::string tag;
        int expected;
    } rows[] = {
        {"higher stored stays", 3, "end_episode:2", 3},
        {"lower stored grows", 1, "end_episode:2", 2},
        {"nothing stored", -1, "end_episode:1", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes the count left by the previous row, which the "nothing stored" row depends on.
        prefs().DeleteKey("CompleteEpisodes_mariaa");
        if (row.stored >= 0)
            prefs().SetInt("CompleteEpisodes_mariaa", row.stored);
        // The previous row raised this flag; without clearing it the last check of the loop would
        // prove nothing.
        manager().endEpisode = false;
        Tags({row.tag});
        EXPECT_EQ(prefs().GetInt("CompleteEpisodes_mariaa", 0), row.expected);
        EXPECT_TRUE(manager().endEpisode);
    }
}

// The keys join the question, the episode and the user, so "Q2_2mariaa" belongs to episode 2 and
// "Q2_1mariaa" to episode 1. A reset stores -1, and reading with a default of -5 tells that apart
// from a deleted key.
TEST_F(DialogManagerTagsTest, ResetSetsBothStoredAnswersOfTheEpisodeOnlyForYes) {
    prefs().SetInt("Q2_2mariaa", 1);
    prefs().SetInt("Q4_2mariaa", 2);
    prefs().SetInt("Q2_1mariaa", 3);
    Tags({"reset_Q2_Q4:no"});
    EXPECT_EQ(prefs().GetInt("Q2_2mariaa", -5), 1);
    Tags({"reset_Q2_Q4:yes"});
    EXPECT_EQ(prefs().GetInt("Q2_2mariaa", -5), -1);
    EXPECT_EQ(prefs().GetInt("Q4_2mariaa", -5), -1);
    EXPECT_EQ(prefs().GetInt("Q2_1mariaa", -5), 3); // another episode's answer stays
}

// Covers a word, a fraction, an empty value and a number too large for a 32-bit int. Each is
// reported with the whole tag in brackets, and the values stored beforehand must survive. A bad
// end_episode value must not raise the end flag either.
TEST_F(DialogManagerTagsTest, NonNumericValuesAreReportedAndChangeNothing) {
    prefs().SetInt("StateOfEpisode2_mariaa", 1);
    prefs().SetInt("Scenario_2_Level_mariaa", 2);
    prefs().SetInt("CompleteEpisodes_mariaa", 1);
    for (const char* tag : {"state_up:two", "level_up:3.5", "end_episode:", "level_up:99999999999"}) {
        SCOPED_TRACE(tag);
        // The expected error is announced before the tag is handled, since the line is logged
        // during that call.
        ExpectErrorLine(std::string("Dialogue: tag value is not a whole number [") + tag + "]");
        Tags({tag});
    }
    EXPECT_EQ(prefs().GetInt("StateOfEpisode2_mariaa", 0), 1);
    EXPECT_EQ(prefs().GetInt("Scenario_2_Level_mariaa", 0), 2);
    EXPECT_EQ(prefs().GetInt("CompleteEpisodes_mariaa", 0), 1);
    EXPECT_FALSE(manager().endEpisode);
    EXPECT_FALSE(LoggedContaining("new state of episode"));
}

// A tag with too many colons is reported but still carried out, whereas one with no colon is
// reported and skipped. Neither stops the tags after it in the same list.
TEST_F(DialogManagerTagsTest, TagsThatDoNotSplitInTwoAreReported) {
    ExpectErrorLine("Tag could not be parsed: speaker:Ms:Hale");
    ExpectErrorLine("Tag could not be parsed: speaker");
    Tags({"speaker:Ms:Hale"}); // carried out with the text between the first two colons
    EXPECT_EQ(Speaker(), "Ms");
    Tags({"speaker", "unknown_key:5", "speaker:Tom"}); // the bare key is skipped, the unknown one ignored
    EXPECT_EQ(Speaker(), "Tom");
}

// The name is replaced and lower-cased before the lookup, so "characterName_hello" finds
// "bella_hello". The source keeps a list of what it played; its size staying 1 shows that the
// unknown name started no other clip.
TEST_F(DialogManagerTagsTest, VoiceTagPlaysTheClipOnTheVoiceChannel) {
    manager().characterName = "Bella";
    Tags({"voice:characterName_hello"});
    EXPECT_EQ(Object("Audio/Voices").audioSource()->played(), (std::vector<std::string>{"audio/bella_hello.ogg"}));
    Tags({"voice:nobody_hello"});
    EXPECT_TRUE(Logged("Sound Not Found"));
    EXPECT_EQ(Object("Audio/Voices").audioSource()->played().size(), 1u);
}

// The giggle runs on the portrait panel itself, while the picture states of the other tests sit on
// its Image child. A value that is neither side is still logged. After 0.62 s both panels are back
// in "Default".
TEST_F(DialogManagerTagsTest, SpeakingLogsItsValueAndGigglesTheSide) {
    Tags({"speaking:left"});
    EXPECT_TRUE(Logged("left"));
    EXPECT_EQ(StateOf("Canvas/Dialog/SpeakerPortrait"), "Giggle");
    Tags({"speaking:right"});
    EXPECT_EQ(StateOf("Canvas/Dialog/ListenerPortrait"), "Giggle");
    Tags({"speaking:middle"});
    EXPECT_TRUE(Logged("middle"));
    Advance(0.62);
    EXPECT_EQ(StateOf("Canvas/Dialog/SpeakerPortrait"), "Default");
    EXPECT_EQ(StateOf("Canvas/Dialog/ListenerPortrait"), "Default");
}

// Through a real story: each line's tags take effect while it is typed.
TEST_F(DialogManagerTagsTest, LinesOfAStoryCarryTheirTags) {
    OpenAndType(Story("stories/tagged_lines.json"));
    EXPECT_EQ(Line(), "Good morning.");
    EXPECT_EQ(Speaker(), "Ms Hale");
    EXPECT_TRUE(IsShown("Canvas/Dialog/SpeakerPortrait"));
    EXPECT_EQ(StateOf("Canvas/Dialog/SpeakerPortrait/Image"), "tom_neutral");
    EXPECT_EQ(StateOf("Canvas/Dialog/ListenerPortrait/Image"), "bella_happy");
    PressContinue();
    // A single frame after the tap, long before the line is typed out, is enough for its tags to
    // show.
    Step();
    EXPECT_EQ(Speaker(), ""); // at the line's first character already
    EXPECT_FALSE(IsShown("Canvas/Dialog/SpeakerPortrait"));
    EXPECT_FALSE(IsShown("Canvas/Dialog/ListenerPortrait"));
    FinishTyping();
    PressContinue();
    FinishTyping();
    // Read once the third line is typed; the fourth line then ends the episode and stores a
    // completed count of 1.
    EXPECT_EQ(prefs().GetInt("StateOfEpisode2_mariaa", 0), 2);
    EXPECT_EQ(prefs().GetInt("Scenario_2_Level_mariaa", 1), 3);
    PressContinue();
    FinishTyping();
    EXPECT_TRUE(manager().endEpisode);
    EXPECT_EQ(prefs().GetInt("CompleteEpisodes_mariaa", 0), 1);
}

// Each tag must produce exactly one statement. The tags ending in "_m", or carrying "_m_" in their
// name, also include the room as an extension, with the code "4321" written as the number 4321. In
// these rows the second flag of PlainStatement is false exactly where the room is included.
TEST_F(DialogManagerTagsTest, StatementTagsBuildTheirStatements) {
    ModCodeHolder::modCode = "4321";
    const std::string room = R"(,"https://larkmoor.example/room_id":{"id":4321})";
    struct Row {
        std::string tag;
        std::string statement;
    } rows[] = {
        {"send_question_id:7", PlainStatement(true, true, "Asked", xapiverbs::ASKED_QUESTION_ID, "Question with id:7",
                                              "question/id=7", R"(,"https://larkmoor.example/question_id":{"id":7})")},
        {"send_question_m_id:7",
         PlainStatement(true, false, "Asked", xapiverbs::ASKED_QUESTION_ID, "Question with id:7", "question/id=7",
                        R"(,"https://larkmoor.example/multiplayer_question_id":{"id":7})" + room)},
        {"feedback:5", PlainStatement(false, true, "Collected", xapiverbs::COLLECTED_ID, "Feedback with id:5",
                                      "feedback/id=5", R"(,"https://larkmoor.example/feedback_id":{"id":5})")},
        {"feedback_m:5",
         PlainStatement(false, false, "Collected", xapiverbs::COLLECTED_ID, "Feedback with id:5", "feedback/id=5",
                        R"(,"https://larkmoor.example/multiplayer_feedback_id":{"id":5})" + room)},
        {"found_gems_m:all",
         PlainStatement(false, false, "Scored", xapiverbs::SCORED_ID, "All Questions", "all_questions", room)},
        {"game_finished_m:success", PlainStatement(false, false, "Completed", xapiverbs::COMPLETED_ID, "Room", "room",
                                                   R"(,"https://larkmoor.example/result":"success")" + room)},
        {"end_episode:1", PlainStatement(false, true, "Terminated", xapiverbs::TERMINATED_ID, "Game", "game", "")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        // The comparison is with a list of one statement, so what earlier rows recorded must be
        // gone first.
        ClearLog();
        Tags({row.tag});
        EXPECT_EQ(Statements(), std::vector<std::string>{row.statement});
    }
}

// Storing the count and sending the statement are independent: with 3 stored, "end_episode:2"
// changes nothing in the preferences but is still recorded once.
TEST_F(DialogManagerTagsTest, EndEpisodeSendsTerminatedEvenWhenTheCountStays) {
    prefs().SetInt("CompleteEpisodes_mariaa", 3);
    Tags({"end_episode:2"});
    EXPECT_EQ(Statements().size(), 1u);
    EXPECT_EQ(prefs().GetInt("CompleteEpisodes_mariaa", 0), 3);
}
