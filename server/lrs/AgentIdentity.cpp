#include "server/lrs/AgentIdentity.h"

namespace server::lrs {

std::optional<std::string> AgentKey(const nlohmann::ordered_json& agent) {
    if (!agent.is_object()) {
        return std::nullopt;
    }
    for (const char* name : {"mbox", "mbox_sha1sum", "openid"}) {
        if (agent.contains(name) && agent[name].is_string()) {
            return std::string(name) + "|" + agent[name].get<std::string>();
        }
    }
    if (agent.contains("account") && agent["account"].is_object()) {
        const auto& account = agent["account"];
        if (account.contains("homePage") && account["homePage"].is_string() && account.contains("name") &&
            account["name"].is_string()) {
            // The home page holds no "|" that matters: it is an IRL, and the name comes last.
            return "account|" + account["homePage"].get<std::string>() + "|" + account["name"].get<std::string>();
        }
    }
    return std::nullopt;
}

} // namespace server::lrs
