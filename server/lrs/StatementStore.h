#pragma once
// The store's statements in SQLite: insertion with the xAPI rule for repeated ids, and the filtered, paged queries
// of the statement resource. Thread-safe; every call is one transaction.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace server::lrs {

struct StatementFilter {
    std::optional<std::string> agentMbox; // actor or agent object with this mbox
    std::optional<std::string> verbId;
    std::optional<std::string> activityId;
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

enum class InsertOutcome { Stored, Conflict, Failed };

struct InsertResult {
    InsertOutcome outcome = InsertOutcome::Failed;
    std::vector<std::string> ids;
    std::string conflictId;
};

class StatementStore {
public:
    static constexpr int PAGE_SIZE = 500;

    // Opens (creating when needed) the database file; ":memory:" keeps it in memory. Empty on failure, with an
    // error line.
    static std::unique_ptr<StatementStore> Open(const std::filesystem::path& file);
    ~StatementStore();
    StatementStore(const StatementStore&) = delete;
    StatementStore& operator=(const StatementStore&) = delete;

    // Stores checked statements as one batch; each must already carry its id. A repeated id with the same content
    // is accepted without change; one with other content makes the whole batch a conflict.
    InsertResult Insert(const std::vector<nlohmann::ordered_json>& statements, const nlohmann::ordered_json& authority,
                        std::int64_t storedMillis);
    std::optional<std::string> Find(const std::string& id);
    StatementPage Query(const StatementFilter& filter);
    std::int64_t Count();
    // Replaces the stored document of a statement (and its content for the repeated-id rule) so that nothing of the
    // old text stays in the database files; used to take clear passwords out of account statements.
    bool Rewrite(const std::string& id, const nlohmann::ordered_json& document);

private:
    explicit StatementStore(sqlite3* db);
    sqlite3* db_;
    std::mutex mutex_;
};

// The statement's content for comparing two statements under one id: without the fields the store sets.
std::string CanonicalForm(const nlohmann::ordered_json& statement);

} // namespace server::lrs
