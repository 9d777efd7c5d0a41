// Golden images of the game's main screens in each language, drawn by the software renderer into an off-screen
// surface at 640 x 400 and compared with docs/screens/<lang>/<name>.png with a tolerance (font hinting and SVG edges
// may differ slightly). The screens are reached by playing: taps on what the pupil sees, on the virtual clock.
// LARKMOOR_UPDATE_GOLDEN=1 writes the pictures instead of comparing.

#include "platform/HttpClient.h"
#include "platform/ink/InkStoryRuntime.h"
#include "profile/BuildSettings.h"
#include "profile/PreferenceKeys.h"
#include "rooms/WebSocketController.h"
#include "tests/sdl/SdlTest.h"
#include "tests/support/ScriptedHttpServer.h"

#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <tuple>

namespace {

constexpr int CHANNEL_TOLERANCE = 48;    // a pixel differs when a channel differs by more
constexpr double DIFFERENT_SHARE = 0.01; // the share of differing pixels a screen may have

enum class Reach {
    Wait,     // only the virtual time
    Choices,  // the opening dialogue read, into the Main Class, Robert's story up to its first choices
    CutScene, // the same way, to the middle of the cut-scene on the way
};

struct Screen {
    const char* name;
    const char* scene;
    int connection;    // the stored server setup flag
    const char* panel; // "Student" or "Teacher" for the multiplayer scene, else empty
    double seconds;    // virtual time before the picture (from the start, or from reaching the place)
    Reach reach = Reach::Wait;
};

struct Language {
    int locale; // the locale index
    const char* code;
};

using ScreenInLanguage = std::tuple<Screen, Language>;

// How GoogleTest names a case's parameters in its output (a failure's "GetParam() = ...").
void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}
void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}

class GoldenTest : public SdlTest, public ::testing::WithParamInterface<ScreenInLanguage> {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        UseReachableProbe();
        platform::ink::InstallInkStoryRuntime();
    }
    void TearDown() override {
        platform::SetStoryFactory(nullptr);
        SdlTest::TearDown();
    }
    // A frame that lets the network's replies in first, as the app's screenshot mode does.
    void NetworkFrame() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (platform::HttpClient::Shared().InFlight() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step();
        frontend->Observe();
    }
    void RunFor(double seconds) {
        const std::int64_t end = engine().clock().ticks + platform::SecondsToTicks(seconds);
        while (engine().clock().ticks < end)
            NetworkFrame();
    }
    // Reads on (a tap on the continue control every half second) until the condition holds.
    bool ReadUntil(const std::function<bool()>& condition, double maxSeconds) {
        const std::int64_t end = engine().clock().ticks + platform::SecondsToTicks(maxSeconds);
        while (engine().clock().ticks < end) {
            if (condition())
                return true;
            if (IsShown("Canvas/DialoguePanel/Continue"))
                Tap("Canvas/DialoguePanel/Continue");
            RunFor(0.5);
        }
        return condition();
    }
    // From the opening dialogue into the Main Class, and a tap on Robert.
    void TalkToRobert() {
        ASSERT_TRUE(ReadUntil([this] { return !IsShown("Canvas/DialoguePanel"); }, 60)) << "the opening never closed";
        RunFor(1);
        Tap("Canvas/World/Hall/Pan/ToMainClass");
        RunFor(1.5);
        ASSERT_TRUE(IsShown("Canvas/World/MainClass"));
        Tap("Canvas/World/MainClass/Robert");
        RunFor(1);
    }
};

TEST_P(GoldenTest, ScreenLooksAsRecorded) {
    const auto& [screen, language] = GetParam();
    prefs().SetInt(PreferenceKeys::CONNECTION, screen.connection);
    prefs().SetInt(PreferenceKeys::LOCALE_KEY, language.locale);
    if (*screen.panel != '\0')
        prefs().SetString("PanelToOpen", screen.panel);
    ASSERT_TRUE(LoadScene(screen.scene));
    // The room connection goes to a closed port, so the picture never depends on a room server running here.
    if (WebSocketController* rooms = WebSocketController::GetInstance()) {
        rooms->serverUrl = "ws://127.0.0.1:9";
        AllowErrorLine("WebSocket error"); // the refusal may come before or after the picture
    }
    if (screen.reach == Reach::Choices) {
        RunFor(3);
        TalkToRobert();
        ASSERT_TRUE(ReadUntil([this] { return IsShown("Canvas/ChoicesText/Choice0"); }, 90)) << "no choices came";
    } else if (screen.reach == Reach::CutScene) {
        RunFor(3);
        TalkToRobert();
        ASSERT_TRUE(ReadUntil([this] { return IsShown("Canvas/Cutscene"); }, 90)) << "no cut-scene came";
    }
    RunFor(screen.seconds);
    frontend->Draw();
    SDL_Surface* drawn = frontend->offscreenSurface();
    const std::string golden = SourceDir() + "/docs/screens/" + language.code + "/" + screen.name + ".png";
    if (const char* update = std::getenv("LARKMOOR_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        ASSERT_EQ(IMG_SavePNG(drawn, golden.c_str()), 0);
        GTEST_SKIP() << "wrote " << golden;
    }
    SDL_Surface* loaded = IMG_Load(golden.c_str());
    ASSERT_NE(loaded, nullptr) << "no golden picture " << golden << " (LARKMOOR_UPDATE_GOLDEN=1 writes it)";
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, drawn->format->format, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(expected->w, drawn->w);
    ASSERT_EQ(expected->h, drawn->h);
    long different = 0;
    for (int y = 0; y < drawn->h; ++y) {
        auto* a = reinterpret_cast<Uint32*>(static_cast<Uint8*>(drawn->pixels) + y * drawn->pitch);
        auto* b = reinterpret_cast<Uint32*>(static_cast<Uint8*>(expected->pixels) + y * expected->pitch);
        for (int x = 0; x < drawn->w; ++x) {
            Uint8 ar, ag, ab, br, bg, bb;
            SDL_GetRGB(a[x], drawn->format, &ar, &ag, &ab);
            SDL_GetRGB(b[x], expected->format, &br, &bg, &bb);
            if (std::abs(ar - br) > CHANNEL_TOLERANCE || std::abs(ag - bg) > CHANNEL_TOLERANCE ||
                std::abs(ab - bb) > CHANNEL_TOLERANCE)
                ++different;
        }
    }
    SDL_FreeSurface(expected);
    const double share = static_cast<double>(different) / (drawn->w * drawn->h);
    if (share > DIFFERENT_SHARE)
        IMG_SavePNG(drawn, (dataDir() + "/" + language.code + "-" + screen.name + ".png").c_str());
    EXPECT_LE(share, DIFFERENT_SHARE) << different << " pixels differ from " << golden;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GoldenTest,
    ::testing::Combine(::testing::Values(Screen{"ServerSetup", "UIScene", 0, "", 1.5},
                                         Screen{"Login", "UIScene", 1, "", 1.5},
                                         Screen{"StoryHall", "StoryScene", 1, "", 3.0},
                                         Screen{"Choices", "StoryScene", 1, "", 1.0, Reach::Choices},
                                         Screen{"CutScene", "StoryScene", 1, "", 2.0, Reach::CutScene},
                                         Screen{"PupilRoom", "MultiplayerScene", 1, "Student", 1.5}),
                       ::testing::Values(Language{0, "en"}, Language{1, "nl"}, Language{2, "el"}, Language{3, "it"})),
    [](const auto& testInfo) {
        return std::string(std::get<1>(testInfo.param).code) + "_" + std::get<0>(testInfo.param).name;
    });

} // namespace
