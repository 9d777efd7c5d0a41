// The story API the dialogue engine uses: lines, tags, choices, global variables and their observers, external
// functions, functions called by the game and flows.

#include "platform/ink/Story.h"

#include "InkTestSupport.h"

#include <gtest/gtest.h>

using platform::ink::Story;
using platform::ink::Value;
using platform::ink::ValueType;

namespace {

// The reports live in the fixture, so they outlive the stories in the test bodies whose handlers
// point to them. Stories of one test share them, which matters wherever a test counts errors.
class StoryTest : public ::testing::Test {
protected:
    inktest::Reports reports;
};

// Walks the first turn of variables.json, the story several tests below rely on: two lines, then
// the choices Meet and Leave.
TEST_F(StoryTest, PlaysLinesTagsAndChoices) {
    Story story(inktest::Fixture("variables.json"), reports.Handler());
    ASSERT_TRUE(story.isLoaded()) << story.loadError();
    EXPECT_EQ(story.Continue(), "Hello Sam, mood 1.\n");
    EXPECT_TRUE(story.currentTags().empty());
    EXPECT_EQ(story.Continue(), "Mood is 2.\n");
    // Tags belong to the line last read: the first line had none, and this one has its own.
    EXPECT_EQ(story.currentTags(), std::vector<std::string>{"mood_line"});
    EXPECT_FALSE(story.canContinue());
    // Read through a reference, so all checks on the list come before the choice is made.
    const auto& choices = story.currentChoices();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].text, "Meet");
    EXPECT_EQ(choices[0].tags, std::vector<std::string>{"friendly"});
    EXPECT_EQ(choices[1].text, "Leave");
    EXPECT_EQ(choices[1].index, 1);
    ASSERT_TRUE(story.ChooseChoiceIndex(0));
    EXPECT_EQ(inktest::PlayToChoice(story), "You meet Sam, true, feeling happy.\n");
    EXPECT_TRUE(reports.errors.empty());
}

TEST_F(StoryTest, ChoiceOutOfRangeIsReportedAndChangesNothing) {
    Story story(inktest::Fixture("variables.json"), reports.Handler());
    inktest::PlayToChoice(story);
    // With two choices the valid indexes are 0 and 1, so 2 is the first one too high and -1 the
    // first too low.
    EXPECT_FALSE(story.ChooseChoiceIndex(2));
    EXPECT_FALSE(story.ChooseChoiceIndex(-1));
    ASSERT_EQ(reports.errors.size(), 2u);
    EXPECT_NE(reports.errors[0].find("out of range"), std::string::npos);
    EXPECT_EQ(story.currentChoices().size(), 2u);
    // The refused calls used up nothing: the same choice point can still be answered and the story
    // plays on.
    EXPECT_TRUE(story.ChooseChoiceIndex(1));
    EXPECT_EQ(inktest::PlayToChoice(story), "The garden is quiet, ratio 2.5.\n");
}

TEST_F(StoryTest, GlobalsAreEnumeratedAndReadWithTheirTypes) {
    Story story(inktest::Fixture("variables.json"), reports.Handler());
    std::vector<std::string> names = story.GlobalVariableNames();
    // Sorted so that the test does not depend on the order in which the story lists its globals.
    std::sort(names.begin(), names.end());
    // A LIST declaration is also a variable holding the list's initial value.
    EXPECT_EQ(names, (std::vector<std::string>{"feel", "feelings", "met", "mood", "name", "place", "ratio"}));
    struct Row {
        const char* name;
        ValueType type;
        std::string printed;
    };
    // One row for each value type the fixture declares. A divert target prints with its path in a
    // wrapper, while a list prints just the item it holds.
    const Row rows[] = {
        {"mood", ValueType::Int, "1"},     {"name", ValueType::String, "Sam"},
        {"met", ValueType::Bool, "false"}, {"ratio", ValueType::Float, "2.5"},
        {"feel", ValueType::List, "sad"},  {"place", ValueType::DivertTarget, "DivertTargetValue(garden)"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<Value> value = story.GetVariable(row.name);
        // Stops here if the variable is missing, since the lines below read the value without
        // another check.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->type(), row.type);
        EXPECT_EQ(value->ToString(), row.printed);
    }
    // An unknown name gives an empty optional, so a caller can tell it from a variable that holds
    // 0.
    EXPECT_FALSE(story.GetVariable("missing").has_value());
}

TEST_F(StoryTest, SettingAGlobalChangesWhatTheStoryPrints) {
    Story story(inktest::Fixture("variables.json"), reports.Handler());
    EXPECT_TRUE(story.SetVariable("name", Value::String("Alex")));
    // The story raises mood by one between its two lines, so 41 prints first and 42 next. This
    // shows that the value from outside is both printed and counted on from.
    EXPECT_TRUE(story.SetVariable("mood", Value::Int(41)));
    EXPECT_EQ(story.Continue(), "Hello Alex, mood 41.\n");
    EXPECT_EQ(story.Continue(), "Mood is 42.\n");
    EXPECT_EQ(story.GetVariable("mood")->asInt(), 42);
}

// Two refusals with one error each: a name the story does not declare, which must not be created
// by the attempt, and a value without a type, which must leave the old 1 in place.
TEST_F(StoryTest, SettingAnUndeclaredOrVoidVariableIsRefused) {
    Story story(inktest::Fixture("variables.json"), reports.Handler());
    EXPECT_FALSE(story.SetVariable("nobody", Value::Int(1)));
    EXPECT_FALSE(story.SetVariable("mood", Value()));
    EXPECT_EQ(reports.errors.size(), 2u);
    EXPECT_FALSE(story.GetVariable("nobody").has_value());
    EXPECT_EQ(story.GetVariable("mood")->asInt(), 1);
}

TEST_F(StoryTest, ValuesMoveBetweenStoriesUnchanged) {
    // What one story sets is handed to the next one as the same value object.
    Story first(inktest::Fixture("variables.json"), reports.Handler());
    // Played past the first choice so that mood, met and feel no longer have their starting
    // values; otherwise the copy could do nothing and still pass.
    inktest::PlayToChoice(first);
    first.ChooseChoiceIndex(0);
    inktest::PlayToChoice(first);
    Story second(inktest::Fixture("variables.json"), reports.Handler());
    for (const std::string& name : first.GlobalVariableNames()) {
        SCOPED_TRACE(name);
        Value value = *first.GetVariable(name);
        EXPECT_TRUE(second.SetVariable(name, value));
        // Compares values, not their text, so a type changed on the way would show too.
        EXPECT_EQ(*second.GetVariable(name), value);
    }
    EXPECT_EQ(second.GetVariable("feel")->ToString(), "happy");
    // The second story has not played yet, so its first line shows the copied mood 2 where a new
    // story prints 1.
    EXPECT_EQ(second.Continue(), "Hello Sam, mood 2.\n");
}

TEST_F(StoryTest, ObserversHearEachChangeOnceAfterTheLineAndCanBeRemoved) {
    Story story(inktest::Fixture("variables.json"), reports.Handler());
    std::vector<std::string> heard;
    // The returned id is kept because it is what removes this observer later on.
    int all = story.AddVariableObserver(
        [&](const std::string& name, const Value& value) { heard.push_back(name + "=" + value.ToString()); });
    std::vector<std::string> moodOnly;
    story.ObserveVariable("mood",
                          [&](const std::string&, const Value& value) { moodOnly.push_back(value.ToString()); });

    story.Continue();
    EXPECT_TRUE(heard.empty()); // the change comes after "Hello", in the next line
    story.Continue();
    EXPECT_EQ(heard, std::vector<std::string>{"mood=2"});
    story.ChooseChoiceIndex(0);
    story.Continue();
    // Changes arrive in the order the story made them, and mood=2 is not told again although
    // another line has been read.
    EXPECT_EQ(heard, (std::vector<std::string>{"mood=2", "met=true", "feel=happy"}));
    // The observer bound to one name stays silent for met and feel.
    EXPECT_EQ(moodOnly, std::vector<std::string>{"2"});

    story.RemoveVariableObserver(all);
    story.SetVariable("mood", Value::Int(7)); // the game's own change is told at once
    EXPECT_EQ(heard.size(), 3u);
    // Removing one observer leaves the other in place: the list for all names stops at three
    // entries while this one receives the 7.
    EXPECT_EQ(moodOnly, (std::vector<std::string>{"2", "7"}));
}

// Three stories cover the three cases: a bound function, no binding but fallbacks allowed, and
// neither of the two.
TEST_F(StoryTest, ExternalFunctionIsCalledWithItsArgumentsOrFallsBack) {
    {
        Story story(inktest::Fixture("external.json"), reports.Handler());
        std::vector<std::string> calls;
        // The handler keeps a reference to calls, which is declared after the story but read and
        // filled only while both exist.
        story.BindExternalFunction("shout", [&](const std::vector<Value>& args) {
            calls.push_back(args.at(0).asString());
            return Value::String(args.at(0).asString() + "!");
        });
        // The game's function adds the "!" to "hello", and the full stop comes from the story's
        // own line.
        EXPECT_EQ(story.Continue(), "We say hello!.\n");
        EXPECT_EQ(calls, std::vector<std::string>{"hello"});
    }
    {
        Story story(inktest::Fixture("external.json"), reports.Handler());
        story.SetAllowExternalFunctionFallbacks(true);
        // With nothing bound, the function of the same name written in ink runs instead; its "?"
        // tells the two apart.
        EXPECT_EQ(story.Continue(), "We say hello?.\n");
    }
    // Checked before the unbound story plays, because the reports are shared and the count of one
    // below depends on it.
    EXPECT_TRUE(reports.errors.empty());
    Story unbound(inktest::Fixture("external.json"), reports.Handler());
    unbound.Continue();
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("Missing function binding for external: 'shout'"), std::string::npos);
    EXPECT_FALSE(unbound.canContinue());
}

TEST_F(StoryTest, GameEvaluatesInkFunctions) {
    Story story(inktest::Fixture("functions.json"), reports.Handler());
    // An integer and a float are added as floats: 2 and 0.5 give 2.5, not a whole number.
    std::optional<Value> sum = story.EvaluateFunction("add", {Value::Int(2), Value::Float(0.5f)});
    ASSERT_TRUE(sum.has_value());
    EXPECT_EQ(sum->ToString(), "2.5");
    std::string text;
    // greet returns nothing, so the result is empty although the call worked; its printed text
    // comes back through the third argument.
    EXPECT_FALSE(story.EvaluateFunction("greet", {Value::String("Kim")}, &text).has_value());
    EXPECT_EQ(text, "Hi Kim!\n");
    EXPECT_TRUE(story.HasFunction("add"));
    EXPECT_FALSE(story.EvaluateFunction("nothing").has_value());
    // The empty result of greet made no error and that of the unknown function made one, so the
    // report is what tells a failed call from a function without a return value.
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("Function doesn't exist: 'nothing'"), std::string::npos);
}

TEST_F(StoryTest, FlowsKeepTheirOwnPlaceAndShareVariables) {
    Story story(inktest::Fixture("flows.json"), reports.Handler());
    EXPECT_EQ(story.Continue(), "Main flow.\n");
    // A flow is named freely by the caller: "side" here is the flow, and the path chosen below
    // only happens to share the name.
    story.SwitchFlow("side");
    EXPECT_FALSE(story.currentFlowIsDefaultFlow());
    ASSERT_TRUE(story.ChoosePathString("side"));
    // The 1 comes from a global variable, which the flows share, while the place in the story and
    // the choices belong to each flow.
    EXPECT_EQ(story.Continue(), "Side flow sees 1.\n");
    EXPECT_EQ(story.currentChoices().at(0).text, "Side choice");
    story.SwitchToDefaultFlow();
    // The main flow still offers its own choice, untouched by what the side flow played in
    // between.
    ASSERT_EQ(story.currentChoices().size(), 1u);
    EXPECT_EQ(story.currentChoices()[0].text, "Main choice");
    // The default flow is not listed, and it cannot be removed either.
    EXPECT_EQ(story.aliveFlowNames(), std::vector<std::string>{"side"});
    EXPECT_TRUE(story.RemoveFlow("side"));
    EXPECT_FALSE(story.RemoveFlow("DEFAULT_FLOW"));
    EXPECT_TRUE(story.aliveFlowNames().empty());
    story.ChooseChoiceIndex(0);
    EXPECT_EQ(story.Continue(), "Main done."); // the divert on the same line ends it without a newline
}

TEST_F(StoryTest, ChoosePathStringToAMissingPathIsAnError) {
    Story story(inktest::Fixture("flows.json"), reports.Handler());
    // The failure is told twice, by the false result and by an error, so a caller that ignores the
    // result still leaves a trace.
    EXPECT_FALSE(story.ChoosePathString("nowhere"));
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("Failed to find content at path 'nowhere'"), std::string::npos);
}

TEST_F(StoryTest, TurnsSinceCountsFromTheTurnBeforeTheFirstChoice) {
    Story story(inktest::Fixture("counts.json"), reports.Handler());
    // -1 means that the place has not been visited. On arrival the count is 0, and it rises by one
    // with each choice made, not with each line read, hence the 1 after a single choice.
    EXPECT_EQ(story.Continue(), "Before: -1.\n");
    EXPECT_EQ(story.Continue(), "At start: 0 turns since, 1 visits, turn 0.\n");
    story.ChooseChoiceIndex(0);
    EXPECT_EQ(story.Continue(), "Elsewhere: 1 turns since start.\n");
    EXPECT_TRUE(reports.errors.empty());
}

TEST(StoryFloatFormatTest, PrintsTheShortestFloatText) {
    struct Row {
        float value;
        const char* text;
    };
    // Digits stop as soon as the text reads back as the same float: two thirds needs seven and
    // seven thirds needs eight. 123456789 has no exact float, so its last digit is rounded to 0.
    // Exponents begin at 1E+09 for large values and below 0.0001 for small ones, with at least two
    // digits.
    const Row rows[] = {{2.0f, "2"},
                        {2.5f, "2.5"},
                        {2.0f / 3.0f, "0.6666667"},
                        {7.0f / 3.0f, "2.3333333"},
                        {-0.5f, "-0.5"},
                        {1e9f, "1E+09"},
                        {123456789.0f, "123456790"},
                        {0.0001f, "0.0001"},
                        {0.00001f, "1E-05"},
                        {1.5e-7f, "1.5E-07"},
                        {0.0f, "0"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // Saves and printed lines both depend on stable number text, so the match has to be exact.
        EXPECT_EQ(platform::ink::FormatFloat(row.value), row.text);
    }
}

} // namespace
