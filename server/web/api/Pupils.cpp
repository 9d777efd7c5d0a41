/*
 * Answers a signed-in teacher's class-list calls from the login gate's account book.
 * PupilsResource builds one handler that tries the routes in order: list, add, import, then the
 * calls on one named pupil. Adding and importing also need the statement store, the link and the
 * mail domain, while the other calls work with the book alone. The handler keeps nothing between
 * calls but its copy of the options; the book and the store are asked for again on each call.
 */
#include "server/web/api/Pupils.h"

#include "platform/Log.h"
#include "server/lrs/ClassList.h"
#include "server/lrs/LrsAccounts.h"

#include <algorithm>
#include <set>
#include <sodium.h>
#include <sstream>

namespace server::web::api {

namespace {

using server::lrs::Account;
using server::lrs::AddPupilOutcome;
using server::lrs::Role;

constexpr long long DEFAULT_PAGE = 100;
constexpr long long MOST_PAGE = 500;
// Compared with std::string::size(), so it counts bytes: a class name with accented letters
// reaches it with fewer than 64 characters.
constexpr std::size_t MOST_CLASS = 64;

// A missing key, a value that is not a string and a body that is not an object all give the empty
// string, so callers have one case to test. The order matters: operator[] on a const Json requires
// that the key exists.
std::string TextOf(const Json& body, const char* key) {
    return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>()
                                                                           : std::string();
}

// Which field a refusal of the accounts is about.
const char* FieldOf(const std::string& problem) {
    // Goes by the wording of the message: whatever does not contain "password" is put at the name
    // field. Rewording the refusals of the accounts can therefore move an error to the other
    // input.
    return problem.find("password") != std::string::npos ? "password" : "name";
}

// Goes through the whole book, filters and sorts, and only then cuts out the page, so "total" is
// the number of pupils that match the class and not the number of rows sent.
ApiReply List(server::lrs::AccountBook& book, const ApiCall& call) {
    ApiReply refusal;
    const auto asked = QueryPage(call, DEFAULT_PAGE, MOST_PAGE, refusal);
    if (!asked) {
        return refusal;
    }
    const long long offset = asked->offset;
    const long long limit = asked->limit;
    const auto wanted = call.query.find("class");
    std::vector<Account> pupils;
    std::set<std::string> classes;
    for (Account& account : book.List()) {
        if (account.role != Role::Pupil) {
            continue;
        }
        // Noted before the filter, so the pages can offer every class even while one is chosen,
        // and before the move below, which empties the account.
        classes.insert(account.className);
        if (wanted == call.query.end() || wanted->second == account.className) {
            pupils.push_back(std::move(account));
        }
    }
    // Sorting by class and then name gives the pages a fixed order, so that following one offset
    // with the next neither repeats nor skips a pupil while the book stays the same.
    std::sort(pupils.begin(), pupils.end(), [](const Account& a, const Account& b) {
        return std::tie(a.className, a.name) < std::tie(b.className, b.name);
    });
    Json page = Json::array();
    // With 250 matching pupils, offset 200 and limit 100, this runs from index 200 to 249 and
    // sends 50 rows. An offset at or past the end gives an empty page, not an error.
    for (std::size_t i = static_cast<std::size_t>(offset);
         i < pupils.size() && page.size() < static_cast<std::size_t>(limit); ++i) {
        page.push_back(Json{{"name", pupils[i].name}, {"class", pupils[i].className}});
    }
    return ApiReply::Ok(Json{{"pupils", std::move(page)},
                             {"total", pupils.size()},
                             {"offset", offset},
                             {"limit", limit},
                             {"classes", Json(std::vector<std::string>(classes.begin(), classes.end()))}});
}

} // namespace

std::string NewPupilPassword() {
    static constexpr char LETTERS[] = "abcdefghjkmnpqrstuvwxyz23456789"; // no i, l, o, 0, 1
    std::string password;
    for (int i = 0; i < 8; ++i) {
        if (i == 4) {
            password += '-';
        }
        // sizeof counts the closing zero byte, so 1 is taken off: 31 characters, indexes 0 to 30.
        // randombytes_uniform picks each equally often, which a plain remainder of a random number
        // would not.
        password += LETTERS[randombytes_uniform(sizeof LETTERS - 1)];
    }
    return password;
}

ApiResource PupilsResource(PupilsOptions options) {
    ApiResource resource;
    // Reads call.session without a test, so it may run only for a signed-in call; publicMethods is
    // left unset here, unlike in the session resource.
    resource.handle = [options](ApiCall& call) -> ApiReply {
        if (!options.loginGate) {
            return ApiReply::Error(503, "this server keeps no accounts");
        }
        server::lrs::AccountBook& book = options.loginGate->Book();
        const std::string& teacher = call.session->teacher;
        const auto& path = call.path;
        if (path.empty() && call.method == "GET") {
            return List(book, call);
        }
        // The two routes that create accounts. Both dereference the store further down, so the
        // check that follows has to come before them.
        const bool makes = (path.empty() && call.method == "POST") ||
                           (path.size() == 1 && path[0] == "import" && call.method == "POST");
        server::lrs::StatementStore* store = options.statements ? options.statements() : nullptr;
        if (makes && (store == nullptr || options.larkmoorLink.empty() || options.mailDomain.empty())) {
            return ApiReply::Error(503, "pupils can be added once the server is started with --settings FILE "
                                        "(larkmoorLink and playerMailDomain)");
        }
        if (path.empty() && call.method == "POST") {
            Account account;
            account.name = TextOf(call.body, "name");
            account.className = TextOf(call.body, "class");
            const std::string password = TextOf(call.body, "password");
            // Checked before AddAccount, so a class name that is too long leaves nothing stored.
            if (account.className.size() > MOST_CLASS) {
                return ApiReply::Invalid("The class name is too long.", Json{{"class", "check.long"}});
            }
            std::string problem;
            const auto outcome = server::lrs::AddAccount(*store, book, account, password, options.larkmoorLink,
                                                         options.mailDomain, false, &problem);
            if (outcome == AddPupilOutcome::AlreadyRegistered) {
                return ApiReply::Invalid("There is an account with this name.", Json{{"name", "check.nameTaken"}});
            }
            // The refusal's own text serves twice, as the message of the reply and as the note at
            // the field FieldOf picks.
            if (outcome == AddPupilOutcome::Invalid) {
                return ApiReply::Invalid(problem, Json{{FieldOf(problem), problem}});
            }
            // Whatever is neither a refusal handled above nor Added counts as a failure of the
            // server, hence 500 and not a field error.
            if (outcome != AddPupilOutcome::Added) {
                return ApiReply::Error(500, "the account could not be stored: " + problem);
            }
            platform::LogInfo("Web: " + teacher + " added the pupil " + account.name);
            ApiReply reply = ApiReply::Ok(Json{{"name", account.name}, {"class", account.className}});
            reply.status = 201;
            return reply;
        }
        if (path.size() == 1 && path[0] == "import" && call.method == "POST") {
            const std::string csv = TextOf(call.body, "csv");
            if (csv.empty()) {
                return ApiReply::Invalid("The class list is empty.", Json{{"csv", "check.csvEmpty"}});
            }
            std::istringstream in(csv);
            std::size_t imported = 0;
            // A refused row does not fail the call: the reply is still a success, with the number
            // of accounts made and, for each refused row, its line, name and reason.
            const auto refused =
                server::lrs::ImportPupils(in, *store, book, options.larkmoorLink, options.mailDomain, &imported);
            Json rows = Json::array();
            for (const auto& row : refused) {
                rows.push_back(Json{{"line", row.line}, {"name", row.name}, {"reason", row.reason}});
            }
            platform::LogInfo("Web: " + teacher + " imported a class list: " + std::to_string(imported) +
                              " accounts, " + std::to_string(refused.size()) + " rows refused");
            return ApiReply::Ok(Json{{"imported", imported}, {"refused", std::move(rows)}});
        }
        // From here on path[0] is a pupil's name, so the empty path has to be turned away first.
        // This also catches other methods on the list itself, such as PUT.
        if (path.empty() || path.size() > 2) {
            return ApiReply::Error(405, "use GET or POST");
        }
        const auto account = book.ByName(path[0]);
        // A teacher's account is not a class list's to change.
        if (!account || account->role != Role::Pupil) {
            // A name that does not exist and a teacher's name get the same answer.
            return ApiReply::Error(404, "no pupil with this name");
        }
        if (path.size() == 2 && path[1] == "password" && call.method == "POST") {
            const std::string password = NewPupilPassword();
            // The new password goes into the reply only after the book has taken it, so a teacher
            // is not shown one that does not work. The log line names the pupil but leaves the
            // password out.
            if (!book.SetPassword(account->name, password)) {
                return ApiReply::Error(500, "the password could not be changed");
            }
            platform::LogInfo("Web: " + teacher + " gave " + account->name + " a new password");
            return ApiReply::Ok(Json{{"name", account->name}, {"password", password}});
        }
        if (path.size() == 1 && call.method == "DELETE") {
            if (!book.Remove(account->name)) {
                return ApiReply::Error(500, "the account could not be removed");
            }
            platform::LogInfo("Web: " + teacher + " removed the pupil " + account->name);
            return ApiReply::NoContent();
        }
        return ApiReply::Error(405, "use POST .../password or DELETE");
    };
    return resource;
}

} // namespace server::web::api
