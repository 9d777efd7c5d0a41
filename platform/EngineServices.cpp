// Engine: screen, camera, app services, assets, and the shorthands for the running engine.

#include "platform/Engine.h"
#include "platform/Log.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {
namespace {

Engine* Live() {
    return Engine::Current();
}

// Accepts a path only if it is relative, uses '/' and has no part equal to '..', because ReadAsset
// and AssetExists append it to assetsPath_ as it stands. Parts are compared whole: 'ui/../x' is
// refused at its second part, while 'ui/a..b' passes. A NUL is refused since the file system call
// would end the name there.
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

} // namespace

// ---- Screen, camera, app ---------------------------------------------------------------------------------------

void Engine::SetScreenSize(int width, int height) {
    // Clamped to 1 by 1 even if 0 is passed, so a division by the screen size cannot hit zero.
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// Depth first, parent before children and siblings in order, so the first shown main camera wins.
// A hidden object ends the search of its whole subtree.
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
    // A 1920 by 1080 screen with a viewport 0.5 wide and 1 high gives 960 / 1080, about 0.89. A
    // viewport of no height gives 1 instead of a division by zero.
    return height > 0 ? width / height : 1.0f;
}

void Engine::SetApplicationFocus(bool hasFocus) {
    // Goes by index and rereads the size each round, so the loop holds even if a handler makes
    // live_ grow, which would invalidate iterators.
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
    // An empty file gives an empty string, not nullopt: inserting nothing only sets the fail bit
    // of the text stream, and str() still works.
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
    // Commands go through here so that a call without an engine leaves a warning; the queries
    // below use Live() and quietly return a neutral value.
    if (Live() == nullptr)
        LogWarning(std::string("Engine: no engine is running [") + what + "]");
    return Live();
}

void LoadScene(const std::string& name) {
    if (Engine* e = Running("LoadScene"))
        e->RequestSceneLoad(name);
}
float DeltaTime() {
    return Live() ? Live()->deltaTime() : 0.0f;
}
double Time() {
    return Live() ? Live()->time() : 0.0;
}
bool IsKeyDown(Key key) {
    return Live() && Live()->IsKeyDown(key);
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
    return Live() ? Live()->deviceModel : std::string();
}
std::string PersistentDataPath() {
    return Live() ? Live()->persistentDataPath() : std::string();
}
int ScreenWidth() {
    return Live() ? Live()->screenWidth() : 0;
}
int ScreenHeight() {
    return Live() ? Live()->screenHeight() : 0;
}
Camera* MainCamera() {
    return Live() ? Live()->MainCamera() : nullptr;
}
PreferenceStore& Prefs() {
    // Gives the returned reference something to refer to when no engine runs; being static, it
    // outlives the call and is shared by such callers.
    static MemoryPreferenceStore fallback;
    return Live() ? Live()->preferences() : fallback;
}
GameObject* FindObject(std::string_view path) {
    return Live() ? Live()->Find(path) : nullptr;
}
Sprite LoadSprite(std::string_view resourcePath) {
    if (Live() == nullptr || resourcePath.empty())
        return {};
    // Only the first folder is lower-cased: 'Sprites/Icon' becomes 'sprites/Icon', then the .svg
    // is tried before the .png. A name without a slash is lower-cased whole. The result is an
    // empty Sprite when neither file exists.
    std::string path(resourcePath);
    for (char& c : path) {
        if (c == '/')
            break;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    for (const char* extension : {".svg", ".png"})
        if (Live()->AssetExists(path + extension))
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
