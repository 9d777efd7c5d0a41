/*
 * Tests what happens from a choice appearing to the line after it. The "$" tags of a choice become
 * a record at its position, the choice is shown in a text or picture slot, and a tap sends the
 * record as an xAPI statement, clears the lists and lets the story continue. Questions two, four
 * and five are linked through stored preferences, which decide the score of question five. Most
 * tests open a story, wait for its line to be typed and then tap slots, because choices become
 * active only after the typing.
 */
#include "dialogue/DialogManager.h"
#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"
#include "records/XapiVerbs.h"
#include "rooms/ModCodeHolder.h"
#include "tests/dialogue/DialogueTest.h"
#include "tests/support/ScriptedStory.h"

namespace {

// Also part of the answer keys below, such as "Q2_2mariaa", and of the expected statement text.
const char* USER = "mariaa";
const char* SLOT0 = "Canvas/TextChoices/Choice0";
const char* SLOT1 = "Canvas/TextChoices/Choice1";

// The question statement of the "Yes" choice of stories/choices.ink: context items 1 to 4, then the question's.
std::string YesStatement(const std::string& scorePart, const std::string& roomOrScenario, const char* language,
                         const std::string& device) {
    // The caller passes the parts that vary. The score comes without its closing bracket's
    // context, and roomOrScenario must start with its own comma since it follows the device entry
    // directly. The whole text is compared, so even the uneven spacing matters.
    return std::string(R"({"actor":{"objectType":"Agent", "name":"mariaa", "mbox":"mailto:mariaa@pupils.example"},)") +
           R"("verb":{"id":"https://w3id.org/xapi/tla#scored", "display":{"en-US":"Scored"}},)" +
           R"("object":{"id":"https://larkmoor.example/question/id=3","definition": {"name": {"en-US":"Question with id=3"}}},)" +
           R"("context":{"language" : ")" + language +
           R"(","extensions" : {"https://larkmoor.example/student":"mariaa", )" +
           R"("https://larkmoor.example/session":"_0", "https://larkmoor.example/device_info":")" + device + "\"" +
           roomOrScenario + R"(,"https://larkmoor.example/question_id":3)" +
           R"(,"https://larkmoor.example/number_of_choices":2)" +
           R"(,"https://larkmoor.example/choice_id":{"id":1, "name":{")" + language + R"(":"Yes"}}}},)" +
           R"("result":{"success":true,"response" : "Yes","score":)" + scorePart +
           R"(},"timestamp":"2025-12-23T23:30:05Z"})";
}

} // namespace

// Starts each test with a signed-in pupil on episode 2, the number that appears in the stored
// answer keys.
class DialogManagerChoicesTest : public DialogueTest {
protected:
    void SetUp() override {
        DialogueTest::SetUp();
        LoadDialogueScene();
        prefs().SetString(PreferenceKeys::USERNAME, USER);
        prefs().SetInt(PreferenceKeys::CurrentEpisodeKey(USER), 2);
    }
    // Taps a choice slot and waits for the choice panel to close and the next line to be typed.
    void Choose(const std::string& slot) {
        // The tap alone is not enough for a look at the next line, as the panel first has to
        // close.
        Tap(slot);
        WaitForNextLine();
    }
    std::string Label(const std::string& slot) { return TextOf(slot + "/Label"); }
};

// The text before the first "$" is what is shown, and each later piece is a tag. Pieces are
// trimmed at their ends but not inside, so " raw : 1 " becomes "raw : 1". Two "$" in a row give an
// empty tag, which keeps its place in the list.
TEST_F(DialogManagerChoicesTest, SplitStringGivesTheDisplayTextAndTheTags) {
    struct Row {
        std::string input;
        std::string text;
        std::vector<std::string> tags;
    } rows[] = {
        {"Yes", "Yes", {}},
        {"  Yes  ", "Yes", {}},
        {"Yes $xapi_send:yes", "Yes", {"xapi_send:yes"}},
        {"Sad $ img:Sad $raw : 1 ", "Sad", {"img:Sad", "raw : 1"}},
        {"$a:1$$b:2", "", {"a:1", "", "b:2"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        std::vector<std::string> tags;
        EXPECT_EQ(DialogManager::SplitString(row.input, tags), row.text);
        EXPECT_EQ(tags, row.tags);
    }
}

// The second argument is the choice's position and the key of its record. Values stay strings and
// lose outer spaces, as "NoChoices: 4" shows; a key that is not known is logged and does not
// disturb the others.
TEST_F(DialogManagerChoicesTest, ChoiceTagsFillTheRecordOfTheirPosition) {
    manager().HandleChoiceTags({"question_id:3", "NoChoices: 4", "min:0", "max:1", "raw:0.5", "scaled:0.5",
                                "choice_id:2", "xapi_send:multi", "colour:red"},
                               1);
    ASSERT_EQ(manager().choiceDataList.count(1), 1u);
    const ChoiceData& data = manager().choiceDataList.at(1);
    EXPECT_EQ(data.question_id, "3");
    EXPECT_EQ(data.NoChoices, "4");
    EXPECT_EQ(data.min, "0");
    EXPECT_EQ(data.max, "1");
    EXPECT_EQ(data.raw, "0.5");
    EXPECT_EQ(data.scaled, "0.5");
    EXPECT_EQ(data.choice_id, "2");
    EXPECT_EQ(data.xapi_send, "multi");
    for (const char* line : {"Q_ID: 3", "N_O_CHOICES: 4", "MIN: 0", "MAX: 1", "RAW: 0.5", "SCALED: 0.5", "CHOICE_ID: 2",
                             "SEND XAPI? -->multi", "Tag is not being handled: colour:red"})
        EXPECT_TRUE(Logged(line)) << line;
}

// The error does not discard the tag: "raw:1:2" is reported, yet its first two parts are used and
// raw becomes "1".
TEST_F(DialogManagerChoicesTest, ChoiceTagsThatDoNotSplitInTwoAreReported) {
    ExpectErrorLine("Tag could not be parsed: raw:1:2");
    ExpectErrorLine("Tag could not be parsed: lonely");
    manager().HandleChoiceTags({"raw:1:2", "lonely"}, 0);
    EXPECT_EQ(manager().choiceDataList.at(0).raw, "1");
}

// The story offers two choices for four slots, so the spare ones must be hidden and not left with
// old labels.
TEST_F(DialogManagerChoicesTest, TextChoicesAreShownInTheirSlotsAndTheRestHidden) {
    OpenAndType(Story("stories/choices.json"));
    EXPECT_TRUE(manager().choicesAreActive);
    EXPECT_TRUE(IsShown(TEXT_CHOICES));
    EXPECT_FALSE(IsShown(CONTINUE));
    EXPECT_EQ(Label(SLOT0), "Yes");
    EXPECT_EQ(Label(SLOT1), "No");
    EXPECT_TRUE(IsShown(SLOT0));
    EXPECT_TRUE(IsShown(SLOT1));
    EXPECT_FALSE(IsShown("Canvas/TextChoices/Choice2"));
    EXPECT_FALSE(IsShown("Canvas/TextChoices/Choice3"));
    EXPECT_EQ(manager().choiceList, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(manager().choiceDataList.size(), 2u);
    // Taps on the continue control do not pass a choice.
    Object(CONTINUE).SetActive(true);
    // The control is hidden while choices are up, so the test switches it on by hand to prove that
    // the press itself is refused.
    PressContinue();
    Advance(1);
    EXPECT_EQ(Line(), "Do you want to help?");
}

// Covers the full round for a single player: statement, cleared lists, closing panel, next line.
TEST_F(DialogManagerChoicesTest, ScoredChoiceSendsItsStatementAndTheStoryGoesOn) {
    OpenAndType(Story("stories/choices.json"));
    // Drops what opening the story logged, so that the statements found afterwards come from the
    // tap.
    ClearLog();
    Tap(SLOT0);
    EXPECT_EQ(Statements(), std::vector<std::string>{YesStatement(R"({"scaled":1, "raw":1, "min":0, "max":1})",
                                                                  R"(,"https://larkmoor.example/scenario":2)"
                                                                  R"(,"https://larkmoor.example/level":1)",
                                                                  "en-us", "Pixel 7")});
    // The lists are emptied right at the tap, before the panel has closed, so nothing of this
    // question can reach the next one.
    EXPECT_TRUE(manager().choiceList.empty());
    EXPECT_TRUE(manager().choiceDataList.empty());
    // The buttons stay off until the panel's closing animation (0.25 s) is over: a second tap does nothing.
    EXPECT_FALSE(manager().choicesAreActive);
    EXPECT_EQ(StateOf(TEXT_CHOICES), "Down");
    Tap(SLOT1);
    EXPECT_EQ(Statements().size(), 1u);
    WaitForNextLine();
    EXPECT_EQ(Line(), "You help.");
    EXPECT_FALSE(IsShown(TEXT_CHOICES));
    EXPECT_TRUE(IsShown(CONTINUE));
    // The buttons have to be switched on again by now, or the next question could not be answered.
    EXPECT_TRUE(Object(SLOT0).button()->interactable);
}

// With "multi" in the record the statement carries the room's code in place of scenario and level.
// Locale 2 turns the language into "el", both in the context and in the choice's name.
TEST_F(DialogManagerChoicesTest, RoomChoiceSendsTheRoomStatement) {
    ModCodeHolder::modCode = "4321";
    prefs().SetInt(PreferenceKeys::LOCALE_KEY, 2);
    OpenAndType(Story("stories/choices.json"));
    // Changed after the line is typed, because the records exist only once the choices are shown;
    // the tap then reads the new value.
    manager().choiceDataList.at(0).xapi_send = "multi";
    ClearLog();
    Tap(SLOT0);
    EXPECT_EQ(Statements(),
              std::vector<std::string>{YesStatement(R"({"scaled":1, "raw":1, "min":0, "max":1})",
                                                    R"(,"https://larkmoor.example/room_id":4321)", "el", "Pixel 7")});
}

// The picture panel is for one question at a time. After a picture question is answered, the next
// one must come back to the text panel.
TEST_F(DialogManagerChoicesTest, PictureChoicesUseThePicturePanelOnceThenTheTextPanel) {
    OpenAndType(Story("stories/choices.json"));
    Choose(SLOT1); // "No": no statement
    EXPECT_TRUE(Statements().empty());
    PressContinue();
    FinishTyping();
    EXPECT_EQ(Line(), "How do you feel?");
    EXPECT_TRUE(IsShown(IMAGE_CHOICES));
    EXPECT_FALSE(IsShown(TEXT_CHOICES));
    EXPECT_EQ(StateOf(TEXT_CHOICES), "Up"); // played after every line, whichever panel is used
    EXPECT_EQ(TextOf("Canvas/ImageChoices/Choice0"), "Happy");
    EXPECT_EQ(Object("Canvas/ImageChoices/Choice0/Picture").image()->sprite, "images/choices/Happy.svg");
    EXPECT_EQ(Object("Canvas/ImageChoices/Choice1/Picture").image()->sprite, "images/choices/Sad.svg");
    EXPECT_TRUE(Logged("Tag is not being handled: img:happy"));
    Tap("Canvas/ImageChoices/Choice0");
    EXPECT_TRUE(Logged("nextIsWithImages = True"));
    // Were this flag left set, "Anything else?" would open on the picture panel.
    EXPECT_FALSE(manager().nextIsWithImages);
    EXPECT_EQ(StateOf(IMAGE_CHOICES), "Down");
    WaitForNextLine();
    EXPECT_EQ(Line(), "Good.");
    EXPECT_FALSE(IsShown(IMAGE_CHOICES));
    PressContinue();
    FinishTyping();
    EXPECT_EQ(Line(), "Anything else?");
    EXPECT_TRUE(IsShown(TEXT_CHOICES));
    EXPECT_EQ(Label(SLOT0), "Nothing");
}

// The flags mark the question on screen as number two or four, and the index of the tapped slot is
// stored under question, episode and user. This must not depend on the choice having a record,
// since a choice without tags has none.
TEST_F(DialogManagerChoicesTest, AnsweredQuestionsTwoAndFourAreStoredEvenWithoutARecord) {
    OpenAndType(Story("stories/choices.json"));
    manager().Q2_bool = true;
    manager().Q4_bool = true;
    manager().choiceDataList.clear(); // as for a choice without tags
    Tap(SLOT1);
    // The default of -5 is no possible answer, so a key that was never written cannot pass for
    // one.
    EXPECT_EQ(prefs().GetInt("Q2_2mariaa", -5), 1);
    EXPECT_EQ(prefs().GetInt("Q4_2mariaa", -5), 1);
    // The flags are used up by the tap; otherwise the next answer would overwrite this one.
    EXPECT_FALSE(manager().Q2_bool);
    EXPECT_FALSE(manager().Q4_bool);
    EXPECT_TRUE(Statements().empty());
}

// Question four decides first: an answer of 0 or 3 gives 0 points even if the choice equals
// question two's. Otherwise the same choice as in question two gives 2 and a different one 1, and
// a missing answer counts as different. The scaled score is raw divided by 2, so 1 becomes 0.5.
TEST_F(DialogManagerChoicesTest, QuestionFiveIsScoredAgainstTheStoredAnswers) {
    struct Row {
        const char* name;
        int answer2; // -1: not stored
        int answer4;
        int chosen;
        const char* raw;
        const char* scaled;
    } rows[] = {
        {"same as question 2", 1, 2, 1, "2", "1"},
        {"question 4 answered 3", 1, 3, 1, "0", "0"},
        {"question 4 answered 0", 0, 0, 0, "0", "0"},
        {"question 4 unanswered, other than question 2", 0, -1, 1, "1", "0.5"},
        {"question 4 unanswered, same as question 2", 1, -1, 1, "2", "1"},
        {"both unanswered", -1, -1, 0, "1", "0.5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Preferences last from row to row, so an unanswered question needs its key removed and
        // not just left unset.
        prefs().DeleteKey("Q2_2mariaa");
        prefs().DeleteKey("Q4_2mariaa");
        if (row.answer2 >= 0)
            prefs().SetInt("Q2_2mariaa", row.answer2);
        if (row.answer4 >= 0)
            prefs().SetInt("Q4_2mariaa", row.answer4);
        OpenAndType(Story("stories/choices.json"));
        manager().Q5_bool = true;
        ClearLog();
        Tap(row.chosen == 0 ? SLOT0 : SLOT1);
        EXPECT_FALSE(manager().Q5_bool);
        // Slot 1 is "No", which sends no statement, so the score can be read from the log only for
        // rows that tap slot 0.
        if (row.chosen == 0) {
            // The scores replace those of the tags in the record the statement carries.
            std::vector<std::string> sent = Statements();
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_NE(sent[0].find(std::string(R"("score":{"scaled":)") + row.scaled + ", \"raw\":" + row.raw + ","),
                      std::string::npos)
                << sent[0];
        }
        WaitForNextLine();
    }
}

// The stored 3 for question four would give 0 points. If that alone were forgotten, slot 0 would
// match question two's 0 and give 2. Only with both gone is the result 1, scaled 0.5.
TEST_F(DialogManagerChoicesTest, ResetMakesQuestionFiveFindNothingAnswered) {
    prefs().SetInt("Q2_2mariaa", 0);
    prefs().SetInt("Q4_2mariaa", 3);
    // Goes in before the story opens; the question five mark set here has to last until the tap.
    manager().HandleTags({"reset_Q2_Q4:yes", "Q5_tag:yes"});
    OpenAndType(Story("stories/choices.json"));
    ClearLog();
    Tap(SLOT0);
    ASSERT_EQ(Statements().size(), 1u);
    EXPECT_NE(Statements()[0].find(R"("score":{"scaled":0.5, "raw":1,)"), std::string::npos);
}

// Five choices meet four slots: one error line, the first four shown, and the fifth missing from
// choiceList too, so list and slots stay in step.
TEST_F(DialogManagerChoicesTest, MoreChoicesThanSlotsShowsThoseThatFit) {
    ScriptedStory::Install();
    ExpectErrorLine("More choices than UI can support");
    OpenAndType(StoryText(R"({"lines": [{"text": "Pick", "choices": [{"text": "a"}, {"text": "b"}, {"text": "c"},
        {"text": "d"}, {"text": "e"}]}]})"));
    EXPECT_EQ(Label("Canvas/TextChoices/Choice3"), "d");
    EXPECT_TRUE(IsShown("Canvas/TextChoices/Choice3"));
    EXPECT_EQ(manager().choiceList.size(), 4u);
    // The checks above are EXPECT ones, which continue after a failure, so this is reached and
    // later tests get the normal story reader back.
    ScriptedStory::Uninstall();
}

// Bad indexes from the scene or the story: one error line, the lock released, the game goes on.
TEST_F(DialogManagerChoicesTest, BadChoiceAndPictureIndexesAreReportedAndSkipped) {
    OpenAndType(Story("stories/choices.json"));
    // Set by hand to see the error path let go of it; a lock left on would block input after a bad
    // index.
    InputLock::IsSomethingActive = true;
    ExpectErrorLine("Dialogue: choice 5 is not among the 2 current choices");
    manager().MakeChoice(5);
    EXPECT_FALSE(InputLock::IsSomethingActive);
    // The rejected index must not count as an answer, so the question stays open.
    EXPECT_TRUE(manager().choicesAreActive);
    InputLock::IsSomethingActive = true;
    ExpectErrorLine("Dialogue: no choice picture slot for choice 3 [img:Happy]");
    // The picture tag fails for lack of a fourth picture slot, but the tag after it in the same
    // call is still stored.
    manager().HandleChoiceTags({"img:Happy", "raw:1"}, 3);
    EXPECT_FALSE(InputLock::IsSomethingActive);
    EXPECT_EQ(manager().choiceDataList.at(3).raw, "1");
    // A real tap after both errors shows that the story can still be played.
    Choose(SLOT1);
    EXPECT_EQ(Line(), "You walk on.");
}

// A finger held on the continue control when the choices replace it never lifts off the control; that press must not
// advance the story past the line after the choice.
TEST_F(DialogManagerChoicesTest, PressHeldWhenTheChoicesAppearDoesNotSkipALine) {
    Open(Story("stories/choices.json"));
    ASSERT_TRUE(StepUntil([] { return !InputLock::IsSomethingActive; }, 2));
    // Down during the wait after the last character: typing ends without looking at it.
    ASSERT_TRUE(StepUntil([this] { return TextOf("Canvas/Dialog/Text") == "Do you want to help?\n"; }, 3));
    ASSERT_FALSE(manager().canContinueToNextLine);
    PointerDown(CONTINUE);
    Step(3);
    ASSERT_TRUE(manager().choicesAreActive);
    // The release finds no active control to go to, so the button never learns that the press is
    // over.
    EXPECT_FALSE(engine().PointerUp(Object(CONTINUE)));
    Tap(SLOT0);
    Advance(2);
    // A press kept from before the choice would have moved the story on within these two seconds,
    // past "You help."
    EXPECT_EQ(Line(), "You help.");
}
