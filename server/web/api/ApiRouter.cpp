/*
 * Turns a web request under /api/ into a call on a named resource and the resource's reply into a
 * web response. Handle runs the checks in a fixed order: path, origin, session, resource, CSRF
 * token, query, body. The first one that fails answers at once, so a handler sees input that
 * passed them all. The helpers for cookies, origin and headers work on the request or response
 * alone. The map of resources is read without a lock, which is why it has to be filled before
 * requests arrive.
 */
#include "server/web/api/ApiRouter.h"

#include "platform/Log.h"
#include "server/lrs/JsonInput.h"

#include <charconv>

namespace server::web::api {

namespace {

// A 204 carries neither body nor content type. The replace handler swaps invalid UTF-8 for the
// replacement character, where the default one would throw in the middle of answering.
WebResponse JsonResponse(int status, const Json& body) {
    WebResponse response;
    response.status = status;
    if (status != 204) {
        response.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
        response.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    }
    return response;
}

// Empty pieces are dropped, so "modules//a/" gives the same two segments as "modules/a". The
// pieces are still percent-encoded; Handle decodes them after the split.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string piece = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!piece.empty()) {
            segments.push_back(piece);
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return segments;
}

// Pairs are split before they are decoded, so an encoded "&" or "=" stays inside its value. A name
// without "=" gets an empty value, and one bad percent sequence rejects the whole query.
std::optional<std::map<std::string, std::string>> QueryOf(const std::string& query) {
    std::map<std::string, std::string> values;
    std::size_t start = 0;
    while (start < query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        std::string name = pair.substr(0, equals);
        std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        // Plus signs become spaces before percent-decoding; the other way round, a plus sent as
        // %2B would turn into a space too.
        for (std::string* text : {&name, &value}) {
            for (char& c : *text) {
                c = c == '+' ? ' ' : c;
            }
        }
        const auto decodedName = PercentDecode(name);
        const auto decodedValue = PercentDecode(value);
        if (!decodedName || !decodedValue) {
            return std::nullopt;
        }
        values[*decodedName] = *decodedValue;
    }
    return values;
}

// Everything but GET and HEAD counts as a change, so an unfamiliar method meets the stricter
// checks.
bool IsChange(const std::string& method) {
    return method != "GET" && method != "HEAD";
}

} // namespace

std::optional<long long> ApiCall::QueryNumber(const std::string& name, long long fallback, long long low,
                                              long long high) const {
    const auto it = query.find(name);
    // An empty value ("limit=") counts as absent. The fallback is returned without a range check,
    // so the caller must pass one that suits it.
    if (it == query.end() || it->second.empty()) {
        return fallback;
    }
    long long value = 0;
    const char* first = it->second.data();
    const char* last = first + it->second.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The number has to fill the whole value: "12abc" stops early at "a", and " 5" or "+5" does
    // not parse. A number too large for long long comes back as an error, not as a wrapped value.
    if (error != std::errc() || end != last || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Both numbers are read before either is judged, so one answer can name both fields. With `most`
// at 200, "offset=-1&limit=500" reports offset and limit together. `refusal` is left untouched on
// success.
std::optional<ApiPage> QueryPage(const ApiCall& call, long long fallback, long long most, ApiReply& refusal) {
    const auto offset = call.QueryNumber("offset", 0, 0, 1'000'000'000);
    const auto limit = call.QueryNumber("limit", fallback, 1, most);
    if (offset && limit) {
        return ApiPage{*offset, *limit};
    }
    Json fields = Json::object();
    if (!offset) {
        fields["offset"] = "check.offset";
    }
    if (!limit) {
        fields["limit"] = "check.limit";
    }
    refusal = ApiReply::Invalid("offset must be 0 or more, limit 1 to " + std::to_string(most), std::move(fields));
    return std::nullopt;
}

ApiReply ApiReply::Ok(Json body) {
    ApiReply reply;
    reply.body = std::move(body);
    return reply;
}

// The body is set to null in place of the default empty object; JsonResponse writes no body for
// this status.
ApiReply ApiReply::NoContent() {
    ApiReply reply;
    reply.status = 204;
    reply.body = nullptr;
    return reply;
}

ApiReply ApiReply::Error(int status, std::string message) {
    ApiReply reply;
    reply.status = status;
    reply.body = Json{{"error", std::move(message)}};
    return reply;
}

// `fields` is an object keyed by the field's path or name; it may be empty when the problem
// belongs to no single field.
ApiReply ApiReply::Invalid(std::string message, Json fields) {
    ApiReply reply;
    reply.status = 422;
    reply.body = Json{{"error", std::move(message)}, {"fields", std::move(fields)}};
    return reply;
}

ApiRouter::ApiRouter(std::shared_ptr<TeacherSessions> sessions) : sessions_(std::move(sessions)) {}

// A second resource under the same name replaces the first.
void ApiRouter::Add(const std::string& name, ApiResource resource) {
    resources_[name] = std::move(resource);
}

// The token is returned along with the session because ApiCall carries both to the handler.
std::optional<std::pair<std::string, TeacherSession>> ApiRouter::SessionOf(const WebRequest& request) const {
    const std::string token = CookieOf(request, SESSION_COOKIE);
    // A missing or overlong token ends here, without a lookup in the session store.
    if (token.empty() || token.size() > 128) {
        return std::nullopt;
    }
    auto session = sessions_->Find(token);
    if (!session) {
        return std::nullopt;
    }
    return std::make_pair(token, std::move(*session));
}

WebResponse ApiRouter::Handle(const WebRequest& request) const {
    // Every return of Handle goes through this, refusals included. The safety headers come last
    // because they fill in just what is absent, so a header the reply has set itself is kept.
    auto answer = [&](const ApiReply& reply) {
        WebResponse response = reply.raw ? *reply.raw : JsonResponse(reply.status, reply.body);
        for (const auto& header : reply.headers) {
            response.headers.push_back(header);
        }
        AddSafetyHeaders(response);
        return response;
    };
    const std::string prefix = "/api/";
    const std::string path = request.Path();
    // The cut is capped at the path's length, so a path shorter than the prefix gives no segments
    // instead of an exception from substr.
    std::vector<std::string> segments = Segments(path.substr(std::min(path.size(), prefix.size())));
    std::vector<std::string> decoded;
    for (const std::string& segment : segments) {
        const auto text = PercentDecode(segment);
        // A segment that decodes to text with a slash is refused, so an encoded slash cannot pass
        // as part of a name.
        if (!text || text->find('/') != std::string::npos) {
            return answer(ApiReply::Error(400, "the address is not understood"));
        }
        decoded.push_back(*text);
    }
    // From here on HEAD is handled as GET; a handler that needs the difference finds it in
    // call.request.
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    // This comes before the session lookup and holds for public methods as well, so a sign-in from
    // a foreign page is refused too.
    if (IsChange(method) && !SameOrigin(request)) {
        platform::LogWarning("Web: a change from another site was refused [" + request.Path() + "]");
        return answer(ApiReply::Error(403, "changes are accepted from this server's own pages only"));
    }
    const auto found = decoded.empty() ? resources_.end() : resources_.find(decoded.front());
    // A public method skips the session and CSRF checks. A name that is not registered is not
    // open, so without a session it gets 401 and not 404.
    const bool open = found != resources_.end() && found->second.publicMethods.count(method) > 0;
    auto signedIn = SessionOf(request);
    // Without a session nothing is told, not even which resources exist.
    if (!open && !signedIn) {
        return answer(ApiReply::Error(401, "please sign in"));
    }
    if (found == resources_.end()) {
        return answer(ApiReply::Error(404, "no such resource"));
    }
    const ApiResource& resource = found->second;
    // signedIn is set whenever `open` is false, because the 401 above has already returned; the
    // order of the two checks keeps this dereference valid.
    if (!open && IsChange(method) && !TeacherSessions::CsrfMatches(signedIn->second, request.Header("x-csrf-token"))) {
        return answer(ApiReply::Error(403, "the page's security token is missing or old; reload the page"));
    }
    const auto query = QueryOf(request.Query());
    if (!query) {
        return answer(ApiReply::Error(400, "the query is not understood"));
    }
    ApiCall call{request, method, {}, *query, nullptr, std::nullopt, {}};
    // A resource was found, so there is at least one segment; the first is its name and the rest
    // become the call's path.
    call.path.assign(decoded.begin() + 1, decoded.end());
    // A public method may also arrive with a live session, and the handler then gets it.
    if (signedIn) {
        call.sessionToken = signedIn->first;
        call.session = std::move(signedIn->second);
    }
    if (!request.body.empty()) {
        const std::string type = request.Header("content-type");
        // Matching the start of the type lets parameters such as a charset follow it. An empty
        // body skips this block and leaves call.body null.
        if (type.rfind("application/json", 0) != 0) {
            return answer(ApiReply::Error(415, "send JSON (Content-Type: application/json)"));
        }
        // The depth is bounded before any value is built, so no later copy, dump or check recurses deeper.
        if (server::lrs::JsonNestingDepth(request.body) > server::lrs::MAX_JSON_DEPTH) {
            return answer(ApiReply::Error(400, "the body is nested too deeply"));
        }
        // Parsing runs with exceptions off, so bad JSON shows up as a discarded value and becomes
        // a 400, not the 500 below.
        call.body = Json::parse(request.body, nullptr, false);
        if (call.body.is_discarded()) {
            return answer(ApiReply::Error(400, "the body is not JSON"));
        }
    }
    try {
        return answer(resource.handle(call));
    } catch (const std::exception& problem) {
        // A JSON value of an unexpected type, say: the resource's own checks missed it.
        platform::LogError(std::string("Web: the API could not answer [") + decoded.front() + "]: " + problem.what());
        return answer(ApiReply::Error(500, "the server could not answer this request"));
    }
}

// The first cookie of that name wins. The pair is split at its first "=", so a value may hold
// further ones, and the spaces around the pair are dropped.
std::string CookieOf(const WebRequest& request, const std::string& name) {
    const std::string header = request.Header("cookie");
    std::size_t start = 0;
    while (start < header.size()) {
        std::size_t end = header.find(';', start);
        if (end == std::string::npos) {
            end = header.size();
        }
        std::string pair = header.substr(start, end - start);
        start = end + 1;
        const std::size_t first = pair.find_first_not_of(' ');
        if (first == std::string::npos) {
            continue;
        }
        pair.erase(0, first);
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos && pair.compare(0, equals, name) == 0 && equals == name.size()) {
            std::string value = pair.substr(equals + 1);
            while (!value.empty() && value.back() == ' ') {
                value.pop_back();
            }
            return value;
        }
    }
    return {};
}

std::string SessionCookie(const std::string& token, std::chrono::seconds lifetime, bool secure) {
    return std::string(SESSION_COOKIE) + "=" + token + "; Path=/; Max-Age=" + std::to_string(lifetime.count()) +
           "; HttpOnly; SameSite=Strict" + (secure ? "; Secure" : "");
}

// Name and Path are those of SessionCookie, so the browser replaces that same cookie, and
// Max-Age=0 makes it expire at once.
std::string ClearedSessionCookie(bool secure) {
    return std::string(SESSION_COOKIE) + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict" + (secure ? "; Secure" : "");
}

// The comparison is exact and includes the scheme, so a plain HTTP page does not match a request
// over TLS. An Origin of "null" or a missing Host header is refused when an Origin was sent.
bool SameOrigin(const WebRequest& request) {
    const std::string origin = request.Header("origin");
    if (origin.empty()) {
        return true;
    }
    const std::string scheme = request.secure ? "https://" : "http://";
    const std::string host = request.Header("host");
    return !host.empty() && origin == scheme + host;
}

void AddSafetyHeaders(WebResponse& response) {
    // A header that already has a value is left alone, so a reply can set its own Cache-Control,
    // for example.
    auto add = [&](const char* name, const char* value) {
        if (response.Header(name).empty()) {
            response.headers.emplace_back(name, value);
        }
    };
    add("Cache-Control", "no-store");
    add("X-Content-Type-Options", "nosniff");
    add("X-Frame-Options", "DENY");
    add("Referrer-Policy", "no-referrer");
    add("Content-Security-Policy", "default-src 'self'; img-src 'self' data:; object-src 'none'; base-uri 'none'; "
                                   "frame-ancestors 'none'; form-action 'self'");
}

} // namespace server::web::api
