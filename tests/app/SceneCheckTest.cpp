// Every scene file of the game loads with every reference resolved, and each picks the canvas variant drawn for the
// screen's shape.

#include "platform/ink/InkStoryRuntime.h"
#include "profile/BuildSettings.h"
#include "rooms/WebSocketController.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string RepoDir() {
    if (const char* fromEnv = std::getenv("LARKMOOR_SOURCE_DIR"); fromEnv != nullptr && *fromEnv != '\0')
        return fromEnv;
    return LARKMOOR_SOURCE_DIR;
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(RepoDir() + "/assets/scenes"))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The example settings of the build, as a set-up device has them.
class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::ifstream in(RepoDir() + "/assets/settings.example.json");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(BuildSettings::LoadFromText(text.str(), "settings.example.json"));
        platform::ink::InstallInkStoryRuntime();
    }
    void TearDown() override {
        platform::SetStoryFactory(nullptr);
        BuildSettings::Forget();
        EngineTest::TearDown();
    }
};

class SceneCheckTest : public SceneTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SceneCheckTest, LoadsWithEveryReferenceResolved) {
    // The fixture fails the test on any error line, so an unresolved path, field or operation fails it here.
    ASSERT_TRUE(LoadScene(GetParam())) << "assets/scenes/" << GetParam() << ".json did not load";
    EXPECT_EQ(engine().sceneName(), GetParam());
    // No room server runs here: the multiplayer scene's connection would report a refusal at some frame or other.
    if (WebSocketController* rooms = WebSocketController::GetInstance())
        rooms->enabled = false;
    // The first frames start every other component (Start) with no error line either.
    Advance(0.5);
    EXPECT_EQ(engine().sceneName(), GetParam());
    EXPECT_FALSE(LoggedContaining("could not be found"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneCheckTest, ::testing::ValuesIn(SceneNames()),
                         [](const auto& testInfo) { return testInfo.param; });

TEST(SceneFiles, TheThreeScenesExist) {
    auto names = SceneNames();
    for (const char* name : {"UIScene", "StoryScene", "MultiplayerScene"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

struct ShapeCase {
    int width, height;
    const char* shown; // the title variant of the start scene
};

class CanvasShapeTest : public SceneTest, public ::testing::WithParamInterface<ShapeCase> {
protected:
    platform::EngineOptions Options() override {
        auto options = EngineTest::Options();
        options.screenWidth = GetParam().width;
        options.screenHeight = GetParam().height;
        return options;
    }
};

TEST_P(CanvasShapeTest, StartSceneShowsTheVariantOfItsShape) {
    ASSERT_TRUE(LoadScene("UIScene"));
    for (const char* variant : {"Canvas1_6", "Canvas1_777", "Canvas2", "Canvas2_1"}) {
        const std::string path = std::string("Variants/") + variant;
        EXPECT_EQ(IsShown(path), std::string(variant) == GetParam().shown) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CanvasShapeTest,
                         ::testing::Values(ShapeCase{1024, 768, "Canvas1_6"}, ShapeCase{1280, 800, "Canvas1_6"},
                                           ShapeCase{1280, 720, "Canvas1_777"}, ShapeCase{2160, 1080, "Canvas2"},
                                           ShapeCase{2400, 1080, "Canvas2_1"}),
                         [](const auto& testInfo) {
                             return std::to_string(testInfo.param.width) + "x" + std::to_string(testInfo.param.height);
                         });

} // namespace
