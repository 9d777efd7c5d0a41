#pragma once
// /api/session: a teacher signs in (POST {name, password}), reads who is signed in and the CSRF token the pages
// send on every change (GET), and signs out (DELETE). Wrong passwords count against the game's login limits.

#include "server/web/api/ApiRouter.h"

#include <memory>

namespace server::lrs {
class LoginGate;
}

namespace server::web::api {

ApiResource SessionResource(std::shared_ptr<server::lrs::LoginGate> gate, std::shared_ptr<TeacherSessions> sessions);

} // namespace server::web::api
