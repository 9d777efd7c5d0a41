/*
 * Connects the engine to SDL, either in a window with sound and input or off screen on a memory
 * surface. The two Create functions build a front end step by step and return null on failure,
 * leaving the clean-up of what was already made to the destructor. In a window, RunLoop passes
 * events to HandleEvent, steps the engine by the elapsed time, updates the sound, then draws and
 * presents. Keyboard focus is shared through the scene's focusedPath: PointerDown sets or clears
 * it, and typed text and Backspace go to the field found under it.
 */
#include "platform/sdl/Frontend.h"

#include "platform/Log.h"
#include "platform/SystemBrowser.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace platform::sdl {
namespace {

constexpr Uint32 FRAME_MS = 16;
// Caps the time handed to one engine step.
constexpr double MAX_FRAME_SECONDS = 0.1; // a stall (a blocking login check) does not jump the game ahead

bool InitLibraries() {
    // The check keeps a second front end in the same process from starting the text library again.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        LogError(std::string("SDL: the text library did not start: ") + TTF_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    return true;
}

// Maps an SDL key to the engine's key, or to nothing when the engine has no use for it.
std::optional<Key> EngineKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // the back key of phones
        return Key::Escape;
    case SDLK_UP:
        return Key::UpArrow;
    case SDLK_DOWN:
        return Key::DownArrow;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    default:
        // SDL's codes for printable keys are their ASCII codes, so 'a' arrives as 97 and is cast
        // directly. This counts on Key using the same numbers. Delete is 127 and falls outside the
        // range.
        if (key >= 32 && key < 127)
            return static_cast<Key>(key);
        return std::nullopt;
    }
}

} // namespace

Frontend::Frontend(Engine& engine, bool windowed) : engine_(engine), windowed_(windowed) {}

std::unique_ptr<Frontend> Frontend::CreateOffscreen(Engine& engine) {
    if (!InitLibraries())
        return nullptr;
    std::unique_ptr<Frontend> frontend(new Frontend(engine, false));
    // The surface takes the engine's screen size at this moment and is not resized later.
    frontend->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, engine.screenWidth(), engine.screenHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (frontend->surface_ != nullptr)
        frontend->renderer_ = SDL_CreateSoftwareRenderer(frontend->surface_);
    // Also catches a failed surface, since renderer_ then stays null.
    if (frontend->renderer_ == nullptr) {
        LogError(std::string("SDL: the off-screen renderer could not be made: ") + SDL_GetError());
        return nullptr;
    }
    frontend->scene_ = std::make_unique<SceneRenderer>(engine, frontend->renderer_);
    return frontend;
}

std::unique_ptr<Frontend> Frontend::CreateWindow(Engine& engine, const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        LogError(std::string("SDL: no video: ") + SDL_GetError());
        return nullptr;
    }
    if (!InitLibraries())
        return nullptr;
    std::unique_ptr<Frontend> frontend(new Frontend(engine, true));
    frontend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (frontend->window_ == nullptr) {
        LogError(std::string("SDL: the window could not be opened: ") + SDL_GetError());
        return nullptr;
    }
    frontend->renderer_ =
        SDL_CreateRenderer(frontend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // An accelerated renderer is taken to wait for the display when presenting, so RunLoop adds no
    // delay of its own. The software fallback leaves vsync_ false and is paced there.
    frontend->vsync_ = frontend->renderer_ != nullptr;
    if (frontend->renderer_ == nullptr)
        frontend->renderer_ = SDL_CreateRenderer(frontend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (frontend->renderer_ == nullptr) {
        LogError(std::string("SDL: no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_StopTextInput(); // until an input field has the focus
    // Needs the renderer, because the engine works in output pixels, which on a high-density
    // screen differ from the width and height asked for.
    frontend->UpdateScreenSize();
    frontend->scene_ = std::make_unique<SceneRenderer>(engine, frontend->renderer_);
    frontend->audio_ = AudioPlayer::Open(engine.assetsPath());
    // Links go to the desktop's browser as one argument of a new process (only http and https links).
    engine.openUrlHook = [](const std::string& url) { platform::OpenInSystemBrowser(url); };
    return frontend;
}

// The order matters: the scene was built on the renderer and goes before it, and the renderer goes
// before the surface or window it draws to. Members may still be null when creation stopped
// halfway, hence the checks.
Frontend::~Frontend() {
    audio_.reset();
    scene_.reset();
    // Off screen no hook was installed, so one set by somebody else is left alone.
    if (windowed_)
        engine_.openUrlHook = nullptr;
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr)
        SDL_FreeSurface(surface_);
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Frontend::UpdateScreenSize() {
    int w = 0, h = 0;
    if (renderer_ != nullptr && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        engine_.SetScreenSize(w, h);
        return;
    }
    // Falls back to the window's own size when the renderer gives no usable one. This needs a
    // window, so the function suits windowed front ends alone.
    SDL_GetWindowSize(window_, &w, &h);
    engine_.SetScreenSize(w, h);
}

// Lets scene and sound take in the engine's state without drawing. RunLoop does not call it; it
// updates the sound and draws instead.
void Frontend::Observe() {
    scene_->Observe();
    if (audio_)
        audio_->Update(engine_);
}

void Frontend::Draw() {
    scene_->Draw();
}

// Draws afresh first, because the contents of a window's back buffer are not defined once it has
// been presented.
bool Frontend::SaveScreenshot(const std::string& file) {
    Draw();
    // Off screen the picture is written from surface_ and read stays null, which SDL_FreeSurface
    // accepts. For a window the pixels are copied into read, which this function owns and frees on
    // both ways out.
    SDL_Surface* shot = surface_;
    SDL_Surface* read = nullptr;
    if (shot == nullptr) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        read = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (read == nullptr ||
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, read->pixels, read->pitch) != 0) {
            LogError(std::string("SDL: the frame could not be read: ") + SDL_GetError());
            SDL_FreeSurface(read);
            return false;
        }
        shot = read;
    }
    const bool written = IMG_SavePNG(shot, file.c_str()) == 0;
    if (!written)
        LogError("SDL: the screenshot could not be written [" + file + "]: " + IMG_GetError());
    else
        LogInfo("SDL: screenshot written [" + file + "]");
    SDL_FreeSurface(read);
    return written;
}

void Frontend::PointerDown(float x, float y) {
    GameObject* target = scene_->HitTest(x, y);
    if (target != nullptr && target->inputField() != nullptr) {
        // The path is kept rather than the pointer, so the field is looked up again for each input
        // and one that has since gone is simply not found.
        scene_->focusedPath = target->Path();
        if (windowed_)
            SDL_StartTextInput();
    } else if (!scene_->focusedPath.empty()) {
        // Pressing anything but an input field, empty space included, ends the focus.
        scene_->focusedPath.clear();
        if (windowed_)
            SDL_StopTextInput();
    }
    if (target != nullptr)
        engine_.PointerDown(*target);
}

// The target is looked up again at the point of release, so it can differ from the one pressed. A
// release over nothing is not reported to the engine.
void Frontend::PointerUp(float x, float y) {
    if (GameObject* target = scene_->HitTest(x, y))
        engine_.PointerUp(*target);
}

void Frontend::TextTyped(const std::string& utf8) {
    if (scene_->focusedPath.empty())
        return;
    if (GameObject* field = engine_.Find(scene_->focusedPath))
        engine_.TypeText(*field, utf8);
}

// Backspace does two things: it edits the focused field and also reaches the engine as an ordinary
// key. Printable characters get into a field through TextTyped, not from here.
void Frontend::KeyPressed(SDL_Keycode key, bool down) {
    std::optional<Key> engineKey = EngineKey(key);
    if (down && key == SDLK_BACKSPACE && !scene_->focusedPath.empty())
        if (GameObject* field = engine_.Find(scene_->focusedPath))
            engine_.Backspace(*field);
    if (!engineKey)
        return;
    if (down)
        engine_.KeyDown(*engineKey);
    else
        engine_.KeyUp(*engineKey);
}

bool Frontend::HandleEvent(const SDL_Event& event) {
    // Window coordinates become the renderer's pixels (they differ on high-density screens).
    auto toPixels = [this](int x, int y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        // With a 1600 pixel screen in an 800 wide window the factor is 2, so a click at x = 100
        // becomes 200. The lower bound of 1 avoids dividing by zero.
        float sx = static_cast<float>(engine_.screenWidth()) / static_cast<float>(std::max(1, ww));
        float sy = static_cast<float>(engine_.screenHeight()) / static_cast<float>(std::max(1, wh));
        return std::pair<float, float>{static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    };
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine_.SetApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine_.SetApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            engine_.SetApplicationPause(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            engine_.SetApplicationPause(false);
            break;
        default:
            break;
        }
        break;
    // Touches arrive as mouse events too (SDL makes them), so one path serves both.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            auto [x, y] = toPixels(event.button.x, event.button.y);
            PointerDown(x, y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            auto [x, y] = toPixels(event.button.x, event.button.y);
            PointerUp(x, y);
        }
        break;
    case SDL_TEXTINPUT:
        TextTyped(event.text.text);
        break;
    case SDL_KEYDOWN:
        // Repeats of a held key are dropped, except for Backspace, which goes on erasing while it
        // is held.
        if (event.key.repeat == 0 || event.key.keysym.sym == SDLK_BACKSPACE)
            KeyPressed(event.key.keysym.sym, true);
        break;
    case SDL_KEYUP:
        KeyPressed(event.key.keysym.sym, false);
        break;
    default:
        break;
    }
    return true;
}

// Runs until the engine or the user quits, or until maxSeconds of real time have passed. A
// negative limit means none; 0 ends after one pass of the loop.
void Frontend::RunLoop(double maxSeconds) {
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double total = 0;
    bool running = true;
    Draw();
    SDL_RenderPresent(renderer_);
    if (processStart)
        LogInfo(
            "SDL: first frame drawn after " +
            std::to_string(static_cast<long>(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *processStart).count())) +
            " ms [" + engine_.sceneName() + "]");
    long frames = 0;
    while (running && !engine_.quitRequested()) {
        const Uint32 frameStart = SDL_GetTicks();
        SDL_Event event;
        // HandleEvent stands first so that events queued behind a quit are still handled, and "&&
        // running" keeps a later event from undoing the quit.
        while (SDL_PollEvent(&event))
            running = HandleEvent(event) && running;
        if (!running)
            break;
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        // Adds the real time, not the capped one: a stall of 2 seconds counts fully toward
        // maxSeconds while the engine advances by 0.1.
        total += elapsed;
        engine_.Step(std::min(elapsed, MAX_FRAME_SECONDS));
        if (audio_)
            audio_->Update(engine_);
        Draw();
        SDL_RenderPresent(renderer_);
        ++frames;
        if (maxSeconds >= 0 && total >= maxSeconds)
            break;
        // Sleeps for the rest of the frame: after 10 ms of work, 6 ms. With vsync the present call
        // already waits, and unpaced turns the delay off.
        if (!vsync_ && !unpaced) {
            Uint32 spent = SDL_GetTicks() - frameStart;
            if (spent < FRAME_MS)
                SDL_Delay(FRAME_MS - spent);
        }
    }
    // Guards the division when the loop ended before its first step. The frame drawn ahead of the
    // loop is not counted: 300 frames in 5 seconds are logged as 60 per second.
    if (total > 0)
        LogInfo("SDL: " + std::to_string(frames) + " frames in " + std::to_string(total) + " s (" +
                std::to_string(static_cast<long>(static_cast<double>(frames) / total)) + " per second)");
}

} // namespace platform::sdl
