/*
 * Checks what depends on the shape of the screen: which canvas variant is shown, and how the
 * camera's viewport is fitted with bars. Each test sets the screen size first and then loads a
 * scene, because the components take the aspect ratio from the engine at that point. The canvas
 * choice is already visible after loading, whereas the camera tests step one frame before they
 * look. Later size changes reach the camera only through the resume and focus events.
 */
#include "platform/Engine.h"
#include "shell/AspectRatioController.h"
#include "tests/support/EngineTest.h"

#include <cmath>

namespace {

// Two selectors share the scene so that one load tests both. The one on Four has no c1_5 and no
// c2_2, so at the narrow and wide ends it must settle for its nearest variant.
constexpr const char* SCENE = R"json({
  "objects": [
    {"path": "Main Camera", "camera": {}},
    {"path": "Canvas"},
    {"path": "Canvas/c1_5"}, {"path": "Canvas/c1_6"}, {"path": "Canvas/c1_777"},
    {"path": "Canvas/c2"}, {"path": "Canvas/c2_1"}, {"path": "Canvas/c2_2"},
    {"path": "Four"},
    {"path": "Four/c1_6"}, {"path": "Four/c1_777"}, {"path": "Four/c2"}, {"path": "Four/c2_1"}
  ],
  "components": [
    {"object": "Canvas", "type": "CanvasHolderController", "fields": {
      "canvas1_5": "Canvas/c1_5", "canvas1_6": "Canvas/c1_6", "canvas1_777": "Canvas/c1_777",
      "canvas2": "Canvas/c2", "canvas2_1": "Canvas/c2_1", "canvas2_2": "Canvas/c2_2"}},
    {"object": "Four", "type": "CanvasControler", "fields": {
      "canvas1_6": "Four/c1_6", "canvas1_777": "Four/c1_777", "canvas2": "Four/c2", "canvas2_1": "Four/c2_1"}}
  ]
})json";

class CanvasSelectionTest : public EngineTest {
protected:
    // Returns the visible names in the order they were given. Comparing the result with a list of
    // one name fails both when nothing is shown and when two variants are shown at once.
    std::vector<std::string> Shown(const std::string& root, const std::vector<std::string>& names) {
        std::vector<std::string> shown;
        for (const auto& name : names)
            if (IsShown(root + "/" + name))
                shown.push_back(name);
        return shown;
    }
};

TEST_F(CanvasSelectionTest, EachScreenShowsExactlyTheVariantOfItsBand) {
    struct Row {
        const char* name;
        int width, height;
        const char* six;
        const char* four;
    };
    // The last two columns differ only at the ends: 2400/1080 is about 2.22, giving c2_2 with six
    // variants but c2_1 with four, and 1024/768 is about 1.33, giving c1_5 or c1_6.
    const Row rows[] = {
        {"16:9", 1920, 1080, "c1_777", "c1_777"},
        {"20:9", 2400, 1080, "c2_2", "c2_1"},
        {"4:3", 1024, 768, "c1_5", "c1_6"},
        {"16:10 tablet", 1280, 800, "c1_6", "c1_6"},
        {"2:1", 2000, 1000, "c2", "c2"},
        {"2.1", 2100, 1000, "c2_1", "c2_1"},
        // The float nearest 2.06 lies below 2.06 once widened, so it falls into the band below.
        {"float nearest 2.06", 1030, 500, "c2", "c2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The size has to be set before the load, since no frame is stepped between loading and
        // checking.
        engine().SetScreenSize(row.width, row.height);
        ClearLog();
        ASSERT_TRUE(LoadSceneText(SCENE));
        EXPECT_EQ(Shown("Canvas", {"c1_5", "c1_6", "c1_777", "c2", "c2_1", "c2_2"}), std::vector<std::string>{row.six});
        EXPECT_EQ(Shown("Four", {"c1_6", "c1_777", "c2", "c2_1"}), std::vector<std::string>{row.four});
    }
}

TEST_F(CanvasSelectionTest, ReportsTheScreenAndTheBand) {
    engine().SetScreenSize(1920, 1080);
    ASSERT_TRUE(LoadSceneText(SCENE));
    EXPECT_TRUE(Logged("Camera main aspect : 1.7777778"));
    EXPECT_TRUE(Logged("Screen height : 1080"));
    EXPECT_TRUE(Logged("Screen width : 1920"));
    // Both selectors write the same line for this band, hence two. The digits are those of
    // 1920/1080 as a float.
    EXPECT_EQ(CountLogged("aspect >= 1.7, aspect : 1.7777778"), 2);
}

TEST_F(CanvasSelectionTest, BelowTheLowestBandTheFourBandSelectorSaysSo) {
    engine().SetScreenSize(1024, 768);
    ASSERT_TRUE(LoadSceneText(SCENE));
    EXPECT_TRUE(Logged("aspect < 1.7, aspect : 1.3333334"));
    // 1024/768 is about 1.33, below both limits, so the selector must report the lowest case and
    // not claim the band that starts at 1.55.
    EXPECT_FALSE(LoggedContaining("aspect >= 1.55"));
}

// The clear colour is deliberately not black, so finding black later proves that the controller
// changed it.
constexpr const char* CAMERA_SCENE = R"json({
  "objects": [{"path": "Main Camera", "camera": {"clearColor": "#336699"}}],
  "components": [{"object": "Main Camera", "type": "AspectRatioController"}]
})json";

TEST_F(CanvasSelectionTest, CameraFittingBarsByScreenShape) {
    struct Row {
        const char* name;
        int width, height;
        platform::Rect viewport;
    };
    // The target ratio is 2.2. For 1920x1080 the scale is 1.778/2.2, about 0.808, which leaves
    // bars of about 0.096 of the height above and below. The expected values are computed in float
    // because the comparison allows only a few units of rounding.
    const float scale169 = (1920.0f / 1080.0f) / 2.2f;
    // For 3000x1000 the ratio is 3/2.2, about 1.364. Its inverse, about 0.733, is the viewport
    // width, leaving about 0.133 at each side.
    const float inverseWide = 1.0f / ((3000.0f / 1000.0f) / 2.2f);
    const Row rows[] = {
        {"exactly the target", 2200, 1000, {0, 0, 1, 1}},
        {"16:9 gets bars above and below", 1920, 1080, {0, (1 - scale169) / 2, 1, scale169}},
        {"wider gets bars left and right", 3000, 1000, {(1 - inverseWide) / 2, 0, inverseWide, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine().SetScreenSize(row.width, row.height);
        ASSERT_TRUE(LoadSceneText(CAMERA_SCENE));
        Step();
        auto* camera = Object("Main Camera").camera();
        EXPECT_FLOAT_EQ(camera->viewport.x, row.viewport.x);
        EXPECT_FLOAT_EQ(camera->viewport.y, row.viewport.y);
        EXPECT_FLOAT_EQ(camera->viewport.width, row.viewport.width);
        EXPECT_FLOAT_EQ(camera->viewport.height, row.viewport.height);
        // The bars are expected in opaque black, also on the screen that needs none.
        EXPECT_EQ(camera->clearColor, (platform::Color{0, 0, 0, 1}));
    }
    EXPECT_NEAR(scale169, 0.808, 0.001);
}

TEST_F(CanvasSelectionTest, CameraIsFittedAgainOnResumeAndFocusOnly) {
    engine().SetScreenSize(2200, 1000);
    ASSERT_TRUE(LoadSceneText(CAMERA_SCENE));
    Step();
    auto* camera = Object("Main Camera").camera();
    // The new size alone must not refit the camera, and neither must losing focus or pausing: the
    // height is still the 1 fitted for 2200x1000.
    engine().SetScreenSize(1920, 1080);
    engine().SetApplicationFocus(false);
    engine().SetApplicationPause(true);
    EXPECT_FLOAT_EQ(camera->viewport.height, 1);
    // Resuming refits for 1920x1080, so the height drops to about 0.808. After the size is set
    // back, gaining focus must bring it to 1 again.
    engine().SetApplicationPause(false);
    EXPECT_LT(camera->viewport.height, 1);
    engine().SetScreenSize(2200, 1000);
    engine().SetApplicationFocus(true);
    EXPECT_FLOAT_EQ(camera->viewport.height, 1);
}

// The holder has no camera. The scene still loads and the frame still runs; the only result is the
// error line.
TEST_F(CanvasSelectionTest, CameraFittingWithoutACameraIsAnErrorLine) {
    ExpectErrorLine("Camera component not found!");
    ASSERT_TRUE(LoadSceneText(R"json({"objects": [{"path": "Holder"}],
        "components": [{"object": "Holder", "type": "AspectRatioController"}]})json"));
    Step();
}

} // namespace
