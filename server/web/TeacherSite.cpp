/*
 * Wires the teachers' site into a web server: the resources behind "/api/" go into one router, the
 * page files below "/teacher/" go through a session check. Router, session resource and rooms
 * resource share one session store, so a sign-in made through the API also opens the pages. The
 * route handlers hold shared pointers to what they use and so may outlive the call that adds them.
 */
#include "server/web/TeacherSite.h"

#include "platform/Log.h"
#include "server/lrs/LrsAccounts.h"
#include "server/modules/ModulePanels.h"
#include "server/web/api/Modules.h"
#include "server/web/api/Pupils.h"
#include "server/web/api/Rooms.h"
#include "server/web/api/Scene.h"
#include "server/web/api/Session.h"
#include "server/web/api/Statements.h"

#include <cstdlib>

namespace server::web {

namespace {

constexpr const char* SIGN_IN_PAGE = "signin.html";

// Takes the path below "/teacher/", still percent-encoded. The index page arrives as "" and is not
// public. The sign-in page has to be, or the redirect to it would lead to itself.
bool IsPublicPage(const std::string& relativePath) {
    return relativePath == SIGN_IN_PAGE || relativePath.rfind("assets/", 0) == 0;
}

WebResponse ToSignIn() {
    // 303 makes the browser fetch the sign-in page with GET.
    WebResponse response = WebResponse::Text(303, "Please sign in.\n");
    response.headers.emplace_back("Location", std::string("/teacher/") + SIGN_IN_PAGE);
    return response;
}

} // namespace

std::filesystem::path DefaultTeacherPagesFolder() {
#ifdef LARKMOOR_TEACHER_PAGES
    const std::filesystem::path built = LARKMOOR_TEACHER_PAGES;
    std::error_code error;
    // The overload with an error code does not throw; a folder that cannot be examined counts as
    // missing and the next choice is tried.
    if (std::filesystem::is_directory(built, error)) {
        return built;
    }
#endif
    // Read at run time, so it wins over the source folder compiled in below. An empty value counts
    // as unset.
    if (const char* source = std::getenv("LARKMOOR_SOURCE_DIR"); source != nullptr && *source != '\0') {
        return std::filesystem::path(source) / "server" / "web" / "pages";
    }
#ifdef LARKMOOR_SOURCE_DIR
    return std::filesystem::path(LARKMOOR_SOURCE_DIR) / "server" / "web" / "pages";
#else
    return "teacher-pages";
#endif
}

std::shared_ptr<api::ApiRouter> AddTeacherSite(WebServer& server, TeacherSiteOptions options) {
    auto shared = std::make_shared<TeacherSiteOptions>(std::move(options));
    auto sessions = std::make_shared<TeacherSessions>(shared->sessionLimits);
    auto router = std::make_shared<api::ApiRouter>(sessions);
    auto files = std::make_shared<StaticFiles>(shared->pagesFolder, "index.html");
    std::error_code error;
    // A missing page is only logged: the routes are still added, so the API works without the page
    // files.
    if (!std::filesystem::is_regular_file(shared->pagesFolder / SIGN_IN_PAGE, error)) {
        platform::LogWarning("Web: the teacher pages are missing, /teacher/ answers 404 [" +
                             shared->pagesFolder.string() + "]");
    } else {
        platform::LogInfo("Web: serving the teacher pages at /teacher/ [" + shared->pagesFolder.string() + "]");
    }

    // One line per resource; each is documented in api/README.md.
    // The game's own files (the scene's panels, stories and pictures) the module editor reads.
    const std::filesystem::path assets = server::modules::PanelsFile().parent_path().parent_path();
    router->Add("session", api::SessionResource(shared->loginGate, sessions));
    router->Add("scene", api::SceneResource(assets));
    router->Add("modules", api::ModulesResource(shared->modules, assets));
    router->Add("pupils",
                api::PupilsResource({shared->loginGate, shared->statements, shared->larkmoorLink, shared->mailDomain}));
    router->Add("rooms", api::RoomsResource(shared->roomFeed, sessions));
    router->Add("statements",
                api::StatementsResource(shared->statements, [gate = shared->loginGate]() -> server::lrs::AccountBook* {
                    return gate ? &gate->Book() : nullptr;
                }));
    router->Add("avatars",
                api::AvatarsResource(shared->avatarFolder.empty() ? api::DefaultAvatarFolder() : shared->avatarFolder));

    server.Route("/api/", [router](const WebRequest& request) { return router->Handle(request); });
    server.Route("/teacher", [](const WebRequest& request) {
        // Prefixes are compared as plain text, so "/teacherx" lands here too and must get 404. The
        // bare path is redirected because relative links on the pages resolve only below
        // "/teacher/".
        if (request.Path() == "/teacher") {
            WebResponse response = WebResponse::Text(303, "Moved to /teacher/\n");
            response.headers.emplace_back("Location", "/teacher/");
            return response;
        }
        return WebResponse::Text(404, "Not found.\n");
    });
    server.Route("/teacher/", [router, files](const WebRequest& request) {
        // The route matched this prefix, so the cut stays in range: "/teacher/assets/a.css?v=2"
        // gives "assets/a.css".
        const std::string path = request.Path().substr(std::string("/teacher/").size());
        WebResponse response;
        // The session is asked for before the file is looked up, so without one a missing page
        // gets the same answer as an existing one.
        if (!IsPublicPage(path) && !router->SessionOf(request)) {
            // Only reading requests are sent on to the sign-in page; another method gets a plain
            // 401, as a redirect would drop its body.
            response = request.method == "GET" || request.method == "HEAD"
                           ? ToSignIn()
                           : WebResponse::Text(401, "Please sign in.\n");
        } else if (std::optional<WebResponse> file = files->Serve(path, request)) {
            response = std::move(*file);
        } else {
            response = WebResponse::Text(404, "Not found.\n");
        }
        // The branches meet here, so redirects and errors carry these headers as well as the
        // files.
        api::AddSafetyHeaders(response);
        return response;
    });
    return router;
}

} // namespace server::web
