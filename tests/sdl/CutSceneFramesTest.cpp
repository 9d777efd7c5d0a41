// The fourteen cut-scenes of the shipped story scene move: each starts on its own first frame at the moment its
// "anime" tag is carried out, shows other frames on its way, and ends on its last frame when the story goes on.
// Played on the headless engine with the virtual clock and drawn by the off-screen renderer.

#include "dialogue/DialogManager.h"
#include "platform/ink/InkStoryRuntime.h"
#include "platform/sdl/AnimationLook.h"
#include "profile/InputLock.h"
#include "tests/sdl/SdlTest.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* FRAMES = "Canvas/Cutscene/Frames";
constexpr int MIN_FRAMES = 8;        // several frames, not a still
constexpr double MOVED_SHARE = 0.02; // the share of the cut-scene's pixels that must change between moments
constexpr double FIRST_WAIT_SECONDS = 1;

struct CutScene {
    const char* anime; // the tag value
    const char* state; // the animator state, the frames' folder
    double wait;       // the story's wait after the first second
};

const CutScene CUTSCENES[] = {
    {"drop_books", "DropTheBook", 3},
    {"leave_class", "LeaveClass", 3},
    {"sitting_on_the_sidelines", "Kid_left_alone", 5},
    {"classmate_remains_out_of_teams", "football", 10},
    {"fighting_a_classmate", "argument", 9},
    {"jokes_about_origins", "Foreign", 4},
    {"girl_in_traditional_dress", "traditional_clothing", 4},
    {"witch_summoned", "Witch_Intro", 17},
    {"Leader", "Leader", 5},
    {"ThrowBooks", "Throw_Books", 5},
    {"Food", "Food", 4},
    {"Lunch", "Lunch", 5},
    {"WhereDoYouGo", "WherDoYouGo", 5},
    {"witch_win", "witch_win", 11},
};

class CutSceneFramesTest : public SdlTest, public ::testing::WithParamInterface<CutScene> {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        UseReachableProbe();
        platform::ink::InstallInkStoryRuntime();
        InputLock::IsSomethingActive = false;
        ASSERT_TRUE(LoadScene("StoryScene"));
        Frames(2);
    }
    void TearDown() override {
        platform::SetStoryFactory(nullptr);
        SdlTest::TearDown();
    }
    // The frame the renderer shows now, by the animator's state and the time spent in it.
    std::string ShownFrame() {
        const platform::Animator* animator = Object(FRAMES).animator();
        const float elapsed = static_cast<float>(engine().time() - animator->stateSince());
        return platform::sdl::StatePicture(Object(FRAMES).image()->sprite, animator->currentState(), elapsed,
                                           animator->GetCurrentStateLength(),
                                           [](const std::string& path) { return Exists(path); });
    }
    static bool Exists(const std::string& path) {
        return std::filesystem::is_regular_file(SourceDir() + "/assets/" + path);
    }
    // The cut-scene's pixels as drawn now.
    std::vector<Uint32> Drawn() {
        frontend->Draw();
        SDL_Surface* surface = frontend->offscreenSurface();
        const platform::Rect r = engine().ScreenRect(Object(FRAMES));
        std::vector<Uint32> pixels;
        for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.y + r.height) - 2; ++y)
            for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.x + r.width) - 2; ++x)
                pixels.push_back(
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x]);
        return pixels;
    }
    static double ChangedShare(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            changed += a[i] != b[i] ? 1 : 0;
        return a.empty() ? 0 : static_cast<double>(changed) / static_cast<double>(a.size());
    }
};

TEST_P(CutSceneFramesTest, StartsOnItsFirstFrameMovesAndEndsOnItsLastWhenTheStoryGoesOn) {
    const CutScene& cut = GetParam();
    const std::string folder = std::string("images/cutscenes/") + cut.state + "/";
    int frames = 0;
    while (Exists(folder + std::to_string(frames + 1) + ".svg"))
        ++frames;
    ASSERT_GE(frames, MIN_FRAMES) << folder;
    const std::string first = folder + "1.svg", last = folder + std::to_string(frames) + ".svg";

    DialogManager::instance->HandleTags({std::string("anime:") + cut.anime});
    Frames(1);
    ASSERT_TRUE(IsShown("Canvas/Cutscene"));
    EXPECT_EQ(ShownFrame(), first) << "the first moment shows another picture";
    const std::vector<Uint32> atStart = Drawn();

    const double whole = FIRST_WAIT_SECONDS + cut.wait;
    Advance(whole / 2);
    const std::string middle = ShownFrame();
    EXPECT_NE(middle, first);
    EXPECT_NE(middle, last);
    const std::vector<Uint32> halfway = Drawn();
    EXPECT_GT(ChangedShare(atStart, halfway), MOVED_SHARE) << "nothing moved by the middle";

    // The story goes on when the wait is over; by then the animation has reached its last frame.
    ASSERT_TRUE(StepUntil([] { return !DialogManager::instance->animationIsPlaying; }, whole));
    EXPECT_EQ(ShownFrame(), last);
    EXPECT_GT(ChangedShare(halfway, Drawn()), MOVED_SHARE) << "nothing moved in the second half";
    // Until "stop_anime" the last frame stays.
    Advance(2);
    EXPECT_EQ(ShownFrame(), last);
}

INSTANTIATE_TEST_SUITE_P(Shipped, CutSceneFramesTest, ::testing::ValuesIn(CUTSCENES),
                         [](const auto& testInfo) { return std::string(testInfo.param.state); });

} // namespace
