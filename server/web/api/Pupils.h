#pragma once
// /api/pupils: the class lists, through the same account book and store as --import-pupils: the pupils and their
// classes (paged, by class), add one, import a CSV class list, give a pupil a new password (shown once), remove.

#include "server/web/api/ApiRouter.h"

#include <functional>
#include <memory>
#include <string>

namespace server::lrs {
class LoginGate;
class StatementStore;
} // namespace server::lrs

namespace server::web::api {

struct PupilsOptions {
    std::shared_ptr<server::lrs::LoginGate> loginGate; // its account book
    std::function<server::lrs::StatementStore*()> statements;
    std::string larkmoorLink; // for the registered statement of a new account; empty: no accounts can be made
    std::string mailDomain;
};

// A new password a pupil can type on a tablet: 8 lower-case letters and digits without look-alikes, in two groups.
std::string NewPupilPassword();

ApiResource PupilsResource(PupilsOptions options);

} // namespace server::web::api
