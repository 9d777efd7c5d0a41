#pragma once
// The teachers' pages on the web server: /teacher/ serves the page files (pages/ of the source, copied into the
// build and install trees), /api/ the JSON API they call. Only the sign-in page and its assets answer without a
// session; every other page leads to the sign-in, every other API call gets 401.

#include "server/web/WebServer.h"
#include "server/web/api/ApiRouter.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace server::lrs {
class LoginGate;
class StatementStore;
} // namespace server::lrs
namespace server::modules {
class ModuleStore;
}
namespace server::rooms {
class RoomFeed;
}

namespace server::web {

struct TeacherSiteOptions {
    std::filesystem::path pagesFolder;
    std::shared_ptr<server::lrs::LoginGate> loginGate; // the accounts and the login limits the game's login uses
    // The stores of the running services, asked at each request; nullptr while that service is not running.
    std::function<server::modules::ModuleStore*()> modules;
    std::function<server::lrs::StatementStore*()> statements;
    // For pupils' accounts made on the pages (the registered statement's activity and mailbox); empty when the
    // server has no settings file, and then pupils cannot be added here.
    std::string larkmoorLink;
    std::string mailDomain;
    TeacherSessionLimits sessionLimits;
    std::shared_ptr<server::rooms::RoomFeed> roomFeed; // the room server's rooms; none: the live page has no rooms
    std::filesystem::path avatarFolder;                // the game's avatar pictures; empty: those of this tree
};

// Adds the routes "/teacher", "/teacher/" and "/api/", with every resource of api/ registered. Returns the router
// so a caller may add resources of its own before the server starts.
std::shared_ptr<api::ApiRouter> AddTeacherSite(WebServer& server, TeacherSiteOptions options);

// The files of pages/ in this build tree (LARKMOOR_TEACHER_PAGES), or in the source tree when that is missing.
std::filesystem::path DefaultTeacherPagesFolder();

} // namespace server::web
