/*
 * Checks how HandleAnswerTag ties an answer to a gem record and reports it to the room. The
 * manager's text_id names the question; the record taken is the first in the static
 * gemPanelsToClose with that topic that is both found and used. The tag's part before the
 * underscore decides whether the answer is right, the part after it is sent as the choice in an
 * "answeredGem" message, and text_id is then set to 1000. The WebSocketController is disabled
 * before its first frame, and the tests read the messages it has collected.
 */
#include "dialogue/DialogManager.h"
#include "platform/ink/InkStoryRuntime.h"
#include "play/GemImageMapper.h"
#include "rooms/WebSocketController.h"
#include "tests/play/PlayTest.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

// The room connection only records what would be sent: it never connects.
const char* NET_OBJECT = R"(, {"path": "Net"})";
const char* NET = R"(, {"object": "Net", "type": "WebSocketController"})";

// Tests add their records by hand through AddGem(), so no GemImageMapper component is needed in
// the scene.
class GemAnswerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        ModCodeHolder::modCode = "4321";
        ASSERT_TRUE(LoadSceneText(SceneText(NET, NET_OBJECT), "MultiplayerScene"));
        Find<WebSocketController>()->enabled = false;
        Step();
    }
    // Looks the controller up on each call, so after a scene load it reads the new controller's
    // list and not the old one's.
    std::vector<nlohmann::json> Sent() {
        std::vector<nlohmann::json> sent;
        for (const std::string& text : Find<WebSocketController>()->sentMessages())
            sent.push_back(nlohmann::json::parse(text));
        return sent;
    }
    // roomId is the text of modCode, while the location and area ids are numbers; the comparison
    // is strict about this.
    static nlohmann::json Answered(int loc, int ia, bool correct, const std::string& choice) {
        return {{"type", "answeredGem"}, {"roomId", "4321"}, {"locId", loc}, {"iaId", ia},
                {"correct", correct},    {"choice", choice}};
    }
    // A record at location 4 with the given gem area and topic, in the given state.
    static GemPanelToClose& AddGem(int ia, int textId, bool found, bool used) {
        // emplace_back may move the records, so the returned reference holds only until the next
        // AddGem().
        GemPanelToClose& gem = GemImageMapper::gemPanelsToClose.emplace_back(4, ia, nullptr, textId);
        gem.found = found;
        gem.used = used;
        return gem;
    }
};

TEST_F(GemAnswerTest, TheAnswerMarksTheGemOnScreenAndReportsIt) {
    struct Row {
        const char* name;
        const char* value;
        bool correct;
        const char* choice;
    };
    // " correct _ Ask her " shows that both parts are trimmed while inner spaces stay.
    // "Correct_Yes" is sent as a wrong answer, since only the exact word "correct" counts.
    for (const Row& row : {Row{"right", "correct_Yes", true, "Yes"}, Row{"wrong", "wrong_No", false, "No"},
                           Row{"spaces around", " correct _ Ask her ", true, "Ask her"},
                           Row{"case counts", "Correct_Yes", false, "Yes"}}) {
        SCOPED_TRACE(row.name);
        // The list is static and survives the scene load; old records would shift the indexes
        // checked below and could be matched first.
        GemImageMapper::gemPanelsToClose.clear();
        ASSERT_TRUE(LoadSceneText(SceneText(NET, NET_OBJECT), "MultiplayerScene"));
        Find<WebSocketController>()->enabled = false;
        Step();
        AddGem(0, 3, true, false); // found but not opened here
        AddGem(1, 2, true, true);  // another question
        AddGem(2, 3, true, true);  // the one on screen
        AddGem(3, 3, true, true);  // the same topic, later in the list
        manager().text_id = 3;
        manager().HandleAnswerTag(row.value);
        const auto& gems = GemImageMapper::gemPanelsToClose;
        EXPECT_EQ(gems[2].correct, row.correct);
        // Record 3 has the same topic and state as record 2, so only its later place in the list
        // keeps it unmarked.
        EXPECT_FALSE(gems[0].correct || gems[1].correct || gems[3].correct);
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0], Answered(4, 2, row.correct, row.choice));
        EXPECT_EQ(manager().text_id, 1000);
    }
}

TEST_F(GemAnswerTest, NothingIsAnsweredWithoutAMatchingOpenedGem) {
    AddGem(0, 3, true, false); // found, not opened on this device
    AddGem(1, 3, false, false);
    manager().text_id = 3;
    manager().HandleAnswerTag("correct_Yes");
    EXPECT_TRUE(Sent().empty());
    // Without a match text_id is kept, so the same question can still be answered once a fitting
    // record exists, as happens below.
    EXPECT_EQ(manager().text_id, 3);
    EXPECT_FALSE(GemImageMapper::gemPanelsToClose[0].correct);
    // After an answer text_id is 1000: a further tag finds no question.
    AddGem(2, 3, true, true);
    manager().HandleAnswerTag("correct_Yes");
    manager().HandleAnswerTag("correct_Again");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0]["choice"], "Yes");
}

// Both records would match, so the time being over is the only thing that stops the answer.
TEST_F(GemAnswerTest, OnceTheTimeIsOverTheTagChangesNothing) {
    AddGem(0, 3, true, true);
    AddGem(1, 3, true, true);
    manager().text_id = 3;
    ModCodeHolder::timeIsOver = true;
    manager().HandleAnswerTag("correct_Yes");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(manager().text_id, 3);
    EXPECT_FALSE(GemImageMapper::gemPanelsToClose[0].correct || GemImageMapper::gemPanelsToClose[1].correct);
}

TEST_F(GemAnswerTest, ValuesWithoutExactlyOneUnderscoreAreReported) {
    AddGem(0, 3, true, true);
    manager().text_id = 3;
    ExpectErrorLine("Tag value could not be parsed: correct");
    manager().HandleAnswerTag("correct"); // no choice: skipped
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(manager().text_id, 3);
    ExpectErrorLine("Tag value could not be parsed: correct_Yes_please");
    manager().HandleAnswerTag("correct_Yes_please"); // the first two parts are used
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], Answered(4, 0, true, "Yes"));
    EXPECT_EQ(manager().text_id, 1000);
}

// A compiled question story: its text_id tag names the question, the chosen answer's line carries the answer tag.
TEST_F(GemAnswerTest, AQuestionStoryReportsTheChosenAnswer) {
    // The story below is a compiled one and needs the ink runtime installed before it is opened.
    platform::ink::InstallInkStoryRuntime();
    for (auto [slot, correct, choice] :
         {std::tuple{0, true, "Ask her to join us"}, std::tuple{1, false, "Walk past"}}) {
        SCOPED_TRACE(choice);
        GemImageMapper::gemPanelsToClose.clear();
        ASSERT_TRUE(LoadSceneText(SceneText(NET, NET_OBJECT), "MultiplayerScene"));
        Find<WebSocketController>()->enabled = false;
        Step();
        // The record's topic 3 must equal the story's text_id tag, or the answer would find no
        // gem.
        AddGem(5, 3, true, true);
        OpenAndType(Story("../play/gem_question.json"));
        EXPECT_EQ(manager().text_id, 3);
        ASSERT_TRUE(StepUntil([this] { return manager().choicesAreActive; }, 5));
        Tap(std::string(TEXT_CHOICES) + "/Choice" + std::to_string(slot));
        // The answer tag comes with the line after the choice, so nothing is sent until that line
        // is reached.
        WaitForNextLine();
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0], Answered(4, 5, correct, choice));
        EXPECT_EQ(GemImageMapper::gemPanelsToClose[0].correct, correct);
        EXPECT_EQ(manager().text_id, 1000);
    }
}

} // namespace
