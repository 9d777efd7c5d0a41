#pragma once
// GET /xapi/agents: the Person object of an agent (its names and identifiers as arrays).

#include "server/lrs/LrsHttp.h"

namespace server::lrs {

LrsResponse GetAgents(const LrsRequest& request, const QueryParams& query);

} // namespace server::lrs
