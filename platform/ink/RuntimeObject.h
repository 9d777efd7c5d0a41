#pragma once
// The base of every piece of compiled story content, and the smallest kinds of content (values, glue, old-style tags,
// void). The story steps through these; one kind tag per object lets it dispatch without virtual calls.

#include "platform/ink/Value.h"

#include <string>

namespace platform::ink {

class Container;

enum class ObjectKind {
    Container,
    Value,
    ControlCommand,
    NativeFunctionCall,
    Divert,
    ChoicePoint,
    VariableReference,
    VariableAssignment,
    Glue,
    Tag,
    Void,
};

class RuntimeObject {
public:
    explicit RuntimeObject(ObjectKind objectKind) : kind(objectKind) {}
    virtual ~RuntimeObject() = default;
    RuntimeObject(const RuntimeObject&) = delete;
    RuntimeObject& operator=(const RuntimeObject&) = delete;

    // The dotted path from the root, names where the content has one and indices elsewhere.
    std::string path() const;

    ObjectKind kind;
    // Containers, diverts, choice points and variable reads and writes know their place. Commands, operators and
    // literal values are shared between all the places they appear and have neither.
    Container* parent = nullptr;
    int indexInParent = -1; // -1 for content that is only reachable by name
};

// A literal value in the content: text, a number, a divert target, a variable pointer, a list.
class ValueObject : public RuntimeObject {
public:
    explicit ValueObject(Value v) : RuntimeObject(ObjectKind::Value), value(std::move(v)) {}
    Value value;
};

} // namespace platform::ink
