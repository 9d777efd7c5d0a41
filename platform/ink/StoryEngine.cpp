/*
 * Loads a story and carries each game call into the step loop, then brings back text, choices,
 * values and messages. Messages gather in the state's error and warning lists, and ReportErrors
 * hands them to the handler when there is one. AddError also ends the flow for an error, whereas a
 * mere misuse by the caller is put in the list directly so that the story stays playable. The
 * state is null until a load succeeds, so entry points test loaded before they touch it.
 */
#include "platform/ink/StoryEngine.h"

#include "platform/ink/ControlCommand.h"
#include "platform/ink/Divert.h"
#include "platform/ink/JsonLoader.h"
#include "platform/ink/StoryError.h"

#include <chrono>

namespace platform::ink {

// Load returns a message on failure and nothing on success, and an exception is turned into the
// same kind of message. After a failure loaded stays false and state stays null, which is what the
// other methods test for.
StoryEngine::StoryEngine(std::string_view json, Story::ErrorHandler handler) : onError(std::move(handler)) {
    LoadedStory story;
    std::optional<std::string> failure;
    try {
        failure = JsonLoader::Load(json, story);
    } catch (const std::exception& e) {
        failure = std::string("the story could not be loaded: ") + e.what();
    }
    if (failure) {
        loadError = *failure;
        if (onError)
            onError(loadError, ErrorType::Error);
        return;
    }
    inkVersion = story.inkVersion;
    objects = std::move(story.objects);
    root = story.root;
    containers = std::move(story.containers);
    lists = std::move(story.lists);
    externalNames = std::move(story.externalNames);
    // Must be set before ResetState, which returns at once while it is false.
    loaded = true;
    if (onError) {
        for (const std::string& warning : story.warnings)
            onError(warning, ErrorType::Warning);
    }
    ResetState();
}

// Replaces the whole state but leaves bindings, observers and limits alone, since those live on
// the engine.
void StoryEngine::ResetState() {
    if (!loaded)
        return;
    pathCache_.clear();
    // The state is given the addresses of lists and containers, so both members must stay in place
    // as long as it lives.
    state = std::make_unique<StoryState>(root, &lists, &containers);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The remainder keeps the starting seed between 0 and 99, so a time ending in 1234
    // milliseconds gives 34.
    state->storySeed = static_cast<int>(millis % 100);
    // The callback belongs to the state just made, so it has to be set again on every reset.
    state->variablesState().SetChangeCallback(
        [this](const std::string& name, const Value& value) { NotifyVariableChanged(name, value); });
    ResetGlobals();
}

// Runs the container that declares the globals as if it were story content, then puts the pointer
// back so that play begins where the fresh state pointed. The jump passes false so that it does
// not count as a turn.
void StoryEngine::ResetGlobals() {
    Container* globalDeclaration = root->NamedChild("global decl");
    if (globalDeclaration != nullptr) {
        Pointer original = state->currentPointer();
        ChoosePath(Pointer{globalDeclaration, 0}, false);
        ContinueInternal();
        state->SetCurrentPointer(original);
    }
    // Taken after the declarations have run, so the defaults hold their declared values; a story
    // without that container still gets a snapshot.
    state->variablesState().SnapshotDefaultGlobals();
    ReportErrors();
}

// Accepts an external name that is bound or, with fallbacks allowed, has an ink function of the
// same name. The flag is set before the check, so Continue does not repeat it even when something
// is missing.
void StoryEngine::ValidateExternalBindings() {
    hasValidatedExternals_ = true;
    std::vector<std::string> missing;
    for (const std::string& name : externalNames) {
        if (externals.count(name) != 0)
            continue;
        if (allowExternalFunctionFallbacks && KnotContainerWithName(name) != nullptr)
            continue;
        missing.push_back(name);
    }
    if (missing.empty())
        return;
    // Quotes are closed by the next name or by the last line: a and b grow from 'a to 'a', 'b and
    // end as 'a', 'b'.
    std::string names;
    for (const std::string& name : missing)
        names += (names.empty() ? "'" : "', '") + name;
    names += "'";
    AddError(
        "Missing function binding for external" + std::string(missing.size() > 1 ? "s" : "") + ": " + names +
            (allowExternalFunctionFallbacks ? ", and no fallback ink function found." : " (ink fallbacks disabled)"),
        false);
}

std::string StoryEngine::Continue() {
    if (!loaded)
        return "";
    try {
        if (!hasValidatedExternals_)
            ValidateExternalBindings();
        // AddError in the validation has already ended the flow, so running on would only add a
        // second, misleading message.
        if (!state->currentErrors.empty()) {
            // A missing binding found just now: reported below.
        } else if (!state->canContinue()) {
            // Not a fault of the story: nothing is ended, the caller is told.
            state->currentErrors.push_back(
                "RUNTIME ERROR: Can't continue - should check canContinue before calling Continue");
        } else {
            ContinueInternal();
        }
    } catch (const StoryError& e) {
        AddError(e.message, false);
    } catch (const std::exception& e) {
        AddError(std::string("internal error: ") + e.what(), false);
    }
    ReportErrors();
    return state->currentText();
}

// Rebuilds the list on each call, so a reference from an earlier call shows the new contents. It
// is empty while text is still to come. Indexes count visible choices only: with A, an invisible
// default and B, A gets 0 and B gets 1.
const std::vector<Choice>& StoryEngine::PublicChoices() {
    publicChoices_.clear();
    if (!loaded || state->canContinue())
        return publicChoices_;
    for (const ChoiceInstance& c : state->currentChoices()) {
        if (c.isInvisibleDefault)
            continue;
        Choice choice;
        choice.text = c.text;
        choice.index = static_cast<int>(publicChoices_.size());
        choice.tags = c.tags;
        choice.sourcePath = c.sourcePath;
        choice.pathStringOnChoice = c.targetPath;
        publicChoices_.push_back(std::move(choice));
    }
    return publicChoices_;
}

// Counts with the same filter as PublicChoices, so an index means the same choice in both. A
// negative index never matches, and while the story can continue every index is refused.
bool StoryEngine::ChooseChoiceIndex(int index) {
    if (!loaded)
        return false;
    const ChoiceInstance* chosen = nullptr;
    if (!state->canContinue()) {
        int visible = 0;
        for (const ChoiceInstance& c : state->currentChoices()) {
            if (c.isInvisibleDefault)
                continue;
            if (visible++ == index) {
                chosen = &c;
                break;
            }
        }
    }
    if (chosen == nullptr) {
        // Added without AddError, which would end the flow; the game can still pick a valid choice
        // afterwards.
        state->currentErrors.push_back("RUNTIME ERROR: choice out of range (" + std::to_string(index) + ")");
        ReportErrors();
        return false;
    }
    // Copied because chosen points into the state's own list, which the calls below may change.
    ChoiceInstance choice = *chosen;
    try {
        // The thread kept with the choice comes back first, so that the jump happens on the call
        // stack the choice was made in.
        state->callStack().SetCurrentThread(std::move(choice.threadAtGeneration));
        ChoosePath(Pointer{choice.target, 0}, true);
    } catch (const StoryError& e) {
        AddError(e.message, false);
    }
    ReportErrors();
    return true;
}

bool StoryEngine::ChoosePathString(std::string_view path, bool resetCallstack, const std::vector<Value>& arguments) {
    if (!loaded)
        return false;
    bool ok = true;
    try {
        if (resetCallstack) {
            state->ForceEnd();
        } else if (state->callStack().currentElement().type == PushPopType::Function) {
            Error("Story was running a function when you called ChoosePathString(" + std::string(path) +
                  ") - this is almost certainly not what you want!");
        }
        Pointer target = PointerAtPath(std::string(path));
        // Pushed in order before the jump, so the last argument is on top when the target starts
        // to take them.
        for (const Value& argument : arguments)
            state->PushEvaluationStack(argument);
        ChoosePath(target, true);
    } catch (const StoryError& e) {
        AddError(e.message, false);
        ok = false;
    }
    ReportErrors();
    return ok;
}

// Runs the function on top of the current flow: the output is set aside, a special frame is
// pushed, Continue runs until nothing is left, and then output and evaluation stack are put back.
std::optional<Value> StoryEngine::EvaluateFunction(std::string_view name, const std::vector<Value>& arguments,
                                                   std::string* textOutput) {
    if (textOutput != nullptr)
        textOutput->clear();
    if (!loaded)
        return std::nullopt;
    Container* function = KnotContainerWithName(name);
    if (function == nullptr) {
        state->currentErrors.push_back("RUNTIME ERROR: Function doesn't exist: '" + std::string(name) + "'");
        ReportErrors();
        return std::nullopt;
    }
    std::vector<Value> outputBefore = state->flow().outputStream;
    state->ResetOutput();
    CallStack& callStack = state->callStack();
    if (callStack.depth() >= maxCallStackDepth)
        return std::nullopt;
    // The height is recorded before the arguments go on, so that arguments the function leaves
    // behind are cleared as well.
    callStack.Push(PushPopType::FunctionEvaluationFromGame, static_cast<int>(state->evaluationStack.size()));
    callStack.currentElement().currentPointer = Pointer::StartOf(function);
    for (const Value& argument : arguments)
        state->PushEvaluationStack(argument);

    std::string text;
    uint64_t lines = 0;
    // The line limit stops a function that prints without end, as each Continue by itself could
    // stay within its own budget.
    while (state->canContinue() && lines++ < maxStepsPerContinue)
        text += Continue();
    if (textOutput != nullptr)
        *textOutput = text;
    state->ResetOutput(std::move(outputBefore));

    // An error inside the function ends the flow and takes the frame with it, so there is no
    // recorded height to unwind to.
    if (state->callStack().currentElement().type != PushPopType::FunctionEvaluationFromGame) {
        state->currentErrors.push_back("RUNTIME ERROR: Expected external function evaluation to be complete.");
        ReportErrors();
        return std::nullopt;
    }
    auto height = static_cast<size_t>(state->callStack().currentElement().evaluationStackHeightWhenPushed);
    std::optional<Value> returned;
    // The top value is the result and anything else above the old height is dropped: with height 2
    // and four values, the fourth is returned and the third discarded.
    while (state->evaluationStack.size() > height) {
        Value popped = state->PopEvaluationStack();
        if (!returned)
            returned = std::move(popped);
    }
    state->callStack().Pop(PushPopType::FunctionEvaluationFromGame);
    if (returned && returned->isVoid())
        return std::nullopt;
    return returned;
}

// Collects the tags that stand before any other content, without running the story or touching its
// state.
std::vector<std::string> StoryEngine::TagsAtStartOf(std::string_view pathText) {
    std::vector<std::string> tags;
    if (!loaded)
        return tags;
    Container::SearchResult found = root->ContentAtPath(Path(pathText));
    Container* container = found.approximate ? nullptr : found.container();
    // Knots may open with nested containers, so this goes down the first children until one starts
    // with something else. The empty test guards the access to content[0].
    while (container != nullptr && !container->content.empty() &&
           container->content[0]->kind == ObjectKind::Container) {
        container = static_cast<Container*>(container->content[0]);
    }
    if (container == nullptr)
        return tags;
    // Tags come either as text between BeginTag and EndTag or as a single Tag value. The first
    // item that fits neither form ends the scan, so BeginTag, "a", EndTag, "Hello" gives just "a".
    bool inTag = false;
    for (RuntimeObject* object : container->content) {
        if (object->kind == ObjectKind::ControlCommand) {
            CommandType type = static_cast<ControlCommand*>(object)->commandType;
            if (type == CommandType::BeginTag) {
                inTag = true;
            } else if (type == CommandType::EndTag) {
                inTag = false;
            } else {
                break;
            }
            continue;
        }
        if (object->kind != ObjectKind::Value)
            break;
        const Value& value = static_cast<ValueObject*>(object)->value;
        if (inTag && value.type() == ValueType::String) {
            tags.push_back(value.asString());
        } else if (!inTag && value.type() == ValueType::Tag) {
            tags.push_back(value.asString());
        } else {
            break;
        }
    }
    return tags;
}

// Functions are named children of the root too, so this also serves EvaluateFunction and the
// fallback check.
Container* StoryEngine::KnotContainerWithName(std::string_view name) const {
    return root != nullptr ? root->NamedChild(name) : nullptr;
}

void StoryEngine::AddError(const std::string& message, bool isWarning) {
    std::string kind = isWarning ? "WARNING" : "ERROR";
    // Read before ForceEnd below, while the flow still points at the place to be named.
    Pointer pointer = state->currentPointer();
    std::string full = pointer.isNull() ? "RUNTIME " + kind + ": " + message
                                        : "RUNTIME " + kind + ": (" + pointer.path() + "): " + message;
    (isWarning ? state->currentWarnings : state->currentErrors).push_back(std::move(full));
    // A broken flow stops here.
    if (!isWarning)
        state->ForceEnd();
}

// Without a handler the messages stay in the state's lists for the game to read.
void StoryEngine::ReportErrors() {
    if (!onError || !state)
        return;
    if (state->currentErrors.empty() && state->currentWarnings.empty())
        return;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    // Emptied before the handler runs, because it may call back into the story and reach this
    // method again; each message is then still delivered once. The handler is copied for the same
    // reason, as it may be replaced during its own call.
    errors.swap(state->currentErrors);
    warnings.swap(state->currentWarnings);
    Story::ErrorHandler handler = onError;
    for (const std::string& e : errors)
        handler(e, ErrorType::Error);
    for (const std::string& w : warnings)
        handler(w, ErrorType::Warning);
}

// A throwing observer does not keep the others from being told. Its warning waits in the list
// until the next ReportErrors.
void StoryEngine::NotifyVariableChanged(const std::string& name, const Value& value) {
    std::vector<Observer> current = observers; // an observer may add or remove observers
    for (const Observer& observer : current) {
        if (!observer.name.empty() && observer.name != name)
            continue;
        try {
            observer.callback(name, value);
        } catch (...) {
            state->currentWarnings.push_back("RUNTIME WARNING: a variable observer of '" + name + "' failed");
        }
    }
}

} // namespace platform::ink
