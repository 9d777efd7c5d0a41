#pragma once
// The call stack of one flow: threads (`<-`), each a stack of tunnel and function frames with their temporary
// variables. Choices keep a copy of the thread they were made on, so a chosen branch resumes there.

#include "platform/ink/Divert.h"
#include "platform/ink/Pointer.h"
#include "platform/ink/Value.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::ink {

struct CallStackElement {
    Pointer currentPointer;
    bool inExpressionEvaluation = false;
    std::vector<std::pair<std::string, Value>> temporaryVariables;
    PushPopType type = PushPopType::Tunnel;
    int evaluationStackHeightWhenPushed = 0; // for functions the game evaluates
    int functionStartInOutputStream = 0;     // where a function's output begins, for trimming its whitespace

    const Value* FindTemporary(std::string_view name) const;
};

struct CallStackThread {
    std::vector<CallStackElement> callstack;
    int threadIndex = 0;
    Pointer previousPointer;
};

class CallStack {
public:
    explicit CallStack(Container* root = nullptr);

    void Reset();
    std::vector<CallStackElement>& elements() { return threads_.back().callstack; }
    const std::vector<CallStackElement>& elements() const { return threads_.back().callstack; }
    CallStackElement& currentElement() { return threads_.back().callstack.back(); }
    const CallStackElement& currentElement() const { return threads_.back().callstack.back(); }
    int currentElementIndex() const { return static_cast<int>(elements().size()) - 1; }
    CallStackThread& currentThread() { return threads_.back(); }
    const CallStackThread& currentThread() const { return threads_.back(); }
    void SetCurrentThread(CallStackThread thread); // only while a single thread runs
    std::vector<CallStackThread>& threads() { return threads_; }
    const std::vector<CallStackThread>& threads() const { return threads_; }
    int threadCounter() const { return threadCounter_; }
    void SetThreadCounter(int counter) { threadCounter_ = counter; }
    size_t depth() const { return elements().size(); }

    bool canPop() const { return elements().size() > 1; }
    bool CanPop(PushPopType type) const { return canPop() && currentElement().type == type; }
    bool Pop(PushPopType type);
    void Push(PushPopType type, int externalEvaluationStackHeight = 0, int outputStreamLengthWithPushed = 0);

    bool canPopThread() const { return threads_.size() > 1 && !elementIsEvaluateFromGame(); }
    bool elementIsEvaluateFromGame() const { return currentElement().type == PushPopType::FunctionEvaluationFromGame; }
    void PushThread();
    bool PopThread();
    CallStackThread ForkThread();

    // Context index: 0 for globals, n for the temporaries of element n - 1 of the current thread.
    int ContextForVariableNamed(std::string_view name) const;
    const Value* GetTemporaryVariableWithName(std::string_view name, int contextIndex = -1) const;
    // False when a re-assignment finds no such temporary (or the context is out of range).
    bool SetTemporaryVariable(const std::string& name, Value value, bool declareNew, int contextIndex = -1);

private:
    Container* root_ = nullptr;
    std::vector<CallStackThread> threads_;
    int threadCounter_ = 0;
};

} // namespace platform::ink
