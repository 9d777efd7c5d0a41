#include "platform/Url.h"
#include "server/lrs/LrsAccounts.h"
#include "server/lrs/StatementStore.h"
#include "tests/lrs/LrsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using server::lrs::Account;
using server::lrs::AccountBook;
using server::lrs::LoginGate;
using server::lrs::Role;

namespace {

constexpr const char* LINK = "https://larkmoor.example/activities/";
constexpr const char* DOMAIN = "pupils.example";
constexpr const char* KEY = "https://larkmoor.example/activities/password";

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The store behind the handler with an account book and the login gate on the fixture's clock.
class AccountsTest : public lrstest::LrsFixture {
protected:
    void SetUp() override {
        LrsFixture::SetUp();
        book_ = AccountBook::Open(":memory:");
        ASSERT_TRUE(book_);
        gate_ = std::make_shared<LoginGate>(book_, server::lrs::LoginLimits{}, [this] { return now_; });
        handler_->SetLoginHook(
            [this](const server::lrs::LrsRequest& request) { return gate_->Answer(request, *store_); });
    }
    void Add(const std::string& name, const std::string& password, Role role = Role::Pupil) {
        Account account;
        account.name = name;
        account.role = role;
        ASSERT_EQ(server::lrs::AddAccount(*store_, *book_, account, password, LINK, DOMAIN, false),
                  server::lrs::AddPupilOutcome::Added);
    }
    // The game's login query for this name, with the typed password and a proof.
    server::lrs::LrsResponse Login(const std::string& name, const std::string& typed,
                                   const std::string& address = "10.0.0.7",
                                   const std::string& proof = "0f1e2d3c-4b5a") {
        const std::string target = platform::UrlBuilder("/xapi/statements")
                                       .Query("agent", R"({"mbox":"mailto:)" + name + "@" + DOMAIN + R"("})")
                                       .Query("verb", server::lrs::REGISTERED_VERB)
                                       .Build();
        auto request = Request("GET", target);
        if (!typed.empty()) {
            request.headers["x-larkmoor-password"] = typed;
            request.headers["x-larkmoor-login-proof"] = proof;
        }
        request.remoteAddress = address;
        return handler_->Handle(request);
    }
    static std::string HeaderOf(const server::lrs::LrsResponse& response, const std::string& name) {
        for (const auto& [key, value] : response.headers) {
            if (key == name) {
                return value;
            }
        }
        return {};
    }
    std::shared_ptr<AccountBook> book_;
    std::shared_ptr<LoginGate> gate_;
};

} // namespace

TEST_F(AccountsTest, HashesAreArgon2idAndCheckExactly) {
    const std::string hash = server::lrs::HashPassword("Blue-42");
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("Blue-42"), std::string::npos);
    EXPECT_NE(server::lrs::HashPassword("Blue-42"), hash); // salted
    EXPECT_TRUE(server::lrs::VerifyPassword(hash, "Blue-42"));
    for (const char* wrong : {"Blue-4", "blue-42", "Blue-42 ", ""}) {
        EXPECT_FALSE(server::lrs::VerifyPassword(hash, wrong)) << wrong;
    }
}

// The answer of each case as the game's unchanged decision reads it: the proof under the password key only for the
// right password, the statement without it for a wrong one, an empty list for an unknown name; and no password in
// any answer.
TEST_F(AccountsTest, LoginQueryIsAnsweredWithAProofNeverThePassword) {
    Add("ana", "Blue-42");
    struct Row {
        const char* name;
        const char* typed;
        std::size_t statements;
        bool proof;
    };
    const Row rows[] = {{"ana", "Blue-42", 1, true}, {"ana", "Blue-4", 1, false}, {"nobody", "Blue-42", 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + row.typed);
        const auto answer = Login(row.name, row.typed);
        ASSERT_EQ(answer.status, 200) << answer.body;
        EXPECT_EQ(HeaderOf(answer, "X-Larkmoor-Login"), "checked");
        const auto body = Json(answer);
        ASSERT_EQ(body["statements"].size(), row.statements);
        if (row.statements > 0) {
            const auto& statement = body["statements"][0];
            EXPECT_EQ(statement["actor"]["mbox"], "mailto:ana@pupils.example");
            EXPECT_EQ(statement.contains("context"), row.proof);
            if (row.proof) {
                EXPECT_EQ(statement["context"]["extensions"][KEY], "0f1e2d3c-4b5a");
            }
        }
        EXPECT_EQ(HeaderOf(answer, "X-Larkmoor-Session").empty(), !row.proof);
        EXPECT_EQ(answer.body.find("Blue-4"), std::string::npos);
    }
    // The plain query (no header), as another program asks it: the account statement, no password.
    const auto plain = Login("ana", "");
    EXPECT_EQ(Json(plain)["statements"].size(), 1u);
    EXPECT_EQ(plain.body.find("Blue"), std::string::npos);
    EXPECT_EQ(plain.body.find("password"), std::string::npos);
    EXPECT_TRUE(HeaderOf(plain, "X-Larkmoor-Login").empty());
    // A proof that is not plain text is refused rather than written into the answer.
    EXPECT_EQ(Login("ana", "Blue-42", "10.0.0.7", R"(x","y)").status, 400);
}

// Ten failures a minute per account and per address; then 429 (even for the right password) until the minute has
// passed. A good login clears the account's count.
TEST_F(AccountsTest, FailedLoginsAreLimitedPerAccountAndPerAddress) {
    Add("ana", "Blue-42");
    Add("bojan", "Green7");
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(Login("ana", "guess" + std::to_string(i), "10.0.0." + std::to_string(i)).status, 200);
    }
    const auto refused = Login("ana", "Blue-42", "10.0.0.99");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(HeaderOf(refused, "Retry-After"), "60");
    EXPECT_EQ(refused.body.find("Blue"), std::string::npos);
    EXPECT_EQ(Login("bojan", "Green7", "10.0.0.99").status, 200); // another account is not locked
    now_ += 60000;
    EXPECT_FALSE(HeaderOf(Login("ana", "Blue-42", "10.0.0.99"), "X-Larkmoor-Session").empty());

    // One address trying many names (existing or not) is stopped too; other addresses go on.
    for (int i = 0; i < 10; ++i) {
        Login(i % 2 == 0 ? "bojan" : "name" + std::to_string(i), "x", "192.168.1.50");
    }
    EXPECT_EQ(Login("ana", "Blue-42", "192.168.1.50").status, 429);
    EXPECT_EQ(Login("bojan", "Green7", "192.168.1.51").status, 200);
    now_ += 59999;
    EXPECT_EQ(Login("ana", "Blue-42", "192.168.1.50").status, 429);
    now_ += 1;
    EXPECT_EQ(Login("ana", "Blue-42", "192.168.1.50").status, 200);
}

TEST_F(AccountsTest, OnlyATeachersSessionMayHostOnceTeachersExist) {
    Add("ana", "Blue-42");
    const std::string pupil = HeaderOf(Login("ana", "Blue-42"), "X-Larkmoor-Session");
    EXPECT_TRUE(gate_->MayHostRooms(pupil));
    EXPECT_TRUE(gate_->MayHostRooms("")); // no teacher accounts: as before
    EXPECT_TRUE(HeaderOf(Login("ana", "Blue-42"), "X-Larkmoor-Role").empty());

    Add("mrsk", "Teach99", Role::Teacher);
    const auto teacherLogin = Login("mrsk", "Teach99");
    const std::string teacher = HeaderOf(teacherLogin, "X-Larkmoor-Session");
    EXPECT_EQ(HeaderOf(teacherLogin, "X-Larkmoor-Role"), "teacher");
    EXPECT_EQ(HeaderOf(Login("ana", "Blue-42"), "X-Larkmoor-Role"), "pupil");
    EXPECT_TRUE(gate_->MayHostRooms(teacher));
    EXPECT_FALSE(gate_->MayHostRooms(pupil));
    EXPECT_FALSE(gate_->MayHostRooms(""));
    EXPECT_FALSE(gate_->MayHostRooms("made-up"));
    now_ += 12LL * 3600 * 1000; // sessions last twelve hours
    EXPECT_FALSE(gate_->MayHostRooms(teacher));
}

// An old data folder holds the passwords in clear in its registered statements (under the store's key and the legacy
// one). After the migration the store's files hold none of them, the statements are still valid and found, and the
// passwords still log in.
TEST(AccountsMigration, ClearPasswordsLeaveTheStoreFiles) {
    const auto folder = std::filesystem::temp_directory_path() / ("larkmoor-migrate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<std::pair<std::string, std::string>> pupils = {
        {"ana", "Blue-42-clear"}, {"bojan", "Green7-clear"}, {"eleni", "Red9-clear"}};
    {
        auto store = server::lrs::StatementStore::Open(folder / "lrs.sqlite");
        ASSERT_TRUE(store);
        for (std::size_t i = 0; i < pupils.size(); ++i) {
            auto statement = server::lrs::RegisteredStatement(pupils[i].first, pupils[i].second, LINK, DOMAIN);
            if (i == 1) {
                statement["context"]["extensions"] = {{"https://legacy.example/Larkmoor/password", pupils[i].second}};
            }
            ASSERT_EQ(store->Insert({statement}, {{"mbox", "mailto:admin@school.example"}}, 1766496000000).outcome,
                      server::lrs::InsertOutcome::Stored);
        }
        // The fixture really holds it in clear.
        ASSERT_TRUE(FileText(folder / "lrs.sqlite").find("Blue-42-clear") != std::string::npos ||
                    FileText(folder / "lrs.sqlite-wal").find("Blue-42-clear") != std::string::npos);
    }
    auto store = server::lrs::StatementStore::Open(folder / "lrs.sqlite");
    auto book = AccountBook::Open(folder / server::lrs::ACCOUNTS_FILE);
    EXPECT_EQ(server::lrs::MigrateClearPasswords(*store, *book), 3);
    EXPECT_EQ(server::lrs::MigrateClearPasswords(*store, *book), 0); // once only
    for (const auto& [name, password] : pupils) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(book->Verify("mailto:" + name + "@" + DOMAIN, password));
        server::lrs::StatementFilter filter;
        filter.agentMbox = "mailto:" + name + "@" + DOMAIN;
        const auto page = store->Query(filter);
        ASSERT_EQ(page.statements.size(), 1u);
        EXPECT_EQ(page.statements[0].find("clear"), std::string::npos);
    }
    EXPECT_EQ(book->ByName("bojan")->passwordKey, "https://legacy.example/Larkmoor/password");
    store.reset();
    book.reset();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string bytes = FileText(entry.path());
        for (const auto& [name, password] : pupils) {
            EXPECT_EQ(bytes.find(password), std::string::npos) << entry.path().filename() << " holds " << name;
        }
    }
    std::filesystem::remove_all(folder);
}
