/*
 * Tests the login panel against a statement store: typed name and password go in, and the stored
 * player name, the session count, the login time, the visible panel and the warning come out. Most
 * tests set up the device preferences, load the scene and then log in, in that order, because the
 * component takes the store's address and credentials when it is created. Answers come either from
 * the store of the fixture or from a scripted server whose port is put into LrsAccountQuery.
 * Further tests check the query that is sent, that a typed password leaves no trace, and that
 * changing accounts brings the panel back.
 */
#include "profile/Login.h"

#include "platform/Url.h"
#include "profile/ChangeAccounts.h"
#include "tests/profile/AccountsFixture.h"
#include "tests/support/ScriptedHttpServer.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The warning starts with a text of its own, so a test can tell a label that was cleared or
// rewritten from one that was left alone.
const char* LOGIN_SCENE = R"({
  "objects": [{"path": "Canvas"}, {"path": "Canvas/Login"},
              {"path": "Canvas/Login/Name", "inputField": {}}, {"path": "Canvas/Login/Password", "inputField": {}},
              {"path": "Canvas/Login/Warning", "text": {"text": "shown before"}},
              {"path": "Canvas/Login/Go", "button": {}}, {"path": "Canvas/Main", "active": false}],
  "components": [{"object": "Canvas/Login", "type": "Login",
                  "fields": {"userInput": "Canvas/Login/Name", "pwdInput": "Canvas/Login/Password",
                             "warningText": "Canvas/Login/Warning", "mainPanel": "Canvas/Main",
                             "thisPanel": "Canvas/Login"}}],
  "bindings": [{"object": "Canvas/Login/Go", "event": "click", "target": "Canvas/Login", "component": "Login",
                "operation": "LoginCheck"}]})";

const char* WARNING = "Canvas/Login/Warning";

// The values are captured by copy, because the handler runs later, when a request arrives and the
// arguments are long gone.
testsupport::ScriptedHttpServer::Handler Answer(int status, std::string body, bool hang = false) {
    return [status, body, hang](const testsupport::ScriptedRequest&) {
        testsupport::ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        reply.hang = hang;
        return reply;
    };
}

} // namespace

class LoginTest : public AccountsTest {
protected:
    // The device as the server setup leaves it, pointing at the store of the fixture.
    void SetUpDevice(const std::string& key = accounts::LRS_KEY) {
        // The address carries no port. It is added from LrsAccountQuery::storePort, which is how a
        // test directs the login to another server.
        prefs().SetString("CompleteURL", "http://127.0.0.1");
        prefs().SetString("XapiUser", accounts::LRS_USER);
        prefs().SetString("XapiKey", key);
    }
    void Open() { ASSERT_TRUE(LoadSceneText(LOGIN_SCENE, "UIScene")); }
    // Works through the fields and the button, so the click binding of the scene is tested as
    // well.
    void LogIn(const std::string& name, const std::string& password) {
        Object("Canvas/Login/Name").inputField()->SetText(name);
        Object("Canvas/Login/Password").inputField()->SetText(password);
        Tap("Canvas/Login/Go");
    }
    // The name and the login time must have been cleared before the attempt, or values from an
    // earlier login would make this fail.
    void ExpectRefused() {
        EXPECT_FALSE(prefs().HasKey("Username"));
        EXPECT_TRUE(IsShown("Canvas/Login"));
        EXPECT_FALSE(IsShown("Canvas/Main"));
        EXPECT_EQ(GlobalVar::loginTimestamp, "");
    }
};

TEST_F(LoginTest, CreatedWithTheStoreOfTheSetup) {
    // The expected addresses below contain the default port, 8443, so it has to be in place before
    // the scene is loaded.
    LrsAccountQuery::storePort = LrsAccountQuery::DEFAULT_STORE_PORT;
    Open();
    EXPECT_EQ(TextOf(WARNING), "");
    EXPECT_EQ(Find<Login>()->lrsEndpoint, "http://127.0.0.1:8443/xapi/statements");
    EXPECT_EQ(Find<Login>()->username, "noUser");
    EXPECT_EQ(Find<Login>()->password, "noKey");
    EXPECT_EQ(Find<Login>()->verbId, "http://adlnet.gov/expapi/verbs/registered");

    // The preferences are changed between two loads. The second component must take the new
    // values, while the first had to fall back to "noUser" and "noKey".
    prefs().SetString("CompleteURL", "http://10.0.0.5");
    prefs().SetString("XapiUser", "u");
    prefs().SetString("XapiKey", "k");
    Open();
    EXPECT_EQ(Find<Login>()->lrsEndpoint, "http://10.0.0.5:8443/xapi/statements");
    EXPECT_EQ(Find<Login>()->username, "u");
    EXPECT_EQ(Find<Login>()->password, "k");
}

TEST_F(LoginTest, DecidesOnTheStoresAnswer) {
    AddPupil("ana", "Blue-42");
    AddPupil("bojan", "Green7", true); // the password under the legacy key
    struct Row {
        const char* name;
        const char* typedName;
        const char* typedPassword;
        const char* warning; // nullptr: logged in
        const char* player;
    };
    // The rows share one store holding both pupils. A row without a warning must log in as its
    // player; the others must be refused with exactly the given text.
    const Row rows[] = {
        {"base key", "ana", "Blue-42", nullptr, "ana"},
        {"legacy key", "bojan", "Green7", nullptr, "bojan"},
        {"blanks removed from both", " a na ", "Blue -42 ", nullptr, "ana"},
        {"mailbox letter case matters", "Ana", "Blue-42", "Wrong email", nullptr},
        {"password letter case matters", "ana", "blue-42", "Wrong password", nullptr},
        {"beginning of the password only", "ana", "Blue-4", "Wrong password", nullptr},
        {"password of another pupil", "ana", "Green7", "Wrong password", nullptr},
        {"unknown pupil: empty list", "nobody", "x", "Wrong email", nullptr},
        {"empty name", "", "", "Wrong email", nullptr},
    };
    SetUpDevice();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A row may follow a successful login, so the stored name and the login time are removed
        // first. Otherwise a refusal could not be told from the login before it.
        prefs().DeleteKey("Username");
        GlobalVar::loginTimestamp.clear();
        ClearLog();
        Open();
        LogIn(row.typedName, row.typedPassword);
        EXPECT_TRUE(Logged("----------> Entered LoginCheck Function"));
        // An empty name is refused before the store is asked.
        EXPECT_EQ(Logged("------------> Responce Closed"), *row.typedName != '\0');
        if (row.warning == nullptr) {
            EXPECT_EQ(prefs().GetString("Username", ""), row.player);
            // The count must be exactly 1, which holds because the key is deleted again at the end
            // of each successful row: "ana" logs in twice in this table.
            EXPECT_EQ(prefs().GetInt(std::string("Session_") + row.player, 0), 1);
            EXPECT_EQ(GlobalVar::loginTimestamp, "2026-12-23T13:45:07Z");
            EXPECT_TRUE(IsShown("Canvas/Main"));
            EXPECT_FALSE(IsShown("Canvas/Login"));
            EXPECT_TRUE(Logged("Checking for password"));
            EXPECT_TRUE(Logged("Password is correct"));
            EXPECT_TRUE(Logged("Main panel should be up"));
            prefs().DeleteKey(std::string("Session_") + row.player);
        } else {
            EXPECT_EQ(TextOf(WARNING), row.warning);
            // The refusal is written to the log with the same words that the label shows.
            EXPECT_TRUE(Logged(row.warning));
            ExpectRefused();
        }
    }
}

TEST_F(LoginTest, EmptyAnswerShowsTheFinalMessage) {
    SetUpDevice();
    Open();
    // The store knows no such pupil, so it answers with an empty list, which is a valid answer and
    // not a web error.
    LogIn("nobody", "x");
    EXPECT_TRUE(Logged("First if is empty"));
    EXPECT_EQ(TextOf(WARNING), "Wrong email");
}

TEST_F(LoginTest, TwoLoginsStartTwoSessions) {
    AddPupil("mariaa", "pw1");
    SetUpDevice();
    Open();
    LogIn("mariaa", "pw1");
    EXPECT_EQ(GlobalVar::loginTimestamp, "2026-12-23T13:45:07Z");
    // 65 seconds after 13:45:07 is 13:46:12, so the second login must replace the timestamp as
    // well as raise the count.
    now_ += 65;
    // The first login hid the login panel; loading the scene again brings it back for the second.
    Open();
    LogIn("mariaa", "pw1");
    EXPECT_EQ(prefs().GetInt("Session_mariaa", 0), 2);
    EXPECT_EQ(GlobalVar::loginTimestamp, "2026-12-23T13:46:12Z");
}

TEST_F(LoginTest, WebErrors) {
    struct Row {
        const char* name;
        int status; // of the scripted server; 0: the real store with a wrong key
        bool hang;
        bool refused;
        const char* warning;
        const char* logged;
    };
    const Row rows[] = {
        {"401 leaves the warning", 0, false, false, "shown before",
         "UnauthorizedError querying LRS server. Unauthorized access. Please check your username and password."},
        {"404", 404, false, false, "The server answered with status 404 (Not Found).",
         "Error querying LRS server. The server answered with status 404 (Not Found)."},
        {"time-out", 0, true, false, "The request timed out. Please check your network connection and try again.",
         "The request timed out."},
        {"refused", 0, false, true, nullptr, "Error querying LRS server. "},
    };
    AddPupil("ana", "Blue-42");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Started for every row, though the row with the wrong key talks to the fixture's store
        // and never reaches it.
        testsupport::ScriptedHttpServer scripted(Answer(row.status, R"({"error":"scripted"})", row.hang));
        // True for the first row alone: the time-out and refused rows also have status 0 but are
        // told apart by their flags.
        const bool realStore = row.status == 0 && !row.hang && !row.refused;
        SetUpDevice(realStore ? "wrong" : accounts::LRS_KEY);
        LrsAccountQuery::storePort = realStore ? store_->Port() : scripted.Port();
        // Kept short so that the row with the hanging answer ends quickly; it applies to the other
        // rows too.
        LrsAccountQuery::timeoutMs = 300;
        // Stopped after its port has been handed over, so the login tries a port on which nothing
        // listens any more.
        if (row.refused)
            scripted.Stop();
        ExpectErrorLine(row.logged);
        Open();
        // Opening the scene clears the label, so the text is put back by hand. The 401 row relies
        // on this to show that the warning is not touched.
        Object(WARNING).text()->text = "shown before";
        // Cleared after loading, so the lines checked below stem from the login alone.
        ClearLog();
        LogIn("ana", "Blue-42");
        EXPECT_TRUE(Logged("------------> Entered Catch"));
        EXPECT_FALSE(Logged("------------> Responce Closed"));
        const auto lines = LogLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().level, platform::LogLevel::Error);
        // rfind with position 0 tests for a prefix. The refused row needs this, since the
        // transport's message follows the fixed beginning.
        EXPECT_EQ(lines.back().message.rfind(row.logged, 0), 0u) << lines.back().message;
        if (row.warning != nullptr)
            EXPECT_EQ(TextOf(WARNING), row.warning);
        else // the transport's own message, shown as it is
            EXPECT_EQ("Error querying LRS server. " + TextOf(WARNING), lines.back().message);
        ExpectRefused();
        scripted.Stop();
    }
}

TEST_F(LoginTest, EscapedAnswerDecidesLikeAPlainOne) {
    // The password "κλειδί" and the at sign written as \u escapes, as some stores write their JSON.
    const std::string body = R"({"statements":[{"actor":{"mbox":"mailto:eleni\u0040pupils.example"},)"
                             R"("verb":{"id":"http://adlnet.gov/expapi/verbs/registered"},)"
                             R"("context":{"extensions":{"https:\/\/larkmoor.example\/activities\/password":)"
                             R"("\u03ba\u03bb\u03b5\u03b9\u03b4\u03af"}}}],"more":""})";
    // The server must exist before its port can be read, and the port must be set before the login
    // sends its query.
    testsupport::ScriptedHttpServer scripted(Answer(200, body));
    LrsAccountQuery::storePort = scripted.Port();
    SetUpDevice();
    Open();
    // The same password as UTF-8 bytes, two for each of its six letters. It matches only if the
    // escapes in the answer have been decoded.
    LogIn("eleni", "\xce\xba\xce\xbb\xce\xb5\xce\xb9\xce\xb4\xce\xaf");
    EXPECT_EQ(prefs().GetString("Username", ""), "eleni");
    Open();
    // The first three of the six letters: a beginning of the password must be refused in an
    // escaped answer too.
    LogIn("eleni", "\xce\xba\xce\xbb\xce\xb5");
    EXPECT_EQ(TextOf(WARNING), "Wrong password");
}

TEST_F(LoginTest, AnswerThatIsNoStatementListRefuses) {
    struct Row {
        const char* name;
        const char* body;
    };
    // The bodies arrive with status 200, so the web error path is not taken: the text itself has
    // to be recognised as wrong. The second row holds a matching mailbox, but in an object where a
    // list is needed.
    const Row rows[] = {{"not JSON", "<html>hello</html>"},
                        {"no list", R"({"statements":{"mbox":"mailto:ana@pupils.example"}})"},
                        {"a list", R"([])"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::ScriptedHttpServer scripted(Answer(200, row.body));
        LrsAccountQuery::storePort = scripted.Port();
        SetUpDevice();
        ExpectErrorLine("Login: the store's answer is not a statement list");
        Open();
        LogIn("ana", "Blue-42");
        EXPECT_EQ(TextOf(WARNING), "Wrong email");
        ExpectRefused();
    }
}

TEST_F(LoginTest, TypedNameCannotChangeTheQuery) {
    testsupport::ScriptedHttpServer scripted(Answer(200, R"({"statements":[],"more":""})"));
    LrsAccountQuery::storePort = scripted.Port();
    SetUpDevice();
    Open();
    // The name closes the mailbox string and the JSON object, then tries to add a query parameter
    // and to open a new object.
    LogIn(R"(ana"}&verb=x&a={"b)", "pw");
    const auto requests = scripted.Requests();
    // An ASSERT, because the lines below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    const std::string& target = requests[0].target;
    // The typed quote appears as %5C%22, a backslash and a quote: it was escaped for JSON first
    // and percent-encoded afterwards. The typed ampersand appears as %26.
    EXPECT_EQ(target.rfind("/xapi/statements?agent=%7B%22mbox%22%3A%22mailto%3Aana%5C%22%7D%26verb%3Dx", 0), 0u)
        << target;
    // Two parameters, and the agent is one JSON object naming the whole typed name.
    const std::string query = target.substr(target.find('?') + 1);
    // A single ampersand means two parameters. One taken over unencoded from the name would raise
    // the count.
    ASSERT_EQ(std::count(query.begin(), query.end(), '&'), 1);
    // Skips the six characters of "agent=" and stops at the ampersand, so the length is the
    // ampersand's position minus 6.
    const std::string agent = platform::PercentDecode(query.substr(6, query.find('&') - 6));
    // With the last argument false, a parse error gives a discarded value instead of an exception,
    // and the is_object check then reports it.
    const auto parsed = nlohmann::json::parse(agent, nullptr, false);
    ASSERT_TRUE(parsed.is_object()) << agent;
    EXPECT_EQ(parsed["mbox"], R"(mailto:ana"}&verb=x&a={"b@pupils.example)");
    // The credentials come from the preferences written by SetUpDevice.
    EXPECT_EQ(requests[0].headers.at("authorization"),
              platform::BasicAuthorization(accounts::LRS_USER, accounts::LRS_KEY));
    EXPECT_EQ(requests[0].headers.at("x-experience-api-version"), "1.0.3");
}

TEST_F(LoginTest, MissingMailDomainRefusesWithoutAQuery) {
    // The settings lack the mail domain and the load must report failure. Without a domain no
    // mailbox can be formed for the query.
    ASSERT_FALSE(BuildSettings::LoadFromText(R"({"larkmoorLink":"https://larkmoor.example/activities/"})", "s.json"));
    ExpectErrorLine("missing setting");
    SetUpDevice();
    Open();
    LogIn("ana", "Blue-42");
    EXPECT_EQ(TextOf(WARNING), "Wrong email");
    // The name is refused before the query starts, so the line that marks its beginning must be
    // absent.
    EXPECT_FALSE(LoggedContaining("Entered try"));
}

// The typed password reaches neither the log nor the preference store, whatever the outcome.
class LoginSecretTest : public LoginTest {
protected:
    // Puts the preferences into a SQLite file inside the data directory, so that the test can
    // search the bytes that are really written.
    platform::EngineOptions Options() override {
        platform::EngineOptions options = LoginTest::Options();
        options.preferences = platform::SqlitePreferenceStore::Open(dataDir() + "/preferences.sqlite");
        return options;
    }
};

TEST_F(LoginSecretTest, TypedPasswordIsNeverKept) {
    // The searches look for the middle part, "secret". It is found in the whole password, in the
    // wrong variant and in many fragments of either.
    const std::string secret = "Zq9-secret-Zq9";
    AddPupil("ana", secret);
    SetUpDevice();
    // First the right password, then a wrong one, so that both the accepting and the refusing path
    // run before the log and the files are searched.
    for (const std::string& typed : {secret, secret + "x"}) {
        Open();
        LogIn("ana", typed);
    }
    // Shows that the first login succeeded; otherwise the searches below would say nothing about
    // the accepting path.
    EXPECT_EQ(prefs().GetString("Username", ""), "ana");
    for (const auto& line : LogLines()) {
        EXPECT_EQ(line.message.find("secret"), std::string::npos) << line.message;
        // The key of the store must stay out of the log as well. It is not searched for in the
        // files, because the device keeps it in its preferences.
        EXPECT_EQ(line.message.find(accounts::LRS_KEY), std::string::npos) << line.message;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
        // Read as raw bytes, so the search also covers files that are not text, such as the
        // database.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(bytes.str().find("secret"), std::string::npos) << entry.path().filename();
    }
}

TEST_F(LoginTest, ChangeAccountsBringsTheLoginBack) {
    prefs().SetString("Username", "ana");
    ASSERT_TRUE(LoadSceneText(R"({
      "objects": [{"path": "Login", "active": false}, {"path": "Main"}, {"path": "Back"}, {"path": "Main/Change"}],
      "components": [{"object": "Main/Change", "type": "ChangeAccounts",
                      "fields": {"loginPanel": "Login", "closingPanel": "Main", "backPanel": "Back"}}]})"));
    Find<ChangeAccounts>()->changeAccount();
    EXPECT_TRUE(IsShown("Login"));
    EXPECT_FALSE(IsShown("Main"));
    EXPECT_FALSE(IsShown("Back"));
    // Changing accounts just switches panels. The old name stays stored until another login
    // replaces it.
    EXPECT_EQ(prefs().GetString("Username", ""), "ana");
}
