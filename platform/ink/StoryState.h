#pragma once
// Everything a story changes while it plays: flows, evaluation stack, output, visit and turn counts, variables,
// random seed and the errors of the current step. It can save itself as JSON and load such a save again.

#include "platform/ink/Flow.h"
#include "platform/ink/VariablesState.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ink {

class ListDefinitions;

class StoryState {
public:
    static constexpr const char* DEFAULT_FLOW_NAME = "DEFAULT_FLOW";
    static constexpr int SAVE_VERSION = 10;
    static constexpr int MIN_LOADABLE_SAVE_VERSION = 8;
    // Turn index of a container never visited; -1 is a real turn index (content before the first choice).
    static constexpr int NEVER_VISITED = INT32_MIN;

    StoryState(Container* root, const ListDefinitions* lists, const std::vector<Container*>* containers);
    ~StoryState();
    StoryState(const StoryState&) = delete;
    StoryState& operator=(const StoryState&) = delete;

    Flow& flow() { return *currentFlow_; }
    const Flow& flow() const { return *currentFlow_; }
    CallStack& callStack() { return currentFlow_->callStack; }
    const CallStack& callStack() const { return currentFlow_->callStack; }
    VariablesState& variablesState() { return variables_; }
    const VariablesState& variablesState() const { return variables_; }
    std::vector<ChoiceInstance>& currentChoices() { return currentFlow_->currentChoices; }
    const std::vector<ChoiceInstance>& currentChoices() const { return currentFlow_->currentChoices; }

    Pointer currentPointer() const { return callStack().currentElement().currentPointer; }
    void SetCurrentPointer(Pointer p) { callStack().currentElement().currentPointer = p; }
    Pointer previousPointer() const { return callStack().currentThread().previousPointer; }
    void SetPreviousPointer(Pointer p) { callStack().currentThread().previousPointer = p; }
    bool inExpressionEvaluation() const { return callStack().currentElement().inExpressionEvaluation; }
    void SetInExpressionEvaluation(bool on) { callStack().currentElement().inExpressionEvaluation = on; }
    bool canContinue() const { return !currentPointer().isNull() && currentErrors.empty(); }

    // Evaluation stack; popping an empty stack throws StoryError.
    void PushEvaluationStack(Value value) { evaluationStack.push_back(std::move(value)); }
    Value PopEvaluationStack();
    const Value& PeekEvaluationStack() const;

    // Output stream with the glue and whitespace rules applied as content arrives.
    void PushToOutputStream(const Value& value);
    void PopFromOutputStream(size_t count);
    void ResetOutput(std::vector<Value> objects = {});
    bool outputStreamEndsInNewline() const;
    bool outputStreamContainsContent() const;
    bool inStringEvaluation() const;
    const std::string& currentText();
    const std::vector<std::string>& currentTags();
    size_t currentTagCount(); // currentTags().size(), without gathering the texts
    static std::string CleanOutputWhitespace(std::string_view text);
    void TrimWhitespaceFromFunctionEnd();

    int VisitCountFor(const Container& container) const;
    void IncrementVisitCount(const Container& container);
    void RecordTurnIndexVisit(const Container& container);
    int TurnsSinceFor(const Container& container) const; // -1 when never visited

    void ForceEnd();
    void SetChosenPath(Pointer pointer, bool incrementingTurnIndex);
    bool TryExitFunctionEvaluationFromGame();
    void PopCallstack(PushPopType type);

    // Flows: the default flow always exists; switching to an unknown name makes a new flow.
    void SwitchFlow(const std::string& name);
    bool RemoveFlow(const std::string& name);
    const std::string& currentFlowName() const { return currentFlow_->name; }
    std::vector<std::string> aliveFlowNames() const;

    // Look-ahead past a newline: a snapshot to fall back to if later content turns out to belong to this line.
    void Snapshot();
    void RestoreSnapshot();
    void DiscardSnapshot();
    bool hasSnapshot() const { return snapshot_ != nullptr; }

    // Save format: the JSON written by the reference runtime (inkSaveVersion 10).
    std::string ToJson() const;
    // Replaces this state with a saved one; on failure leaves it unchanged and returns the reason.
    std::optional<std::string> LoadJson(std::string_view json);

    std::vector<Value> evaluationStack;
    int currentTurnIndex = -1;
    int storySeed = 0;
    int previousRandom = 0;
    bool didSafeExit = false;
    Pointer divertedPointer;
    std::vector<std::string> currentErrors;
    std::vector<std::string> currentWarnings;

private:
    struct SnapshotData;
    void PushToOutputStreamIndividual(const Value& value);
    void TrimNewlinesFromOutputStream();
    void RemoveExistingGlue();
    // The text and tag caches fold the output stream item by item as it grows; anything that takes items out or
    // rewrites them says from which index on, and the caches go back to what they held before that item.
    void OutputAppended(const Value& value);
    void OutputChangedFrom(size_t index);
    void FoldOutput();
    int LastGlueOrStringStart() const; // index in the output stream, -1 when there is none

    Container* root_;
    const ListDefinitions* lists_;
    const std::vector<Container*>* containers_;
    std::map<std::string, std::unique_ptr<Flow>> flows_;
    Flow* currentFlow_ = nullptr;
    VariablesState variables_;
    std::vector<int> visitCounts_;
    std::vector<int> turnIndices_;

    // CleanOutputWhitespace fed piece by piece: the same result as cleaning the pieces joined.
    struct WhitespaceCleaner {
        int64_t position = 0; // characters fed so far
        int64_t whitespaceStart = -1;
        int64_t startOfLine = 0;
        void Feed(std::string_view piece, std::string& out);
    };
    struct OutputFold {
        size_t textLength = 0;
        WhitespaceCleaner text;
        bool inTag = false;
        size_t tagCount = 0;       // finished tags
        size_t openTagLength = 0;  // cleaned text of the tag still open
        WhitespaceCleaner openTag; // position > 0: the open tag has text
    };
    std::vector<OutputFold> foldBefore_;          // [i]: the fold before output item i
    size_t lowestChangeSinceSnapshot_ = SIZE_MAX; // the output from there on was rewritten after the snapshot
    OutputFold fold_;
    std::string currentText_;
    std::vector<std::string> finishedTags_;
    std::string openTag_;
    std::vector<std::string> currentTags_;
    static constexpr uint32_t MARKER_STRING = 0x80000000u; // set on the markers of a BeginString
    static constexpr uint32_t MARKER_INDEX = 0x7fffffffu;
    void AddMarker(ValueType type, size_t index);
    std::vector<uint32_t> glueAndStringStarts_; // output indices of every Glue and BeginString, ascending
    size_t stringStarts_ = 0;                   // how many of them are BeginString

    std::unique_ptr<SnapshotData> snapshot_;
    std::vector<std::pair<int, int>> visitUndo_;
    std::vector<std::pair<int, int>> turnUndo_;
};

} // namespace platform::ink
