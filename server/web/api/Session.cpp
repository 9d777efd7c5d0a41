/*
 * Signs teachers in and out and tells a page who is signed in. A POST goes through the field
 * checks, the gate's password check and the role check before TeacherSessions opens a session; the
 * token then travels in the cookie and the CSRF token in the JSON body. GET gives the same body
 * for a session that is already open, and DELETE closes it and clears the cookie.
 */
#include "server/web/api/Session.h"

#include "platform/Log.h"
#include "server/lrs/LrsAccounts.h"

namespace server::web::api {

namespace {

constexpr std::size_t MOST_TEXT = 256;

Json SessionJson(const TeacherSession& session) {
    return Json{{"teacher", session.teacher}, {"csrfToken", session.csrf}};
}

// Anything but a string under the key reads as empty, so a body such as {"name": 5} ends in the
// field error for a missing name.
std::string TextOf(const Json& body, const char* key) {
    if (!body.is_object() || !body.contains(key) || !body[key].is_string()) {
        return {};
    }
    return body[key].get<std::string>();
}

} // namespace

ApiResource SessionResource(std::shared_ptr<server::lrs::LoginGate> gate, std::shared_ptr<TeacherSessions> sessions) {
    ApiResource resource;
    // These two must work without a session, since a page asks who is signed in before anyone is.
    // DELETE is left out, and its branch uses call.session without a test.
    resource.publicMethods = {"GET", "POST"};
    resource.handle = [gate, sessions](ApiCall& call) -> ApiReply {
        if (!call.path.empty()) {
            return ApiReply::Error(404, "no such resource");
        }
        if (call.method == "GET") {
            if (!call.session) {
                return ApiReply::Error(401, "please sign in");
            }
            return ApiReply::Ok(SessionJson(*call.session));
        }
        if (call.method == "DELETE") {
            sessions->Close(call.sessionToken);
            platform::LogInfo("Web: " + call.session->teacher + " signed out");
            ApiReply reply = ApiReply::NoContent();
            reply.headers.emplace_back("Set-Cookie", ClearedSessionCookie(call.request.secure));
            return reply;
        }
        if (call.method != "POST") {
            ApiReply reply = ApiReply::Error(405, "use GET, POST or DELETE");
            reply.headers.emplace_back("Allow", "GET, POST, DELETE");
            return reply;
        }
        // Blanks are removed from what is typed, as the game's login does.
        std::string name = TextOf(call.body, "name");
        std::string password = TextOf(call.body, "password");
        for (std::string* text : {&name, &password}) {
            // Blanks inside the text go as well, so "An na" becomes "Anna". The length checks
            // below see the text after this step.
            std::erase_if(*text, [](unsigned char c) { return c == ' ' || c == '\t'; });
        }
        Json fields = Json::object();
        if (name.empty() || name.size() > MOST_TEXT) {
            fields["name"] = "Type your name.";
        }
        if (password.empty() || password.size() > MOST_TEXT) {
            fields["password"] = "Type your password.";
        }
        if (!fields.empty()) {
            return ApiReply::Invalid("The name or the password is missing.", fields);
        }
        if (!gate) {
            return ApiReply::Error(503, "this server keeps no accounts");
        }
        std::optional<server::lrs::Account> account;
        // The caller's address goes along with the name and password, and the gate may answer
        // Limited in place of a verdict on the password.
        const auto check = gate->CheckPassword(name, password, call.request.remoteAddress, &account);
        if (check == server::lrs::LoginGate::PasswordCheck::Limited) {
            ApiReply reply = ApiReply::Error(429, "too many failed sign-ins; try again in a minute");
            // In seconds, to match the minute named in the message; change both together.
            reply.headers.emplace_back("Retry-After", "60");
            return reply;
        }
        if (check != server::lrs::LoginGate::PasswordCheck::Good || !account) {
            return ApiReply::Error(401, "wrong name or password");
        }
        // Comes after the password check, so only someone who knows the password learns that the
        // account is a pupil's.
        if (account->role != server::lrs::Role::Teacher) {
            return ApiReply::Error(403, "this account is a pupil's; the teacher pages need a teacher's account");
        }
        // Reached only after every check has passed, so a failed sign-in leaves the session that
        // is already open as it was.
        if (call.session) {
            sessions->Close(call.sessionToken); // a new sign-in never keeps the old token
        }
        // Opened under the name in the account, not the text that was typed.
        const auto opened = sessions->Open(account->name);
        platform::LogInfo("Web: " + account->name + " signed in");
        ApiReply reply = ApiReply::Ok(SessionJson(opened.session));
        reply.headers.emplace_back("Set-Cookie",
                                   SessionCookie(opened.token, sessions->CookieLifetime(), call.request.secure));
        return reply;
    };
    return resource;
}

} // namespace server::web::api
