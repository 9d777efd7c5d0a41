// The login against an independent xAPI store (the npm package xapi-statements, started by the launcher of
// tests/records): the store ignores the game's own headers and answers the plain query; the game decides on the
// password the store holds, as it always did, and holds no session afterwards.

#include "platform/HttpClient.h"
#include "profile/RoomSession.h"
#include "server/lrs/LrsAccounts.h"
#include "tests/profile/AccountsFixture.h"
#include "tests/records/ChildProcess.h"

#include <filesystem>
#include <signal.h>

using namespace std::chrono_literals;

namespace {

// The smallest scene the login needs: a click on Go runs LoginCheck on a component wired to two
// input fields, a warning text and two panels. The warning starts empty and Canvas/Main starts
// inactive, so a warning or a visible main panel comes from the login under test.
const char* LOGIN_SCENE = R"({
  "objects": [{"path": "Canvas"}, {"path": "Canvas/Login"},
              {"path": "Canvas/Login/Name", "inputField": {}}, {"path": "Canvas/Login/Password", "inputField": {}},
              {"path": "Canvas/Login/Warning", "text": {"text": ""}},
              {"path": "Canvas/Login/Go", "button": {}}, {"path": "Canvas/Main", "active": false}],
  "components": [{"object": "Canvas/Login", "type": "Login",
                  "fields": {"userInput": "Canvas/Login/Name", "pwdInput": "Canvas/Login/Password",
                             "warningText": "Canvas/Login/Warning", "mainPanel": "Canvas/Main",
                             "thisPanel": "Canvas/Login"}}],
  "bindings": [{"object": "Canvas/Login/Go", "event": "click", "target": "Canvas/Login", "component": "Login",
                "operation": "LoginCheck"}]})";

class ThirdPartyStoreLoginTest : public AccountsTest {};

} // namespace

// Starts the store, posts one account to it over HTTP, then tries three logins through the scene.
TEST_F(ThirdPartyStoreLoginTest, ThePlainQueryDecidesAsBefore) {
    if (!std::filesystem::exists(std::string(LARKMOOR_SOURCE_DIR) + "/node_modules/xapi-statements")) {
        GTEST_SKIP() << "xapi-statements is not installed (npm ci)";
    }
    const std::string storage = dataDir() + "/xapi-statements";
    std::filesystem::create_directories(storage);
    // The child is started by path without a search, so env looks up node on the PATH. The last
    // two arguments are the name and password that the requests below authenticate with.
    recordstest::ChildProcess store({"/usr/bin/env", "node",
                                     std::string(LARKMOOR_SOURCE_DIR) + "/tests/records/xapi-statements-launcher.js",
                                     LARKMOOR_SOURCE_DIR, storage, "larkmoor", "s3cret"},
                                    true);
    const auto ready = store.ReadLine(60s);
    ASSERT_TRUE(ready && ready->rfind("ready ", 0) == 0) << ready.value_or("(no line)");
    // The port follows the six characters of "ready ": the line "ready 8123" gives 8123.
    const int port = std::stoi(ready->substr(6));

    // The account as another tool writes it: the password in clear in the registered statement.
    platform::HttpRequest post;
    post.method = "POST";
    post.url = "http://127.0.0.1:" + std::to_string(port) + "/xapi/statements";
    post.body = server::lrs::RegisteredStatement("ana", "Blue-42", accounts::LINK, accounts::DOMAIN).dump();
    post.headers = {{"Authorization", platform::BasicAuthorization("larkmoor", "s3cret")},
                    {"X-Experience-API-Version", "1.0.3"},
                    {"Content-Type", "application/json"}};
    // SendSync returns with the answer, so the account is in place before the first login. Without
    // it even the right password would be refused.
    ASSERT_TRUE(platform::HttpClient::SendSync(post).Succeeded());

    // CompleteURL carries no port, so the login query is given the store's port here, before the
    // first tap on Go.
    LrsAccountQuery::storePort = port;
    prefs().SetString("CompleteURL", "http://127.0.0.1");
    prefs().SetString("XapiUser", "larkmoor");
    prefs().SetString("XapiKey", "s3cret");
    struct Row {
        const char* name;
        const char* password;
        const char* warning; // nullptr: logged in
    };
    // The successful row comes last because it stores Username, and the failing rows check that
    // this key is absent. Blue-4 is the beginning of Blue-42, so a comparison that stopped early
    // would show up here.
    for (const Row& row : {Row{"ana", "Blue-4", "Wrong password"}, Row{"nobody", "Blue-42", "Wrong email"},
                           Row{"ana", "Blue-42", nullptr}}) {
        SCOPED_TRACE(std::string(row.name) + " " + row.password);
        // A fresh scene for each row, so no warning or opened panel is left over from the row
        // before.
        ASSERT_TRUE(LoadSceneText(LOGIN_SCENE, "UIScene"));
        Object("Canvas/Login/Name").inputField()->SetText(row.name);
        Object("Canvas/Login/Password").inputField()->SetText(row.password);
        Tap("Canvas/Login/Go");
        if (row.warning != nullptr) {
            EXPECT_EQ(TextOf("Canvas/Login/Warning"), row.warning);
            EXPECT_FALSE(prefs().HasKey("Username"));
        } else {
            EXPECT_EQ(prefs().GetString("Username", ""), "ana");
            EXPECT_TRUE(IsShown("Canvas/Main"));
        }
    }
    EXPECT_TRUE(RoomSession::token.empty());
    EXPECT_TRUE(RoomSession::MayHostRooms());
    store.Kill(SIGTERM);
    // An exit code and a negative signal number both count as an ending; a store still running
    // after ten seconds fails the test.
    EXPECT_TRUE(store.Wait(10s).has_value());
}
