/*
 * Represents a command as a story object that adds only its CommandType to RuntimeObject, with
 * static lookups between that type and its name.
 */
#pragma once
// The story's control commands (`ev`, `str`, `done`, ...): switches of evaluation mode and flow operations.

#include "platform/ink/RuntimeObject.h"

#include <optional>
#include <string_view>

namespace platform::ink {

// Each value needs a row in COMMAND_NAMES; without one FromName() cannot produce it and Name()
// returns `?`.
enum class CommandType {
    EvalStart,
    EvalOutput,
    EvalEnd,
    Duplicate,
    PopEvaluatedValue,
    PopFunction,
    PopTunnel,
    BeginString,
    EndString,
    NoOp,
    ChoiceCount,
    Turns,
    TurnsSince,
    ReadCount,
    Random,
    SeedRandom,
    VisitIndex,
    SequenceShuffleIndex,
    StartThread,
    Done,
    End,
    ListFromInt,
    ListRange,
    ListRandom,
    BeginTag,
    EndTag,
};

class ControlCommand : public RuntimeObject {
public:
    explicit ControlCommand(CommandType type) : RuntimeObject(ObjectKind::ControlCommand), commandType(type) {}

    static std::optional<CommandType> FromName(std::string_view name);
    static std::string_view Name(CommandType type);

    CommandType commandType;
};

} // namespace platform::ink
