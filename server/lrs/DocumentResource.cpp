/*
 * Answers GET, HEAD, PUT, POST and DELETE on documents named by an activity, an agent, a
 * registration and an id. Handle checks the query against the rules of the document kind, builds
 * the DocumentKey and passes it to Write, Read or Remove. A write or a single delete reads the
 * current document, checks the conditions and makes its change within one locked transaction, so
 * the ETag that was checked is still the current one when the change is made. Refusals come back
 * as ready responses, not as exceptions.
 */
#include "server/lrs/DocumentResource.h"

#include "platform/Uuid.h"
#include "server/lrs/AgentIdentity.h"
#include "server/lrs/JsonInput.h"
#include "server/lrs/StatementRules.h"
#include "server/lrs/StatementStore.h"

#include <algorithm>
#include <set>

namespace server::lrs {

using Json = nlohmann::ordered_json;

namespace {

// The parameters that name a document of one kind. Handle derives both the allowed query
// parameters and the key from them, so the two cannot drift apart.
struct KindRules {
    bool activity;       // takes activityId
    bool agent;          // takes agent
    const char* idName;  // stateId or profileId
    bool needsCondition; // a PUT over an existing document must say which version it replaces
};

KindRules RulesOf(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::State:
        return {true, true, "stateId", false};
    case DocumentKind::ActivityProfile:
        return {true, false, "profileId", true};
    case DocumentKind::AgentProfile:
        return {false, true, "profileId", true};
    }
    // Reached only by a value outside the enum; without a default case the compiler can warn when
    // a new kind has no rules.
    return {true, true, "stateId", false};
}

bool IsJsonType(const std::string& contentType) {
    return MediaType(contentType) == "application/json";
}

// 412 when If-Match or If-None-Match rule out the current document; empty when the write may go ahead.
std::optional<LrsResponse> CheckConditions(const LrsRequest& request, const std::optional<StoredDocument>& current) {
    if (auto ifMatch = HeaderOf(request, "if-match")) {
        const auto tags = EntityTags(*ifMatch);
        // Without a current document nothing matches, so "If-Match: *" on a missing document is a
        // 412 as well.
        const bool matches = current && std::any_of(tags.begin(), tags.end(), [&current](const std::string& tag) {
                                 return tag == "*" || tag == current->etag;
                             });
        if (!matches) {
            return Error(412, "the document's ETag does not match If-Match");
        }
    }
    if (auto ifNoneMatch = HeaderOf(request, "if-none-match")) {
        const auto tags = EntityTags(*ifNoneMatch);
        // The same test with the opposite outcome: "If-None-Match: *" lets a write through only
        // while the document does not exist, so a client can create one without overwriting.
        const bool matches = current && std::any_of(tags.begin(), tags.end(), [&current](const std::string& tag) {
                                 return tag == "*" || tag == current->etag;
                             });
        if (matches) {
            return Error(412, "the document exists and If-None-Match rules it out");
        }
    }
    return std::nullopt;
}

LrsResponse NoContent(const std::string& etag) {
    LrsResponse response = Answer(204, "");
    // The ETag is stored bare and gets the quotes that HTTP wants here.
    response.headers.emplace_back("ETag", "\"" + etag + "\"");
    return response;
}

} // namespace

DocumentResource::DocumentResource(StatementStore& store, std::function<std::int64_t()> clock)
    : documents_(store.Database()), clock_(std::move(clock)) {}

LrsResponse DocumentResource::Handle(DocumentKind kind, const LrsRequest& request, const QueryParams& query) {
    const KindRules rules = RulesOf(kind);
    // Any name outside this list is refused, so a misspelt parameter, or a registration sent to a
    // profile, gives a 400 and is not silently ignored.
    std::set<std::string> allowed = {rules.idName, "since"};
    if (rules.activity) {
        allowed.insert("activityId");
    }
    if (rules.agent) {
        allowed.insert("agent");
    }
    if (kind == DocumentKind::State) {
        allowed.insert("registration");
    }
    for (const auto& [name, value] : query) {
        if (allowed.count(name) == 0) {
            return Error(400, "unknown parameter " + name.substr(0, 64));
        }
        // The map keeps repeated names; after this check each parameter has one value at most, so
        // the lookups below are unambiguous.
        if (query.count(name) > 1) {
            return Error(400, "parameter " + name.substr(0, 64) + " given twice");
        }
    }
    DocumentKey key;
    // Fields that a kind does not use stay empty. They are still compared when a document is
    // looked up by its whole key, so they must be empty on writing and on reading alike.
    key.kind = kind;
    if (rules.activity) {
        const auto activityId = Param(query, "activityId");
        if (!activityId || !IsIri(*activityId)) {
            return Error(400, "activityId is required and must be an IRI");
        }
        key.activityId = *activityId;
    }
    if (rules.agent) {
        const auto agentText = Param(query, "agent");
        if (!agentText) {
            return Error(400, "agent is required");
        }
        std::string problem;
        const auto agent = ParseClientJson(*agentText, problem);
        if (!agent) {
            return Error(400, "agent: " + problem);
        }
        if (auto bad = CheckAgent(*agent)) {
            return Error(400, *bad);
        }
        const auto agentKey = AgentKey(*agent);
        if (!agentKey) {
            return Error(400, "agent needs an identifier");
        }
        key.agent = *agentKey;
    }
    // For profiles this finds nothing, as the parameter was refused above. A state without a
    // registration is stored under the empty string; it does not stand for the states of all
    // registrations.
    const auto registration = Param(query, "registration");
    if (registration) {
        if (!platform::IsUuid(*registration)) {
            return Error(400, "registration is not a UUID");
        }
        key.registration = *registration;
    }
    const auto documentId = Param(query, rules.idName);
    if (documentId) {
        key.documentId = *documentId;
    }
    const std::string& method = request.method;
    if (method == "PUT" || method == "POST") {
        if (!documentId) {
            return Error(400, std::string(rules.idName) + " is required");
        }
        if (rules.needsCondition && method == "PUT" && !HeaderOf(request, "if-match") &&
            !HeaderOf(request, "if-none-match")) {
            // A profile is shared by every client of the store: a PUT must say which version it replaces.
            if (documents_.Get(key)) {
                // 409 tells the client to fetch the current ETag first; the 400 below says that
                // the header is missing although nothing is stored yet.
                return Error(409, "the document exists: send If-Match with its ETag");
            }
            return Error(400, "a profile PUT needs If-Match or If-None-Match");
        }
        return Write(key, request, method == "POST");
    }
    if (method == "GET" || method == "HEAD") {
        if (documentId && Param(query, "since")) {
            return Error(400, "since lists documents and cannot be combined with " + std::string(rules.idName));
        }
        return Read(key, documentId.has_value(), query);
    }
    if (method == "DELETE") {
        // Leaving out the id deletes a whole set of documents, which is open to states alone.
        if (!documentId && kind != DocumentKind::State) {
            return Error(400, "profileId is required");
        }
        return Remove(key, documentId.has_value(), registration.has_value(), request);
    }
    return Error(405, "method not allowed");
}

LrsResponse DocumentResource::Write(const DocumentKey& key, const LrsRequest& request, bool merge) {
    const std::string contentType = HeaderOf(request, "content-type").value_or("application/octet-stream");
    std::optional<Json> incoming;
    // Parsed before the transaction, so the lock is not held meanwhile. A POST of another content
    // type is parsed too, but a failure is no error yet: with nothing stored under the key, the
    // body is kept as sent.
    if (IsJsonType(contentType) || merge) {
        std::string problem;
        incoming = ParseClientJson(request.body, problem);
        if (IsJsonType(contentType) && !incoming) {
            return Error(400, "the document is not JSON: " + problem);
        }
    }
    std::optional<LrsResponse> answer;
    // The lambda leaves a refusal in answer and returns false; false without an answer becomes the
    // 500 at the end.
    const bool ok = documents_.Atomically(key, [&] {
        const std::optional<StoredDocument> current = documents_.Get(key);
        if ((answer = CheckConditions(request, current))) {
            return false;
        }
        StoredDocument document;
        document.content = request.body;
        document.contentType = contentType;
        if (merge && current) {
            // Both must be JSON objects; the posted one's top-level properties replace the stored one's.
            Json stored = IsJsonType(current->contentType) ? Json::parse(current->content, nullptr, false) : Json();
            // A stored text that does not parse is a discarded value, which fails is_object like
            // any other value that is not an object.
            if (!incoming || !incoming->is_object() || !stored.is_object() || !IsJsonType(contentType)) {
                answer = Error(400, "POST merges JSON objects only");
                return false;
            }
            // The merge is shallow: {"a":1,"b":{"x":1}} with {"b":{"y":2}} posted becomes
            // {"a":1,"b":{"y":2}}, and x is gone.
            for (const auto& item : incoming->items()) {
                stored[item.key()] = item.value();
            }
            // The replace handler swaps invalid UTF-8 for a replacement character, where the
            // default handler would throw out of the transaction.
            document.content = stored.dump(-1, ' ', false, Json::error_handler_t::replace);
            document.contentType = "application/json";
        } else if (merge && IsJsonType(contentType) && (!incoming || !incoming->is_object())) {
            // Nothing is stored to merge with, yet a JSON body must still be an object, or later
            // POSTs could not be merged into it.
            answer = Error(400, "POST merges JSON objects only");
            return false;
        }
        // Taken after the merge, so the tag describes the content stored and not the body sent;
        // equal content gives an equal tag.
        document.etag = Sha1Hex(document.content);
        document.updatedMillis = clock_();
        if (!documents_.Put(key, document)) {
            return false;
        }
        answer = NoContent(document.etag);
        return true;
    });
    if (answer) {
        return *answer;
    }
    return ok ? Answer(204, "") : Error(500, "the document could not be stored");
}

LrsResponse DocumentResource::Read(const DocumentKey& key, bool single, const QueryParams& query) {
    if (single) {
        const auto document = documents_.Get(key);
        if (!document) {
            return Error(404, "no such document");
        }
        LrsResponse response = Answer(200, document->content, document->contentType);
        response.headers.emplace_back("ETag", "\"" + document->etag + "\"");
        response.headers.emplace_back("Last-Modified", HttpDate(document->updatedMillis));
        return response;
    }
    std::optional<std::int64_t> since;
    if (auto text = Param(query, "since")) {
        since = ParseTimestamp(*text);
        if (!since) {
            return Error(400, "since is not an ISO 8601 date-time");
        }
    }
    // No matching document is an empty array with status 200; an empty optional means that the
    // query failed.
    const auto ids = documents_.Ids(key, since);
    if (!ids) {
        return Error(500, "the documents could not be listed");
    }
    return Answer(200, Json(*ids).dump(-1, ' ', false, Json::error_handler_t::replace));
}

LrsResponse DocumentResource::Remove(const DocumentKey& key, bool single, bool hasRegistration,
                                     const LrsRequest& request) {
    // Handle lets a missing id through for states only, so no profile reaches this branch. Without
    // a registration the states of every registration are deleted.
    if (!single) {
        return documents_.DeleteStates(key, !hasRegistration) ? Answer(204, "")
                                                              : Error(500, "the documents could not be deleted");
    }
    std::optional<LrsResponse> answer;
    const bool ok = documents_.Atomically(key, [&] {
        const std::optional<StoredDocument> current = documents_.Get(key);
        if ((answer = CheckConditions(request, current))) {
            return false;
        }
        return documents_.Delete(key);
    });
    if (answer) {
        return *answer;
    }
    return ok ? Answer(204, "") : Error(500, "the document could not be deleted");
}

} // namespace server::lrs
