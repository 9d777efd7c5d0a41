/*
 * Tracks the running position and the temporaries visible there. The last entry of threads_ is the
 * running thread and its last element the current frame; pushes, pops and variable access work on
 * that pair. Reset() leaves one thread with one frame, and neither Pop() nor PopThread() takes the
 * last one away, so currentElement() stays valid. PushThread() and ForkThread() copy all frames of
 * the running thread, but only PushThread() makes the copy current.
 */
#include "platform/ink/CallStack.h"

#include "platform/ink/InkList.h"

namespace platform::ink {

const Value* CallStackElement::FindTemporary(std::string_view name) const {
    for (const auto& [n, v] : temporaryVariables) {
        if (n == name)
            return &v;
    }
    return nullptr;
}

CallStack::CallStack(Container* root) : root_(root) {
    Reset();
}

void CallStack::Reset() {
    threads_.clear();
    CallStackThread thread;
    CallStackElement element;
    element.type = PushPopType::Tunnel;
    element.currentPointer = Pointer::StartOf(root_);
    thread.callstack.push_back(std::move(element));
    threads_.push_back(std::move(thread));
    // The first thread keeps index 0, so the next push or fork gets 1.
    threadCounter_ = 0;
}

// Drops the other threads but leaves threadCounter_ alone, so later forks continue the numbering.
void CallStack::SetCurrentThread(CallStackThread thread) {
    threads_.clear();
    threads_.push_back(std::move(thread));
}

bool CallStack::Pop(PushPopType type) {
    if (!CanPop(type))
        return false;
    elements().pop_back();
    return true;
}

void CallStack::Push(PushPopType type, int externalEvaluationStackHeight, int outputStreamLengthWithPushed) {
    CallStackElement element;
    element.type = type;
    // The new frame starts at the caller's position; the caller's frame keeps its own pointer,
    // which Pop() brings back.
    element.currentPointer = currentElement().currentPointer;
    element.evaluationStackHeightWhenPushed = externalEvaluationStackHeight;
    element.functionStartInOutputStream = outputStreamLengthWithPushed;
    elements().push_back(std::move(element));
}

void CallStack::PushThread() {
    CallStackThread thread = currentThread();
    thread.threadIndex = ++threadCounter_;
    threads_.push_back(std::move(thread));
}

bool CallStack::PopThread() {
    if (!canPopThread())
        return false;
    threads_.pop_back();
    return true;
}

CallStackThread CallStack::ForkThread() {
    CallStackThread thread = currentThread();
    thread.threadIndex = ++threadCounter_;
    return thread;
}

// With three frames, a name found in the top one gives 3; the frames below are not searched, and a
// miss gives 0, the globals.
int CallStack::ContextForVariableNamed(std::string_view name) const {
    return currentElement().FindTemporary(name) != nullptr ? currentElementIndex() + 1 : 0;
}

const Value* CallStack::GetTemporaryVariableWithName(std::string_view name, int contextIndex) const {
    if (contextIndex == -1)
        contextIndex = currentElementIndex() + 1;
    if (contextIndex < 1 || contextIndex > static_cast<int>(elements().size()))
        return nullptr;
    return elements()[contextIndex - 1].FindTemporary(name);
}

bool CallStack::SetTemporaryVariable(const std::string& name, Value value, bool declareNew, int contextIndex) {
    if (contextIndex == -1)
        contextIndex = currentElementIndex() + 1;
    if (contextIndex < 1 || contextIndex > static_cast<int>(elements().size()))
        return false;
    CallStackElement& element = elements()[contextIndex - 1];
    for (auto& [n, v] : element.temporaryVariables) {
        if (n != name)
            continue;
        // An empty list keeps the list type of the value it replaces.
        if (v.type() == ValueType::List && value.type() == ValueType::List && value.asList().empty()) {
            InkList typed = value.asList();
            // Must run before v is overwritten, because the origins come from the old value.
            typed.SetInitialOriginNames(v.asList().originNames());
            value = Value::List(std::move(typed));
        }
        v = std::move(value);
        return true;
    }
    // Reached only when the name is new to the frame, so declaring an existing name overwrites it
    // instead of adding a duplicate.
    if (!declareNew)
        return false;
    element.temporaryVariables.emplace_back(name, std::move(value));
    return true;
}

} // namespace platform::ink
