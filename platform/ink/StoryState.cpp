/*
 * Keeps the changing state of a story and the rules for its output. Values pushed to the output
 * stream pass through the glue, newline and function-trimming rules, and each change is then
 * reported to OutputAppended or OutputChangedFrom, which keep the markers and the folded text and
 * tags in step with the stream. FoldOutput brings text and tags up to date when they are read,
 * starting at the first object not yet folded. Snapshot opens a look-ahead that must end in
 * RestoreSnapshot, which undoes it, or DiscardSnapshot, which keeps it. The call stack, output and
 * choices belong to the current flow, so switching flows changes them together.
 */
#include "platform/ink/StoryState.h"

#include "platform/ink/StoryError.h"

#include <algorithm>

namespace platform::ink {

namespace {

bool IsText(const Value& v) {
    return v.type() == ValueType::String;
}
// Matches a single newline only. Longer text such as "Hi\n" counts as non-whitespace, which is why
// it is split before it reaches the stream.
bool IsNewline(const Value& v) {
    return IsText(v) && v.asString() == "\n";
}
// An empty string counts as inline whitespace too, since it has no character that fails the test.
bool IsInlineWhitespace(const Value& v) {
    if (!IsText(v))
        return false;
    const std::string& s = v.asString();
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}
bool IsNonWhitespace(const Value& v) {
    return IsText(v) && !IsNewline(v) && !IsInlineWhitespace(v);
}
// These markers open a string or open and close a tag. The backward walks over the output stop at
// them, so trimming does not reach across such a boundary.
bool IsCommand(const Value& v) {
    return v.type() == ValueType::BeginString || v.type() == ValueType::BeginTag || v.type() == ValueType::EndTag;
}

const Value& NewlineValue() {
    static const Value newline = Value::String("\n");
    return newline;
}

// Text with newlines at its head or tail is split so the newline rules see each newline on its own.
bool SplitHeadTailWhitespace(const std::string& str, std::vector<Value>& out) {
    // First and last newline within the leading whitespace, with the same pair for the trailing
    // whitespace below. "\n\n Hi \n" gives 0 and 1 at the head and 6 and 6 at the tail, and is
    // split into "\n", " Hi " and "\n", so a run of newlines becomes one.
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
    // Nothing has been added to `out` at this point, and the caller pushes the text whole.
    if (headFirst == -1 && tailLast == -1)
        return false;
    int innerStart = 0;
    int innerEnd = length;
    if (headFirst != -1) {
        if (headFirst > 0)
            out.push_back(Value::String(str.substr(0, static_cast<size_t>(headFirst))));
        out.push_back(NewlineValue());
        innerStart = headLast + 1;
    }
    if (tailLast != -1)
        innerEnd = tailFirst;
    if (innerEnd > innerStart) {
        out.push_back(
            Value::String(str.substr(static_cast<size_t>(innerStart), static_cast<size_t>(innerEnd - innerStart))));
    }
    // In text of whitespace alone both scans find the same newlines. For "\n\n" the tail starts at
    // 0 and the head ends at 1, so no second newline is added.
    if (tailLast != -1 && tailFirst > headLast) {
        out.push_back(NewlineValue());
        if (tailLast < length - 1) {
            out.push_back(Value::String(
                str.substr(static_cast<size_t>(tailLast + 1), static_cast<size_t>(length - tailLast - 1))));
        }
    }
    return true;
}

} // namespace

// What RestoreSnapshot puts back by moving it. Visit counts, turn indices and variables are not
// copied here but undone from logs of their changes. A field added here must be filled in Snapshot
// and returned in RestoreSnapshot.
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
    // The variables hold a pointer to the current flow's call stack, so it must be set again
    // wherever currentFlow_ changes.
    variables_.SetCallStack(&currentFlow_->callStack);
    // Both tables are indexed by container id and keep this size, so the methods below check each
    // id against it.
    visitCounts_.assign(containers_->size(), 0);
    turnIndices_.assign(containers_->size(), NEVER_VISITED);
}

StoryState::~StoryState() = default;

// An empty stack throws StoryError, which ends the step with a message before anything is read
// from the vector.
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
    // Only text that begins or ends in whitespace can have a newline to split off, so other text
    // skips the scan. A newline between words, as in "a\nb", stays inside its piece.
    if (IsText(value)) {
        const std::string& text = value.asString();
        // A lone newline (most of them) splits into itself.
        if (text.size() > 1 && (text.front() == '\n' || text.back() == '\n' || text.front() == ' ' ||
                                text.front() == '\t' || text.back() == ' ' || text.back() == '\t')) {
            std::vector<Value> parts;
            if (SplitHeadTailWhitespace(text, parts)) {
                for (const Value& part : parts)
                    PushToOutputStreamIndividual(part);
                return;
            }
        }
    }
    PushToOutputStreamIndividual(value);
}

// Decides whether one value enters the stream. Glue removes the newlines before it and, while it
// stands in the stream, those that come after it until real text arrives. The start of a
// function's output suppresses newlines in the same way.
void StoryState::PushToOutputStreamIndividual(const Value& value) {
    std::vector<Value>& output = flow().outputStream;
    bool include = true;
    if (value.type() == ValueType::Glue) {
        // The glue itself is still appended below, so that later newlines find it.
        TrimNewlinesFromOutputStream();
    } else if (IsText(value)) {
        // Stays -1 outside a function and also once the function has printed real text, as its
        // frame's start is then set to -1.
        int functionTrimIndex = -1;
        const CallStackElement& current = callStack().currentElement();
        if (current.type == PushPopType::Function)
            functionTrimIndex = current.functionStartInOutputStream;

        int glueTrimIndex = -1;
        // Only the nearest marker counts: glue that stands before the start of a string does not
        // act inside that string.
        int last = LastGlueOrStringStart();
        if (last >= 0 && output[static_cast<size_t>(last)].type() == ValueType::Glue) {
            glueTrimIndex = last;
        } else if (last >= 0 && last >= functionTrimIndex) {
            // Function trimming never reaches back past the start of a string being built.
            functionTrimIndex = -1;
        }
        // Below, only whether this is -1 matters: any other value means that newlines are being
        // dropped.
        int trimIndex = -1;
        if (glueTrimIndex != -1 && functionTrimIndex != -1) {
            trimIndex = std::min(functionTrimIndex, glueTrimIndex);
        } else if (glueTrimIndex != -1) {
            trimIndex = glueTrimIndex;
        } else {
            trimIndex = functionTrimIndex;
        }
        if (trimIndex != -1) {
            // Newlines are dropped while trimming is on, and spaces pass without ending it. Real
            // text passes and ends it.
            if (IsNewline(value)) {
                include = false;
            } else if (IsNonWhitespace(value)) {
                if (glueTrimIndex > -1)
                    RemoveExistingGlue();
                // Real text has been seen: the functions on the stack no longer trim their leading whitespace.
                if (functionTrimIndex > -1) {
                    auto& elements = callStack().elements();
                    // Functions called from within one another all gain this text as their first,
                    // so each frame is marked down to the nearest one that is not a function.
                    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
                        if (it->type != PushPopType::Function)
                            break;
                        it->functionStartInOutputStream = -1;
                    }
                }
            }
        } else if (IsNewline(value)) {
            // Without trimming, a newline is dropped if the stream already ends in one or holds no
            // text yet, which prevents blank lines and a line break at the start.
            if (outputStreamEndsInNewline() || !outputStreamContainsContent())
                include = false;
        }
    }
    if (include) {
        output.push_back(value);
        OutputAppended(value);
    }
}

// Removes the trailing text from the earliest newline after the last real text or marker. "Hi",
// "\n", " " becomes "Hi". Objects that are not text stay, and so do blanks that stand before that
// newline.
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
        OutputChangedFrom(static_cast<size_t>(removeFrom));
    }
}

// Takes out the glue back to the nearest string or tag marker. Walking from the end keeps the
// remaining indices valid while items are erased, and leaves `lowest` at the first place that
// changed.
void StoryState::RemoveExistingGlue() {
    std::vector<Value>& output = flow().outputStream;
    std::optional<size_t> lowest;
    for (int i = static_cast<int>(output.size()) - 1; i >= 0; --i) {
        const Value& o = output[static_cast<size_t>(i)];
        if (o.type() == ValueType::Glue) {
            output.erase(output.begin() + i);
            lowest = static_cast<size_t>(i);
        } else if (IsCommand(o)) {
            break;
        }
    }
    if (lowest)
        OutputChangedFrom(*lowest);
}

void StoryState::PopFromOutputStream(size_t count) {
    std::vector<Value>& output = flow().outputStream;
    // Limited to what the stream holds, so too large a count empties it and the size does not wrap
    // around.
    output.resize(output.size() - std::min(count, output.size()));
    OutputChangedFrom(output.size());
}

void StoryState::ResetOutput(std::vector<Value> objects) {
    flow().outputStream = std::move(objects);
    OutputChangedFrom(0);
}

// Looks back past blanks and glue, so "Hi", "\n", " " still ends in a newline. Real text or a
// string or tag marker stops the search.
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

// Counts the string starts now in the stream. AddMarker and OutputChangedFrom keep the number
// right, so the stream need not be searched at each step.
bool StoryState::inStringEvaluation() const {
    return stringStarts_ > 0;
}

int StoryState::LastGlueOrStringStart() const {
    return glueAndStringStarts_.empty() ? -1 : static_cast<int>(glueAndStringStarts_.back() & MARKER_INDEX);
}

// Records where glue and string starts lie, with the index and the string flag packed into one
// number. An index must therefore leave the MARKER_STRING bit free.
void StoryState::AddMarker(ValueType type, size_t index) {
    if (type == ValueType::Glue) {
        glueAndStringStarts_.push_back(static_cast<uint32_t>(index));
    } else if (type == ValueType::BeginString) {
        glueAndStringStarts_.push_back(static_cast<uint32_t>(index) | MARKER_STRING);
        ++stringStarts_;
    }
}

// Must be called after the push, since it takes the last index as the value's own. The folded text
// needs no change, because FoldOutput picks up new objects when it is next read.
void StoryState::OutputAppended(const Value& value) {
    AddMarker(value.type(), flow().outputStream.size() - 1);
}

// Has to follow every change to the stream other than an append, with the lowest index that
// changed. The text and tags are cut back to how they were before that object, and folding resumes
// there: a change at 6 in a stream of 10 keeps the result of objects 0 to 5.
void StoryState::OutputChangedFrom(size_t index) {
    const std::vector<Value>& output = flow().outputStream;
    lowestChangeSinceSnapshot_ = std::min(lowestChangeSinceSnapshot_, index);
    if (index < foldBefore_.size()) {
        fold_ = foldBefore_[index];
        foldBefore_.resize(index);
        currentText_.resize(fold_.textLength);
        // A tag that was open at that point is the start of the tag it became.
        if (finishedTags_.size() > fold_.tagCount)
            openTag_.assign(finishedTags_[fold_.tagCount], 0, fold_.openTagLength);
        else
            openTag_.resize(fold_.openTagLength);
        finishedTags_.resize(fold_.tagCount);
    }
    // The markers from `index` on are taken again from what the stream now holds there.
    while (!glueAndStringStarts_.empty() && (glueAndStringStarts_.back() & MARKER_INDEX) >= index) {
        if ((glueAndStringStarts_.back() & MARKER_STRING) != 0)
            --stringStarts_;
        glueAndStringStarts_.pop_back();
    }
    for (size_t i = index; i < output.size(); ++i)
        AddMarker(output[i].type(), i);
}

// Adds the objects not yet folded to the text and tags. The state before each one is stored in
// foldBefore_, so OutputChangedFrom can go back to any object by cutting lengths and need not read
// the stream from its start.
void StoryState::FoldOutput() {
    const std::vector<Value>& output = flow().outputStream;
    for (size_t i = foldBefore_.size(); i < output.size(); ++i) {
        fold_.textLength = currentText_.size();
        fold_.tagCount = finishedTags_.size();
        fold_.openTagLength = openTag_.size();
        foldBefore_.push_back(fold_);
        const Value& o = output[i];
        ValueType type = o.type();
        if (type == ValueType::BeginTag || type == ValueType::EndTag) {
            // A tag ends at its end marker or where the next tag begins. One that was fed no
            // characters is dropped.
            if ((fold_.inTag || type == ValueType::EndTag) && fold_.openTag.position > 0) {
                finishedTags_.push_back(std::move(openTag_));
                openTag_.clear();
                // Whitespace is cleaned per tag, so the next one starts with a fresh cleaner and
                // its leading blanks are dropped.
                fold_.openTag = WhitespaceCleaner();
            }
            fold_.inTag = type == ValueType::BeginTag;
        } else if (type == ValueType::String) {
            if (fold_.inTag)
                fold_.openTag.Feed(o.asString(), openTag_);
            else
                fold_.text.Feed(o.asString(), currentText_);
        } else if (type == ValueType::Tag && !fold_.inTag && !o.asString().empty()) {
            finishedTags_.push_back(o.asString());
        }
    }
}

const std::string& StoryState::currentText() {
    FoldOutput();
    return currentText_;
}

// A tag still open is listed as it stands but is not finished by this, so later text can still
// extend it.
const std::vector<std::string>& StoryState::currentTags() {
    FoldOutput();
    currentTags_ = finishedTags_;
    if (fold_.openTag.position > 0)
        currentTags_.push_back(openTag_);
    return currentTags_;
}

// Has to agree with the length of currentTags(), open tag included. The look-ahead compares this
// number at each step, and no list is built for it.
size_t StoryState::currentTagCount() {
    FoldOutput();
    return finishedTags_.size() + (fold_.openTag.position > 0 ? 1 : 0);
}

// Cleans text that arrives in pieces, with the same result as for the whole. Positions count over
// all the pieces, and a run of blanks is just remembered until a word follows: "a  " and then " b"
// gives "a b".
void StoryState::WhitespaceCleaner::Feed(std::string_view piece, std::string& out) {
    const size_t n = piece.size();
    // Most pieces are words with single spaces between them, perhaps with spaces around: the middle goes through
    // as it is.
    const size_t first = piece.find_first_not_of(" \t");
    // A piece of nothing but blanks writes nothing yet, because it may turn out to end the line.
    if (first == std::string_view::npos) {
        if (n > 0 && whitespaceStart == -1)
            whitespaceStart = position;
        position += static_cast<int64_t>(n);
        return;
    }
    const size_t last = piece.find_last_not_of(" \t");
    const std::string_view middle = piece.substr(first, last - first + 1);
    // The middle can be copied whole if it has no tab, no newline and no two spaces in a row. It
    // starts with a non-blank character, so `previous` may begin as any letter.
    bool plain = true;
    char previous = 'x';
    for (char c : middle) {
        plain &= c != '\t' && c != '\n' && !(c == ' ' && previous == ' ');
        previous = c;
    }
    if (plain) {
        if (first > 0 && whitespaceStart == -1)
            whitespaceStart = position;
        // Blanks at position 0 or right at the start of a line are leading ones and are dropped.
        // Any others become one space.
        if (whitespaceStart > 0 && whitespaceStart != startOfLine)
            out += ' ';
        out.append(middle);
        // Trailing blanks are left pending for the next piece. After "Hi " at position 0 the run
        // starts at 2.
        whitespaceStart = last + 1 < n ? position + static_cast<int64_t>(last) + 1 : -1;
        position += static_cast<int64_t>(n);
        return;
    }
    size_t i = 0;
    while (i < n) {
        char c = piece[i];
        if (c == ' ' || c == '\t') {
            if (whitespaceStart == -1)
                whitespaceStart = position + static_cast<int64_t>(i);
            ++i;
            continue;
        }
        // A run of inline whitespace between words on a line becomes one space; at a line's start or end, none.
        if (c != '\n' && whitespaceStart > 0 && whitespaceStart != startOfLine)
            out += ' ';
        // A newline drops the blanks waiting before it, and those after it are recognized by
        // startOfLine, so "a \n  b" becomes "a\nb".
        whitespaceStart = -1;
        if (c == '\n') {
            startOfLine = position + static_cast<int64_t>(i) + 1;
            out += '\n';
            ++i;
            continue;
        }
        size_t wordEnd = i + 1;
        while (wordEnd < n && piece[wordEnd] != ' ' && piece[wordEnd] != '\t' && piece[wordEnd] != '\n')
            ++wordEnd;
        out.append(piece.data() + i, wordEnd - i);
        i = wordEnd;
    }
    position += static_cast<int64_t>(n);
}

std::string StoryState::CleanOutputWhitespace(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    WhitespaceCleaner cleaner;
    cleaner.Feed(text, out);
    return out;
}

void StoryState::TrimWhitespaceFromFunctionEnd() {
    // A start of -1 means that the function has already printed real text. The walk may then go
    // back to 0, as that text stops it.
    int start = callStack().currentElement().functionStartInOutputStream;
    if (start == -1)
        start = 0;
    std::vector<Value>& output = flow().outputStream;
    std::optional<size_t> lowest;
    for (int i = static_cast<int>(output.size()) - 1; i >= start && i >= 0; --i) {
        const Value& o = output[static_cast<size_t>(i)];
        if (!IsText(o))
            continue;
        if (IsNewline(o) || IsInlineWhitespace(o)) {
            output.erase(output.begin() + i);
            lowest = static_cast<size_t>(i);
        } else {
            break;
        }
    }
    if (lowest)
        OutputChangedFrom(*lowest);
}

// The trimming comes before the pop, because it needs the frame of the function to know where its
// output began.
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
    // While a snapshot is held, the old value is logged before each change, which is cheaper than
    // copying the whole table at each newline.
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

// Gives -1 for a container that was never visited. One visited in turn 3 gives 2 in turn 5, and 0
// within the same turn.
int StoryState::TurnsSinceFor(const Container& container) const {
    if (container.id < 0 || static_cast<size_t>(container.id) >= turnIndices_.size())
        return -1;
    int index = turnIndices_[container.id];
    return index == NEVER_VISITED ? -1 : currentTurnIndex - index;
}

// Ends the flow on purpose. Setting didSafeExit keeps ContinueInternal from reporting that the
// content ran out.
void StoryState::ForceEnd() {
    callStack().Reset();
    currentChoices().clear();
    SetCurrentPointer(Pointer());
    SetPreviousPointer(Pointer());
    didSafeExit = true;
}

void StoryState::SetChosenPath(Pointer pointer, bool incrementingTurnIndex) {
    currentChoices().clear();
    // A whole container becomes its first item, because the visit counting in StoryEngine skips
    // pointers with index -1.
    if (!pointer.isNull() && pointer.index == -1)
        pointer.index = 0;
    SetCurrentPointer(pointer);
    if (incrementingTurnIndex)
        ++currentTurnIndex;
}

// Clearing the pointer stops the stepping, but the frame stays on the call stack. For any other
// kind of frame nothing changes and the result is false.
bool StoryState::TryExitFunctionEvaluationFromGame() {
    if (callStack().currentElement().type != PushPopType::FunctionEvaluationFromGame)
        return false;
    SetCurrentPointer(Pointer());
    didSafeExit = true;
    return true;
}

// Creates the flow when its name is first used. The folded text and the markers describe one
// stream only, so they are rebuilt from the new flow's output.
void StoryState::SwitchFlow(const std::string& name) {
    auto found = flows_.find(name);
    if (found == flows_.end()) {
        auto flow = std::make_unique<Flow>(name, root_);
        found = flows_.emplace(name, std::move(flow)).first;
    }
    currentFlow_ = found->second.get();
    variables_.SetCallStack(&currentFlow_->callStack);
    OutputChangedFrom(0);
}

bool StoryState::RemoveFlow(const std::string& name) {
    if (name == DEFAULT_FLOW_NAME)
        return false;
    auto found = flows_.find(name);
    if (found == flows_.end())
        return false;
    // The current flow is left before it is erased, so that currentFlow_ and the variables do not
    // point into a deleted one.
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

// Copies the small, fast-changing parts in full and starts new logs for the rest. The logs must
// begin empty, or a restore would also undo changes from before this point.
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
    // The largest value stands for no change yet, since any later index is smaller.
    lowestChangeSinceSnapshot_ = SIZE_MAX;
}

void StoryState::RestoreSnapshot() {
    if (!snapshot_)
        return;
    SnapshotData& s = *snapshot_;
    // When the look-ahead only added to the output, the text and tags folded up to the snapshot still hold.
    size_t unchanged = s.flow == currentFlow_ && lowestChangeSinceSnapshot_ >= s.output.size() ? s.output.size() : 0;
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
    // Undone newest first, so the oldest logged value is the one that remains: a count that went
    // from 1 to 3 logged 1 and 2, and is set to 2 and then to 1.
    for (auto it = visitUndo_.rbegin(); it != visitUndo_.rend(); ++it)
        visitCounts_[it->first] = it->second;
    for (auto it = turnUndo_.rbegin(); it != turnUndo_.rend(); ++it)
        turnIndices_[it->first] = it->second;
    visitUndo_.clear();
    turnUndo_.clear();
    variables_.RollBack();
    // The contents have been moved out, so a snapshot can be restored just once.
    snapshot_.reset();
    // Comes last, because it takes the markers from the restored stream.
    OutputChangedFrom(unchanged);
}

// Keeps everything done since the snapshot: only the means of undoing it are dropped, and the
// recorded variable changes are committed.
void StoryState::DiscardSnapshot() {
    if (!snapshot_)
        return;
    visitUndo_.clear();
    turnUndo_.clear();
    variables_.Commit();
    snapshot_.reset();
}

} // namespace platform::ink
