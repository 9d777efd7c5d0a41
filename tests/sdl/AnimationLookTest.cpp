// What each animator state looks like over its length, and which pictures a state shows.

#include "platform/sdl/AnimationLook.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::Rect;
using platform::sdl::LookOf;

const Rect SCREEN{0, 0, 1280, 800};
const Rect BOTTOM_PANEL{40, 480, 1200, 300}; // a dialogue panel along the bottom
const Rect WIDE{0, 0, 2560, 800};            // a panel twice the screen's width

struct LookCase {
    const char* name;
    const char* object;
    const char* state;
    float elapsed, length;
    Rect rect;
    float dx, dy, alpha, scale;
};

class LookTable : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookTable, StateLooksAsItMeans) {
    const LookCase& c = GetParam();
    auto look = LookOf(c.object, c.state, c.elapsed, c.length, c.rect, SCREEN, SCREEN);
    EXPECT_NEAR(look.dx, c.dx, 0.5f);
    EXPECT_NEAR(look.dy, c.dy, 0.5f);
    EXPECT_NEAR(look.alpha, c.alpha, 0.01f);
    EXPECT_NEAR(look.scale, c.scale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    States, LookTable,
    ::testing::Values(
        // Up slides in from just below the screen and rests in place; Down goes back below and stays there.
        LookCase{"UpStarts", "Dialogue", "Up", 0, 0.4f, BOTTOM_PANEL, 0, 320, 1, 1},
        LookCase{"UpHalfway", "Dialogue", "Up", 0.2f, 0.4f, BOTTOM_PANEL, 0, 160, 1, 1},
        LookCase{"UpEnds", "Dialogue", "Up", 0.4f, 0.4f, BOTTOM_PANEL, 0, 0, 1, 1},
        LookCase{"DownEndsBelow", "Dialogue", "Down", 5, 0.4f, BOTTOM_PANEL, 0, 320, 1, 1},
        LookCase{"AppearHalfway", "Blur", "Appear", 0.15f, 0.3f, SCREEN, 0, 0, 0.5f, 1},
        LookCase{"DissappearEnds", "Blur", "Dissappear", 0.3f, 0.3f, SCREEN, 0, 0, 0, 1},
        // ClosePanel covers: a fade grows opaque, a curtain drops from above; OpenPanel uncovers.
        LookCase{"FadeCloses", "Fade", "ClosePanel", 0, 0.5f, SCREEN, 0, 0, 0, 1},
        LookCase{"FadeClosed", "Fade", "ClosePanel", 0.5f, 0.5f, SCREEN, 0, 0, 1, 1},
        LookCase{"CurtainStartsAbove", "Curtain", "ClosePanel", 0, 1, SCREEN, 0, -800, 1, 1},
        LookCase{"CurtainDown", "SceneCurtain", "ClosePanel", 1, 1, SCREEN, 0, 0, 1, 1},
        LookCase{"CurtainRisen", "Curtain", "OpenPanel", 1, 1, SCREEN, 0, -800, 1, 1},
        // The Hall pans by the part of it that does not fit.
        LookCase{"PannedRight", "Pan", "GoRight", 1, 1, WIDE, -1280, 0, 1, 1},
        LookCase{"PanningLeft", "Pan", "GoLeft", 0.5f, 1, WIDE, -640, 0, 1, 1},
        LookCase{"PannedLeft", "Pan", "GoLeft", 1, 1, WIDE, 0, 0, 1, 1},
        // A giggle wobbles and settles; unknown states and zero lengths hold still.
        LookCase{"GiggleSettles", "Portrait", "Giggle", 0.6f, 0.6f, SCREEN, 0, 0, 1, 1},
        LookCase{"DefaultIsStill", "Portrait", "Default", 3, 0, SCREEN, 0, 0, 1, 1},
        LookCase{"ZeroLengthIsAtItsEnd", "Dialogue", "Up", 0, 0, BOTTOM_PANEL, 0, 0, 1, 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(AnimationLook, GiggleWobblesWhileItRuns) {
    float lowest = 1, highest = 1;
    for (float t = 0; t <= 0.6f; t += 0.01f) {
        auto look = LookOf("Portrait", "Giggle", t, 0.6f, SCREEN, SCREEN, SCREEN);
        lowest = std::min(lowest, look.scale);
        highest = std::max(highest, look.scale);
    }
    EXPECT_GT(highest, 1.03f);
    EXPECT_LT(lowest, 0.97f);
}

TEST(AnimationLook, CutsceneFramesFollowOneAnotherOverTheState) {
    const std::set<std::string> files = {"images/cutscenes/football/1.svg", "images/cutscenes/football/2.svg",
                                         "images/cutscenes/football/3.svg", "images/portraits/tom_sad.svg"};
    auto exists = [&](const std::string& path) { return files.count(path) != 0; };
    const std::string sprite = "images/cutscenes/DropTheBook/1.svg";
    EXPECT_EQ(platform::sdl::StatePicture(sprite, "football", 0, 9, exists), "images/cutscenes/football/1.svg");
    EXPECT_EQ(platform::sdl::StatePicture(sprite, "football", 4.5f, 9, exists), "images/cutscenes/football/2.svg");
    EXPECT_EQ(platform::sdl::StatePicture(sprite, "football", 20, 9, exists), "images/cutscenes/football/3.svg");
    EXPECT_EQ(platform::sdl::StatePicture(sprite, "default", 0, 0, exists), "");
    // Portrait pictures go with a portrait sprite only; other pictures keep their sprite.
    EXPECT_EQ(platform::sdl::StatePicture("images/portraits/default.svg", "tom_sad", 0, 0, exists),
              "images/portraits/tom_sad.svg");
    EXPECT_EQ(platform::sdl::StatePicture("images/ui/curtain.svg", "tom_sad", 0, 0, exists), "");
    EXPECT_EQ(platform::sdl::StatePicture("images/portraits/default.svg", "../secret", 0, 0, exists), "");
}

} // namespace
