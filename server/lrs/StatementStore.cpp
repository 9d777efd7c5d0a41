/*
 * Stores batches of statements in SQL and answers queries over them, for SQLite and other
 * dialects. Insert runs a batch as one transaction: it takes the locks, passes each statement to
 * InsertOne, then writes the merged activity definitions and the attachments. InsertOne writes the
 * document, its index rows and any voiding, and gathers definitions in an ActivityMerges that the
 * whole batch shares. Query finds statements through those index rows and pages by the seq column.
 * Statements are expected to have passed the rule checks already, since required properties are
 * read here without testing for them.
 */
#include "server/lrs/StatementStore.h"

#include "platform/Base64.h"
#include "platform/Log.h"
#include "server/lrs/SqlDatabase.h"
#include "server/lrs/StatementIndex.h"
#include "server/lrs/StatementRules.h"
#include "server/lrs/StoreSchema.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace server::lrs {

using Json = nlohmann::ordered_json;
using platform::LogError;

namespace {

std::optional<std::string> MboxOf(const Json& agent) {
    if (agent.is_object() && agent.contains("mbox") && agent["mbox"].is_string()) {
        return agent["mbox"].get<std::string>();
    }
    return std::nullopt;
}

// A missing objectType counts as Activity; agents, groups, statement references and SubStatements
// all name theirs and so fail the test.
bool IsActivity(const Json& object) {
    return object.is_object() && (!object.contains("objectType") || object["objectType"] == "Activity");
}

// A single context activity is kept as an array of one, the form every reader gets back.
void ContextActivitiesAsArrays(Json& statement) {
    // The nested statement goes first, because the early return below would skip it whenever the
    // outer statement has no context activities.
    if (statement.contains("object") && statement["object"].value("objectType", "") == "SubStatement") {
        ContextActivitiesAsArrays(statement["object"]);
    }
    if (!statement.contains("context") || !statement["context"].contains("contextActivities")) {
        return;
    }
    for (auto& item : statement["context"]["contextActivities"].items()) {
        if (item.value().is_object()) {
            item.value() = Json::array({item.value()});
        }
    }
}

// Language maps and extensions are merged entry by entry, and any other property is replaced
// whole. A stored name {"en": "A"} merged with {"de": "B"} keeps both entries, while a new "type"
// takes the place of the old one.
void MergeInto(Json& into, const Json& from) {
    for (const auto& item : from.items()) {
        if ((item.key() == "name" || item.key() == "description" || item.key() == "extensions") &&
            item.value().is_object() && into.contains(item.key()) && into[item.key()].is_object()) {
            for (const auto& entry : item.value().items()) {
                into[item.key()][entry.key()] = entry.value();
            }
        } else {
            into[item.key()] = item.value();
        }
    }
}

void AddActivityKey(const Json& activity, std::vector<std::string>& keys) {
    if (activity.is_object() && activity.contains("id") && activity["id"].is_string()) {
        keys.push_back("activity:" + activity["id"].get<std::string>());
    }
}

// What a batch writes to that another batch may write too: its statement ids, the statements it voids, the
// activities whose definitions it merges and its attachments. Locking them all first, in one order, keeps two
// batches with the same ids in opposite orders from waiting for each other, and makes each definition's merge (read,
// merge, write) one step that no other process can come between.
std::vector<std::string> LockKeysOf(const std::vector<Json>& statements, const std::vector<Attachment>& attachments) {
    // Keys are gathered in the order met, neither sorted nor freed of duplicates. The prefixes
    // keep a statement and an activity with the same id text apart.
    std::vector<std::string> keys;
    for (const Json& statement : statements) {
        keys.push_back("statement:" + statement["id"].get<std::string>());
        const Json& object = statement["object"];
        if (statement["verb"].is_object() && statement["verb"].value("id", "") == VOIDED_VERB && object.is_object() &&
            object.contains("id") && object["id"].is_string()) {
            keys.push_back("statement:" + object["id"].get<std::string>());
        }
        // The activities locked here and below must cover those InsertOne hands to MergeActivity:
        // the object and the statement's own context activities. If one place is extended, the
        // other must follow.
        if (IsActivity(object)) {
            AddActivityKey(object, keys);
        }
        if (statement.contains("context") && statement["context"].is_object() &&
            statement["context"].contains("contextActivities") &&
            statement["context"]["contextActivities"].is_object()) {
            for (const auto& item : statement["context"]["contextActivities"].items()) {
                // Both forms occur because the keys are taken from the statements as received,
                // before ContextActivitiesAsArrays has run on the copy to be stored.
                if (item.value().is_array()) {
                    for (const Json& activity : item.value()) {
                        AddActivityKey(activity, keys);
                    }
                } else {
                    AddActivityKey(item.value(), keys);
                }
            }
        }
    }
    for (const Attachment& attachment : attachments) {
        keys.push_back("attachment:" + attachment.sha2);
    }
    return keys;
}

// Invalid UTF-8 is written as replacement characters; the default handler would throw in the
// middle of a transaction.
std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

// The text by which a repeated id is judged to be the same statement or a conflict. The properties
// the store fills in are left out, but only at the top level; attachments and a timestamp that was
// sent still count.
std::string CanonicalForm(const Json& statement) {
    // nlohmann::json keeps its keys sorted, so two statements that differ only in key order compare equal.
    nlohmann::json plain = nlohmann::json::parse(Dump(statement));
    for (const char* key : {"id", "stored", "authority", "version"}) {
        plain.erase(key);
    }
    return plain.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Returns null when the database cannot be opened or its schema cannot be brought up to date, so a
// store that exists has a usable schema.
std::unique_ptr<StatementStore> StatementStore::Open(const std::filesystem::path& location) {
    std::unique_ptr<SqlDatabase> database = OpenDatabase(location.string());
    if (!database || !MigrateStoreSchema(*database)) {
        return nullptr;
    }
    return std::unique_ptr<StatementStore>(new StatementStore(std::move(database)));
}

StatementStore::StatementStore(std::unique_ptr<SqlDatabase> database) : database_(std::move(database)) {}

StatementStore::~StatementStore() = default;

// Each activity of a batch is read once, merged with every definition of the batch in order, and written once.
struct StatementStore::ActivityMerges {
    // Keyed by activity id. Each value starts as the stored definition, or an empty object when
    // there is none, and takes in the batch's definitions as they come.
    std::map<std::string, Json> definitions;
    std::vector<std::string> changed; // in the order of their first change
};

// A batch is stored whole or not at all. Each failing step returns false from the callback, and
// ids are reported only when the transaction as a whole succeeded.
InsertResult StatementStore::Insert(const std::vector<Json>& statements, const Json& authority,
                                    std::int64_t storedMillis, const std::vector<Attachment>& attachments) {
    InsertResult result;
    const std::string stored = FormatTimestamp(storedMillis);
    const std::vector<std::string> keys = LockKeysOf(statements, attachments);
    const bool ok = database_->Transaction([&] {
        // Starting from an empty result keeps ids from being listed twice should the transaction
        // run this callback again.
        result = InsertResult();
        // The locks come before the first read, since a definition read earlier could be out of
        // date by the time it is written back.
        if (!database_->LockKeys(keys)) {
            return false;
        }
        ActivityMerges merges;
        for (const Json& statement : statements) {
            if (!InsertOne(statement, authority, stored, storedMillis, result, merges)) {
                return false;
            }
        }
        // This waits until every statement has been handled, because a later one may still add to
        // a definition an earlier one began.
        if (!WriteActivities(merges)) {
            return false;
        }
        for (const Attachment& attachment : attachments) {
            // Attachments are keyed by hash, so content sent again keeps its first row, including
            // the first content type. The bytes are kept as Base64 text, which FindAttachment
            // decodes.
            if (!database_->Run(
                    "INSERT INTO attachments (sha2, content_type, content) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT (sha2) DO NOTHING",
                    {attachment.sha2, attachment.contentType, platform::Base64Encode(attachment.content)})) {
                return false;
            }
        }
        return true;
    });
    // The conflict is tested before ok because InsertOne reports it by returning false too, which
    // makes ok false as well. The conflicting id stays in the result, while the ids gathered
    // before it are dropped.
    if (result.outcome == InsertOutcome::Conflict) {
        result.ids.clear();
        return result;
    }
    if (!ok) {
        result = InsertResult();
        return result;
    }
    result.outcome = InsertOutcome::Stored;
    return result;
}

// Returns false both for a database failure and for a conflict; only the conflict sets the
// outcome. A repeat with the same content returns true.
bool StatementStore::InsertOne(const Json& statement, const Json& authority, const std::string& stored,
                               std::int64_t storedMillis, InsertResult& result, ActivityMerges& merges) {
    const std::string id = statement["id"].get<std::string>();
    // Taken from the statement as received, before the defaults below. A statement sent twice
    // without a timestamp thus gives the same text both times, although the stored times differ.
    const std::string canonical = CanonicalForm(statement);
    Json document = statement;
    // These two assignments replace whatever the sender put there, whereas timestamp and version
    // are filled in only when absent.
    document["stored"] = stored;
    document["authority"] = authority;
    if (!document.contains("timestamp")) {
        document["timestamp"] = stored;
    }
    if (!document.contains("version")) {
        document["version"] = "1.0.0";
    }
    // This must come before the loop over context activities further down, which expects arrays.
    // On a single object that loop would walk its property values, and MergeActivity would pass
    // over them.
    ContextActivitiesAsArrays(document);
    const Json& object = statement["object"];
    const StatementIndex index = IndexOf(document);
    std::optional<std::string> objectId;
    if (IsActivity(object)) {
        objectId = object["id"].get<std::string>();
    }
    std::vector<SqlRow> inserted;
    // RETURNING gives a row only when one was really inserted, so the insert itself tells a new id
    // from a known one, with no separate look beforehand.
    if (!database_->Run("INSERT INTO statements (id, stored_ms, actor_mbox, object_mbox, verb_id, object_id, "
                        "registration, canonical, document, ref_target) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) ON CONFLICT (id) DO NOTHING RETURNING seq",
                        {id, storedMillis, OptionalText(MboxOf(statement["actor"])), OptionalText(MboxOf(object)),
                         index.verbId, OptionalText(objectId), OptionalText(index.registration), canonical,
                         Dump(document), OptionalText(index.refTarget)},
                        &inserted)) {
        return false;
    }
    if (inserted.empty()) {
        // The id is stored already (earlier, by another process, or in this batch): the same content is accepted
        // without change, other content makes the batch a conflict.
        std::vector<SqlRow> rows;
        if (!database_->Run("SELECT canonical FROM statements WHERE id = ?1", {id}, &rows) || rows.empty()) {
            return false;
        }
        if (TextOf(rows[0][0]) != canonical) {
            result.outcome = InsertOutcome::Conflict;
            result.conflictId = id;
            return false;
        }
        // Returning here leaves the index rows and definitions alone, as they were written when
        // the id was first stored.
        result.ids.push_back(id);
        return true;
    }
    const std::int64_t seq = IntOf(inserted[0][0]);
    // Each index table gets the statement's rows in one statement.
    for (const auto& [table, column, entries] : {std::tuple<const char*, const char*, const std::vector<IndexEntry>*>{
                                                     "statement_agents", "agent", &index.agents},
                                                 std::tuple<const char*, const char*, const std::vector<IndexEntry>*>{
                                                     "statement_activities", "activity", &index.activities}}) {
        // Without entries the statement would end after VALUES, which is not valid SQL.
        if (entries->empty()) {
            continue;
        }
        std::string sql = std::string("INSERT INTO ") + table + " (seq, " + column + ", direct) VALUES ";
        std::vector<SqlValue> params;
        for (const IndexEntry& entry : *entries) {
            // Placeholders are numbered from the parameters already present. The first entry sees
            // 0 and gets (?1, ?2, ?3), the second sees 3 and gets (?4, ?5, ?6).
            const std::size_t at = params.size();
            sql += (at > 0 ? ", (?" : "(?") + std::to_string(at + 1) + ", ?" + std::to_string(at + 2) + ", ?" +
                   std::to_string(at + 3) + ")";
            params.insert(params.end(), {seq, entry.key, std::int64_t(entry.direct ? 1 : 0)});
        }
        if (!database_->Run(sql, params)) {
            return false;
        }
    }
    // Voiding only sets a flag. The target's row remains, so FindAny still returns it, while Find
    // and Query leave it out.
    if (index.verbId == VOIDED_VERB && index.refTarget) {
        // A voiding statement voids its target unless that is itself a voiding statement.
        if (!database_->Run("UPDATE statements SET voided = 1 WHERE id = ?1 AND verb_id <> ?2",
                            {*index.refTarget, std::string(VOIDED_VERB)})) {
            return false;
        }
    }
    if (IsActivity(object) && !MergeActivity(object, merges)) {
        return false;
    }
    if (document.contains("context") && document["context"].contains("contextActivities")) {
        // Reads the document rather than the statement, because only the document is sure to have
        // its context activities as arrays.
        for (const auto& item : document["context"]["contextActivities"].items()) {
            for (const Json& activity : item.value()) {
                if (!MergeActivity(activity, merges)) {
                    return false;
                }
            }
        }
    }
    result.ids.push_back(id);
    return true;
}

// Returns false only when the database fails. An activity without a usable id has nothing to merge
// and counts as success.
bool StatementStore::MergeActivity(const Json& activity, ActivityMerges& merges) {
    if (!activity.is_object() || !activity.contains("id") || !activity["id"].is_string()) {
        return true;
    }
    const std::string id = activity["id"].get<std::string>();
    auto at = merges.definitions.find(id);
    // The database is read at the first mention only. If two statements of a batch define the same
    // activity, the second merges into the result of the first, not into the stored row.
    if (at == merges.definitions.end()) {
        std::vector<SqlRow> rows;
        // The batch holds the activity's lock (Insert), so no other process merges between this read and the write.
        if (!database_->Run("SELECT definition FROM activities WHERE id = ?1", {id}, &rows)) {
            return false;
        }
        Json definition = Json::object();
        if (!rows.empty()) {
            // Parsing without exceptions turns unreadable text into a discarded value, which is no
            // object, so the merge then starts from an empty definition.
            definition = Json::parse(TextOf(rows[0][0]).value_or("{}"), nullptr, false);
            if (!definition.is_object()) {
                definition = Json::object();
            }
        } else {
            merges.changed.push_back(id); // a first mention makes the activity known, with or without a definition
        }
        at = merges.definitions.emplace(id, std::move(definition)).first;
    }
    // An activity already stored and mentioned without a definition is not marked as changed,
    // which spares it a needless write.
    if (activity.contains("definition")) {
        MergeInto(at->second, activity["definition"]);
        // A newly known activity was put on the list above, and an earlier statement may have
        // added this one, so the search keeps each id on it once.
        if (std::find(merges.changed.begin(), merges.changed.end(), id) == merges.changed.end()) {
            merges.changed.push_back(id);
        }
    }
    return true;
}

// Each listed id has an entry in definitions, because MergeActivity adds both, so at() finds it.
// The whole merged definition replaces the stored one.
bool StatementStore::WriteActivities(const ActivityMerges& merges) {
    for (const std::string& id : merges.changed) {
        if (!database_->Run("INSERT INTO activities (id, definition) VALUES (?1, ?2) "
                            "ON CONFLICT (id) DO UPDATE SET definition = excluded.definition",
                            {id, Dump(merges.definitions.at(id))})) {
            return false;
        }
    }
    return true;
}

// Returns voided statements too, with the flag for the caller to judge. An unknown id and a failed
// query both give an empty result.
std::optional<FoundStatement> StatementStore::FindAny(const std::string& id) {
    std::vector<SqlRow> rows;
    if (!database_->Run("SELECT document, voided FROM statements WHERE id = ?1", {id}, &rows) || rows.empty()) {
        return std::nullopt;
    }
    return FoundStatement{TextOf(rows[0][0]).value_or(""), IntOf(rows[0][1]) != 0};
}

std::optional<std::string> StatementStore::Find(const std::string& id) {
    auto found = FindAny(id);
    if (!found || found->voided) {
        return std::nullopt;
    }
    return found->document;
}

// Builds one SQL text from the filters that are set. The filters up to registration choose the
// matching statements; the time range, cursor and voided flag then limit what is returned.
StatementPage StatementStore::Query(const StatementFilter& filter) {
    std::vector<SqlValue> params;
    // Stores the value and returns its placeholder, so text and parameters stay in step. With only
    // an agent and a verb set, they become ?1 and ?2.
    const auto param = [&params](SqlValue value) {
        params.push_back(std::move(value));
        return "?" + std::to_string(params.size());
    };
    std::string match;
    // An explicit key wins over a mailbox. The "mbox|" prefix has to agree with the keys IndexOf
    // writes for agents.
    const std::optional<std::string> agentKey =
        filter.agentKey ? filter.agentKey
                        : (filter.agentMbox ? std::optional<std::string>("mbox|" + *filter.agentMbox) : std::nullopt);
    if (agentKey) {
        // Without relatedAgents only rows marked direct count; with it, every row for the agent
        // does. The activity filter below works the same way.
        match += " AND s.seq IN (SELECT seq FROM statement_agents WHERE agent = " + param(*agentKey) +
                 (filter.relatedAgents ? ")" : " AND direct = 1)");
    }
    if (filter.verbId) {
        match += " AND s.verb_id = " + param(*filter.verbId);
    }
    if (filter.activityId) {
        match += " AND s.seq IN (SELECT seq FROM statement_activities WHERE activity = " + param(*filter.activityId) +
                 (filter.relatedActivities ? ")" : " AND direct = 1)");
    }
    if (filter.registration) {
        match += " AND s.registration = " + param(*filter.registration);
    }
    std::string sql;
    if (match.empty()) {
        sql = "SELECT s.seq, s.document FROM statements s WHERE s.voided = 0";
    } else {
        // Statements that point at a matching statement (a StatementRef, a voiding statement) match as well.
        sql = "WITH RECURSIVE matched(id) AS (SELECT s.id FROM statements s WHERE 1 = 1" + match +
              " UNION SELECT t.id FROM statements t JOIN matched m ON t.ref_target = m.id) "
              "SELECT s.seq, s.document FROM statements s WHERE s.voided = 0 AND s.id IN (SELECT id FROM matched)";
    }
    // The lower bound is exclusive and the upper one inclusive, so consecutive ranges sharing a
    // boundary neither repeat nor miss a statement.
    if (filter.sinceMillis) {
        sql += " AND s.stored_ms > " + param(*filter.sinceMillis);
    }
    if (filter.untilMillis) {
        sql += " AND s.stored_ms <= " + param(*filter.untilMillis);
    }
    // The cursor is the seq of the last statement delivered, so the strict comparison continues
    // just after it in the chosen direction.
    if (filter.cursor) {
        sql += std::string(" AND s.seq ") + (filter.ascending ? ">" : "<") + " " + param(*filter.cursor);
    }
    // Zero, a negative number or anything above PAGE_SIZE gives a full page.
    const int limit = filter.limit <= 0 || filter.limit > PAGE_SIZE ? PAGE_SIZE : filter.limit;
    // One row more than the page tells whether a more link is needed.
    sql +=
        std::string(" ORDER BY s.seq ") + (filter.ascending ? "ASC" : "DESC") + " LIMIT " + std::to_string(limit + 1);
    StatementPage page;
    std::vector<SqlRow> rows;
    // A failed query gives an empty page without a cursor.
    if (!database_->Run(sql, params, &rows)) {
        return page;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Reached only when the extra row exists. With a limit of 2 and rows 9, 7 and 4, the page
        // holds 9 and 7 and the cursor is 7, so the next descending page starts at 4.
        if (static_cast<int>(i) == limit) {
            page.nextCursor = IntOf(rows[i - 1][0]);
            break;
        }
        page.statements.push_back(TextOf(rows[i][1]).value_or(""));
    }
    return page;
}

// Voided statements are included, and a failed query counts as 0.
std::int64_t StatementStore::Count() {
    std::vector<SqlRow> rows;
    if (!database_->Run("SELECT COUNT(*) FROM statements", {}, &rows) || rows.empty()) {
        return 0;
    }
    return IntOf(rows[0][0]);
}

std::optional<Attachment> StatementStore::FindAttachment(const std::string& sha2) {
    std::vector<SqlRow> rows;
    if (!database_->Run("SELECT content_type, content FROM attachments WHERE sha2 = ?1", {sha2}, &rows) ||
        rows.empty()) {
        return std::nullopt;
    }
    auto content = platform::Base64Decode(TextOf(rows[0][1]).value_or(""));
    // Content that no longer decodes is logged and then reported like an attachment that was never
    // stored.
    if (!content) {
        LogError("LRS: a stored attachment is damaged [" + sha2 + "]");
        return std::nullopt;
    }
    return Attachment{sha2, TextOf(rows[0][0]).value_or(""), std::move(*content)};
}

// An activity that was only mentioned gives an empty object, while an unknown one gives an empty
// result.
std::optional<Json> StatementStore::FindActivity(const std::string& activityId) {
    std::vector<SqlRow> rows;
    if (!database_->Run("SELECT definition FROM activities WHERE id = ?1", {activityId}, &rows) || rows.empty()) {
        return std::nullopt;
    }
    Json definition = Json::parse(TextOf(rows[0][0]).value_or(""), nullptr, false);
    if (definition.is_discarded()) {
        return std::nullopt;
    }
    return definition;
}

bool StatementStore::Rewrite(const std::string& id, const Json& document) {
    const bool sqlite = database_->Dialect() == SqlDialect::Sqlite;
    // On SQLite freed space is overwritten and the write-ahead log emptied, so the old text is in no file afterwards.
    if (sqlite && !database_->Run("PRAGMA secure_delete=ON")) {
        return false;
    }
    // The canonical text repeats most of the statement, so it is replaced along with the document;
    // otherwise the old content would live on in that column.
    if (!database_->Run("UPDATE statements SET canonical = ?1, document = ?2 WHERE id = ?3",
                        {CanonicalForm(document), document.dump(-1, ' ', false, Json::error_handler_t::replace), id})) {
        return false;
    }
    // The checkpoint comes after the UPDATE, whose pages pass through the log. If it fails the
    // result is false even though the row may already hold the new text.
    return !sqlite || database_->Run("PRAGMA wal_checkpoint(TRUNCATE)");
}

} // namespace server::lrs
