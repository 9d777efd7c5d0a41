/*
 * Translates between command names and CommandType values in both directions by scanning one table
 * from the start.
 */
#include "platform/ink/ControlCommand.h"

#include <array>
#include <utility>

namespace platform::ink {

namespace {

// The size must match the number of rows: a spare slot would be zero-filled, pairing an empty name
// with EvalStart. Mind that `turn` is Turns while `turns` is TurnsSince.
constexpr std::array<std::pair<std::string_view, CommandType>, 26> COMMAND_NAMES{{
    {"ev", CommandType::EvalStart},
    {"out", CommandType::EvalOutput},
    {"/ev", CommandType::EvalEnd},
    {"du", CommandType::Duplicate},
    {"pop", CommandType::PopEvaluatedValue},
    {"~ret", CommandType::PopFunction},
    {"->->", CommandType::PopTunnel},
    {"str", CommandType::BeginString},
    {"/str", CommandType::EndString},
    {"nop", CommandType::NoOp},
    {"choiceCnt", CommandType::ChoiceCount},
    {"turn", CommandType::Turns},
    {"turns", CommandType::TurnsSince},
    {"readc", CommandType::ReadCount},
    {"rnd", CommandType::Random},
    {"srnd", CommandType::SeedRandom},
    {"visit", CommandType::VisitIndex},
    {"seq", CommandType::SequenceShuffleIndex},
    {"thread", CommandType::StartThread},
    {"done", CommandType::Done},
    {"end", CommandType::End},
    {"listInt", CommandType::ListFromInt},
    {"range", CommandType::ListRange},
    {"lrnd", CommandType::ListRandom},
    {"#", CommandType::BeginTag},
    {"/#", CommandType::EndTag},
}};

} // namespace

// Matches the whole name, case included; an unknown name gives nullopt, not a default command.
std::optional<CommandType> ControlCommand::FromName(std::string_view name) {
    for (const auto& [n, type] : COMMAND_NAMES) {
        if (n == name)
            return type;
    }
    return std::nullopt;
}

// Falls back to `?` for a value with no row; FromName() does not accept that text back.
std::string_view ControlCommand::Name(CommandType type) {
    for (const auto& [n, t] : COMMAND_NAMES) {
        if (t == type)
            return n;
    }
    return "?";
}

} // namespace platform::ink
