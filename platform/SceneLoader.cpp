// Scene files: reading the JSON of assets/scenes/<Name>.json into a new scene, checking every object, field and
// binding, and installing it in place of the current one only when nothing was wrong. The visual parts are read in
// SceneParts.cpp, the bindings in SceneBindings.cpp; the format is described in assets/scenes/README.md.

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneFormat.h"

#include <algorithm>
#include <functional>

namespace platform {

// Invalid UTF-8 is replaced, since dump would otherwise throw while an error line is being made.
// Texts of up to 60 bytes stay whole; one of 61 is cut to 57 plus the three dots, which makes 60
// again.
std::string Describe(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// ---- Field values over the JSON --------------------------------------------------------------------------------

namespace {

// Lets a field declaration read its value without knowing about JSON. It holds references to the
// value and the builder, so it may be used only while the field is being read. The typed readers
// return nullopt on a mismatch and report nothing; Object and AssetText report their own failures.
class JsonFieldValue : public FieldValue {
public:
    JsonFieldValue(const Json& value, const SceneBuilder& builder, std::string where)
        : value_(value), builder_(builder), where_(std::move(where)) {}

    bool IsNull() const override { return value_.is_null(); }
    // 3 is accepted, 3.0 and "3" are not; Number takes both 3 and 3.0.
    std::optional<std::int64_t> Integer() const override {
        if (value_.is_number_integer())
            return value_.get<std::int64_t>();
        return std::nullopt;
    }
    std::optional<double> Number() const override {
        if (value_.is_number())
            return value_.get<double>();
        return std::nullopt;
    }
    std::optional<bool> Boolean() const override {
        if (value_.is_boolean())
            return value_.get<bool>();
        return std::nullopt;
    }
    std::optional<std::string> String() const override {
        if (value_.is_string())
            return value_.get<std::string>();
        return std::nullopt;
    }
    bool IsArray() const override { return value_.is_array(); }
    // Each element is a temporary that ends with its visit, so the visitor must copy what it wants
    // to keep. The index is added to the place in error lines, as in "Menu: Shop.items[2]". A
    // value that is not an array gives no visits and no error.
    void ForEachElement(const std::function<void(const FieldValue&)>& visit) const override {
        if (!value_.is_array())
            return;
        for (std::size_t i = 0; i < value_.size(); ++i)
            visit(JsonFieldValue(value_[i], builder_, where_ + "[" + std::to_string(i) + "]"));
    }
    // Takes either a plain path or an object such as {"object": "Menu/Play", "component": "Shop"}.
    // Kept objects are found too, through Resolve. A null result has already been reported, so the
    // load will be refused.
    GameObject* Object() const override {
        std::string path;
        if (value_.is_string())
            path = value_.get<std::string>();
        else if (value_.is_object() && value_.contains("object") && value_["object"].is_string())
            path = value_["object"].get<std::string>();
        else {
            Fail("expected an object path, got " + Describe(value_));
            return nullptr;
        }
        GameObject* found = builder_.Resolve(path);
        if (found == nullptr)
            Fail("no object '" + path + "'");
        return found;
    }
    // Empty when the value is a plain path or names no component; this is not an error here.
    std::string ComponentName() const override {
        if (value_.is_object() && value_.contains("component") && value_["component"].is_string())
            return value_["component"].get<std::string>();
        return {};
    }
    std::optional<std::string> AssetText(const std::string& path) const override {
        auto text = builder_.Asset(path);
        if (!text)
            Fail("no asset '" + path + "'");
        return text;
    }
    // Reporting does not stop the reading: the problem is added to the list, and the list is
    // judged once the whole file has been read.
    void Fail(const std::string& problem) const override { builder_.Add(where_ + ": " + problem); }

private:
    const Json& value_;
    const SceneBuilder& builder_;
    std::string where_;
};

// Refuses paths with an empty name in them, such as "", "/Menu", "Menu/" and "Menu//Play", because
// BuildObjects splits at the last slash and would otherwise create a nameless object or look for a
// nameless parent.
bool ValidPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/')
        return false;
    return path.find("//") == std::string::npos;
}

} // namespace

// Builds the tree in one pass, which is why a parent has to stand before its children in the file.
// A rejected entry creates no object, so its children are then reported as well.
void SceneBuilder::BuildObjects(const Json& objects) {
    if (!objects.is_array()) {
        Add("'objects' must be an array");
        return;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& entry = objects[i];
        std::string label = "objects[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) {
            Add(label + ": needs a \"path\"");
            continue;
        }
        std::string path = entry["path"].get<std::string>();
        if (!ValidPath(path)) {
            Add(label + ": bad path '" + path + "'");
            continue;
        }
        // Only the new scene is searched, so a path may equal that of a kept object.
        if (scene_.Find(path) != nullptr) {
            Add(path + ": defined twice");
            continue;
        }
        // "Menu/Panel/Close" splits at index 10 into the parent "Menu/Panel" and the name "Close".
        // A path without a slash is a root.
        auto slash = path.rfind('/');
        GameObject* object = nullptr;
        if (slash == std::string::npos) {
            scene_.roots.push_back(std::make_unique<GameObject>(path));
            // The pointer stays valid when roots grows, because the vector moves the unique_ptrs
            // and not the objects.
            object = scene_.roots.back().get();
        } else {
            GameObject* parent = scene_.Find(path.substr(0, slash));
            if (parent == nullptr) {
                Add(path + ": its parent must be listed before it");
                continue;
            }
            object = &parent->CreateChild(path.substr(slash + 1));
        }
        // Problems in the parts leave the object in place, so later entries that refer to it can
        // still be checked.
        ReadObjectParts(entry, path, *object, problems_);
    }
}

// Works in two passes: the first creates and attaches the components, the second sets their
// fields. created receives them in file order, the order in which InstallScene later wakes them.
void SceneBuilder::BuildComponents(const Json& components, std::vector<Component*>& created) {
    if (!components.is_array()) {
        Add("'components' must be an array");
        return;
    }
    // These pointers are borrowed: the component belongs to its object, the type to the registry
    // and the fields to the JSON, which outlives this call.
    struct Pending {
        Component* component;
        const ComponentType* type;
        const Json* fields;
        std::string where;
    };
    std::vector<Pending> pending;
    // Every component exists before any field is set, so that fields can point at components listed later.
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Json& entry = components[i];
        std::string label = "components[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("object") || !entry["object"].is_string() ||
            !entry.contains("type") || !entry["type"].is_string()) {
            Add(label + ": needs \"object\" and \"type\"");
            continue;
        }
        std::string path = entry["object"].get<std::string>();
        std::string typeName = entry["type"].get<std::string>();
        // The object must be in the new scene; a file cannot add components to kept objects.
        GameObject* object = scene_.Find(path);
        const ComponentType* type = FindComponentType(typeName);
        if (object == nullptr)
            Add(label + ": no object '" + path + "'");
        if (type == nullptr)
            Add(path + ": unknown component '" + typeName + "'");
        for (auto& [key, value] : entry.items())
            if (key != "object" && key != "type" && key != "fields" && key != "enabled")
                Add(path + ": " + typeName + ": unknown key '" + key + "'");
        // Left until here so that a missing object, an unknown type and unknown keys of the same
        // entry are all reported at once.
        if (object == nullptr || type == nullptr)
            continue;
        auto component = type->create();
        if (entry.contains("enabled")) {
            if (entry["enabled"].is_boolean())
                component->enabled = entry["enabled"].get<bool>();
            else
                Add(path + ": " + typeName + ": 'enabled' must be true or false");
        }
        // Taken before the move, which leaves component empty.
        Component* raw = component.get();
        object->Attach(std::move(component));
        created.push_back(raw);
        const Json* fields = entry.contains("fields") ? &entry["fields"] : nullptr;
        if (fields != nullptr && !fields->is_object()) {
            Add(path + ": " + typeName + ": 'fields' must be an object");
            // The component stays, so references to it still resolve, but the second pass skips
            // its fields.
            fields = nullptr;
        }
        pending.push_back({raw, type, fields, path + ": " + typeName});
    }
    for (auto& p : pending) {
        if (p.fields == nullptr)
            continue;
        // ordered_json keeps the order of the file, so fields are set in the order in which they
        // are written.
        for (auto& [key, value] : p.fields->items()) {
            const FieldDeclaration* field = p.type->FindField(key);
            if (field == nullptr) {
                Add(p.where + ": unknown field '" + key + "'");
                continue;
            }
            field->read(*p.component, JsonFieldValue(value, *this, p.where + "." + key));
        }
    }
}

// ---- Loading ---------------------------------------------------------------------------------------------------

bool Engine::LoadSceneNow(std::string_view name) {
    // "Menu" becomes "scenes/Menu.json", which is also the name used in the error lines.
    std::string file = "scenes/" + std::string(name) + ".json";
    auto text = ReadAsset(file);
    if (!text) {
        LogError("Scene: cannot load " + file + ": the file is missing");
        return false;
    }
    return LoadSceneFromText(name, *text, file);
}

// Builds the new scene beside the current one and installs it only if no problem was found. On
// false the current scene is untouched and one error line has been logged.
bool Engine::LoadSceneFromText(std::string_view name, std::string_view jsonText, std::string_view fileLabel) {
    std::string file = fileLabel.empty() ? std::string(name) : std::string(fileLabel);
    if (loading_) {
        LogError("Scene: cannot load " + file + ": another scene is being loaded");
        return false;
    }
    // Replacing the scene now would destroy the component whose code is running.
    if (stepping_ || dispatching_ > 0) {
        LogError("Scene: cannot load " + file +
                 " inside a frame or an input handler; platform::LoadScene does it "
                 "at the end of the frame");
        return false;
    }
    Json root;
    try {
        root = Json::parse(jsonText);
    } catch (const Json::exception& e) { // a syntax error, or a number too large for a double
        LogError("Scene: cannot load " + file + ": not JSON (" + e.what() + ")");
        return false;
    }
    Problems problems;
    auto scene = std::make_unique<Scene>();
    scene->name = std::string(name);
    std::vector<Component*> created;
    // Set only after the early returns above, which therefore need not clear it. From here on, the
    // failure branch below clears it, or InstallScene does.
    loading_ = true;
    {
        SceneBuilder builder(*this, *scene, problems);
        if (!root.is_object()) {
            problems.Add("the file must hold one JSON object");
        } else {
            for (auto& [key, value] : root.items())
                if (key != "objects" && key != "components" && key != "bindings")
                    problems.Add("unknown key '" + key + "'");
            // The builder checks every type before it reads a value; this only guards against a check we missed.
            try {
                if (root.contains("objects"))
                    builder.BuildObjects(root["objects"]);
                if (root.contains("components"))
                    builder.BuildComponents(root["components"], created);
                if (root.contains("bindings"))
                    builder.BuildBindings(root["bindings"]);
            } catch (const Json::exception& e) {
                problems.Add(std::string("unreadable value (") + e.what() + ")");
            }
        }
    }
    // All problems go into one line, joined with "; ", so that a scene file can be corrected in
    // one go.
    if (!problems.list.empty()) {
        std::string line = "Scene: cannot load " + file + ": ";
        for (std::size_t i = 0; i < problems.list.size(); ++i)
            line += (i ? "; " : "") + problems.list[i];
        LogError(line);
        // This has to come before the reset, which frees the components and leaves the pointers in
        // created dangling.
        for (Component* c : created)
            c->destroyed_ = true;
        scene.reset();
        loading_ = false;
        return false;
    }
    return InstallScene(std::move(scene), std::move(created));
}

// Swaps the scenes; nothing here can refuse the new one any more. The order matters: the old
// objects are released, the new scene takes over, its components join the live list, and only then
// do components wake.
bool Engine::InstallScene(std::unique_ptr<Scene> scene, std::vector<Component*> created) {
    // Objects doomed in the old scene go first, then the old scene itself; the kept objects stay.
    DestroyPending();
    for (auto& root : scene_->roots)
        ReleaseObject(*root);
    // Must come before the assignment, which frees the old scene while live_ holds plain pointers
    // to components.
    CompactLive();
    scene_ = std::move(scene);
    // Cleared with the swap, so that a press begun in the old scene does not carry over into the
    // new one.
    pressed_ = nullptr;
    // Added at the end, so components already in the list stay ahead of the new ones.
    live_.insert(live_.end(), created.begin(), created.end());
    // Cleared before any component wakes, so the code that runs then finds the load finished.
    loading_ = false;
    // All components exist with their fields set; now each is created in file order, if its object is shown.
    for (Component* c : created)
        if (c->gameObject().activeInHierarchy())
            AwakeComponent(*c);
    // Captures itself by reference in order to recurse, so it must not outlive this function. A
    // hidden object ends the walk for its whole subtree.
    std::function<void(GameObject&)> playOnAwake = [&playOnAwake](GameObject& object) {
        if (!object.activeInHierarchy())
            return;
        if (object.audioSource() != nullptr && object.audioSource()->playOnAwake)
            object.audioSource()->Play();
        for (auto& child : object.children())
            playOnAwake(*child);
    };
    // Runs after the waking, so an object that a component has just shown or hidden is judged by
    // its new state. Sources on kept objects are not started again, as only the new scene's roots
    // are walked.
    for (auto& root : scene_->roots)
        playOnAwake(*root);
    return true;
}

} // namespace platform
