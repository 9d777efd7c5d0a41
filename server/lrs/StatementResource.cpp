/*
 * Serves the statements endpoint, turning request bodies into checked statements for the store and
 * query parameters into a store filter whose result becomes the reply. Handle picks the path by
 * method: POST and PUT pass through Read, which parses and checks, and then Store; GET and HEAD
 * pass through Get, which branches to GetOne when a single id is asked for. Both reading paths end
 * in Reply on success, which adds attachment content on request. Read has to succeed before Store
 * runs, since Store reads ids, verbs and objects without testing their types again.
 */
#include "server/lrs/StatementResource.h"

#include "platform/Url.h"
#include "platform/Uuid.h"
#include "server/lrs/AgentIdentity.h"
#include "server/lrs/JsonInput.h"
#include "server/lrs/StatementFormat.h"
#include "server/lrs/StatementRules.h"
#include "server/lrs/StatementSignature.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace server::lrs {

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* STATEMENTS_PATH = "/xapi/statements";
constexpr const char* SIGNATURE_USAGE = "http://adlnet.gov/expapi/attachments/signature";

// The nested lists become JSON objects because each inner pair starts with a string; nlohmann
// would build arrays otherwise. The result names the user as an account under the server's home
// page.
Json AuthorityOf(const std::string& user) {
    return {{"objectType", "Agent"}, {"account", {{"homePage", AUTHORITY_HOME_PAGE}, {"name", user}}}};
}

// Repeats the current query with the cursor replaced, so the next page keeps the same filter,
// limit and format. For example limit=10&cursor=40 with a next cursor of 50 gives limit=10 and
// cursor=50.
std::string MoreLink(const QueryParams& query, std::int64_t cursor) {
    platform::UrlBuilder more(STATEMENTS_PATH);
    for (const auto& [name, value] : query) {
        // The old cursor has to go: Get refuses a parameter given twice, so a link carrying both
        // would be answered with 400.
        if (name != "cursor") {
            more.Query(name, value);
        }
    }
    more.Query("cursor", std::to_string(cursor));
    return more.Build();
}

// Has three outcomes: true, false (also when the parameter is absent), and empty for any other
// text, with the message in `problem`. Callers test the optional for validity and only then read
// the value.
std::optional<bool> Flag(const QueryParams& query, const char* name, std::string& problem) {
    const auto text = Param(query, name);
    if (!text) {
        return false;
    }
    if (*text != "true" && *text != "false") {
        problem = std::string(name) + " must be true or false";
        return std::nullopt;
    }
    return *text == "true";
}

// Every attachment a statement declares without a fileUrl must come as a part, and every part must be declared.
std::optional<std::string> MatchAttachments(const std::vector<Json>& statements, std::vector<Attachment>& parts) {
    // Two sets are kept because a fileUrl makes sending the part optional, not forbidden. If hash
    // A has a fileUrl and hash B has none, the parts {B} and {A, B} pass, while {A} alone fails.
    std::set<std::string> declared;
    std::set<std::string> needed;
    for (const Json& statement : statements) {
        if (!statement.contains("attachments")) {
            continue;
        }
        for (const Json& attachment : statement["attachments"]) {
            const std::string sha2 = attachment["sha2"].get<std::string>();
            declared.insert(sha2);
            // One attachment without a fileUrl is enough to make the hash needed, even if another
            // statement declares the same hash with one.
            if (!attachment.contains("fileUrl")) {
                needed.insert(sha2);
            }
        }
    }
    std::set<std::string> present;
    for (const Attachment& part : parts) {
        if (declared.count(part.sha2) == 0) {
            return "a part's X-Experience-API-Hash names no attachment of the statements";
        }
        present.insert(part.sha2);
    }
    for (const std::string& sha2 : needed) {
        if (present.count(sha2) == 0) {
            return "an attachment without fileUrl is missing from the request";
        }
    }
    return std::nullopt;
}

// Runs on statements that CheckStatement has accepted, so contentType and sha2 are known to be
// text here. Attachments with another usage type are passed over.
std::optional<std::string> CheckSignatures(const std::vector<Json>& statements, const std::vector<Attachment>& parts) {
    for (const Json& statement : statements) {
        if (!statement.contains("attachments")) {
            continue;
        }
        for (const Json& attachment : statement["attachments"]) {
            if (attachment["usageType"] != SIGNATURE_USAGE) {
                continue;
            }
            if (MediaType(attachment["contentType"].get<std::string>()) != "application/octet-stream") {
                return std::string("a signature attachment must be application/octet-stream");
            }
            const std::string sha2 = attachment["sha2"].get<std::string>();
            // The part is found by its hash, and the loop goes on after a match, so if several
            // parts carry the same hash each of them has to pass.
            for (const Attachment& part : parts) {
                if (part.sha2 != sha2) {
                    continue;
                }
                if (auto problem = CheckSignature(statement, part.content)) {
                    return problem;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace

// The store is held by reference and must outlive this object. The clock is injected and gives
// both the time passed to Insert and the consistent-through times.
StatementResource::StatementResource(StatementStore& store, std::function<std::int64_t()> clock)
    : store_(store), clock_(std::move(clock)) {}

LrsResponse StatementResource::Handle(const LrsRequest& request, const std::string& user, const QueryParams& query) {
    if (request.method == "GET" || request.method == "HEAD") {
        LrsResponse response = Get(request, query);
        // The page and single-statement answers set this header themselves; error answers from Get
        // do not, so it is filled in here. Looking first keeps it from being sent twice and keeps
        // the earlier time that a page answer recorded.
        const bool hasHeader = std::any_of(response.headers.begin(), response.headers.end(), [](const auto& header) {
            return header.first == "X-Experience-API-Consistent-Through";
        });
        if (!hasHeader) {
            response.headers.emplace_back("X-Experience-API-Consistent-Through", FormatTimestamp(clock_()));
        }
        return response;
    }
    if (request.method == "POST") {
        if (!query.empty()) {
            return Error(400, "POST takes no query parameters");
        }
        LrsResponse error;
        auto incoming = Read(request, error);
        return incoming ? Store(std::move(*incoming), user, false) : error;
    }
    if (request.method == "PUT") {
        // The size test refuses extra parameters and the count test refuses a single parameter of
        // another name; both are needed before the find below may be dereferenced.
        if (query.size() != 1 || query.count("statementId") != 1) {
            return Error(400, "PUT needs exactly the statementId parameter");
        }
        const std::string statementId = query.find("statementId")->second;
        if (!platform::IsUuid(statementId)) {
            return Error(400, "statementId is not a UUID");
        }
        LrsResponse error;
        auto incoming = Read(request, error);
        if (!incoming) {
            return error;
        }
        // An array is refused even when it holds one statement, because `batch` records the shape
        // of the body and not the number of statements.
        if (incoming->batch || incoming->statements.size() != 1) {
            return Error(400, "PUT takes one statement object");
        }
        Json& statement = incoming->statements[0];
        if (statement.contains("id") && statement["id"] != statementId) {
            return Error(400, "the statement's id differs from statementId");
        }
        // Fills in the id when the body has none, so Store keeps the id from the query instead of
        // making a new one.
        statement["id"] = statementId;
        return Store(std::move(*incoming), user, true);
    }
    return Error(405, "method not allowed");
}

// Works in a fixed order: split the body, parse the JSON, check each statement, then match
// attachments and verify signatures. The last two steps read attachment fields directly and rely
// on the statement checks before them.
std::optional<StatementResource::Incoming> StatementResource::Read(const LrsRequest& request, LrsResponse& error) {
    // A request without a content type is taken as plain JSON.
    const std::string contentType = HeaderOf(request, "content-type").value_or("application/json");
    std::string json = request.body;
    Incoming incoming;
    // Only multipart types other than multipart/mixed are turned away here; any remaining type
    // falls through and its body is parsed as JSON.
    if (MediaType(contentType).rfind("multipart/", 0) == 0 && MediaType(contentType) != "multipart/mixed") {
        error = Error(400, "statements come as application/json or multipart/mixed");
        return std::nullopt;
    }
    if (MediaType(contentType) == "multipart/mixed") {
        const auto boundary = MediaParameter(contentType, "boundary");
        // A missing boundary and a failed split both end as an empty optional, so the one test
        // below covers them, and the parts->empty() test makes the access to part 0 valid.
        const auto parts = boundary ? ParseMultipart(request.body, *boundary) : std::nullopt;
        if (!parts || parts->empty()) {
            error = Error(400, "the multipart body does not follow its boundary");
            return std::nullopt;
        }
        const auto first = (*parts)[0].headers.find("content-type");
        if (first == (*parts)[0].headers.end() || MediaType(first->second) != "application/json") {
            error = Error(400, "the first part must be the statements as application/json");
            return std::nullopt;
        }
        json = (*parts)[0].body;
        // Starts at 1 because part 0 held the statements. The hash and the binary encoding are
        // required, while a missing content type falls back to application/octet-stream.
        for (std::size_t i = 1; i < parts->size(); ++i) {
            const auto& headers = (*parts)[i].headers;
            const auto hash = headers.find("x-experience-api-hash");
            if (hash == headers.end() || hash->second.empty()) {
                error = Error(400, "an attachment part has no X-Experience-API-Hash");
                return std::nullopt;
            }
            const auto encoding = headers.find("content-transfer-encoding");
            if (encoding == headers.end() || encoding->second != "binary") {
                error = Error(400, "an attachment part must have Content-Transfer-Encoding binary");
                return std::nullopt;
            }
            const auto type = headers.find("content-type");
            incoming.attachments.push_back(
                {hash->second, type == headers.end() ? "application/octet-stream" : type->second, (*parts)[i].body});
        }
    }
    std::string problem;
    auto body = ParseClientJson(json, problem);
    if (!body) {
        error = Error(400, "body: " + problem);
        return std::nullopt;
    }
    if (body->is_array()) {
        // The limit is tested before any statement is moved or checked, so an oversized batch
        // costs no more than its parsing.
        if (body->size() > LrsRequestHandler::MAX_BATCH) {
            error = Error(400, "more than " + std::to_string(LrsRequestHandler::MAX_BATCH) + " statements in a batch");
            return std::nullopt;
        }
        incoming.batch = true;
        for (Json& statement : *body) {
            incoming.statements.push_back(std::move(statement));
        }
    } else {
        incoming.statements.push_back(std::move(*body));
    }
    for (std::size_t i = 0; i < incoming.statements.size(); ++i) {
        if (auto bad = CheckStatement(incoming.statements[i])) {
            // The position is given for batches only and counts from zero: a bad second statement
            // in an array is reported as "statement 1: ...".
            error = Error(400, (incoming.batch ? "statement " + std::to_string(i) + ": " : std::string()) + *bad);
            return std::nullopt;
        }
    }
    if (auto bad = MatchAttachments(incoming.statements, incoming.attachments)) {
        error = Error(400, *bad);
        return std::nullopt;
    }
    if (auto bad = CheckSignatures(incoming.statements, incoming.attachments)) {
        error = Error(400, *bad);
        return std::nullopt;
    }
    return incoming;
}

// Takes the statements by value because it writes missing ids into them before they go to the
// store. `put` changes only the success answer.
LrsResponse StatementResource::Store(Incoming incoming, const std::string& user, bool put) {
    std::set<std::string> ids;
    for (Json& statement : incoming.statements) {
        if (!statement.contains("id")) {
            statement["id"] = platform::NewUuid();
        }
        // insert reports false for an id already in the set, which catches repeats within this
        // request. A clash with statements stored earlier shows up later, as the Conflict outcome
        // of Insert.
        if (!ids.insert(statement["id"].get<std::string>()).second) {
            return Error(400, "the batch holds one id twice");
        }
    }
    // A statement may not void a statement that is itself voiding another.
    for (const Json& statement : incoming.statements) {
        // CheckStatement has ensured that a voiding statement's object is a StatementRef with a
        // UUID, so object.id can be read without a test.
        if (statement["verb"]["id"] == VOIDED_VERB) {
            const auto target = store_.FindAny(statement["object"]["id"].get<std::string>());
            // An unknown target is no error at this point; the statement goes on to Insert.
            if (target) {
                // With exceptions turned off, text that does not parse gives a discarded value,
                // for which is_object is false, so the verb is not read from it.
                const Json stored = Json::parse(target->document, nullptr, false);
                if (stored.is_object() && stored["verb"]["id"] == VOIDED_VERB) {
                    return Error(400, "a voiding statement cannot be voided");
                }
            }
        }
    }
    const InsertResult result = store_.Insert(incoming.statements, AuthorityOf(user), clock_(), incoming.attachments);
    if (result.outcome == InsertOutcome::Conflict) {
        return Error(409, "a different statement is stored under id " + result.conflictId);
    }
    if (result.outcome != InsertOutcome::Stored) {
        return Error(500, "statements could not be stored");
    }
    // PUT answers without a body, as the client already knows the id. POST answers with an array
    // of ids, also for a single statement, because the ids may have been made here.
    if (put) {
        return Answer(204, "");
    }
    return Answer(200, Json(result.ids).dump());
}

// Checks parameter names and repeats first, then the options shared by both kinds of query, and
// only then splits into a single lookup or a filtered page. The first problem found ends the
// request with 400 before the store is asked.
LrsResponse StatementResource::Get(const LrsRequest& request, const QueryParams& query) {
    static const std::set<std::string> KNOWN = {
        "statementId",        "voidedStatementId", "agent", "verb",  "activity", "registration",
        "related_activities", "related_agents",    "since", "until", "limit",    "format",
        "attachments",        "ascending",         "cursor"};
    for (const auto& [name, value] : query) {
        if (KNOWN.count(name) == 0) {
            // The echoed name is cut to 64 characters so a long parameter does not swell the
            // answer.
            return Error(400, "unknown parameter " + name.substr(0, 64));
        }
        if (query.count(name) > 1) {
            return Error(400, "parameter " + name + " given twice");
        }
    }
    if (auto format = Param(query, "format");
        format && *format != "exact" && *format != "ids" && *format != "canonical") {
        return Error(400, "format must be exact, ids or canonical");
    }
    std::string problem;
    // Tests whether the flag is valid, not whether it is set: attachments=false yields an optional
    // holding false and passes. Reply reads the value later.
    if (!Flag(query, "attachments", problem)) {
        return Error(400, problem);
    }
    const auto id = Param(query, "statementId");
    const auto voidedId = Param(query, "voidedStatementId");
    if (id || voidedId) {
        if (id && voidedId) {
            return Error(400, "statementId and voidedStatementId exclude each other");
        }
        // Filters make no sense beside an id, so only format and attachments may accompany it; a
        // limit or cursor is refused too.
        for (const auto& [name, value] : query) {
            if (name != "statementId" && name != "voidedStatementId" && name != "format" && name != "attachments") {
                return Error(400, "a statement id cannot be combined with " + name);
            }
        }
        return GetOne(request, query, voidedId.has_value());
    }
    StatementFilter filter;
    if (auto agent = Param(query, "agent")) {
        const auto parsed = ParseClientJson(*agent, problem);
        if (!parsed) {
            return Error(400, "agent: " + problem);
        }
        if (auto bad = CheckAgent(*parsed)) {
            return Error(400, *bad);
        }
        filter.agentKey = AgentKey(*parsed);
        // CheckAgent accepts an anonymous group that has members, so an agent can be well formed
        // and still have no key to search by.
        if (!filter.agentKey) {
            return Error(400, "agent needs an identifier");
        }
    }
    if (auto verb = Param(query, "verb")) {
        if (!IsIri(*verb)) {
            return Error(400, "verb is not an IRI");
        }
        filter.verbId = *verb;
    }
    if (auto activity = Param(query, "activity")) {
        if (!IsIri(*activity)) {
            return Error(400, "activity is not an IRI");
        }
        filter.activityId = *activity;
    }
    if (auto registration = Param(query, "registration")) {
        if (!platform::IsUuid(*registration)) {
            return Error(400, "registration is not a UUID");
        }
        filter.registration = *registration;
    }
    // All three flags are read before the test and share `problem`, so with several bad values the
    // message names the last one: related_agents=x&ascending=y reports ascending.
    const auto relatedAgents = Flag(query, "related_agents", problem);
    const auto relatedActivities = Flag(query, "related_activities", problem);
    const auto ascending = Flag(query, "ascending", problem);
    if (!relatedAgents || !relatedActivities || !ascending) {
        return Error(400, problem);
    }
    filter.relatedAgents = *relatedAgents;
    filter.relatedActivities = *relatedActivities;
    filter.ascending = *ascending;
    // The pairs hold pointers to the filter's fields, so one body serves both bounds; a bound that
    // is not given stays empty.
    for (const auto& [name, target] :
         {std::pair{"since", &filter.sinceMillis}, std::pair{"until", &filter.untilMillis}}) {
        if (auto text = Param(query, name)) {
            *target = ParseTimestamp(*text);
            if (!*target) {
                return Error(400, std::string(name) + " is not an ISO 8601 date-time");
            }
        }
    }
    for (const auto& [name, target] : {std::pair{"limit", &filter.limit}}) {
        if (auto text = Param(query, name)) {
            int value = -1;
            // from_chars stops at the first character that does not fit, so the end has to be
            // compared as well: "10x" parses as 10 but is refused. "-5" fails on the sign, a
            // number too large for int sets the error, and 0 is accepted.
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
            if (error != std::errc() || end != text->data() + text->size() || value < 0) {
                return Error(400, std::string(name) + " is not a whole number");
            }
            *target = value;
        }
    }
    if (auto cursor = Param(query, "cursor")) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(cursor->data(), cursor->data() + cursor->size(), value);
        if (error != std::errc() || end != cursor->data() + cursor->size()) {
            return Error(400, "cursor is not valid");
        }
        filter.cursor = value;
    }
    // The clock is read before the query. Read afterwards, it could promise a time that covers a
    // statement stored in between and absent from this page.
    const std::int64_t consistentThrough = clock_();
    const StatementPage page = store_.Query(filter);
    const bool exact = Param(query, "format").value_or("exact") == "exact";
    // The envelope is put together as text so that stored statements can be inserted without being
    // parsed and written again.
    std::string body = R"({"statements":[)";
    std::vector<std::string> documents;
    for (std::size_t i = 0; i < page.statements.size(); ++i) {
        if (i > 0) {
            body += ',';
        }
        // The stored text goes out as it is unless another format is asked for.
        if (exact) {
            body += page.statements[i];
        } else {
            const Json stored = Json::parse(page.statements[i], nullptr, false);
            // The format can be dereferenced here because `exact` is false only when the parameter
            // was given; the check above leaves ids and canonical as the other choices.
            const auto format = *Param(query, "format") == "ids" ? StatementFormat::Ids : StatementFormat::Canonical;
            body +=
                FormatStatement(stored, format, AcceptedLanguages(HeaderOf(request, "accept-language").value_or("")))
                    .dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }
    body += R"(],"more":)";
    // Passing the link through Json quotes and escapes it. On the last page there is no next
    // cursor and `more` is an empty string.
    body += Json(page.nextCursor ? MoreLink(query, *page.nextCursor) : std::string()).dump();
    body += '}';
    LrsResponse response = Reply(request, query, body, page.statements);
    // Every statement stored up to now is in the answer: each request commits before it is answered.
    response.headers.emplace_back("X-Experience-API-Consistent-Through", FormatTimestamp(consistentThrough));
    return response;
}

LrsResponse StatementResource::GetOne(const LrsRequest& request, const QueryParams& query, bool voided) {
    const std::string id = Param(query, voided ? "voidedStatementId" : "statementId").value_or("");
    if (!platform::IsUuid(id)) {
        return Error(400, "the statement id is not a UUID");
    }
    const auto found = store_.FindAny(id);
    // The flag has to match in both directions: a voided statement is not found under statementId,
    // nor a live one under voidedStatementId.
    if (!found || found->voided != voided) {
        return Error(404, voided ? "no voided statement with that id" : "no statement with that id");
    }
    std::string document = found->document;
    const Json stored = Json::parse(document, nullptr, false);
    const std::string format = Param(query, "format").value_or("exact");
    if (format != "exact") {
        document = FormatStatement(stored, format == "ids" ? StatementFormat::Ids : StatementFormat::Canonical,
                                   AcceptedLanguages(HeaderOf(request, "accept-language").value_or("")))
                       .dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    // Reply gets the stored text as its list of documents, not the reformatted one, so which
    // attachments are sent does not depend on the format.
    LrsResponse response = Reply(request, query, document, {found->document});
    // The type tests come before the reading because `stored` may be a discarded value; without a
    // readable time the answer simply has no Last-Modified.
    if (stored.is_object() && stored.contains("stored") && stored["stored"].is_string()) {
        if (auto millis = ParseTimestamp(stored["stored"].get<std::string>())) {
            response.headers.emplace_back("Last-Modified", HttpDate(*millis));
        }
    }
    response.headers.emplace_back("X-Experience-API-Consistent-Through", FormatTimestamp(clock_()));
    return response;
}

LrsResponse StatementResource::Reply(const LrsRequest&, const QueryParams& query, std::string json,
                                     const std::vector<std::string>& documents) {
    // Get has already refused values other than true and false, so whatever is not "true" here
    // means no attachments.
    if (Param(query, "attachments").value_or("false") != "true") {
        return Answer(200, std::move(json));
    }
    // The statements first, then each attachment they carry once, by its hash.
    std::vector<MultipartPart> parts;
    parts.push_back({{{"Content-Type", "application/json"}}, std::move(json)});
    std::set<std::string> added;
    for (const std::string& text : documents) {
        const Json statement = Json::parse(text, nullptr, false);
        if (!statement.is_object() || !statement.contains("attachments")) {
            continue;
        }
        for (const Json& attachment : statement["attachments"]) {
            const std::string sha2 = attachment.value("sha2", "");
            // Two statements with the hashes A, B and B give three parts in all: the JSON, A and
            // B.
            if (!added.insert(sha2).second) {
                continue;
            }
            // A hash without stored content is skipped, as can happen for an attachment that was
            // declared with a fileUrl and sent without a part.
            if (auto content = store_.FindAttachment(sha2)) {
                parts.push_back({{{"Content-Type", content->contentType},
                                  {"Content-Transfer-Encoding", "binary"},
                                  {"X-Experience-API-Hash", sha2}},
                                 content->content});
            }
        }
    }
    // A fresh UUID makes it practically impossible for the boundary to occur inside attachment
    // content. The same string has to go into both the body and the header.
    const std::string boundary = "larkmoor-" + platform::NewUuid();
    return Answer(200, BuildMultipart(parts, boundary), "multipart/mixed; boundary=" + boundary);
}

} // namespace server::lrs
