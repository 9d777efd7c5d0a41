#pragma once
// The store's own credential (kept in the data folder, made at random on first start) and the pupils' and teachers'
// accounts: each has a "registered" statement in the store (what a login looks for) and, in accounts.sqlite (or the
// store's PostgreSQL database), an Argon2id hash of its password. No password is kept or answered in clear: the game's
// login sends the typed password in a request header, and LoginGate answers the registered query with a one-time proof
// in the password extension when the password is right, together with a session token.

#include "server/lrs/LrsRequestHandler.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server::lrs {

class SqlDatabase;
class StatementStore;

constexpr const char* REGISTERED_VERB = "http://adlnet.gov/expapi/verbs/registered";
constexpr const char* CREDENTIAL_FILE = "lrs-credential.json";
constexpr const char* ACCOUNTS_FILE = "accounts.sqlite";

// Headers of the game's login query. A store that does not know them ignores them and answers the plain query.
constexpr const char* PASSWORD_HEADER = "X-Larkmoor-Password"; // the typed password
constexpr const char* PROOF_HEADER = "X-Larkmoor-Login-Proof"; // one-time text the answer puts in place of it
constexpr const char* CHECKED_HEADER = "X-Larkmoor-Login";     // answer: "checked" when the server judged it
constexpr const char* SESSION_HEADER = "X-Larkmoor-Session";   // answer: the session token of a good login
constexpr const char* ROLE_HEADER = "X-Larkmoor-Role";         // answer: "teacher" or "pupil" (teacher servers)

// `bytes` random bytes from the system's entropy source as lower-case hexadecimal text.
std::string RandomHex(std::size_t bytes);

// Reads <dataFolder>/lrs-credential.json; when it does not exist, makes a user and a key of 64 hexadecimal
// characters each and writes them there, readable by the owner only. Empty, with an error line, on failure.
std::optional<LrsCredential> LoadOrCreateCredential(const std::filesystem::path& dataFolder);

// Argon2id (libsodium's string form, salt and parameters included); empty on failure.
std::string HashPassword(const std::string& password);
bool VerifyPassword(const std::string& hash, const std::string& password);

// The account statement of a pupil: actor mailbox name@mailDomain and the registered verb. With a password it also
// carries the password under larkmoorLink + "password" (the form a third-party store holds; our store never keeps
// it).
nlohmann::ordered_json RegisteredStatement(const std::string& name, const std::string& password,
                                           const std::string& larkmoorLink, const std::string& mailDomain);

enum class Role { Pupil, Teacher };

struct Account {
    std::string name;
    std::string mbox; // "mailto:name@domain"
    Role role = Role::Pupil;
    std::string className;
    std::string passwordKey; // the extension key the login's answer fills
};

// Why a name or password cannot make an account; empty when it can. The login removes blanks from what is typed,
// so a name or password with blanks could never log in.
std::optional<std::string> AccountProblem(const std::string& name, const std::string& password);

// The accounts and their password hashes, in SQLite or PostgreSQL. Thread-safe; several processes may share one
// database (each change is one statement).
class AccountBook {
public:
    // A SQLite file (":memory:" keeps it in memory) or a "postgresql://" URI, whose database then holds the accounts
    // beside the store. Empty, with an error line, on failure.
    static std::unique_ptr<AccountBook> Open(const std::filesystem::path& file);
    ~AccountBook();
    AccountBook(const AccountBook&) = delete;
    AccountBook& operator=(const AccountBook&) = delete;

    // Adds the account or replaces its hash, role and class; true when it was stored.
    bool Set(const Account& account, const std::string& password);
    bool SetPassword(const std::string& name, const std::string& password);
    bool Remove(const std::string& name);
    std::optional<Account> ByName(const std::string& name);
    std::optional<Account> ByMbox(const std::string& mbox);
    std::vector<Account> List();
    // Whether the password is that of the account with this mailbox (false when there is none).
    bool Verify(const std::string& mbox, const std::string& password);
    bool HasTeachers();

private:
    explicit AccountBook(std::unique_ptr<SqlDatabase> db);
    std::optional<Account> FindBy(const char* column, const std::string& value, std::string* hash);
    std::unique_ptr<SqlDatabase> db_;
};

// Where the accounts live: beside the store in its PostgreSQL database when `store` is a "postgresql://" URI, else
// <dataFolder>/accounts.sqlite.
std::filesystem::path AccountsLocation(const std::filesystem::path& dataFolder, const std::string& store);

enum class AddPupilOutcome { Added, Updated, AlreadyRegistered, Invalid, Failed };

// Makes the account (hash in the book, registered statement in the store without the password) or, with
// `update`, replaces the password, role and class of an existing one. Without `update` an existing account is left
// as it is (AlreadyRegistered). `problem` receives the reason of Invalid and Failed.
AddPupilOutcome AddAccount(StatementStore& store, AccountBook& book, const Account& account,
                           const std::string& password, const std::string& larkmoorLink, const std::string& mailDomain,
                           bool update, std::string* problem = nullptr);

// Moves every password kept in clear in a registered statement of the store (of one mailbox, when given) into the
// book (as a hash) and rewrites the statement without it. Returns the number of statements rewritten, or -1 on
// failure.
int MigrateClearPasswords(StatementStore& store, AccountBook& book,
                          const std::optional<std::string>& onlyMbox = std::nullopt);

struct LoginLimits {
    int failures = 10;                       // failed logins allowed per account and per address within `window`
    std::chrono::milliseconds window{60000}; // after which a failure no longer counts
    std::chrono::hours sessionLifetime{12};
};

// Answers the game's login query (a registered query with PASSWORD_HEADER) on our store, limits failed logins and
// keeps the sessions of good logins for the room server. Thread-safe.
class LoginGate {
public:
    // `clock`: milliseconds since 1970 (the system clock when not given).
    LoginGate(std::shared_ptr<AccountBook> book, LoginLimits limits = {}, std::function<std::int64_t()> clock = {});

    // The answer to a login query; nothing for every other request, which the store answers as usual.
    std::optional<LrsResponse> Answer(const LrsRequest& request, StatementStore& store);

    // Whether a connection with this session token may create, start and delete rooms: any when the server has no
    // teacher accounts, else only a live teacher's session.
    bool MayHostRooms(const std::string& token);
    // The teacher's account name of a live session token; empty for a pupil's, an expired or an unknown one.
    std::string TeacherOf(const std::string& token);
    AccountBook& Book() { return *book_; }

    enum class PasswordCheck { Good, Wrong, Limited };
    // A password typed into another sign-in of this server (the teachers' pages), judged like the game's login and
    // counted against the same limits per account and per address. `account` receives the account when Good.
    PasswordCheck CheckPassword(const std::string& name, const std::string& password, const std::string& address,
                                std::optional<Account>* account = nullptr);

private:
    struct Session {
        std::string name;
        Role role = Role::Pupil;
        std::int64_t expiresMs = 0;
    };
    bool Limited(const std::string& key, std::int64_t now);
    void CountFailure(const std::string& key, std::int64_t now);

    std::shared_ptr<AccountBook> book_;
    LoginLimits limits_;
    std::function<std::int64_t()> clock_;
    std::mutex mutex_;
    std::map<std::string, std::deque<std::int64_t>> failures_; // "account:" + mbox or "address:" + address
    std::map<std::string, Session> sessions_;                  // by token
};

} // namespace server::lrs
