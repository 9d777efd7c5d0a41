#include "platform/Engine.h"

#include "platform/Component.h"
#include "platform/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {
namespace {

Engine* current = nullptr;

void CollectTargets(GameObject& object, float x, float y, const Engine& engine, GameObject*& hit) {
    if (!object.activeInHierarchy())
        return;
    bool target = object.button() || object.inputField() || object.image() || object.panel();
    if (target && engine.ScreenRect(object).Contains(x, y))
        hit = &object; // later in drawing order is on top
    for (auto& child : object.children())
        CollectTargets(*child, x, y, engine, hit);
}

bool SafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return true;
}

std::vector<std::unique_ptr<GameObject>>* RootListOf(Scene& scene, GameObject& root) {
    for (auto& candidate : scene.roots)
        if (candidate.get() == &root)
            return &scene.roots;
    return nullptr;
}

} // namespace

// ---- Scene -----------------------------------------------------------------------------------------------------

GameObject* Scene::Find(std::string_view path) const {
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
    if (!preferences_ && !persistentDataPath_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(persistentDataPath_, ec);
        preferences_ = SqlitePreferenceStore::Open(persistentDataPath_ + "/" + SqlitePreferenceStore::FILE_NAME);
    }
    if (!preferences_)
        preferences_ = std::make_unique<MemoryPreferenceStore>();
}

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
    live_.push_back(&component);
    if (!loading_ && component.gameObject().activeInHierarchy())
        AwakeComponent(component);
}

void Engine::AwakeComponent(Component& component) {
    if (component.awoken_ || component.destroyed_)
        return;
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
    auto doomed = std::move(toDestroy_);
    toDestroy_.clear();
    // Only the topmost of the doomed objects: their children go with them.
    std::vector<GameObject*> tops;
    for (GameObject* object : doomed)
        if (object->parent() == nullptr || !object->parent()->pendingDestroy_)
            tops.push_back(object);
    for (GameObject* object : tops)
        DestroyNow(*object);
}

void Engine::DestroyNow(GameObject& object) {
    ReleaseObject(object);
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
    kept_->roots.push_back(std::move(*found));
    roots.erase(found);
}

void Engine::Destroy(GameObject& object) {
    if (object.pendingDestroy_)
        return;
    object.MarkDestroyed();
    toDestroy_.push_back(&object);
}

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
    if (!(seconds >= 0))
        seconds = 0;
    deltaTime_ = static_cast<float>(seconds);
    clock_.ticks += SecondsToTicks(seconds);
    ++clock_.frame;

    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(postMutex_);
        tasks.swap(posted_);
    }
    for (auto& task : tasks)
        if (task)
            task();

    // Components added during a pass take part from the next pass on; by index, since the list may grow.
    for (std::size_t i = 0, n = live_.size(); i < n; ++i) {
        Component* c = live_[i];
        if (c->awoken_ && !c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    for (std::size_t i = 0, n = live_.size(); i < n; ++i) {
        Component* c = live_[i];
        if (c->started_ && c->isActiveAndEnabled())
            c->Update();
    }
    for (std::size_t i = 0, n = live_.size(); i < n; ++i) {
        Component* c = live_[i];
        if (!c->destroyed_)
            c->TickSequences();
    }

    keysDown_.clear();
    DestroyPending();
    CompactLive();
    stepping_ = false;
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        LoadSceneNow(name);
    }
}

void Engine::RequestSceneLoad(std::string name) {
    pendingScene_ = std::move(name);
}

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

// ---- Screen, camera, app ---------------------------------------------------------------------------------------

void Engine::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

static Camera* FindCamera(GameObject& object) {
    if (!object.activeInHierarchy())
        return nullptr;
    if (object.camera() != nullptr && object.camera()->isMain)
        return object.camera();
    for (auto& child : object.children())
        if (Camera* found = FindCamera(*child))
            return found;
    return nullptr;
}

Camera* Engine::MainCamera() const {
    for (auto* scene : {scene_.get(), kept_.get()})
        for (auto& root : scene->roots)
            if (Camera* found = FindCamera(*root))
                return found;
    return nullptr;
}

float Engine::CameraAspect(const Camera& camera) const {
    float width = static_cast<float>(screenWidth_) * camera.viewport.width;
    float height = static_cast<float>(screenHeight_) * camera.viewport.height;
    return height > 0 ? width / height : 1.0f;
}

void Engine::SetApplicationFocus(bool hasFocus) {
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (live_[i]->awoken_ && live_[i]->isActiveAndEnabled())
            live_[i]->OnApplicationFocus(hasFocus);
}

void Engine::SetApplicationPause(bool paused) {
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (live_[i]->awoken_ && live_[i]->isActiveAndEnabled())
            live_[i]->OnApplicationPause(paused);
}

void Engine::OpenURL(const std::string& url) {
    if (openUrlHook)
        openUrlHook(url);
    else
        LogInfo("App: open URL [" + url + "]");
}

std::optional<std::string> Engine::ReadAsset(std::string_view path) const {
    if (!SafeAssetPath(path))
        return std::nullopt;
    std::ifstream file(assetsPath_ + "/" + std::string(path), std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Engine::AssetExists(std::string_view path) const {
    if (!SafeAssetPath(path))
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(assetsPath_ + "/" + std::string(path), ec);
}

// ---- Shorthands ------------------------------------------------------------------------------------------------

static Engine* Running(const char* what) {
    if (current == nullptr)
        LogWarning(std::string("Engine: no engine is running [") + what + "]");
    return current;
}

void LoadScene(const std::string& name) {
    if (Engine* e = Running("LoadScene"))
        e->RequestSceneLoad(name);
}
float DeltaTime() {
    return current ? current->deltaTime() : 0.0f;
}
double Time() {
    return current ? current->time() : 0.0;
}
bool IsKeyDown(Key key) {
    return current && current->IsKeyDown(key);
}
void OpenURL(const std::string& url) {
    if (Engine* e = Running("OpenURL"))
        e->OpenURL(url);
}
void Quit() {
    if (Engine* e = Running("Quit"))
        e->Quit();
}
std::string DeviceModel() {
    return current ? current->deviceModel : std::string();
}
std::string PersistentDataPath() {
    return current ? current->persistentDataPath() : std::string();
}
int ScreenWidth() {
    return current ? current->screenWidth() : 0;
}
int ScreenHeight() {
    return current ? current->screenHeight() : 0;
}
Camera* MainCamera() {
    return current ? current->MainCamera() : nullptr;
}
PreferenceStore& Prefs() {
    static MemoryPreferenceStore fallback;
    return current ? current->preferences() : fallback;
}
GameObject* FindObject(std::string_view path) {
    return current ? current->Find(path) : nullptr;
}
Sprite LoadSprite(std::string_view resourcePath) {
    if (current == nullptr || resourcePath.empty())
        return {};
    std::string path(resourcePath);
    for (char& c : path) {
        if (c == '/')
            break;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    for (const char* extension : {".svg", ".png"})
        if (current->AssetExists(path + extension))
            return {path + extension};
    return {};
}

void KeepAcrossScenes(GameObject& object) {
    if (Engine* e = Running("KeepAcrossScenes"))
        e->KeepAcrossScenes(object);
}
void Destroy(GameObject& object) {
    if (Engine* e = Running("Destroy"))
        e->Destroy(object);
}

} // namespace platform
