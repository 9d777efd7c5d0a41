/*
 * Connects the page to the engine, in both directions. The browser calls Frame() through the main
 * loop, which steps the engine, updates the sound and draws; between frames, the page calls the
 * exported lm_ functions, which pass input to the Frontend that is current. Pointer input is
 * matched against the rectangles of the last drawn frame, and typed text goes to the field whose
 * path the renderer keeps as focused. Run() must come first, as it creates the audio and starts
 * the loop.
 */
#include "platform/web/Frontend.h"

#include "platform/Log.h"
#include "platform/SystemBrowser.h"
#include "platform/web/JsBridge.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <emscripten/emscripten.h>

namespace platform::web {
namespace {

constexpr double MAX_FRAME_SECONDS = 0.1; // a stall (a hidden tab, a blocking login check) does not jump ahead

// The main loop's callback and the exported functions get no object passed to them, so they find
// the frontend here. The one constructed last is used.
Frontend* current = nullptr;

// The null check lets the loop go on without effect after the frontend has been destroyed.
void FrameOfCurrent() {
    if (current != nullptr)
        current->Frame();
}

bool KnownKey(int code) {
    switch (static_cast<Key>(code)) {
    case Key::Backspace:
    case Key::Tab:
    case Key::Return:
    case Key::Escape:
    case Key::UpArrow:
    case Key::DownArrow:
    case Key::LeftArrow:
    case Key::RightArrow:
        return true;
    default:
        // Printable ASCII, 32 to 126; 127 is the delete control code. KeyChanged() drops the codes
        // refused here.
        return code >= 32 && code < 127;
    }
}

} // namespace

Frontend::Frontend(Engine& engine) : engine_(engine), renderer_(engine) {
    current = this;
}

Frontend::~Frontend() {
    // Leaves the pointer alone if another frontend has taken over since.
    if (current == this)
        current = nullptr;
    engine_.openUrlHook = nullptr;
}

Frontend* Frontend::Current() {
    return current;
}

void Frontend::Run() {
    audio_ = std::make_unique<WebAudio>();
    // Links open in a new tab of the browser (only http and https links).
    engine_.openUrlHook = [](const std::string& url) {
        if (!IsWebLink(url)) {
            LogError("Browser: refused to open a link that is not http or https [" + url + "]");
            return;
        }
        lm_open_url(url.c_str());
    };
    lm_setup();
    // Set before the loop starts, so that the first frame measures from here.
    lastMs_ = lm_now_ms();
    // With false as its last argument, this returns at once and so does Run(): the frontend must
    // be kept alive by its owner while the frames run. The rate 0 leaves the timing to the
    // browser's animation frames.
    emscripten_set_main_loop(FrameOfCurrent, 0, false);
}

void Frontend::Frame() {
    const double now = lm_now_ms();
    const double started = now;
    // In seconds: 16 ms give 0.016, a stall of 3 seconds gives 0.1, and a clock that went back
    // gives 0.
    const double elapsed = std::clamp((now - lastMs_) / 1000.0, 0.0, MAX_FRAME_SECONDS);
    lastMs_ = now;
    // The step comes before the sound and the drawing, so both present the state this frame has
    // reached.
    engine_.Step(elapsed);
    // The flag keeps the message to a single showing while the request stays set.
    if (engine_.quitRequested() && !quitNoted_) {
        // A page cannot close itself: the game goes on, and the player closes the tab.
        quitNoted_ = true;
        LogInfo("App: quitting is not available in the browser; close the tab to leave the game");
        lm_show_message("To leave Larkmoor, close this tab.");
    }
    if (audio_)
        audio_->Update(engine_);
    renderer_.Draw();
    // The first frame is reported as number 0, with the milliseconds spent on the step, the sound
    // and the drawing.
    lm_frame_end(frames_++, lm_now_ms() - started);
}

bool Frontend::PointerDown(float x, float y) {
    GameObject* target = renderer_.HitTest(x, y);
    const bool field = target != nullptr && target->inputField() != nullptr;
    // A press on a field moves the focus there; a press on something else, or on nothing, ends it.
    // This happens before the engine handles the press.
    if (field)
        renderer_.focusedPath = target->Path();
    else
        renderer_.focusedPath.clear();
    if (target != nullptr)
        engine_.PointerDown(*target);
    return field;
}

void Frontend::PointerUp(float x, float y) {
    // Unlike a press, a release is passed on even when nothing lies under the point; the engine
    // then gets nullptr.
    engine_.PointerUp(renderer_.HitTest(x, y));
}

void Frontend::TextTyped(const std::string& utf8) {
    if (renderer_.focusedPath.empty())
        return;
    GameObject* field = engine_.Find(renderer_.focusedPath);
    // The field may have been destroyed or hidden since it was focused. The focus then ends and
    // the keyboard is closed, so later text is dropped at the first check.
    if (field == nullptr || !field->activeInHierarchy()) {
        renderer_.focusedPath.clear();
        lm_keyboard_hide();
        return;
    }
    engine_.TypeText(*field, utf8);
}

void Frontend::Backspace() {
    if (renderer_.focusedPath.empty())
        return;
    if (GameObject* field = engine_.Find(renderer_.focusedPath))
        engine_.Backspace(*field);
}

void Frontend::KeyChanged(int code, bool down) {
    if (!KnownKey(code))
        return;
    if (down)
        engine_.KeyDown(static_cast<Key>(code));
    else
        engine_.KeyUp(static_cast<Key>(code));
}

void Frontend::ScreenSize(int width, int height) {
    // A width or height of zero is ignored, and an unchanged size does not reach the engine again.
    if (width > 0 && height > 0 && (width != engine_.screenWidth() || height != engine_.screenHeight()))
        engine_.SetScreenSize(width, height);
}

void Frontend::Focus(bool hasFocus) {
    engine_.SetApplicationFocus(hasFocus);
}

void Frontend::Pause(bool paused) {
    engine_.SetApplicationPause(paused);
}

} // namespace platform::web

extern "C" {

// The exports have C names for the page and stay in the build although no C++ code calls them.
// Before a frontend exists they do nothing; this one then answers 0.
EMSCRIPTEN_KEEPALIVE int lm_pointer_down(float x, float y) {
    auto* frontend = platform::web::Frontend::Current();
    return frontend != nullptr && frontend->PointerDown(x, y) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void lm_pointer_up(float x, float y) {
    if (auto* frontend = platform::web::Frontend::Current())
        frontend->PointerUp(x, y);
}
EMSCRIPTEN_KEEPALIVE void lm_text_typed(const char* utf8) {
    // The null check matters because TextTyped() takes a std::string, which cannot be built from a
    // null pointer.
    if (auto* frontend = platform::web::Frontend::Current(); frontend != nullptr && utf8 != nullptr)
        frontend->TextTyped(utf8);
}
EMSCRIPTEN_KEEPALIVE void lm_backspace() {
    if (auto* frontend = platform::web::Frontend::Current())
        frontend->Backspace();
}
EMSCRIPTEN_KEEPALIVE void lm_key(int code, int down) {
    if (auto* frontend = platform::web::Frontend::Current())
        frontend->KeyChanged(code, down != 0);
}
EMSCRIPTEN_KEEPALIVE void lm_screen_size(int width, int height) {
    if (auto* frontend = platform::web::Frontend::Current())
        frontend->ScreenSize(width, height);
}
EMSCRIPTEN_KEEPALIVE void lm_focus(int hasFocus) {
    if (auto* frontend = platform::web::Frontend::Current())
        frontend->Focus(hasFocus != 0);
}
// What the page's tests and tools can read of an object: whether it is shown, where it was drawn (in the canvas's
// pixels) and its text. A JSON text the caller frees.
EMSCRIPTEN_KEEPALIVE char* lm_describe(const char* path) {
    // This stays the answer when the path is null or names no object; the scene's name is still
    // added if only the object was not found.
    nlohmann::json out = {{"found", false}};
    auto* frontend = platform::web::Frontend::Current();
    platform::Engine* engine = platform::Engine::Current();
    if (frontend != nullptr && engine != nullptr && path != nullptr) {
        if (const platform::GameObject* object = engine->Find(path)) {
            out["found"] = true;
            out["shown"] = object->activeInHierarchy();
            // Left out for an object that was not in the last Draw(), so a missing "rect" differs
            // from an empty one.
            if (const auto rect = frontend->renderer().DrawnRect(*object))
                out["rect"] = {rect->x, rect->y, rect->width, rect->height};
            // The field's content goes before the label's, which is only the hint.
            if (object->inputField() != nullptr)
                out["text"] = object->inputField()->text();
            else if (object->text() != nullptr)
                out["text"] = object->text()->text;
        }
        out["scene"] = engine->sceneName();
    }
    // Invalid UTF-8 in a name or text would make dump() throw by default; with this handler it is
    // replaced instead.
    const std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Allocated with malloc so that the page can release it with free; the extra byte is the
    // terminating NUL. The result is null if the allocation fails.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}
// The path of the object a pointer at the point of the canvas reaches (empty: none); a text the caller frees.
EMSCRIPTEN_KEEPALIVE char* lm_hit(float x, float y) {
    std::string path;
    if (auto* frontend = platform::web::Frontend::Current())
        if (const platform::GameObject* object = frontend->renderer().HitTest(x, y))
            path = object->Path();
    // A miss still returns an allocated text of one NUL byte, so the caller frees it in the same
    // way.
    char* copy = static_cast<char*>(std::malloc(path.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, path.c_str(), path.size() + 1);
    return copy;
}
EMSCRIPTEN_KEEPALIVE void lm_pause(int paused) {
    if (auto* frontend = platform::web::Frontend::Current())
        frontend->Pause(paused != 0);
}
}
