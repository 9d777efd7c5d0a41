// Broken stories end in an error report, never a crash or a hang: bad JSON, versions, unknown tokens, missing
// divert targets, type errors at run time, call stacks that run out and loops that never yield.

#include "InkTestSupport.h"
#include "platform/ink/Story.h"

#include <gtest/gtest.h>

using platform::ink::Story;

namespace {

// Puts the content unescaped into a minimal story, so the caller supplies valid JSON, including
// the closing null or named content of the root container. Wrap("\"done\",null", 22) gives
// {"inkVersion":22,"root":["done",null],"listDefs":{}}.
std::string Wrap(const std::string& rootContent, int version = 21) {
    return "{\"inkVersion\":" + std::to_string(version) + ",\"root\":[" + rootContent + "],\"listDefs\":{}}";
}

// Each row breaks the story in one way. Beyond the reason given, the test checks that a story
// which failed to load can still be called and answers with empty results.
TEST(StoryLoadErrorTest, UnloadableStoriesSayWhy) {
    struct Row {
        const char* name;
        std::string json;
        const char* reason;
    };
    // Loads as it stands. The rows use just its first half, which leaves brackets open.
    const std::string good = Wrap("[\"^Hi\",\"\\n\",\"done\",null],\"done\",null");
    // Versions 22 and 17 lie on either side of what loads; the next test loads 19. The nesting row
    // opens 5000 arrays and closes none, so the parser has to turn it down without running out of
    // stack.
    const Row rows[] = {
        {"not JSON", "this is not json", "not valid JSON"},
        {"truncated", good.substr(0, good.size() / 2), "not valid JSON"},
        {"not an object", "[1,2,3]", "not an object"},
        {"no version", "{\"root\":[null]}", "no inkVersion"},
        {"too new", Wrap("\"done\",null", 22), "newer than the current version"},
        {"too old", Wrap("\"done\",null", 17), "too old"},
        {"no root", "{\"inkVersion\":21}", "Root node for ink not found"},
        {"unknown token", Wrap("[\"^Hi\",\"frobnicate\",null],\"done\",null"), "unknown token: \"frobnicate\""},
        {"unknown object", Wrap("[{\"what\":1},null],\"done\",null"), "unknown token"},
        {"bad named content", Wrap("[\"done\",{\"knot\":5}],null"), "named content 'knot' is not a container"},
        {"null in content", Wrap("[null,\"done\",null],\"done\",null"), "unexpected null"},
        {"deep nesting", std::string(5000, '['), "not valid JSON"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        inktest::Reports reports;
        // The handler goes in through the constructor because loading happens there; one set
        // afterwards would miss the report.
        Story story(row.json, reports.Handler());
        EXPECT_FALSE(story.isLoaded());
        EXPECT_NE(story.loadError().find(row.reason), std::string::npos) << story.loadError();
        // Counted before the calls below, so a report made by one of them cannot blur the count
        // for the load itself.
        ASSERT_EQ(reports.errors.size(), 1u);
        EXPECT_FALSE(story.canContinue());
        EXPECT_EQ(story.Continue(), "");
        EXPECT_TRUE(story.currentChoices().empty());
        EXPECT_FALSE(story.ChooseChoiceIndex(0));
        EXPECT_EQ(story.SaveStateJson(), "");
    }
}

TEST(StoryLoadErrorTest, ByteOrderMarkAndOlderVersionsLoad) {
    inktest::Reports reports;
    // The three bytes in front are the UTF-8 byte order mark, which is not part of JSON and has to
    // be skipped before parsing.
    Story story("\xEF\xBB\xBF" + Wrap("[\"^Hi\",\"\\n\",\"done\",null],\"done\",null", 19), reports.Handler());
    ASSERT_TRUE(story.isLoaded()) << story.loadError();
    ASSERT_EQ(reports.warnings.size(), 1u); // an older format version loads with a warning
    EXPECT_EQ(story.Continue(), "Hi\n");
    EXPECT_TRUE(reports.errors.empty());
}

// These stories are well formed and load; the fault shows only when the flow reaches it.
TEST(StoryRunErrorTest, RuntimeFaultsEndTheFlowWithAReport) {
    struct Row {
        const char* name;
        std::string json;
        const char* error;
    };
    // Values between "ev" and "/ev" go on the evaluation stack: "string minus int" pushes "a" and
    // 1, then "-" finds a string among its operands. In the variable divert, t holds 5 where a
    // path is needed. The endless rows aim at path 0, the very container they sit in: calling it
    // adds a stack frame each time, "thread" adds a thread, and a plain divert just goes round.
    const Row rows[] = {
        {"divert to a missing path", Wrap("[\"^a\",{\"->\":\"nowhere.at.all\"},null],\"done\",null"),
         "Divert target doesn't exist: nowhere.at.all"},
        {"string minus int", Wrap("[\"ev\",\"^a\",1,\"-\",\"out\",\"/ev\",\"\\n\",\"done\",null],\"done\",null"),
         "Cannot perform operation '-' on String"},
        {"operator on void", Wrap("[\"ev\",\"void\",1,\"+\",\"out\",\"/ev\",\"done\",null],\"done\",null"),
         "void value"},
        {"int divided by zero", Wrap("[\"ev\",1,0,\"/\",\"out\",\"/ev\",\"done\",null],\"done\",null"),
         "Division by zero"},
        {"empty evaluation stack", Wrap("[\"ev\",\"+\",\"/ev\",\"done\",null],\"done\",null"),
         "empty evaluation stack"},
        {"divert through a non-target",
         Wrap("[\"ev\",5,{\"temp=\":\"t\"},\"/ev\",{\"->\":\"t\",\"var\":true},null],\"done\",null"),
         "didn't contain a divert target, it contained '5'"},
        {"return outside a function", Wrap("[\"^x\",\"~ret\",null],\"done\",null"), "Found function return statement"},
        {"ran out of content", Wrap("[\"^x\",\"\\n\",null],null"), "ran out of content"},
        {"choice target missing",
         Wrap("[\"ev\",\"str\",\"^Go\",\"/str\",\"/ev\",{\"*\":\"0.nope\",\"flg\":2},null],\"done\",null"),
         "Choice target doesn't exist"},
        {"endless recursion", Wrap("[{\"f()\":\"0\"},null],\"done\",null"), "call stack is too deep"},
        {"endless threads", Wrap("[\"thread\",{\"->\":\"0\"},null],\"done\",null"), "too many threads"},
        {"endless loop", Wrap("[\"nop\",{\"->\":\"0\"},null],\"done\",null"), "may loop forever"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        inktest::Reports reports;
        Story story(row.json, reports.Handler());
        // Keeps load errors apart from run errors: a missing divert target, for one, must not stop
        // the story from loading.
        ASSERT_TRUE(story.isLoaded()) << story.loadError();
        // The depth limits must be reached before the step budget runs out; a plain loop meets the budget.
        story.SetMaxStepsPerContinue(std::string(row.name) == "endless loop" ? 100000 : 20000000);
        inktest::PlayToChoice(story);
        ASSERT_FALSE(reports.errors.empty());
        // The last report is the one that ended the flow, so earlier reports do not fail the row.
        EXPECT_NE(reports.errors.back().find(row.error), std::string::npos) << reports.errors.back();
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(reports.errors.back().rfind("RUNTIME ERROR: ", 0), 0u);
        // After the fault the story offers neither text nor choices, so a caller's play loop ends
        // by itself.
        EXPECT_FALSE(story.canContinue());
        EXPECT_TRUE(story.currentChoices().empty());
    }
}

TEST(StoryRunErrorTest, MissingVariableWarnsAndReadsZero) {
    inktest::Reports reports;
    Story story(Wrap("[\"ev\",{\"VAR?\":\"ghost\"},\"out\",\"/ev\",\"\\n\",\"done\",null],\"done\",null"),
                reports.Handler());
    // The missing variable reads as 0 and the line is still finished, which is why this is a
    // warning and not an error.
    EXPECT_EQ(story.Continue(), "0\n");
    ASSERT_EQ(reports.warnings.size(), 1u);
    EXPECT_NE(reports.warnings[0].find("Variable not found: 'ghost'"), std::string::npos);
    EXPECT_TRUE(reports.errors.empty());
}

// With no handler to take them, errors collect in the story and stay there until ResetErrors.
TEST(StoryRunErrorTest, WithoutAHandlerErrorsWaitForTheCaller) {
    Story story(Wrap("[\"^a\",{\"->\":\"nowhere\"},null],\"done\",null"));
    story.Continue();
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_TRUE(story.hasError());
    EXPECT_NE(story.currentErrors()[0].find("Divert target doesn't exist"), std::string::npos);
    story.ResetErrors();
    EXPECT_FALSE(story.hasError());
}

TEST(StoryRunErrorTest, DeepRecursionInAnInkFunctionIsCaught) {
    inktest::Reports reports;
    Story story(inktest::Fixture("functions.json"), reports.Handler());
    ASSERT_TRUE(story.ChoosePathString("start"));
    // The text produced before the recursion is still returned, although the same run ends in an
    // error.
    EXPECT_EQ(inktest::PlayToChoice(story), "Start.\n");
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("call stack is too deep"), std::string::npos);
}

} // namespace
