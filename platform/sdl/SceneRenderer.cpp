/*
 * Turns the engine's object tree into SDL draw calls in two steps. Draw refreshes the record of
 * animator states, then Collect walks the trees and flattens the active objects into items_, with
 * their final rectangle, alpha and scale; DrawItem then paints that list from back to front. The
 * same list fills hits_, so HitTest answers from the rectangles of the last Draw. Layout is worked
 * out in unmoved rectangles while animator motion travels beside it as a Transform, so a moving
 * parent carries its children without changing their layout.
 */
#include "platform/sdl/SceneRenderer.h"

#include "platform/TextLayout.h"
#include "platform/sdl/AnimationLook.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

// Multiplies the alpha of the hint in an empty input field, which makes it fainter than typed
// text.
constexpr float PLACEHOLDER_ALPHA = 0.45f;

// Clamping comes before scaling so that a value outside 0 to 1 cannot wrap in the byte: 1.2 gives
// 255, -0.1 gives 0, and 0.5 gives 127.5, rounded to 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

SDL_Color ToSdl(const Color& color, float alpha) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a * alpha)};
}

// The caller's colour is set anew on the renderer and on the shared corner texture, so nothing
// left from an earlier fill shows through.
void FillRoundedRect(SDL_Renderer* renderer, const Rect& rect, float radius, SDL_Color color, AssetCache* cache) {
    if (rect.width <= 0 || rect.height <= 0 || color.a == 0)
        return;
    // Both edges are rounded, not the size, so rectangles that share an edge meet without a gap: x
    // 10.4 with width 5.3 runs from 10 to 16 (15.7 rounded), which makes w 6 although the width
    // alone would round to 5.
    const float x = std::round(rect.x), y = std::round(rect.y);
    const float w = std::round(rect.x + rect.width) - x, h = std::round(rect.y + rect.height) - y;
    if (w <= 0 || h <= 0)
        return;
    // Whole pixels: a pill (radius half the height) keeps round ends at every size.
    const int r = static_cast<int>(std::floor(std::clamp(radius, 0.0f, std::min(w, h) / 2)));
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    // A radius below one pixel, no cache, or a cache without a texture for this radius all end in
    // the plain rectangle below.
    TextureRef corner = r >= 1 && cache != nullptr ? cache->Corner(r) : TextureRef{};
    if (corner.texture == nullptr) {
        SDL_FRect whole{x, y, w, h};
        SDL_RenderFillRectF(renderer, &whole);
        return;
    }
    // Five pieces that never overlap (a translucent fill stays even): the band between the corners, the two side
    // strips, and the four corners as one smooth quarter disc (its edge pixels partly covered), mirrored.
    const float fr = static_cast<float>(r);
    // For w 100, h 40 and r 20 the band is 60 wide and both side strips have height 0, which the
    // loop skips.
    const SDL_FRect pieces[3] = {
        {x + fr, y, w - 2 * fr, h}, {x, y + fr, fr, h - 2 * fr}, {x + w - fr, y + fr, fr, h - 2 * fr}};
    for (const SDL_FRect& piece : pieces)
        if (piece.w > 0 && piece.h > 0)
            SDL_RenderFillRectF(renderer, &piece);
    SDL_SetTextureColorMod(corner.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(corner.texture, color.a);
    SDL_SetTextureBlendMode(corner.texture, SDL_BLENDMODE_BLEND);
    const int ix = static_cast<int>(x), iy = static_cast<int>(y), iw = static_cast<int>(w), ih = static_cast<int>(h);
    const SDL_Rect at[4] = {
        {ix, iy, r, r}, {ix + iw - r, iy, r, r}, {ix, iy + ih - r, r, r}, {ix + iw - r, iy + ih - r, r, r}};
    // Same order as the rectangles in at: top left, top right, bottom left, bottom right. The
    // cached quarter is the top left one.
    const int flips[4] = {SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL,
                          SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL};
    for (int i = 0; i < 4; ++i)
        SDL_RenderCopyEx(renderer, corner.texture, nullptr, &at[i], 0, nullptr,
                         static_cast<SDL_RendererFlip>(flips[i]));
}

void SceneRenderer::CopyTexture(const TextureRef& texture, const Rect& rect) {
    // Whole pixels, and the texture's own size when it is within a pixel of it: the software renderer then copies
    // instead of stretching.
    SDL_Rect dst{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
                 static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height))};
    // Both sides must be within a pixel: a 200 by 50 texture for a 201 by 49 rectangle is drawn at
    // 200 by 50, but for 202 by 50 it is stretched.
    if (std::abs(dst.w - texture.width) <= 1 && std::abs(dst.h - texture.height) <= 1) {
        dst.w = texture.width;
        dst.h = texture.height;
    }
    if (dst.x >= static_cast<int>(screen_.width) || dst.y >= static_cast<int>(screen_.height) || dst.x + dst.w <= 0 ||
        dst.y + dst.h <= 0)
        return;
    SDL_RenderCopy(renderer_, texture.texture, nullptr, &dst);
}

// The cache gets the same renderer because an SDL texture can only be drawn by the renderer that
// created it.
SceneRenderer::SceneRenderer(Engine& engine, SDL_Renderer* renderer)
    : engine_(engine), renderer_(renderer), cache_(renderer, engine.assetsPath()) {}

// The entry time is carried over only while both state and play count match, so a changed count
// restarts the clock even if the state keeps its name. Inactive objects are visited too, so their
// animators keep their times while hidden.
void SceneRenderer::ObserveObject(const GameObject& object, std::unordered_map<const Animator*, StateTime>& next) {
    if (const Animator* animator = object.animator()) {
        auto found = states_.find(animator);
        if (found != states_.end() && found->second.state == animator->currentState() &&
            found->second.playCount == animator->playCount())
            next.emplace(animator, found->second);
        else
            next.emplace(animator, StateTime{animator->currentState(), animator->playCount(), engine_.time()});
    }
    for (auto& child : object.children())
        ObserveObject(*child, next);
}

// The map is built afresh and replaces the old one, which drops animators that have left both
// trees. A second call in the same frame changes nothing, because the entries then match.
void SceneRenderer::Observe() {
    std::unordered_map<const Animator*, StateTime> next;
    next.reserve(states_.size());
    for (auto& root : engine_.scene().roots)
        ObserveObject(*root, next);
    for (auto& root : engine_.keptObjects().roots)
        ObserveObject(*root, next);
    states_ = std::move(next);
}

Rect SceneRenderer::LayoutRect(const GameObject& object, const Rect& parentRect) const {
    // A camera's own objects are laid out in its viewport; everything else in its parent.
    if (object.parent() == nullptr && object.camera() != nullptr) {
        // The viewport is in fractions of the screen, and parentRect plays no part here.
        const Rect& v = object.camera()->viewport;
        return {screen_.width * v.x, screen_.height * v.y, screen_.width * v.width, screen_.height * v.height};
    }
    // Anchors are fractions of the parent and offsets are added in pixels. With a parent at x 100,
    // 400 wide, both x anchors 0.5 and offsets -50 and 50, left is 250 and right 350, so the width
    // is 100.
    const Layout& l = object.layout;
    float left = parentRect.x + l.anchorMinX * parentRect.width + l.offsetMinX;
    float top = parentRect.y + l.anchorMinY * parentRect.height + l.offsetMinY;
    float right = parentRect.x + l.anchorMaxX * parentRect.width + l.offsetMaxX;
    float bottom = parentRect.y + l.anchorMaxY * parentRect.height + l.offsetMaxY;
    return {left, top, right - left, bottom - top};
}

// The order matters: Collect reads the entry times from states_, and screen_ and uiScale_ for
// layout and sizes, so all three are set before it runs.
void SceneRenderer::Draw() {
    Observe();
    screen_ = {0, 0, static_cast<float>(engine_.screenWidth()), static_cast<float>(engine_.screenHeight())};
    uiScale_ = UiScale(screen_.height);
    items_.clear();
    for (auto& root : engine_.scene().roots)
        Collect(*root, screen_, Transform{});
    // Kept objects come after the scene's, so they are drawn over it and reached first by the
    // pointer.
    for (auto& root : engine_.keptObjects().roots)
        Collect(*root, screen_, Transform{});
    // Objects with only a text are left out, so a label lying over a button lets the pointer
    // through. Items that drawing skips, being covered or faded out, are still entered.
    hits_.clear();
    for (const Item& item : items_)
        if (item.object->button() || item.object->inputField() || item.object->image() || item.object->panel())
            hits_.emplace_back(const_cast<GameObject*>(item.object), item.drawn);

    // Nothing under the last opaque object that covers the whole screen can be seen: drawing starts there.
    std::size_t first = 0;
    for (std::size_t i = items_.size(); i-- > 0;)
        if (CoversScreen(items_[i])) {
            first = i;
            break;
        }
    // An index of 0 means that no cover was found or that the bottom item is the cover, and the
    // screen is cleared in both cases; it also keeps an empty list from being indexed. Above 0, an
    // opaque item fills the screen first and clearing would be wasted.
    if (first == 0 || !CoversScreen(items_[first])) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // Only the viewport gets the camera's clear colour, so the rest of the screen stays black.
        if (const Camera* camera = engine_.MainCamera()) {
            const Rect& v = camera->viewport;
            Rect view{screen_.width * v.x, screen_.height * v.y, screen_.width * v.width, screen_.height * v.height};
            FillRoundedRect(renderer_, view, 0, ToSdl(camera->clearColor, 1), &cache_);
        }
    }
    for (std::size_t i = first; i < items_.size(); ++i)
        DrawItem(items_[i]);
    cache_.EndFrame();
}

// An inactive object ends the walk for its whole subtree. The parent is added before its children,
// so children are drawn over it, and they are laid out in its unmoved rectangle while total
// carries the motion.
void SceneRenderer::Collect(const GameObject& object, const Rect& parentRect, const Transform& parent) {
    if (!object.activeInHierarchy())
        return;
    const Rect rect = LayoutRect(object, parentRect);
    Transform own;
    Item item;
    item.object = &object;
    if (const Animator* animator = object.animator()) {
        double since = engine_.time();
        if (auto found = states_.find(animator); found != states_.end())
            since = found->second.since;
        const float elapsed = static_cast<float>(engine_.time() - since);
        const float length = animator->GetCurrentStateLength();
        Look look = LookOf(object.name(), animator->currentState(), elapsed, length, rect, parentRect, screen_);
        // Scale about the object's centre, then offset.
        const float cx = rect.x + rect.width / 2, cy = rect.y + rect.height / 2;
        // The shift keeps the centre in place: with scale 0.5 and cx 200 it is 100, so 200 maps to
        // 200 * 0.5 + 100 = 200, and a left edge at 100 moves to 150.
        own = {look.scale, cx * (1 - look.scale) + look.dx, cy * (1 - look.scale) + look.dy, look.alpha};
        if (object.image() != nullptr)
            item.picture = StatePicture(object.image()->sprite, animator->currentState(), elapsed, length,
                                        [this](const std::string& path) { return cache_.Exists(path); });
    }
    // Applies own first and the parent's after it. With parent s 2, tx 10 and own s 0.5, tx 4, the
    // total is s 1, tx 18: x 6 goes to 7, then to 24, the same as 6 + 18.
    Transform total{parent.s * own.s, parent.s * own.tx + parent.tx, parent.s * own.ty + parent.ty,
                    parent.alpha * own.alpha};
    item.drawn = total.Apply(rect);
    // Taken from the layout, not from the drawn rectangle, so a picture is requested at the same
    // size throughout a scaling animation.
    item.width = static_cast<int>(std::lround(rect.width));
    item.height = static_cast<int>(std::lround(rect.height));
    item.alpha = total.alpha;
    item.sizeScale = total.s * uiScale_; // texts and corners follow the screen's height
    // The animator state's picture wins; the object's own sprite is used when there is none.
    if (object.image() != nullptr && item.picture.empty())
        item.picture = object.image()->sprite;
    items_.push_back(std::move(item));
    for (auto& child : object.children())
        Collect(*child, rect, total);
}

// Must answer true only when nothing beneath can show, as Draw skips all earlier items. Half a
// pixel of slack at the edges absorbs rounding, and a panel with rounded corners does not count
// because its corners leave the background visible.
bool SceneRenderer::CoversScreen(const Item& item) {
    const Rect& d = item.drawn;
    if (item.alpha < 0.999f || d.x > screen_.x + 0.5f || d.y > screen_.y + 0.5f ||
        d.x + d.width < screen_.x + screen_.width - 0.5f || d.y + d.height < screen_.y + screen_.height - 0.5f)
        return false;
    const GameObject& object = *item.object;
    if (const Panel* panel = object.panel(); panel != nullptr && panel->color.a >= 1 && panel->cornerRadius <= 0)
        return true;
    if (const Image* image = object.image(); image != nullptr && image->color.a >= 1) {
        // Without a sprite, DrawImage fills the whole rectangle with the colour, so the colour's
        // alpha decides alone.
        if (item.picture.empty())
            return true;
        // A sprite that resolves to no file draws nothing, so it must not hide what lies beneath.
        const std::string file = cache_.ResolveSprite(item.picture);
        return !file.empty() && cache_.Picture(file, item.width, item.height).opaque;
    }
    return false;
}

void SceneRenderer::DrawItem(const Item& item) {
    if (item.alpha <= 0.002f)
        return;
    const GameObject& object = *item.object;
    if (object.panel() != nullptr)
        DrawPanel(*object.panel(), item.drawn, item.alpha, item.sizeScale);
    if (object.image() != nullptr)
        DrawImage(*object.image(), item.picture, item.drawn, item.alpha, item.width, item.height);
    // An input field uses the object's text as its style and hint, so that text is not drawn as a
    // label as well.
    if (object.inputField() != nullptr)
        DrawInputField(object, item.drawn, item.alpha, item.sizeScale);
    else if (object.text() != nullptr)
        DrawText(*object.text(), object.text()->text, item.drawn, item.alpha, item.sizeScale,
                 object.text()->alignment == TextAlignment::Center);
}

// The radius grows with the animator's scale and the screen's: 12 at scale 1.5 becomes 18 pixels.
void SceneRenderer::DrawPanel(const Panel& panel, const Rect& rect, float alpha, float scale) {
    FillRoundedRect(renderer_, rect, panel.cornerRadius * scale, ToSdl(panel.color, alpha), &cache_);
}

// The width and height choose the cached texture, while rect says where it lands and how large,
// with any animator scale included.
void SceneRenderer::DrawImage(const Image& image, const std::string& sprite, const Rect& rect, float alpha, int width,
                              int height) {
    const SDL_Color tint = ToSdl(image.color, alpha);
    if (sprite.empty()) {
        FillRoundedRect(renderer_, rect, 0, tint, &cache_);
        return;
    }
    const std::string file = cache_.ResolveSprite(sprite);
    if (file.empty())
        return;
    TextureRef texture = cache_.Picture(file, width, height);
    if (texture.texture == nullptr)
        return;
    // Colour and alpha stay on a cached texture between draws, so they are set each time, even for
    // plain white.
    SDL_SetTextureColorMod(texture.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture.texture, tint.a);
    // An opaque picture drawn fully opaque is copied without blending (much faster in the software renderer).
    SDL_SetTextureBlendMode(texture.texture,
                            texture.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    CopyTexture(texture, rect);
}

void SceneRenderer::DrawText(const Text& text, const std::string& shown, const Rect& rect, float alpha, float scale,
                             bool middle, bool singleLine) {
    if (shown.empty() || rect.width <= 0)
        return;
    // The engine's layout decides the size and the line breaks (a line being typed keeps those of its whole text);
    // the font only draws the lines.
    const std::string& basis = !text.layoutText.empty() && text.layoutText.starts_with(shown) ? text.layoutText : shown;
    TextLayoutOptions options;
    options.singleLine = singleLine;
    const TextLayoutResult layout =
        LayoutText(basis, text.fontSize * scale, text.bold, rect.width, rect.height, options);
    std::string lines;
    for (const TextLine& line : layout.lines) {
        // Line offsets count in basis, and shown is its beginning. If "one two three" breaks into
        // 0 to 7 and 8 to 13 and "one two th" is shown (10 bytes), the second line is cut to 8 to
        // 10, "th"; lines not yet reached end the loop.
        if (line.begin >= shown.size())
            break;
        // The second test keeps a blank first line: lines is still empty after it, yet the next
        // line needs its break.
        if (!lines.empty() || &line != &layout.lines.front())
            lines += '\n';
        lines.append(shown, line.begin, std::min(line.end, shown.size()) - line.begin);
    }
    if (lines.empty())
        return;
    // The colour is not part of the request; it is applied below as a tint, so a fade can reuse
    // the same rendered text.
    TextureRef texture = cache_.RenderedText(lines, layout.fontSize, text.bold, text.strikethrough, 0, text.alignment);
    if (texture.texture == nullptr)
        return;
    const SDL_Color tint = ToSdl(text.color, alpha);
    SDL_SetTextureColorMod(texture.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture.texture, tint.a);
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    float x = rect.x;
    if (text.alignment == TextAlignment::Center)
        x = rect.x + (rect.width - w) / 2;
    else if (text.alignment == TextAlignment::Right)
        x = rect.x + rect.width - w;
    // Centred labels (buttons, titles) and input fields sit in the middle of their rectangle when they fit; other
    // labels (a dialogue line that grows as it types) start at its top.
    const float y = middle && h <= rect.height ? rect.y + (rect.height - h) / 2 : rect.y;
    CopyTexture(texture, {x, y, w, h});
}

// Works on a copy of the object's text, so clearing layoutText leaves the object alone and the
// typed content is laid out by itself.
void SceneRenderer::DrawInputField(const GameObject& object, const Rect& rect, float alpha, float scale) {
    const InputField& field = *object.inputField();
    Text style = object.text() != nullptr ? *object.text() : Text{};
    style.layoutText.clear();
    // Comparing the found object with this one means that, of several fields with the same path,
    // only the one Find returns shows a caret.
    const bool focused = !focusedPath.empty() && engine_.Find(focusedPath) == &object;
    const Rect inner = InputFieldTextRect(rect, scale);
    const std::string shown = field.shownText();
    int size = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    if (shown.empty()) {
        // The label's own text is the hint shown while the field is empty.
        if (object.text() != nullptr)
            DrawText(style, style.text, inner, alpha * PLACEHOLDER_ALPHA, scale, true, true);
    } else {
        DrawText(style, shown, inner, alpha, scale, true, true);
        TextLayoutOptions options;
        options.singleLine = true;
        // Repeats the layout DrawText just used, to give the caret the font size that was chosen
        // for the typed text.
        size = LayoutText(shown, style.fontSize * scale, style.bold, inner.width, inner.height, options).fontSize;
    }
    // The caret shows for the first 0.6 of each second of engine time: at 12.3 it is visible, at
    // 12.7 hidden.
    if (focused && std::fmod(engine_.time(), 1.0) < 0.6) {
        float caretX = inner.x;
        if (!shown.empty() && cache_.hasFont()) {
            int w = 0, h = 0;
            if (TTF_Font* font = cache_.Font(size, style.bold, false))
                TTF_SizeUTF8(font, shown.c_str(), &w, &h);
            // The width of the whole text puts the caret at its end, and the limit keeps it in the
            // field when the text is wider.
            caretX += std::min(static_cast<float>(w), inner.width);
        }
        const float caretHeight = static_cast<float>(size) * 1.2f;
        FillRoundedRect(renderer_, {caretX + 1, rect.y + (rect.height - caretHeight) / 2, 2 * scale, caretHeight}, 0,
                        ToSdl(style.color, alpha), &cache_);
    }
}

// Searches backwards because the last item drawn lies on top. The first rectangle that contains
// the point decides: the climb goes through its parents only, even where the point lies outside
// them, and never to objects beneath.
GameObject* SceneRenderer::HitTest(float x, float y) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        if (!it->second.Contains(x, y))
            continue;
        for (GameObject* object = it->first; object != nullptr; object = object->parent())
            if (object->button() || object->inputField() || !object->components().empty())
                return object;
        return nullptr; // a bare picture or panel takes the pointer and hands it to nobody
    }
    return nullptr;
}

} // namespace platform::sdl
