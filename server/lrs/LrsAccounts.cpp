/*
 * Keeps login accounts in a database table with Argon2id hashes, and guards the login and the
 * rights that follow from it. Accounts come in through AddAccount, which also sees to it that the
 * statement store holds a registered statement, or through MigrateClearPasswords, which hashes
 * passwords found in statements into the book and strips them from the store. LoginGate checks a
 * typed password against the book, counts failures per account and per address, and gives out a
 * session token that MayHostRooms and TeacherOf look up later. Its counters and sessions are held
 * in memory under one mutex, so a restart forgets them.
 */
#include "server/lrs/LrsAccounts.h"

#include "platform/Log.h"
#include "platform/Url.h"
#include "platform/Uuid.h"
#include "server/lrs/SqlDatabase.h"
#include "server/lrs/StatementRules.h"
#include "server/lrs/StatementStore.h"
#include "server/lrs/StoreSchema.h"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sodium.h>
#include <sstream>
#include <sys/stat.h>

namespace server::lrs {

using Json = nlohmann::ordered_json;
using platform::LogError;
using platform::LogInfo;
using platform::LogWarning;

namespace {

// Argon2id at OWASP's smallest recommended cost (19 MiB, two passes): a class logging in at once stays quick, an
// offline guess stays expensive.
constexpr unsigned long long HASH_OPS = 2;
// Each running hash or check takes this much memory: thirty logins at the same moment need about
// 570 MiB.
constexpr std::size_t HASH_MEMORY = 19 * 1024 * 1024;
// Enforced in HashPassword and VerifyPassword as well as in AccountProblem, so an overlong text is
// not hashed whichever way it comes in.
constexpr std::size_t MAX_PASSWORD_BYTES = 256;
constexpr std::size_t MAX_TRACKED = 10000; // failure counters kept at most, the oldest go first

// sodium_init gives 0 the first time, 1 when the library is already initialised and -1 on failure,
// hence the >= 0. The static local runs it once, even when several threads arrive together.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// These words are stored in the role column and compared in ReadAccount and HasTeachers, and List
// sorts by them, so changing one means changing the stored rows too.
const char* RoleText(Role role) {
    return role == Role::Teacher ? "teacher" : "pupil";
}

// The order matters: ReadAccount takes the first five columns by position, and FindBy takes the
// hash as the sixth.
constexpr const char* ACCOUNT_COLUMNS = "name, mbox, role, class, password_key, hash";

Account ReadAccount(const SqlRow& row) {
    Account account;
    account.name = TextOf(row[0]).value_or("");
    account.mbox = TextOf(row[1]).value_or("");
    // Anything but this exact word, NULL included, is read as a pupil, so an odd value in the
    // column does not make a teacher.
    account.role = TextOf(row[2]) == "teacher" ? Role::Teacher : Role::Pupil;
    account.className = TextOf(row[3]).value_or("");
    account.passwordKey = TextOf(row[4]).value_or("");
    return account;
}

// Version 1: the table as accounts.sqlite has always had it.
constexpr const char* ACCOUNTS_STEP_ONE =
    "CREATE TABLE IF NOT EXISTS accounts (name TEXT PRIMARY KEY, mbox TEXT NOT NULL UNIQUE, role TEXT NOT NULL, "
    "class TEXT NOT NULL, password_key TEXT NOT NULL, hash TEXT NOT NULL)";

// The extension keys of a registered statement that hold a password: the store's key (larkmoorLink + "password")
// and the legacy one both end in "password".
std::vector<std::string> PasswordKeys(const Json& statement) {
    std::vector<std::string> keys;
    // The contains checks must come before each access, because operator[] on a const Json
    // requires the key to exist.
    if (!statement.contains("context") || !statement["context"].is_object() ||
        !statement["context"].contains("extensions") || !statement["context"]["extensions"].is_object()) {
        return keys;
    }
    for (const auto& [key, value] : statement["context"]["extensions"].items()) {
        // The length test keeps key.size() - 8 from wrapping round on short keys. A key of 20
        // characters is compared from position 12 to its end.
        if (value.is_string() && key.size() >= 8 && key.compare(key.size() - 8, 8, "password") == 0) {
            keys.push_back(key);
        }
    }
    return keys;
}

// Expects keys that PasswordKeys found in this same statement, which means that context and
// extensions exist. Objects left empty are removed from the inside out, so neither an empty
// extensions nor an empty context stays behind.
void RemoveKeys(Json& statement, const std::vector<std::string>& keys) {
    Json& extensions = statement["context"]["extensions"];
    for (const std::string& key : keys) {
        extensions.erase(key);
    }
    if (extensions.empty()) {
        statement["context"].erase("extensions");
    }
    if (statement["context"].empty()) {
        statement.erase("context");
    }
}

// Splits at & and = before decoding, so an encoded %26 or %3D stays part of its value. A part
// without = gets an empty value, and repeated names are all kept.
std::multimap<std::string, std::string> QueryOf(const std::string& target) {
    std::multimap<std::string, std::string> query;
    const auto question = target.find('?');
    if (question == std::string::npos) {
        return query;
    }
    std::stringstream parts(target.substr(question + 1));
    std::string part;
    while (std::getline(parts, part, '&')) {
        const auto equals = part.find('=');
        query.emplace(platform::PercentDecode(part.substr(0, equals), true),
                      equals == std::string::npos ? std::string()
                                                  : platform::PercentDecode(part.substr(equals + 1), true));
    }
    return query;
}

// Looks the name up in lower case, so it relies on lower-case keys in the request's headers. A
// missing header and an empty one look the same to the caller.
std::string Header(const LrsRequest& request, std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto it = request.headers.find(name);
    return it == request.headers.end() ? std::string() : it->second;
}

LrsResponse JsonAnswer(int status, std::string body) {
    LrsResponse response;
    response.status = status;
    response.body = std::move(body);
    response.headers.emplace_back("Content-Type", "application/json");
    response.headers.emplace_back("X-Experience-API-Version", "1.0.3");
    return response;
}

} // namespace

// Gives two characters per byte, the high half first: 32 bytes make 64 characters, and the byte
// 0x3f becomes "3f".
std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    if (SodiumReady()) {
        randombytes_buf(random.data(), random.size());
    } else {
        std::ifstream("/dev/urandom", std::ios::binary).read(reinterpret_cast<char*>(random.data()), bytes);
    }
    constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    for (unsigned char byte : random) {
        out += HEX[byte >> 4];
        out += HEX[byte & 0xF];
    }
    return out;
}

// Returns the stored credential, or makes and stores one when the file does not exist. Empty means
// that the file is malformed or could not be written, and the reason is in the log.
std::optional<LrsCredential> LoadOrCreateCredential(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / CREDENTIAL_FILE;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const Json document = Json::parse(text.str(), nullptr, false);
        // A malformed file is reported and left as it is. Making a new key in its place would shut
        // out clients that still use the old one.
        if (document.is_discarded() || !document.is_object() || !document.contains("user") ||
            !document.contains("key") || !document["user"].is_string() || !document["key"].is_string() ||
            document["user"].get<std::string>().empty() || document["key"].get<std::string>().empty()) {
            LogError("LRS: credential file is malformed [" + file.string() + "]");
            return std::nullopt;
        }
        return LrsCredential{document["user"].get<std::string>(), document["key"].get<std::string>()};
    }
    std::filesystem::create_directories(dataFolder, error);
    const LrsCredential credential{RandomHex(32), RandomHex(32)};
    const Json document = {{"user", credential.user}, {"key", credential.key}};
    {
        // Created empty and closed to the group and others before the key is written into it.
        std::ofstream create(file);
        if (!create) {
            LogError("LRS: credential file could not be written [" + file.string() + "]");
            return std::nullopt;
        }
    }
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    std::ofstream out(file, std::ios::trunc);
    out << document.dump(2) << '\n';
    if (!out) {
        LogError("LRS: credential file could not be written [" + file.string() + "]");
        return std::nullopt;
    }
    LogInfo("LRS: made a new credential [" + file.string() + "]");
    return credential;
}

// An empty string means failure, so callers test for it before storing. The returned text carries
// the algorithm, the cost and a random salt: hashing one password twice gives two different texts,
// and raising the cost later leaves older hashes usable.
std::string HashPassword(const std::string& password) {
    if (!SodiumReady() || password.size() > MAX_PASSWORD_BYTES) {
        return {};
    }
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), HASH_OPS, HASH_MEMORY,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        LogError("Accounts: a password could not be hashed (out of memory)");
        return {};
    }
    return hash;
}

// The cost and the salt are read back from the hash itself, so this does not depend on the
// constants above. The same length bound as in HashPassword applies.
bool VerifyPassword(const std::string& hash, const std::string& password) {
    if (!SodiumReady() || hash.empty() || password.size() > MAX_PASSWORD_BYTES) {
        return false;
    }
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

Json RegisteredStatement(const std::string& name, const std::string& password, const std::string& larkmoorLink,
                         const std::string& mailDomain) {
    Json statement;
    statement["id"] = platform::NewUuid();
    statement["actor"] = {{"objectType", "Agent"}, {"name", name}, {"mbox", "mailto:" + name + "@" + mailDomain}};
    statement["verb"] = {{"id", REGISTERED_VERB}, {"display", {{"en-US", "registered"}}}};
    statement["object"] = {{"objectType", "Activity"},
                           {"id", larkmoorLink + "account"},
                           {"definition", {{"name", {{"en-US", "Account"}}}}}};
    // AddAccount passes an empty password, so the statement it stores has no context and no
    // password in it.
    if (!password.empty()) {
        statement["context"] = {{"extensions", {{larkmoorLink + "password", password}}}};
    }
    statement["timestamp"] = FormatTimestamp(NowMillis());
    return statement;
}

std::optional<std::string> AccountProblem(const std::string& name, const std::string& password) {
    // The name becomes the mailbox part before the @, and MigrateClearPasswords gets it back by
    // cutting at the first @, so a name must not contain one. The limit counts bytes: 64 letters
    // outside ASCII are too long in UTF-8.
    if (name.empty() || name.size() > 64 || name.find_first_of(" \t\r\n@\"\\,;:/<>") != std::string::npos) {
        return "the name needs letters without blanks, quotes, commas or an at sign (at most 64)";
    }
    if (password.empty()) {
        return "the password is empty";
    }
    if (password.size() > MAX_PASSWORD_BYTES) {
        return "the password is longer than 256 bytes";
    }
    if (password.find_first_of(" \t\r\n") != std::string::npos) {
        return "the password has blanks, which the login removes";
    }
    return std::nullopt;
}

// Returns a book only when the database is open, set up and at the current schema; any failure on
// the way gives null.
std::unique_ptr<AccountBook> AccountBook::Open(const std::filesystem::path& file) {
    std::unique_ptr<SqlDatabase> db = OpenDatabase(file.string(), "Accounts");
    if (!db) {
        return nullptr;
    }
    // A replaced hash is overwritten in the file, not left in a free page.
    if (db->Dialect() == SqlDialect::Sqlite && !db->RunScript("PRAGMA secure_delete=ON")) {
        return nullptr;
    }
    const std::vector<SchemaStep> steps = {[](SqlDatabase& at) { return at.RunScript(ACCOUNTS_STEP_ONE); }};
    if (!MigrateSchema(*db, "accounts_schema", steps, "Accounts")) {
        return nullptr;
    }
    return std::unique_ptr<AccountBook>(new AccountBook(std::move(db)));
}

// With PostgreSQL the accounts share the database of the statement store, and its URI is passed
// through as a path for Open to turn back into text. Otherwise they have a file of their own in
// the data folder.
std::filesystem::path AccountsLocation(const std::filesystem::path& dataFolder, const std::string& store) {
    return IsPostgresqlUri(store) ? std::filesystem::path(store) : dataFolder / ACCOUNTS_FILE;
}

AccountBook::AccountBook(std::unique_ptr<SqlDatabase> db) : db_(std::move(db)) {}

// Defined here because destroying the unique_ptr needs SqlDatabase as a complete type.
AccountBook::~AccountBook() = default;

// Adds the account or replaces the whole row of that name, role and class included, so a caller
// that changes one field must pass the others as they were. The conflict clause covers the name
// alone: a mailbox already held by another name makes the insert fail.
bool AccountBook::Set(const Account& account, const std::string& password) {
    const std::string hash = HashPassword(password);
    if (hash.empty()) {
        return false;
    }
    // One statement, so two servers setting one account at once leave one whole row.
    if (!db_->Run("INSERT INTO accounts (name, mbox, role, class, password_key, hash) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                  "ON CONFLICT (name) DO UPDATE SET mbox = excluded.mbox, role = excluded.role, "
                  "class = excluded.class, password_key = excluded.password_key, hash = excluded.hash",
                  {account.name, account.mbox, std::string(RoleText(account.role)), account.className,
                   account.passwordKey, hash})) {
        LogError("Accounts: account could not be stored [" + account.name + "]");
        return false;
    }
    return true;
}

// An UPDATE that matches no row still succeeds as SQL, so the returned name is what shows that the
// account exists. Role, class and mailbox stay untouched, unlike with Set.
bool AccountBook::SetPassword(const std::string& name, const std::string& password) {
    const std::string hash = HashPassword(password);
    if (hash.empty()) {
        return false;
    }
    std::vector<SqlRow> changed;
    return db_->Run("UPDATE accounts SET hash = ?1 WHERE name = ?2 RETURNING name", {hash, name}, &changed) &&
           changed.size() == 1;
}

// As in SetPassword, the returned row tells a removed account from a name that was not there.
bool AccountBook::Remove(const std::string& name) {
    std::vector<SqlRow> removed;
    return db_->Run("DELETE FROM accounts WHERE name = ?1 RETURNING name", {name}, &removed) && removed.size() == 1;
}

// Fetches the account and, when hash is not null, its hash from the same row. ReadAccount leaves
// the hash out, so code that passes accounts around does not carry it. On no match hash is left
// unchanged.
std::optional<Account> AccountBook::FindBy(const char* column, const std::string& value, std::string* hash) {
    // `column` is one of this file's own names, never outside input.
    const std::string sql = std::string("SELECT ") + ACCOUNT_COLUMNS + " FROM accounts WHERE " + column + " = ?1";
    std::vector<SqlRow> rows;
    if (!db_->Run(sql, {value}, &rows) || rows.empty()) {
        return std::nullopt;
    }
    if (hash != nullptr) {
        *hash = TextOf(rows[0][5]).value_or("");
    }
    return ReadAccount(rows[0]);
}

std::optional<Account> AccountBook::ByName(const std::string& name) {
    return FindBy("name", name, nullptr);
}

std::optional<Account> AccountBook::ByMbox(const std::string& mbox) {
    return FindBy("mbox", mbox, nullptr);
}

std::vector<Account> AccountBook::List() {
    std::vector<SqlRow> rows;
    // Descending order puts "teacher" before "pupil". The hash is not selected, which works
    // because ReadAccount stops at the fifth column.
    db_->Run("SELECT name, mbox, role, class, password_key FROM accounts ORDER BY role DESC, class, name", {}, &rows);
    std::vector<Account> accounts;
    accounts.reserve(rows.size());
    for (const SqlRow& row : rows) {
        accounts.push_back(ReadAccount(row));
    }
    return accounts;
}

bool AccountBook::Verify(const std::string& mbox, const std::string& password) {
    std::string hash;
    if (!FindBy("mbox", mbox, &hash)) {
        return false;
    }
    return VerifyPassword(hash, password);
}

bool AccountBook::HasTeachers() {
    std::vector<SqlRow> rows;
    return db_->Run("SELECT 1 FROM accounts WHERE role = 'teacher' LIMIT 1", {}, &rows) && !rows.empty();
}

// Checks the input, then stores the registered statement, then the account. If the last step
// fails, a second try finds the statement already there and does not add another. The outcome
// tells the caller what happened, and problem, when given, holds the reason for a refusal.
AddPupilOutcome AddAccount(StatementStore& store, AccountBook& book, const Account& given, const std::string& password,
                           const std::string& larkmoorLink, const std::string& mailDomain, bool update,
                           std::string* problem) {
    auto refuse = [&](AddPupilOutcome outcome, const std::string& why) {
        if (problem != nullptr) {
            *problem = why;
        }
        return outcome;
    };
    if (auto why = AccountProblem(given.name, password)) {
        return refuse(AddPupilOutcome::Invalid, *why);
    }
    Account account = given;
    // Whatever mailbox the caller gave is replaced by the one made from name and domain, which is
    // the form RegisteredStatement writes, so the query below and the login look for the same
    // actor.
    account.mbox = "mailto:" + account.name + "@" + mailDomain;
    if (account.passwordKey.empty()) {
        account.passwordKey = larkmoorLink + "password";
    }
    const std::optional<Account> existing = book.ByName(account.name);
    // Without update an existing account is refused before anything is written, so its password
    // and role stay as they are.
    if (existing && !update) {
        return refuse(AddPupilOutcome::AlreadyRegistered, "the account exists already");
    }
    StatementFilter filter;
    filter.agentMbox = account.mbox;
    filter.verbId = REGISTERED_VERB;
    // One hit is enough to know that the statement exists.
    filter.limit = 1;
    if (store.Query(filter).statements.empty()) {
        const Json statement = RegisteredStatement(account.name, "", larkmoorLink, mailDomain);
        if (auto invalid = CheckStatement(statement)) {
            return refuse(AddPupilOutcome::Invalid, "the account statement is not valid: " + *invalid);
        }
        const Json authority = {{"objectType", "Agent"},
                                {"account", {{"homePage", AUTHORITY_HOME_PAGE}, {"name", "larkmoor-server"}}}};
        if (store.Insert({statement}, authority, NowMillis()).outcome != InsertOutcome::Stored) {
            return refuse(AddPupilOutcome::Failed, "the account statement could not be stored");
        }
    }
    if (!book.Set(account, password)) {
        return refuse(AddPupilOutcome::Failed, "the account could not be stored");
    }
    LogInfo(std::string("Accounts: ") + (existing ? "updated the " : "added the ") + RoleText(account.role) + " " +
            account.name);
    return existing ? AddPupilOutcome::Updated : AddPupilOutcome::Added;
}

// Returns the number of statements rewritten, or -1 as soon as a write fails. Running it again
// after that carries on where it stopped, since rewritten statements have no password key left and
// are passed over. With onlyMbox set it handles one mailbox, as Answer does during a login.
int MigrateClearPasswords(StatementStore& store, AccountBook& book, const std::optional<std::string>& onlyMbox) {
    int rewritten = 0;
    StatementFilter filter;
    filter.verbId = REGISTERED_VERB;
    filter.agentMbox = onlyMbox;
    for (;;) {
        const StatementPage page = store.Query(filter);
        for (const std::string& text : page.statements) {
            Json statement = Json::parse(text, nullptr, false);
            if (statement.is_discarded() || !statement.is_object() || !statement.contains("id")) {
                continue;
            }
            const std::vector<std::string> keys = PasswordKeys(statement);
            if (keys.empty()) {
                continue;
            }
            const Json& actor = statement["actor"];
            const std::string mbox = actor.value("mbox", std::string());
            const auto at = mbox.find('@');
            if (mbox.rfind("mailto:", 0) == 0 && at != std::string::npos && !book.ByMbox(mbox)) {
                // Newest first: the newest statement of a mailbox gives its password.
                Account account;
                account.mbox = mbox;
                // In "mailto:ana@example" the @ is at position 10, so the 10 - 7 = 3 characters
                // from position 7 give "ana".
                account.name = mbox.substr(7, at - 7);
                account.passwordKey = keys.front();
                const std::string password = statement["context"]["extensions"][keys.front()].get<std::string>();
                // The hash is stored before the statement loses its password, so when storing
                // fails the password is still in the statement. An account already in the book
                // under this name is not overwritten.
                if (!book.ByName(account.name) && !book.Set(account, password)) {
                    return -1;
                }
            }
            RemoveKeys(statement, keys);
            if (!store.Rewrite(statement["id"].get<std::string>(), statement)) {
                return -1;
            }
            ++rewritten;
        }
        if (!page.nextCursor) {
            break;
        }
        filter.cursor = page.nextCursor;
    }
    if (rewritten > 0) {
        LogInfo("Accounts: moved the passwords of " + std::to_string(rewritten) +
                " account statements out of the store (kept as hashes)");
    }
    return rewritten;
}

LoginGate::LoginGate(std::shared_ptr<AccountBook> book, LoginLimits limits, std::function<std::int64_t()> clock)
    : book_(std::move(book)), limits_(limits), clock_(std::move(clock)) {
    // An empty clock means system time. Any clock passed in must count milliseconds, as the window
    // and the session expiry are compared with it.
    if (!clock_) {
        clock_ = NowMillis;
    }
}

// The caller holds mutex_, as this also drops failures that have aged out. The window slides: with
// a limit of five and a window of 60000 ms, failures at 0, 10000, 20000, 30000 and 40000 refuse
// logins until 60000, when the first drops out and four remain.
bool LoginGate::Limited(const std::string& key, std::int64_t now) {
    const auto it = failures_.find(key);
    if (it == failures_.end()) {
        return false;
    }
    auto& times = it->second;
    while (!times.empty() && now - times.front() >= limits_.window.count()) {
        times.pop_front();
    }
    if (times.empty()) {
        failures_.erase(it);
        return false;
    }
    return static_cast<int>(times.size()) >= limits_.failures;
}

// The caller holds mutex_. A key that already has a counter skips the clean-up, because it does
// not make the table grow.
void LoginGate::CountFailure(const std::string& key, std::int64_t now) {
    if (failures_.size() >= MAX_TRACKED && failures_.count(key) == 0) {
        // Keep the table bounded: forget counters that no longer count.
        for (auto it = failures_.begin(); it != failures_.end();) {
            // A counter stays while its latest failure is inside the window; erase returns the
            // next iterator, which keeps the loop valid.
            it = !it->second.empty() && now - it->second.back() < limits_.window.count() ? std::next(it)
                                                                                         : failures_.erase(it);
        }
        if (failures_.size() >= MAX_TRACKED) {
            failures_.erase(failures_.begin());
        }
    }
    auto& times = failures_[key];
    times.push_back(now);
    // Equality logs the moment the limit is reached and not every further failure.
    if (static_cast<int>(times.size()) == limits_.failures) {
        LogWarning("LRS: too many failed logins, refused for a minute [" + key + "]");
    }
}

// Answers a GET or HEAD that asks for the registered statements of one mailbox and carries the
// password header. An empty result means that the request is not such a login and has changed
// nothing here.
std::optional<LrsResponse> LoginGate::Answer(const LrsRequest& request, StatementStore& store) {
    const std::string typed = Header(request, PASSWORD_HEADER);
    if (typed.empty() || (request.method != "GET" && request.method != "HEAD")) {
        return std::nullopt;
    }
    const auto query = QueryOf(request.target);
    const auto verb = query.find("verb");
    const auto agent = query.find("agent");
    // The size test also turns away a repeated verb or agent, since the multimap counts each of
    // them.
    if (verb == query.end() || verb->second != REGISTERED_VERB || agent == query.end() || query.size() != 2) {
        return std::nullopt;
    }
    const Json agentJson = Json::parse(agent->second, nullptr, false);
    if (agentJson.is_discarded() || !agentJson.is_object() || !agentJson.contains("mbox") ||
        !agentJson["mbox"].is_string()) {
        return std::nullopt; // the store gives its usual 400
    }
    const std::string mbox = agentJson["mbox"].get<std::string>();
    const std::string proof = Header(request, PROOF_HEADER);
    // Tested before the limits and the password, so a malformed proof costs no hashing and does
    // not count as a failed login.
    if (proof.empty() || proof.size() > 128 ||
        proof.find_first_not_of("0123456789abcdefABCDEF-") != std::string::npos) {
        return JsonAnswer(400, R"({"error":"the login proof must be 1 to 128 hexadecimal characters"})");
    }

    // One reading of the clock serves the limit check, the failure count and the expiry of the
    // session.
    const std::int64_t now = clock_();
    const std::string byAccount = "account:" + mbox;
    const std::string byAddress = "address:" + request.remoteAddress;
    {
        // The lock ends with this block, before the password is checked. Argon2id is slow by
        // design, and holding the mutex across it would make logins wait for one another.
        std::lock_guard lock(mutex_);
        if (Limited(byAccount, now) || Limited(byAddress, now)) {
            LrsResponse refused = JsonAnswer(429, R"({"error":"too many failed logins; try again in a minute"})");
            // Rounds up to whole seconds, so a client is not told to return too early: 1500 ms
            // gives 2499 / 1000 = 2, and 60000 ms gives 60.
            refused.headers.emplace_back("Retry-After", std::to_string((limits_.window.count() + 999) / 1000));
            return refused;
        }
    }

    std::optional<Account> account = book_->ByMbox(mbox);
    if (!account) {
        // A statement posted with a password in clear since the start is moved into the book now.
        if (MigrateClearPasswords(store, *book_, mbox) > 0) {
            account = book_->ByMbox(mbox);
        }
    }
    const bool good = account && book_->Verify(mbox, typed);

    StatementFilter filter;
    filter.agentMbox = mbox;
    filter.verbId = REGISTERED_VERB;
    std::vector<std::string> statements;
    if (account) {
        statements = store.Query(filter).statements;
    }
    std::string body = R"({"statements":[)";
    for (std::size_t i = 0; i < statements.size(); ++i) {
        Json statement = Json::parse(statements[i], nullptr, false);
        if (statement.is_discarded() || !statement.is_object()) {
            continue;
        }
        // Only a right password brings the client's proof back, under the key that held the clear
        // password. The assignment creates context and extensions where the statement has none.
        if (good) {
            statement["context"]["extensions"][account->passwordKey] = proof;
        }
        body += i > 0 ? "," : "";
        body += statement.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    body += R"(],"more":""})";
    LrsResponse response = JsonAnswer(200, body);
    response.headers.emplace_back(CHECKED_HEADER, "checked");

    std::lock_guard lock(mutex_);
    if (!good) {
        if (account) {
            CountFailure(byAccount, now);
        }
        CountFailure(byAddress, now);
        return response;
    }
    // A good login clears the counter of the account, while failures of the address stay until
    // they age out.
    failures_.erase(byAccount);
    // Expired sessions are swept at each good login, so the table shrinks without a timer.
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        it = it->second.expiresMs <= now ? sessions_.erase(it) : std::next(it);
    }
    const std::string token = RandomHex(32);
    sessions_[token] =
        Session{account->name, account->role,
                now + std::chrono::duration_cast<std::chrono::milliseconds>(limits_.sessionLifetime).count()};
    response.headers.emplace_back(SESSION_HEADER, token);
    // While the book has no teacher the role decides nothing, see MayHostRooms, and the header is
    // left out.
    if (book_->HasTeachers()) {
        response.headers.emplace_back(ROLE_HEADER, RoleText(account->role));
    }
    return response;
}

// Checks a login by account name, where Answer goes by mailbox, and opens no session. Both build
// the same counter keys, so wrong guesses made through one count against the other. The account is
// written to the out parameter on Good alone.
LoginGate::PasswordCheck LoginGate::CheckPassword(const std::string& name, const std::string& password,
                                                  const std::string& address, std::optional<Account>* account) {
    const std::int64_t now = clock_();
    const std::optional<Account> found = book_->ByName(name);
    const std::string byAccount = "account:" + (found ? found->mbox : std::string());
    const std::string byAddress = "address:" + address;
    {
        std::lock_guard lock(mutex_);
        if ((found && Limited(byAccount, now)) || Limited(byAddress, now)) {
            return PasswordCheck::Limited;
        }
    }
    const bool good = found && book_->Verify(found->mbox, password);
    std::lock_guard lock(mutex_);
    if (!good) {
        // An unknown name gets no counter of its own; the failure counts against the address.
        if (found) {
            CountFailure(byAccount, now);
        }
        CountFailure(byAddress, now);
        return PasswordCheck::Wrong;
    }
    failures_.erase(byAccount);
    if (account != nullptr) {
        *account = found;
    }
    return PasswordCheck::Good;
}

// While the book has no teacher every token passes, even an empty one. Once it has one, the token
// must belong to a teacher's session that has not expired.
bool LoginGate::MayHostRooms(const std::string& token) {
    if (!book_->HasTeachers()) {
        return true;
    }
    std::lock_guard lock(mutex_);
    const auto it = sessions_.find(token);
    return it != sessions_.end() && it->second.role == Role::Teacher && it->second.expiresMs > clock_();
}

// Returns the teacher's account name, or an empty string for an unknown or expired token and for a
// pupil's. Unlike MayHostRooms it makes no exception for a book without teachers.
std::string LoginGate::TeacherOf(const std::string& token) {
    if (token.empty()) {
        return {};
    }
    std::lock_guard lock(mutex_);
    const auto it = sessions_.find(token);
    // A session is over at expiresMs itself, the same bound that the sweep in Answer uses.
    if (it == sessions_.end() || it->second.role != Role::Teacher || it->second.expiresMs <= clock_()) {
        return {};
    }
    return it->second.name;
}

} // namespace server::lrs
