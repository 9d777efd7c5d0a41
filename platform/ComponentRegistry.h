#pragma once
// The registry of component types by name, with the fields a scene file may set and the operations a button or input
// field may be bound to. A component registers itself in its .cpp:
//
//   static const platform::ComponentRegistration<PanelManager> registration("PanelManager", [](auto& type) {
//       type.Field("startingPanel", &PanelManager::startingPanel);
//       type.Operation("Show", &PanelManager::Show);
//   });

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace platform {

// A story asset field: the asset path and the text of the file, read when the scene loads.
struct StoryAsset {
    std::string path;
    std::string text;
    bool empty() const { return path.empty(); }
};

// A sprite named by its asset path (relative to assets/); the renderer loads the picture.
struct Sprite {
    std::string path;
    bool empty() const { return path.empty(); }
};

// One value of a scene file, as the field readers see it. Problems are reported through Fail and collected for the
// file's error line.
class FieldValue {
public:
    virtual ~FieldValue() = default;
    virtual bool IsNull() const = 0;
    virtual std::optional<std::int64_t> Integer() const = 0;
    virtual std::optional<double> Number() const = 0;
    virtual std::optional<bool> Boolean() const = 0;
    virtual std::optional<std::string> String() const = 0;
    virtual bool IsArray() const = 0;
    virtual void ForEachElement(const std::function<void(const FieldValue&)>& visit) const = 0;
    // An object reference: the path text, or {"object": path, "component": name}. Reports a missing object.
    virtual GameObject* Object() const = 0;
    virtual std::string ComponentName() const = 0;
    // The text of an asset file; reports a missing file.
    virtual std::optional<std::string> AssetText(const std::string& path) const = 0;
    virtual void Fail(const std::string& problem) const = 0;
};

// How a field type is read from a scene file. Specialise it for a record type of your own.
template <class V, class Enable = void> struct FieldTraits;

template <> struct FieldTraits<bool> { static void Read(const FieldValue& value, bool& out); };
template <> struct FieldTraits<int> { static void Read(const FieldValue& value, int& out); };
template <> struct FieldTraits<float> { static void Read(const FieldValue& value, float& out); };
template <> struct FieldTraits<double> { static void Read(const FieldValue& value, double& out); };
template <> struct FieldTraits<std::string> { static void Read(const FieldValue& value, std::string& out); };
template <> struct FieldTraits<StoryAsset> { static void Read(const FieldValue& value, StoryAsset& out); };
template <> struct FieldTraits<Sprite> { static void Read(const FieldValue& value, Sprite& out); };
template <> struct FieldTraits<AudioClip> { static void Read(const FieldValue& value, AudioClip& out); };
template <> struct FieldTraits<GameObject*> { static void Read(const FieldValue& value, GameObject*& out); };

// A visual part of the referenced object: Text*, Image*, Button*, InputField*, Animator*, AudioSource*, Camera*.
template <class Part> struct PartReader {
    static void Read(const FieldValue& value, Part*& out, Part* (GameObject::*get)() const, const char* what) {
        out = nullptr;
        if (value.IsNull())
            return;
        GameObject* object = value.Object();
        if (object == nullptr)
            return;
        out = (object->*get)();
        if (out == nullptr)
            value.Fail(std::string("object '") + object->Path() + "' has no " + what);
    }
};
template <> struct FieldTraits<Text*> {
    static void Read(const FieldValue& v, Text*& out) { PartReader<Text>::Read(v, out, &GameObject::text, "text"); }
};
template <> struct FieldTraits<Image*> {
    static void Read(const FieldValue& v, Image*& out) { PartReader<Image>::Read(v, out, &GameObject::image, "image"); }
};
template <> struct FieldTraits<Button*> {
    static void Read(const FieldValue& v, Button*& out) {
        PartReader<Button>::Read(v, out, &GameObject::button, "button");
    }
};
template <> struct FieldTraits<InputField*> {
    static void Read(const FieldValue& v, InputField*& out) {
        PartReader<InputField>::Read(v, out, &GameObject::inputField, "inputField");
    }
};
template <> struct FieldTraits<Animator*> {
    static void Read(const FieldValue& v, Animator*& out) {
        PartReader<Animator>::Read(v, out, &GameObject::animator, "animator");
    }
};
template <> struct FieldTraits<AudioSource*> {
    static void Read(const FieldValue& v, AudioSource*& out) {
        PartReader<AudioSource>::Read(v, out, &GameObject::audioSource, "audioSource");
    }
};
template <> struct FieldTraits<Camera*> {
    static void Read(const FieldValue& v, Camera*& out) {
        PartReader<Camera>::Read(v, out, &GameObject::camera, "camera");
    }
};

const std::string& RegisteredNameOf(std::type_index type);

// A component of the referenced object: the first of type U, or the one named by "component".
template <class U> struct FieldTraits<U*, std::enable_if_t<std::is_base_of_v<Component, U>>> {
    static void Read(const FieldValue& value, U*& out) {
        out = nullptr;
        if (value.IsNull())
            return;
        GameObject* object = value.Object();
        if (object == nullptr)
            return;
        std::string wanted = value.ComponentName();
        for (auto& component : object->components()) {
            auto* typed = dynamic_cast<U*>(component.get());
            if (typed != nullptr && (wanted.empty() || component->typeName() == wanted)) {
                out = typed;
                return;
            }
        }
        const std::string& name = wanted.empty() ? RegisteredNameOf(typeid(U)) : wanted;
        value.Fail("object '" + object->Path() + "' has no component " + (name.empty() ? "of the field's type" : name));
    }
};

template <class E> struct FieldTraits<std::vector<E>> {
    static void Read(const FieldValue& value, std::vector<E>& out) {
        if (!value.IsArray()) {
            value.Fail("expected an array");
            return;
        }
        out.clear();
        value.ForEachElement([&out](const FieldValue& element) {
            E item{};
            FieldTraits<E>::Read(element, item);
            out.push_back(std::move(item));
        });
    }
};

// The fixed argument of a binding, or the text an input field passes on.
using BoundArgument = std::variant<std::monostate, int, float, bool, std::string>;
enum class ArgumentKind { None, Int, Float, Bool, String };

struct FieldDeclaration {
    std::string name;
    std::function<void(Component&, const FieldValue&)> read;
};

struct OperationDeclaration {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    std::function<void(Component&, const BoundArgument&)> call;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldDeclaration> fields;
    std::vector<OperationDeclaration> operations;
    const FieldDeclaration* FindField(std::string_view fieldName) const;
    const OperationDeclaration* FindOperation(std::string_view operationName) const;
};

// nullptr when no type has that name.
const ComponentType* FindComponentType(std::string_view name);
void RegisterComponentType(ComponentType type);

template <class T> class ComponentDeclaration {
public:
    explicit ComponentDeclaration(ComponentType& type) : type_(type) {}

    template <class V> void Field(std::string name, V T::*member) {
        type_.fields.push_back({std::move(name), [member](Component& component, const FieldValue& value) {
                                    FieldTraits<V>::Read(value, static_cast<T&>(component).*member);
                                }});
    }

    void Operation(std::string name, void (T::*method)()) {
        Add(std::move(name), ArgumentKind::None, [method](T& c, const BoundArgument&) { (c.*method)(); });
    }
    void Operation(std::string name, void (T::*method)(int)) {
        Add(std::move(name), ArgumentKind::Int, [method](T& c, const BoundArgument& a) { (c.*method)(AsInt(a)); });
    }
    void Operation(std::string name, void (T::*method)(float)) {
        Add(std::move(name), ArgumentKind::Float, [method](T& c, const BoundArgument& a) { (c.*method)(AsFloat(a)); });
    }
    void Operation(std::string name, void (T::*method)(bool)) {
        Add(std::move(name), ArgumentKind::Bool, [method](T& c, const BoundArgument& a) { (c.*method)(AsBool(a)); });
    }
    void Operation(std::string name, void (T::*method)(std::string)) {
        Add(std::move(name), ArgumentKind::String,
            [method](T& c, const BoundArgument& a) { (c.*method)(AsString(a)); });
    }
    void Operation(std::string name, void (T::*method)(const std::string&)) {
        Add(std::move(name), ArgumentKind::String,
            [method](T& c, const BoundArgument& a) { (c.*method)(AsString(a)); });
    }

private:
    static int AsInt(const BoundArgument& a) { return std::holds_alternative<int>(a) ? std::get<int>(a) : 0; }
    static float AsFloat(const BoundArgument& a) {
        return std::holds_alternative<float>(a) ? std::get<float>(a) : static_cast<float>(AsInt(a));
    }
    static bool AsBool(const BoundArgument& a) { return std::holds_alternative<bool>(a) && std::get<bool>(a); }
    static std::string AsString(const BoundArgument& a) {
        return std::holds_alternative<std::string>(a) ? std::get<std::string>(a) : std::string();
    }
    template <class F> void Add(std::string name, ArgumentKind kind, F call) {
        type_.operations.push_back({std::move(name), kind, [call](Component& component, const BoundArgument& a) {
                                        call(static_cast<T&>(component), a);
                                    }});
    }
    ComponentType& type_;
};

template <class T> class ComponentRegistration {
public:
    template <class Declare> ComponentRegistration(std::string name, Declare declare) {
        ComponentType type;
        type.name = std::move(name);
        type.type = typeid(T);
        type.create = [] { return std::make_unique<T>(); };
        ComponentDeclaration<T> declaration(type);
        declare(declaration);
        RegisterComponentType(std::move(type));
    }
    explicit ComponentRegistration(std::string name) : ComponentRegistration(std::move(name), [](auto&) {}) {}
};

} // namespace platform
