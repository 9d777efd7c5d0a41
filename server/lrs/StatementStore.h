#pragma once
// The store's statements in SQLite or PostgreSQL: insertion with the xAPI rule for repeated ids, voiding, attachments
// and activity definitions, and the filtered, paged queries of the statement resource. Thread-safe; every call is one
// transaction, so two processes may share one database.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server::lrs {

class SqlDatabase;

struct StatementFilter {
    std::optional<std::string> agentMbox; // shorthand for agentKey "mbox|" + agentMbox
    std::optional<std::string> agentKey;  // AgentKey of the actor or object (anywhere with relatedAgents)
    bool relatedAgents = false;
    std::optional<std::string> verbId;
    std::optional<std::string> activityId; // the object (anywhere with relatedActivities)
    bool relatedActivities = false;
    std::optional<std::string> registration;
    std::optional<std::int64_t> sinceMillis; // stored after
    std::optional<std::int64_t> untilMillis; // stored at or before
    int limit = 0;                           // 0: the store's page size
    bool ascending = false;
    std::optional<std::int64_t> cursor; // continue after this position (the more link)
};

struct StatementPage {
    std::vector<std::string> statements;    // stored documents, JSON text
    std::optional<std::int64_t> nextCursor; // set when more statements match
};

struct Attachment {
    std::string sha2;
    std::string contentType;
    std::string content;
};

enum class InsertOutcome { Stored, Conflict, Failed };

struct InsertResult {
    InsertOutcome outcome = InsertOutcome::Failed;
    std::vector<std::string> ids;
    std::string conflictId;
};

struct FoundStatement {
    std::string document;
    bool voided = false;
};

class StatementStore {
public:
    static constexpr int PAGE_SIZE = 500;

    // Opens (creating when needed) the database: a SQLite file, ":memory:", or a "postgresql://" URI. Empty on
    // failure, with an error line.
    static std::unique_ptr<StatementStore> Open(const std::filesystem::path& location);
    ~StatementStore();
    StatementStore(const StatementStore&) = delete;
    StatementStore& operator=(const StatementStore&) = delete;

    // Stores checked statements as one batch; each must already carry its id. A repeated id with the same content
    // is accepted without change; one with other content makes the whole batch a conflict. Attachments are kept by
    // their hash.
    InsertResult Insert(const std::vector<nlohmann::ordered_json>& statements, const nlohmann::ordered_json& authority,
                        std::int64_t storedMillis, const std::vector<Attachment>& attachments = {});
    std::optional<std::string> Find(const std::string& id); // not voided
    std::optional<FoundStatement> FindAny(const std::string& id);
    StatementPage Query(const StatementFilter& filter);
    std::int64_t Count();
    // Replaces the stored document of a statement (and its content for the repeated-id rule) so that nothing of the
    // old text stays in the database files; used to take clear passwords out of account statements.
    bool Rewrite(const std::string& id, const nlohmann::ordered_json& document);
    std::optional<Attachment> FindAttachment(const std::string& sha2);
    // The definition gathered from every statement naming the activity, or empty when none did.
    std::optional<nlohmann::ordered_json> FindActivity(const std::string& activityId);

    // The connection the document store shares.
    SqlDatabase& Database() { return *database_; }

private:
    explicit StatementStore(std::unique_ptr<SqlDatabase> database);
    struct ActivityMerges; // the definitions a batch merges, written once at its end
    bool InsertOne(const nlohmann::ordered_json& statement, const nlohmann::ordered_json& authority,
                   const std::string& stored, std::int64_t storedMillis, InsertResult& result, ActivityMerges& merges);
    bool MergeActivity(const nlohmann::ordered_json& activity, ActivityMerges& merges);
    bool WriteActivities(const ActivityMerges& merges);

    std::unique_ptr<SqlDatabase> database_;
};

// The statement's content for comparing two statements under one id: without the fields the store sets.
std::string CanonicalForm(const nlohmann::ordered_json& statement);

} // namespace server::lrs
