// The server setup and the login as the browser runs them: their request is fetched while the frame loop runs on
// (the desktop's SendAwaited made asynchronous, as in the browser), the store's answer is held back for a second of
// frames, a second tap meanwhile sends nothing, and once the answer comes the outcome and the log lines are those of
// the desktop's waiting press.

#include "platform/HttpClient.h"
#include "tests/profile/AccountsFixture.h"
#include "tests/support/ScriptedHttpServer.h"

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

const char* SCENE = R"({
  "objects": [{"path": "Canvas"}, {"path": "Canvas/Setup"},
              {"path": "Canvas/Setup/A", "inputField": {}}, {"path": "Canvas/Setup/B", "inputField": {}},
              {"path": "Canvas/Setup/C", "inputField": {}}, {"path": "Canvas/Setup/D", "inputField": {}},
              {"path": "Canvas/Setup/Connect", "button": {}}, {"path": "Canvas/Setup/Status", "text": {"text": "x"}},
              {"path": "Canvas/Login", "active": false},
              {"path": "Canvas/Login/Name", "inputField": {}}, {"path": "Canvas/Login/Password", "inputField": {}},
              {"path": "Canvas/Login/Warning", "text": {"text": ""}},
              {"path": "Canvas/Login/Go", "button": {}}, {"path": "Canvas/Main", "active": false}],
  "components": [{"object": "Canvas/Setup", "type": "InputFieldSetup",
                  "fields": {"inputFields": ["Canvas/Setup/A", "Canvas/Setup/B", "Canvas/Setup/C", "Canvas/Setup/D"],
                             "connectBtn": "Canvas/Setup/Connect", "urlDisplayText": "Canvas/Setup/Status",
                             "panelToClose": "Canvas/Setup", "panelToOpen": "Canvas/Login"}},
                 {"object": "Canvas/Login", "type": "Login",
                  "fields": {"userInput": "Canvas/Login/Name", "pwdInput": "Canvas/Login/Password",
                             "warningText": "Canvas/Login/Warning", "mainPanel": "Canvas/Main",
                             "thisPanel": "Canvas/Login"}}],
  "bindings": [{"object": "Canvas/Setup/Connect", "event": "click", "target": "Canvas/Setup",
                "component": "InputFieldSetup", "operation": "GenerateURL"},
               {"object": "Canvas/Login/Go", "event": "click", "target": "Canvas/Login", "component": "Login",
                "operation": "LoginCheck"}]})";

// The store's answer for the setup's query and for ana's login (her password under the base key).
const char* ANSWER = R"({"statements":[{"actor":{"mbox":"mailto:ana@pupils.example"},
  "context":{"extensions":{"https://larkmoor.example/activities/password":"Blue-42"}}}],"more":""})";

class AwaitedRequestsTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        platform::HttpClient::awaitedAsynchronously = true;
    }
    void TearDown() override {
        platform::HttpClient::awaitedAsynchronously = false;
        Release();
        AccountsTest::TearDown();
    }
    // Lets the held answers go.
    void Release() {
        if (!released_) {
            released_ = true;
            release_.set_value();
        }
    }
    // A second of frames with the store's answer held back: the frames run, nothing is decided.
    void FramesWhileTheStoreIsAsked() {
        const std::int64_t before = engine().clock().ticks;
        Advance(1.0);
        EXPECT_GT(engine().clock().ticks, before);
    }

    // Frames until the condition holds, giving the answer real time to arrive (bounded).
    bool SettleUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 2000; ++i) {
            Step();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    std::promise<void> release_;
    std::shared_future<void> held_ = release_.get_future().share();
    bool released_ = false;
    testsupport::ScriptedHttpServer scripted_{[this](const testsupport::ScriptedRequest&) {
        held_.wait();
        testsupport::ScriptedReply reply;
        reply.body = ANSWER;
        return reply;
    }};
};

TEST_F(AwaitedRequestsTest, TheSetupAndTheLoginWaitWithoutStoppingTheFrames) {
    LrsAccountQuery::storePort = scripted_.Port();
    ASSERT_TRUE(LoadSceneText(SCENE, "UIScene"));
    Step();

    // The server setup: "Please Wait" while the store is asked, a second press sends nothing.
    Type("Canvas/Setup/A", "127");
    Type("Canvas/Setup/B", "0");
    Type("Canvas/Setup/C", "0");
    Type("Canvas/Setup/D", "1");
    Tap("Canvas/Setup/Connect");
    EXPECT_TRUE(Logged("-------> Entered try"));
    FramesWhileTheStoreIsAsked();
    EXPECT_EQ(TextOf("Canvas/Setup/Status"), "Please Wait");
    EXPECT_EQ(prefs().GetInt("Connection", 0), 0);
    Tap("Canvas/Setup/Connect");
    EXPECT_TRUE(Logged("Setup: the store is still being asked"));
    EXPECT_EQ(CountLogged("-------> Entered try"), 1);
    Release();
    ASSERT_TRUE(SettleUntil([this] { return IsShown("Canvas/Login"); }));
    EXPECT_EQ(TextOf("Canvas/Setup/Status"), "Prefs Saved. Please Wait");
    EXPECT_EQ(prefs().GetInt("Connection", 0), 1);
    EXPECT_EQ(prefs().GetString("CompleteURL", ""), "http://127.0.0.1");
    EXPECT_TRUE(Logged("------------> Responce Closed"));
    EXPECT_EQ(scripted_.Requests().size(), 1u);

    // The login, on a fresh hold: the frames run while the store is asked, a second tap asks nothing more, and
    // the answer starts one session.
    release_ = std::promise<void>();
    held_ = release_.get_future().share();
    released_ = false;
    ClearLog();
    ASSERT_TRUE(LoadSceneText(SCENE, "UIScene")); // the login reads the address the setup saved
    Object("Canvas/Setup").SetActive(false);
    Object("Canvas/Login").SetActive(true);
    Step();
    Object("Canvas/Login/Name").inputField()->SetText("ana");
    Object("Canvas/Login/Password").inputField()->SetText("Blue-42");
    Tap("Canvas/Login/Go");
    FramesWhileTheStoreIsAsked();
    EXPECT_FALSE(IsShown("Canvas/Main"));
    EXPECT_NE(prefs().GetString("Username", ""), "ana");
    Tap("Canvas/Login/Go");
    EXPECT_TRUE(Logged("Login: the store is still being asked"));
    EXPECT_EQ(CountLogged("----------> Entered LoginCheck Function"), 1);
    Release();
    ASSERT_TRUE(SettleUntil([this] { return IsShown("Canvas/Main"); }));
    EXPECT_EQ(prefs().GetString("Username", ""), "ana");
    EXPECT_EQ(prefs().GetInt("Session_ana", 0), 1);
    for (const char* line :
         {"Checking for password", "Password is correct", "Main panel should be up", "------------> Responce Closed"})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(scripted_.Requests().size(), 2u);
}

} // namespace
