/*
 * Forwards the public story calls to a StoryEngine and turns an unusable story into harmless
 * default results. Calls that read or advance the story first need isLoaded(), since they reach
 * into the engine's state, while settings, observers and external bindings need only the engine
 * object. Several failures are appended to the state's currentErrors and then passed on through
 * ReportErrors, so a caller can poll for them or receive them in a handler. Story text comes from
 * repeating Continue while canContinue holds, then picking a choice or a path before continuing
 * again.
 */
#include "platform/ink/Story.h"

#include "platform/ink/StoryEngine.h"
#include "platform/ink/StoryError.h"

#include <algorithm>

namespace platform::ink {

namespace {

// The getters return references, so the fallback has to be a static that outlives the call; a
// temporary would leave the caller with a dangling reference.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

template <typename T> const std::vector<T>& EmptyVector() {
    static const std::vector<T> empty;
    return empty;
}

} // namespace

// An exception derived from std::exception leaves engine_ null rather than escaping, which is why
// the other methods test engine_ before using it.
Story::Story(std::string_view json, ErrorHandler onError) {
    try {
        engine_ = std::make_unique<StoryEngine>(json, std::move(onError));
    } catch (const std::exception& e) {
        engine_.reset();
    }
}

Story::~Story() = default;

bool Story::isLoaded() const {
    // An engine can exist without a usable story, so both parts are needed: the pointer guards the
    // read of the flag.
    return engine_ && engine_->loaded;
}

// Without an engine there is nowhere to read a message from, so a fixed text is returned;
// otherwise the engine's own loadError is used.
const std::string& Story::loadError() const {
    static const std::string outOfMemory = "the story could not be loaded";
    if (!engine_)
        return outOfMemory;
    return engine_->loadError;
}

void Story::SetErrorHandler(ErrorHandler onError) {
    if (!engine_)
        return;
    engine_->onError = std::move(onError);
    // Reporting runs after the new handler is stored, so it is the new one that is in place for
    // this call.
    engine_->ReportErrors();
}

bool Story::canContinue() const {
    return isLoaded() && engine_->state->canContinue();
}

std::string Story::Continue() {
    if (!isLoaded())
        return "";
    return engine_->Continue();
}

std::string Story::ContinueMaximally() {
    std::string text;
    // canContinue is asked again before each step because Continue moves the state on; an unloaded
    // story skips the loop and yields empty text.
    while (canContinue())
        text += Continue();
    return text;
}

const std::string& Story::currentText() const {
    return isLoaded() ? engine_->state->currentText() : Empty();
}

const std::vector<std::string>& Story::currentTags() const {
    return isLoaded() ? engine_->state->currentTags() : EmptyVector<std::string>();
}

const std::vector<Choice>& Story::currentChoices() const {
    return isLoaded() ? engine_->PublicChoices() : EmptyVector<Choice>();
}

bool Story::ChooseChoiceIndex(int choiceIndex) {
    return isLoaded() && engine_->ChooseChoiceIndex(choiceIndex);
}

bool Story::ChoosePathString(std::string_view path, bool resetCallstack, const std::vector<Value>& arguments) {
    return isLoaded() && engine_->ChoosePathString(path, resetCallstack, arguments);
}

std::vector<std::string> Story::TagsForContentAtPath(std::string_view path) {
    return isLoaded() ? engine_->TagsAtStartOf(path) : std::vector<std::string>();
}

std::vector<std::string> Story::globalTags() {
    return TagsForContentAtPath("");
}

int Story::VisitCountAtPathString(std::string_view path) const {
    if (!isLoaded())
        return 0;
    Container::SearchResult found = engine_->root->ContentAtPath(Path(path));
    // An approximate match means the exact path was not found, so it counts as no container and
    // the result is 0 instead of some other container's visits.
    Container* container = found.approximate ? nullptr : found.container();
    return container ? engine_->state->VisitCountFor(*container) : 0;
}

const std::vector<std::string>& Story::currentErrors() const {
    return isLoaded() ? engine_->state->currentErrors : EmptyVector<std::string>();
}

const std::vector<std::string>& Story::currentWarnings() const {
    return isLoaded() ? engine_->state->currentWarnings : EmptyVector<std::string>();
}

// Reads the story state's errors only, so a story that failed to load answers false here; isLoaded
// and loadError tell about that case.
bool Story::hasError() const {
    return !currentErrors().empty();
}
bool Story::hasWarning() const {
    return !currentWarnings().empty();
}

void Story::ResetErrors() {
    if (!isLoaded())
        return;
    engine_->state->currentErrors.clear();
    engine_->state->currentWarnings.clear();
}

std::vector<std::string> Story::GlobalVariableNames() const {
    return isLoaded() ? engine_->state->variablesState().globalNames() : std::vector<std::string>();
}

std::optional<Value> Story::GetVariable(std::string_view name) const {
    if (!isLoaded())
        return std::nullopt;
    const VariablesState& variables = engine_->state->variablesState();
    int index = variables.GlobalIndex(name);
    if (index < 0)
        return std::nullopt;
    return variables.globalAt(index);
}

bool Story::SetVariable(std::string_view name, const Value& value) {
    if (!isLoaded())
        return false;
    VariablesState& variables = engine_->state->variablesState();
    // Only names with a declared default can be assigned, so a misspelt name is reported and
    // refused instead of creating a new global.
    if (variables.defaultGlobal(name) == nullptr) {
        engine_->state->currentErrors.push_back("RUNTIME ERROR: Cannot assign to a variable (" + std::string(name) +
                                                ") that hasn't been declared in the story");
        engine_->ReportErrors();
        return false;
    }
    // The second test relies on the declaration order of ValueType: every type declared after
    // VariablePointer is refused, so adding or moving an enumerator changes what is accepted here.
    if (value.type() == ValueType::Void || value.type() > ValueType::VariablePointer) {
        engine_->state->currentErrors.push_back("RUNTIME ERROR: Invalid value passed to VariableState: " +
                                                std::string(name));
        engine_->ReportErrors();
        return false;
    }
    try {
        variables.SetGlobalAt(variables.GlobalIndex(name), value);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

int Story::AddVariableObserver(VariableObserver observer) {
    return ObserveVariable("", std::move(observer));
}

int Story::ObserveVariable(std::string_view name, VariableObserver observer) {
    // A result of 0 means nothing was registered, either for want of an engine or because the
    // observer is empty.
    if (!engine_ || !observer)
        return 0;
    int id = engine_->nextObserverId++;
    engine_->observers.push_back({id, std::string(name), std::move(observer)});
    return id;
}

void Story::RemoveVariableObserver(int observerId) {
    if (!engine_)
        return;
    auto& observers = engine_->observers;
    // remove_if moves the kept observers to the front in their old order and erase drops the rest;
    // an unknown id removes nothing.
    observers.erase(std::remove_if(observers.begin(), observers.end(),
                                   [&](const StoryEngine::Observer& o) { return o.id == observerId; }),
                    observers.end());
}

std::optional<InkList> Story::ListFromDefinition(std::string_view listName) const {
    if (!isLoaded())
        return std::nullopt;
    const ListDefinition* definition = engine_->lists.Find(listName);
    if (definition == nullptr)
        return std::nullopt;
    InkList list;
    // The list starts with every item of the definition, each under the definition's own name and
    // with its defined value.
    for (const auto& [item, value] : definition->items())
        list.Add(InkListItem{definition->name(), item}, value);
    return list;
}

const ListDefinitions& Story::listDefinitions() const {
    static const ListDefinitions none;
    return engine_ ? engine_->lists : none;
}

void Story::BindExternalFunction(const std::string& name, ExternalFunction function, bool lookaheadSafe) {
    if (!engine_ || !function)
        return;
    // Binding a name again replaces the earlier function and its lookahead flag together; an empty
    // function returns above and leaves an existing binding alone.
    engine_->externals[name] = StoryEngine::External{std::move(function), lookaheadSafe};
}

void Story::UnbindExternalFunction(const std::string& name) {
    if (engine_)
        engine_->externals.erase(name);
}

void Story::SetAllowExternalFunctionFallbacks(bool allow) {
    if (engine_)
        engine_->allowExternalFunctionFallbacks = allow;
}

bool Story::HasFunction(std::string_view name) const {
    return isLoaded() && engine_->KnotContainerWithName(name);
}

std::optional<Value> Story::EvaluateFunction(std::string_view name, const std::vector<Value>& arguments,
                                             std::string* textOutput) {
    if (!isLoaded())
        return std::nullopt;
    try {
        return engine_->EvaluateFunction(name, arguments, textOutput);
    } catch (const std::exception& e) {
        engine_->state->currentErrors.push_back(std::string("RUNTIME ERROR: ") + e.what());
    } catch (const StoryError& e) {
        engine_->state->currentErrors.push_back("RUNTIME ERROR: " + e.message);
    }
    engine_->ReportErrors();
    return std::nullopt;
}

void Story::SwitchFlow(const std::string& flowName) {
    if (isLoaded())
        engine_->state->SwitchFlow(flowName);
}

void Story::SwitchToDefaultFlow() {
    SwitchFlow(StoryState::DEFAULT_FLOW_NAME);
}

bool Story::RemoveFlow(const std::string& flowName) {
    if (!isLoaded())
        return false;
    if (!engine_->state->RemoveFlow(flowName)) {
        engine_->state->currentErrors.push_back("RUNTIME ERROR: Cannot destroy flow '" + flowName + "'");
        engine_->ReportErrors();
        return false;
    }
    return true;
}

const std::string& Story::currentFlowName() const {
    return isLoaded() ? engine_->state->currentFlowName() : Empty();
}

bool Story::currentFlowIsDefaultFlow() const {
    return currentFlowName() == StoryState::DEFAULT_FLOW_NAME;
}

std::vector<std::string> Story::aliveFlowNames() const {
    return isLoaded() ? engine_->state->aliveFlowNames() : std::vector<std::string>();
}

std::string Story::SaveStateJson() const {
    if (!isLoaded())
        return "";
    try {
        return engine_->state->ToJson();
    } catch (const std::exception&) {
        return "";
    }
}

bool Story::LoadStateJson(std::string_view json) {
    if (!isLoaded())
        return false;
    std::optional<std::string> failure;
    try {
        // A bad save can show itself in two ways, a returned message or a thrown exception; both
        // end up in failure so that they are reported alike below.
        failure = engine_->state->LoadJson(json);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure) {
        engine_->state->currentErrors.push_back("RUNTIME ERROR: the saved state could not be loaded: " + *failure);
        engine_->ReportErrors();
        return false;
    }
    return true;
}

void Story::ResetState() {
    if (isLoaded())
        engine_->ResetState();
}

void Story::ResetCallstack() {
    if (isLoaded())
        engine_->state->ForceEnd();
}

void Story::SetRandomSeed(int seed) {
    if (!isLoaded())
        return;
    engine_->state->storySeed = seed;
    // The previous random value is cleared along with the seed, so setting the same seed again
    // restores the same pair whatever was drawn in between.
    engine_->state->previousRandom = 0;
}

void Story::SetMaxStepsPerContinue(uint64_t steps) {
    // A limit of 0 is raised to 1, so a continue is always allowed at least one step.
    if (engine_)
        engine_->maxStepsPerContinue = std::max<uint64_t>(steps, 1);
}

void Story::SetMaxCallStackDepth(size_t depth) {
    // Depths 0 and 1 are raised to 2; larger values are stored as given.
    if (engine_)
        engine_->maxCallStackDepth = std::max<size_t>(depth, 2);
}

} // namespace platform::ink
