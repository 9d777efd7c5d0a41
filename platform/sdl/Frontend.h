#pragma once
// The SDL2 front-end of the engine: a window (or an off-screen surface drawn by the software renderer), the scene
// renderer, sound, and the window's events turned into the engine's input entry points. The app's loop calls it
// around Engine::Step.

#include "platform/Engine.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace platform::sdl {

class Frontend {
public:
    // Draws into a surface of the engine's screen size with the software renderer; no window, no sound, no
    // display needed. nullptr after an error line.
    static std::unique_ptr<Frontend> CreateOffscreen(Engine& engine);
    // Opens a resizable window (and the sound device when one opens); nullptr after an error line.
    static std::unique_ptr<Frontend> CreateWindow(Engine& engine, const std::string& title, int width, int height);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // After each engine frame: animator states and sound volumes.
    void Observe();
    void Draw();
    // Draws the current frame and writes it as a PNG file.
    bool SaveScreenshot(const std::string& file);
    // The window's loop: events, a frame of the real time passed, drawing; until the window closes, the game quits
    // or maxSeconds (when not negative) have passed.
    void RunLoop(double maxSeconds);

    // Input at a point of the screen, in the engine's pixels (what the window's events call).
    void PointerDown(float x, float y);
    void PointerUp(float x, float y);
    void TextTyped(const std::string& utf8);
    void KeyPressed(SDL_Keycode key, bool down);

    SceneRenderer& renderer() { return *scene_; }
    SDL_Surface* offscreenSurface() const { return surface_; } // the off-screen frame; nullptr for a window
    // When set, the first drawn frame writes how long after this moment it came (the app passes its start).
    std::optional<std::chrono::steady_clock::time_point> processStart;
    // Draws as fast as it can instead of waiting for the screen's refresh (to measure frames per second).
    bool unpaced = false;
    SDL_Renderer* sdlRenderer() const { return renderer_; }

private:
    Frontend(Engine& engine, bool windowed);
    bool HandleEvent(const SDL_Event& event); // false when the window closes
    void UpdateScreenSize();

    Engine& engine_;
    bool windowed_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<AudioPlayer> audio_;
};

} // namespace platform::sdl
