/*
 * Answers searches over stored learning statements in three shapes: a page of table rows, figures
 * for charts, and a streamed download. SearchOf turns the query into a StatementSearch and the
 * store narrows by verb and time. Pupil, class and episode are tested here, because they exist
 * only once StatementRow has combined a statement with the class lists; Matches then works on that
 * row. The three paths walk the store by its cursor, passing the one from the last answer into the
 * next query until an answer comes without one.
 */
#include "server/web/api/Statements.h"

#include "platform/Log.h"
#include "server/lrs/LrsAccounts.h"
#include "server/lrs/StatementExport.h"
#include "server/lrs/StatementRules.h"
#include "server/lrs/StatementStore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <mutex>

namespace server::web::api {

namespace {

constexpr const char* REGISTERED_VERB = "http://adlnet.gov/expapi/verbs/registered"; // accounts, not play
constexpr const char* SCORED_VERB = "https://w3id.org/xapi/tla#scored";
constexpr const char* TERMINATED_VERB = "http://adlnet.gov/expapi/verbs/terminated";
constexpr int QUESTIONS = 7; // the questionnaire's questions Q1 to Q7
constexpr int DEFAULT_PAGE = 50;
constexpr int MOST_PER_PAGE = 500;
// The product is worked out as int before it is widened; 86,400,000 fits.
constexpr std::int64_t DAY_MS = 24 * 60 * 60 * 1000;

// Follows the keys down through nested objects and gives null as soon as a level is not an object
// or lacks the key, so callers need no checks of their own. The pointer leads into the value
// passed in and is good only while that value lives unchanged.
const Json* At(const Json& value, std::initializer_list<const char*> path) {
    const Json* at = &value;
    for (const char* key : path) {
        if (!at->is_object()) {
            return nullptr;
        }
        const auto found = at->find(key);
        if (found == at->end()) {
            return nullptr;
        }
        at = &*found;
    }
    return at;
}

// A missing value and one that is not a string both come back as empty text, which the callers
// treat as "not given".
std::string TextAt(const Json& value, std::initializer_list<const char*> path) {
    const Json* at = At(value, path);
    return at != nullptr && at->is_string() ? at->get<std::string>() : std::string();
}

// The context extension whose key ends with the name (the keys begin with the game's activity base).
const Json* Extension(const Json& statement, const std::string& name) {
    const Json* extensions = At(statement, {"context", "extensions"});
    if (extensions == nullptr || !extensions->is_object()) {
        return nullptr;
    }
    for (const auto& [key, value] : extensions->items()) {
        // The character before the match must not be a letter, digit or underscore, so the name
        // has to be a whole last part of the key. Looking for "room" accepts a key ending in
        // "/room" but not "/classroom", and "id" would not match "/room_id". A key equal to the
        // name counts as if a slash stood before it.
        if (key.size() >= name.size() && key.compare(key.size() - name.size(), name.size(), name) == 0) {
            const char before = key.size() > name.size() ? key[key.size() - name.size() - 1] : '/';
            if (!std::isalnum(static_cast<unsigned char>(before)) && before != '_') {
                return &value;
            }
        }
    }
    return nullptr;
}

// A number, or the "id" of an id object ({"id": 3}); nullopt for anything else.
std::optional<long long> NumberOf(const Json* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    // The id object is unwrapped once, and its "id" then goes through the same tests as a bare
    // value, so {"id": "3"} also gives 3.
    if (value->is_object() && value->contains("id")) {
        value = &(*value)["id"];
    }
    if (value->is_number_integer()) {
        return value->get<long long>();
    }
    if (value->is_number()) {
        // The fraction is cut off, not rounded: 3.7 becomes 3.
        return static_cast<long long>(value->get<double>());
    }
    if (value->is_string()) {
        const std::string text = value->get<std::string>();
        long long number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The number must use up the whole text. "12" gives 12, while "12a", an empty text or a
        // value too big for long long gives nullopt.
        if (error == std::errc() && end == text.data() + text.size()) {
            return number;
        }
    }
    return std::nullopt;
}

Json OrNull(const std::optional<long long>& number) {
    return number ? Json(*number) : Json(nullptr);
}

std::optional<std::int64_t> TimeOf(const std::string& text, bool endOfDay) {
    // Ten characters with dashes in these places are taken as a bare date and read as midnight
    // UTC; other texts go to the timestamp parser as they are.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        const auto start = server::lrs::ParseTimestamp(text + "T00:00:00Z");
        if (!start) {
            return std::nullopt;
        }
        // "since" is exclusive, "until" inclusive: a date names its whole day either way.
        return endOfDay ? *start + DAY_MS - 1 : *start - 1;
    }
    return server::lrs::ParseTimestamp(text);
}

// Asks the store page after page, in its order, and hands every statement to `each` until it returns false.
template <class Each>
std::optional<std::int64_t> Scan(server::lrs::StatementStore& store, const StatementSearch& search, bool ascending,
                                 int limit, std::optional<std::int64_t> cursor, Each each) {
    server::lrs::StatementFilter filter;
    filter.verbId = search.verbId;
    filter.sinceMillis = search.sinceMillis;
    filter.untilMillis = search.untilMillis;
    filter.ascending = ascending;
    filter.limit = limit;
    filter.cursor = cursor;
    for (;;) {
        const server::lrs::StatementPage page = store.Query(filter);
        for (const std::string& text : page.statements) {
            if (!each(text)) {
                return page.nextCursor;
            }
        }
        // The missing cursor is what ends the walk, not an empty page: the store may hand back a
        // page without statements and still have more behind it.
        if (!page.nextCursor) {
            return std::nullopt;
        }
        filter.cursor = page.nextCursor;
    }
}

} // namespace

// Maps from mbox and name keep one entry per key, so with two pupils of the same name the later
// account decides classByName. pupilsByClass still counts both, as it goes up once per pupil
// account.
ClassLists ClassLists::Of(server::lrs::AccountBook& book) {
    ClassLists lists;
    for (const auto& account : book.List()) {
        if (account.role != server::lrs::Role::Pupil) {
            continue;
        }
        lists.classByMbox[account.mbox] = account.className;
        lists.classByName[account.name] = account.className;
        lists.nameByMbox[account.mbox] = account.name;
        ++lists.pupilsByClass[account.className];
    }
    return lists;
}

// Reads the whole query before giving up, so that one answer can name several bad values. `fields`
// must come in empty, since anything already in it makes the result nullopt.
std::optional<StatementSearch> SearchOf(const std::map<std::string, std::string>& query, Json& fields) {
    StatementSearch search;
    auto text = [&](const char* name) -> std::optional<std::string> {
        const auto it = query.find(name);
        // An empty parameter counts as absent, so a form sent with blank boxes does not filter by
        // empty text.
        return it == query.end() || it->second.empty() ? std::nullopt : std::optional<std::string>(it->second);
    };
    search.className = text("class");
    search.pupil = text("pupil");
    search.verbId = text("verb");
    if (auto episode = text("episode")) {
        int value = 0;
        const auto [end, error] = std::from_chars(episode->data(), episode->data() + episode->size(), value);
        // The whole text must be a number from 0 to 1000: "3" is taken, while "3b", "-1", "+3" and
        // "1001" are refused.
        if (error != std::errc() || end != episode->data() + episode->size() || value < 0 || value > 1000) {
            fields["episode"] = "an episode is a whole number";
        } else {
            search.episode = value;
        }
    }
    for (const auto& [name, endOfDay] : {std::pair{"since", false}, std::pair{"until", true}}) {
        if (auto given = text(name)) {
            const auto millis = TimeOf(*given, endOfDay);
            if (!millis) {
                fields[name] = "a date is written YYYY-MM-DD";
            } else {
                (endOfDay ? search.untilMillis : search.sinceMillis) = millis;
            }
        }
    }
    for (const auto* value : {&search.className, &search.pupil, &search.verbId}) {
        if (*value && (*value)->size() > 500) {
            fields["query"] = "a value is too long";
        }
    }
    if (!fields.empty()) {
        return std::nullopt;
    }
    return search;
}

// Flattens a statement into the fields that the table shows and Matches compares. The row has the
// same keys whatever the statement lacks: absent texts become empty and absent numbers null.
// Matches and StatementCharts read these keys without checking for them, so a key renamed or
// dropped here must change there too.
Json StatementRow(const Json& statement, const ClassLists& classes) {
    const std::string mbox = TextAt(statement, {"actor", "mbox"});
    std::string pupil;
    // The account book's name wins over what the statement says, so a pupil's statements carry one
    // name even where their own texts differ. The actor's name is the last resort.
    if (const auto known = classes.nameByMbox.find(mbox); known != classes.nameByMbox.end()) {
        pupil = known->second;
    } else if (const Json* student = Extension(statement, "student"); student != nullptr && student->is_string()) {
        pupil = student->get<std::string>(); // the game's own statements name the pupil here
    } else {
        pupil = TextAt(statement, {"actor", "name"});
    }
    std::string className;
    // The mbox decides first. The name is tried only when the mbox is unknown, and uses the pupil
    // name settled above, so a statement that names its pupil in the "student" extension can still
    // find its class.
    if (const auto found = classes.classByMbox.find(mbox); found != classes.classByMbox.end()) {
        className = found->second;
    } else if (const auto byName = classes.classByName.find(pupil); byName != classes.classByName.end()) {
        className = byName->second;
    }
    std::string verb = TextAt(statement, {"verb", "display", "en-US"});
    const std::string verbId = TextAt(statement, {"verb", "id"});
    if (verb.empty()) {
        // Without a display name the verb is the part of its id after the last slash or hash: an
        // id ending in "tla#scored" shows as "scored". An id with neither character is shown
        // whole.
        verb = verbId.substr(verbId.find_last_of("/#") == std::string::npos ? 0 : verbId.find_last_of("/#") + 1);
    }
    std::string object = TextAt(statement, {"object", "definition", "name", "en-US"});
    const std::string objectId = TextAt(statement, {"object", "id"});
    if (object.empty()) {
        object = objectId;
    }
    const Json* room = Extension(statement, "room_id");
    if (room == nullptr) {
        room = Extension(statement, "room");
    }
    // Null keeps "no result given" apart from a stated false.
    const Json* success = At(statement, {"result", "success"});
    return Json{{"id", TextAt(statement, {"id"})},
                {"stored", TextAt(statement, {"stored"})},
                {"timestamp", TextAt(statement, {"timestamp"})},
                {"pupil", pupil},
                {"class", className},
                {"verb", verb},
                {"verbId", verbId},
                {"object", object},
                {"objectId", objectId},
                {"episode", OrNull(NumberOf(Extension(statement, "scenario")))},
                {"room", OrNull(NumberOf(room))},
                {"response", TextAt(statement, {"result", "response"})},
                {"success", success != nullptr && success->is_boolean() ? *success : Json(nullptr)}};
}

// Tests what the store's filter is not asked for, and the verb once more. Times are not tested
// here, so a caller must pass sinceMillis and untilMillis to the store itself.
bool Matches(const Json& row, const StatementSearch& search) {
    // This comes before the other tests, so account registrations stay out even when the search
    // asks for that very verb.
    if (row["verbId"] == REGISTERED_VERB) {
        return false;
    }
    if (search.verbId && row["verbId"] != *search.verbId) {
        return false;
    }
    if (search.pupil && row["pupil"] != *search.pupil) {
        return false;
    }
    if (search.className && row["class"] != *search.className) {
        return false;
    }
    // A row without an episode holds null, which equals no number, so it drops out as soon as an
    // episode is searched for.
    if (search.episode && row["episode"] != *search.episode) {
        return false;
    }
    return true;
}

// Keeps asking until the page is full or the store has no more, because an answer may hold few
// matching rows. With a limit of 50 and 30 matches among the first 50 statements, the next query
// asks for 20. Asking for more could bring matches beyond the limit, and the cursor would already
// have passed them. A page shorter than the limit therefore means the end was reached.
StatementsPage FindStatements(server::lrs::StatementStore& store, const ClassLists& classes,
                              const StatementSearch& search, int limit, std::optional<std::int64_t> cursor) {
    StatementsPage page;
    // The store is asked for as many as are still missing, so its cursor stops exactly after the last row taken.
    while (static_cast<int>(page.rows.size()) < limit) {
        const int missing = limit - static_cast<int>(page.rows.size());
        server::lrs::StatementFilter filter;
        filter.verbId = search.verbId;
        filter.sinceMillis = search.sinceMillis;
        filter.untilMillis = search.untilMillis;
        filter.limit = std::max(missing, 1);
        filter.cursor = cursor;
        const server::lrs::StatementPage stored = store.Query(filter);
        for (const std::string& text : stored.statements) {
            const Json statement = Json::parse(text, nullptr, false);
            // Text that does not parse is passed over; parsing is told not to throw, so one such
            // record does not end the search.
            if (statement.is_discarded()) {
                continue;
            }
            Json row = StatementRow(statement, classes);
            if (Matches(row, search)) {
                page.rows.push_back(std::move(row));
            }
        }
        cursor = stored.nextCursor;
        if (!cursor) {
            break;
        }
    }
    page.next = cursor;
    return page;
}

// Walks the matching statements once, gathering three tallies, then turns them into JSON. Class,
// pupil and dates narrow the charts; the search's verb and episode are put aside.
Json StatementCharts(server::lrs::StatementStore& store, const ClassLists& classes, const StatementSearch& search) {
    StatementSearch wide = search; // each chart picks its own verbs and episodes
    wide.verbId.reset();
    wide.episode.reset();
    std::map<int, std::map<std::string, int>> answers;                // question → choice → answers
    std::map<std::string, std::map<int, std::set<std::string>>> done; // class → episode → pupils
    std::map<std::string, int> perDay;
    Scan(store, wide, true, server::lrs::StatementStore::PAGE_SIZE, std::nullopt, [&](const std::string& text) {
        const Json statement = Json::parse(text, nullptr, false);
        if (statement.is_discarded()) {
            // True means "go on" to Scan. Returning false for a skipped statement would end the
            // walk there and leave later ones uncounted.
            return true;
        }
        const Json row = StatementRow(statement, classes);
        if (!Matches(row, wide)) {
            return true;
        }
        // The first ten characters of the stored time are its date, so "2024-03-05T14:20:00Z"
        // counts for "2024-03-05". The map keeps these keys sorted, which puts the days in date
        // order.
        perDay[row["stored"].get<std::string>().substr(0, 10)] += 1;
        const std::string verbId = row["verbId"].get<std::string>();
        if (verbId == SCORED_VERB) {
            auto question = NumberOf(Extension(statement, "question_id"));
            const std::string objectId = row["objectId"].get<std::string>();
            // Statements without a usable question_id may still name the question at the end of
            // the object's id: "question/id=4" gives 4. The tail after the last equals sign must
            // be a number throughout.
            if (!question && objectId.find("question/id=") != std::string::npos) {
                const std::string tail = objectId.substr(objectId.rfind('=') + 1);
                long long number = 0;
                const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), number);
                if (error == std::errc() && end == tail.data() + tail.size()) {
                    question = number;
                }
            }
            if (question && *question >= 1 && *question <= QUESTIONS) {
                const auto choice = NumberOf(Extension(statement, "choice_id"));
                // Answers are grouped by choice id, or by the response text where there is none.
                // Both share one map, so a response reading "2" is counted together with choice 2.
                const std::string key = choice ? std::to_string(*choice) : row["response"].get<std::string>();
                answers[static_cast<int>(*question)][key] += 1;
            }
        } else if (verbId == TERMINATED_VERB && row["episode"].is_number_integer()) {
            // A set of names, so a pupil who ends the same episode three times counts once. Pupils
            // are told apart by name within a class.
            done[row["class"].get<std::string>()][row["episode"].get<int>()].insert(row["pupil"].get<std::string>());
        }
        return true;
    });
    Json questions = Json::array();
    for (int q = 1; q <= QUESTIONS; ++q) {
        int total = 0;
        Json choices = Json::object();
        // Indexing makes an empty entry for a question nobody answered, so the list has all seven
        // questions, some with 0 answers.
        for (const auto& [choice, count] : answers[q]) {
            choices[choice] = count;
            total += count;
        }
        questions.push_back(Json{{"question", q}, {"answers", total}, {"choices", choices}});
    }
    // The episodes of all classes are gathered first, so that each class reports the same columns,
    // with 0 where none of its pupils finished.
    std::set<int> episodes;
    for (const auto& [className, byEpisode] : done) {
        for (const auto& [episode, pupils] : byEpisode) {
            episodes.insert(episode);
        }
    }
    Json classesJson = Json::array();
    std::set<std::string> classNames;
    for (const auto& [name, count] : classes.pupilsByClass) {
        if (!search.className || *search.className == name) {
            classNames.insert(name);
        }
    }
    // Classes from the lists appear even with nothing completed. This adds those found only in
    // statements, such as the empty class name of pupils who match no account; they report 0
    // pupils unless the lists hold that name too.
    for (const auto& [name, byEpisode] : done) {
        classNames.insert(name);
    }
    for (const std::string& name : classNames) {
        Json completed = Json::object();
        for (int episode : episodes) {
            std::size_t pupils = 0;
            if (const auto byClass = done.find(name); byClass != done.end()) {
                const auto byEpisode = byClass->second.find(episode);
                pupils = byEpisode != byClass->second.end() ? byEpisode->second.size() : 0;
            }
            completed[std::to_string(episode)] = pupils;
        }
        const auto known = classes.pupilsByClass.find(name);
        classesJson.push_back(Json{{"class", name},
                                   {"pupils", known == classes.pupilsByClass.end() ? 0 : known->second},
                                   {"completed", completed}});
    }
    Json activity = Json::array();
    for (const auto& [day, count] : perDay) {
        activity.push_back(Json{{"date", day}, {"statements", count}});
    }
    return Json{{"questions", questions},
                {"episodes", Json{{"episodes", Json(episodes)}, {"classes", classesJson}}},
                {"activity", activity}};
}

namespace {

// A download written page by page as the store gives them: nothing is held beyond one page.
class ExportStream : public WebStream {
public:
    ExportStream(std::function<server::lrs::StatementStore*()> store, ClassLists classes, StatementSearch search,
                 bool csv)
        : store_(std::move(store)), classes_(std::move(classes)), search_(std::move(search)), csv_(csv) {}

    // The callback can be ignored because Take never leaves the reader waiting: it returns some
    // text or sets `ended`.
    void OnMore(std::function<void()>) override {}

    // Gives the next piece of the download, continuing from cursor_ as the last call left it. The
    // lock keeps two calls from reading or moving that position at once.
    std::string Take(bool& ended) override {
        std::lock_guard lock(mutex_);
        // The header goes out with the first piece, so a CSV without matching statements still has
        // its heading line.
        std::string out = csv_ && !started_ ? server::lrs::STATEMENT_CSV_HEADER : "";
        // Pages without a matching statement are passed over at once; the server waits only when told to.
        for (;;) {
            server::lrs::StatementStore* store = store_();
            // An empty cursor_ stands both for "not begun" and for "finished"; started_ tells them
            // apart. The store is asked for anew on each round, and the download ends early if it
            // is gone by then.
            if (store == nullptr || (started_ && !cursor_)) {
                ended = true;
                return out;
            }
            started_ = true;
            server::lrs::StatementFilter filter;
            filter.verbId = search_.verbId;
            filter.sinceMillis = search_.sinceMillis;
            filter.untilMillis = search_.untilMillis;
            filter.ascending = true;
            filter.cursor = cursor_;
            const server::lrs::StatementPage page = store->Query(filter);
            for (const std::string& text : page.statements) {
                const Json statement = Json::parse(text, nullptr, false);
                if (statement.is_discarded() || !Matches(StatementRow(statement, classes_), search_)) {
                    continue;
                }
                out += csv_ ? server::lrs::StatementCsvRow(text) : text + "\n";
            }
            cursor_ = page.nextCursor;
            if (!cursor_) {
                ended = true;
                return out;
            }
            if (!out.empty()) {
                return out;
            }
        }
    }

    std::string IdleText() override { return {}; }

private:
    std::function<server::lrs::StatementStore*()> store_;
    ClassLists classes_;
    StatementSearch search_;
    bool csv_;
    std::mutex mutex_;
    bool started_ = false;
    std::optional<std::int64_t> cursor_;
};

} // namespace

ApiResource StatementsResource(std::function<server::lrs::StatementStore*()> store,
                               std::function<server::lrs::AccountBook*()> book) {
    ApiResource resource;
    // The handler keeps its own copies of both functions, as it is called after this function has
    // returned.
    resource.handle = [store, book](ApiCall& call) -> ApiReply {
        if (call.method != "GET") {
            return ApiReply::Error(405, "use GET");
        }
        server::lrs::StatementStore* statements = store ? store() : nullptr;
        if (statements == nullptr) {
            return ApiReply::Error(503, "the learning record store is not running");
        }
        Json fields = Json::object();
        const auto search = SearchOf(call.query, fields);
        const auto limit = call.QueryNumber("limit", DEFAULT_PAGE, 1, MOST_PER_PAGE);
        const auto cursor = call.QueryNumber("cursor", 0, 0, INT64_MAX);
        if (!limit) {
            fields["limit"] = "a page holds 1 to 500 statements";
        }
        if (!cursor) {
            fields["cursor"] = "not a page of this table";
        }
        if (!search || !limit || !cursor) {
            return ApiReply::Invalid("the search is not understood", fields);
        }
        server::lrs::AccountBook* accounts = book ? book() : nullptr;
        // Without an account book the lists are empty: rows then take the pupil's name from the
        // statement and have no class, so a search by class finds nothing.
        const ClassLists classes = accounts != nullptr ? ClassLists::Of(*accounts) : ClassLists{};
        if (call.path.empty()) {
            // Cursor 0, the default, stands for the first page and is passed on as "no cursor".
            const auto page = FindStatements(*statements, classes, *search, static_cast<int>(*limit),
                                             *cursor > 0 ? std::optional<std::int64_t>(*cursor) : std::nullopt);
            return ApiReply::Ok(Json{{"statements", page.rows}, {"next", OrNull(page.next)}});
        }
        if (call.path.size() == 1 && call.path[0] == "charts") {
            return ApiReply::Ok(StatementCharts(*statements, classes, *search));
        }
        if (call.path.size() == 1 && call.path[0] == "export") {
            const auto format = call.query.count("format") ? call.query.at("format") : std::string("csv");
            if (format != "csv" && format != "jsonl") {
                return ApiReply::Invalid("the search is not understood", Json{{"format", "csv or jsonl"}});
            }
            const bool csv = format == "csv";
            platform::LogInfo("Web: statements downloaded as " + format + " [" + call.session->teacher + "]");
            WebResponse response;
            response.headers.emplace_back("Content-Type", csv ? "text/csv; charset=utf-8" : "application/x-ndjson");
            response.headers.emplace_back("Content-Disposition", std::string("attachment; filename=\"statements.") +
                                                                     (csv ? "csv" : "jsonl") + "\"");
            // The stream gets the store function, not the pointer fetched above, because it is
            // read after this handler has returned and the store may have stopped by then.
            response.stream = std::make_shared<ExportStream>(store, classes, *search, csv);
            ApiReply reply;
            reply.raw = std::move(response);
            return reply;
        }
        return ApiReply::Error(404, "no such part of the statements");
    };
    return resource;
}

} // namespace server::web::api
