#pragma once
// The headless engine with the off-screen SDL front-end: draw a frame and read its pixels.

#include "platform/sdl/Frontend.h"
#include "tests/support/EngineTest.h"

#include <memory>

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
        EngineTest::TearDown();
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
};
