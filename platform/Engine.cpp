/*
 * Owns the object trees and drives them frame by frame. Step runs posted tasks, then Start, Update
 * and sequence ticks over live_, and after those frees destroyed objects and loads a requested
 * scene. live_ holds bare pointers into the trees that scene_ and kept_ own, so components are
 * flagged first, dropped from live_ next and freed last.
 */
#include "platform/Engine.h"

#include "platform/Component.h"
#include "platform/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

namespace platform {
namespace {

Engine* current = nullptr;

std::vector<std::unique_ptr<GameObject>>* RootListOf(Scene& scene, GameObject& root) {
    for (auto& candidate : scene.roots)
        if (candidate.get() == &root)
            return &scene.roots;
    return nullptr;
}

} // namespace

// ---- Scene -----------------------------------------------------------------------------------------------------

GameObject* Scene::Find(std::string_view path) const {
    // For "A/B/C" a root "A" is asked for "B/C". Roots may share a name, so a miss under one goes
    // on to the next.
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& root : roots) {
        if (root->name() != head)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// ---- Life of the engine ----------------------------------------------------------------------------------------

Engine::Engine(EngineOptions options)
    : deviceModel(std::move(options.deviceModel)), assetsPath_(std::move(options.assetsPath)),
      persistentDataPath_(std::move(options.persistentDataPath)), preferences_(std::move(options.preferences)),
      scene_(std::make_unique<Scene>()), kept_(std::make_unique<Scene>()), screenWidth_(options.screenWidth),
      screenHeight_(options.screenHeight) {
    previous_ = current;
    current = this;
    if (assetsPath_.empty())
        assetsPath_ = "assets";
    // A store passed in the options wins. The error code keeps a failed folder creation from
    // throwing, and a null result from Open falls through to the in-memory store.
    if (!preferences_ && !persistentDataPath_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(persistentDataPath_, ec);
        preferences_ = SqlitePreferenceStore::Open(persistentDataPath_ + "/" + SqlitePreferenceStore::FILE_NAME);
    }
    if (!preferences_)
        preferences_ = std::make_unique<MemoryPreferenceStore>();
}

// Components are released while both trees still exist, and live_ is emptied before the trees go,
// so a component search made during their destruction meets no freed pointer.
Engine::~Engine() {
    for (auto* scene : {scene_.get(), kept_.get()})
        for (auto& root : scene->roots)
            ReleaseObject(*root);
    live_.clear();
    scene_.reset();
    kept_.reset();
    if (current == this)
        current = previous_;
}

Engine* Engine::Current() {
    return current;
}

const FrameClock& CurrentClock() {
    static const FrameClock still;
    return current != nullptr ? current->clock() : still;
}

// ---- Components ------------------------------------------------------------------------------------------------

void Engine::OnAttached(Component& component) {
    if (loading_)
        return; // the scene being built keeps its own list until it is installed
    // A component on an inactive object is listed but not awoken, and StartPending passes it over
    // until awoken_ is set.
    live_.push_back(&component);
    if (!loading_ && component.gameObject().activeInHierarchy())
        AwakeComponent(component);
}

void Engine::AwakeComponent(Component& component) {
    if (component.awoken_ || component.destroyed_)
        return;
    // Set before the call, so an Awake that leads back here for the same component does not run
    // twice.
    component.awoken_ = true;
    component.Awake();
}

void Engine::AwakeSubtree(GameObject& object) {
    if (!object.activeInHierarchy())
        return;
    // By index: an Awake may add components or children.
    for (std::size_t i = 0; i < object.components().size(); ++i)
        AwakeComponent(*object.components()[i]);
    for (std::size_t i = 0; i < object.children().size(); ++i)
        AwakeSubtree(*object.children()[i]);
}

// Flags the whole subtree and releases its sequences but frees nothing; that happens when the
// owning unique_ptr is erased. Clearing pressed_ keeps pressedObject() from returning a freed
// object.
void Engine::ReleaseObject(GameObject& object) {
    object.pendingDestroy_ = true;
    if (pressed_ == &object)
        pressed_ = nullptr;
    for (auto& component : object.components()) {
        component->destroyed_ = true;
        component->ReleaseSequences();
    }
    for (auto& child : object.children())
        ReleaseObject(*child);
}

void Engine::CompactLive() {
    std::erase_if(live_, [](Component* c) { return c == nullptr || c->destroyed_; });
}

void Engine::DestroyPending() {
    if (toDestroy_.empty())
        return;
    // Taken out first, so a Destroy called while objects are being freed queues for a later pass.
    auto doomed = std::move(toDestroy_);
    toDestroy_.clear();
    // Only the topmost of the doomed objects: their children go with them.
    std::vector<GameObject*> tops;
    // With P and its child C both queued, only P is kept: freeing P frees C, and a second
    // DestroyNow on C would touch freed memory. Only the direct parent is tested, so the flag has
    // to reach all the way down a doomed subtree.
    for (GameObject* object : doomed)
        if (object->parent() == nullptr || !object->parent()->pendingDestroy_)
            tops.push_back(object);
    for (GameObject* object : tops)
        DestroyNow(*object);
}

void Engine::DestroyNow(GameObject& object) {
    ReleaseObject(object);
    // Must come before the erase: CompactLive reads destroyed_ through each pointer, and the erase
    // frees the components behind them.
    CompactLive();
    if (GameObject* parent = object.parent()) {
        auto& siblings = parent->children_;
        std::erase_if(siblings, [&object](const auto& child) { return child.get() == &object; });
        return;
    }
    for (auto* scene : {scene_.get(), kept_.get()})
        if (auto* roots = RootListOf(*scene, object)) {
            std::erase_if(*roots, [&object](const auto& root) { return root.get() == &object; });
            return;
        }
}

// ---- Objects ---------------------------------------------------------------------------------------------------

GameObject* Engine::Find(std::string_view path) const {
    if (GameObject* found = scene_->Find(path))
        return found;
    return kept_->Find(path);
}

GameObject& Engine::CreateObject(std::string name) {
    scene_->roots.push_back(std::make_unique<GameObject>(std::move(name)));
    return *scene_->roots.back();
}

void Engine::KeepAcrossScenes(GameObject& object) {
    GameObject* root = &object;
    while (root->parent() != nullptr)
        root = root->parent();
    auto& roots = scene_->roots;
    auto found = std::find_if(roots.begin(), roots.end(), [root](const auto& r) { return r.get() == root; });
    if (found == roots.end())
        return; // already kept
    // Only the unique_ptr moves. The object keeps its address, so pointers to it and to its
    // components in live_ stay valid.
    kept_->roots.push_back(std::move(*found));
    roots.erase(found);
}

void Engine::Destroy(GameObject& object) {
    if (object.pendingDestroy_)
        return;
    object.MarkDestroyed();
    toDestroy_.push_back(&object);
}

// Searches depth first, an object's own components before its children. A doomed object hides its
// whole subtree, while inactive objects still count.
Component* Engine::FindKeptComponent(std::string_view typeName) const {
    std::function<Component*(const GameObject&)> search = [&](const GameObject& object) -> Component* {
        if (object.pendingDestroy_)
            return nullptr;
        for (auto& component : object.components())
            if (!component->isDestroyed() && component->typeName() == typeName)
                return component.get();
        for (auto& child : object.children())
            if (Component* found = search(*child))
                return found;
        return nullptr;
    };
    for (auto& root : kept_->roots)
        if (Component* found = search(*root))
            return found;
    return nullptr;
}

// Anchors are fractions of the parent's rectangle and offsets are added after. On a 1920 wide
// screen, a root with anchors 0.5 to 1 and offsets 10 and -10 gets left 970, right 1910 and width
// 940.
Rect Engine::ScreenRect(const GameObject& object) const {
    Rect parent = object.parent() != nullptr
                      ? ScreenRect(*object.parent())
                      : Rect{0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    const Layout& l = object.layout;
    float left = parent.x + l.anchorMinX * parent.width + l.offsetMinX;
    float top = parent.y + l.anchorMinY * parent.height + l.offsetMinY;
    float right = parent.x + l.anchorMaxX * parent.width + l.offsetMaxX;
    float bottom = parent.y + l.anchorMaxY * parent.height + l.offsetMaxY;
    return {left, top, right - left, bottom - top};
}

// ---- The frame loop --------------------------------------------------------------------------------------------

void Engine::Post(std::function<void()> task) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(task));
}

void Engine::Step(double seconds) {
    if (stepping_) {
        LogError("Engine: a frame was started inside a frame");
        return;
    }
    stepping_ = true;
    // Written as a negation so that NaN becomes 0 too, like a negative time.
    if (!(seconds >= 0))
        seconds = 0;
    deltaTime_ = static_cast<float>(seconds);
    clock_.ticks += SecondsToTicks(seconds);
    ++clock_.frame;

    std::vector<std::function<void()>> tasks;
    {
        // The tasks run after the lock is gone, so a task may itself call Post without deadlock;
        // what it posts waits for the next frame.
        std::lock_guard lock(postMutex_);
        tasks.swap(posted_);
    }
    for (auto& task : tasks)
        if (task)
            task();

    StartPending();
    for (std::size_t i = 0, n = live_.size(); i < n; ++i) {
        Component* c = live_[i];
        if (c->started_ && c->isActiveAndEnabled())
            c->Update();
    }
    // The size is read afresh, so a component added during an Update can have its sequences ticked
    // in this frame, though its Start waits for the next.
    for (std::size_t i = 0, n = live_.size(); i < n; ++i) {
        Component* c = live_[i];
        if (!c->destroyed_)
            c->TickSequences();
    }

    // Cleared at the end, so a key pressed between frames is seen throughout the following one.
    keysDown_.clear();
    DestroyPending();
    CompactLive();
    // Lowered before the load, which belongs outside a frame. The request is also cleared first,
    // so one made during the load survives for the next frame.
    stepping_ = false;
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        LoadSceneNow(name);
    }
}

void Engine::StartPending() {
    // Components added during a pass take part from the next pass on; by index, since the list may grow.
    for (std::size_t i = 0, n = live_.size(); i < n; ++i) {
        Component* c = live_[i];
        // A component awoken but disabled stays pending, and its Start runs in the first pass that
        // finds it active and enabled.
        if (c->awoken_ && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::RequestSceneLoad(std::string name) {
    // A later request replaces an earlier one still waiting, so the last name wins.
    pendingScene_ = std::move(name);
}

} // namespace platform
