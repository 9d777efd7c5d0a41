// The places look like themselves: panning the Hall brings another part of it into view (not the same picture
// tinted), and each place of a module in the multiplayer scene has a picture of its own.

#include "platform/ink/InkStoryRuntime.h"
#include "profile/InputLock.h"
#include "tests/sdl/SdlTest.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int CHANNEL_TOLERANCE = 48; // a pixel differs when a channel differs by more (a tint stays within)
constexpr double CHANGED_SHARE = 0.3; // the share of the screen that must look different after the pan

class PlacesTest : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        UseReachableProbe();
        platform::ink::InstallInkStoryRuntime();
        InputLock::IsSomethingActive = false;
    }
    void TearDown() override {
        platform::SetStoryFactory(nullptr);
        SdlTest::TearDown();
    }
    std::vector<Uint32> Drawn() {
        frontend->Draw();
        SDL_Surface* surface = frontend->offscreenSurface();
        std::vector<Uint32> pixels;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                pixels.push_back(
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x]);
        return pixels;
    }
    double DifferentShare(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        const SDL_PixelFormat* format = frontend->offscreenSurface()->format;
        std::size_t different = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            Uint8 ar, ag, ab, br, bg, bb;
            SDL_GetRGB(a[i], format, &ar, &ag, &ab);
            SDL_GetRGB(b[i], format, &br, &bg, &bb);
            if (std::abs(ar - br) > CHANNEL_TOLERANCE || std::abs(ag - bg) > CHANNEL_TOLERANCE ||
                std::abs(ab - bb) > CHANNEL_TOLERANCE)
                ++different;
        }
        return a.empty() ? 0 : static_cast<double>(different) / static_cast<double>(a.size());
    }
    static bool AssetExists(const std::string& path) {
        return std::filesystem::is_regular_file(SourceDir() + "/assets/" + path);
    }
};

TEST_F(PlacesTest, PanningTheHallShowsAnotherPartOfIt) {
    ASSERT_TRUE(LoadScene("StoryScene"));
    // The opening dialogue is read to its end, so that the Hall itself is on screen.
    ASSERT_TRUE(StepUntil(
        [this] {
            if (IsShown("Canvas/DialoguePanel/Continue"))
                Tap("Canvas/DialoguePanel/Continue");
            return engine().time() > 2 && !IsShown("Canvas/DialoguePanel");
        },
        60));
    Advance(1.5);
    const std::string left = Object("Canvas/World/Hall/Pan/Left").image()->sprite;
    const std::string right = Object("Canvas/World/Hall/Pan/Right").image()->sprite;
    EXPECT_NE(left, right);
    EXPECT_TRUE(AssetExists(left) && AssetExists(right));
    const std::vector<Uint32> before = Drawn();
    Tap("Canvas/World/Hall/GoRight");
    Frames(75); // 1.5 seconds, each frame seen by the renderer
    ASSERT_EQ(StateOf("Canvas/World/Hall/Pan"), "GoRight");
    EXPECT_GT(DifferentShare(before, Drawn()), CHANGED_SHARE);
}

TEST_F(PlacesTest, EveryModulePlaceHasItsOwnPicture) {
    ASSERT_TRUE(LoadScene("MultiplayerScene"));
    AllowErrorLine("WebSocket");
    // The demo module's places: the schoolyard (0) and the library (1); then one more place of a module.
    EXPECT_EQ(Object("Canvas/GameCanvas/Location0/Background").image()->sprite, "images/areas/schoolyard.svg");
    EXPECT_EQ(Object("Canvas/GameCanvas/Location1/Background").image()->sprite, "images/areas/library.svg");
    std::set<std::string> pictures;
    for (int id = 0; id < 3; ++id) {
        const std::string sprite =
            Object("Canvas/GameCanvas/Location" + std::to_string(id) + "/Background").image()->sprite;
        EXPECT_TRUE(AssetExists(sprite)) << sprite;
        pictures.insert(sprite);
    }
    EXPECT_EQ(pictures.size(), 3u);
}

} // namespace
