#pragma once
// The tables of the store (statements, their index, attachments, activities, documents) and the one path of
// schema versions that brings any older database, SQLite or PostgreSQL, up to date when the store opens. The
// accounts and the modules walk their own paths the same way.

#include <functional>
#include <string>
#include <vector>

namespace server::lrs {

class SqlDatabase;

// Brings a database from the version before the step to the step's own (the first step makes version 1).
using SchemaStep = std::function<bool(SqlDatabase&)>;

// Applies the steps above the version kept in `versionTable`, all in one transaction that two processes opening one
// PostgreSQL database at once take in turn (on SQLite the write lock does the same); false, with an error line
// starting with `logName`, when one fails.
bool MigrateSchema(SqlDatabase& database, const std::string& versionTable, const std::vector<SchemaStep>& steps,
                   const std::string& logName);

constexpr int STORE_SCHEMA_VERSION = 3;

// Applies every step above the database's version, each in its own transaction; false, with an error line, when one
// fails. Safe when two processes open the same database at once.
bool MigrateStoreSchema(SqlDatabase& database);

} // namespace server::lrs
