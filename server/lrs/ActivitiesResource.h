#pragma once
// GET /xapi/activities: the Activity object with the definition gathered from every statement naming it.

#include "server/lrs/LrsHttp.h"

namespace server::lrs {

class StatementStore;

LrsResponse GetActivity(StatementStore& store, const LrsRequest& request, const QueryParams& query);

} // namespace server::lrs
