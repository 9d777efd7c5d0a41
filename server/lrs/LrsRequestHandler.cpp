#include "server/lrs/LrsRequestHandler.h"

#include "platform/Base64.h"
#include "platform/Url.h"
#include "platform/Uuid.h"
#include "server/lrs/StatementRules.h"
#include "server/lrs/StatementStore.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <set>

namespace server::lrs {

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* STATEMENTS_PATH = "/xapi/statements";
constexpr const char* ABOUT_PATH = "/xapi/about";

LrsResponse Answer(int status, std::string body) {
    LrsResponse response;
    response.status = status;
    response.body = std::move(body);
    response.headers.emplace_back("Content-Type", "application/json");
    response.headers.emplace_back("X-Experience-API-Version", "1.0.3");
    return response;
}

LrsResponse Error(int status, const std::string& message) {
    const Json body = {{"error", message}};
    LrsResponse response = Answer(status, body.dump(-1, ' ', false, Json::error_handler_t::replace));
    if (status == 401) {
        response.headers.emplace_back("WWW-Authenticate", "Basic realm=\"LRS\"");
    }
    return response;
}

// Compares without stopping at the first difference, so the time taken tells nothing about the key.
bool SameText(const std::string& a, const std::string& b) {
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : 0);
        const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : 0);
        difference |= static_cast<unsigned char>(x ^ y);
    }
    return difference == 0;
}

std::multimap<std::string, std::string> ParseQuery(const std::string& text) {
    std::multimap<std::string, std::string> query;
    std::size_t at = 0;
    while (at <= text.size() && !text.empty()) {
        const std::size_t end = std::min(text.find('&', at), text.size());
        const std::string part = text.substr(at, end - at);
        if (!part.empty()) {
            const auto equals = part.find('=');
            const std::string name = platform::PercentDecode(part.substr(0, equals), true);
            const std::string value =
                equals == std::string::npos ? std::string() : platform::PercentDecode(part.substr(equals + 1), true);
            query.emplace(name, value);
        }
        at = end + 1;
    }
    return query;
}

std::string MoreLink(const std::multimap<std::string, std::string>& query, std::int64_t cursor) {
    platform::UrlBuilder more(STATEMENTS_PATH);
    for (const auto& [name, value] : query) {
        if (name != "cursor") {
            more.Query(name, value);
        }
    }
    more.Query("cursor", std::to_string(cursor));
    return more.Build();
}

} // namespace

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
}

LrsResponse LrsRequestHandler::TooLarge() {
    return Error(400, "request body larger than " + std::to_string(MAX_BODY_BYTES) + " bytes");
}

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
        if (userMatches && keyMatches && !credential.user.empty()) {
            return user;
        }
    }
    return {};
}

LrsResponse LrsRequestHandler::Handle(const LrsRequest& request) {
    const auto question = request.target.find('?');
    const std::string path = request.target.substr(0, question);
    const std::string queryText = question == std::string::npos ? std::string() : request.target.substr(question + 1);
    if (path == ABOUT_PATH) {
        if (request.method != "GET" && request.method != "HEAD") {
            return Error(405, "method not allowed");
        }
        return Answer(200, R"({"version":["1.0.3"]})");
    }
    if (path != STATEMENTS_PATH && path != std::string(STATEMENTS_PATH) + "/") {
        return Error(404, "no such resource");
    }
    const std::string user = Authenticate(request);
    if (user.empty()) {
        return Error(401, "unknown or missing credentials");
    }
    const auto version = request.headers.find("x-experience-api-version");
    if (version == request.headers.end() || version->second.rfind("1.0", 0) != 0) {
        return Error(400, "X-Experience-API-Version header 1.0.x is required");
    }
    if (request.body.size() > MAX_BODY_BYTES) {
        return TooLarge();
    }
    if (loginHook_) {
        if (auto answer = loginHook_(request)) {
            return *answer;
        }
    }
    return HandleStatements(request, user, ParseQuery(queryText));
}

LrsResponse LrsRequestHandler::HandleStatements(const LrsRequest& request, const std::string& user,
                                                const std::multimap<std::string, std::string>& query) {
    if (request.method == "GET" || request.method == "HEAD") {
        return Get(query);
    }
    if (request.method == "POST") {
        if (!query.empty()) {
            return Error(400, "POST takes no query parameters");
        }
        return Post(request, user);
    }
    if (request.method == "PUT") {
        if (query.size() != 1 || query.count("statementId") != 1) {
            return Error(400, "PUT needs exactly the statementId parameter");
        }
        return Put(request, user, query.find("statementId")->second);
    }
    return Error(405, "method not allowed");
}

LrsResponse LrsRequestHandler::Post(const LrsRequest& request, const std::string& user) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded()) {
        return Error(400, "body is not JSON");
    }
    std::vector<Json> statements;
    if (body.is_array()) {
        if (body.size() > MAX_BATCH) {
            return Error(400, "more than " + std::to_string(MAX_BATCH) + " statements in one request");
        }
        statements.assign(body.begin(), body.end());
    } else {
        statements.push_back(body);
    }
    std::set<std::string> ids;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        Json& statement = statements[i];
        if (auto problem = CheckStatement(statement)) {
            return Error(400, "statement " + std::to_string(i) + ": " + *problem);
        }
        if (!statement.contains("id")) {
            statement["id"] = platform::NewUuid();
        }
        if (!ids.insert(statement["id"].get<std::string>()).second) {
            return Error(400, "the batch holds one id twice");
        }
    }
    const InsertResult result = store_.Insert(
        statements, {{"objectType", "Agent"}, {"account", {{"homePage", AUTHORITY_HOME_PAGE}, {"name", user}}}},
        clock_());
    if (result.outcome == InsertOutcome::Conflict) {
        return Error(409, "a different statement is stored under id " + result.conflictId);
    }
    if (result.outcome != InsertOutcome::Stored) {
        return Error(500, "statements could not be stored");
    }
    return Answer(200, Json(result.ids).dump());
}

LrsResponse LrsRequestHandler::Put(const LrsRequest& request, const std::string& user, const std::string& statementId) {
    if (!platform::IsUuid(statementId)) {
        return Error(400, "statementId is not a UUID");
    }
    Json statement = Json::parse(request.body, nullptr, false);
    if (statement.is_discarded() || !statement.is_object()) {
        return Error(400, "body is not a JSON statement object");
    }
    if (statement.contains("id") && statement["id"] != statementId) {
        return Error(400, "the statement's id differs from statementId");
    }
    statement["id"] = statementId;
    if (auto problem = CheckStatement(statement)) {
        return Error(400, *problem);
    }
    const InsertResult result = store_.Insert(
        {statement}, {{"objectType", "Agent"}, {"account", {{"homePage", AUTHORITY_HOME_PAGE}, {"name", user}}}},
        clock_());
    if (result.outcome == InsertOutcome::Conflict) {
        return Error(409, "a different statement is stored under id " + statementId);
    }
    if (result.outcome != InsertOutcome::Stored) {
        return Error(500, "statement could not be stored");
    }
    return Answer(204, "");
}

LrsResponse LrsRequestHandler::Get(const std::multimap<std::string, std::string>& query) {
    static const std::set<std::string> KNOWN = {
        "statementId",        "voidedStatementId", "agent", "verb",  "activity", "registration",
        "related_activities", "related_agents",    "since", "until", "limit",    "format",
        "attachments",        "ascending",         "cursor"};
    for (const auto& [name, value] : query) {
        if (KNOWN.count(name) == 0) {
            return Error(400, "unknown parameter " + name);
        }
        if (query.count(name) > 1) {
            return Error(400, "parameter " + name + " given twice");
        }
    }
    auto param = [&](const char* name) -> std::optional<std::string> {
        const auto it = query.find(name);
        return it == query.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    if (auto id = param("statementId"); id || param("voidedStatementId")) {
        for (const char* other :
             {"agent", "verb", "activity", "registration", "since", "until", "limit", "ascending", "cursor"}) {
            if (param(other)) {
                return Error(400, "statementId cannot be combined with " + std::string(other));
            }
        }
        if (!id) {
            return Error(404, "no voided statement with that id");
        }
        std::optional<std::string> document = store_.Find(*id);
        if (!document) {
            return Error(404, "no statement with that id");
        }
        return Answer(200, *document);
    }
    StatementFilter filter;
    if (auto agent = param("agent")) {
        const Json parsed = Json::parse(*agent, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            return Error(400, "agent is not a JSON object");
        }
        if (!parsed.contains("mbox") || !parsed["mbox"].is_string()) {
            return Error(400, "this store matches agents by mbox only");
        }
        filter.agentMbox = parsed["mbox"].get<std::string>();
    }
    if (auto verb = param("verb")) {
        if (!IsIri(*verb)) {
            return Error(400, "verb is not an IRI");
        }
        filter.verbId = *verb;
    }
    filter.activityId = param("activity");
    filter.registration = param("registration");
    for (const auto& [name, target] :
         {std::pair{"since", &filter.sinceMillis}, std::pair{"until", &filter.untilMillis}}) {
        if (auto text = param(name)) {
            *target = ParseTimestamp(*text);
            if (!*target) {
                return Error(400, std::string(name) + " is not an ISO 8601 date-time");
            }
        }
    }
    if (auto limit = param("limit")) {
        int value = -1;
        const auto [end, error] = std::from_chars(limit->data(), limit->data() + limit->size(), value);
        if (error != std::errc() || end != limit->data() + limit->size() || value < 0) {
            return Error(400, "limit is not a whole number");
        }
        filter.limit = value;
    }
    if (auto ascending = param("ascending")) {
        if (*ascending != "true" && *ascending != "false") {
            return Error(400, "ascending must be true or false");
        }
        filter.ascending = *ascending == "true";
    }
    if (auto cursor = param("cursor")) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(cursor->data(), cursor->data() + cursor->size(), value);
        if (error != std::errc() || end != cursor->data() + cursor->size()) {
            return Error(400, "cursor is not valid");
        }
        filter.cursor = value;
    }
    const StatementPage page = store_.Query(filter);
    std::string body = R"({"statements":[)";
    for (std::size_t i = 0; i < page.statements.size(); ++i) {
        if (i > 0) {
            body += ',';
        }
        body += page.statements[i];
    }
    body += R"(],"more":)";
    body += Json(page.nextCursor ? MoreLink(query, *page.nextCursor) : std::string()).dump();
    body += '}';
    LrsResponse response = Answer(200, body);
    // Every statement stored up to now is in the answer: each request commits before it is answered.
    response.headers.emplace_back("X-Experience-API-Consistent-Through", FormatTimestamp(clock_()));
    return response;
}

} // namespace server::lrs
