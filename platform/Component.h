#pragma once
// The base of every game component: attached to one object, created (Awake) when its object is first shown, started
// before its first frame, stepped every frame while shown and enabled, destroyed with its object. It owns the timed
// sequences it starts; they end with it.

#include "platform/Sequence.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Lifecycle, called by the engine. Awake runs when the component is created (for a loaded scene: after every
    // field of every component of the scene is set); Start before its first frame; Update once per frame.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    // Pointer events on the component's object (the engine's pointer entry points call them).
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    // The app gained or lost focus, or was paused or resumed.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    GameObject& gameObject() const { return *gameObject_; }
    bool enabled = true;
    bool isActiveAndEnabled() const;
    // The name the component is registered under ("DialogManager"); empty for an unregistered type.
    const std::string& typeName() const;

    // Takes over a sequence that was started by calling its coroutine; it is resumed every frame until it ends, is
    // stopped, or the component is destroyed. Returns an id for StopSequence.
    int StartSequence(Sequence sequence);
    // A stopped sequence is not resumed again; its frame is released at the end of the sequence step.
    void StopSequence(int id);
    void StopAllSequences();
    int runningSequences() const;
    bool isDestroyed() const { return destroyed_; }
    // Expires when the component is freed: what keeps a reference to it across frames (a binding) checks this
    // before it reads the component.
    std::weak_ptr<const int> lifeToken() const { return life_; }

private:
    friend class GameObject;
    friend class Engine;
    void TickSequences();
    void ReleaseSequences();

    struct Running {
        int id;
        Sequence sequence;
        bool stopped = false;
    };
    GameObject* gameObject_ = nullptr;
    std::vector<Running> sequences_;
    int nextSequenceId_ = 1;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool tickingSequences_ = false;
    mutable const std::string* typeName_ = nullptr;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

} // namespace platform
