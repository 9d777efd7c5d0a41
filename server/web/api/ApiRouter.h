#pragma once
// The JSON API of the teachers' pages under /api/: one resource per name (/api/<name>[/<more>...]), each a
// handler of ApiCall → ApiReply. The router signs requests in by the session cookie, refuses a change without the
// session's CSRF token or from another origin, reads JSON bodies and writes JSON answers (or a resource's own
// answer for a download). Free of network code; README.md beside it shows how to add a resource.

#include "server/web/TeacherSessions.h"
#include "server/web/WebServer.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace server::web::api {

using Json = nlohmann::json;

struct ApiCall {
    const WebRequest& request;
    std::string method;                       // "GET", "POST", ... ("HEAD" is answered as "GET")
    std::vector<std::string> path;            // the decoded segments after /api/<name>
    std::map<std::string, std::string> query; // decoded; the last value of a repeated name
    Json body;                                // the JSON body; null when there is none
    std::optional<TeacherSession> session;    // the signed-in teacher; always set for a resource that needs one
    std::string sessionToken;                 // the cookie's token when the session is set

    // The whole number under `name` of the query, or `fallback` when absent; nullopt when not a whole number in
    // [low, high].
    std::optional<long long> QueryNumber(const std::string& name, long long fallback, long long low,
                                         long long high) const;
};

struct ApiReply {
    int status = 200;
    Json body = Json::object();
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<WebResponse> raw; // when set, sent as it is (a file to download), with the API's safety headers

    static ApiReply Ok(Json body);
    static ApiReply NoContent();
    // {"error": message}
    static ApiReply Error(int status, std::string message);
    // 422 {"error": message, "fields": {path: message, ...}}: what the page shows next to each field.
    static ApiReply Invalid(std::string message, Json fields);
};

// A page of a listing: the query's "offset" (0 or more) and "limit" (1 to `most`, `fallback` when absent).
struct ApiPage {
    long long offset = 0;
    long long limit = 0;
};
// The page the call asks for; nullopt with `refusal` set to the 422 answer that names the wrong fields.
std::optional<ApiPage> QueryPage(const ApiCall& call, long long fallback, long long most, ApiReply& refusal);

struct ApiResource {
    // Methods answered without a session (the sign-in, say); every other method needs one.
    std::set<std::string> publicMethods;
    std::function<ApiReply(ApiCall&)> handle;
};

class ApiRouter {
public:
    explicit ApiRouter(std::shared_ptr<TeacherSessions> sessions);

    // Serves /api/<name> and everything below it. Add every resource before the server starts.
    void Add(const std::string& name, ApiResource resource);
    WebResponse Handle(const WebRequest& request) const;

    // The live session named by the request's cookie, with its token.
    std::optional<std::pair<std::string, TeacherSession>> SessionOf(const WebRequest& request) const;
    TeacherSessions& Sessions() const { return *sessions_; }

private:
    std::shared_ptr<TeacherSessions> sessions_;
    std::map<std::string, ApiResource> resources_;
};

// The value of one cookie of the request; empty when absent.
std::string CookieOf(const WebRequest& request, const std::string& name);
// Set-Cookie values of the session cookie: HttpOnly, SameSite=Strict, Path=/, Secure over TLS.
std::string SessionCookie(const std::string& token, std::chrono::seconds lifetime, bool secure);
std::string ClearedSessionCookie(bool secure);
// Whether a change comes from this server's own pages: no Origin header (not a browser's cross-site request), or
// one whose host and port are those of the Host header.
bool SameOrigin(const WebRequest& request);
// The headers every teacher page and API answer carries: no caching of private data, no framing, no sniffing, and
// a content policy that lets a page load only this server's files.
void AddSafetyHeaders(WebResponse& response);

} // namespace server::web::api
