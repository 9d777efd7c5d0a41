/*
 * Checks the engine's story interface directly on compiled ink stories, without loading a dialogue
 * scene. Each test creates a story from a fixture's text and then drives it by continuing,
 * choosing or setting variables. Failures are expected as a null story or a false result together
 * with an error line, not as an exception.
 */
#include "platform/ink/InkStoryRuntime.h"

#include "tests/dialogue/DialogueTest.h"

#include <fstream>
#include <map>
#include <sstream>

// The adapter from the ink runtime to the engine's story interface, on the compiled fixtures.
class InkStoryRuntimeTest : public DialogueTest {
protected:
    // Returns null when the text cannot be loaded, so the tests check the pointer before they use
    // it.
    std::unique_ptr<platform::StoryRuntime> Make(const std::string& path) {
        platform::ink::InstallInkStoryRuntime();
        return platform::CreateStory(Story(path).text);
    }
};

TEST_F(InkStoryRuntimeTest, PlaysLinesWithTheirTagsInStoryOrder) {
    auto story = Make("stories/tagged_lines.json");
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(story->CanContinue());
    EXPECT_EQ(story->Continue(), "Good morning.\n");
    EXPECT_EQ(story->CurrentTags(), (std::vector<std::string>{"speaker:Ms Hale", "speaker_portrait:tom_neutral",
                                                              "listener_portrait:bella_happy"}));
    EXPECT_EQ(story->Continue(), "Nobody speaks.\n");
    EXPECT_EQ(story->CurrentTags().size(), 3u);
}

TEST_F(InkStoryRuntimeTest, OffersChoicesAndTakesOneByIndex) {
    auto story = Make("stories/choices.json");
    ASSERT_NE(story, nullptr);
    story->Continue();
    // The story stops at the choices: it cannot continue until one is taken, and ChooseChoiceIndex
    // below makes it continuable again.
    EXPECT_FALSE(story->CanContinue());
    std::vector<platform::StoryChoice> choices = story->CurrentChoices();
    ASSERT_EQ(choices.size(), 2u);
    // The adapter hands on the choice text whole, with its "$name:value" parts still in it;
    // splitting them off is left to the code that uses the choice.
    EXPECT_EQ(choices[0].text,
              "Yes $question_id:3 $NoChoices:2 $min:0 $max:1 $raw:1 $scaled:1 $choice_id:1 $xapi_send:yes");
    EXPECT_EQ(choices[1].index, 1);
    story->ChooseChoiceIndex(1);
    ASSERT_TRUE(story->CanContinue());
    EXPECT_EQ(story->Continue(), "You walk on.\n");
}

TEST_F(InkStoryRuntimeTest, VariablesCanBeReadSetAndFollowed) {
    auto story = Make("stories/sets_globals.json");
    ASSERT_NE(story, nullptr);
    std::vector<std::string> names = story->GlobalVariableNames();
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(story->GetVariable("score"), platform::StoryValue::Int(0));
    EXPECT_EQ(story->GetVariable("nickname"), platform::StoryValue::String("nobody"));
    EXPECT_TRUE(story->GetVariable("missing").IsNone());
    // Set before the first Continue, so the line below reads 9 instead of the declared 0. The
    // story then assigns 3 itself, and that is the value the listener heard last.
    EXPECT_TRUE(story->SetVariable("score", platform::StoryValue::Int(9)));
    std::map<std::string, platform::StoryValue> heard;
    int id = story->AddVariableListener(
        [&heard](const std::string& name, const platform::StoryValue& value) { heard[name] = value; });
    EXPECT_EQ(story->Continue(), "Score is 9, nickname nobody.\n");
    story->Continue();
    EXPECT_EQ(heard["score"], platform::StoryValue::Int(3));
    EXPECT_EQ(heard["nickname"], platform::StoryValue::String("Robbie"));
    // A listener on the story hears this variable too, whereas DialogueVariables drops it because
    // the globals asset does not declare it.
    EXPECT_EQ(heard["local_only"], platform::StoryValue::Int(7));
    story->RemoveVariableListener(id);
    heard.clear();
    // The map was cleared after the listener was removed, so any entry found now could only come
    // from this change.
    story->SetVariable("score", platform::StoryValue::Int(4));
    EXPECT_TRUE(heard.empty());
}

TEST_F(InkStoryRuntimeTest, UnreadableStoryAndUndeclaredVariableAreErrorLines) {
    ExpectErrorLine("Ink: story could not be loaded");
    platform::ink::InstallInkStoryRuntime();
    EXPECT_EQ(platform::CreateStory("{ not a story"), nullptr);
    auto story = Make("stories/reads_globals.json");
    ASSERT_NE(story, nullptr);
    // The expected line is announced before the call that logs it, as with the unreadable story
    // above.
    ExpectErrorLine("Ink: ");
    EXPECT_FALSE(story->SetVariable("undeclared", platform::StoryValue::Int(1)));
}

// A story that declares an external function the game does not bind plays its ink fallback, as the story compiler's
// own player does, instead of stopping with "Missing function binding".
TEST_F(InkStoryRuntimeTest, ExternalFunctionWithoutABindingPlaysItsInkFallback) {
    platform::ink::InstallInkStoryRuntime();
    // This fixture lies outside the dialogue folder that Make reads from, so the test opens the
    // file itself. The check for empty text separates a missing file from a story that fails to
    // load.
    std::ifstream file(SourceDir() + "/tests/fixtures/ink/external.json", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_FALSE(text.str().empty());
    auto story = platform::CreateStory(text.str());
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(story->CanContinue());
    EXPECT_EQ(story->Continue(), "We say hello?.\n");
    EXPECT_FALSE(LoggedContaining("Missing function binding"));
}
