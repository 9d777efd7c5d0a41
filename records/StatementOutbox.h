#pragma once
// The durable outbox of statements: each statement is written here, with a UUID of its own, before it is posted,
// and leaves only when the store has accepted it. Statements the store refuses are kept aside with its answer.
// SQLite in the persistent data folder, so statements survive a crash or a killed app.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

struct OutboxEntry {
    std::string id;
    std::string body; // the statement as posted: the builder's text with its id
    int attempts = 0;
};

class StatementOutbox {
public:
    static constexpr const char* FILE_NAME = "xapi-outbox.sqlite";

    // Opens or creates the outbox; ":memory:" keeps it in memory. Empty, with an error line, when it cannot.
    static std::unique_ptr<StatementOutbox> Open(const std::filesystem::path& file);
    ~StatementOutbox();
    StatementOutbox(const StatementOutbox&) = delete;
    StatementOutbox& operator=(const StatementOutbox&) = delete;

    // Stores the statement with a new UUID as its "id" and returns the id; empty (with an error line) when the
    // outbox could not write it.
    std::optional<std::string> Add(const std::string& statementText);
    // Waiting statements, the least tried first and then the oldest, leaving out the given ids (those in flight).
    std::vector<OutboxEntry> Waiting(std::size_t limit, const std::set<std::string>& skip);
    void Remove(const std::string& id);
    // Removes all in one transaction (the statements a frame saw accepted).
    void Remove(const std::vector<std::string>& ids);
    // One more failed post; `storeAnswered` when the store gave an HTTP answer. Returns the answered failures so far.
    int CountAttempt(const std::string& id, bool storeAnswered = false);
    void SetAside(const std::string& id, long status, const std::string& answer);
    std::size_t WaitingCount();
    std::size_t AsideCount();
    // The store's answer to a statement set aside (empty when there is none).
    std::string AsideAnswer(const std::string& id);

    // The builder's text with `"id":"<id>",` placed after its opening brace.
    static std::string WithId(const std::string& statementText, const std::string& id);

private:
    explicit StatementOutbox(sqlite3* db) : db_(db) {}
    bool Exec(const std::string& sql);
    sqlite3* db_;
};
