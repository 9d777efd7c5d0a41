#pragma once
// The tables of the store (statements, their index, attachments, activities, documents) and the one path of
// schema versions that brings any older database, SQLite or PostgreSQL, up to date when the store opens.

namespace server::lrs {

class SqlDatabase;

constexpr int STORE_SCHEMA_VERSION = 2;

// Applies every step above the database's version, each in its own transaction; false, with an error line, when one
// fails. Safe when two processes open the same database at once.
bool MigrateStoreSchema(SqlDatabase& database);

} // namespace server::lrs
