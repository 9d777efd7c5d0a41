#pragma once
// A playable ink story made from compiled ink JSON (inkVersion 18 to 21). The game calls Continue while canContinue,
// shows currentChoices and calls ChooseChoiceIndex. No call throws; errors and warnings go to the error handler.

#include "platform/ink/Choice.h"
#include "platform/ink/InkList.h"
#include "platform/ink/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ink {

class StoryEngine;

enum class ErrorType { Author, Warning, Error };

class Story {
public:
    using ErrorHandler = std::function<void(const std::string& message, ErrorType type)>;
    using VariableObserver = std::function<void(const std::string& name, const Value& value)>;
    using ExternalFunction = std::function<Value(const std::vector<Value>& arguments)>; // return Value() for none

    static constexpr int INK_VERSION_CURRENT = 21;
    static constexpr int INK_VERSION_MINIMUM_COMPATIBLE = 18;

    // Loads the story; a story that fails to load reports why (see loadError) and cannot continue.
    explicit Story(std::string_view json, ErrorHandler onError = {});
    ~Story();
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    bool isLoaded() const;
    const std::string& loadError() const;
    // Errors and warnings go here as they happen; without a handler they wait in currentErrors/currentWarnings.
    void SetErrorHandler(ErrorHandler onError);

    // Playing.
    bool canContinue() const;
    std::string Continue(); // the next line, with its trailing newline
    std::string ContinueMaximally();
    const std::string& currentText() const;
    const std::vector<std::string>& currentTags() const;
    const std::vector<Choice>& currentChoices() const;
    bool ChooseChoiceIndex(int choiceIndex); // false (and an error) when out of range
    // Jumps to `knot` or `knot.stitch`; the call stack starts afresh unless resetCallstack is false.
    bool ChoosePathString(std::string_view path, bool resetCallstack = true, const std::vector<Value>& arguments = {});
    std::vector<std::string> TagsForContentAtPath(std::string_view path);
    std::vector<std::string> globalTags();
    int VisitCountAtPathString(std::string_view path) const;

    // Errors of the last call when no handler takes them.
    const std::vector<std::string>& currentErrors() const;
    const std::vector<std::string>& currentWarnings() const;
    bool hasError() const;
    bool hasWarning() const;
    void ResetErrors();

    // Global variables.
    std::vector<std::string> GlobalVariableNames() const;
    std::optional<Value> GetVariable(std::string_view name) const;
    bool SetVariable(std::string_view name, const Value& value); // false (and an error) for an undeclared name
    // Told after each Continue (or at once when the game sets a variable) of every global that changed.
    int AddVariableObserver(VariableObserver observer);
    int ObserveVariable(std::string_view name, VariableObserver observer);
    void RemoveVariableObserver(int observerId);
    std::optional<InkList> ListFromDefinition(std::string_view listName) const; // every item of a LIST
    const ListDefinitions& listDefinitions() const;

    // External functions. Unbound ones fall back to the ink function of the same name when fallbacks are allowed.
    void BindExternalFunction(const std::string& name, ExternalFunction function, bool lookaheadSafe = true);
    void UnbindExternalFunction(const std::string& name);
    void SetAllowExternalFunctionFallbacks(bool allow);
    bool HasFunction(std::string_view name) const;
    // Runs an ink function; its printed text goes to textOutput. Nothing for void functions and on error.
    std::optional<Value> EvaluateFunction(std::string_view name, const std::vector<Value>& arguments = {},
                                          std::string* textOutput = nullptr);

    // Flows.
    void SwitchFlow(const std::string& flowName);
    void SwitchToDefaultFlow();
    bool RemoveFlow(const std::string& flowName);
    const std::string& currentFlowName() const;
    bool currentFlowIsDefaultFlow() const;
    std::vector<std::string> aliveFlowNames() const;

    // State.
    std::string SaveStateJson() const;
    bool LoadStateJson(std::string_view json); // false (and an error) when the save cannot be read
    void ResetState();
    void ResetCallstack();
    void SetRandomSeed(int seed); // as SEED_RANDOM does

    // Guard against stories that never yield: a Continue whose work exceeds this ends with an error. A step costs one
    // plus one per 64 items the flow holds (output, evaluation stack, threads and choices by call-stack depth).
    void SetMaxStepsPerContinue(uint64_t steps);
    // Deepest call stack (tunnels and functions) and most threads before the story stops with an error.
    void SetMaxCallStackDepth(size_t depth);

private:
    std::unique_ptr<StoryEngine> engine_;
};

} // namespace platform::ink
