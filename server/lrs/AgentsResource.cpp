/*
 * Builds a Person from the agent in the query alone, without consulting stored statements: the
 * text is parsed and checked, and its values are rewrapped as arrays.
 */
#include "server/lrs/AgentsResource.h"

#include "server/lrs/JsonInput.h"
#include "server/lrs/StatementRules.h"

namespace server::lrs {

using Json = nlohmann::ordered_json;

LrsResponse GetAgents(const LrsRequest& request, const QueryParams& query) {
    if (request.method != "GET" && request.method != "HEAD") {
        return Error(405, "method not allowed");
    }
    for (const auto& item : query) {
        if (item.first != "agent") {
            // At most 64 bytes of the unknown name are echoed, which bounds the length of the
            // answer.
            return Error(400, "unknown parameter " + item.first.substr(0, 64));
        }
    }
    const auto text = Param(query, "agent");
    if (!text) {
        return Error(400, "agent is required");
    }
    std::string problem;
    const auto agent = ParseClientJson(*text, problem);
    if (!agent) {
        return Error(400, "agent: " + problem);
    }
    if (auto bad = CheckAgent(*agent)) {
        return Error(400, *bad);
    }
    Json person = {{"objectType", "Person"}};
    if (agent->contains("name")) {
        person["name"] = Json::array({(*agent)["name"]});
    }
    // An mbox of "mailto:a@b" becomes ["mailto:a@b"]; an identifier the agent lacks is left out,
    // not given as an empty array.
    for (const char* key : {"mbox", "mbox_sha1sum", "openid", "account"}) {
        if (agent->contains(key)) {
            person[key] = Json::array({(*agent)[key]});
        }
    }
    return Answer(200, person.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace server::lrs
