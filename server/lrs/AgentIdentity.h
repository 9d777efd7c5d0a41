#pragma once
// Who an agent is: the one inverse functional identifier of an Agent or identified Group as a key text, which the
// statement index, the document resources and the agents resource compare.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace server::lrs {

// "mbox|mailto:a@b", "mbox_sha1sum|...", "openid|...", "account|<homePage>|<name>"; empty when the value has no
// identifier. The objectType is not part of the key: an agent and a group never share an identifier in practice.
std::optional<std::string> AgentKey(const nlohmann::ordered_json& agent);

} // namespace server::lrs
