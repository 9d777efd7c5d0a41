/*
 * Holds the component types that scenes refer to by name and turns scene values into typed fields.
 * Static registration objects call RegisterComponentType; FindComponentType then finds a type by
 * name, and RegisteredNameOf leads back from the C++ type to its name. A declared field's read
 * function ends in a FieldTraits reader, and the readers below report values of the wrong kind
 * through Fail.
 */
#include "platform/ComponentRegistry.h"

#include <cmath>
#include <mutex>

namespace platform {
namespace {

// Two indexes over the same registrations; byName owns the declarations. Its std::less<> allows
// lookup by string_view without building a string.
struct Registry {
    std::map<std::string, ComponentType, std::less<>> byName;
    std::map<std::type_index, std::string> nameByType;
};

// Built on first use: registrations run from static initialisers in any order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

// Map entries do not move, so the pointer stays valid while further types are registered.
// Registering the same name again overwrites the entry it points to.
const ComponentType* FindComponentType(std::string_view name) {
    auto& registry = TheRegistry();
    auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : &found->second;
}

void RegisterComponentType(ComponentType type) {
    auto& registry = TheRegistry();
    // Has to precede the move of type below, which may empty its name.
    registry.nameByType[type.type] = type.name;
    // The key is a copy, so the stored type keeps its own name.
    std::string name = type.name;
    registry.byName.insert_or_assign(std::move(name), std::move(type));
}

const std::string& RegisteredNameOf(std::type_index type) {
    // The result is a reference whose address Component::typeName keeps, so the empty name must be
    // a lasting object too.
    static const std::string none;
    auto& registry = TheRegistry();
    auto found = registry.nameByType.find(type);
    return found == registry.nameByType.end() ? none : found->second;
}

const FieldDeclaration* ComponentType::FindField(std::string_view fieldName) const {
    for (auto& field : fields)
        if (field.name == fieldName)
            return &field;
    return nullptr;
}

const OperationDeclaration* ComponentType::FindOperation(std::string_view operationName) const {
    for (auto& operation : operations)
        if (operation.name == operationName)
            return &operation;
    return nullptr;
}

// On a wrong value, the readers for bool, numbers and text leave out untouched, so the component's
// default survives.
void FieldTraits<bool>::Read(const FieldValue& value, bool& out) {
    if (auto b = value.Boolean())
        out = *b;
    else
        value.Fail("expected true or false");
}

void FieldTraits<int>::Read(const FieldValue& value, int& out) {
    auto i = value.Integer();
    // The value arrives with 64 bits; 2147483648, for instance, is refused instead of being
    // narrowed to another number.
    if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) {
        value.Fail("expected a 32-bit whole number");
        return;
    }
    out = static_cast<int>(*i);
}

void FieldTraits<float>::Read(const FieldValue& value, float& out) {
    auto n = value.Number();
    if (!n || !std::isfinite(*n)) {
        value.Fail("expected a number");
        return;
    }
    out = static_cast<float>(*n);
}

void FieldTraits<double>::Read(const FieldValue& value, double& out) {
    auto n = value.Number();
    if (!n || !std::isfinite(*n)) {
        value.Fail("expected a number");
        return;
    }
    out = *n;
}

void FieldTraits<std::string>::Read(const FieldValue& value, std::string& out) {
    if (auto s = value.String())
        out = *s;
    else
        value.Fail("expected a text");
}

void FieldTraits<StoryAsset>::Read(const FieldValue& value, StoryAsset& out) {
    // Unlike the plain readers, the asset readers clear the field first, so null or a wrong value
    // leaves it empty.
    out = {};
    if (value.IsNull())
        return;
    auto path = value.String();
    if (!path) {
        value.Fail("expected the asset path of a story");
        return;
    }
    // AssetText reports a missing file itself. The path is then left out as well, so empty() is
    // true for the asset.
    if (auto text = value.AssetText(*path))
        out = {*path, std::move(*text)};
}

void FieldTraits<Sprite>::Read(const FieldValue& value, Sprite& out) {
    out = {};
    if (value.IsNull())
        return;
    if (auto path = value.String())
        out.path = *path;
    else
        value.Fail("expected the asset path of a sprite");
}

void FieldTraits<AudioClip>::Read(const FieldValue& value, AudioClip& out) {
    out = {};
    if (value.IsNull())
        return;
    if (auto path = value.String())
        out.path = *path;
    else
        value.Fail("expected the asset path of a clip");
}

void FieldTraits<GameObject*>::Read(const FieldValue& value, GameObject*& out) {
    // A missing object is reported by Object, so no Fail is needed here.
    out = value.IsNull() ? nullptr : value.Object();
}

} // namespace platform
