#include "platform/sdl/AnimationLook.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform::sdl {
namespace {

bool NameHas(std::string_view name, std::string_view part) {
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::string a(name), b(part);
    std::transform(a.begin(), a.end(), a.begin(), lower);
    std::transform(b.begin(), b.end(), b.begin(), lower);
    return a.find(b) != std::string::npos;
}

constexpr int MAX_CUTSCENE_FRAMES = 64;
constexpr float GIGGLE_WOBBLES = 3;
constexpr float GIGGLE_SCALE = 0.08f;

} // namespace

float Progress(float elapsed, float length) {
    if (!(length > 0))
        return 1;
    float p = std::clamp(elapsed / length, 0.0f, 1.0f);
    return p * p * (3 - 2 * p);
}

Look LookOf(std::string_view objectName, std::string_view state, float elapsed, float length, const Rect& rect,
            const Rect& parent, const Rect& screen) {
    Look look;
    const float p = Progress(elapsed, length);
    // A panel below the screen's bottom edge is out of sight.
    const float below = std::max(0.0f, screen.y + screen.height - rect.y);
    const float above = std::max(0.0f, rect.y + rect.height - screen.y);
    if (state == "Up") {
        look.dy = (1 - p) * below;
    } else if (state == "Down") {
        look.dy = p * below;
    } else if (state == "Appear") {
        look.alpha = p;
    } else if (state == "Dissappear") {
        look.alpha = 1 - p;
    } else if (state == "ClosePanel" || state == "OpenPanel") {
        // A curtain drops from above and rises again; anything else (the fade) changes its opacity.
        const float cover = state == "ClosePanel" ? p : 1 - p;
        if (NameHas(objectName, "curtain"))
            look.dy = -(1 - cover) * above;
        else
            look.alpha = cover;
    } else if (state == "GoLeft" || state == "GoRight") {
        // The panned panel is wider than its parent: left shows its left edge, right its right edge.
        const float travel = std::max(0.0f, rect.width - parent.width);
        const float atRight = state == "GoRight" ? p : 1 - p;
        look.dx = -atRight * travel;
    } else if (state == "Giggle") {
        const float t = length > 0 ? std::clamp(elapsed / length, 0.0f, 1.0f) : 1;
        look.scale = 1 + GIGGLE_SCALE * std::sin(t * GIGGLE_WOBBLES * 2 * 3.14159265f) * (1 - t);
    }
    return look;
}

std::string StatePicture(std::string_view sprite, std::string_view state, float elapsed, float length,
                         const std::function<bool(const std::string&)>& exists) {
    if (state.empty() || state.find('/') != std::string_view::npos || state.find("..") != std::string_view::npos)
        return {};
    const bool cutscene = sprite.rfind("images/cutscenes/", 0) == 0;
    const bool portrait = sprite.rfind("images/portraits/", 0) == 0;
    if (portrait) {
        const std::string file = "images/portraits/" + std::string(state) + ".svg";
        return exists(file) ? file : std::string();
    }
    if (!cutscene)
        return {};
    const std::string folder = "images/cutscenes/" + std::string(state) + "/";
    int frames = 0;
    while (frames < MAX_CUTSCENE_FRAMES && exists(folder + std::to_string(frames + 1) + ".svg"))
        ++frames;
    if (frames > 0) {
        // Frame n shows the time (n - 1) / (frames - 1) of the state: the first frame at its first moment, the last
        // at its end; each is shown from half a step before its time to half a step after.
        const float t = length > 0 ? std::clamp(elapsed / length, 0.0f, 1.0f) : 1;
        const int frame = std::clamp(1 + static_cast<int>(std::lround(t * static_cast<float>(frames - 1))), 1, frames);
        return folder + std::to_string(frame) + ".svg";
    }
    return {};
}

} // namespace platform::sdl
