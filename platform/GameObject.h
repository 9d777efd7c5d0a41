#pragma once
// A named object of the scene tree: shown or hidden, laid out in its parent's rectangle, optionally carrying visual
// parts and components. Objects are owned by their parent (roots by the scene) and destroyed with it.

#include "platform/Visuals.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class Scene;

class GameObject {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::string Path() const; // "Canvas/DialoguePanel/Text"

    // Shown flag of this object; activeInHierarchy() is true when it and all its parents are shown. Showing an object
    // creates (Awake) the components below it that were never shown before.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // Path relative to this object ("Panel/Text"); nullptr when absent.
    GameObject* Find(std::string_view path) const;
    GameObject* FindChild(std::string_view name) const;
    GameObject& CreateChild(std::string name);

    Layout layout;

    // Visual parts: nullptr when the object has none. Add* creates the part (or returns the existing one).
    Text* text() const { return text_.get(); }
    Image* image() const { return image_.get(); }
    Panel* panel() const { return panel_.get(); }
    Button* button() const { return button_.get(); }
    InputField* inputField() const { return inputField_.get(); }
    Animator* animator() const { return animator_.get(); }
    AudioSource* audioSource() const { return audioSource_.get(); }
    Camera* camera() const { return camera_.get(); }
    Text& AddText();
    Image& AddImage();
    Panel& AddPanel();
    Button& AddButton();
    InputField& AddInputField();
    Animator& AddAnimator();
    AudioSource& AddAudioSource();
    Camera& AddCamera();

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Adds a component; it is created (Awake) at once when the object is shown in the hierarchy and no scene is being
    // loaded, else when it first is.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (auto& component : components_)
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }
    Component* GetComponentByType(std::string_view typeName) const;
    template <class T> T* GetComponentInChildren() const;

    bool pendingDestroy() const { return pendingDestroy_; }
    // Expires when the object is freed (see Component::lifeToken).
    std::weak_ptr<const int> lifeToken() const { return life_; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneBuilder;
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void MarkDestroyed();

    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    std::unique_ptr<Text> text_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<Panel> panel_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<InputField> inputField_;
    std::unique_ptr<Animator> animator_;
    std::unique_ptr<AudioSource> audioSource_;
    std::unique_ptr<Camera> camera_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

template <class T> T* GameObject::GetComponentInChildren() const {
    if (auto* found = GetComponent<T>())
        return found;
    for (auto& child : children_)
        if (auto* found = child->GetComponentInChildren<T>())
            return found;
    return nullptr;
}

} // namespace platform
