/*
 * Keeps documents as rows of one SQL table, where kind, activity, agent, registration and document
 * id together name a row. Content is Base64 in the table and is encoded and decoded here, so
 * callers see plain bytes. Single calls stand alone; a caller that reads a document and then
 * writes depending on it wraps both in Atomically with the key, which takes the document's lock
 * before its own code runs.
 */
#include "server/lrs/DocumentStore.h"

#include "platform/Base64.h"
#include "server/lrs/SqlDatabase.h"

namespace server::lrs {

namespace {

// These words are stored in the kind column, and DeleteStates spells 'state' out in its SQL.
// Changing one would leave existing rows unreachable.
std::string KindName(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::State:
        return "state";
    case DocumentKind::ActivityProfile:
        return "activity-profile";
    case DocumentKind::AgentProfile:
        return "agent-profile";
    }
    return "state";
}

} // namespace

// An empty result covers a missing row, a failed query and content that is not valid Base64; the
// caller cannot tell them apart.
std::optional<StoredDocument> DocumentStore::Get(const DocumentKey& key) {
    std::vector<SqlRow> rows;
    if (!database_.Run("SELECT content, content_type, etag, updated_ms FROM documents WHERE kind = ?1 AND "
                       "activity_id = ?2 AND agent = ?3 AND registration = ?4 AND doc_id = ?5",
                       {KindName(key.kind), key.activityId, key.agent, key.registration, key.documentId}, &rows) ||
        rows.empty()) {
        return std::nullopt;
    }
    auto content = platform::Base64Decode(TextOf(rows[0][0]).value_or(""));
    if (!content) {
        return std::nullopt;
    }
    return StoredDocument{std::move(*content), TextOf(rows[0][1]).value_or(""), TextOf(rows[0][2]).value_or(""),
                          IntOf(rows[0][3])};
}

// Inserts or replaces in one statement. The conflict columns are the same five that Get compares,
// so a key has one row at most.
bool DocumentStore::Put(const DocumentKey& key, const StoredDocument& document) {
    return database_.Run(
        "INSERT INTO documents (kind, activity_id, agent, registration, doc_id, content, content_type, "
        "etag, updated_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
        "ON CONFLICT (kind, activity_id, agent, registration, doc_id) DO UPDATE SET "
        "content = excluded.content, content_type = excluded.content_type, etag = excluded.etag, "
        "updated_ms = excluded.updated_ms",
        {KindName(key.kind), key.activityId, key.agent, key.registration, key.documentId,
         platform::Base64Encode(document.content), document.contentType, document.etag, document.updatedMillis});
}

bool DocumentStore::Delete(const DocumentKey& key) {
    return database_.Run("DELETE FROM documents WHERE kind = ?1 AND activity_id = ?2 AND agent = ?3 AND "
                         "registration = ?4 AND doc_id = ?5",
                         {KindName(key.kind), key.activityId, key.agent, key.registration, key.documentId});
}

// The document id of the key is ignored. With anyRegistration false an empty registration deletes
// just the states stored without one.
bool DocumentStore::DeleteStates(const DocumentKey& key, bool anyRegistration) {
    if (anyRegistration) {
        return database_.Run("DELETE FROM documents WHERE kind = 'state' AND activity_id = ?1 AND agent = ?2",
                             {key.activityId, key.agent});
    }
    return database_.Run(
        "DELETE FROM documents WHERE kind = 'state' AND activity_id = ?1 AND agent = ?2 AND registration = ?3",
        {key.activityId, key.agent, key.registration});
}

std::optional<std::vector<std::string>> DocumentStore::Ids(const DocumentKey& key,
                                                           std::optional<std::int64_t> sinceMillis) {
    std::vector<SqlRow> rows;
    std::string sql = "SELECT doc_id FROM documents WHERE kind = ?1 AND activity_id = ?2 AND agent = ?3 AND "
                      "registration = ?4";
    std::vector<SqlValue> params = {KindName(key.kind), key.activityId, key.agent, key.registration};
    // Placeholder and parameter must be added together, as ?5 is the fifth entry of params. A
    // document changed exactly at sinceMillis is left out.
    if (sinceMillis) {
        sql += " AND updated_ms > ?5";
        params.emplace_back(*sinceMillis);
    }
    sql += " ORDER BY doc_id";
    if (!database_.Run(sql, params, &rows)) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const SqlRow& row : rows) {
        ids.push_back(TextOf(row[0]).value_or(""));
    }
    return ids;
}

bool DocumentStore::Atomically(const std::function<bool()>& body) {
    return database_.Transaction(body);
}

bool DocumentStore::Atomically(const DocumentKey& key, const std::function<bool()>& body) {
    // The line breaks keep neighbouring fields apart: without them activity "ab" with agent "c"
    // would share a lock with "a" and "bc".
    const std::string lock = "document:" + KindName(key.kind) + '\n' + key.activityId + '\n' + key.agent + '\n' +
                             key.registration + '\n' + key.documentId;
    // The lock is taken inside the transaction and before body; if it cannot be had, body does not
    // run and the result is false.
    return database_.Transaction([&] { return database_.LockKeys({lock}) && body(); });
}

} // namespace server::lrs
