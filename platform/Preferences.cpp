/*
 * Keeps integer and text settings by key, either in a map or in an SQLite table, with the same
 * behaviour for callers: a key holds one type at a time, and reading it as the other type gives
 * the default. For SQLite, Open checks the file, sets a damaged one aside and prepares three
 * statements that are reused for the life of the store. Reads go through Read and writes through
 * Write, and each use resets its statement and clears the bindings for the next. Failures of
 * single operations are logged and not returned to the caller.
 */
#include "platform/Preferences.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {

// ---- In memory -------------------------------------------------------------------------------------------------

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) {
    auto found = values_.find(key);
    // A key stored as text counts as absent for GetInt, though HasKey still finds it.
    if (found == values_.end() || !std::holds_alternative<int>(found->second))
        return defaultValue;
    return std::get<int>(found->second);
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    // Replaces the whole variant, so an integer may take the place of a text under the same key.
    values_.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<std::string>(found->second))
        return std::string(defaultValue);
    return std::get<std::string>(found->second);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end())
        values_.erase(found);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) {
    return values_.find(key) != values_.end();
}

// ---- SQLite ----------------------------------------------------------------------------------------------------

namespace {

// A row uses one of the two value columns and leaves the other NULL; Read tells the types apart by
// that.
constexpr const char* SCHEMA = "CREATE TABLE IF NOT EXISTS preferences ("
                               "key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)";

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Opens the file and checks that it is a store we can use; nullptr (and the reason) when not.
sqlite3* OpenChecked(const std::string& path, std::string& problem) {
    sqlite3* db = nullptr;
    // Done before SQLite opens the path, so that the database file already exists with owner-only
    // permissions when the first data is written.
    MakeOwnerOnlyFile(path);
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. It carries the message and must
        // still be closed; closing nullptr does nothing.
        problem = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return nullptr;
    }
    // Another connection holding a lock makes a call wait up to 2000 ms before it fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // Each write is its own transaction, synced before the call returns: a value survives the process being killed.
    bool ok = Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=FULL") && Exec(db, SCHEMA);
    if (ok) {
        sqlite3_stmt* check = nullptr;
        // An intact database answers with a single row, "ok"; otherwise the rows describe the
        // damage.
        ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
             sqlite3_step(check) == SQLITE_ROW &&
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        if (ok) {
            // Prepared but not run: CREATE TABLE IF NOT EXISTS accepts an existing table of
            // another shape, and this fails when one of the three columns is missing.
            ok = sqlite3_prepare_v2(db, "SELECT key, int_value, text_value FROM preferences", -1, &check, nullptr) ==
                 SQLITE_OK;
            sqlite3_finalize(check);
        }
    }
    if (!ok) {
        // The message belongs to the connection, so it is copied before the close.
        problem = sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

} // namespace

void MakeOwnerOnlyFile(const std::string& path) {
    if (path.empty() || path == ":memory:") {
        return;
    }
    // Without O_TRUNC an existing file keeps its content. The mode given here applies only to a
    // file created by this call, so the chmod below covers one that was there before.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        ::close(fd);
    }
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
}

// Makes at most two attempts: the file as it is, then a new one after the old was moved aside.
// Returns nullptr when the second attempt or the preparation of the statements fails, so the
// caller has to check.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& filePath) {
    std::string problem;
    sqlite3* db = OpenChecked(filePath, problem);
    if (db == nullptr) {
        std::error_code ec;
        std::string damaged = filePath + ".damaged";
        // The error code is ignored here and in the removals; if the path is still unusable, the
        // second OpenChecked reports it. A .damaged file from an earlier time is replaced by the
        // rename.
        std::filesystem::rename(filePath, damaged, ec);
        // These side files belong to the database that was moved away and must not be taken for
        // parts of the new one of the same name.
        for (const char* suffix : {"-wal", "-shm"})
            std::filesystem::remove(filePath + suffix, ec);
        LogError("Preferences: the store could not be read (" + problem + "), a new one replaces it and the damaged " +
                 "file is kept [" + damaged + "]");
        db = OpenChecked(filePath, problem);
        if (db == nullptr) {
            LogError("Preferences: the store could not be created (" + problem + ") [" + filePath + "]");
            return nullptr;
        }
    }
    auto store = std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore());
    // The store owns the connection from here on, so the early return below closes it through the
    // destructor.
    store->db_ = db;
    store->path_ = filePath;
    if (!store->Prepare()) {
        LogError("Preferences: the store could not be prepared [" + filePath + "]");
        return nullptr;
    }
    return store;
}

// Stops at the first statement that fails. The upsert sets both value columns even for an existing
// key, so changing a key from 5 to "five" also clears the old integer.
bool SqlitePreferenceStore::Prepare() {
    return sqlite3_prepare_v2(db_, "SELECT int_value, text_value FROM preferences WHERE key = ?1", -1, &select_,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO preferences (key, int_value, text_value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET int_value = ?2, text_value = ?3",
                              -1, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "DELETE FROM preferences WHERE key = ?1", -1, &delete_, nullptr) == SQLITE_OK;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // The statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_close(db_);
}

// Returns nullptr for an absent key and also after a failed read, which is logged; callers then
// treat both as not set.
std::unique_ptr<std::variant<int, std::string>> SqlitePreferenceStore::Read(std::string_view key) {
    std::unique_ptr<std::variant<int, std::string>> result;
    // A string_view need not end in a zero byte, so the length is passed along. SQLITE_TRANSIENT
    // makes SQLite take its own copy.
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(select_, 0) != SQLITE_NULL) {
            result = std::make_unique<std::variant<int, std::string>>(sqlite3_column_int(select_, 0));
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
            // Asked after sqlite3_column_text, so the size is that of the text form. Using it
            // keeps zero bytes inside a value.
            int size = sqlite3_column_bytes(select_, 1);
            result = std::make_unique<std::variant<int, std::string>>(
                std::string(text ? text : "", static_cast<std::size_t>(size)));
        }
    } else if (rc != SQLITE_DONE) {
        LogError(std::string("Preferences: read failed (") + sqlite3_errmsg(db_) + ") [" + std::string(key) + "]");
    }
    // Reset ends the read and makes the statement usable again, but it keeps the bound values,
    // hence the separate clearing. The result was copied out above, as the column text is not
    // valid after this.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

void SqlitePreferenceStore::Write(std::string_view key, const std::variant<int, std::string>& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (std::holds_alternative<int>(value)) {
        sqlite3_bind_int(upsert_, 2, std::get<int>(value));
        // The unused column is bound to NULL explicitly, as it decides which type Read sees.
        sqlite3_bind_null(upsert_, 3);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_null(upsert_, 2);
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(upsert_) != SQLITE_DONE)
        LogError(std::string("Preferences: write failed (") + sqlite3_errmsg(db_) + ") [" + std::string(key) + "]");
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) {
    auto value = Read(key);
    return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : defaultValue;
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto value = Read(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value)
                                                                : std::string(defaultValue);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that does not exist also ends in SQLITE_DONE and logs nothing.
    if (sqlite3_step(delete_) != SQLITE_DONE)
        LogError(std::string("Preferences: delete failed (") + sqlite3_errmsg(db_) + ") [" + std::string(key) + "]");
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) {
    // True for either type, and false as well when the read itself failed.
    return Read(key) != nullptr;
}

} // namespace platform
