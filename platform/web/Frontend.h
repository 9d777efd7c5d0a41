#pragma once
// The browser front-end of the engine: the page's canvas drawn by CanvasRenderer, sound through WebAudio, the
// page's pointer, keyboard, size and visibility turned into the engine's input entry points, links opened in a new
// tab, and the frame loop on the browser's animation frames (emscripten_set_main_loop). The data folder is kept in
// IndexedDB: the page copies it there after frames that follow a change, and when it is hidden or closed.

#include "platform/Engine.h"
#include "platform/web/CanvasRenderer.h"
#include "platform/web/WebAudio.h"

#include <memory>

namespace platform::web {

class Frontend {
public:
    explicit Frontend(Engine& engine);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // The front-end that the page's events reach (the one made last).
    static Frontend* Current();

    // Binds the page's events and starts the frame loop; returns at once (the browser calls the frames).
    void Run();
    // One frame: a step of the time passed since the last one (at most 0.1 s), sound, drawing.
    void Frame();

    // Input at a point of the canvas, in the engine's pixels. PointerDown says whether an input field took the
    // keyboard (the page then opens its keyboard).
    bool PointerDown(float x, float y);
    void PointerUp(float x, float y);
    void TextTyped(const std::string& utf8);
    void Backspace();
    void KeyChanged(int code, bool down);
    void ScreenSize(int width, int height);
    void Focus(bool hasFocus);
    void Pause(bool paused);

    CanvasRenderer& renderer() { return renderer_; }

private:
    Engine& engine_;
    CanvasRenderer renderer_;
    std::unique_ptr<WebAudio> audio_;
    double lastMs_ = 0;
    bool quitNoted_ = false;
    int frames_ = 0;
};

} // namespace platform::web
