/*
 * Keeps the tree of scene objects: it links children to parents, passes the shown state down,
 * finds objects by path and attaches components. activeInHierarchy_ is stored, not computed, so
 * SetActive and CreateChild must keep it in step with the object's own flag and its parent's
 * state. SetActive and Attach report to the current Engine when there is one.
 */
#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/Engine.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Without the explicit clearing, the visual parts and life_ would be destroyed before components_,
// being declared after it in the class.
GameObject::~GameObject() {
    // Components go first: they may still look at their children while they are destroyed.
    components_.clear();
    children_.clear();
}

std::string GameObject::Path() const {
    if (parent_ == nullptr)
        return name_;
    return parent_->Path() + "/" + name_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    bool wasActive = activeInHierarchy_;
    UpdateActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
    Engine* engine = Engine::Current();
    // Waking happens only on a change from hidden to shown in the hierarchy; under a hidden parent
    // only activeSelf_ changes. By now the whole subtree is updated, so an Awake sees the new
    // flags.
    if (engine != nullptr && !wasActive && activeInHierarchy_ && !engine->loading_)
        engine->AwakeSubtree(*this);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Children depend on their parent only through this value, so if it stays the same the subtree
    // needs no visit.
    if (now == activeInHierarchy_)
        return;
    activeInHierarchy_ = now;
    for (auto& child : children_)
        child->UpdateActiveInHierarchy(now);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (auto& child : children_)
        if (child->name_ == childName)
            return child.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    // 'Panel/Text' takes the child 'Panel', then 'Text' below it. An empty path returns this
    // object, and a missing part ends the walk with nullptr.
    while (!path.empty() && current != nullptr) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        current = current->FindChild(head);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

GameObject& GameObject::CreateChild(std::string childName) {
    auto child = std::make_unique<GameObject>(std::move(childName));
    child->parent_ = this;
    // A new child has activeSelf_ true, so its state equals its parent's.
    child->activeInHierarchy_ = activeInHierarchy_;
    GameObject& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

Component* GameObject::GetComponentByType(std::string_view typeName) const {
    for (auto& component : components_)
        if (component->typeName() == typeName)
            return component.get();
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (Engine* engine = Engine::Current())
        engine->OnAttached(ref);
}

void GameObject::MarkDestroyed() {
    // Only marks: the objects stay in the tree, so loops over children and components remain
    // valid.
    pendingDestroy_ = true;
    for (auto& component : components_)
        component->destroyed_ = true; // no further steps; released at the end of the frame
    for (auto& child : children_)
        child->MarkDestroyed();
}

template <class Part> static Part& Ensure(std::unique_ptr<Part>& part) {
    if (!part)
        part = std::make_unique<Part>();
    return *part;
}

Text& GameObject::AddText() {
    return Ensure(text_);
}
Image& GameObject::AddImage() {
    return Ensure(image_);
}
Panel& GameObject::AddPanel() {
    return Ensure(panel_);
}
Button& GameObject::AddButton() {
    return Ensure(button_);
}
InputField& GameObject::AddInputField() {
    return Ensure(inputField_);
}
Animator& GameObject::AddAnimator() {
    return Ensure(animator_);
}
AudioSource& GameObject::AddAudioSource() {
    return Ensure(audioSource_);
}
Camera& GameObject::AddCamera() {
    return Ensure(camera_);
}

} // namespace platform
