#pragma once
// The engine: owns the current scene and the objects kept across scene loads, runs the frame loop on a clock that the
// caller drives (the headless default; a windowed back-end calls the same entry points), takes pointer and key
// input, and holds the small app services (screen, camera, URL, quit, device model, data folder, preferences).

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Key codes: the character code for printable keys and these for the others.
enum class Key : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
};

struct EngineOptions {
    std::string assetsPath;                       // folder holding scenes/, stories/, images/ ...
    std::string persistentDataPath;               // folder for the preference store and the log file
    std::unique_ptr<PreferenceStore> preferences; // default: the SQLite store in persistentDataPath, else in memory
    std::string deviceModel = "Headless";
    int screenWidth = 1920;
    int screenHeight = 1080;
};

// How the renderer draws an object away from its laid-out rectangle (an animator's slide, pan or giggle): scaled about
// the rectangle's centre, then moved. It applies to the object and everything below it.
struct DrawnShift {
    float dx = 0, dy = 0;
    float scale = 1;
};
// The shift of an object with an animator, given its laid-out rectangle, its parent's and the time in the state.
using DrawnShiftHook =
    std::function<DrawnShift(const GameObject& object, const Rect& rect, const Rect& parent, float elapsed)>;

class Scene {
public:
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    GameObject* Find(std::string_view path) const;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine made last and not yet destroyed.
    static Engine* Current();

    // ---- Scenes. A load that fails writes one error line with the file and every problem, and keeps the scene.
    // Loads at once, outside a frame and outside input handling only (game code uses platform::LoadScene).
    bool LoadSceneNow(std::string_view name); // assets/scenes/<name>.json
    bool LoadSceneFromText(std::string_view name, std::string_view json, std::string_view fileLabel = {});
    // Takes effect at the end of the current frame (or of the next one, when called between frames).
    void RequestSceneLoad(std::string name);
    const std::string& sceneName() const { return scene_->name; }
    Scene& scene() { return *scene_; }
    const Scene& keptObjects() const { return *kept_; } // roots kept across scene loads (drawn after the scene)

    // ---- The frame loop.
    void Step(double seconds);
    float deltaTime() const { return deltaTime_; }
    double time() const { return static_cast<double>(clock_.ticks) / 1e6; }
    const FrameClock& clock() const { return clock_; }
    std::uint64_t frameCount() const { return clock_.frame; }
    // Runs the task on the main thread at the start of the next frame; callable from any thread.
    void Post(std::function<void()> task);

    // ---- Objects.
    GameObject* Find(std::string_view path) const; // the current scene first, then the kept objects
    GameObject& CreateObject(std::string name);    // a new root of the current scene
    void KeepAcrossScenes(GameObject& object);     // moves the object's root out of the scene
    void Destroy(GameObject& object);              // at the end of the frame
    template <class T> T* FindComponent() const {
        for (Component* component : live_)
            if (component != nullptr && !component->isDestroyed())
                if (auto* found = dynamic_cast<T*>(component))
                    return found;
        return nullptr;
    }
    // The first living component of that registered type on an object kept across scene loads; nullptr when none.
    Component* FindKeptComponent(std::string_view typeName) const;
    // Screen rectangle of an object from its layout and its parents'.
    Rect ScreenRect(const GameObject& object) const;

    // ---- Input entry points (the test driver and the windowed back-end use the same).
    // The topmost shown object under the point that takes pointer input (button, input field, picture, panel), found
    // where it is drawn: with `drawnShift` set (the renderer's looks), an object slid out of sight is not hit.
    GameObject* HitTest(float x, float y) const;
    // The rectangle an object is drawn in: its ScreenRect moved by the shifts of it and its parents.
    Rect DrawnRect(const GameObject& object) const;
    DrawnShiftHook drawnShift;
    bool PointerDown(GameObject& object); // false when the object is not shown
    // The release over an object (or over nothing: nullptr). The pressed object's components hear it wherever the
    // pointer is; a click when down and up were on the same shown, interactable button.
    bool PointerUp(GameObject* over);
    bool PointerUp(GameObject& object);
    GameObject* pressedObject() const { return pressed_; }
    bool TypeText(GameObject& object, std::string_view utf8);
    bool Backspace(GameObject& object);
    void KeyDown(Key key);
    void KeyUp(Key key);
    bool IsKeyDown(Key key) const; // went down since the last frame ended
    bool IsKeyHeld(Key key) const;

    // ---- Screen, camera and app.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    Camera* MainCamera() const;
    float CameraAspect(const Camera& camera) const; // width / height of the camera's viewport in pixels
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);
    std::function<void(const std::string&)> openUrlHook; // the app sets it; without one the URL is logged
    void OpenURL(const std::string& url);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    std::string deviceModel;
    const std::string& persistentDataPath() const { return persistentDataPath_; }
    const std::string& assetsPath() const { return assetsPath_; }
    void SetAssetsPath(std::string path) { assetsPath_ = std::move(path); }
    PreferenceStore& preferences() { return *preferences_; }
    // Text of a file under the assets folder; nullopt for a missing file or a path that leaves the folder.
    std::optional<std::string> ReadAsset(std::string_view path) const;
    bool AssetExists(std::string_view path) const;

private:
    friend class GameObject;
    friend class SceneBuilder;
    void OnAttached(Component& component);
    void AwakeSubtree(GameObject& object);
    void AwakeComponent(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyPending();
    void ReleaseObject(GameObject& object);
    void CompactLive();
    void StartPending();
    bool InstallScene(std::unique_ptr<Scene> scene, std::vector<Component*> created);

    std::string assetsPath_;
    std::string persistentDataPath_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> kept_;
    std::vector<Component*> live_; // every component, in creation order; nulls are removed at the end of a frame
    std::vector<GameObject*> toDestroy_;
    std::optional<std::string> pendingScene_;
    FrameClock clock_;
    float deltaTime_ = 0;
    bool loading_ = false;
    bool stepping_ = false;
    int dispatching_ = 0; // input handlers running
    bool quitRequested_ = false;
    int screenWidth_;
    int screenHeight_;
    std::set<int> keysDown_, keysHeld_;
    GameObject* pressed_ = nullptr;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    Engine* previous_ = nullptr;
};

// Shorthands for the running engine (each is safe without one: a warning line and a neutral result).
void LoadScene(const std::string& name);
float DeltaTime();
double Time();
bool IsKeyDown(Key key);
void OpenURL(const std::string& url);
void Quit();
std::string DeviceModel();
std::string PersistentDataPath();
int ScreenWidth();
int ScreenHeight();
Camera* MainCamera();
float CameraAspect(const Camera& camera);
PreferenceStore& Prefs();
GameObject* FindObject(std::string_view path);
// A sprite by resource path ("Images/Avatar/Hair/Short/Black/1"): the asset file with the first folder lower-cased
// and ".svg" (else ".png") added. An empty sprite when there is no such picture.
Sprite LoadSprite(std::string_view resourcePath);
void KeepAcrossScenes(GameObject& object);
void Destroy(GameObject& object);

} // namespace platform
