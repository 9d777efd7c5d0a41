#pragma once
// What the store's queries look a statement up by: its verb, registration, the statement a StatementRef points at,
// and the agents and activities it names, each marked direct (actor or object) or related (anywhere else).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace server::lrs {

struct IndexEntry {
    std::string key;     // an AgentKey or an activity id
    bool direct = false; // the statement's actor or object (agents) or its object (activities)
};

struct StatementIndex {
    std::string verbId;
    std::optional<std::string> registration;
    std::optional<std::string> refTarget; // the object's id when it is a StatementRef
    std::vector<IndexEntry> agents;
    std::vector<IndexEntry> activities;
};

// `statement` has passed CheckStatement.
StatementIndex IndexOf(const nlohmann::ordered_json& statement);

} // namespace server::lrs
