/*
 * Turns compiled ink JSON into a tree of runtime objects held by a LoadedStory. Load checks the
 * version and reads the list definitions, then Builder walks the root array recursively: Convert
 * picks a handler by JSON type, and nested arrays come back through ConvertContainer. The first
 * failure is kept in Builder::error and stops the walk, and Load returns it with a prefix.
 * AssignIds runs last, because the ids and paths it gives the containers depend on names and
 * indices set during the build.
 */
#include "platform/ink/JsonLoader.h"

#include "platform/ink/ChoicePoint.h"
#include "platform/ink/ControlCommand.h"
#include "platform/ink/Divert.h"
#include "platform/ink/NativeFunctionCall.h"
#include "platform/ink/VariableAssignment.h"
#include "platform/ink/VariableReference.h"

#include <algorithm>
#include <simdjson.h>
#include <unordered_map>

namespace platform::ink {

namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

// Versions 18 to 21 load: 18, 19 and 20 add a warning, while 17 and 22 are refused.
constexpr int CURRENT_VERSION = 21;
constexpr int MINIMUM_VERSION = 18;

// Works for one load. It refers to the LoadedStory and caches pointers to objects made in that
// story's arena, so a Builder must not outlive its story or be reused for another.
class Builder {
public:
    explicit Builder(LoadedStory& story) : story_(story) {}

    RuntimeObject* Convert(element e);
    Container* ConvertContainer(array a);
    std::optional<std::string> error;

private:
    template <typename T, typename... Args> T* Make(Args&&... args) {
        return story_.objects.Make<T>(std::forward<Args>(args)...);
    }
    // Returns nullptr so that a converter can write `return Fail(...)`. The first message is kept,
    // since that is the one nearest the cause; later calls leave it alone.
    RuntimeObject* Fail(std::string message) {
        if (!error)
            error = std::move(message);
        return nullptr;
    }
    RuntimeObject* ConvertString(std::string_view s);
    RuntimeObject* ConvertObject(object o);
    RuntimeObject* ConvertList(object o, element listContent);

    // Commands, operators and literal values carry no identity (nothing asks for their parent), so one object
    // serves every place they appear: most of a story's content, loaded once.
    RuntimeObject* SharedValue(Value value);
    RuntimeObject* SharedText(std::string_view text);

    LoadedStory& story_;
    std::unordered_map<int, RuntimeObject*> commands_;
    std::unordered_map<std::string_view, RuntimeObject*> natives_;
    std::unordered_map<std::string, RuntimeObject*> texts_;
    std::unordered_map<int64_t, RuntimeObject*> ints_;
    RuntimeObject* glue_ = nullptr;
    RuntimeObject* void_ = nullptr;
};

// The key is the final text without its '^' prefix, so "\n" and "^\n" in the JSON end up as the
// same object.
RuntimeObject* Builder::SharedText(std::string_view text) {
    auto found = texts_.find(std::string(text));
    if (found != texts_.end())
        return found->second;
    RuntimeObject* object = Make<ValueObject>(Value::String(std::string(text)));
    texts_.emplace(std::string(text), object);
    return object;
}

// Ints are cached by value; a value of another type gets a new object on each call.
RuntimeObject* Builder::SharedValue(Value value) {
    if (value.type() == ValueType::Int) {
        auto found = ints_.find(value.asInt());
        if (found != ints_.end())
            return found->second;
        RuntimeObject* object = Make<ValueObject>(value);
        ints_.emplace(value.asInt(), object);
        return object;
    }
    return Make<ValueObject>(std::move(value));
}

// Cuts the minified JSON to 80 bytes, so that an error about a large container does not carry the
// whole container in its message.
std::string Snippet(element e) {
    std::string text = simdjson::minify(e);
    if (text.size() > 80)
        text = text.substr(0, 80) + "...";
    return text;
}

// Dispatches on the JSON type. simdjson's get returns an error code, where nonzero means failure,
// so each `if (e.get(x)) break;` leads to the "unknown token" failure at the end. Once an error is
// set nothing more is converted, and nullptr passes up through the callers.
RuntimeObject* Builder::Convert(element e) {
    if (error)
        return nullptr;
    int64_t i = 0;
    double d = 0;
    bool b = false;
    std::string_view s;
    array a;
    object o;
    switch (e.type()) {
    case element_type::INT64:
        if (e.get(i))
            break;
        return SharedValue(Value::Int(i));
    // simdjson reports this type for integers above the int64 maximum, such as
    // 9223372036854775808, which an ink Int cannot hold.
    case element_type::UINT64:
        return Fail("number out of range: " + Snippet(e));
    // The way the number is written decides its type: 2 loads as an Int and 2.0 as a Float,
    // narrowed from double to float.
    case element_type::DOUBLE:
        if (e.get(d))
            break;
        return Make<ValueObject>(Value::Float(static_cast<float>(d)));
    case element_type::BOOL:
        if (e.get(b))
            break;
        return Make<ValueObject>(Value::Bool(b));
    case element_type::STRING:
        if (e.get(s))
            break;
        return ConvertString(s);
    case element_type::ARRAY:
        if (e.get(a))
            break;
        return ConvertContainer(a);
    case element_type::OBJECT:
        if (e.get(o))
            break;
        return ConvertObject(o);
    case element_type::NULL_VALUE:
        return Fail("unexpected null in story content");
    }
    return Fail("unknown token: " + Snippet(e));
}

// The '^' test has to come first, because text may spell the name of an operator or command: "^+"
// is the text "+", while "+" is the addition operator. A string that matches none of the forms
// below is an error and is not taken as text.
RuntimeObject* Builder::ConvertString(std::string_view s) {
    if (!s.empty() && s.front() == '^')
        return SharedText(s.substr(1));
    // A newline is the one piece of text accepted without the '^' prefix.
    if (s == "\n")
        return SharedText(s);
    if (s == "<>")
        return glue_ != nullptr ? glue_ : (glue_ = Make<ValueObject>(Value::Marker(ValueType::Glue)));
    if (s == "void")
        return void_ != nullptr ? void_ : (void_ = Make<ValueObject>(Value()));
    if (auto command = ControlCommand::FromName(s)) {
        // The reference adds a null slot the first time a command is seen; the slot is then filled
        // and serves later uses. Operators below work in the same way.
        RuntimeObject*& shared = commands_[static_cast<int>(*command)];
        if (shared == nullptr)
            shared = Make<ControlCommand>(*command);
        return shared;
    }
    if (auto native = NativeFunctionCall::Lookup(s)) {
        RuntimeObject*& shared = natives_[native->name];
        if (shared == nullptr)
            shared = Make<NativeFunctionCall>(*native);
        return shared;
    }
    return Fail("unknown token: \"" + std::string(s) + "\"");
}

// The kind of object is told by which key it has, tested in the order below, so the first matching
// key wins. `!o[key].get(value)` reads as "the key is there", since a missing key gives a nonzero
// error code. The '^' forms are plain values: {"^->": "a.b"} loads a divert target to be passed
// around, and {"->": "a.b"} loads the divert itself.
RuntimeObject* Builder::ConvertObject(object o) {
    element value;
    std::string_view text;
    if (!o["^->"].get(value)) {
        if (value.get(text))
            return Fail("divert target is not a string");
        return Make<ValueObject>(Value::DivertTarget(std::string(text)));
    }
    if (!o["^var"].get(value)) {
        if (value.get(text))
            return Fail("variable pointer name is not a string");
        // -1 stays in place when the pointer has no "ci".
        int64_t contextIndex = -1;
        element ci;
        if (!o["ci"].get(ci) && ci.get(contextIndex))
            return Fail("variable pointer context is not an integer");
        return Make<ValueObject>(Value::VariablePointer(std::string(text), static_cast<int>(contextIndex)));
    }
    struct DivertKind {
        const char* key;
        bool pushes;
        PushPopType type;
        bool external;
    };
    // What each divert key means for the call stack. "->" does not push, so its Tunnel type is a
    // mere filler; "x()" pushes like a function and is marked external.
    static constexpr DivertKind DIVERTS[] = {{"->", false, PushPopType::Tunnel, false},
                                             {"f()", true, PushPopType::Function, false},
                                             {"->t->", true, PushPopType::Tunnel, false},
                                             {"x()", true, PushPopType::Function, true}};
    for (const DivertKind& kind : DIVERTS) {
        if (o[kind.key].get(value))
            continue;
        if (value.get(text))
            return Fail("divert target is not a string");
        auto* divert = Make<Divert>();
        divert->pushesToStack = kind.pushes;
        divert->stackPushType = kind.type;
        divert->isExternal = kind.external;
        element flag;
        // The presence of "var" is what counts, not its value: the text is then the name of a
        // variable that holds the target instead of a path.
        if (!o["var"].get(flag)) {
            divert->variableDivertName = std::string(text);
        } else {
            divert->targetPath = Path(text);
        }
        // As with "var", having the key "c" is enough to make the divert conditional.
        divert->isConditional = !o["c"].get(flag);
        if (kind.external) {
            divert->targetPath = Path(text);
            // A missing "exArgs" means no arguments. The range check comes before the cast to int,
            // so a huge or negative count cannot be narrowed into a plausible one.
            int64_t args = 0;
            if (!o["exArgs"].get(flag) && flag.get(args))
                return Fail("exArgs is not an integer");
            if (args < 0 || args > 1000)
                return Fail("exArgs out of range");
            divert->externalArgs = static_cast<int>(args);
            // Each external function is listed once, in order of first use, however many places
            // call it.
            if (std::find(story_.externalNames.begin(), story_.externalNames.end(), text) ==
                story_.externalNames.end()) {
                story_.externalNames.emplace_back(text);
            }
        }
        // Checks whichever field names the target for this kind of divert.
        if (divert->hasVariableTarget() ? divert->variableDivertName.empty() : divert->targetPath.empty()) {
            return Fail("divert with an empty target");
        }
        return divert;
    }
    if (!o["*"].get(value)) {
        if (value.get(text))
            return Fail("choice target is not a string");
        auto* choice = Make<ChoicePoint>();
        choice->pathOnChoice = Path(text);
        // Choice flags stay 0 when "flg" is missing.
        int64_t flags = 0;
        element flg;
        if (!o["flg"].get(flg) && flg.get(flags))
            return Fail("choice flags are not an integer");
        choice->flags = static_cast<int>(flags);
        return choice;
    }
    if (!o["VAR?"].get(value)) {
        if (value.get(text))
            return Fail("variable name is not a string");
        auto* reference = Make<VariableReference>();
        reference->name = std::string(text);
        return reference;
    }
    if (!o["CNT?"].get(value)) {
        if (value.get(text))
            return Fail("read count path is not a string");
        auto* reference = Make<VariableReference>();
        reference->isReadCount = true;
        reference->pathForCount = Path(text);
        // The path is kept as text too, next to its parsed form.
        reference->name = std::string(text);
        return reference;
    }
    // "VAR=" is tried first, and when it is found the `||` skips the "temp=" lookup, so `value`
    // holds the name from the key that matched.
    bool isGlobal = !o["VAR="].get(value);
    if (isGlobal || !o["temp="].get(value)) {
        if (value.get(text))
            return Fail("variable name is not a string");
        auto* assignment = Make<VariableAssignment>();
        assignment->variableName = std::string(text);
        assignment->isGlobal = isGlobal;
        element re;
        // "re" marks an assignment to an existing variable; without that key the assignment
        // declares a new one.
        assignment->isNewDeclaration = o["re"].get(re) != simdjson::SUCCESS;
        return assignment;
    }
    if (!o["#"].get(value)) {
        if (value.get(text))
            return Fail("tag is not a string");
        return Make<ValueObject>(Value::TagText(std::string(text)));
    }
    if (!o["list"].get(value))
        return ConvertList(o, value);
    // The same 80-byte cut as in Snippet, which takes an element and not an object.
    std::string text2 = simdjson::minify(o);
    if (text2.size() > 80)
        text2 = text2.substr(0, 80) + "...";
    return Fail("unknown token: " + text2);
}

// Builds a list literal from {"list": {"Colours.red": 1}, "origins": ["Colours"]}. The origins are
// optional and matter for an empty list, which has no items to tell which lists it belongs to.
RuntimeObject* Builder::ConvertList(object o, element listContent) {
    object items;
    if (listContent.get(items))
        return Fail("list content is not an object");
    InkList list;
    element origins;
    if (!o["origins"].get(origins)) {
        array names;
        if (origins.get(names))
            return Fail("list origins are not an array");
        std::vector<std::string> originNames;
        for (element name : names) {
            std::string_view n;
            if (name.get(n))
                return Fail("list origin is not a string");
            originNames.emplace_back(n);
        }
        list.SetInitialOriginNames(std::move(originNames));
    }
    for (auto field : items) {
        int64_t itemValue = 0;
        if (field.value.get(itemValue))
            return Fail("list item value is not an integer");
        std::string_view fullName = field.key;
        // Splits at the first dot: "Colours.red" gives origin "Colours" and item "red". A name
        // without a dot gets an empty origin.
        size_t dot = fullName.find('.');
        InkListItem item;
        if (dot == std::string_view::npos) {
            item.itemName = std::string(fullName);
        } else {
            item.originName = std::string(fullName.substr(0, dot));
            item.itemName = std::string(fullName.substr(dot + 1));
        }
        list.Add(std::move(item), itemValue);
    }
    return Make<ValueObject>(Value::List(std::move(list)));
}

// Reads an array whose last element is not content but a terminator. ["^Hi", "\n", {"#n": "a",
// "#f": 1}] becomes a container named "a" with countFlags 1 and two content objects; a null
// terminator adds nothing. An empty array gives an empty container. Returns nullptr once an error
// is set.
Container* Builder::ConvertContainer(array a) {
    auto* container = Make<Container>();
    size_t count = a.size();
    size_t index = 0;
    for (element child : a) {
        if (error)
            return nullptr;
        // `index` is raised before the comparison, so with three elements the third one sees 3 ==
        // 3 and is read as the terminator.
        bool last = ++index == count;
        if (!last) {
            RuntimeObject* converted = Convert(child);
            if (converted == nullptr)
                return nullptr;
            container->AddContent(converted);
            continue;
        }
        // The last element holds the container's name, flags and named-only children.
        if (child.is_null())
            break;
        object terminator;
        if (child.get(terminator)) {
            Fail("container does not end with null or an object: " + Snippet(child));
            return nullptr;
        }
        // "#f" and "#n" describe this container. A field with another key is a child container
        // reached by name and not by position, and is built by recursion.
        for (auto field : terminator) {
            if (field.key == "#f") {
                int64_t flags = 0;
                if (field.value.get(flags)) {
                    Fail("container flags are not an integer");
                    return nullptr;
                }
                container->countFlags = static_cast<int>(flags);
            } else if (field.key == "#n") {
                std::string_view n;
                if (field.value.get(n)) {
                    Fail("container name is not a string");
                    return nullptr;
                }
                container->name = std::string(n);
            } else {
                array namedArray;
                if (field.value.get(namedArray)) {
                    Fail("named content '" + std::string(field.key) + "' is not a container");
                    return nullptr;
                }
                Container* named = ConvertContainer(namedArray);
                if (named == nullptr)
                    return nullptr;
                container->AddNamedOnly(std::string(field.key), named);
            }
        }
    }
    return container;
}

// Numbers the containers so that containers[id] is the container with that id, and gives each its
// dotted path. The walk uses its own stack and not recursion. For a root with content children "a"
// and an unnamed one at index 1, plus a named-only child "b", the paths are "a", "1" and "b". The
// last one pushed is popped first, so "b" gets id 1, "1" gets id 2 and "a" gets id 3.
void AssignIds(Container* root, std::vector<Container*>& containers) {
    std::vector<Container*> pending{root};
    root->pathString.clear();
    while (!pending.empty()) {
        Container* c = pending.back();
        pending.pop_back();
        c->id = static_cast<int>(containers.size());
        containers.push_back(c);
        // The root's path is empty, so its children get no leading dot. A parent's path must be
        // set before its children are visited, which holds because it is written before the push.
        auto childPath = [&](const std::string& component) {
            return c->pathString.empty() ? component : c->pathString + "." + component;
        };
        for (RuntimeObject* child : c->content) {
            if (child->kind != ObjectKind::Container)
                continue;
            auto* sub = static_cast<Container*>(child);
            // A name takes precedence over the position as path component.
            sub->pathString = childPath(sub->hasName() ? sub->name : std::to_string(sub->indexInParent));
            pending.push_back(sub);
        }
        for (auto& [name, sub] : c->namedContent) {
            if (sub->indexInParent >= 0)
                continue; // already reached through the content
            sub->pathString = childPath(name);
            pending.push_back(sub);
        }
    }
}

} // namespace

// On failure `story` may already hold the version, warnings, list definitions and objects built so
// far, but `root` and `containers` are set only after the whole tree has been read.
std::optional<std::string> JsonLoader::Load(std::string_view json, LoadedStory& story) {
    if (json.size() >= 3 && json.substr(0, 3) == "\xEF\xBB\xBF")
        json.remove_prefix(3);
    // Kept per thread so that its buffers are reused between loads. The parsed document lives
    // inside the parser, so `doc` and the string views taken from it are valid until this thread
    // parses again.
    thread_local simdjson::dom::parser parser;
    // simdjson may read a little past the end of its input; this copy adds the padding it needs.
    simdjson::padded_string padded(json);
    element doc;
    if (auto code = parser.parse(padded).get(doc)) {
        return std::string("the story is not valid JSON: ") + simdjson::error_message(code);
    }
    object top;
    if (doc.get(top))
        return "the story JSON is not an object";
    int64_t version = 0;
    element versionElement;
    if (top["inkVersion"].get(versionElement) || versionElement.get(version)) {
        return "the story JSON has no inkVersion";
    }
    if (version > CURRENT_VERSION) {
        return "Version of ink used to build story was newer than the current version of the engine (" +
               std::to_string(version) + " > " + std::to_string(CURRENT_VERSION) + ")";
    }
    if (version < MINIMUM_VERSION) {
        return "Version of ink used to build story is too old to be loaded in this version of the engine (" +
               std::to_string(version) + " < " + std::to_string(MINIMUM_VERSION) + ")";
    }
    if (version != CURRENT_VERSION) {
        story.warnings.push_back(
            "WARNING: Version of ink used to build story doesn't match current version of engine. Non-critical, but "
            "recommend synchronising.");
    }
    // The range checks above make this cast lossless.
    story.inkVersion = static_cast<int>(version);

    element rootElement;
    array rootArray;
    if (top["root"].get(rootElement) || rootElement.get(rootArray)) {
        return "Root node for ink not found. Are you sure it's a valid .ink.json file?";
    }
    // A story without "listDefs" loads with no lists; if the key is there, it must be an object of
    // objects with integer values.
    element listDefs;
    if (!top["listDefs"].get(listDefs)) {
        object defs;
        if (listDefs.get(defs))
            return "listDefs is not an object";
        for (auto list : defs) {
            object itemsObject;
            if (list.value.get(itemsObject))
                return "list definition '" + std::string(list.key) + "' is not an object";
            std::vector<std::pair<std::string, int64_t>> items;
            for (auto item : itemsObject) {
                int64_t value = 0;
                if (item.value.get(value))
                    return "list item value is not an integer";
                items.emplace_back(std::string(item.key), value);
            }
            story.lists.Add(ListDefinition(std::string(list.key), std::move(items)));
        }
    }
    // Conversion fills the story directly, adding external function names to it as external
    // diverts are met.
    Builder builder(story);
    Container* root = builder.ConvertContainer(rootArray);
    if (builder.error)
        return "the story JSON could not be read: " + *builder.error;
    if (root == nullptr)
        return "the story JSON could not be read";
    story.root = root;
    AssignIds(root, story.containers);
    return std::nullopt;
}

} // namespace platform::ink
