#pragma once
// The headless engine with the off-screen SDL front-end: draw a frame and read its pixels.

#include "platform/sdl/Frontend.h"
#include "profile/BuildSettings.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedHttpServer.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

class SdlTest : public EngineTest {
protected:
    platform::EngineOptions Options() override {
        auto options = EngineTest::Options();
        options.screenWidth = width;
        options.screenHeight = height;
        return options;
    }
    void SetUp() override {
        EngineTest::SetUp();
        frontend = platform::sdl::Frontend::CreateOffscreen(engine());
        ASSERT_NE(frontend, nullptr);
    }
    void TearDown() override {
        frontend.reset();
        if (probe_ != nullptr)
            BuildSettings::Forget();
        EngineTest::TearDown();
        probe_.reset();
    }
    // The example settings with a connectivity probe that answers, so that no offline panel covers the screens.
    void UseReachableProbe() {
        probe_ = std::make_unique<testsupport::ScriptedHttpServer>([](const testsupport::ScriptedRequest&) {
            return testsupport::ScriptedReply{200, "ok", {}, false, ""};
        });
        std::ifstream in(SourceDir() + "/assets/settings.example.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string settings = text.str();
        const std::string example = "https://probe.example/";
        settings.replace(settings.find(example), example.size(), probe_->BaseUrl() + "/");
        ASSERT_TRUE(BuildSettings::LoadFromText(settings, "settings"));
        // Statements go to a closed port and fail at once.
        prefs().SetString("CompleteURL", "http://127.0.0.1:9");
    }
    // Frames of the engine, each observed by the front-end.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
            frontend->Observe();
        }
    }
    // The colour drawn at a pixel as 0xRRGGBB.
    unsigned Pixel(int x, int y) {
        SDL_Surface* surface = frontend->offscreenSurface();
        auto* row = static_cast<unsigned char*>(surface->pixels) + y * surface->pitch;
        Uint32 value = reinterpret_cast<Uint32*>(row)[x];
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return (unsigned(r) << 16) | (unsigned(g) << 8) | b;
    }
    int width = 640;
    int height = 400;
    std::unique_ptr<platform::sdl::Frontend> frontend;

private:
    std::unique_ptr<testsupport::ScriptedHttpServer> probe_;
};
