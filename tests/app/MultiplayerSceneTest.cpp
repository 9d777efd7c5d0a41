// The multiplayer scene as a pupil's device plays it: the module's panels and the countdown take the module that
// the join brought, when the game starts, rather than the empty module of the scene's start.

#include "platform/ink/InkStoryRuntime.h"
#include "play/GemImageMapper.h"
#include "profile/BuildSettings.h"
#include "profile/PreferenceKeys.h"
#include "rooms/MainThreadDispatcher.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/WebSocketController.h"
#include "tests/support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MultiplayerSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(BuildSettings::LoadFromText(ReadFile(SourceDir() + "/assets/settings.example.json"),
                                                "settings.example.json"));
        platform::ink::InstallInkStoryRuntime();
        Forget();
        prefs().SetString(PreferenceKeys::PANEL_TO_OPEN, "Student");
        ASSERT_TRUE(LoadScene("MultiplayerScene"));
        // The messages are handed to the controller directly: it never connects.
        WebSocketController::GetInstance()->enabled = false;
    }
    void TearDown() override {
        Forget();
        platform::SetStoryFactory(nullptr);
        BuildSettings::Forget();
        EngineTest::TearDown();
    }
    static void Forget() {
        ModCodeHolder::Reset();
        ModCodeHolder::modCode.reset();
        MainThreadDispatcher::ExecutionQueue.clear();
        GemImageMapper::gemPanelsToClose.clear();
        GemImageMapper::earlyGemReports.clear();
    }
    void Receive(const nlohmann::json& message) {
        WebSocketController::GetInstance()->HandleWebSocketMessage(message.dump());
    }
    // The module service's answer for the demo module: its locations as JSON text, empty areas written "none".
    std::string DemoAnswer() {
        nlohmann::json mod = nlohmann::json::parse(ReadFile(SourceDir() + "/assets/modules/demo.json"));
        std::string locations = mod["mod_json"].dump();
        for (const std::string key : {"\"character\":", "\"gem\":"})
            for (std::size_t at = 0; (at = locations.find(key + "\"none\"", at)) != std::string::npos;)
                locations.insert(at += key.size(), " ");
        mod["mod_json"] = locations;
        return nlohmann::json{{"mod", mod}}.dump();
    }
};

TEST_F(MultiplayerSceneTest, TheModuleBindsAndTheCountdownStartsWhenTheGameStarts) {
    Advance(0.5);
    EXPECT_TRUE(IsShown("Canvas/StudentPanel/SetUpPanel"));
    EXPECT_TRUE(GemImageMapper::gemPanelsToClose.empty());

    Receive({{"type", "roomJoined"}, {"roomId", "482913"}, {"NoP", 1}, {"mNoP", 4}});
    Receive({{"type", "wsRoomJoined"}, {"roomId", "482913"}, {"NoP", 1}, {"mNoP", 4}, {"modInfoJson", DemoAnswer()}});
    // The class takes its time to come in: meanwhile nothing counts down.
    Advance(3);
    EXPECT_FALSE(ModCodeHolder::timeIsOver);
    EXPECT_FALSE(IsShown("Canvas/GameCanvas"));

    Receive({{"type", "gameStarted"}, {"roomId", "482913"}});
    Advance(0.1);
    EXPECT_TRUE(IsShown("Canvas/GameCanvas"));
    EXPECT_FALSE(IsShown("Canvas/StudentPanel/SetUpPanel"));
    // The demo module's four gems and four characters of the first location's panels, bound to the module.
    EXPECT_EQ(GemImageMapper::gemPanelsToClose.size(), 4u);
    EXPECT_TRUE(IsShown("Canvas/GameCanvas/Location0/Gem0"));
    EXPECT_TRUE(IsShown("Canvas/GameCanvas/Location0/Gem1"));
    EXPECT_TRUE(IsShown("Canvas/GameCanvas/Location0/Character0"));
    EXPECT_FALSE(IsShown("Canvas/GameCanvas/Location0/Character2")); // an empty area
    // Ten minutes from the module, counting from the start of the game.
    EXPECT_TRUE(IsShown("Canvas/GameCanvas/Timer"));
    EXPECT_EQ(TextOf("Canvas/GameCanvas/Timer/Text"), "10:00");
    EXPECT_FALSE(ModCodeHolder::timeIsOver);
    EXPECT_FALSE(LoggedContaining("activitystrea.ms/lose"));
}

} // namespace
