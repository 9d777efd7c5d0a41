#pragma once
// /api/statements: the store's statements for researchers, by class, pupil, verb, episode and date; a page of table
// rows (newest first, with a cursor to the next page), a download (CSV or JSON lines, oldest first, written page by
// page as the store gives them) and the figures of the data page's charts. Reads the store through StatementStore's
// queries and the class lists through the account book.

#include "server/web/api/ApiRouter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace server::lrs {
class AccountBook;
class StatementStore;
} // namespace server::lrs

namespace server::web::api {

struct StatementSearch {
    std::optional<std::string> className;
    std::optional<std::string> pupil;
    std::optional<std::string> verbId;
    std::optional<int> episode;
    std::optional<std::int64_t> sinceMillis; // stored after
    std::optional<std::int64_t> untilMillis; // stored at or before
};

// The pupils and their classes, read from the account book once per request.
struct ClassLists {
    std::map<std::string, std::string> classByMbox;
    std::map<std::string, std::string> classByName;
    std::map<std::string, std::string> nameByMbox;
    std::map<std::string, int> pupilsByClass;
    static ClassLists Of(server::lrs::AccountBook& book);
};

// The search of a query (class, pupil, verb, episode, since, until; dates as YYYY-MM-DD, a whole day each, or ISO
// 8601 times); nullopt with `fields` naming each value that is not understood.
std::optional<StatementSearch> SearchOf(const std::map<std::string, std::string>& query, Json& fields);

// A table row: id, stored, timestamp, pupil, class, verb, verbId, object, objectId, episode, room, response, success.
Json StatementRow(const Json& statement, const ClassLists& classes);
bool Matches(const Json& row, const StatementSearch& search);

struct StatementsPage {
    Json rows = Json::array();
    std::optional<std::int64_t> next; // the cursor of the following page
};
// Up to `limit` matching rows, newest first, after `cursor`.
StatementsPage FindStatements(server::lrs::StatementStore& store, const ClassLists& classes,
                              const StatementSearch& search, int limit, std::optional<std::int64_t> cursor);

// The charts' figures of the matching statements: "questions" (answers per question 1 to 7 by choice), "episodes"
// (per class, how many pupils completed each episode, of how many) and "activity" (statements per day).
Json StatementCharts(server::lrs::StatementStore& store, const ClassLists& classes, const StatementSearch& search);

ApiResource StatementsResource(std::function<server::lrs::StatementStore*()> store,
                               std::function<server::lrs::AccountBook*()> book);

} // namespace server::web::api
