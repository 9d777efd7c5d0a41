// Flow through knots and stitches as authors write it: counting visits when a divert goes back into the container
// the story is in, temporaries handed to a knot by reference, and output that a story never closes.

#include "InkTestSupport.h"
#include "platform/ink/Story.h"

#include <gtest/gtest.h>

using platform::ink::Story;

namespace {

TEST(StoryFlowTest, DivertingBackIntoTheSameContainerIsNoNewVisit) {
    inktest::Reports reports;
    Story story(inktest::Fixture("reentry.json"), reports.Handler());
    ASSERT_TRUE(story.isLoaded()) << story.loadError();
    // The knot and the stitch stay at one visit while they loop into themselves; the labelled gather counts each
    // entry at its start; entering the stitch again from the top of its knot is a new visit.
    EXPECT_EQ(inktest::PlayToChoice(story), "loop 1 0\nloop 1 1\nloop 1 2\n"
                                            "top 1\ntop 2\ntop 3\n"
                                            "st 1\nst 1\nst 1\nst 1\nst 2\n");
    EXPECT_EQ(story.VisitCountAtPathString("loop"), 1);
    EXPECT_EQ(story.VisitCountAtPathString("knot.st"), 2);
    EXPECT_TRUE(reports.errors.empty()) << reports.errors.front();
}

TEST(StoryFlowTest, TemporaryPassedByReferenceIntoAKnotParameter) {
    inktest::Reports reports;
    Story story(inktest::Fixture("refparam.json"), reports.Handler());
    ASSERT_TRUE(story.isLoaded()) << story.loadError();
    EXPECT_EQ(inktest::PlayToChoice(story), "scene is 1\nnow 2\nnext 2\n3\n");
    EXPECT_TRUE(reports.errors.empty()) << reports.errors.front();
    EXPECT_TRUE(reports.warnings.empty()) << reports.warnings.front();
}

// A story (first found by fuzzing) that opens a tag after its first line and then loops, adding to the tag until the
// work budget ends it. Reading the line and its tags while the tag grows must cost no more than the tag's length.
TEST(StoryFlowTest, TagThatNeverClosesEndsWithTheWorkBudget) {
    inktest::Reports reports;
    Story story(inktest::Fixture("open_tag_loop.json"), reports.Handler());
    ASSERT_TRUE(story.isLoaded()) << story.loadError();
    EXPECT_EQ(story.Continue(), "Hello\n");
    EXPECT_TRUE(story.currentTags().empty()); // the tag belongs to what follows the line
    story.Continue();
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("without completing a line"), std::string::npos) << reports.errors[0];
    EXPECT_FALSE(story.canContinue());
}

} // namespace
