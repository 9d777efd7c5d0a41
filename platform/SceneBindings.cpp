// Scene files: the bindings of buttons and input fields to component operations with their fixed arguments.

#include "platform/ComponentRegistry.h"
#include "platform/SceneFormat.h"

namespace platform {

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

} // namespace platform
