// Engine: the input entry points (pointer, typing, keys) that the test driver and the windowed back-end share.

#include "platform/Engine.h"

namespace platform {
namespace {

// p' = scale * p + (tx, ty): the drawn place of a laid-out point.
struct Placement {
    float scale = 1, tx = 0, ty = 0;
    Rect Apply(const Rect& r) const { return {r.x * scale + tx, r.y * scale + ty, r.width * scale, r.height * scale}; }
};

Placement Own(const Engine& engine, const GameObject& object, const Rect& rect, const Rect& parent) {
    if (!engine.drawnShift || object.animator() == nullptr)
        return {};
    const float elapsed = static_cast<float>(engine.time() - object.animator()->stateSince());
    DrawnShift shift = engine.drawnShift(object, rect, parent, elapsed);
    const float cx = rect.x + rect.width / 2, cy = rect.y + rect.height / 2;
    return {shift.scale, cx * (1 - shift.scale) + shift.dx, cy * (1 - shift.scale) + shift.dy};
}

Placement Combine(const Placement& parent, const Placement& own) {
    return {parent.scale * own.scale, parent.scale * own.tx + parent.tx, parent.scale * own.ty + parent.ty};
}

void CollectTargets(GameObject& object, const Rect& parentRect, const Placement& parentPlace, float x, float y,
                    const Engine& engine, GameObject*& hit) {
    if (!object.activeInHierarchy())
        return;
    const Layout& l = object.layout;
    const Rect rect{parentRect.x + l.anchorMinX * parentRect.width + l.offsetMinX,
                    parentRect.y + l.anchorMinY * parentRect.height + l.offsetMinY,
                    (l.anchorMaxX - l.anchorMinX) * parentRect.width + l.offsetMaxX - l.offsetMinX,
                    (l.anchorMaxY - l.anchorMinY) * parentRect.height + l.offsetMaxY - l.offsetMinY};
    const Placement place = Combine(parentPlace, Own(engine, object, rect, parentRect));
    bool target = object.button() || object.inputField() || object.image() || object.panel();
    if (target && place.Apply(rect).Contains(x, y))
        hit = &object; // later in drawing order is on top
    for (auto& child : object.children())
        CollectTargets(*child, rect, place, x, y, engine, hit);
}

} // namespace

// ---- Input -----------------------------------------------------------------------------------------------------

GameObject* Engine::HitTest(float x, float y) const {
    GameObject* hit = nullptr;
    const Rect screen{0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    if (!screen.Contains(x, y))
        return nullptr; // off the screen nothing can be touched, whatever is laid out there
    for (auto* scene : {scene_.get(), kept_.get()})
        for (auto& root : scene->roots)
            CollectTargets(*root, screen, {}, x, y, *this, hit);
    // The event goes to the nearest object (itself or a parent) that can take it; a bare picture absorbs it.
    for (GameObject* object = hit; object != nullptr; object = object->parent())
        if (object->button() || object->inputField() || !object->components().empty())
            return object;
    return nullptr;
}

Rect Engine::DrawnRect(const GameObject& object) const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o != nullptr; o = o->parent())
        chain.push_back(o);
    Rect parentRect{0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    Placement place;
    Rect rect = parentRect;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        rect = ScreenRect(**it);
        place = Combine(place, Own(*this, **it, rect, parentRect));
        parentRect = rect;
    }
    return place.Apply(rect);
}

bool Engine::PointerDown(GameObject& object) {
    if (!object.activeInHierarchy() || object.pendingDestroy_)
        return false;
    // A control shown since the last frame (the pause button when a dialogue closes) can be tapped before that
    // frame: the components shown with it start first, so that their Start cannot undo what the tap began.
    StartPending();
    pressed_ = &object;
    ++dispatching_;
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.enabled && !c.destroyed_)
            c.OnPointerDown();
    }
    --dispatching_;
    return true;
}

bool Engine::PointerUp(GameObject& object) {
    return PointerUp(&object);
}

bool Engine::PointerUp(GameObject* over) {
    // The release goes to the object that took the press, wherever the pointer is now.
    GameObject* pressed = pressed_;
    pressed_ = nullptr;
    GameObject* target = pressed != nullptr ? pressed : over;
    if (target == nullptr || !target->activeInHierarchy() || target->pendingDestroy_)
        return false;
    StartPending();
    ++dispatching_;
    for (std::size_t i = 0; i < target->components().size(); ++i) {
        Component& c = *target->components()[i];
        if (c.enabled && !c.destroyed_)
            c.OnPointerUp();
    }
    Button* button = target->button();
    if (pressed == over && button != nullptr && button->interactable && target->activeInHierarchy()) {
        auto handlers = button->onClick; // a handler may change the list
        for (auto& handler : handlers)
            if (handler)
                handler();
    }
    --dispatching_;
    return true;
}

bool Engine::TypeText(GameObject& object, std::string_view utf8) {
    InputField* field = object.inputField();
    if (field == nullptr || !object.activeInHierarchy())
        return false;
    ++dispatching_;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t length = 1;
        while (i + length < utf8.size() && (static_cast<unsigned char>(utf8[i + length]) & 0xC0) == 0x80)
            ++length;
        field->TypeCharacter(std::string(utf8.substr(i, length)));
        i += length;
    }
    --dispatching_;
    return true;
}

bool Engine::Backspace(GameObject& object) {
    InputField* field = object.inputField();
    if (field == nullptr || !object.activeInHierarchy())
        return false;
    ++dispatching_;
    field->Backspace();
    --dispatching_;
    return true;
}

void Engine::KeyDown(Key key) {
    if (keysHeld_.insert(static_cast<int>(key)).second)
        keysDown_.insert(static_cast<int>(key));
}

void Engine::KeyUp(Key key) {
    keysHeld_.erase(static_cast<int>(key));
}
bool Engine::IsKeyDown(Key key) const {
    return keysDown_.count(static_cast<int>(key)) != 0;
}
bool Engine::IsKeyHeld(Key key) const {
    return keysHeld_.count(static_cast<int>(key)) != 0;
}

} // namespace platform
