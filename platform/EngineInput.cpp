// Engine: the input entry points (pointer, typing, keys) that the test driver and the windowed back-end share.

#include "platform/Engine.h"

namespace platform {
namespace {

void CollectTargets(GameObject& object, float x, float y, const Engine& engine, GameObject*& hit) {
    if (!object.activeInHierarchy())
        return;
    bool target = object.button() || object.inputField() || object.image() || object.panel();
    if (target && engine.ScreenRect(object).Contains(x, y))
        hit = &object; // later in drawing order is on top
    for (auto& child : object.children())
        CollectTargets(*child, x, y, engine, hit);
}

} // namespace

// ---- Input -----------------------------------------------------------------------------------------------------

GameObject* Engine::HitTest(float x, float y) const {
    GameObject* hit = nullptr;
    for (auto* scene : {scene_.get(), kept_.get()})
        for (auto& root : scene->roots)
            CollectTargets(*root, x, y, *this, hit);
    // The event goes to the nearest object (itself or a parent) that can take it; a bare picture absorbs it.
    for (GameObject* object = hit; object != nullptr; object = object->parent())
        if (object->button() || object->inputField() || !object->components().empty())
            return object;
    return nullptr;
}

bool Engine::PointerDown(GameObject& object) {
    if (!object.activeInHierarchy() || object.pendingDestroy_)
        return false;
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
