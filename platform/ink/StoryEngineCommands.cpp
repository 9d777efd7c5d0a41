/*
 * Carries out the control commands found in story content, mostly by moving values between the
 * evaluation stack and the output stream. Operands come off the stack in the reverse of the order
 * they were pushed, and a command that yields a value pushes it back. String and tag commands work
 * in pairs through markers left in the output stream, which the closing command searches for from
 * the end. RANDOM and LIST_RANDOM share storySeed and previousRandom, while shuffles work out a
 * seed of their own and leave both unchanged.
 */
#include "platform/ink/ControlCommand.h"
#include "platform/ink/DotNetRandom.h"
#include "platform/ink/StoryEngine.h"
#include "platform/ink/StoryError.h"

#include <algorithm>

namespace platform::ink {

namespace {

// Keeps the low 32 bits, so a sum past the int range wraps around instead of overflowing:
// 2147483648 becomes -2147483648. Callers add in 64 bits first.
int32_t Wrap32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// Sum of the UTF-16 code units of a path, as the reference hashes a sequence's container path.
int64_t PathHash(const std::string& path) {
    // Decodes the UTF-8 bytes by hand, so "ab" gives 97 + 98 = 195, and the two bytes C3 A9 count
    // once as E9, which is 233. A sequence cut off by the end of the string falls through to the
    // one-byte case, so no read goes past the end.
    int64_t sum = 0;
    for (size_t i = 0; i < path.size();) {
        auto c = static_cast<unsigned char>(path[i]);
        uint32_t codePoint = c;
        size_t length = 1;
        if (c >= 0xF0 && i + 3 < path.size() + 0) {
            codePoint = ((c & 0x07u) << 18) | ((path[i + 1] & 0x3Fu) << 12) | ((path[i + 2] & 0x3Fu) << 6) |
                        (path[i + 3] & 0x3Fu);
            length = 4;
        } else if (c >= 0xE0 && i + 2 < path.size()) {
            codePoint = ((c & 0x0Fu) << 12) | ((path[i + 1] & 0x3Fu) << 6) | (path[i + 2] & 0x3Fu);
            length = 3;
        } else if (c >= 0xC0 && i + 1 < path.size()) {
            codePoint = ((c & 0x1Fu) << 6) | (path[i + 1] & 0x3Fu);
            length = 2;
        }
        // Characters above FFFF count as their two surrogates: 1F600 adds D83D and DE00.
        if (codePoint >= 0x10000) {
            codePoint -= 0x10000;
            sum += 0xD800 + (codePoint >> 10);
            sum += 0xDC00 + (codePoint & 0x3FFu);
        } else {
            sum += codePoint;
        }
        i += length;
    }
    return sum;
}

// The texts of the numbers stories print most (counts, days, scores), made once.
constexpr size_t SMALL_NUMBERS = 256;
// The number must be below SMALL_NUMBERS, since the index is not checked here. The table is built
// on the first call and then shared by every engine, so the returned reference stays good while
// the program runs.
const Value& SmallNumberText(size_t number) {
    static const std::vector<Value> texts = [] {
        std::vector<Value> made;
        made.reserve(SMALL_NUMBERS);
        for (size_t i = 0; i < SMALL_NUMBERS; ++i)
            made.push_back(Value::String(std::to_string(i)));
        return made;
    }();
    return texts[number];
}

} // namespace

// The switch has no default, so a command type without a case would silently do nothing. Error
// throws, which leaves a case at once with the operands it has popped already gone.
void StoryEngine::PerformControlCommand(ControlCommand& command) {
    switch (command.commandType) {
    case CommandType::EvalStart:
        state->SetInExpressionEvaluation(true);
        break;
    case CommandType::EvalEnd:
        state->SetInExpressionEvaluation(false);
        break;
    case CommandType::EvalOutput:
        // An empty stack prints nothing, and so does a void value, such as the result of a
        // function that returns none. Integers from 0 to 255 come from the table; negative and
        // larger ones are formatted each time.
        if (!state->evaluationStack.empty()) {
            Value output = state->PopEvaluationStack();
            if (output.type() == ValueType::String) {
                state->PushToOutputStream(output);
            } else if (output.type() == ValueType::Int && output.asInt() >= 0 &&
                       output.asInt() < static_cast<int64_t>(SMALL_NUMBERS)) {
                state->PushToOutputStream(SmallNumberText(static_cast<size_t>(output.asInt())));
            } else if (!output.isVoid()) {
                state->PushToOutputStream(Value::String(output.ToString()));
            }
        }
        break;
    case CommandType::NoOp:
        break;
    case CommandType::Duplicate:
        state->PushEvaluationStack(state->PeekEvaluationStack());
        break;
    case CommandType::PopEvaluatedValue:
        state->PopEvaluationStack();
        break;
    case CommandType::PopFunction:
    case CommandType::PopTunnel: {
        PushPopType popType =
            command.commandType == CommandType::PopFunction ? PushPopType::Function : PushPopType::Tunnel;
        // `->-> target` leaves the target to go to once the tunnel has returned.
        std::optional<Value> overrideTarget;
        // A tunnel return always has one value to take off, either void or a divert target, so it
        // must be popped even when there is no override.
        if (popType == PushPopType::Tunnel) {
            Value popped = state->PopEvaluationStack();
            if (popped.type() == ValueType::DivertTarget) {
                overrideTarget = popped;
            } else if (!popped.isVoid()) {
                Error("Expected void if ->-> doesn't override target");
            }
        }
        // When this ends a function the game called, EvaluateFunction takes the frame off itself,
        // so it must not be popped here as well.
        if (state->TryExitFunctionEvaluationFromGame())
            break;
        const CallStack& callStack = state->callStack();
        // The top frame has to be of the kind being left, and there must be a frame below to
        // return to. The rest of this block only words the message.
        if (callStack.currentElement().type != popType || !callStack.canPop()) {
            auto describe = [](PushPopType type) -> std::string {
                switch (type) {
                case PushPopType::Function:
                    return "function return statement (~ return)";
                case PushPopType::Tunnel:
                    return "tunnel onwards statement (->->)";
                default:
                    return "end of function evaluated by the game";
                }
            };
            std::string expected = describe(callStack.currentElement().type);
            if (!callStack.canPop())
                expected = "end of flow (-> END or choice)";
            Error("Found " + describe(popType) + ", when expected " + expected);
        }
        state->PopCallstack(popType);
        if (overrideTarget)
            state->divertedPointer = PointerAtPath(overrideTarget->asString());
        break;
    }
    case CommandType::BeginString:
        // The marker shows EndString where the text began. Leaving expression mode sends the
        // content that follows to the output stream, and EndString turns the mode on again.
        state->PushToOutputStream(Value::Marker(ValueType::BeginString));
        state->SetInExpressionEvaluation(false);
        break;
    case CommandType::BeginTag:
        state->PushToOutputStream(Value::Marker(ValueType::BeginTag));
        break;
    case CommandType::EndTag: {
        // Outside a string the markers simply stay in the output stream around the tag's text.
        if (!state->inStringEvaluation()) {
            state->PushToOutputStream(Value::Marker(ValueType::EndTag));
            break;
        }
        // A tag inside choice text: its text becomes a tag value on the evaluation stack for the choice point.
        std::vector<Value>& output = state->flow().outputStream;
        // These point into the output stream, so the text must be put together before
        // PopFromOutputStream removes the items.
        std::vector<const Value*> parts;
        // Counts the BeginTag marker too. With BeginString, "Go", BeginTag, "red" in the stream it
        // reaches 2, "red" becomes the tag, and BeginString and "Go" stay for the string still
        // being built.
        size_t consumed = 0;
        for (auto it = output.rbegin(); it != output.rend(); ++it) {
            ++consumed;
            if (it->type() == ValueType::BeginTag)
                break;
            if (it->type() == ValueType::BeginString || it->type() == ValueType::EndTag) {
                Error("Unexpected ControlCommand while extracting tag from choice");
            }
            if (it->type() == ValueType::String)
                parts.push_back(&*it);
        }
        std::string text;
        // The parts were gathered from the end backwards, so they are joined in reverse to restore
        // the reading order.
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            text += (*it)->asString();
        state->PopFromOutputStream(consumed);
        state->PushEvaluationStack(Value::TagText(StoryState::CleanOutputWhitespace(text)));
        break;
    }
    case CommandType::EndString: {
        std::vector<Value>& output = state->flow().outputStream;
        // Tags met inside the string are no part of its text. They are copied out, put in front
        // one by one to keep their order, and pushed back once the string's items are gone.
        std::vector<Value> retained;
        std::vector<const Value*> parts;
        size_t consumed = 0;
        bool foundStart = false;
        for (auto it = output.rbegin(); it != output.rend(); ++it) {
            ++consumed;
            if (it->type() == ValueType::BeginString) {
                foundStart = true;
                break;
            }
            if (it->type() == ValueType::Tag)
                retained.insert(retained.begin(), *it);
            if (it->type() == ValueType::String)
                parts.push_back(&*it);
        }
        if (!foundStart)
            Error("String evaluation ended without having started");
        // Joined while the pointers in parts are still valid. BeginString, "a", a tag, "b" gives
        // "ab", removes four items and puts the tag back.
        std::string text;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            text += (*it)->asString();
        state->PopFromOutputStream(consumed);
        for (const Value& tag : retained)
            state->PushToOutputStream(tag);
        state->SetInExpressionEvaluation(true);
        state->PushEvaluationStack(Value::String(std::move(text)));
        break;
    }
    case CommandType::ChoiceCount:
        // Invisible default choices are counted here, although PublicChoices leaves them out.
        state->PushEvaluationStack(Value::Int(static_cast<int64_t>(state->currentChoices().size())));
        break;
    case CommandType::Turns:
        state->PushEvaluationStack(Value::Int(state->currentTurnIndex + 1));
        break;
    case CommandType::TurnsSince:
    case CommandType::ReadCount: {
        Value target = state->PopEvaluationStack();
        if (target.type() != ValueType::DivertTarget) {
            std::string extraNote;
            if (target.type() == ValueType::Int) {
                extraNote = ". Did you accidentally pass a read count ('knot_name') instead of a target ('-> "
                            "knot_name')?";
            }
            Error("TURNS_SINCE / READ_COUNT expected a divert target (knot, stitch, label name), but saw " +
                  target.ToString() + extraNote);
        }
        // The path is looked up from the root, and a match of only part of it counts as not found.
        Container::SearchResult found = root->ContentAtPath(Path(target.asString()));
        Container* container = found.approximate ? nullptr : found.container();
        bool turns = command.commandType == CommandType::TurnsSince;
        // The result when no container is found: -1 for turns, 0 for reads. That is only a
        // warning, so the story goes on with this value.
        int64_t count = turns ? -1 : 0;
        if (container != nullptr) {
            count = turns ? TurnsSince(*container) : VisitCount(*container);
        } else {
            Warning("Failed to find container for " + std::string(turns ? "TurnsSince" : "ReadCount") + " lookup at " +
                    target.asString());
        }
        state->PushEvaluationStack(Value::Int(count));
        break;
    }
    case CommandType::Random: {
        // The maximum was pushed last, so it comes off first.
        Value maxValue = state->PopEvaluationStack();
        Value minValue = state->PopEvaluationStack();
        if (minValue.type() != ValueType::Int)
            Error("Invalid value for minimum parameter of RANDOM(min, max)");
        if (maxValue.type() != ValueType::Int)
            Error("Invalid value for maximum parameter of RANDOM(min, max)");
        int64_t minimum = minValue.asInt();
        int64_t maximum = maxValue.asInt();
        // Equal bounds are accepted and always give that number. The limit on the distance keeps
        // range within 32 bits.
        if (maximum < minimum || maximum - minimum >= INT32_MAX) {
            Error("RANDOM was called with minimum as " + std::to_string(minimum) + " and maximum as " +
                  std::to_string(maximum) + ". The maximum must be larger");
        }
        int64_t range = maximum - minimum + 1;
        // A new generator is made for each draw, so these two numbers are all that has to be kept
        // to continue the same series.
        DotNetRandom random(Wrap32(static_cast<int64_t>(state->storySeed) + state->previousRandom));
        int32_t next = random.Next();
        // For RANDOM(1, 6) range is 6, so a draw of 10 gives 10 % 6 + 1 = 5.
        state->PushEvaluationStack(Value::Int(next % range + minimum));
        // Changes the seed of the next draw; without this, repeated calls would give the same
        // number.
        state->previousRandom = next;
        break;
    }
    case CommandType::SeedRandom: {
        Value seed = state->PopEvaluationStack();
        if (seed.type() != ValueType::Int)
            Error("Invalid value passed to SEED_RANDOM");
        state->storySeed = Wrap32(seed.asInt());
        // Starts the series over, so the same seed gives the same draws whatever was drawn before.
        state->previousRandom = 0;
        // The command is used as an expression, so it leaves a void value as its result.
        state->PushEvaluationStack(Value());
        break;
    }
    case CommandType::VisitIndex: {
        Container* container = state->currentPointer().container;
        if (container == nullptr)
            Error("visit index outside a container");
        // Turns a count into an index from zero: a visit count of 1 gives 0.
        state->PushEvaluationStack(Value::Int(VisitCount(*container) - 1));
        break;
    }
    case CommandType::SequenceShuffleIndex:
        state->PushEvaluationStack(Value::Int(NextSequenceShuffleIndex()));
        break;
    case CommandType::StartThread:
        break; // the step starts the thread once the pointer has moved on
    case CommandType::Done:
        // Done inside a thread ends that thread alone and the one below goes on. Only the last one
        // stops the flow, marked as a proper exit. End stops everything, whatever threads are
        // left.
        if (state->callStack().canPopThread()) {
            state->callStack().PopThread();
        } else {
            state->didSafeExit = true;
            state->SetCurrentPointer(Pointer());
        }
        break;
    case CommandType::End:
        state->ForceEnd();
        break;
    case CommandType::ListFromInt: {
        Value intValue = state->PopEvaluationStack();
        Value listName = state->PopEvaluationStack();
        if (intValue.type() != ValueType::Int) {
            Error("Passed non-integer when creating a list element from a numerical value.");
        }
        const ListDefinition* definition = lists.Find(listName.asString());
        if (definition == nullptr)
            Error("Failed to find LIST called " + listName.asString());
        InkList list;
        // A number that no item has gives an empty list, whereas an unknown list name is an error.
        if (auto item = definition->ItemWithValue(intValue.asInt())) {
            list.Add(InkListItem{definition->name(), *item}, intValue.asInt());
        }
        state->PushEvaluationStack(Value::List(std::move(list)));
        break;
    }
    case CommandType::ListRange: {
        Value maxBound = state->PopEvaluationStack();
        Value minBound = state->PopEvaluationStack();
        Value target = state->PopEvaluationStack();
        if (target.type() != ValueType::List || minBound.isVoid() || maxBound.isVoid()) {
            Error("Expected list, minimum and maximum for LIST_RANGE");
        }
        // A bound may be a number or a list. A list gives its lowest item as minimum or its
        // highest as maximum, and an empty one leaves these defaults. A minimum of 2 with a
        // maximum list holding 3 and 5 selects values 2 to 5.
        int64_t minimum = 0;
        int64_t maximum = INT32_MAX;
        if (minBound.type() == ValueType::Int) {
            minimum = minBound.asInt();
        } else if (minBound.type() == ValueType::List && !minBound.asList().empty()) {
            minimum = minBound.asList().minItem()->value;
        }
        if (maxBound.type() == ValueType::Int) {
            maximum = maxBound.asInt();
        } else if (maxBound.type() == ValueType::List && !maxBound.asList().empty()) {
            maximum = maxBound.asList().maxItem()->value;
        }
        state->PushEvaluationStack(Value::List(target.asList().SubRange(minimum, maximum)));
        break;
    }
    case CommandType::ListRandom: {
        Value listValue = state->PopEvaluationStack();
        if (listValue.type() != ValueType::List)
            Error("Expected list for LIST_RANDOM");
        const InkList& list = listValue.asList();
        InkList picked;
        // An empty list gives an empty result and uses up no draw.
        if (!list.empty()) {
            DotNetRandom random(Wrap32(static_cast<int64_t>(state->storySeed) + state->previousRandom));
            int32_t next = random.Next();
            // With three entries a draw of 7 picks index 7 % 3 = 1, the second entry.
            const InkList::Entry& entry = list.entries()[static_cast<size_t>(next) % list.Count()];
            picked.Add(entry.item, entry.value);
            state->previousRandom = next;
        }
        state->PushEvaluationStack(Value::List(std::move(picked)));
        break;
    }
    }
}

// Gives the element to show for the current run of a shuffled sequence. Nothing is stored between
// calls: the draws of the current loop are replayed from a fixed seed up to the wanted one.
int StoryEngine::NextSequenceShuffleIndex() {
    Value numElementsValue = state->PopEvaluationStack();
    if (numElementsValue.type() != ValueType::Int)
        Error("expected number of elements in sequence for shuffle index");
    Value sequenceCountValue = state->PopEvaluationStack();
    Container* sequence = state->currentPointer().container;
    int64_t numElements = numElementsValue.asInt();
    int64_t sequenceCount = sequenceCountValue.asInt();
    // Keeps the division below from dividing by zero, bounds the size of the vector and makes sure
    // there is a container to take the path from.
    if (numElements <= 0 || numElements > 100000 || sequenceCount < 0 || sequence == nullptr) {
        Error("invalid shuffle sequence of " + std::to_string(numElements) + " elements");
    }
    // With 3 elements and a count of 7, the loop is 2 and the position in it is 1, so the second
    // draw of the third shuffle is returned.
    int64_t loopIndex = sequenceCount / numElements;
    int64_t iterationIndex = sequenceCount % numElements;
    // The same container, loop and story seed always give the same shuffle.
    int32_t seed = Wrap32(PathHash(sequence->pathString) + loopIndex + state->storySeed);
    DotNetRandom random(seed);
    std::vector<int> unpicked(static_cast<size_t>(numElements));
    for (size_t i = 0; i < unpicked.size(); ++i)
        unpicked[i] = static_cast<int>(i);
    // Each drawn element is taken out, so none repeats within a loop. The position is less than
    // the number of elements, so unpicked still has an entry at every draw and the loop returns
    // before it runs out.
    for (int64_t i = 0; i <= iterationIndex; ++i) {
        size_t chosen = static_cast<size_t>(random.Next()) % unpicked.size();
        int chosenIndex = unpicked[chosen];
        unpicked.erase(unpicked.begin() + static_cast<std::ptrdiff_t>(chosen));
        if (i == iterationIndex)
            return chosenIndex;
    }
    return 0;
}

} // namespace platform::ink
