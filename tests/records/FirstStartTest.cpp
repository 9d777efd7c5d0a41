// A device's first start on the shipped start scene: the server setup stores the store's address and credentials
// after the scene's XAPIManager was created, and the statements that follow go out with them.

#include "platform/ConnectTo.h"
#include "profile/PreferenceKeys.h"
#include "records/StatementOutbox.h"
#include "records/StatementSender.h"
#include "records/XAPIManager.h"
#include "records/XapiVerbs.h"
#include "tests/profile/AccountsFixture.h"
#include "tests/records/RecordsTestSupport.h"

namespace {

class FirstStartTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        XAPIManager::instance = nullptr;
        // The game posts statements to port 8443 of the address typed in the setup: that port leads to this store.
        platform::SetConnectTo({{"127.0.0.1", "8443", "127.0.0.1", std::to_string(store_->Port())}});
    }
    void TearDown() override {
        platform::SetConnectTo({});
        AccountsTest::TearDown();
    }
};

TEST_F(FirstStartTest, StatementsAfterTheServerSetupCarryItsCredentials) {
    ASSERT_TRUE(LoadScene("UIScene"));
    Step();
    ASSERT_NE(XAPIManager::GetInstance(), nullptr);
    EXPECT_EQ(XAPIManager::GetInstance()->user, "noKey"); // nothing is set up yet
    ASSERT_TRUE(IsShown("Canvas/SetupPanel"));

    const char* octets[] = {"127", "0", "0", "1"};
    for (int i = 0; i < 4; ++i)
        Type("Canvas/SetupPanel/Octet" + std::to_string(i + 1), octets[i]);
    Tap("Canvas/SetupPanel/Connect");
    ASSERT_EQ(prefs().GetString(PreferenceKeys::XAPI_USER, ""), accounts::LRS_USER);

    XAPIManager* manager = XAPIManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    manager->createXapiStatement(true, false, xapiverbs::PAUSED, xapiverbs::PAUSED_ID, "Game", "game", {}, {});
    const std::int64_t before = store_->Store()->Count();
    ASSERT_TRUE(recordstest::PollUntil(
        [] { return XAPIManager::Outbox()->WaitingCount() == 0 && XAPIManager::Sender()->InFlight() == 0; },
        [this] { Step(); }));
    EXPECT_EQ(store_->Store()->Count(), before + 1);
    EXPECT_EQ(manager->endpoint, "http://127.0.0.1:8443/xapi/statements");
    EXPECT_EQ(manager->user, accounts::LRS_USER);
    EXPECT_EQ(manager->key, accounts::LRS_KEY);
    EXPECT_EQ(XAPIManager::Outbox()->AsideCount(), 0u);
}

} // namespace
