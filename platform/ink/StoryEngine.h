/*
 * Declares one object that holds three things with different lifetimes: the content tree filled by
 * the constructor, the state that ResetState replaces, and the game's bindings, observers and
 * limits, which outlast a reset. Public calls set up a position and lead into the private step
 * loop, which reads the tree and changes only the state. Failures leave the loop as messages in
 * the state, and ReportErrors passes them on.
 */
#pragma once
// The machinery behind Story: the loaded container tree, the state, and the step loop that walks the content. Its
// internal errors unwind one step as StoryError; ContinueInternal turns them into reports.

#include "platform/ink/Container.h"
#include "platform/ink/InkList.h"
#include "platform/ink/ObjectArena.h"
#include "platform/ink/Pointer.h"
#include "platform/ink/Story.h"
#include "platform/ink/StoryState.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::ink {

class ChoicePoint;
class ControlCommand;
class Divert;
class VariableReference;

class StoryEngine {
public:
    StoryEngine(std::string_view json, Story::ErrorHandler onError);

    // Loading.
    bool loaded = false;
    std::string loadError;
    int inkVersion = 0;
    ObjectArena objects; // owns every object of the tree
    // Points into objects, as containers does; null until a story has loaded.
    Container* root = nullptr;
    std::vector<Container*> containers; // by Container::id
    ListDefinitions lists;
    std::vector<std::string> externalNames; // every external function the content calls

    // Playing.
    void ResetState();
    void ResetGlobals();
    std::string Continue();
    bool ChooseChoiceIndex(int index);
    bool ChoosePathString(std::string_view path, bool resetCallstack, const std::vector<Value>& arguments);
    const std::vector<Choice>& PublicChoices();
    std::optional<Value> EvaluateFunction(std::string_view name, const std::vector<Value>& arguments,
                                          std::string* textOutput);
    std::vector<std::string> TagsAtStartOf(std::string_view path);
    Container* KnotContainerWithName(std::string_view name) const;
    Pointer PointerAtPath(const std::string& pathText);
    void ReportErrors();
    void AddError(const std::string& message, bool isWarning);
    void NotifyVariableChanged(const std::string& name, const Value& value);

    // Null unless a load succeeded. Declared after the tree and lists it refers to, so it is
    // destroyed before them.
    std::unique_ptr<StoryState> state;
    Story::ErrorHandler onError;
    struct Observer {
        int id;
        std::string name; // empty: every variable
        Story::VariableObserver callback;
    };
    // NotifyVariableChanged walks a copy, so callbacks may change this list.
    std::vector<Observer> observers;
    int nextObserverId = 1;
    struct External {
        Story::ExternalFunction function;
        bool lookaheadSafe = true;
    };
    std::unordered_map<std::string, External> externals;
    // When true, an unbound external passes validation if the root has a function of that name.
    bool allowExternalFunctionFallbacks = false;
    // Also caps the number of lines EvaluateFunction gathers in one call.
    uint64_t maxStepsPerContinue = 20'000'000;
    size_t maxCallStackDepth = 10'000;

private:
    // Step loop (StoryEngineStep.cpp).
    void ContinueInternal();
    bool ContinueSingleStep();
    void Step();
    void NextContent();
    bool IncrementContentPointer();
    void VisitContainer(Container& container, bool atStart);
    void VisitChangedContainersDueToDivert();
    bool TryFollowDefaultInvisibleChoice();
    // ResetGlobals passes false, so that setting up the globals is not a turn; the game's own
    // jumps pass true.
    void ChoosePath(Pointer target, bool incrementingTurnIndex);
    bool PerformLogicAndFlowControl(RuntimeObject* object);
    void PerformDivert(Divert& divert);
    void PerformControlCommand(ControlCommand& command);
    void ProcessChoice(ChoicePoint& choicePoint);
    void CallExternalFunction(const std::string& name, int argumentCount);
    void PushCallStack(PushPopType type, int evaluationHeight, int outputLength);
    Pointer DivertTargetPointer(Divert& divert);
    Container* ChoiceTarget(ChoicePoint& choicePoint);
    Container* CountContainer(VariableReference& reference);
    Pointer ResolvePointer(const RuntimeObject& from, const Path& path);
    bool IsTruthy(const Value& value);
    int VisitCount(const Container& container);
    int TurnsSince(const Container& container);
    int NextSequenceShuffleIndex();
    void ValidateExternalBindings();
    // Throws, so code after a failed check may rely on what was checked. Warning returns and lets
    // the flow go on.
    [[noreturn]] void Error(const std::string& message);
    void Warning(const std::string& message) { AddError(message, true); }

    std::string snapshotText_; // the line as it stood at the newline the look-ahead started from
    size_t snapshotTagCount_ = 0;
    bool sawLookaheadUnsafeFunctionAfterNewline_ = false;
    // Set by the first validation and left as it is by ResetState.
    bool hasValidatedExternals_ = false;
    int recursiveContinueCount_ = 0;
    // Emptied by ResetState.
    std::unordered_map<std::string, Pointer> pathCache_;
    // Storage behind the reference that PublicChoices returns.
    std::vector<Choice> publicChoices_;
    std::vector<Container*> prevContainers_;
};

} // namespace platform::ink
