/*
 * Turns one parsed HTTP request into one answer, with Route as the spine and Handle as the public
 * way into it. Route splits the target into path and query, answers the about resource, rewrites a
 * form-wrapped POST into the plain request it stands for, and then refuses in a fixed order:
 * unknown path, credentials, version. What is left goes to the statement and document resources
 * built in the constructor, or to the free functions for agents and activities. Refusals are
 * ordinary return values; exceptions are caught in Handle alone.
 */
#include "server/lrs/LrsRequestHandler.h"

#include "platform/Base64.h"
#include "platform/Log.h"
#include "platform/Url.h"
#include "server/lrs/ActivitiesResource.h"
#include "server/lrs/AgentsResource.h"
#include "server/lrs/DocumentResource.h"
#include "server/lrs/LrsHttp.h"
#include "server/lrs/StatementResource.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>

namespace server::lrs {

using platform::LogError;
using platform::LogWarning;

namespace {

constexpr const char* BASE = "/xapi";

// Compares without stopping at the first difference, so the time taken tells nothing about the key.
bool SameText(const std::string& a, const std::string& b) {
    // Texts of different length start out as different. Without this, "ab" and "ab" followed by a
    // zero byte would match, since the loop reads zeros past the end of the shorter one.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : 0);
        const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : 0);
        // Differing bits are only ever added, so a later equal pair cannot hide an earlier
        // mismatch.
        difference |= static_cast<unsigned char>(x ^ y);
    }
    return difference == 0;
}

bool IsVersion10(const std::string& version) {
    // "1.0" or "1.0.N"
    if (version == "1.0") {
        return true;
    }
    // "1.0." has size 4 and is refused here, because all_of over no characters would accept it.
    // "1.0.3" goes on to the digit check; "1.0.3a" fails there.
    if (version.rfind("1.0.", 0) != 0 || version.size() == 4) {
        return false;
    }
    return std::all_of(version.begin() + 4, version.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Cross-origin clients send every request as a form POST with ?method=...: the form carries the headers, the body
// (`content`) and the parameters. Empty, with `error` set, when the form breaks the syntax's rules.
std::optional<LrsRequest> FromAlternateSyntax(const LrsRequest& request, const std::string& path,
                                              const QueryParams& query, LrsResponse& error) {
    // Route comes here only when the query has `method`, so a size of one also proves that begin()
    // is that entry.
    if (query.size() != 1) {
        error = Error(400, "the alternate request syntax takes no parameter but method in the URL");
        return std::nullopt;
    }
    std::string method = query.begin()->second;
    std::transform(method.begin(), method.end(), method.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (method != "GET" && method != "PUT" && method != "POST" && method != "DELETE" && method != "HEAD") {
        error = Error(400, "method is not an HTTP method of the store");
        return std::nullopt;
    }
    if (MediaType(HeaderOf(request, "content-type").value_or("")) != "application/x-www-form-urlencoded") {
        error = Error(400, "the alternate request syntax needs a form body");
        return std::nullopt;
    }
    LrsRequest converted;
    converted.method = method;
    // The request's own headers count too; the form's replace them.
    for (const auto& [name, value] : request.headers) {
        // These two describe the form itself, not the request inside it. Copied over, they would
        // give the unwrapped `content` the form's type and length.
        if (name != "content-type" && name != "content-length") {
            converted.headers[name] = value;
        }
    }
    std::string parameters;
    // Each form field ends up in one of three places: the body, a header or the query. Header
    // names are matched in lower case, the spelling LrsRequest keeps them in; parameters keep the
    // spelling they came with.
    for (const auto& [name, value] : ParseQuery(request.body)) {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower == "content") {
            converted.body = value;
        } else if (lower == "authorization" || lower == "x-experience-api-version" || lower == "content-type" ||
                   lower == "content-length" || lower == "if-match" || lower == "if-none-match") {
            converted.headers[lower] = value;
        } else {
            // Route parses the new target again, so the pair goes back through the URL builder
            // rather than being joined as raw text. substr(1) drops the leading separator of the
            // built query, and "&" is put between pairs instead.
            platform::UrlBuilder one("");
            one.Query(name, value);
            parameters += (parameters.empty() ? "" : "&") + one.Build().substr(1);
        }
    }
    // Applies only when the form named no type of its own, as the outer one was left out above.
    if (converted.headers.count("content-type") == 0 && !converted.body.empty()) {
        converted.headers["content-type"] = "application/json";
    }
    converted.target = path + (parameters.empty() ? "" : "?" + parameters);
    return converted;
}

std::string Trimmed(std::string path) {
    // Stops at one character, so "/" stays as it is, while "/xapi/agents//" becomes
    // "/xapi/agents".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace

// The handler keeps a reference to the store, which must outlive it. The default clock has to be
// in place before the resources are built, because both are given clock_.
LrsRequestHandler::LrsRequestHandler(StatementStore& store, std::vector<LrsCredential> credentials,
                                     std::function<std::int64_t()> clock)
    : store_(store), credentials_(std::move(credentials)), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    statements_ = std::make_unique<StatementResource>(store_, clock_);
    documents_ = std::make_unique<DocumentResource>(store_, clock_);
}

// Defined here, where StatementResource and DocumentResource are complete types; the header only
// declares them, and unique_ptr cannot delete an incomplete type.
LrsRequestHandler::~LrsRequestHandler() = default;

// Static, so that the server can give the same answer when its parser stops at the limit and there
// is no request to pass to Handle.
LrsResponse LrsRequestHandler::TooLarge() {
    LogWarning("LRS: refused a request body over " + std::to_string(MAX_BODY_BYTES) + " bytes");
    return Error(413, "request body larger than " + std::to_string(MAX_BODY_BYTES) + " bytes");
}

// Decodes the Basic credentials and looks for a configured pair equal in both halves. A missing
// header, another scheme, bad Base64 and a missing colon all give the same empty result, which
// Route answers with 401.
std::string LrsRequestHandler::Authenticate(const LrsRequest& request) const {
    const auto header = request.headers.find("authorization");
    if (header == request.headers.end() || header->second.rfind("Basic ", 0) != 0) {
        return {};
    }
    std::string encoded = header->second.substr(6);
    while (!encoded.empty() && (encoded.back() == ' ' || encoded.back() == '\t')) {
        encoded.pop_back();
    }
    const std::optional<std::string> decoded = platform::Base64Decode(encoded);
    if (!decoded) {
        return {};
    }
    // The first colon separates the halves, so a key may contain colons: "ann:a:b" is user "ann"
    // with key "a:b".
    const auto colon = decoded->find(':');
    if (colon == std::string::npos) {
        return {};
    }
    const std::string user = decoded->substr(0, colon);
    const std::string key = decoded->substr(colon + 1);
    for (const LrsCredential& credential : credentials_) {
        // Both halves are compared in full before deciding.
        const bool userMatches = SameText(credential.user, user);
        const bool keyMatches = SameText(credential.key, key);
        // An entry with an empty user cannot match, since an empty return value means failure to
        // the caller.
        if (userMatches && keyMatches && !credential.user.empty()) {
            return user;
        }
    }
    return {};
}

LrsResponse LrsRequestHandler::Handle(const LrsRequest& request) {
    // A fault inside a resource must cost the client one answer, never the connection or the process.
    try {
        return Route(request);
    } catch (const std::exception& failure) {
        // The target is cut at the question mark, which keeps the query out of the log, and then
        // to 200 characters, which bounds the line.
        LogError(std::string("LRS: request failed: ") + failure.what() + " [" + request.method + " " +
                 request.target.substr(0, request.target.find('?')).substr(0, 200) + "]");
    } catch (...) {
        LogError("LRS: request failed [" + request.method + " " +
                 request.target.substr(0, request.target.find('?')).substr(0, 200) + "]");
    }
    return Error(500, "the store could not handle the request");
}

// The order of the checks decides which refusal a client sees when several apply. From the
// resource lookup on, the code works on `request` and `query`, which may come from the form, while
// `path` stays that of the URL.
LrsResponse LrsRequestHandler::Route(const LrsRequest& original) {
    // Callers that do not go through the server's parser meet the limit here. A body of exactly
    // 1048576 bytes still passes.
    if (original.body.size() > MAX_BODY_BYTES) {
        return TooLarge();
    }
    const auto question = original.target.find('?');
    // Without a question mark `question` is npos, and substr then gives the whole target.
    const std::string path = Trimmed(original.target.substr(0, question));
    QueryParams query = ParseQuery(
        question == std::string::npos ? std::string_view() : std::string_view(original.target).substr(question + 1));
    // Comes before the credential and version checks, so a client can learn the supported version
    // without having either.
    if (path == std::string(BASE) + "/about") {
        if (original.method != "GET" && original.method != "HEAD") {
            return Error(405, "method not allowed");
        }
        return Answer(200, R"({"version":["1.0.3"]})");
    }
    LrsRequest request = original;
    if (original.method == "POST" && query.count("method") > 0) {
        LrsResponse error;
        auto converted = FromAlternateSyntax(original, path, query, error);
        if (!converted) {
            return error;
        }
        // The query has to be parsed again from the rebuilt target: the old one holds only
        // `method`, while the real parameters came in the form.
        request = std::move(*converted);
        const auto at = request.target.find('?');
        query =
            ParseQuery(at == std::string::npos ? std::string_view() : std::string_view(request.target).substr(at + 1));
    }
    static const std::vector<std::string> RESOURCES = {"/statements",     "/activities/state", "/activities/profile",
                                                       "/agents/profile", "/agents",           "/activities"};
    // Whole paths are compared, so "/xapi/agents/x" gets 404. As this precedes Authenticate, an
    // unknown path gives 404 even without credentials.
    const bool known = std::any_of(RESOURCES.begin(), RESOURCES.end(),
                                   [&path](const std::string& resource) { return path == BASE + resource; });
    if (!known) {
        return Error(404, "no such resource");
    }
    // Reads the converted request, so an Authorization field in the form counts as the header
    // would.
    const std::string user = Authenticate(request);
    if (user.empty()) {
        return Error(401, "unknown or missing credentials");
    }
    const auto version = request.headers.find("x-experience-api-version");
    if (version == request.headers.end() || !IsVersion10(version->second)) {
        return Error(400, "X-Experience-API-Version header 1.0.x is required");
    }
    const std::string resource = path.substr(std::string(BASE).size());
    if (resource == "/statements") {
        // The hook sees only requests that passed the credential and version checks. An empty
        // result falls through to the resource.
        if (loginHook_) {
            if (auto answer = loginHook_(request)) {
                return *answer;
            }
        }
        return statements_->Handle(request, user, query);
    }
    if (resource == "/agents") {
        return GetAgents(request, query);
    }
    if (resource == "/activities") {
        return GetActivity(store_, request, query);
    }
    // Only the three document paths can get here, as the others returned above. A path added to
    // RESOURCES without its own branch would end up in the last case and be treated as an agent
    // profile.
    const DocumentKind kind = resource == "/activities/state"     ? DocumentKind::State
                              : resource == "/activities/profile" ? DocumentKind::ActivityProfile
                                                                  : DocumentKind::AgentProfile;
    return documents_->Handle(kind, request, query);
}

} // namespace server::lrs
