#pragma once
// Global variables of a story and access to temporaries through the call stack. Changes made while the story looks
// ahead past a newline are logged so they can be rolled back; listeners hear of changes once per Continue.

#include "platform/ink/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::ink {

class CallStack;
class ListDefinitions;
class VariableAssignment;

class VariablesState {
public:
    using ChangeCallback = std::function<void(const std::string& name, const Value& value)>;

    explicit VariablesState(const ListDefinitions* lists) : lists_(lists) {}

    void SetCallStack(CallStack* callStack) { callStack_ = callStack; }
    void SetChangeCallback(ChangeCallback callback) { onChanged_ = std::move(callback); }

    int GlobalIndex(std::string_view name) const;
    bool GlobalVariableExistsWithName(std::string_view name) const { return GlobalIndex(name) >= 0; }
    const std::vector<std::string>& globalNames() const { return names_; }
    const Value& globalAt(int index) const { return globals_[static_cast<size_t>(index)]; }
    const Value* defaultGlobal(std::string_view name) const;

    // The value of a variable, following variable pointers; nothing when no such variable exists.
    std::optional<Value> GetVariableWithName(std::string_view name, int contextIndex = -1) const;
    std::optional<Value> GetRawVariableWithName(std::string_view name, int contextIndex) const;
    // Throws StoryError when a re-assigned temporary does not exist.
    void Assign(const VariableAssignment& assignment, Value value);
    void SetGlobal(const std::string& name, Value value);
    void SetGlobalAt(int index, Value value);
    // A pointer with its context fixed, never a pointer to a pointer.
    Value ResolveVariablePointer(const Value& pointer) const;
    void SnapshotDefaultGlobals() { defaults_ = globals_; }
    // Drops every global and restores the declared defaults (before a saved state is loaded).
    void ResetToDefaults() { globals_ = defaults_; }
    // Values from a save: set without telling the listeners.
    void LoadGlobals(std::vector<std::pair<int, Value>> values);

    // Change listeners are told at the end of a batch (a Continue) instead of at each assignment.
    void SetBatchObserving(bool batch);

    // Look-ahead bookkeeping: changes after BeginRecording are undone by RollBack and kept by Commit.
    void BeginRecording();
    void RollBack();
    void Commit();

private:
    void Notify(int index);

    const ListDefinitions* lists_;
    CallStack* callStack_ = nullptr;
    ChangeCallback onChanged_;
    std::vector<std::string> names_;
    // Looked up by the names in the content without making a string each time.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> index_;
    std::vector<Value> globals_;
    std::vector<Value> defaults_;

    bool batchObserving_ = false;
    std::vector<int> changedForBatch_;

    bool recording_ = false;
    std::vector<std::pair<int, Value>> undo_;
    size_t changedMark_ = 0;
};

} // namespace platform::ink
