#include "profile/AuthenticationManager.h"

#include "profile/UserCredentials.h"
#include "tests/profile/AccountsFixture.h"
#include "tests/support/ScriptedHttpServer.h"

#include <chrono>
#include <thread>

namespace {

const char* AUTH_SCENE = R"({
  "objects": [{"path": "Login"}, {"path": "Login/Name", "inputField": {"text": " ana "}},
              {"path": "Login/Password", "inputField": {"text": "pw 1"}},
              {"path": "Login/Warning", "text": {"text": "old"}}, {"path": "Main", "active": false}],
  "components": [{"object": "Login", "type": "AuthenticationManager",
                  "fields": {"apiUrl": "ignored", "userInput": "Login/Name", "pwdInput": "Login/Password",
                             "warningText": "Login/Warning", "mainPanel": "Main", "thisPanel": "Login"}}]})";

} // namespace

class AuthenticationManagerTest : public AccountsTest {
protected:
    // Steps frames until the condition holds; the reply comes in real time, so the bound is real time too.
    bool PollUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void UseService(const std::string& url) {
        std::string text = accounts::SettingsText();
        const std::string from = "https://127.0.0.1:1/authenticate";
        text.replace(text.find(from), from.size(), url);
        ASSERT_TRUE(BuildSettings::LoadFromText(text, "settings.json"));
    }
};

TEST_F(AuthenticationManagerTest, CredentialsAreWrittenUntrimmedInOrder) {
    UserCredentials credentials{" ana ", "p\"w 1"};
    EXPECT_EQ(credentials.ToJson(), R"({"username":" ana ","password":"p\"w 1"})");
}

TEST_F(AuthenticationManagerTest, FailedRequestIsLoggedWithoutBlockingTheFrame) {
    // A port where nothing listens any more: the request fails at once.
    testsupport::ScriptedHttpServer gone(
        [](const testsupport::ScriptedRequest&) { return testsupport::ScriptedReply{}; });
    const std::string port = std::to_string(gone.Port());
    gone.Stop();
    UseService("https://127.0.0.1:" + port + "/authenticate");
    ASSERT_TRUE(LoadSceneText(AUTH_SCENE));
    EXPECT_EQ(TextOf("Login/Warning"), "");
    ExpectErrorLine("Request error: ");
    // The refused connection may already have failed when the click returns (a busy machine runs the request's
    // thread first); either way the click returns and the frames go on until the error line comes.
    Find<AuthenticationManager>()->OnLoginButtonClicked();
    EXPECT_TRUE(PollUntil([this] { return LoggedContaining("Request error: "); }));
    EXPECT_EQ(TextOf("Login/Warning"), "");
    EXPECT_TRUE(IsShown("Login"));
    EXPECT_FALSE(IsShown("Main"));
}

TEST_F(AuthenticationManagerTest, PlainHttpAddressGetsNoPassword) {
    testsupport::ScriptedHttpServer plain(
        [](const testsupport::ScriptedRequest&) { return testsupport::ScriptedReply{}; });
    UseService(plain.BaseUrl() + "/authenticate");
    ASSERT_TRUE(LoadSceneText(AUTH_SCENE));
    ExpectErrorLine("Authentication: the service address is not https");
    Find<AuthenticationManager>()->OnLoginButtonClicked();
    Advance(0.5);
    EXPECT_TRUE(plain.Requests().empty());
}
