#pragma once
// The preference store: 32-bit signed integers and strings under string keys, every read with a default. The SQLite
// store keeps them in the persistent data folder and has each write on disk before the call returns; the in-memory
// store serves tests.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Makes the file when it is missing and leaves it readable and writable by the owner only (SQLite gives the file's
// journal and write-ahead log the same mode). ":memory:" and empty paths are left alone.
void MakeOwnerOnlyFile(const std::string& path);

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual bool HasKey(std::string_view key) = 0;
};

// A read of a key that holds the other type returns the default (the key keeps its value).
class MemoryPreferenceStore : public PreferenceStore {
public:
    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool HasKey(std::string_view key) override;

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

class SqlitePreferenceStore : public PreferenceStore {
public:
    // Opens or creates the file. A file that is not a readable store is renamed to "<file>.damaged" (an existing
    // copy of that name is replaced) and a new store is made in its place; the error line says so.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& filePath);
    ~SqlitePreferenceStore() override;

    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    bool HasKey(std::string_view key) override;

    static constexpr const char* FILE_NAME = "preferences.sqlite";

private:
    SqlitePreferenceStore() = default;
    bool Prepare();
    void Write(std::string_view key, const std::variant<int, std::string>& value);
    std::unique_ptr<std::variant<int, std::string>> Read(std::string_view key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::string path_;
};

} // namespace platform
