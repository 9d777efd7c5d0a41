// Scene files: the bindings of buttons and input fields to component operations with their fixed arguments.

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneFormat.h"

#include <memory>

namespace platform {

namespace {

// The fixed argument of a binding as the operation wants it; false when it does not fit.
bool ArgumentFor(ArgumentKind kind, const Json* argument, BoundArgument& out) {
    // The argument must match the kind: None refuses an argument that is present, the other kinds
    // refuse a missing one. out is written only on success, so for None the caller's
    // default-constructed value stays as it was.
    switch (kind) {
    case ArgumentKind::None:
        return argument == nullptr;
    case ArgumentKind::Int:
        // The test looks at how the number is stored in the JSON, so 2 passes and 2.0 is refused.
        if (argument == nullptr || !argument->is_number_integer())
            return false;
        out = argument->get<int>();
        return true;
    case ArgumentKind::Float:
        // Whole numbers pass as well: 2 arrives as 2.0f.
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

// These words complete the error line "the operation takes ...". A new kind needs a phrase here
// and a case in ArgumentFor.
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

// The component a binding calls. A button may outlive it: the component's object can be destroyed while the button
// stays, and a manager kept across scene loads destroys the copy that a later scene brings (the scene's buttons were
// bound to that copy). The target is then the kept component of the same type, if one lives, else the call is
// dropped with one warning line.
class BoundTarget {
public:
    BoundTarget(Component& component, std::string label)
        : component_(&component), life_(component.lifeToken()), typeName_(component.typeName()),
          label_(std::move(label)) {}

    // Gives the component to call now, or null when the call must be dropped. It is looked up at
    // each call and not fixed at load time, because the target can go away between two clicks.
    Component* Reach() {
        // The token must be tested first: once it has expired, component_ may point at freed
        // memory, and the short circuit keeps isDestroyed from reading it. The second test catches
        // a component that is marked destroyed but still in memory.
        if (!life_.expired() && !component_->isDestroyed())
            return component_;
        Engine* engine = Engine::Current();
        Component* kept = engine != nullptr ? engine->FindKeptComponent(typeName_) : nullptr;
        if (kept != nullptr) {
            // The kept component replaces the old target together with its token, so later calls
            // pass the test above without a new search.
            component_ = kept;
            life_ = kept->lifeToken();
            return kept;
        }
        // warned_ is not set back, so a binding logs this once however often its button is
        // clicked.
        if (!warned_) {
            warned_ = true;
            LogWarning("Scene: " + label_ + ": its " + typeName_ + " is gone; the call is dropped");
        }
        return nullptr;
    }

private:
    Component* component_;
    // Weak, so that the binding can watch the component's life without prolonging it.
    std::weak_ptr<const int> life_;
    // A copy, because the search for a kept component needs the name after the original component
    // is gone.
    std::string typeName_;
    std::string label_;
    bool warned_ = false;
};

} // namespace

// Runs after BuildObjects and BuildComponents, since it looks up finished objects and components.
// A bad binding is reported and skipped, and the loop goes on, so that one load lists the problems
// of all entries. The handlers capture copies of what they need from the JSON, which is gone by
// the time they run.
void SceneBuilder::BuildBindings(const Json& bindings) {
    if (!bindings.is_array()) {
        Add("'bindings' must be an array");
        return;
    }
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Json& b = bindings[i];
        std::string label = "bindings[" + std::to_string(i) + "]";
        // A missing key, a value that is not text and an entry that is not an object all give an
        // empty string, so the single check below covers them.
        auto text = [&b](const char* key) {
            return b.is_object() && b.contains(key) && b[key].is_string() ? b[key].get<std::string>() : std::string();
        };
        std::string from = text("object"), event = text("event"), to = text("target"),
                    componentName = text("component"), operationName = text("operation");
        if (from.empty() || event.empty() || to.empty() || operationName.empty()) {
            Add(label + ": needs \"object\", \"event\", \"target\" and \"operation\"");
            continue;
        }
        // At least four keys were read as text, so b is known to be an object here.
        for (auto& [key, value] : b.items())
            if (key != "object" && key != "event" && key != "target" && key != "component" && key != "operation" &&
                key != "argument")
                Add(label + ": unknown key '" + key + "'");
        // From here on the label names the binding itself, for example "Menu/Play: click ->
        // Shop.ShopView.Open", or "Menu/Play: click -> Shop.SetActive" without a component. The
        // handlers keep it for their warnings.
        label = from + ": " + event + " -> " + to + (componentName.empty() ? "" : "." + componentName) + "." +
                operationName;
        // The source is looked up in the new scene alone, while Resolve also finds kept objects as
        // targets.
        GameObject* source = scene_.Find(from);
        GameObject* target = Resolve(to);
        if (source == nullptr)
            Add(label + ": no object '" + from + "'");
        if (target == nullptr)
            Add(label + ": no object '" + to + "'");
        if (source == nullptr || target == nullptr)
            continue;
        // Null means that the key is absent. The pointer leads into the JSON and must not be
        // captured by a handler.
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
            // The life token is checked before target is touched, as the pointer may dangle by
            // then. Unlike a component target, a lost object is not replaced by a kept one, and
            // the warning comes at each call. std::get<bool> holds because kind is Bool, so only a
            // fixed bool gets through below.
            call = [target, life = target->lifeToken(), label](const BoundArgument& a) {
                if (life.expired() || target->pendingDestroy()) {
                    LogWarning("Scene: " + label + ": the object is gone; the call is dropped");
                    return;
                }
                target->SetActive(std::get<bool>(a));
            };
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
            // Shared, because std::function copies its captures: all copies of the call then see
            // the same new target and the same warned_ flag.
            auto bound = std::make_shared<BoundTarget>(*component, label);
            call = [bound, invoke](const BoundArgument& a) {
                if (Component* reached = bound->Reach())
                    invoke(*reached, a);
            };
        }

        if (event == "click") {
            // The argument is checked now, at load time, so that a wrong one stops the load
            // instead of failing at a click.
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
            // Here the new text is ignored: the operation gets its fixed argument at each change,
            // or the default-constructed value if it takes none.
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
