/*
 * Runs the InternetMultiplayer component against a local probe server whose status the tests
 * switch between 200 and 503. Probes travel over a real socket while the engine runs on a virtual
 * clock, so SettleProbe waits in real time and then steps to let the component see the answer.
 * Advancing the virtual clock by five seconds makes the next probe due.
 */
#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedHttpServer.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

constexpr const char* SCENE = R"json({
  "objects": [{"path": "Watch"}, {"path": "OfflineUI"}, {"path": "OfflineGame"}],
  "components": [{"object": "Watch", "type": "InternetMultiplayer",
                  "fields": {"noInternetPanelUI": "OfflineUI", "noInternetPanelGame": "OfflineGame"}}]
})json";

class InternetMultiplayerTest : public EngineTest {
protected:
    // "UIScene" is a stand-in holding one object of that name.
    platform::EngineOptions Options() override {
        platform::EngineOptions options = EngineTest::Options();
        const std::filesystem::path scenes = std::filesystem::path(dataDir()) / "assets" / "scenes";
        std::filesystem::create_directories(scenes);
        // The component loads this scene by name once the connection returns, so the file must lie
        // in the scenes folder under the assets path.
        std::ofstream(scenes / "UIScene.json") << R"({"objects": [{"path": "UIScene"}]})";
        options.assetsPath = (std::filesystem::path(dataDir()) / "assets").string();
        return options;
    }
    void SetUp() override {
        EngineTest::SetUp();
        server_ = std::make_unique<testsupport::ScriptedHttpServer>([this](const testsupport::ScriptedRequest&) {
            testsupport::ScriptedReply reply;
            reply.status = status_.load();
            return reply;
        });
        platform::Settings::Current().Set(platform::SETTING_PROBE_URL, server_->BaseUrl() + "/probe");
    }
    void TearDown() override {
        // The server goes first because its handler captures this fixture and reads status_.
        server_.reset();
        platform::Settings::Current().Clear();
        EngineTest::TearDown();
    }
    // Waits (bounded, on the wall clock) for the outstanding probe without moving the virtual clock, then steps.
    void SettleProbe() {
        // The first step lets the component send its probe and the last one lets it act on the
        // answer. The wait between them ends after about two seconds (1000 rounds of 2 ms).
        Step();
        for (int i = 0; i < 1000 && platform::HttpClient::Shared().InFlight() != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(platform::HttpClient::Shared().InFlight(), 0u);
        Step();
    }
    // Atomic because a test can change it while the server's handler reads it.
    std::atomic<int> status_{200};
    std::unique_ptr<testsupport::ScriptedHttpServer> server_;
};

TEST_F(InternetMultiplayerTest, OnlineThroughoutKeepsThePanelsHiddenAndTheScene) {
    ASSERT_TRUE(LoadSceneText(SCENE, "MultiplayerScene"));
    SettleProbe();
    Advance(5.0);
    SettleProbe();
    EXPECT_FALSE(IsShown("OfflineUI"));
    EXPECT_FALSE(IsShown("OfflineGame"));
    EXPECT_EQ(engine().sceneName(), "MultiplayerScene");
    // One probe after loading and one after the five seconds.
    EXPECT_EQ(server_->Requests().size(), 2u);
}

TEST_F(InternetMultiplayerTest, ALossCoversBothViewsAndTheReturnLoadsTheStartScene) {
    // Set before the scene loads, so that the very first probe already fails.
    status_ = 503;
    ASSERT_TRUE(LoadSceneText(SCENE, "MultiplayerScene"));
    SettleProbe();
    EXPECT_TRUE(IsShown("OfflineUI"));
    EXPECT_TRUE(IsShown("OfflineGame"));
    status_ = 200;
    Advance(5.0);
    SettleProbe();
    EXPECT_EQ(engine().sceneName(), "UIScene");
}

} // namespace
