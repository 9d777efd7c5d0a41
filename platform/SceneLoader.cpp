// Scene files: reading the JSON of assets/scenes/<Name>.json into a new scene, checking every object, field and
// binding, and installing it in place of the current one only when nothing was wrong.

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace platform {

using Json = nlohmann::ordered_json;

namespace {

struct Problems {
    std::vector<std::string> list;
    void Add(std::string problem) { list.push_back(std::move(problem)); }
};

std::string Describe(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// ---- Reading the visual parts ----------------------------------------------------------------------------------

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with parts from 0 to 1.
bool ReadColor(const Json& value, Color& out) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return false;
        float parts[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int high = HexDigit(s[1 + i * 2]), low = HexDigit(s[2 + i * 2]);
            if (high < 0 || low < 0)
                return false;
            parts[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float parts[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number())
                return false;
            parts[i] = value[i].get<float>();
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    return false;
}

// Checked reading of one part's keys: every key must be known and of the right type.
class PartReader {
public:
    PartReader(const Json& object, std::string where, Problems& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {
        if (!object_.is_object())
            problems_.Add(where_ + ": expected an object");
    }
    ~PartReader() {
        if (!object_.is_object())
            return;
        for (auto& [key, value] : object_.items())
            if (std::find(known_.begin(), known_.end(), key) == known_.end())
                problems_.Add(where_ + ": unknown key '" + key + "'");
    }
    const Json* Get(const char* key) {
        known_.push_back(key);
        if (!object_.is_object())
            return nullptr;
        auto found = object_.find(key);
        return found == object_.end() ? nullptr : &*found;
    }
    void Bool(const char* key, bool& out) {
        if (const Json* v = Get(key))
            v->is_boolean() ? void(out = v->get<bool>()) : Bad(key, "true or false");
    }
    void Number(const char* key, float& out) {
        if (const Json* v = Get(key))
            v->is_number() ? void(out = v->get<float>()) : Bad(key, "a number");
    }
    void Int(const char* key, int& out) {
        if (const Json* v = Get(key))
            v->is_number_integer() ? void(out = v->get<int>()) : Bad(key, "a whole number");
    }
    void String(const char* key, std::string& out) {
        if (const Json* v = Get(key))
            v->is_string() ? void(out = v->get<std::string>()) : Bad(key, "a text");
    }
    void ColorValue(const char* key, Color& out) {
        if (const Json* v = Get(key))
            if (!ReadColor(*v, out))
                Bad(key, "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
    }
    void Pair(const char* key, float& x, float& y) {
        if (const Json* v = Get(key)) {
            if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
                x = (*v)[0].get<float>();
                y = (*v)[1].get<float>();
            } else {
                Bad(key, "[x, y]");
            }
        }
    }
    void Bad(const char* key, const char* expected) { problems_.Add(where_ + ": '" + key + "' must be " + expected); }

private:
    const Json& object_;
    std::string where_;
    Problems& problems_;
    std::vector<std::string> known_;
};

void ReadLayout(const Json& value, const std::string& where, GameObject& object, Problems& problems) {
    PartReader r(value, where + ": layout", problems);
    Layout& l = object.layout;
    r.Pair("anchorMin", l.anchorMinX, l.anchorMinY);
    r.Pair("anchorMax", l.anchorMaxX, l.anchorMaxY);
    r.Pair("offsetMin", l.offsetMinX, l.offsetMinY);
    r.Pair("offsetMax", l.offsetMaxX, l.offsetMaxY);
}

// A fixed rectangle at the parent's top left corner.
void ReadRect(const Json& value, const std::string& where, GameObject& object, Problems& problems) {
    PartReader r(value, where + ": rect", problems);
    float x = 0, y = 0, width = 0, height = 0;
    r.Number("x", x);
    r.Number("y", y);
    r.Number("width", width);
    r.Number("height", height);
    object.layout = Layout{0, 0, 0, 0, x, y, x + width, y + height};
}

void ReadText(const Json& value, const std::string& where, Text& text, Problems& problems) {
    PartReader r(value, where + ": text", problems);
    r.String("text", text.text);
    r.ColorValue("color", text.color);
    r.Bool("bold", text.bold);
    r.Bool("strikethrough", text.strikethrough);
    r.Number("size", text.fontSize);
    std::string alignment;
    r.String("alignment", alignment);
    if (alignment == "center")
        text.alignment = TextAlignment::Center;
    else if (alignment == "right")
        text.alignment = TextAlignment::Right;
    else if (!alignment.empty() && alignment != "left")
        r.Bad("alignment", "\"left\", \"center\" or \"right\"");
}

void ReadAnimator(const Json& value, const std::string& where, Animator& animator, Problems& problems) {
    PartReader r(value, where + ": animator", problems);
    if (const Json* states = r.Get("states")) {
        if (!states->is_object()) {
            r.Bad("states", "an object of state names and lengths in seconds");
        } else {
            for (auto& [name, length] : states->items()) {
                if (!length.is_number() || length.get<double>() < 0 || !std::isfinite(length.get<double>()))
                    problems.Add(where + ": animator: state '" + name + "' needs a length in seconds");
                else
                    animator.states.push_back({name, length.get<float>()});
            }
        }
    }
    std::string initial = animator.states.empty() ? std::string() : animator.states.front().name;
    r.String("state", initial);
    if (!initial.empty() && !animator.HasState(initial))
        problems.Add(where + ": animator: the initial state '" + initial + "' is not among its states");
    animator.SetInitialState(initial);
}

void ReadObjectParts(const Json& entry, const std::string& path, GameObject& object, Problems& problems) {
    PartReader r(entry, path, problems);
    r.Get("path");
    bool active = true;
    r.Bool("active", active);
    object.SetActive(active); // no component exists yet, so nothing is created here
    if (const Json* v = r.Get("layout"))
        ReadLayout(*v, path, object, problems);
    if (const Json* v = r.Get("rect"))
        ReadRect(*v, path, object, problems);
    if (const Json* v = r.Get("text"))
        ReadText(*v, path, object.AddText(), problems);
    if (const Json* v = r.Get("image")) {
        PartReader p(*v, path + ": image", problems);
        Image& image = object.AddImage();
        p.String("sprite", image.sprite);
        p.ColorValue("color", image.color);
    }
    if (const Json* v = r.Get("panel")) {
        PartReader p(*v, path + ": panel", problems);
        Panel& panel = object.AddPanel();
        p.ColorValue("color", panel.color);
        p.Number("cornerRadius", panel.cornerRadius);
    }
    if (const Json* v = r.Get("button")) {
        PartReader p(*v, path + ": button", problems);
        p.Bool("interactable", object.AddButton().interactable);
    }
    if (const Json* v = r.Get("inputField")) {
        PartReader p(*v, path + ": inputField", problems);
        InputField& field = object.AddInputField();
        std::string text, contentType;
        p.String("text", text);
        field.SetTextWithoutNotify(text);
        p.Int("characterLimit", field.characterLimit);
        p.String("contentType", contentType);
        if (contentType == "integer")
            field.contentType = ContentType::IntegerNumber;
        else if (!contentType.empty() && contentType != "standard")
            p.Bad("contentType", "\"standard\" or \"integer\"");
    }
    if (const Json* v = r.Get("animator"))
        ReadAnimator(*v, path, object.AddAnimator(), problems);
    if (const Json* v = r.Get("audioSource")) {
        PartReader p(*v, path + ": audioSource", problems);
        AudioSource& source = object.AddAudioSource();
        p.String("clip", source.clip.path);
        p.Number("volume", source.volume);
        p.Bool("mute", source.mute);
        p.Bool("loop", source.loop);
        p.Bool("playOnAwake", source.playOnAwake);
    }
    if (const Json* v = r.Get("camera")) {
        PartReader p(*v, path + ": camera", problems);
        Camera& camera = object.AddCamera();
        p.ColorValue("clearColor", camera.clearColor);
        p.Bool("main", camera.isMain);
        if (const Json* vp = p.Get("viewport")) {
            if (vp->is_array() && vp->size() == 4 &&
                std::all_of(vp->begin(), vp->end(), [](const Json& n) { return n.is_number(); }))
                camera.viewport = {(*vp)[0].get<float>(), (*vp)[1].get<float>(), (*vp)[2].get<float>(),
                                   (*vp)[3].get<float>()};
            else
                p.Bad("viewport", "[x, y, width, height]");
        }
    }
}

} // namespace

// ---- Field values over the JSON --------------------------------------------------------------------------------

class SceneBuilder {
public:
    SceneBuilder(Engine& engine, Scene& scene, Problems& problems)
        : engine_(engine), scene_(scene), problems_(problems) {}

    GameObject* Resolve(const std::string& path) const {
        if (GameObject* found = scene_.Find(path))
            return found;
        return engine_.kept_->Find(path);
    }
    std::optional<std::string> Asset(const std::string& path) const { return engine_.ReadAsset(path); }
    void Add(std::string problem) const { problems_.Add(std::move(problem)); }

    void BuildObjects(const Json& objects);
    void BuildComponents(const Json& components, std::vector<Component*>& created);
    void BuildBindings(const Json& bindings);

private:
    Engine& engine_;
    Scene& scene_;
    Problems& problems_;
};

namespace {

class JsonFieldValue : public FieldValue {
public:
    JsonFieldValue(const Json& value, const SceneBuilder& builder, std::string where)
        : value_(value), builder_(builder), where_(std::move(where)) {}

    bool IsNull() const override { return value_.is_null(); }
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
    void ForEachElement(const std::function<void(const FieldValue&)>& visit) const override {
        if (!value_.is_array())
            return;
        for (std::size_t i = 0; i < value_.size(); ++i)
            visit(JsonFieldValue(value_[i], builder_, where_ + "[" + std::to_string(i) + "]"));
    }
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
    void Fail(const std::string& problem) const override { builder_.Add(where_ + ": " + problem); }

private:
    const Json& value_;
    const SceneBuilder& builder_;
    std::string where_;
};

bool ValidPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/')
        return false;
    return path.find("//") == std::string::npos;
}

} // namespace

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
        if (scene_.Find(path) != nullptr) {
            Add(path + ": defined twice");
            continue;
        }
        auto slash = path.rfind('/');
        GameObject* object = nullptr;
        if (slash == std::string::npos) {
            scene_.roots.push_back(std::make_unique<GameObject>(path));
            object = scene_.roots.back().get();
        } else {
            GameObject* parent = scene_.Find(path.substr(0, slash));
            if (parent == nullptr) {
                Add(path + ": its parent must be listed before it");
                continue;
            }
            object = &parent->CreateChild(path.substr(slash + 1));
        }
        ReadObjectParts(entry, path, *object, problems_);
    }
}

void SceneBuilder::BuildComponents(const Json& components, std::vector<Component*>& created) {
    if (!components.is_array()) {
        Add("'components' must be an array");
        return;
    }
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
        GameObject* object = scene_.Find(path);
        const ComponentType* type = FindComponentType(typeName);
        if (object == nullptr)
            Add(label + ": no object '" + path + "'");
        if (type == nullptr)
            Add(path + ": unknown component '" + typeName + "'");
        for (auto& [key, value] : entry.items())
            if (key != "object" && key != "type" && key != "fields" && key != "enabled")
                Add(path + ": " + typeName + ": unknown key '" + key + "'");
        if (object == nullptr || type == nullptr)
            continue;
        auto component = type->create();
        if (entry.contains("enabled")) {
            if (entry["enabled"].is_boolean())
                component->enabled = entry["enabled"].get<bool>();
            else
                Add(path + ": " + typeName + ": 'enabled' must be true or false");
        }
        Component* raw = component.get();
        object->Attach(std::move(component));
        created.push_back(raw);
        const Json* fields = entry.contains("fields") ? &entry["fields"] : nullptr;
        if (fields != nullptr && !fields->is_object()) {
            Add(path + ": " + typeName + ": 'fields' must be an object");
            fields = nullptr;
        }
        pending.push_back({raw, type, fields, path + ": " + typeName});
    }
    for (auto& p : pending) {
        if (p.fields == nullptr)
            continue;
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

namespace {

// The fixed argument of a binding as the operation wants it; false when it does not fit.
bool ArgumentFor(ArgumentKind kind, const Json* argument, BoundArgument& out) {
    switch (kind) {
    case ArgumentKind::None:
        return argument == nullptr;
    case ArgumentKind::Int:
        if (argument == nullptr || !argument->is_number_integer())
            return false;
        out = argument->get<int>();
        return true;
    case ArgumentKind::Float:
        if (argument == nullptr || !argument->is_number())
            return false;
        out = argument->get<float>();
        return true;
    case ArgumentKind::Bool:
        if (argument == nullptr || !argument->is_boolean())
            return false;
        out = argument->get<bool>();
        return true;
    case ArgumentKind::String:
        if (argument == nullptr || !argument->is_string())
            return false;
        out = argument->get<std::string>();
        return true;
    }
    return false;
}

const char* KindName(ArgumentKind kind) {
    switch (kind) {
    case ArgumentKind::None:
        return "no argument";
    case ArgumentKind::Int:
        return "a whole number argument";
    case ArgumentKind::Float:
        return "a number argument";
    case ArgumentKind::Bool:
        return "a true/false argument";
    case ArgumentKind::String:
        return "a text argument";
    }
    return "";
}

} // namespace

void SceneBuilder::BuildBindings(const Json& bindings) {
    if (!bindings.is_array()) {
        Add("'bindings' must be an array");
        return;
    }
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Json& b = bindings[i];
        std::string label = "bindings[" + std::to_string(i) + "]";
        auto text = [&b](const char* key) {
            return b.is_object() && b.contains(key) && b[key].is_string() ? b[key].get<std::string>() : std::string();
        };
        std::string from = text("object"), event = text("event"), to = text("target"),
                    componentName = text("component"), operationName = text("operation");
        if (from.empty() || event.empty() || to.empty() || operationName.empty()) {
            Add(label + ": needs \"object\", \"event\", \"target\" and \"operation\"");
            continue;
        }
        for (auto& [key, value] : b.items())
            if (key != "object" && key != "event" && key != "target" && key != "component" && key != "operation" &&
                key != "argument")
                Add(label + ": unknown key '" + key + "'");
        label = from + ": " + event + " -> " + to + (componentName.empty() ? "" : "." + componentName) + "." +
                operationName;
        GameObject* source = scene_.Find(from);
        GameObject* target = Resolve(to);
        if (source == nullptr)
            Add(label + ": no object '" + from + "'");
        if (target == nullptr)
            Add(label + ": no object '" + to + "'");
        if (source == nullptr || target == nullptr)
            continue;
        const Json* argument = b.contains("argument") ? &b["argument"] : nullptr;

        std::function<void(const BoundArgument&)> call;
        ArgumentKind kind = ArgumentKind::None;
        if (componentName.empty()) {
            // The object's own SetActive, for panels that a button simply shows or hides.
            if (operationName != "SetActive") {
                Add(label + ": an operation without \"component\" must be SetActive");
                continue;
            }
            kind = ArgumentKind::Bool;
            call = [target](const BoundArgument& a) { target->SetActive(std::get<bool>(a)); };
        } else {
            Component* component = target->GetComponentByType(componentName);
            const ComponentType* type = FindComponentType(componentName);
            const OperationDeclaration* operation = type ? type->FindOperation(operationName) : nullptr;
            if (component == nullptr) {
                Add(label + ": object '" + to + "' has no component " + componentName);
                continue;
            }
            if (operation == nullptr) {
                Add(label + ": " + componentName + " has no operation '" + operationName + "'");
                continue;
            }
            kind = operation->argument;
            auto invoke = operation->call;
            call = [component, invoke](const BoundArgument& a) {
                if (!component->isDestroyed())
                    invoke(*component, a);
            };
        }

        if (event == "click") {
            BoundArgument fixed;
            if (!ArgumentFor(kind, argument, fixed)) {
                Add(label + ": the operation takes " + KindName(kind));
                continue;
            }
            if (source->button() == nullptr) {
                Add(label + ": object '" + from + "' has no button");
                continue;
            }
            source->button()->onClick.push_back([call, fixed] { call(fixed); });
        } else if (event == "valueChanged") {
            if (source->inputField() == nullptr) {
                Add(label + ": object '" + from + "' has no inputField");
                continue;
            }
            // A text operation without a fixed argument receives the new text.
            if (kind == ArgumentKind::String && argument == nullptr) {
                source->inputField()->onValueChanged.push_back([call](const std::string& t) { call(t); });
                continue;
            }
            BoundArgument fixed;
            if (!ArgumentFor(kind, argument, fixed)) {
                Add(label + ": the operation takes " + KindName(kind));
                continue;
            }
            source->inputField()->onValueChanged.push_back([call, fixed](const std::string&) { call(fixed); });
        } else {
            Add(label + ": unknown event '" + event + "' (\"click\" or \"valueChanged\")");
        }
    }
}

// ---- Loading ---------------------------------------------------------------------------------------------------

bool Engine::LoadSceneNow(std::string_view name) {
    std::string file = "scenes/" + std::string(name) + ".json";
    auto text = ReadAsset(file);
    if (!text) {
        LogError("Scene: cannot load " + file + ": the file is missing");
        return false;
    }
    return LoadSceneFromText(name, *text, file);
}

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
    if (!problems.list.empty()) {
        std::string line = "Scene: cannot load " + file + ": ";
        for (std::size_t i = 0; i < problems.list.size(); ++i)
            line += (i ? "; " : "") + problems.list[i];
        LogError(line);
        for (Component* c : created)
            c->destroyed_ = true;
        scene.reset();
        loading_ = false;
        return false;
    }
    return InstallScene(std::move(scene), std::move(created));
}

bool Engine::InstallScene(std::unique_ptr<Scene> scene, std::vector<Component*> created) {
    // Objects doomed in the old scene go first, then the old scene itself; the kept objects stay.
    DestroyPending();
    for (auto& root : scene_->roots)
        ReleaseObject(*root);
    CompactLive();
    scene_ = std::move(scene);
    pressed_ = nullptr;
    live_.insert(live_.end(), created.begin(), created.end());
    loading_ = false;
    // All components exist with their fields set; now each is created in file order, if its object is shown.
    for (Component* c : created)
        if (c->gameObject().activeInHierarchy())
            AwakeComponent(*c);
    std::function<void(GameObject&)> playOnAwake = [&playOnAwake](GameObject& object) {
        if (!object.activeInHierarchy())
            return;
        if (object.audioSource() != nullptr && object.audioSource()->playOnAwake)
            object.audioSource()->Play();
        for (auto& child : object.children())
            playOnAwake(*child);
    };
    for (auto& root : scene_->roots)
        playOnAwake(*root);
    return true;
}

} // namespace platform
