/*
 * Stores global variables and routes reads and writes between them and the call stack's
 * temporaries. Globals sit in slots: index_ maps a name to a position shared by names_ and
 * globals_, and undo entries and queued notifications refer to that position. Assign follows `ref`
 * pointers to the real target, then writes through SetGlobal or the call stack. Global writes made
 * there are logged while recording, so RollBack can restore them, and are reported through Notify,
 * at once or when a batch ends.
 */
#include "platform/ink/VariablesState.h"

#include "platform/ink/CallStack.h"
#include "platform/ink/InkList.h"
#include "platform/ink/StoryError.h"
#include "platform/ink/VariableAssignment.h"

#include <algorithm>

namespace platform::ink {

int VariablesState::GlobalIndex(std::string_view name) const {
    auto found = index_.find(name);
    return found == index_.end() ? -1 : found->second;
}

// The pointer refers into defaults_ and is null for an unknown name or for a global whose index
// lies beyond the stored defaults.
const Value* VariablesState::defaultGlobal(std::string_view name) const {
    int index = GlobalIndex(name);
    if (index < 0 || static_cast<size_t>(index) >= defaults_.size())
        return nullptr;
    return &defaults_[static_cast<size_t>(index)];
}

std::optional<Value> VariablesState::GetRawVariableWithName(std::string_view name, int contextIndex) const {
    // Context 0 means global and -1 means not known yet; both try globals first, then list item
    // names, then temporaries. A higher context goes straight to the call stack, so a global of
    // the same name cannot hide the temporary.
    if (contextIndex == 0 || contextIndex == -1) {
        int index = GlobalIndex(name);
        if (index >= 0)
            return globals_[static_cast<size_t>(index)];
        if (lists_ != nullptr) {
            if (auto item = lists_->FindSingleItemListWithName(name))
                return item;
        }
    }
    if (callStack_ == nullptr)
        return std::nullopt;
    const Value* temp = callStack_->GetTemporaryVariableWithName(name, contextIndex);
    if (temp == nullptr)
        return std::nullopt;
    return *temp;
}

std::optional<Value> VariablesState::GetVariableWithName(std::string_view name, int contextIndex) const {
    std::optional<Value> value = GetRawVariableWithName(name, contextIndex);
    // A pointer to a pointer was flattened when it was made, so one step of following is enough.
    if (value && value->type() == ValueType::VariablePointer) {
        return GetRawVariableWithName(value->asString(), value->contextIndex());
    }
    return value;
}

// Fixes an open context (-1) to 0 for a global or to the current frame's index plus one for a
// temporary: with frame index 2, a temporary `x` gets context 3. If the target is itself a
// pointer, that pointer is returned instead, which keeps chains one step long.
Value VariablesState::ResolveVariablePointer(const Value& pointer) const {
    int contextIndex = pointer.contextIndex();
    if (contextIndex == -1) {
        contextIndex = GlobalVariableExistsWithName(pointer.asString())
                           ? 0
                           : (callStack_ ? callStack_->currentElementIndex() + 1 : 0);
    }
    std::optional<Value> target = GetRawVariableWithName(pointer.asString(), contextIndex);
    if (target && target->type() == ValueType::VariablePointer)
        return *target;
    return Value::VariablePointer(pointer.asString(), contextIndex);
}

void VariablesState::Assign(const VariableAssignment& assignment, Value value) {
    std::string name = assignment.variableName;
    int contextIndex = -1;
    // A declaration says itself where it belongs; a re-assignment goes to the global if one has
    // that name, otherwise to a temporary.
    bool setGlobal = assignment.isNewDeclaration ? assignment.isGlobal : GlobalVariableExistsWithName(name);
    if (assignment.isNewDeclaration) {
        if (value.type() == ValueType::VariablePointer) {
            value = ResolveVariablePointer(value);
            // `-> knot(x)` into `=== knot(ref x)` stays in the same frame: the parameter is the variable itself,
            // which keeps its value (a pointer to itself would never resolve).
            if (!setGlobal && callStack_ != nullptr && value.asString() == name &&
                value.contextIndex() == callStack_->currentElementIndex() + 1) {
                return;
            }
        }
    } else {
        // Assigning through a `ref` parameter writes the variable it points at.
        for (int hops = 0; hops < 1000; ++hops) {
            std::optional<Value> existing = GetRawVariableWithName(name, contextIndex);
            if (!existing || existing->type() != ValueType::VariablePointer)
                break;
            name = existing->asString();
            contextIndex = existing->contextIndex();
            setGlobal = contextIndex == 0;
        }
    }
    if (setGlobal) {
        SetGlobal(name, std::move(value));
        return;
    }
    if (callStack_ == nullptr ||
        !callStack_->SetTemporaryVariable(name, std::move(value), assignment.isNewDeclaration, contextIndex)) {
        throw StoryError{"Could not find temporary variable to set: " + name};
    }
}

void VariablesState::SetGlobal(const std::string& name, Value value) {
    int index = GlobalIndex(name);
    if (index < 0) {
        // The new slot's index is the old size, so names_ and globals_ must grow together.
        index = static_cast<int>(names_.size());
        names_.push_back(name);
        index_[name] = index;
        globals_.emplace_back();
        // There is no earlier value to save, so Void is logged; RollBack then empties the slot but
        // keeps the name and its index.
        if (recording_)
            undo_.emplace_back(index, Value());
        globals_[static_cast<size_t>(index)] = std::move(value);
        Notify(index);
        return;
    }
    SetGlobalAt(index, std::move(value));
}

void VariablesState::SetGlobalAt(int index, Value value) {
    Value& slot = globals_[static_cast<size_t>(index)];
    // An empty list keeps the list type of the value it replaces.
    if (slot.type() == ValueType::List && value.type() == ValueType::List && value.asList().empty()) {
        // The stored list is const and may be shared with other values, so the origin names are
        // set on a copy.
        InkList typed = value.asList();
        typed.SetInitialOriginNames(slot.asList().originNames());
        value = Value::List(std::move(typed));
    }
    // The old value must be copied into the log before the next statement overwrites it.
    if (recording_)
        undo_.emplace_back(index, slot);
    slot = std::move(value);
    Notify(index);
}

// Writes slots directly, with no undo entry and no notification; indexes outside the existing
// globals are skipped.
void VariablesState::LoadGlobals(std::vector<std::pair<int, Value>> values) {
    for (auto& [index, value] : values) {
        if (index >= 0 && static_cast<size_t>(index) < globals_.size())
            globals_[static_cast<size_t>(index)] = std::move(value);
    }
}

void VariablesState::Notify(int index) {
    if (!onChanged_)
        return;
    if (batchObserving_) {
        // Only the index is queued, repeats included; the value is looked up when the batch ends.
        changedForBatch_.push_back(index);
        return;
    }
    onChanged_(names_[static_cast<size_t>(index)], globals_[static_cast<size_t>(index)]);
}

// Ending a batch reports each changed global once, in order of first change and with its current
// value: a queue of 3, 1, 3 calls back for 3 and then 1.
void VariablesState::SetBatchObserving(bool batch) {
    batchObserving_ = batch;
    if (batch) {
        changedForBatch_.clear();
        return;
    }
    std::vector<int> changed;
    // The queue is emptied before any callback runs, and batching is already off, so a write made
    // from a callback is reported directly.
    changed.swap(changedForBatch_);
    std::vector<int> told;
    for (int index : changed) {
        if (std::find(told.begin(), told.end(), index) != told.end())
            continue;
        told.push_back(index);
        if (onChanged_ && static_cast<size_t>(index) < globals_.size()) {
            onChanged_(names_[static_cast<size_t>(index)], globals_[static_cast<size_t>(index)]);
        }
    }
}

void VariablesState::BeginRecording() {
    recording_ = true;
    undo_.clear();
    // Remembers how long the queue was, so that RollBack drops only notifications queued after
    // this point.
    changedMark_ = changedForBatch_.size();
}

void VariablesState::RollBack() {
    // Newest first matters when a slot was written twice: going 1, 2, 3 logs 1 and then 2, and the
    // reverse walk ends on 1.
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it)
        globals_[static_cast<size_t>(it->first)] = it->second;
    undo_.clear();
    recording_ = false;
    if (changedForBatch_.size() > changedMark_)
        changedForBatch_.resize(changedMark_);
}

// Keeps the current values and the queued notifications; only the means to undo is dropped.
void VariablesState::Commit() {
    undo_.clear();
    recording_ = false;
}

} // namespace platform::ink
