/*
 * Turns the engine's object trees into canvas calls, once per Draw(). Observe() first notes when
 * each animator entered its state; Collect() then walks the trees from parent to child and
 * flattens the active objects into items_, with their final rectangle, alpha and picture. From
 * that list Draw() rebuilds shown_ and hits_, and DrawItem() paints it in order, so later items
 * cover earlier ones. HitTest() and DrawnRect() answer from the lists of the last Draw(), not from
 * the current tree.
 */
#include "platform/web/CanvasRenderer.h"

#include "platform/Log.h"
#include "platform/TextLayout.h"
#include "platform/sdl/AnimationLook.h"
#include "platform/web/JsBridge.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform::web {
namespace {

// Multiplies the label's alpha for the hint of an empty field: a label at 0.8 shows its hint at
// 0.36.
constexpr float PLACEHOLDER_ALPHA = 0.45f;

// Keeps lookups relative to the assets folder. Two dots refuse a path wherever they stand, even
// inside a name such as "a..b.svg".
bool SafeAssetPath(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos;
}

// The number lm_text takes for the alignment; whatever is neither Center nor Right becomes 0.
int AlignmentCode(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center:
        return 1;
    case TextAlignment::Right:
        return 2;
    default:
        return 0;
    }
}

} // namespace

CanvasRenderer::CanvasRenderer(Engine& engine) : engine_(engine) {}

bool CanvasRenderer::Exists(const std::string& assetPath) {
    if (auto found = exists_.find(assetPath); found != exists_.end())
        return found->second;
    // A refused path never reaches the engine. A "no" is remembered like a "yes", so a file that
    // appears later is not noticed.
    const bool exists = SafeAssetPath(assetPath) && engine_.AssetExists(assetPath);
    exists_.emplace(assetPath, exists);
    return exists;
}

// The result is cached even when it is empty, so a missing picture is searched for and logged once
// per sprite rather than in every frame.
std::string CanvasRenderer::ResolveSprite(const std::string& sprite) {
    if (auto found = resolved_.find(sprite); found != resolved_.end())
        return found->second;
    std::string file;
    auto endsWith = [&sprite](const char* suffix) {
        const std::string end(suffix);
        return sprite.size() >= end.size() && sprite.compare(sprite.size() - end.size(), end.size(), end) == 0;
    };
    // A sprite that names its file keeps its spelling. If that file does not exist, the search
    // below still runs and adds an extension to the whole name.
    if ((endsWith(".svg") || endsWith(".png")) && Exists(sprite)) {
        file = sprite;
    } else {
        std::string path = sprite;
        const std::size_t slash = path.find('/');
        // Only the first folder is lowered: "Images/Cards/Ace" becomes "images/Cards/Ace". Without
        // a slash the name stays as it is.
        for (std::size_t i = 0; slash != std::string::npos && i < slash; ++i)
            path[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(path[i])));
        // The empty check makes ".svg" win when both files exist.
        for (const char* extension : {".svg", ".png"})
            if (file.empty() && Exists(path + extension))
                file = path + extension;
        if (file.empty())
            LogWarning("Web: no picture for the sprite [" + sprite + "]");
    }
    resolved_.emplace(sprite, file);
    return file;
}

void CanvasRenderer::ObserveObject(const GameObject& object, std::unordered_map<const Animator*, StateTime>& next) {
    if (const Animator* animator = object.animator()) {
        // The start time is carried over only while both the state and the play count are
        // unchanged. The count tells a replay of the same state from its continuation, so a
        // replayed animation starts again at zero.
        auto found = states_.find(animator);
        if (found != states_.end() && found->second.state == animator->currentState() &&
            found->second.playCount == animator->playCount())
            next.emplace(animator, found->second);
        else
            next.emplace(animator, StateTime{animator->currentState(), animator->playCount(), engine_.time()});
    }
    // Children are visited even under an inactive object, so the times of hidden animators are
    // kept as well.
    for (auto& child : object.children())
        ObserveObject(*child, next);
}

void CanvasRenderer::Observe() {
    // Built afresh, so that animators no longer in a tree drop out. A second call in the same
    // frame finds the same states and keeps their times, which lets Draw() call this again.
    std::unordered_map<const Animator*, StateTime> next;
    next.reserve(states_.size());
    for (auto& root : engine_.scene().roots)
        ObserveObject(*root, next);
    for (auto& root : engine_.keptObjects().roots)
        ObserveObject(*root, next);
    states_ = std::move(next);
}

Rect CanvasRenderer::LayoutRect(const GameObject& object, const Rect& parentRect) const {
    // A camera's own objects are laid out in its viewport; everything else in its parent.
    if (object.parent() == nullptr && object.camera() != nullptr) {
        // The viewport is given in fractions of the screen: on a width of 1000, x 0.1 and width
        // 0.8 give a left edge of 100 and a width of 800.
        const Rect& v = object.camera()->viewport;
        return {screen_.width * v.x, screen_.height * v.y, screen_.width * v.width, screen_.height * v.height};
    }
    const Layout& l = object.layout;
    // Anchors are fractions of the parent and offsets are added to them. With a parent at x 100
    // and 400 wide, both anchors at 0.5 and offsets of -50 and 50 give edges at 250 and 350. Equal
    // anchors fix the size; different ones let it follow the parent's.
    const float left = parentRect.x + l.anchorMinX * parentRect.width + l.offsetMinX;
    const float top = parentRect.y + l.anchorMinY * parentRect.height + l.offsetMinY;
    const float right = parentRect.x + l.anchorMaxX * parentRect.width + l.offsetMaxX;
    const float bottom = parentRect.y + l.anchorMaxY * parentRect.height + l.offsetMaxY;
    return {left, top, right - left, bottom - top};
}

void CanvasRenderer::Draw() {
    Observe();
    // The screen and the scale must be set before Collect(), which uses both for the rectangles
    // and sizes.
    screen_ = {0, 0, static_cast<float>(engine_.screenWidth()), static_cast<float>(engine_.screenHeight())};
    uiScale_ = UiScale(screen_.height);
    items_.clear();
    for (auto& root : engine_.scene().roots)
        Collect(*root, screen_, Transform{});
    for (auto& root : engine_.keptObjects().roots)
        Collect(*root, screen_, Transform{});
    // Only objects drawn now keep their last picture (a destroyed object's address may come back as another).
    std::unordered_map<const GameObject*, std::string> shown;
    for (const Item& item : items_)
        if (auto found = shown_.find(item.object); found != shown_.end())
            shown.emplace(found->first, found->second);
    shown_ = std::move(shown);
    hits_.clear();
    // Objects that are only labels are left out, so a label over a button does not catch the
    // pointer. The order stays that of drawing, which HitTest() relies on.
    for (const Item& item : items_)
        if (item.object->button() || item.object->inputField() || item.object->image() || item.object->panel())
            hits_.emplace_back(const_cast<GameObject*>(item.object), item.drawn);

    lm_frame_begin();
    if (const Camera* camera = engine_.MainCamera()) {
        const Rect& v = camera->viewport;
        const Color& c = camera->clearColor;
        lm_fill(screen_.width * v.x, screen_.height * v.y, screen_.width * v.width, screen_.height * v.height, 0, c.r,
                c.g, c.b, 1);
    }
    // Counted anew by the DrawItem() calls below, so the number describes this frame alone.
    picturesPending_ = 0;
    for (const Item& item : items_)
        DrawItem(item);
}

void CanvasRenderer::Collect(const GameObject& object, const Rect& parentRect, const Transform& parent) {
    // Leaves out the whole subtree, so nothing below an inactive object is drawn or hit.
    if (!object.activeInHierarchy())
        return;
    const Rect rect = LayoutRect(object, parentRect);
    Transform own;
    Item item;
    item.object = &object;
    if (const Animator* animator = object.animator()) {
        // An animator without a noted time counts as having just entered its state: elapsed is 0.
        double since = engine_.time();
        if (auto found = states_.find(animator); found != states_.end())
            since = found->second.since;
        const float elapsed = static_cast<float>(engine_.time() - since);
        const float length = animator->GetCurrentStateLength();
        const sdl::Look look =
            sdl::LookOf(object.name(), animator->currentState(), elapsed, length, rect, parentRect, screen_);
        const float cx = rect.x + rect.width / 2, cy = rect.y + rect.height / 2;
        // Scales about the object's centre. For x 100, width 200 and scale 0.5, the shift is 200 *
        // 0.5 = 100, so the left edge lands on 150 and the width is 100: the centre stays at 200.
        own = {look.scale, cx * (1 - look.scale) + look.dx, cy * (1 - look.scale) + look.dy, look.alpha};
        if (object.image() != nullptr)
            item.picture = sdl::StatePicture(object.image()->sprite, animator->currentState(), elapsed, length,
                                             [this](const std::string& path) { return Exists(path); });
    }
    // The object's own motion applies first, then its parent's. With a parent of scale 2 and shift
    // 10, and an own scale of 0.5 and shift 4, the total is scale 1 and shift 2 * 4 + 10 = 18.
    // Alphas multiply, so a fading parent fades its children.
    const Transform total{parent.s * own.s, parent.s * own.tx + parent.tx, parent.s * own.ty + parent.ty,
                          parent.alpha * own.alpha};
    item.drawn = total.Apply(rect);
    item.alpha = total.alpha;
    // Corner radii and font sizes follow both the animation and the screen's height.
    item.sizeScale = total.s * uiScale_;
    // A picture chosen for the animator's state goes before the image's own sprite.
    if (object.image() != nullptr && item.picture.empty())
        item.picture = object.image()->sprite;
    items_.push_back(std::move(item));
    // Children are laid out in the plain rect, not in item.drawn: the motion reaches them through
    // total and would otherwise be applied twice.
    for (auto& child : object.children())
        Collect(*child, rect, total);
}

void CanvasRenderer::DrawItem(const Item& item) {
    // Nearly invisible objects are skipped before lm_image is called, but they stay in items_ and
    // hits_.
    if (item.alpha <= 0.002f)
        return;
    const GameObject& object = *item.object;
    const Rect& r = item.drawn;
    if (const Panel* panel = object.panel()) {
        const Color& c = panel->color;
        lm_fill(r.x, r.y, r.width, r.height, panel->cornerRadius * item.sizeScale, c.r, c.g, c.b, c.a * item.alpha);
    }
    if (const Image* image = object.image()) {
        const Color& c = image->color;
        // An image without a sprite is a plain rectangle in its colour; a sprite whose file is not
        // found draws nothing.
        if (item.picture.empty()) {
            lm_fill(r.x, r.y, r.width, r.height, 0, c.r, c.g, c.b, c.a * item.alpha);
        } else {
            const std::string file = ResolveSprite(item.picture);
            if (!file.empty()) {
                const float a = c.a * item.alpha;
                if (lm_image(file.c_str(), r.x, r.y, r.width, r.height, c.r, c.g, c.b, a) == 0) {
                    ++picturesPending_;
                    // The browser decodes a picture in the background: the last one stays until it is ready, so
                    // an animation's frames follow one another without a blank between them.
                    if (auto last = shown_.find(&object); last != shown_.end() && last->second != file)
                        lm_image(last->second.c_str(), r.x, r.y, r.width, r.height, c.r, c.g, c.b, a);
                } else {
                    // Recorded only after a successful draw, so shown_ names a picture that has
                    // been ready before.
                    shown_[&object] = file;
                }
                // The next frame of a cut-scene starts decoding now (drawn fully transparent: nothing shows).
                if (file.rfind("images/cutscenes/", 0) == 0) {
                    const std::size_t slash = file.rfind('/'), dot = file.rfind('.');
                    int frame = 0;
                    // Reads the file name as a number: "12.svg" gives 12, and the next file is
                    // "13.svg". A character that is no digit makes it -1 and ends the loop; the
                    // check for frame > 0 then skips the preload.
                    for (std::size_t i = slash + 1; i < dot && i < file.size() && frame >= 0; ++i)
                        frame = file[i] >= '0' && file[i] <= '9' ? frame * 10 + (file[i] - '0') : -1;
                    const std::string next = file.substr(0, slash + 1) + std::to_string(frame + 1) + ".svg";
                    if (frame > 0 && Exists(next))
                        lm_image(next.c_str(), r.x, r.y, r.width, r.height, c.r, c.g, c.b, 0);
                }
            }
        }
    }
    // A field's Text is its style and hint, so it must not be drawn as a label as well.
    if (object.inputField() != nullptr)
        DrawInputField(object, r, item.alpha, item.sizeScale);
    else if (const Text* text = object.text())
        DrawText(*text, text->text, r, item.alpha, item.sizeScale, text->alignment == TextAlignment::Center, false);
}

void CanvasRenderer::DrawText(const Text& text, const std::string& shown, const Rect& rect, float alpha, float scale,
                              bool middle, bool singleLine) {
    if (shown.empty() || rect.width <= 0)
        return;
    // The engine's layout decides the size and the line breaks (a line being typed keeps those of its whole text);
    // the browser's font only draws the lines.
    const std::string& basis = !text.layoutText.empty() && text.layoutText.starts_with(shown) ? text.layoutText : shown;
    TextLayoutOptions options;
    options.singleLine = singleLine;
    const TextLayoutResult layout =
        LayoutText(basis, text.fontSize * scale, text.bold, rect.width, rect.height, options);
    std::string lines;
    for (const TextLine& line : layout.lines) {
        // The line ranges refer to the basis text, so a line that starts beyond the typed part is
        // not visible yet.
        if (line.begin >= shown.size())
            break;
        // The second test keeps an empty first line: lines is still empty when the second line
        // comes, yet that one needs its break.
        if (!lines.empty() || &line != &layout.lines.front())
            lines += '\n';
        // Cuts the line at the typed end. If "one two three" breaks before "three" and "one two
        // th" is shown, the second line is 8 to min(13, 10), or "th", so the word does not start
        // on the first line and then jump.
        lines.append(shown, line.begin, std::min(line.end, shown.size()) - line.begin);
    }
    if (lines.empty())
        return;
    lm_text(lines.c_str(), rect.x, rect.y, rect.width, rect.height, std::max(1, layout.fontSize),
            LineHeight(layout.fontSize), text.bold ? 1 : 0, text.strikethrough ? 1 : 0, AlignmentCode(text.alignment),
            middle ? 1 : 0, text.color.r, text.color.g, text.color.b, text.color.a * alpha);
}

void CanvasRenderer::DrawInputField(const GameObject& object, const Rect& rect, float alpha, float scale) {
    const InputField& field = *object.inputField();
    // A copy, because the layout text is cleared below: it belongs to the label's own text, not to
    // what the field shows.
    Text style = object.text() != nullptr ? *object.text() : Text{};
    style.layoutText.clear();
    // Compares the object found by the path, so if two objects share a path, only the one Find()
    // returns shows the caret.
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
        // Repeats the layout DrawText() made, with the same options, so that the caret is measured
        // in the font size really drawn.
        size = LayoutText(shown, style.fontSize * scale, style.bold, inner.width, inner.height, options).fontSize;
    }
    // The caret blinks with the engine's time: visible for the first 0.6 of each second, so at
    // 12.3 but not at 12.7.
    if (focused && std::fmod(engine_.time(), 1.0) < 0.6) {
        float caretX = inner.x;
        if (!shown.empty()) {
            // Limited to the inner width, so a long text cannot push the caret out of the field.
            const float width = std::min(lm_text_width(shown.c_str(), size, style.bold ? 1 : 0), inner.width);
            caretX += width;
            // Centred text ends half its width right of the middle: 80 wide in a field of 200, it
            // ends at (200 + 80) / 2 = 140.
            if (style.alignment == TextAlignment::Center)
                caretX = inner.x + (inner.width + width) / 2;
        } else if (style.alignment == TextAlignment::Center) {
            caretX = inner.x + inner.width / 2;
        }
        const float caretHeight = static_cast<float>(size) * 1.2f;
        lm_fill(caretX + 1, rect.y + (rect.height - caretHeight) / 2, 2 * scale, caretHeight, 0, style.color.r,
                style.color.g, style.color.b, style.color.a * alpha);
    }
}

std::optional<Rect> CanvasRenderer::DrawnRect(const GameObject& object) const {
    // Looks through the collected items, so a fully faded object still has a rectangle, while an
    // inactive one has none.
    for (const Item& item : items_)
        if (item.object == &object)
            return item.drawn;
    return std::nullopt;
}

GameObject* CanvasRenderer::HitTest(float x, float y) const {
    // Runs backwards because the last drawn item lies on top.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        if (!it->second.Contains(x, y))
            continue;
        // Climbs from the object that was hit, so a picture inside a button yields the button.
        for (GameObject* object = it->first; object != nullptr; object = object->parent())
            if (object->button() || object->inputField() || !object->components().empty())
                return object;
        return nullptr; // a bare picture or panel takes the pointer and hands it to nobody
    }
    return nullptr;
}

} // namespace platform::web
