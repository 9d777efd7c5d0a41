#pragma once
// The documents of the State, Agent Profile and Activity Profile resources, kept beside the statements: content,
// content type, ETag and the time of the last change, under the key each resource names a document by.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace server::lrs {

class SqlDatabase;

enum class DocumentKind { State, ActivityProfile, AgentProfile };

struct DocumentKey {
    DocumentKind kind = DocumentKind::State;
    std::string activityId;   // empty for agent profiles
    std::string agent;        // AgentKey; empty for activity profiles
    std::string registration; // states only; empty when none
    std::string documentId;   // stateId or profileId
};

struct StoredDocument {
    std::string content;
    std::string contentType;
    std::string etag; // SHA-1 of the content, hexadecimal
    std::int64_t updatedMillis = 0;
};

class DocumentStore {
public:
    explicit DocumentStore(SqlDatabase& database) : database_(database) {}

    std::optional<StoredDocument> Get(const DocumentKey& key);
    bool Put(const DocumentKey& key, const StoredDocument& document);
    bool Delete(const DocumentKey& key);
    // Every state of the activity and agent (of one registration when `registration` is set).
    bool DeleteStates(const DocumentKey& key, bool anyRegistration);
    // The document ids under the key's other fields, changed after `sinceMillis` when given.
    std::optional<std::vector<std::string>> Ids(const DocumentKey& key, std::optional<std::int64_t> sinceMillis);
    // Runs `body` as one transaction, so a check of the current ETag and the write that follows it cannot be split.
    bool Atomically(const std::function<bool()>& body);
    // The same, holding the document's lock, so no other process (on PostgreSQL) writes it between the read and the
    // write of `body`, even where it does not exist yet.
    bool Atomically(const DocumentKey& key, const std::function<bool()>& body);

private:
    SqlDatabase& database_;
};

} // namespace server::lrs
