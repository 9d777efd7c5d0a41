/*
 * Each test gets its own store, account book and login gate, built from nothing in SetUp. The
 * store and the settings text share one credential pair, and the account query is pointed at the
 * port the store was given. AddPupil then writes accounts straight into the running store, so a
 * test can log in without registering over the network. Query port, timeout and time source are
 * static or global state, which TearDown puts back.
 */
#pragma once
// The fixture of the server setup and login tests: a learning record store on 127.0.0.1 and a free port with the
// build's credential, the build settings loaded from text, and the account query pointed at the store.

#include "platform/WallClock.h"
#include "profile/BuildSettings.h"
#include "profile/GlobalVar.h"
#include "profile/LrsAccountQuery.h"
#include "profile/RoomSession.h"
#include "server/lrs/LrsAccounts.h"
#include "server/lrs/LrsServer.h"
#include "server/lrs/StatementStore.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string>

namespace accounts {

constexpr const char* LRS_USER = "5f0c6a2e9b1d4c7a8e3f2b6d9c1a4e7b5f0c6a2e9b1d4c7a8e3f2b6d9c1a4e7b";
constexpr const char* LRS_KEY = "a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90";
constexpr const char* LINK = "https://larkmoor.example/activities/";
constexpr const char* DOMAIN = "pupils.example";
constexpr const char* LEGACY = "https://legacy.example/Larkmoor/password";

// The values are pasted between quotes without JSON escaping, so an argument must hold no quote or
// backslash. AuthenticationManagerTest searches for the exact authenticationServiceUrl and
// replaces it, so a change here must be made there too.
inline std::string SettingsText(const std::string& user = LRS_USER, const std::string& key = LRS_KEY) {
    return std::string(R"({"larkmoorLink":")") + LINK + R"(","playerMailDomain":")" + DOMAIN +
           R"(","testMailbox":"setup-check@pupils.example","defaultXapiUser":")" + user + R"(","defaultXapiKey":")" +
           key + R"(","legacyPasswordExtension":")" + LEGACY +
           R"(","authenticationServiceUrl":"https://127.0.0.1:1/authenticate","probeUrl":"https://probe.example/"})";
}

} // namespace accounts

class AccountsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server::lrs::LrsOptions options;
        options.database = ":memory:";
        options.credentials = {{accounts::LRS_USER, accounts::LRS_KEY}};
        book_ = server::lrs::AccountBook::Open(":memory:");
        ASSERT_TRUE(book_);
        // The gate reads its time from serverNowMs_, which stands still until a test changes it,
        // so login limits do not depend on how fast the test runs.
        gate_ = std::make_shared<server::lrs::LoginGate>(book_, server::lrs::LoginLimits{},
                                                         [this] { return serverNowMs_; });
        // The gate must be in the options before the server is constructed from them.
        options.loginGate = gate_;
        store_ = std::make_unique<server::lrs::LrsServer>(options);
        // Port 0 lets the system choose a free port, so Port() is read only after Start.
        ASSERT_TRUE(store_->Start("127.0.0.1", 0));
        LrsAccountQuery::storePort = store_->Port();
        LrsAccountQuery::timeoutMs = 5000;
        ASSERT_TRUE(BuildSettings::LoadFromText(accounts::SettingsText(), "settings.json"));
        GlobalVar::checkIfLogIn = true;
        GlobalVar::loginTimestamp.clear();
        platform::SetUnixTimeSource([this] { return now_; });
    }
    void TearDown() override {
        // The time source captures this fixture and must be removed before the fixture is
        // destroyed.
        platform::SetUnixTimeSource(nullptr);
        RoomSession::Forget();
        LrsAccountQuery::storePort = LrsAccountQuery::DEFAULT_STORE_PORT;
        LrsAccountQuery::timeoutMs = LrsAccountQuery::DEFAULT_TIMEOUT_MS;
        store_->Stop();
        EngineTest::TearDown();
    }
    // A pupil's (or teacher's) account as larkmoor-server makes it, or, with `legacyKey`, the statement of another
    // tool with the password in clear under the legacy key (which the server takes in at the first login).
    void AddPupil(const std::string& name, const std::string& password, bool legacyKey = false,
                  server::lrs::Role role = server::lrs::Role::Pupil) {
        if (!legacyKey) {
            server::lrs::Account account;
            account.name = name;
            account.role = role;
            ASSERT_EQ(server::lrs::AddAccount(*store_->Store(), *book_, account, password, accounts::LINK,
                                              accounts::DOMAIN, false),
                      server::lrs::AddPupilOutcome::Added);
            return;
        }
        nlohmann::ordered_json statement =
            server::lrs::RegisteredStatement(name, password, accounts::LINK, accounts::DOMAIN);
        // This replaces the whole extensions object, leaving the legacy key as its only entry; the
        // role argument is not used on this path.
        statement["context"]["extensions"] = {{accounts::LEGACY, password}};
        const nlohmann::ordered_json authority = {{"objectType", "Agent"}, {"mbox", "mailto:admin@school.example"}};
        // Insert is given milliseconds: 1798033507 becomes 1798033507000.
        ASSERT_EQ(store_->Store()->Insert({statement}, authority, now_ * 1000).outcome,
                  server::lrs::InsertOutcome::Stored);
    }
    std::int64_t now_ = 1798033507; // 2026-12-23T13:45:07Z
    // Starts at the same instant as now_, but moving one does not move the other.
    std::int64_t serverNowMs_ = 1798033507000;
    std::shared_ptr<server::lrs::AccountBook> book_;
    std::shared_ptr<server::lrs::LoginGate> gate_;
    std::unique_ptr<server::lrs::LrsServer> store_;
};
