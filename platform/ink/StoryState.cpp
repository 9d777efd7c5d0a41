#include "platform/ink/StoryState.h"

#include "platform/ink/StoryError.h"

#include <algorithm>

namespace platform::ink {

namespace {

bool IsText(const Value& v) {
    return v.type() == ValueType::String;
}
bool IsNewline(const Value& v) {
    return IsText(v) && v.asString() == "\n";
}
bool IsInlineWhitespace(const Value& v) {
    if (!IsText(v))
        return false;
    const std::string& s = v.asString();
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}
bool IsNonWhitespace(const Value& v) {
    return IsText(v) && !IsNewline(v) && !IsInlineWhitespace(v);
}
bool IsCommand(const Value& v) {
    return v.type() == ValueType::BeginString || v.type() == ValueType::BeginTag || v.type() == ValueType::EndTag;
}

// Text with newlines at its head or tail is split so the newline rules see each newline on its own.
bool SplitHeadTailWhitespace(const std::string& str, std::vector<Value>& out) {
    int headFirst = -1;
    int headLast = -1;
    int length = static_cast<int>(str.size());
    for (int i = 0; i < length; ++i) {
        char c = str[static_cast<size_t>(i)];
        if (c == '\n') {
            if (headFirst == -1)
                headFirst = i;
            headLast = i;
        } else if (c != ' ' && c != '\t') {
            break;
        }
    }
    int tailLast = -1;
    int tailFirst = -1;
    for (int i = length - 1; i >= 0; --i) {
        char c = str[static_cast<size_t>(i)];
        if (c == '\n') {
            if (tailLast == -1)
                tailLast = i;
            tailFirst = i;
        } else if (c != ' ' && c != '\t') {
            break;
        }
    }
    if (headFirst == -1 && tailLast == -1)
        return false;
    int innerStart = 0;
    int innerEnd = length;
    if (headFirst != -1) {
        if (headFirst > 0)
            out.push_back(Value::String(str.substr(0, static_cast<size_t>(headFirst))));
        out.push_back(Value::String("\n"));
        innerStart = headLast + 1;
    }
    if (tailLast != -1)
        innerEnd = tailFirst;
    if (innerEnd > innerStart) {
        out.push_back(
            Value::String(str.substr(static_cast<size_t>(innerStart), static_cast<size_t>(innerEnd - innerStart))));
    }
    if (tailLast != -1 && tailFirst > headLast) {
        out.push_back(Value::String("\n"));
        if (tailLast < length - 1) {
            out.push_back(Value::String(
                str.substr(static_cast<size_t>(tailLast + 1), static_cast<size_t>(length - tailLast - 1))));
        }
    }
    return true;
}

} // namespace

struct StoryState::SnapshotData {
    Flow* flow = nullptr;
    std::vector<CallStackThread> threads;
    int threadCounter = 0;
    std::vector<Value> output;
    std::vector<ChoiceInstance> choices;
    std::vector<Value> evaluationStack;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    int currentTurnIndex = 0;
    int storySeed = 0;
    int previousRandom = 0;
    bool didSafeExit = false;
    Pointer divertedPointer;
};

StoryState::StoryState(Container* root, const ListDefinitions* lists, const std::vector<Container*>* containers)
    : root_(root), lists_(lists), containers_(containers), variables_(lists) {
    auto flow = std::make_unique<Flow>(DEFAULT_FLOW_NAME, root_);
    currentFlow_ = flow.get();
    flows_[DEFAULT_FLOW_NAME] = std::move(flow);
    variables_.SetCallStack(&currentFlow_->callStack);
    visitCounts_.assign(containers_->size(), 0);
    turnIndices_.assign(containers_->size(), NEVER_VISITED);
}

StoryState::~StoryState() = default;

Value StoryState::PopEvaluationStack() {
    if (evaluationStack.empty())
        throw StoryError{"Attempting to pop from an empty evaluation stack"};
    Value v = std::move(evaluationStack.back());
    evaluationStack.pop_back();
    return v;
}

const Value& StoryState::PeekEvaluationStack() const {
    if (evaluationStack.empty())
        throw StoryError{"Attempting to read from an empty evaluation stack"};
    return evaluationStack.back();
}

void StoryState::PushToOutputStream(const Value& value) {
    if (IsText(value)) {
        const std::string& text = value.asString();
        if (!text.empty() && (text.front() == '\n' || text.back() == '\n' || text.front() == ' ' ||
                              text.front() == '\t' || text.back() == ' ' || text.back() == '\t')) {
            std::vector<Value> parts;
            if (SplitHeadTailWhitespace(text, parts)) {
                for (const Value& part : parts)
                    PushToOutputStreamIndividual(part);
                OutputDirty();
                return;
            }
        }
    }
    PushToOutputStreamIndividual(value);
    OutputDirty();
}

void StoryState::PushToOutputStreamIndividual(const Value& value) {
    std::vector<Value>& output = flow().outputStream;
    bool include = true;
    if (value.type() == ValueType::Glue) {
        TrimNewlinesFromOutputStream();
    } else if (IsText(value)) {
        int functionTrimIndex = -1;
        const CallStackElement& current = callStack().currentElement();
        if (current.type == PushPopType::Function)
            functionTrimIndex = current.functionStartInOutputStream;

        int glueTrimIndex = -1;
        for (int i = static_cast<int>(output.size()) - 1; i >= 0; --i) {
            const Value& o = output[static_cast<size_t>(i)];
            if (o.type() == ValueType::Glue) {
                glueTrimIndex = i;
                break;
            }
            if (o.type() == ValueType::BeginString) {
                // Function trimming never reaches back past the start of a string being built.
                if (i >= functionTrimIndex)
                    functionTrimIndex = -1;
                break;
            }
        }
        int trimIndex = -1;
        if (glueTrimIndex != -1 && functionTrimIndex != -1) {
            trimIndex = std::min(functionTrimIndex, glueTrimIndex);
        } else if (glueTrimIndex != -1) {
            trimIndex = glueTrimIndex;
        } else {
            trimIndex = functionTrimIndex;
        }
        if (trimIndex != -1) {
            if (IsNewline(value)) {
                include = false;
            } else if (IsNonWhitespace(value)) {
                if (glueTrimIndex > -1)
                    RemoveExistingGlue();
                // Real text has been seen: the functions on the stack no longer trim their leading whitespace.
                if (functionTrimIndex > -1) {
                    auto& elements = callStack().elements();
                    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
                        if (it->type != PushPopType::Function)
                            break;
                        it->functionStartInOutputStream = -1;
                    }
                }
            }
        } else if (IsNewline(value)) {
            if (outputStreamEndsInNewline() || !outputStreamContainsContent())
                include = false;
        }
    }
    if (include) {
        bool knownInString = inStringCache_ >= 0;
        bool inString = inStringCache_ == 1 || value.type() == ValueType::BeginString;
        output.push_back(value);
        OutputDirty();
        if (knownInString)
            inStringCache_ = inString ? 1 : 0;
    }
}

void StoryState::TrimNewlinesFromOutputStream() {
    std::vector<Value>& output = flow().outputStream;
    int removeFrom = -1;
    for (int i = static_cast<int>(output.size()) - 1; i >= 0; --i) {
        const Value& o = output[static_cast<size_t>(i)];
        if (IsCommand(o) || IsNonWhitespace(o))
            break;
        if (IsNewline(o))
            removeFrom = i;
    }
    if (removeFrom >= 0) {
        auto from = output.begin() + removeFrom;
        output.erase(std::remove_if(from, output.end(), [](const Value& v) { return IsText(v); }), output.end());
    }
    OutputDirty();
}

void StoryState::RemoveExistingGlue() {
    std::vector<Value>& output = flow().outputStream;
    for (int i = static_cast<int>(output.size()) - 1; i >= 0; --i) {
        const Value& o = output[static_cast<size_t>(i)];
        if (o.type() == ValueType::Glue) {
            output.erase(output.begin() + i);
        } else if (IsCommand(o)) {
            break;
        }
    }
    OutputDirty();
}

void StoryState::PopFromOutputStream(size_t count) {
    std::vector<Value>& output = flow().outputStream;
    output.resize(output.size() - std::min(count, output.size()));
    OutputDirty();
}

void StoryState::ResetOutput(std::vector<Value> objects) {
    flow().outputStream = std::move(objects);
    OutputDirty();
}

bool StoryState::outputStreamEndsInNewline() const {
    const std::vector<Value>& output = flow().outputStream;
    for (auto it = output.rbegin(); it != output.rend(); ++it) {
        if (IsCommand(*it))
            break;
        if (IsNewline(*it))
            return true;
        if (IsNonWhitespace(*it))
            break;
    }
    return false;
}

bool StoryState::outputStreamContainsContent() const {
    const std::vector<Value>& output = flow().outputStream;
    return std::any_of(output.begin(), output.end(), IsText);
}

bool StoryState::inStringEvaluation() const {
    // Asked at every step: kept up to date as content arrives, recounted after anything is taken out.
    if (inStringCache_ < 0) {
        const std::vector<Value>& output = flow().outputStream;
        inStringCache_ = std::any_of(output.rbegin(), output.rend(),
                                     [](const Value& v) { return v.type() == ValueType::BeginString; })
                             ? 1
                             : 0;
    }
    return inStringCache_ == 1;
}

const std::string& StoryState::currentText() {
    if (!textDirty_)
        return currentText_;
    std::string text;
    bool inTag = false;
    for (const Value& o : flow().outputStream) {
        if (!inTag && IsText(o)) {
            text += o.asString();
        } else if (o.type() == ValueType::BeginTag) {
            inTag = true;
        } else if (o.type() == ValueType::EndTag) {
            inTag = false;
        }
    }
    currentText_ = CleanOutputWhitespace(text);
    textDirty_ = false;
    return currentText_;
}

const std::vector<std::string>& StoryState::currentTags() {
    if (!tagsDirty_)
        return currentTags_;
    currentTags_.clear();
    bool inTag = false;
    std::string tag;
    for (const Value& o : flow().outputStream) {
        if (o.type() == ValueType::BeginTag) {
            if (inTag && !tag.empty()) {
                currentTags_.push_back(CleanOutputWhitespace(tag));
                tag.clear();
            }
            inTag = true;
        } else if (o.type() == ValueType::EndTag) {
            if (!tag.empty()) {
                currentTags_.push_back(CleanOutputWhitespace(tag));
                tag.clear();
            }
            inTag = false;
        } else if (inTag) {
            if (IsText(o))
                tag += o.asString();
        } else if (o.type() == ValueType::Tag && !o.asString().empty()) {
            currentTags_.push_back(o.asString());
        }
    }
    if (!tag.empty())
        currentTags_.push_back(CleanOutputWhitespace(tag));
    tagsDirty_ = false;
    return currentTags_;
}

std::string StoryState::CleanOutputWhitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    int whitespaceStart = -1;
    int startOfLine = 0;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        char c = text[static_cast<size_t>(i)];
        bool inlineWhitespace = c == ' ' || c == '\t';
        if (inlineWhitespace && whitespaceStart == -1)
            whitespaceStart = i;
        if (!inlineWhitespace) {
            if (c != '\n' && whitespaceStart > 0 && whitespaceStart != startOfLine)
                out += ' ';
            whitespaceStart = -1;
        }
        if (c == '\n')
            startOfLine = i + 1;
        if (!inlineWhitespace)
            out += c;
    }
    return out;
}

void StoryState::TrimWhitespaceFromFunctionEnd() {
    int start = callStack().currentElement().functionStartInOutputStream;
    if (start == -1)
        start = 0;
    std::vector<Value>& output = flow().outputStream;
    for (int i = static_cast<int>(output.size()) - 1; i >= start && i >= 0; --i) {
        const Value& o = output[static_cast<size_t>(i)];
        if (!IsText(o))
            continue;
        if (IsNewline(o) || IsInlineWhitespace(o)) {
            output.erase(output.begin() + i);
            OutputDirty();
        } else {
            break;
        }
    }
}

void StoryState::PopCallstack(PushPopType type) {
    if (callStack().currentElement().type == PushPopType::Function)
        TrimWhitespaceFromFunctionEnd();
    if (!callStack().Pop(type))
        throw StoryError{"Mismatched push/pop in Callstack"};
}

int StoryState::VisitCountFor(const Container& container) const {
    return container.id >= 0 && static_cast<size_t>(container.id) < visitCounts_.size() ? visitCounts_[container.id]
                                                                                        : 0;
}

void StoryState::IncrementVisitCount(const Container& container) {
    if (container.id < 0 || static_cast<size_t>(container.id) >= visitCounts_.size())
        return;
    if (snapshot_)
        visitUndo_.emplace_back(container.id, visitCounts_[container.id]);
    ++visitCounts_[container.id];
}

void StoryState::RecordTurnIndexVisit(const Container& container) {
    if (container.id < 0 || static_cast<size_t>(container.id) >= turnIndices_.size())
        return;
    if (snapshot_)
        turnUndo_.emplace_back(container.id, turnIndices_[container.id]);
    turnIndices_[container.id] = currentTurnIndex;
}

int StoryState::TurnsSinceFor(const Container& container) const {
    if (container.id < 0 || static_cast<size_t>(container.id) >= turnIndices_.size())
        return -1;
    int index = turnIndices_[container.id];
    return index == NEVER_VISITED ? -1 : currentTurnIndex - index;
}

void StoryState::ForceEnd() {
    callStack().Reset();
    currentChoices().clear();
    SetCurrentPointer(Pointer());
    SetPreviousPointer(Pointer());
    didSafeExit = true;
}

void StoryState::SetChosenPath(Pointer pointer, bool incrementingTurnIndex) {
    currentChoices().clear();
    if (!pointer.isNull() && pointer.index == -1)
        pointer.index = 0;
    SetCurrentPointer(pointer);
    if (incrementingTurnIndex)
        ++currentTurnIndex;
}

bool StoryState::TryExitFunctionEvaluationFromGame() {
    if (callStack().currentElement().type != PushPopType::FunctionEvaluationFromGame)
        return false;
    SetCurrentPointer(Pointer());
    didSafeExit = true;
    return true;
}

void StoryState::SwitchFlow(const std::string& name) {
    auto found = flows_.find(name);
    if (found == flows_.end()) {
        auto flow = std::make_unique<Flow>(name, root_);
        found = flows_.emplace(name, std::move(flow)).first;
    }
    currentFlow_ = found->second.get();
    variables_.SetCallStack(&currentFlow_->callStack);
    OutputDirty();
}

bool StoryState::RemoveFlow(const std::string& name) {
    if (name == DEFAULT_FLOW_NAME)
        return false;
    auto found = flows_.find(name);
    if (found == flows_.end())
        return false;
    if (found->second.get() == currentFlow_)
        SwitchFlow(DEFAULT_FLOW_NAME);
    flows_.erase(found);
    return true;
}

std::vector<std::string> StoryState::aliveFlowNames() const {
    std::vector<std::string> names;
    for (const auto& [name, flow] : flows_) {
        if (name != DEFAULT_FLOW_NAME)
            names.push_back(name);
    }
    return names;
}

void StoryState::Snapshot() {
    snapshot_ = std::make_unique<SnapshotData>();
    SnapshotData& s = *snapshot_;
    s.flow = currentFlow_;
    s.threads = callStack().threads();
    s.threadCounter = callStack().threadCounter();
    s.output = flow().outputStream;
    s.choices = currentChoices();
    s.evaluationStack = evaluationStack;
    s.errors = currentErrors;
    s.warnings = currentWarnings;
    s.currentTurnIndex = currentTurnIndex;
    s.storySeed = storySeed;
    s.previousRandom = previousRandom;
    s.didSafeExit = didSafeExit;
    s.divertedPointer = divertedPointer;
    visitUndo_.clear();
    turnUndo_.clear();
    variables_.BeginRecording();
}

void StoryState::RestoreSnapshot() {
    if (!snapshot_)
        return;
    SnapshotData& s = *snapshot_;
    currentFlow_ = s.flow;
    variables_.SetCallStack(&currentFlow_->callStack);
    callStack().threads() = std::move(s.threads);
    callStack().SetThreadCounter(s.threadCounter);
    flow().outputStream = std::move(s.output);
    currentChoices() = std::move(s.choices);
    evaluationStack = std::move(s.evaluationStack);
    currentErrors = std::move(s.errors);
    currentWarnings = std::move(s.warnings);
    currentTurnIndex = s.currentTurnIndex;
    storySeed = s.storySeed;
    previousRandom = s.previousRandom;
    didSafeExit = s.didSafeExit;
    divertedPointer = s.divertedPointer;
    for (auto it = visitUndo_.rbegin(); it != visitUndo_.rend(); ++it)
        visitCounts_[it->first] = it->second;
    for (auto it = turnUndo_.rbegin(); it != turnUndo_.rend(); ++it)
        turnIndices_[it->first] = it->second;
    visitUndo_.clear();
    turnUndo_.clear();
    variables_.RollBack();
    snapshot_.reset();
    OutputDirty();
}

void StoryState::DiscardSnapshot() {
    if (!snapshot_)
        return;
    visitUndo_.clear();
    turnUndo_.clear();
    variables_.Commit();
    snapshot_.reset();
}

} // namespace platform::ink
