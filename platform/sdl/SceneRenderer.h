#pragma once
// Draws the engine's object tree with an SDL renderer after each frame: panels, pictures, labels and input fields in
// tree order, animator states as motion, fades and pictures, the main camera's viewport with black bars. It keeps
// the rectangles it drew so that pointer input goes to what the player sees.

#include "platform/Engine.h"
#include "platform/sdl/AssetCache.h"

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace platform::sdl {

class SceneRenderer {
public:
    SceneRenderer(Engine& engine, SDL_Renderer* renderer);

    // Notes which animator states were entered in the frame that just ran (call after every engine frame).
    void Observe();
    // Draws the current frame onto the renderer's target (Observe included).
    void Draw();
    // The object a pointer at the point reaches, by the rectangles of the last Draw: the topmost shown button,
    // input field, picture or panel, or its nearest parent that takes pointer input; nullptr when none does.
    GameObject* HitTest(float x, float y) const;

    // The input field that receives typed text (by path, so a destroyed field is simply not found).
    std::string focusedPath;
    AssetCache& cache() { return cache_; }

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
    // One shown object as it is drawn this frame.
    struct Item {
        const GameObject* object = nullptr;
        Rect drawn;
        int width = 0, height = 0; // laid-out size (pictures are drawn at it)
        float alpha = 1;
        float sizeScale = 1;
        std::string picture; // the sprite, or the animator state's picture
    };
    void Collect(const GameObject& object, const Rect& parentRect, const Transform& parent);
    bool CoversScreen(const Item& item);
    void DrawItem(const Item& item);
    void CopyTexture(const TextureRef& texture, const Rect& rect);
    void DrawPanel(const Panel& panel, const Rect& rect, float alpha, float scale);
    void DrawImage(const Image& image, const std::string& sprite, const Rect& rect, float alpha, int width, int height);
    void DrawText(const Text& text, const std::string& shown, const Rect& rect, float alpha, float scale, bool middle,
                  bool singleLine = false);
    void DrawInputField(const GameObject& object, const Rect& rect, float alpha, float scale);
    Rect LayoutRect(const GameObject& object, const Rect& parentRect) const;
    void ObserveObject(const GameObject& object, std::unordered_map<const Animator*, StateTime>& next);

    Engine& engine_;
    SDL_Renderer* renderer_;
    AssetCache cache_;
    std::unordered_map<const Animator*, StateTime> states_;
    std::vector<Item> items_;                        // in drawing order
    std::vector<std::pair<GameObject*, Rect>> hits_; // in drawing order
    Rect screen_;
    float uiScale_ = 1;
};

// Fills a rectangle with rounded corners (radius 0: a plain rectangle), on whole pixels; the corners are smooth
// (anti-aliased) quarter discs from the cache, square without one.
void FillRoundedRect(SDL_Renderer* renderer, const Rect& rect, float radius, SDL_Color color, AssetCache* cache);
SDL_Color ToSdl(const Color& color, float alpha);

} // namespace platform::sdl
