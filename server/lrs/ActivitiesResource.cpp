/*
 * Answers a lookup of one activity by its id, turning away other methods, unknown parameters and
 * ids that are not IRIs before the store is asked.
 */
#include "server/lrs/ActivitiesResource.h"

#include "server/lrs/StatementRules.h"
#include "server/lrs/StatementStore.h"

namespace server::lrs {

using Json = nlohmann::ordered_json;

LrsResponse GetActivity(StatementStore& store, const LrsRequest& request, const QueryParams& query) {
    if (request.method != "GET" && request.method != "HEAD") {
        return Error(405, "method not allowed");
    }
    for (const auto& item : query) {
        if (item.first != "activityId") {
            return Error(400, "unknown parameter " + item.first.substr(0, 64));
        }
    }
    const auto id = Param(query, "activityId");
    if (!id) {
        return Error(400, "activityId is required");
    }
    if (!IsIri(*id)) {
        return Error(400, "activityId is not an IRI");
    }
    Json activity = {{"objectType", "Activity"}, {"id", *id}};
    // An activity the store has no definition for still gets a 200 with its type and id, not a
    // 404.
    if (auto definition = store.FindActivity(*id); definition && !definition->empty()) {
        activity["definition"] = *definition;
    }
    // The replace handler puts U+FFFD in place of invalid UTF-8, where dump would otherwise throw.
    return Answer(200, activity.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace server::lrs
