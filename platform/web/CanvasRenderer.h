#pragma once
// Draws the engine's object tree on the page's canvas after each frame, as the SDL back-end draws it (panels,
// pictures, labels and input fields in tree order, animator states as motion, fades and pictures, the main camera's
// viewport with black bars), and keeps the drawn rectangles so that pointer input goes to what the player sees.

#include "platform/Engine.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::web {

class CanvasRenderer {
public:
    explicit CanvasRenderer(Engine& engine);

    // Notes which animator states were entered in the frame that just ran (call after every engine frame).
    void Observe();
    // Draws the current frame (Observe included).
    void Draw();
    // The topmost shown button, input field, picture or panel under the point by the rectangles of the last Draw,
    // or its nearest parent that takes pointer input; nullptr when none does.
    GameObject* HitTest(float x, float y) const;
    // Whether a file exists under the assets folder (answers are remembered).
    bool Exists(const std::string& assetPath);
    // The asset file of a sprite (an asset path, or a resource path with ".svg" or else ".png" added); empty if none.
    std::string ResolveSprite(const std::string& sprite);

    // The input field that receives typed text (by path, so a destroyed field is simply not found).
    std::string focusedPath;
    // The rectangle the object was drawn in by the last Draw; nullopt when it was not drawn.
    std::optional<Rect> DrawnRect(const GameObject& object) const;
    // Pictures still being decoded in the last Draw (the first frames of a scene).
    int picturesPending() const { return picturesPending_; }

private:
    struct Transform {
        float s = 1, tx = 0, ty = 0, alpha = 1;
        Rect Apply(const Rect& r) const { return {r.x * s + tx, r.y * s + ty, r.width * s, r.height * s}; }
    };
    struct StateTime {
        std::string state;
        int playCount = 0;
        double since = 0;
    };
    struct Item {
        const GameObject* object = nullptr;
        Rect drawn;
        float alpha = 1;
        float sizeScale = 1;
        std::string picture;
    };
    void Collect(const GameObject& object, const Rect& parentRect, const Transform& parent);
    void DrawItem(const Item& item);
    void DrawText(const Text& text, const std::string& shown, const Rect& rect, float alpha, float scale, bool middle,
                  bool singleLine);
    void DrawInputField(const GameObject& object, const Rect& rect, float alpha, float scale);
    Rect LayoutRect(const GameObject& object, const Rect& parentRect) const;
    void ObserveObject(const GameObject& object, std::unordered_map<const Animator*, StateTime>& next);

    Engine& engine_;
    std::unordered_map<const Animator*, StateTime> states_;
    std::unordered_map<std::string, bool> exists_;
    std::unordered_map<std::string, std::string> resolved_;
    // The picture each object last showed, drawn while its next one (a cut-scene's next frame) is still decoding.
    std::unordered_map<const GameObject*, std::string> shown_;
    std::vector<Item> items_;
    std::vector<std::pair<GameObject*, Rect>> hits_;
    Rect screen_;
    float uiScale_ = 1;
    int picturesPending_ = 0;
};

} // namespace platform::web
