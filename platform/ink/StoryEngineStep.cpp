/*
 * Runs the story one content object at a time until a line of output is complete. ContinueInternal
 * loops over ContinueSingleStep, which calls Step and then judges from the collected text and tags
 * whether the line is over. A newline alone does not settle that, since glue may still remove it,
 * so the state is snapshotted there and the story runs on until the newline is either confirmed,
 * which restores the snapshot, or removed, which discards it. Within a step, diverts and calls
 * just record a target in divertedPointer, and NextContent makes the move and counts the visits.
 * Failures are thrown as StoryError through Error and end the loop.
 */
#include "platform/ink/ChoicePoint.h"
#include "platform/ink/ControlCommand.h"
#include "platform/ink/Divert.h"
#include "platform/ink/NativeFunctionCall.h"
#include "platform/ink/StoryEngine.h"
#include "platform/ink/StoryError.h"
#include "platform/ink/VariableAssignment.h"
#include "platform/ink/VariableReference.h"

#include <algorithm>

// [SECTION] Continue loop: steps until a line is complete, looking ahead past each newline for glue
// [SECTION] Stepping: entering containers, moving to the next content, visit and turn counts
// [SECTION] Logic and flow control: diverts, variables, operators
// [SECTION] Choices

namespace platform::ink {

namespace {

// What the content run after a newline says about it: NoChange keeps the look-ahead going,
// ExtendedBeyondNewline makes the line final, and NewlineRemoved means that the line goes on.
enum class OutputStateChange { NoChange, ExtendedBeyondNewline, NewlineRemoved };

// Compares the text and tag count at the snapshot with those of now. From "Hi\n", the text
// "Hi\nYou" still has its newline at index 2 and a letter after it, so the line is extended; "Hi
// you" has a space at index 2, so the newline was removed.
OutputStateChange CalculateNewlineOutputStateChange(const std::string& prevText, const std::string& currText,
                                                    size_t prevTagCount, size_t currTagCount) {
    // The size and empty checks come first because the index prevText.size() - 1 would otherwise
    // lie outside currText or wrap around.
    bool newlineStillExists =
        currText.size() >= prevText.size() && !prevText.empty() && currText[prevText.size() - 1] == '\n';
    if (prevTagCount == currTagCount && prevText.size() == currText.size() && newlineStillExists) {
        return OutputStateChange::NoChange;
    }
    // Tested before the tag count: once the newline is gone, a new tag belongs to the same line
    // and does not end it.
    if (!newlineStillExists)
        return OutputStateChange::NewlineRemoved;
    if (currTagCount > prevTagCount)
        return OutputStateChange::ExtendedBeyondNewline;
    // Spaces and tabs after the newline decide nothing, since glue or real text may still follow
    // them.
    for (size_t i = prevText.size(); i < currText.size(); ++i) {
        if (currText[i] != ' ' && currText[i] != '\t')
            return OutputStateChange::ExtendedBeyondNewline;
    }
    return OutputStateChange::NoChange;
}

// Gives null for null and for other kinds of object, so callers can use the result directly as a
// loop condition.
Container* AsContainer(RuntimeObject* object) {
    return object != nullptr && object->kind == ObjectKind::Container ? static_cast<Container*>(object) : nullptr;
}

} // namespace

// [SECTION] Continue loop

void StoryEngine::ContinueInternal() {
    // Calls can nest, and this depth lets just the outermost one switch batch observing on here
    // and off again at the end.
    ++recursiveContinueCount_;
    state->didSafeExit = false;
    state->ResetOutput();
    if (recursiveContinueCount_ == 1)
        state->variablesState().SetBatchObserving(true);
    sawLookaheadUnsafeFunctionAfterNewline_ = false;

    bool outputStreamEndsInNewline = false;
    uint64_t steps = 0;
    do {
        try {
            outputStreamEndsInNewline = ContinueSingleStep();
        } catch (const StoryError& e) {
            AddError(e.message, false);
            break;
        }
        if (outputStreamEndsInNewline)
            break;
        // A step costs more as the output, the evaluation stack, the threads and the choices grow, so a story that
        // piles them up without end runs out of budget (and memory stays bounded) long before its step count does.
        const CallStack& callStack = state->callStack();
        // Each waiting choice holds a forked thread of its own, so choices are weighed like
        // threads, by the current stack depth.
        size_t held = state->flow().outputStream.size() + state->evaluationStack.size() +
                      (callStack.threads().size() + state->currentChoices().size()) * callStack.depth();
        // The division rounds down: with fewer than 64 objects held a step costs 1, with 640 it
        // costs 11.
        steps += 1 + held / 64;
        if (steps > maxStepsPerContinue) {
            AddError("the story ran " + std::to_string(maxStepsPerContinue) +
                         " steps without completing a line; it may loop forever",
                     false);
            break;
        }
    } while (state->canContinue());

    if (outputStreamEndsInNewline || !state->canContinue()) {
        // A confirmed line has already been restored by ContinueSingleStep. A snapshot still held
        // here belongs to a look-ahead that stopped undecided, and rolling it back can give the
        // story a pointer again, so canContinue is asked anew below.
        if (state->hasSnapshot())
            state->RestoreSnapshot();
        if (!state->canContinue()) {
            const CallStack& callStack = state->callStack();
            if (callStack.canPopThread()) {
                AddError("Thread available to pop, threads should always be flat by the end of evaluation?", false);
            }
            // Stopping is normal when choices are waiting or when didSafeExit was set, as ForceEnd
            // and TryExitFunctionEvaluationFromGame do. Otherwise the frame left on top of the
            // call stack picks the message.
            if (state->currentChoices().empty() && !state->didSafeExit) {
                if (state->callStack().CanPop(PushPopType::Tunnel)) {
                    AddError("unexpectedly reached end of content. Do you need a '->->' to return from a tunnel?",
                             false);
                } else if (state->callStack().CanPop(PushPopType::Function)) {
                    AddError("unexpectedly reached end of content. Do you need a '~ return'?", false);
                } else if (!state->callStack().canPop()) {
                    AddError("ran out of content. Do you need a '-> DONE' or '-> END'?", false);
                } else {
                    AddError("unexpectedly reached end of content for unknown reason.", false);
                }
            }
        }
        state->didSafeExit = false;
        sawLookaheadUnsafeFunctionAfterNewline_ = false;
        if (recursiveContinueCount_ == 1)
            state->variablesState().SetBatchObserving(false);
    }
    --recursiveContinueCount_;
}

// Returns true just when the line is confirmed, with the state already put back to its newline.
// When the story runs out instead, it returns false and the loop in ContinueInternal ends on
// canContinue.
bool StoryEngine::ContinueSingleStep() {
    Step();
    // When the content has run out, a default choice may carry the flow on. A function evaluated
    // from the game is left out, as its end must hand control back to the game and not enter a
    // choice.
    if (!state->canContinue() && !state->callStack().elementIsEvaluateFromGame())
        TryFollowDefaultInvisibleChoice();

    // While a string is being built, the stream holds pieces of that string, and a newline among
    // them ends no line. The decision waits until the string is closed.
    if (!state->inStringEvaluation()) {
        if (state->hasSnapshot()) {
            OutputStateChange change = CalculateNewlineOutputStateChange(snapshotText_, state->currentText(),
                                                                         snapshotTagCount_, state->currentTagCount());
            // Text or a tag after the newline (or a game function that must not run twice): the line ends at the
            // newline, and the content after it is played again on the next Continue.
            if (change == OutputStateChange::ExtendedBeyondNewline || sawLookaheadUnsafeFunctionAfterNewline_) {
                state->RestoreSnapshot();
                return true;
            }
            // Glue joined the following content to this line, so what the look-ahead did is kept.
            // The next newline then gets a snapshot of its own.
            if (change == OutputStateChange::NewlineRemoved)
                state->DiscardSnapshot();
        }
        if (state->outputStreamEndsInNewline()) {
            if (state->canContinue()) {
                // An existing snapshot is kept while the look-ahead goes on. Taking a new one
                // would move the point of return past the first newline and lose the line's end.
                if (!state->hasSnapshot()) {
                    snapshotText_ = state->currentText();
                    snapshotTagCount_ = state->currentTagCount();
                    state->Snapshot();
                }
            } else {
                // Nothing is left to look ahead to, so the newline stands and the changes made so
                // far are kept.
                state->DiscardSnapshot();
            }
        }
    }
    return false;
}

// [SECTION] Stepping

void StoryEngine::Step() {
    // A null pointer means that the flow has ended, and the step does nothing.
    Pointer pointer = state->currentPointer();
    if (pointer.isNull())
        return;

    // Step into the first leaf of any containers at the pointer.
    Container* containerToEnter = AsContainer(pointer.Resolve());
    // Containers may nest, so the first item of each is followed down until a leaf is reached.
    // Each one passed on the way is entered at its start and counted as such.
    while (containerToEnter != nullptr) {
        VisitContainer(*containerToEnter, true);
        // An empty container has no first item. The pointer stays on it, and NextContent later
        // moves past it.
        if (containerToEnter->content.empty())
            break;
        pointer = Pointer::StartOf(containerToEnter);
        containerToEnter = AsContainer(pointer.Resolve());
    }
    // Stored before the object runs, because NextContent takes the stored pointer as the place to
    // move on from.
    state->SetCurrentPointer(pointer);

    RuntimeObject* current = pointer.Resolve();
    bool isLogicOrFlowControl = PerformLogicAndFlowControl(current);
    // The object just run may have ended the flow and cleared the pointer, and then there is
    // nothing to print or to advance.
    if (state->currentPointer().isNull())
        return;

    bool shouldAddToStream = !isLogicOrFlowControl;
    if (current != nullptr && current->kind == ObjectKind::ChoicePoint) {
        // The choice goes to the list of current choices, or nowhere if it is not to be shown, but
        // not into the output.
        ProcessChoice(*static_cast<ChoicePoint*>(current));
        shouldAddToStream = false;
    }
    // After the loop above, a container can be the current object only when it is empty, and it
    // has no text of its own.
    if (current != nullptr && current->kind == ObjectKind::Container)
        shouldAddToStream = false;
    if (shouldAddToStream && current != nullptr && current->kind == ObjectKind::Value) {
        const Value& value = static_cast<ValueObject*>(current)->value;
        // A pointer to a variable is made specific to the frame it is pushed from.
        Value pushed = value;
        // Just the pushed copy gets the frame's index. The object in the story content keeps -1,
        // since it may run again in another frame where the name belongs elsewhere.
        if (value.type() == ValueType::VariablePointer && value.contextIndex() == -1) {
            pushed =
                Value::VariablePointer(value.asString(), state->callStack().ContextForVariableNamed(value.asString()));
        }
        // The same literal is an operand inside an expression and printed content outside one.
        if (state->inExpressionEvaluation()) {
            state->PushEvaluationStack(std::move(pushed));
        } else {
            state->PushToOutputStream(pushed);
        }
    }

    NextContent();

    // A thread starts after the pointer has moved on, so that returning from it continues after this command.
    if (current != nullptr && current->kind == ObjectKind::ControlCommand &&
        static_cast<ControlCommand*>(current)->commandType == CommandType::StartThread) {
        // Threads share the limit of the call stack depth. The check comes before the push, so
        // this push takes the count to the limit at most.
        if (state->callStack().threads().size() >= maxCallStackDepth) {
            Error("too many threads (" + std::to_string(maxCallStackDepth) +
                  "): the story may start threads without end");
        }
        state->callStack().PushThread();
    }
}

// Counts one entry into a container. A container that counts at its start only ignores an arrival
// in its middle, for the visit count and the turn index alike.
void StoryEngine::VisitContainer(Container& container, bool atStart) {
    if (container.countingAtStartOnly() && !atStart)
        return;
    if (container.visitsShouldBeCounted())
        state->IncrementVisitCount(container);
    if (container.turnIndexShouldBeCounted())
        state->RecordTurnIndexVisit(container);
}

// Counts a visit for the containers that a jump newly enters, walking outwards from the target
// until one that the previous position was already inside. A jump from a.b to a.c visits c but not
// a. It compares the previous and current pointers, so both must be set before the call.
void StoryEngine::VisitChangedContainersDueToDivert() {
    Pointer previous = state->previousPointer();
    Pointer pointer = state->currentPointer();
    // PointerAtPath gives index -1 for a whole container. Counting is then left to Step, which
    // visits each container it enters, so it does not happen twice.
    if (pointer.isNull() || pointer.index == -1)
        return;

    prevContainers_.clear();
    // With no previous position the list stays empty, and all containers around the target count
    // as newly entered.
    if (!previous.isNull()) {
        Container* ancestor = AsContainer(previous.Resolve());
        if (ancestor == nullptr)
            ancestor = previous.container;
        for (; ancestor != nullptr; ancestor = ancestor->parent)
            prevContainers_.push_back(ancestor);
    }
    RuntimeObject* child = pointer.Resolve();
    if (child == nullptr)
        return;
    // The pointed-at content may be shared between places, so its container comes from the pointer.
    Container* ancestor = pointer.container;
    bool childIsFirst = pointer.index == 0;
    // The pointer resolved to its own container, which Step visits on entering, so the walk starts
    // one level further out.
    if (child == pointer.container) {
        ancestor = pointer.container->parent;
        childIsFirst = ancestor != nullptr && !ancestor->content.empty() && ancestor->content[0] == child;
    }
    // A container is entered at its start only if the whole chain below it is. A jump to item 0 of
    // b, where b is the first item of a, enters both at the start; a jump to item 1 of b enters
    // neither there.
    bool allChildrenEnteredAtStart = true;
    // The walk can stop at a container the flow was already in, because everything outside that
    // one held the flow too. A container that counts at its start only is still examined, so that
    // jumping back to its beginning counts again.
    while (ancestor != nullptr &&
           (std::find(prevContainers_.begin(), prevContainers_.end(), ancestor) == prevContainers_.end() ||
            ancestor->countingAtStartOnly())) {
        bool enteringAtStart = !ancestor->content.empty() && childIsFirst && allChildrenEnteredAtStart;
        if (!enteringAtStart)
            allChildrenEnteredAtStart = false;
        VisitContainer(*ancestor, enteringAtStart);
        child = ancestor;
        ancestor = ancestor->parent;
        childIsFirst = ancestor != nullptr && !ancestor->content.empty() && ancestor->content[0] == child;
    }
}

// Moves to the next content: a recorded divert goes first, then the following item, and at the end
// of the content a function or thread is popped.
void StoryEngine::NextContent() {
    // Saved before any move, since the visit counting compares the new position with this one.
    state->SetPreviousPointer(state->currentPointer());
    // The target is cleared as it is taken, so a divert is followed once.
    if (!state->divertedPointer.isNull()) {
        state->SetCurrentPointer(state->divertedPointer);
        state->divertedPointer = Pointer();
        VisitChangedContainersDueToDivert();
        if (!state->currentPointer().isNull())
            return;
    }
    // Falling off the end of a function returns from it; off the end of a thread ends the thread.
    while (!IncrementContentPointer()) {
        bool didPop = false;
        if (state->callStack().CanPop(PushPopType::Function)) {
            state->PopCallstack(PushPopType::Function);
            // A function that ends without `return` still leaves a value for the expression that called it.
            if (state->inExpressionEvaluation())
                state->PushEvaluationStack(Value());
            didPop = true;
        } else if (state->callStack().canPopThread()) {
            state->callStack().PopThread();
            didPop = true;
        } else {
            // With no function or thread to pop, either a function evaluated from the game has
            // finished, which counts as a proper end, or the content has run out.
            state->TryExitFunctionEvaluationFromGame();
        }
        // After a pop the loop increments again, because a calling frame still points at the
        // divert that made the call and would otherwise run it a second time.
        if (!didPop || state->currentPointer().isNull())
            break;
        state->SetPreviousPointer(state->currentPointer());
    }
}

// Moves one item on and climbs out of finished containers. At index 2 of a container with 3 items
// the index becomes 3, so the pointer goes to the place after that container in its parent, and
// further out if that is the end too. Returns false and stores a null pointer when there is
// nothing further out.
bool StoryEngine::IncrementContentPointer() {
    Pointer pointer = state->callStack().currentElement().currentPointer;
    if (pointer.isNull())
        return false;
    bool success = true;
    pointer.index++;
    while (pointer.index >= static_cast<int>(pointer.container->content.size())) {
        success = false;
        Container* next = pointer.container->parent;
        int indexInAncestor = pointer.container->indexInParent;
        // A container without a parent, or without a position in its parent's content, has no
        // following item, so the flow ends there.
        if (next == nullptr || indexInAncestor < 0)
            break;
        pointer = Pointer{next, indexInAncestor + 1};
        success = true;
    }
    if (!success)
        pointer = Pointer();
    state->callStack().currentElement().currentPointer = pointer;
    return success;
}

// Follows the first invisible default choice, but only when no other kind of choice is waiting.
// With one visible and one invisible choice the list holds 2 against 1, and the player has to
// choose.
bool StoryEngine::TryFollowDefaultInvisibleChoice() {
    const std::vector<ChoiceInstance>& all = state->currentChoices();
    size_t invisible = 0;
    const ChoiceInstance* first = nullptr;
    for (const ChoiceInstance& c : all) {
        if (!c.isInvisibleDefault)
            continue;
        if (first == nullptr)
            first = &c;
        ++invisible;
    }
    if (invisible == 0 || all.size() > invisible)
        return false;
    // Copied, because ChoosePath clears the list of choices that `first` points into.
    ChoiceInstance choice = *first;
    // The flow goes on with the call stack from when the choice was made, which may hold a tunnel
    // that has been left since.
    state->callStack().SetCurrentThread(choice.threadAtGeneration);
    // The look-ahead may be rolled back to before this choice: keep the choice's own thread intact.
    if (state->hasSnapshot())
        state->callStack().SetCurrentThread(state->callStack().ForkThread());
    // The player chose nothing here, so the turn index is not advanced.
    ChoosePath(Pointer{choice.target, 0}, false);
    return true;
}

// The pointer has to be set before the visits are counted, as the counting reads it from the
// state.
void StoryEngine::ChoosePath(Pointer target, bool incrementingTurnIndex) {
    state->SetChosenPath(target, incrementingTurnIndex);
    VisitChangedContainersDueToDivert();
}

// A container that does not count its visits raises an error, since the 0 it would report could be
// mistaken for a real count.
int StoryEngine::VisitCount(const Container& container) {
    if (!container.visitsShouldBeCounted()) {
        Error("Read count for target (" + container.name +
              " - on ) unknown. The story may need to be compiled with countAllVisits flag (-c).");
    }
    return state->VisitCountFor(container);
}

int StoryEngine::TurnsSince(const Container& container) {
    if (!container.turnIndexShouldBeCounted()) {
        Error("TURNS_SINCE() for target (" + container.name +
              " - on ) unknown. The story may need to be compiled with countAllVisits flag (-c).");
    }
    return state->TurnsSinceFor(container);
}

// [SECTION] Logic and flow control

bool StoryEngine::PerformLogicAndFlowControl(RuntimeObject* object) {
    // The result tells Step whether the object has been dealt with. False leaves it to be printed,
    // pushed or handled as a choice.
    if (object == nullptr)
        return false;
    switch (object->kind) {
    case ObjectKind::Divert:
        PerformDivert(*static_cast<Divert*>(object));
        return true;
    case ObjectKind::ControlCommand:
        PerformControlCommand(*static_cast<ControlCommand*>(object));
        return true;
    case ObjectKind::VariableAssignment: {
        auto& assignment = *static_cast<VariableAssignment*>(object);
        Value assigned = state->PopEvaluationStack();
        state->variablesState().Assign(assignment, std::move(assigned));
        return true;
    }
    case ObjectKind::VariableReference: {
        auto& reference = *static_cast<VariableReference*>(object);
        // A read count names a container and not a variable, so its value comes from the visit
        // counts.
        if (reference.isReadCount) {
            Container* container = CountContainer(reference);
            if (container == nullptr)
                Error("Failed to find container for read count of " + reference.name);
            state->PushEvaluationStack(Value::Int(VisitCount(*container)));
            return true;
        }
        std::optional<Value> found = state->variablesState().GetVariableWithName(reference.name);
        if (!found) {
            Warning("Variable not found: '" + reference.name +
                    "'. Using default value of 0 (false). This can happen with temporary variables if the "
                    "declaration hasn't yet been hit. Globals are always given a default value on load if a value "
                    "doesn't exist in the save state.");
            found = Value::Int(0);
        }
        state->PushEvaluationStack(std::move(*found));
        return true;
    }
    case ObjectKind::NativeFunctionCall: {
        auto& function = *static_cast<NativeFunctionCall*>(object);
        auto count = static_cast<size_t>(function.numberOfParameters);
        std::vector<Value>& stack = state->evaluationStack;
        if (stack.size() < count)
            Error("Attempting to pop from an empty evaluation stack");
        // The arguments are read in place from the top of the stack, lowest first: for 7 - 2 the
        // pointer stands on the 7. They must stay there until the call is over, which is why the
        // stack shrinks afterwards.
        Value result = function.Call(stack.data() + (stack.size() - count), lists);
        stack.resize(stack.size() - count);
        state->PushEvaluationStack(std::move(result));
        return true;
    }
    default:
        return false;
    }
}

// Checks the depth before pushing, so that endless recursion in a story becomes a story error and
// does not use up memory.
void StoryEngine::PushCallStack(PushPopType type, int evaluationHeight, int outputLength) {
    if (state->callStack().depth() >= maxCallStackDepth) {
        Error("the call stack is too deep (" + std::to_string(maxCallStackDepth) +
              " frames): the story may recurse without end");
    }
    state->callStack().Push(type, evaluationHeight, outputLength);
}

// Records the target in divertedPointer without moving. A conditional divert whose condition is
// false records nothing, so the flow simply goes on with the next item.
void StoryEngine::PerformDivert(Divert& divert) {
    if (divert.isConditional) {
        Value condition = state->PopEvaluationStack();
        if (!IsTruthy(condition))
            return;
    }
    // Looked up each time the divert runs, unlike a fixed target, because the variable may have
    // changed.
    if (divert.hasVariableTarget()) {
        const std::string& name = divert.variableDivertName;
        std::optional<Value> contents = state->variablesState().GetVariableWithName(name);
        if (!contents) {
            Error("Tried to divert using a target from a variable that could not be found (" + name + ")");
        }
        if (contents->type() != ValueType::DivertTarget) {
            std::string message = "Tried to divert to a target from a variable, but the variable (" + name +
                                  ") didn't contain a divert target, it ";
            if (contents->type() == ValueType::Int && contents->asInt() == 0) {
                message += "was empty/null (the value 0).";
            } else {
                message += "contained '" + contents->ToString() + "'.";
            }
            Error(message);
        }
        state->divertedPointer = PointerAtPath(contents->asString());
    } else if (divert.isExternal) {
        // Returns at once, because the call sets up its own frame and target if it needs them.
        CallExternalFunction(divert.targetPath.ToString(), divert.externalArgs);
        return;
    } else {
        state->divertedPointer = DivertTargetPointer(divert);
    }
    if (divert.pushesToStack) {
        // Pushed before NextContent follows the target, so the calling frame keeps its place at
        // this divert. The output length marks where the callee's text will begin.
        PushCallStack(divert.stackPushType, 0, static_cast<int>(state->flow().outputStream.size()));
    }
    // A path without components also ends up here, as both ways of finding the target give a null
    // pointer for it.
    if (state->divertedPointer.isNull()) {
        Error("Divert target doesn't exist: " +
              (divert.hasVariableTarget() ? divert.variableDivertName : divert.targetPath.ToString()));
    }
}

// Turns a path into the position where a divert lands, or a null pointer if nothing usable is
// found. Relative paths are taken from the given object, others from the root.
Pointer StoryEngine::ResolvePointer(const RuntimeObject& from, const Path& path) {
    const Path::Component* last = path.lastComponent();
    if (last == nullptr)
        return Pointer();
    Container::SearchResult result;
    size_t start = 0;
    const Container* base = root;
    if (path.isRelative()) {
        if (from.kind == ObjectKind::Container) {
            base = static_cast<const Container*>(&from);
        } else {
            // From a leaf object the search begins at its parent, and the first component is
            // skipped because that step up has already been made.
            base = from.parent;
            start = 1;
        }
        if (base == nullptr)
            return Pointer();
    }
    // An index at the end is left out of the search and kept for the pointer. A path of 3
    // components ending in index 4 searches the first 2 and gives item 4 of the container found.
    bool endsInIndex = last->isIndex();
    result = base->ContentAtPath(path, start, endsInIndex ? static_cast<int>(path.length()) - 1 : -1);
    // An approximation that got no further than the root says nothing about the target, so it
    // counts as not found.
    if (result.obj == nullptr || (result.approximate && result.obj == root))
        return Pointer();
    if (result.approximate) {
        Warning("Failed to find content at path '" + path.ToString() + "', so it was approximated to: '" +
                result.obj->path() + "'.");
    }
    Container* container = result.container();
    if (container == nullptr)
        return Pointer();
    if (endsInIndex && !result.approximate)
        return Pointer{container, last->index};
    // A divert to a container goes to its first item, so that diverting back into a container the flow is already
    // in is no new visit to it (unless it counts visits at its start only).
    return Pointer::StartOf(container);
}

// The search runs once per divert and its result is stored in it, a null pointer included. A
// warning about an approximated target therefore appears just the first time.
Pointer StoryEngine::DivertTargetPointer(Divert& divert) {
    if (!divert.targetResolved) {
        divert.targetPointer = ResolvePointer(divert, divert.targetPath);
        divert.targetResolved = true;
    }
    return divert.targetPointer;
}

// An approximate match counts as missing here, unlike for a divert, and ProcessChoice then raises
// an error. The result is stored after the first search.
Container* StoryEngine::ChoiceTarget(ChoicePoint& choicePoint) {
    if (!choicePoint.targetResolved) {
        Container::SearchResult result = ResolvePath(choicePoint, choicePoint.pathOnChoice, *root);
        choicePoint.choiceTarget = result.approximate ? nullptr : result.container();
        choicePoint.targetResolved = true;
    }
    return choicePoint.choiceTarget;
}

// Follows the same rule as ChoiceTarget: a near match would report the visits of a different
// container, so it counts as not found.
Container* StoryEngine::CountContainer(VariableReference& reference) {
    if (!reference.countResolved) {
        Container::SearchResult result = ResolvePath(reference, reference.pathForCount, *root);
        reference.containerForCount = result.approximate ? nullptr : result.container();
        reference.countResolved = true;
    }
    return reference.containerForCount;
}

// Finds the position for a path held as text, such as the divert target in a variable. A path
// ending in an index gives that item, and another path gives its container with index -1.
Pointer StoryEngine::PointerAtPath(const std::string& pathText) {
    auto cached = pathCache_.find(pathText);
    if (cached != pathCache_.end())
        return cached->second;
    Path path(pathText);
    const Path::Component* last = path.lastComponent();
    if (last == nullptr)
        return Pointer();
    Container::SearchResult result;
    Pointer pointer;
    if (last->isIndex()) {
        result = root->ContentAtPath(path, 0, static_cast<int>(path.length()) - 1);
        pointer = Pointer{result.container(), last->index};
    } else {
        result = root->ContentAtPath(path);
        pointer = Pointer{result.container(), -1};
    }
    if (result.obj == nullptr || (result.obj == root && result.approximate)) {
        Error("Failed to find content at path '" + pathText + "', and no approximation of it was possible.");
    }
    if (result.approximate) {
        Warning("Failed to find content at path '" + pathText + "', so it was approximated to: '" + result.obj->path() +
                "'.");
    } else {
        // Only exact matches are cached, so an approximated path is searched and warned about each
        // time it is used.
        pathCache_.emplace(pathText, pointer);
    }
    return pointer;
}

// Conditional diverts and choice conditions are tested here, so a divert target used as a
// condition raises an error and is not taken as true or false.
bool StoryEngine::IsTruthy(const Value& value) {
    if (value.type() == ValueType::DivertTarget) {
        Error("Shouldn't use a divert target (to " + value.asString() +
              ") as a conditional value. Did you intend a function call 'likeThis()' or a read count check "
              "'likeThis'? (no arrows)");
    }
    return value.isTruthy();
}

// Runs the function the game has bound to the name, puts the call off while a look-ahead is open,
// or falls back to a knot of the same name.
void StoryEngine::CallExternalFunction(const std::string& name, int argumentCount) {
    auto found = externals.find(name);
    // The arguments are left on the evaluation stack. ContinueSingleStep sees the flag and
    // restores the snapshot, stack included, so the call is reached again on the next Continue
    // with no snapshot held.
    if (found != externals.end() && !found->second.lookaheadSafe && state->hasSnapshot()) {
        // The line may be rolled back: run the game's function only once the line is certain.
        sawLookaheadUnsafeFunctionAfterNewline_ = true;
        return;
    }
    if (found == externals.end()) {
        if (!allowExternalFunctionFallbacks) {
            Error("Trying to call EXTERNAL function '" + name +
                  "' which has not been bound (and ink fallbacks disabled).");
        }
        Container* fallback = KnotContainerWithName(name);
        if (fallback == nullptr) {
            Error("Trying to call EXTERNAL function '" + name +
                  "' which has not been bound, and fallback ink function could not be found.");
        }
        // The fallback runs as an ordinary function: its arguments are still on the evaluation
        // stack, and NextContent follows the recorded pointer into it.
        PushCallStack(PushPopType::Function, 0, static_cast<int>(state->flow().outputStream.size()));
        state->divertedPointer = Pointer::StartOf(fallback);
        return;
    }
    std::vector<Value> arguments(static_cast<size_t>(argumentCount));
    // The last argument lies on top, so the list is filled from the back: for f(1, 2) the 2 is
    // popped first and goes to index 1.
    for (int i = argumentCount - 1; i >= 0; --i)
        arguments[static_cast<size_t>(i)] = state->PopEvaluationStack();
    Value result;
    // Whatever the game's function throws is turned into a StoryError, the one type that
    // ContinueInternal catches.
    try {
        Story::ExternalFunction function = found->second.function; // the game may rebind while it runs
        result = function(arguments);
    } catch (const std::exception& e) {
        Error("External function '" + name + "' failed: " + e.what());
    } catch (...) {
        Error("External function '" + name + "' failed");
    }
    state->PushEvaluationStack(std::move(result));
}

// [SECTION] Choices

void StoryEngine::ProcessChoice(ChoicePoint& choicePoint) {
    // The values are popped in the reverse order of their pushing: condition, choice-only text,
    // start text. The texts are popped even when the condition is false, because they would
    // otherwise stay on the stack for the next expression.
    bool showChoice = true;
    if (choicePoint.hasCondition()) {
        Value condition = state->PopEvaluationStack();
        if (!IsTruthy(condition))
            showChoice = false;
    }
    std::vector<std::string> tags;
    auto popChoiceText = [&]() {
        Value text = state->PopEvaluationStack();
        if (text.type() != ValueType::String)
            Error("choice text is not a string");
        std::vector<std::string> found;
        // The tags lie beneath their text and come off last one first, so each goes to the front
        // of the list to restore the written order.
        while (!state->evaluationStack.empty() && state->evaluationStack.back().type() == ValueType::Tag) {
            found.insert(found.begin(), state->PopEvaluationStack().asString());
        }
        // The start text is popped second but stands first in the choice, so its tags go before
        // those already collected.
        tags.insert(tags.begin(), found.begin(), found.end());
        return text.asString();
    };
    std::string choiceOnlyText;
    std::string startText;
    if (choicePoint.hasChoiceOnlyContent())
        choiceOnlyText = popChoiceText();
    if (choicePoint.hasStartContent())
        startText = popChoiceText();

    Container* target = ChoiceTarget(choicePoint);
    if (target == nullptr)
        Error("Choice target doesn't exist: " + choicePoint.pathOnChoice.ToString());
    // A once-only choice counts as used as soon as its target has been visited, by whatever route
    // the flow got there.
    if (choicePoint.onceOnly() && VisitCount(*target) > 0)
        showChoice = false;
    if (!showChoice)
        return;

    ChoiceInstance choice;
    choice.target = target;
    choice.targetPath = target->pathString;
    choice.sourcePath = choicePoint.PathString();
    choice.isInvisibleDefault = choicePoint.isInvisibleDefault();
    choice.tags = std::move(tags);
    // The thread is captured now: the flow may pop out of a tunnel or thread before the player chooses.
    choice.threadAtGeneration = state->callStack().ForkThread();
    choice.originalThreadIndex = choice.threadAtGeneration.threadIndex;
    std::string text = startText + choiceOnlyText;
    // Blanks at both ends are cut, so "Ask " and "him " give "Ask him". Text of nothing but blanks
    // has no first position and becomes an empty string.
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    choice.text = begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
    state->currentChoices().push_back(std::move(choice));
}

// Does not return, so callers may use a pointer straight after the check that calls this.
void StoryEngine::Error(const std::string& message) {
    throw StoryError{message};
}

} // namespace platform::ink
