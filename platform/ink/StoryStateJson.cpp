/*
 * Turns a StoryState into compact JSON text and back. ToJson writes every flow through
 * ThreadToJson and ValueToJson, then the state all flows share. LoadJson reads the same layout
 * with ThreadFromJson and ValueFromJson, and resolves saved paths to containers of the running
 * story through a PathIndex. The readers give up by calling Fail, whose exception LoadJson turns
 * into its returned reason. Loading collects everything in locals and assigns the members only at
 * the end, so a save rejected while being read leaves the state as it was.
 */
#include "platform/ink/InkList.h"
#include "platform/ink/StoryState.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <unordered_map>

// Save and load of the story state in the reference runtime's save format (inkSaveVersion 10): flows with their
// call stacks, output and choices; variables, evaluation stack, visit and turn counts, turn index and random seed.

namespace platform::ink {

namespace {

using Json = nlohmann::ordered_json;

// Carries the reason for a rejected save from the readers up to LoadJson. It does not derive from
// std::exception, so only a handler that names it, like the one in LoadJson, catches it.
struct LoadFailure {
    std::string message;
};

// Being noreturn, it may stand as the last statement of a reader that has to return a value, as in
// ValueFromJson.
[[noreturn]] void Fail(const std::string& message) {
    throw LoadFailure{message};
}

// Returns a double even for whole numbers: nlohmann writes 2.0 as "2.0" and not "2", so
// ValueFromJson gets a Float back and not an Int.
Json FloatToJson(float value) {
    // JSON has no NaN or infinity. nlohmann would write null for them, which ValueFromJson
    // rejects, so NaN is saved as 0 and an infinity as about the largest float of its sign.
    if (std::isnan(value))
        return 0.0;
    if (std::isinf(value))
        return value > 0 ? 3.4028235e38 : -3.4028235e38;
    // Through the printed form, so the save holds the short digits the story prints (0.6666667, not 0.666666686).
    return std::strtod(FormatFloat(value).c_str(), nullptr);
}

// Must stay in step with ValueFromJson: each form written here is recognised there by its JSON
// type, its leading "^", its exact marker word or its object key.
Json ValueToJson(const Value& v) {
    switch (v.type()) {
    case ValueType::Int:
        return v.asInt();
    case ValueType::Float:
        return FloatToJson(v.asFloat());
    case ValueType::Bool:
        return v.asBool();
    case ValueType::String:
        // The "^" keeps story text apart from the bare marker words below: the text "void" is
        // saved as "^void" and comes back as a String. Only a string that is exactly one newline
        // goes without the prefix.
        return v.asString() == "\n" ? std::string("\n") : "^" + v.asString();
    case ValueType::DivertTarget:
        return Json{{"^->", v.asString()}};
    case ValueType::VariablePointer:
        // The context index goes along with the name; a save without "ci" loads as -1.
        return Json{{"^var", v.asString()}, {"ci", v.contextIndex()}};
    case ValueType::List: {
        Json items = Json::object();
        const InkList& list = v.asList();
        for (const InkList::Entry& e : list.entries())
            items[e.item.fullName()] = e.value;
        Json out{{"list", items}};
        // Items carry their origin in the key, but an empty list has none to show where it came
        // from, so its origin names are saved separately.
        if (list.empty())
            out["origins"] = list.originNames();
        return out;
    }
    case ValueType::Glue:
        return "<>";
    case ValueType::BeginString:
        return "str";
    case ValueType::BeginTag:
        return "#";
    case ValueType::EndTag:
        return "/#";
    case ValueType::Tag:
        return Json{{"#", v.asString()}};
    case ValueType::Void:
        return "void";
    }
    // Reached only if the type is none of the enumerators above; the value is then saved as void.
    return "void";
}

// Inverse of ValueToJson. Anything it does not recognise, null and arrays included, ends in Fail
// and so rejects the whole save instead of being skipped.
Value ValueFromJson(const Json& j) {
    if (j.is_boolean())
        return Value::Bool(j.get<bool>());
    // nlohmann keeps 2 and 2.0 apart as integer and float, so the test picks the type the value
    // had when saved.
    if (j.is_number_integer())
        return Value::Int(j.get<int64_t>());
    if (j.is_number_float())
        return Value::Float(static_cast<float>(j.get<double>()));
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Tested before the marker words, so prefixed text is never compared with them: "^<>" is
        // the text "<>", while "<>" is glue.
        if (!s.empty() && s[0] == '^')
            return Value::String(s.substr(1));
        if (s == "\n")
            return Value::String("\n");
        if (s == "<>")
            return Value::Marker(ValueType::Glue);
        if (s == "str")
            return Value::Marker(ValueType::BeginString);
        if (s == "#")
            return Value::Marker(ValueType::BeginTag);
        if (s == "/#")
            return Value::Marker(ValueType::EndTag);
        if (s == "void")
            return Value();
        Fail("unknown value \"" + s + "\"");
    }
    if (j.is_object()) {
        if (j.contains("^->") && j["^->"].is_string())
            return Value::DivertTarget(j["^->"].get<std::string>());
        if (j.contains("^var") && j["^var"].is_string()) {
            int ci = j.contains("ci") && j["ci"].is_number_integer() ? j["ci"].get<int>() : -1;
            return Value::VariablePointer(j["^var"].get<std::string>(), ci);
        }
        if (j.contains("#") && j["#"].is_string())
            return Value::TagText(j["#"].get<std::string>());
        if (j.contains("list") && j["list"].is_object()) {
            InkList list;
            if (j.contains("origins") && j["origins"].is_array()) {
                std::vector<std::string> origins;
                // Entries that are not strings are skipped, unlike a bad item value below, which
                // fails the load.
                for (const Json& o : j["origins"]) {
                    if (o.is_string())
                        origins.push_back(o.get<std::string>());
                }
                list.SetInitialOriginNames(std::move(origins));
            }
            for (const auto& [key, value] : j["list"].items()) {
                if (!value.is_number_integer())
                    Fail("list item value is not an integer");
                // Splits at the first dot: "Colors.red" gives origin "Colors" and item "red". A
                // key without a dot becomes an item name with no origin set.
                size_t dot = key.find('.');
                InkListItem item;
                if (dot == std::string::npos) {
                    item.itemName = key;
                } else {
                    item.originName = key.substr(0, dot);
                    item.itemName = key.substr(dot + 1);
                }
                list.Add(std::move(item), value.get<int64_t>());
            }
            return Value::List(std::move(list));
        }
    }
    // The replace handler swaps invalid UTF-8 for U+FFFD, so building the message does not itself
    // throw.
    Fail("unknown value " + j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// A missing key gives the fallback, but a key that is present with another type fails, even a
// number written as 4.0.
int IntField(const Json& j, const char* key, int fallback) {
    if (!j.is_object() || !j.contains(key))
        return fallback;
    const Json& v = j[key];
    if (!v.is_number_integer())
        Fail(std::string("'") + key + "' is not an integer");
    return v.get<int>();
}

// For required keys. The check comes first because operator[] on a const object must not be given
// a missing key. The result refers into j, so j has to outlive it.
const Json& Field(const Json& j, const char* key) {
    if (!j.is_object() || !j.contains(key))
        Fail(std::string("missing '") + key + "'");
    return j[key];
}

// Maps each container's path to the container, so that saved paths can be turned back into
// pointers. It does not own the containers. If two share a path, the later one in the vector wins.
class PathIndex {
public:
    explicit PathIndex(const std::vector<Container*>& containers) {
        for (Container* c : containers)
            byPath_[c->pathString] = c;
    }
    // Returns null for a path this story does not have. Callers decide what that means: a current
    // pointer or a choice target fails the load, a visit count is dropped.
    Container* Find(const std::string& path) const {
        auto found = byPath_.find(path);
        return found == byPath_.end() ? nullptr : found->second;
    }
    // A pointer saved as the path of the content it pointed at.
    Pointer PointerToContent(const std::string& path) const {
        if (Container* c = Find(path))
            return Pointer{c, -1};
        // Not a container, so the last part is taken as an index into the parent: "knot.stitch.3"
        // gives container "knot.stitch" and index 3. A path without a dot is looked up in the
        // container whose path is empty.
        size_t dot = path.rfind('.');
        std::string parent = dot == std::string::npos ? std::string() : path.substr(0, dot);
        std::string last = dot == std::string::npos ? path : path.substr(dot + 1);
        Container* c = Find(parent);
        char* end = nullptr;
        long index = std::strtol(last.c_str(), &end, 10);
        // The end checks demand that the whole part is a number, so "3x" or a name is refused. The
        // result is then a null pointer and not a failure, and a lost previous position does not
        // reject the save.
        if (c == nullptr || end == last.c_str() || *end != '\0' || index < 0)
            return Pointer();
        return Pointer{c, static_cast<int>(index)};
    }

private:
    std::unordered_map<std::string, Container*> byPath_;
};

// Writes the elements in the order of the vector, which ThreadFromJson keeps. Used for the live
// threads of a flow and for the thread copies held by choices.
Json ThreadToJson(const CallStackThread& thread) {
    Json elements = Json::array();
    for (const CallStackElement& e : thread.callstack) {
        Json element = Json::object();
        // A null pointer is saved by leaving out both keys; on load the element then keeps its
        // default pointer.
        if (!e.currentPointer.isNull()) {
            element["cPath"] = e.currentPointer.container->pathString;
            element["idx"] = e.currentPointer.index;
        }
        element["exp"] = e.inExpressionEvaluation;
        // The numeric value of PushPopType is part of the save format, so renumbering the enum
        // would change the meaning of existing saves.
        element["type"] = static_cast<int>(e.type);
        Json temps = Json::object();
        for (const auto& [name, value] : e.temporaryVariables)
            temps[name] = ValueToJson(value);
        element["temp"] = temps;
        elements.push_back(element);
    }
    Json out{{"callstack", elements}, {"threadIndex", thread.threadIndex}};
    if (!thread.previousPointer.isNull()) {
        // As a position (container path and index): the content there may be shared between places.
        out["previousContentObject"] = thread.previousPointer.path();
    }
    return out;
}

// Rebuilds one thread, resolving its paths against the running story. Throws LoadFailure, so it
// has to be called inside the try block of LoadJson.
CallStackThread ThreadFromJson(const Json& j, const PathIndex& paths) {
    CallStackThread thread;
    thread.threadIndex = IntField(j, "threadIndex", 0);
    const Json& elements = Field(j, "callstack");
    // StoryState reads the current pointer and the evaluation flag from the thread's current
    // element, so a thread without elements could not be used.
    if (!elements.is_array() || elements.empty())
        Fail("a thread has no call stack");
    for (const Json& e : elements) {
        CallStackElement element;
        int type = IntField(e, "type", 0);
        // Checked before the cast, so that a number outside 0 to 2 does not become a PushPopType.
        if (type < 0 || type > 2)
            Fail("unknown call stack element type");
        element.type = static_cast<PushPopType>(type);
        if (e.contains("cPath")) {
            if (!e["cPath"].is_string())
                Fail("'cPath' is not a string");
            Container* c = paths.Find(e["cPath"].get<std::string>());
            // Execution would resume at this place, so a path that no longer exists fails the
            // load, unlike the previous position further down.
            if (c == nullptr)
                Fail("no content at '" + e["cPath"].get<std::string>() + "'");
            element.currentPointer = Pointer{c, IntField(e, "idx", -1)};
        }
        element.inExpressionEvaluation = e.contains("exp") && e["exp"].is_boolean() && e["exp"].get<bool>();
        if (e.contains("temp")) {
            if (!e["temp"].is_object())
                Fail("'temp' is not an object");
            // The ordered JSON type keeps keys in the order of the text, so the temporaries return
            // in the order they were saved.
            for (const auto& [name, value] : e["temp"].items()) {
                element.temporaryVariables.emplace_back(name, ValueFromJson(value));
            }
        }
        thread.callstack.push_back(std::move(element));
    }
    if (j.contains("previousContentObject") && j["previousContentObject"].is_string()) {
        thread.previousPointer = paths.PointerToContent(j["previousContentObject"].get<std::string>());
    }
    return thread;
}

} // namespace

// Does not change the state. The errors and warnings, didSafeExit, divertedPointer and a pending
// snapshot are not written; LoadJson clears them.
std::string StoryState::ToJson() const {
    Json flows = Json::object();
    for (const auto& [name, flow] : flows_) {
        Json threads = Json::array();
        for (const CallStackThread& t : flow->callStack.threads())
            threads.push_back(ThreadToJson(t));
        Json output = Json::array();
        for (const Value& v : flow->outputStream)
            output.push_back(ValueToJson(v));
        Json choiceThreads = Json::object();
        Json choices = Json::array();
        for (const ChoiceInstance& c : flow->currentChoices) {
            // A choice holds its own copy of the thread it was made in. If a thread with that
            // index is still on the call stack, the index alone is saved; otherwise the copy goes
            // into choiceThreads. With threads 0 and 2 live, a choice from thread 1 is stored
            // there under "1".
            bool active = false;
            for (const CallStackThread& t : flow->callStack.threads())
                active = active || t.threadIndex == c.originalThreadIndex;
            if (!active)
                choiceThreads[std::to_string(c.originalThreadIndex)] = ThreadToJson(c.threadAtGeneration);
            // "index" is the position in the array, counted before the choice is added, so the
            // first gets 0. LoadJson does not read it and relies on the array order.
            Json choice{{"text", c.text},
                        {"index", static_cast<int>(choices.size())},
                        {"originalChoicePath", c.sourcePath},
                        {"originalThreadIndex", c.originalThreadIndex},
                        {"targetPath", c.targetPath}};
            if (c.isInvisibleDefault)
                choice["isInvisibleDefault"] = true;
            if (!c.tags.empty())
                choice["tags"] = c.tags;
            choices.push_back(choice);
        }
        Json flowJson{{"callstack", {{"threads", threads}, {"threadCounter", flow->callStack.threadCounter()}}},
                      {"outputStream", output}};
        // Left out when empty; the loader looks for it only when a choice's thread is not among
        // the live ones.
        if (!choiceThreads.empty())
            flowJson["choiceThreads"] = choiceThreads;
        flowJson["currentChoices"] = choices;
        flows[name] = flowJson;
    }
    Json variables = Json::object();
    // Globals are saved by name, not by index, so LoadJson can match them up even if their indices
    // differ.
    for (size_t i = 0; i < variables_.globalNames().size(); ++i) {
        variables[variables_.globalNames()[i]] = ValueToJson(variables_.globalAt(static_cast<int>(i)));
    }
    Json evalStack = Json::array();
    for (const Value& v : evaluationStack)
        evalStack.push_back(ValueToJson(v));
    Json visits = Json::object();
    Json turns = Json::object();
    // Only entries that differ from the loader's starting values are written: counts other than 0
    // and turns other than NEVER_VISITED. A turn index of -1 is a real visit and is therefore
    // kept.
    for (const Container* c : *containers_) {
        if (visitCounts_[c->id] != 0)
            visits[c->pathString] = visitCounts_[c->id];
        if (turnIndices_[c->id] != NEVER_VISITED)
            turns[c->pathString] = turnIndices_[c->id];
    }
    Json out{{"flows", flows},
             {"currentFlowName", currentFlow_->name},
             {"variablesState", variables},
             {"evalStack", evalStack},
             {"visitCounts", visits},
             {"turnIndices", turns},
             {"turnIdx", currentTurnIndex},
             {"storySeed", storySeed},
             {"previousRandom", previousRandom},
             {"inkSaveVersion", SAVE_VERSION},
             {"inkFormatVersion", 21}};
    // The -1 indent gives one compact line. The replace handler keeps invalid UTF-8 in story text
    // from making dump throw; such bytes are saved as U+FFFD.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> StoryState::LoadJson(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // turns into a returned reason.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::string("the save is not a JSON object");
    try {
        int version = IntField(j, "inkSaveVersion", -1);
        // IntField returns -1 for a missing key, so this catches its absence. After that, version
        // 7 is refused and version 8 accepted.
        if (version < 0)
            Fail("the save has no inkSaveVersion");
        if (version < MIN_LOADABLE_SAVE_VERSION) {
            Fail("Ink save format isn't compatible with the current version (saw '" + std::to_string(version) +
                 "', but minimum is " + std::to_string(MIN_LOADABLE_SAVE_VERSION) + "), so can't load.");
        }
        // Built once per load and used for call stacks, choice targets and counts alike.
        PathIndex paths(*containers_);

        // Older saves hold a single flow at the top level.
        Json flowsJson = Json::object();
        // Stays in force when the save names no current flow.
        std::string currentName = DEFAULT_FLOW_NAME;
        if (j.contains("flows")) {
            flowsJson = j["flows"];
            if (!flowsJson.is_object() || flowsJson.empty())
                Fail("'flows' is not an object of flows");
            if (j.contains("currentFlowName") && j["currentFlowName"].is_string()) {
                currentName = j["currentFlowName"].get<std::string>();
            }
        } else {
            Json single = Json::object();
            single["callstack"] = {{"threads", Field(j, "callstackThreads")}};
            single["outputStream"] = Field(j, "outputStream");
            single["currentChoices"] = Field(j, "currentChoices");
            if (j.contains("choiceThreads"))
                single["choiceThreads"] = j["choiceThreads"];
            flowsJson[DEFAULT_FLOW_NAME] = single;
        }
        std::map<std::string, std::unique_ptr<Flow>> flows;
        for (const auto& [name, f] : flowsJson.items()) {
            auto flow = std::make_unique<Flow>(name, root_);
            const Json& callstack = Field(f, "callstack");
            const Json& threadsJson = Field(callstack, "threads");
            // The flow's call stack works on a current thread, so at least one is required.
            if (!threadsJson.is_array() || threadsJson.empty())
                Fail("a flow has no threads");
            // The saved threads replace whatever a new Flow starts with.
            flow->callStack.threads().clear();
            for (const Json& t : threadsJson)
                flow->callStack.threads().push_back(ThreadFromJson(t, paths));
            // A missing counter is read as 0.
            flow->callStack.SetThreadCounter(IntField(callstack, "threadCounter", 0));
            const Json& output = Field(f, "outputStream");
            if (!output.is_array())
                Fail("'outputStream' is not an array");
            for (const Json& o : output)
                flow->outputStream.push_back(ValueFromJson(o));
            const Json& choices = Field(f, "currentChoices");
            if (!choices.is_array())
                Fail("'currentChoices' is not an array");
            for (const Json& c : choices) {
                ChoiceInstance choice;
                const Json& textJson = Field(c, "text");
                const Json& target = Field(c, "targetPath");
                if (!textJson.is_string() || !target.is_string())
                    Fail("a choice has no text or target");
                choice.text = textJson.get<std::string>();
                choice.targetPath = target.get<std::string>();
                // The container is looked up now because the choice keeps a pointer to it as well
                // as the path. The source path below is optional and is kept as text without a
                // lookup.
                choice.target = paths.Find(choice.targetPath);
                if (choice.target == nullptr)
                    Fail("no choice target at '" + choice.targetPath + "'");
                if (c.contains("originalChoicePath") && c["originalChoicePath"].is_string()) {
                    choice.sourcePath = c["originalChoicePath"].get<std::string>();
                }
                choice.originalThreadIndex = IntField(c, "originalThreadIndex", 0);
                choice.isInvisibleDefault = c.contains("isInvisibleDefault") && c["isInvisibleDefault"].is_boolean() &&
                                            c["isInvisibleDefault"].get<bool>();
                if (c.contains("tags") && c["tags"].is_array()) {
                    for (const Json& tag : c["tags"]) {
                        if (tag.is_string())
                            choice.tags.push_back(tag.get<std::string>());
                    }
                }
                // Reverses the rule in ToJson: a live thread with the same index is copied into
                // the choice, and only without one is choiceThreads consulted. The flow's threads
                // must therefore be loaded before its choices.
                bool found = false;
                for (const CallStackThread& t : flow->callStack.threads()) {
                    if (t.threadIndex == choice.originalThreadIndex) {
                        choice.threadAtGeneration = t;
                        found = true;
                    }
                }
                if (!found) {
                    std::string key = std::to_string(choice.originalThreadIndex);
                    if (!f.contains("choiceThreads") || !f["choiceThreads"].contains(key)) {
                        Fail("the thread of a choice is missing");
                    }
                    choice.threadAtGeneration = ThreadFromJson(f["choiceThreads"][key], paths);
                }
                flow->currentChoices.push_back(std::move(choice));
            }
            flows[name] = std::move(flow);
        }
        // Keeps the rule that the default flow exists: a save without one gets a new flow made
        // from the root.
        if (flows.count(DEFAULT_FLOW_NAME) == 0)
            flows[DEFAULT_FLOW_NAME] = std::make_unique<Flow>(DEFAULT_FLOW_NAME, root_);
        // Must hold before the state is replaced, because the lookup with operator[] further down
        // would otherwise insert a null flow.
        if (flows.count(currentName) == 0)
            Fail("the current flow '" + currentName + "' is not in the save");

        // Collected as index and value and applied only at the end, since a later field may still
        // fail.
        std::vector<std::pair<int, Value>> globals;
        const Json& variables = Field(j, "variablesState");
        if (!variables.is_object())
            Fail("'variablesState' is not an object");
        for (const auto& [name, value] : variables.items()) {
            int index = variables_.GlobalIndex(name);
            // A variable this story does not declare is dropped without its value being read, so
            // even an unknown value form there does no harm to the load.
            if (index >= 0)
                globals.emplace_back(index, ValueFromJson(value));
        }
        std::vector<Value> stack;
        const Json& stackJson = Field(j, "evalStack");
        if (!stackJson.is_array())
            Fail("'evalStack' is not an array");
        for (const Json& v : stackJson)
            stack.push_back(ValueFromJson(v));
        // Both tables are indexed by container id, which relies on ids lying below the number of
        // containers. What the save does not mention keeps these starting values.
        std::vector<int> visits(containers_->size(), 0);
        std::vector<int> turns(containers_->size(), NEVER_VISITED);
        // A save without the key leaves the table at its starting values; a key with the wrong
        // type fails.
        auto readCounts = [&](const char* key, std::vector<int>& table) {
            if (!j.contains(key))
                return;
            if (!j[key].is_object())
                Fail(std::string("'") + key + "' is not an object");
            for (const auto& [path, count] : j[key].items()) {
                if (!count.is_number_integer())
                    Fail(std::string("a count in '") + key + "' is not an integer");
                // Counts of content this story no longer has are dropped.
                if (Container* c = paths.Find(path))
                    table[c->id] = count.get<int>();
            }
        };
        readCounts("visitCounts", visits);
        readCounts("turnIndices", turns);
        // Read before the members are touched, because IntField may still throw.
        int turnIndex = IntField(j, "turnIdx", -1);
        int seed = IntField(j, "storySeed", 0);
        int previous = IntField(j, "previousRandom", 0);

        // Everything read: replace the state.
        DiscardSnapshot();
        flows_ = std::move(flows);
        // The raw pointer has to be taken again after the move, since the old flows are gone. The
        // variables also hold a pointer to a call stack and must be given the new one.
        currentFlow_ = flows_[currentName].get();
        variables_.SetCallStack(&currentFlow_->callStack);
        // Defaults first, saved values on top: a global that the save does not mention ends up at
        // its default and not at its value from before the load.
        variables_.ResetToDefaults();
        variables_.LoadGlobals(std::move(globals));
        evaluationStack = std::move(stack);
        visitCounts_ = std::move(visits);
        turnIndices_ = std::move(turns);
        currentTurnIndex = turnIndex;
        storySeed = seed;
        previousRandom = previous;
        // From here on the members the save does not hold are reset, so that no error or pending
        // divert of the replaced state carries over. An old error would also keep canContinue
        // false.
        didSafeExit = false;
        divertedPointer = Pointer();
        currentErrors.clear();
        currentWarnings.clear();
        // The text and tag caches still describe the old output, so they are taken back to the
        // start. This comes after currentFlow_ has been set, as the output belongs to the flow.
        OutputChangedFrom(0);
    } catch (const LoadFailure& failure) {
        return failure.message;
    } catch (const nlohmann::json::exception& e) {
        // Covers access errors raised by nlohmann itself, such as using a key on a value that is
        // not an object.
        return std::string("the save could not be read: ") + e.what();
    }
    // No value means success.
    return std::nullopt;
}

} // namespace platform::ink
