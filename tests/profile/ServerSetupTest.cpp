/*
 * Drives the server setup form as a player would, typing four octets and tapping Connect, and then
 * compares the label, the saved preferences, the visible panels and the log. Each test loads a
 * small JSON scene into the engine. The account query goes to whatever listens on
 * LrsAccountQuery::storePort, either the fixture's own store or a scripted server that returns a
 * chosen failure or records the request, so port and build settings have to be in place before
 * Connect is tapped. The same fixture then covers the choice of the first panel, the loading of
 * the settings file and a digits-only input field.
 */
#include "platform/Settings.h"
#include "profile/ConnectGame.h"
#include "profile/InputFieldSetup.h"
#include "profile/NumericInputField.h"
#include "profile/PreferenceKeys.h"
#include "tests/profile/AccountsFixture.h"
#include "tests/support/ScriptedHttpServer.h"

#include <fstream>

namespace {

// The status label starts as "x" so that a test can see it being cleared, and the Game panel
// starts hidden so that a successful setup visibly opens it.
const char* SETUP_SCENE = R"({
  "objects": [{"path": "Canvas"}, {"path": "Canvas/Setup"},
              {"path": "Canvas/Setup/A", "inputField": {}}, {"path": "Canvas/Setup/B", "inputField": {}},
              {"path": "Canvas/Setup/C", "inputField": {}}, {"path": "Canvas/Setup/D", "inputField": {}},
              {"path": "Canvas/Setup/Connect", "button": {}}, {"path": "Canvas/Setup/Status", "text": {"text": "x"}},
              {"path": "Canvas/Game", "active": false}],
  "components": [{"object": "Canvas/Setup", "type": "InputFieldSetup",
                  "fields": {"inputFields": ["Canvas/Setup/A", "Canvas/Setup/B", "Canvas/Setup/C", "Canvas/Setup/D"],
                             "connectBtn": "Canvas/Setup/Connect", "urlDisplayText": "Canvas/Setup/Status",
                             "panelToClose": "Canvas/Setup", "panelToOpen": "Canvas/Game"}}],
  "bindings": [{"object": "Canvas/Setup/Connect", "event": "click", "target": "Canvas/Setup",
                "component": "InputFieldSetup", "operation": "GenerateURL"}]})";

// In the order of inputFields in the scene, which is also the order of the octets in the address.
const char* FIELDS[] = {"Canvas/Setup/A", "Canvas/Setup/B", "Canvas/Setup/C", "Canvas/Setup/D"};
const char* STATUS = "Canvas/Setup/Status";

} // namespace

class ServerSetupTest : public AccountsTest {
protected:
    // The step after loading lets the components start before a test types anything. A failed
    // ASSERT leaves only this helper and not the test that called it.
    void Open() {
        ASSERT_TRUE(LoadSceneText(SETUP_SCENE, "UIScene"));
        Step();
    }
    // Valid for 0 to 3. Calling SetText on the result replaces the whole text at once, whereas
    // Type goes through the engine's input.
    platform::InputField& Field(int i) { return *Object(FIELDS[i]).inputField(); }
    // An empty string leaves its field blank, which is how a test gets an incomplete address.
    void TypeAddress(const char* a, const char* b, const char* c, const char* d) {
        Type(FIELDS[0], a);
        Type(FIELDS[1], b);
        Type(FIELDS[2], c);
        Type(FIELDS[3], d);
    }
    // Tests take this count before and after an action, so that errors logged earlier do not
    // matter and a second, unexpected error is noticed.
    int ErrorCount() const {
        int errors = 0;
        for (const auto& line : LogLines())
            errors += line.level == platform::LogLevel::Error ? 1 : 0;
        return errors;
    }
    // Covers both halves of a failed setup: no address, credential or connected flag is stored,
    // and the player stays on the setup panel. An absent Connection and a stored 0 count as the
    // same. It needs the setup scene loaded and no successful setup earlier in the test.
    void ExpectNothingSaved() {
        EXPECT_FALSE(prefs().HasKey("CompleteURL"));
        EXPECT_FALSE(prefs().HasKey("CompleteURL_WS"));
        EXPECT_FALSE(prefs().HasKey("XapiUser"));
        EXPECT_FALSE(prefs().HasKey("XapiKey"));
        EXPECT_EQ(prefs().GetInt("Connection", 0), 0);
        EXPECT_TRUE(IsShown("Canvas/Setup"));
        EXPECT_FALSE(IsShown("Canvas/Game"));
    }
};

TEST_F(ServerSetupTest, StartClearsTheLabelAndPreparesTheFields) {
    Open();
    EXPECT_EQ(TextOf(STATUS), "");
    EXPECT_EQ(Field(0).characterLimit, 3);
    EXPECT_EQ(Field(0).contentType, platform::ContentType::IntegerNumber);
    EXPECT_FALSE(IsShown("Canvas/Setup/Connect"));
    Type(FIELDS[0], "1234");
    // The limit of three drops the fourth character as it is typed, so "1234" never reaches the
    // check for 255 as a whole.
    EXPECT_EQ(TextOf(FIELDS[0]), "123");
}

TEST_F(ServerSetupTest, FieldsKeepOnlyOctets) {
    struct Row {
        const char* name;
        const char* before;
        const char* after;
        const char* shown;
    };
    // Each row first sets an accepted value and then the one under test. "007" would be 7 as a
    // number and in range, yet it reverts to "25", so the written form counts as well as the
    // value.
    const Row rows[] = {
        {"above 255 reverts", "25", "256", "25"},
        {"255 is taken", "25", "255", "255"},
        {"single zero is taken", "25", "0", "0"},
        {"leading zeros revert", "25", "007", "25"},
        {"leading zero of two digits reverts", "25", "01", "25"},
        {"emptied field falls back", "25", "", "25"},
        {"blank falls back", "25", "  ", "25"},
        {"negative reverts", "25", "-1", "25"},
        {"letters revert", "25", "1a", "25"},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Setting "25" again makes it the last accepted value, so a row does not depend on what
        // the one before left behind, such as "255" or "0".
        Field(0).SetText(row.before);
        Field(0).SetText(row.after);
        EXPECT_EQ(Field(0).text(), row.shown);
    }
    // A field that never held an accepted value has nothing to fall back to.
    Field(1).SetText(" ");
    EXPECT_EQ(Field(1).text(), "");
}

TEST_F(ServerSetupTest, DeletingTheOnlyCharacterBringsItBack) {
    Open();
    Type(FIELDS[1], "7");
    // Removing the 7 leaves an empty text, and the field falls back to its last accepted value,
    // which is that same 7.
    ASSERT_TRUE(engine().Backspace(Object(FIELDS[1])));
    EXPECT_EQ(TextOf(FIELDS[1]), "7");
}

TEST_F(ServerSetupTest, ConnectButtonWaitsForEveryField) {
    Open();
    Type(FIELDS[0], "127");
    Type(FIELDS[1], "0");
    Type(FIELDS[2], "0");
    // Three of the four fields are filled at this point; the button appears only with the last
    // one.
    EXPECT_FALSE(IsShown("Canvas/Setup/Connect"));
    EXPECT_TRUE(Logged("false"));
    Type(FIELDS[3], "1");
    EXPECT_TRUE(IsShown("Canvas/Setup/Connect"));
    EXPECT_TRUE(Logged("true"));
}

TEST_F(ServerSetupTest, ABlankFieldStopsTheTest) {
    Open();
    TypeAddress("127", "0", "0", "");
    ExpectErrorLine("One or more input fields are empty.");
    // Called directly because the Connect button stays hidden while a field is blank.
    Find<InputFieldSetup>()->GenerateURL();
    EXPECT_EQ(TextOf(STATUS), "Error: One or more fields are empty!");
    // Without this line in the log, the check of the fields ended the attempt before a query was
    // built.
    EXPECT_FALSE(LoggedContaining("Query url is ready"));
    ExpectNothingSaved();
}

TEST_F(ServerSetupTest, AnEmptyStatementListSavesTheSetup) {
    // A name left from earlier use, to show that a new setup overwrites it with "InvalidUser" and
    // so ends the old login.
    prefs().SetString("Username", "mariaa");
    Open();
    TypeAddress("127", "0", "0", "1");
    Tap("Canvas/Setup/Connect");
    // The query asks for a mailbox that need not have an account: a list without statements still
    // proves that the address and the credential work, which is all the setup wants to know.
    EXPECT_EQ(TextOf(STATUS), "Prefs Saved. Please Wait");
    EXPECT_EQ(prefs().GetString("Username", ""), "InvalidUser");
    EXPECT_EQ(prefs().GetString("CompleteURL", ""), "http://127.0.0.1");
    EXPECT_EQ(prefs().GetString("CompleteURL_WS", ""), "ws://127.0.0.1");
    EXPECT_EQ(prefs().GetString("XapiUser", ""), accounts::LRS_USER);
    EXPECT_EQ(prefs().GetString("XapiKey", ""), accounts::LRS_KEY);
    EXPECT_EQ(prefs().GetInt("Connection", 0), 1);
    EXPECT_FALSE(IsShown("Canvas/Setup"));
    EXPECT_TRUE(IsShown("Canvas/Game"));
    EXPECT_TRUE(Logged("http://127.0.0.1"));
    EXPECT_TRUE(Logged("ws://127.0.0.1"));
    // The log shows the query in readable form, with the store's port that the saved CompleteURL
    // lacks. What goes over the wire is percent-encoded, as QuerySentEncodedWithTheBuildCredential
    // checks.
    const std::string query = "Query url is ready : http://127.0.0.1:" + std::to_string(store_->Port()) +
                              R"(/xapi/statements?agent={"mbox":"mailto:setup-check@pupils.example"})" +
                              "&verb=http://adlnet.gov/expapi/verbs/registered";
    EXPECT_TRUE(Logged(query));
    EXPECT_TRUE(Logged("-------> Entered try"));
    EXPECT_TRUE(Logged("------------> Responce Closed"));
    // The key is saved in the preferences but must not show up in any log message.
    for (const auto& line : LogLines())
        EXPECT_EQ(line.message.find(accounts::LRS_KEY), std::string::npos) << line.message;
}

TEST_F(ServerSetupTest, FailuresSaveNothingAndSayWhy) {
    struct Row {
        const char* name;
        int status;   // of the scripted server; 0: the real store, with a wrong key
        bool hang;    // the scripted server never answers
        bool refused; // nothing listens on the port
        const char* label;
        const char* logged;
    };
    // Each row gives the label for the player and the start of the error line for the log. Where
    // the logged text stops after "Error querying LRS server. ", the rest of the line is left
    // open.
    const Row rows[] = {
        {"401", 0, false, false, " Unauthorized access. Please check your username and password.",
         "UnauthorizedError querying LRS server. Unauthorized access. Please check your username and password."},
        {"404", 404, false, false, "Incorrect URL. Please Try Again",
         "Error querying LRS server. The server answered with status 404 (Not Found)."},
        {"500", 500, false, false, "Incorrect URL. Please Try Again", "Error querying LRS server. "},
        {"time-out", 0, true, false, "The request timed out. Please check your network connection and try again.",
         "The request timed out."},
        {"refused", 0, false, true, "Incorrect URL. Please Try Again", "Error querying LRS server. "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearLog();
        // A new server for each row, so the reference to row that the lambda captures outlives it.
        // In the 401 row it runs but gets no request.
        testsupport::ScriptedHttpServer scripted([&row](const testsupport::ScriptedRequest&) {
            testsupport::ScriptedReply reply;
            reply.status = row.status;
            reply.body = R"({"error":"scripted"})";
            reply.hang = row.hang;
            return reply;
        });
        // True only for the 401 row: the time-out row has hang set and the refused row has refused
        // set, although their status is 0 as well.
        if (row.status == 0 && !row.hang && !row.refused) {
            ASSERT_TRUE(BuildSettings::LoadFromText(accounts::SettingsText(accounts::LRS_USER, "wrong"), "s"));
            LrsAccountQuery::storePort = store_->Port();
        } else {
            // Loaded again for each of these rows, because the 401 row left a wrong key in the
            // static settings.
            ASSERT_TRUE(BuildSettings::LoadFromText(accounts::SettingsText(), "s"));
            LrsAccountQuery::storePort = scripted.Port();
        }
        // The port was read before the server stops, so the setup then connects to a port on which
        // nothing listens any more.
        if (row.refused)
            scripted.Stop();
        // Keeps the row with the hanging server short, since the test has to wait for the full
        // time-out there.
        LrsAccountQuery::timeoutMs = 300;
        ExpectErrorLine(row.logged);
        Open();
        TypeAddress("127", "0", "0", "1");
        const int before = ErrorCount();
        Tap("Canvas/Setup/Connect");
        EXPECT_EQ(TextOf(STATUS), row.label);
        EXPECT_TRUE(Logged("------------> Entered Catch"));
        // Exactly one error for each failure. This is an ASSERT because the next line takes the
        // last log line, which must exist.
        ASSERT_EQ(ErrorCount(), before + 1);
        // The error must be the very last line logged, after "Entered Catch", and must begin with
        // the expected text.
        EXPECT_EQ(LogLines().back().message.rfind(row.logged, 0), 0u) << LogLines().back().message;
        ExpectNothingSaved();
        // In the refused row this is the second Stop on the same server, so Stop has to accept
        // repeated calls.
        scripted.Stop();
    }
}

TEST_F(ServerSetupTest, QuerySentEncodedWithTheBuildCredential) {
    testsupport::ScriptedHttpServer scripted([](const testsupport::ScriptedRequest&) {
        testsupport::ScriptedReply reply;
        reply.body = R"({"statements":[],"more":""})";
        return reply;
    });
    LrsAccountQuery::storePort = scripted.Port();
    Open();
    TypeAddress("127", "0", "0", "1");
    Tap("Canvas/Setup/Connect");
    const auto requests = scripted.Requests();
    // One tap must send one request, with no retry or separate check beforehand.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The JSON of the agent and the verb's address are encoded whole: { becomes %7B, the quote
    // %22, the colon %3A, @ %40 and / %2F. The ? and & that separate the parameters stay as they
    // are.
    EXPECT_EQ(requests[0].target, "/xapi/statements?agent=%7B%22mbox%22%3A%22mailto%3Asetup-check%40pupils.example"
                                  "%22%7D&verb=http%3A%2F%2Fadlnet.gov%2Fexpapi%2Fverbs%2Fregistered");
    // The scripted server is asked for header names in lower case. A missing header makes at()
    // throw, which fails the test.
    EXPECT_EQ(requests[0].headers.at("authorization"),
              platform::BasicAuthorization(accounts::LRS_USER, accounts::LRS_KEY));
    EXPECT_EQ(requests[0].headers.at("x-experience-api-version"), "1.0.3");
    EXPECT_EQ(requests[0].headers.at("accept"), "application/json");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
}

TEST_F(ServerSetupTest, MissingBuildCredentialSendsNothing) {
    // Loading has to fail here, so that the setup then runs without a user and key for the store.
    ASSERT_FALSE(BuildSettings::LoadFromText(R"({"larkmoorLink":"https://larkmoor.example/"})", "settings.json"));
    ExpectErrorLine("missing setting");
    Open();
    TypeAddress("127", "0", "0", "1");
    Tap("Canvas/Setup/Connect");
    // The player sees the same label as for a key that the server rejects, although here no server
    // was asked.
    EXPECT_EQ(TextOf(STATUS), " Unauthorized access. Please check your username and password.");
    // This message comes with each query that is started, so its absence shows that the attempt
    // ended earlier.
    EXPECT_FALSE(LoggedContaining("Entered try"));
    ExpectNothingSaved();
}

// ---- ConnectGame

namespace {

// Both panels are active in the scene, so whichever is hidden after loading was hidden by
// ConnectGame.
const char* START_SCENE = R"({
  "objects": [{"path": "Setup"}, {"path": "Start"}, {"path": "Manager"}],
  "components": [{"object": "Manager", "type": "ConnectGame",
                  "fields": {"setupPanel": "Setup", "startingScript": "Start"}}]})";

} // namespace

TEST_F(ServerSetupTest, ConnectGameShowsSetupUntilTheDeviceIsSetUp) {
    struct Row {
        const char* name;
        int connection; // -1: absent
        bool setupShown;
    };
    // Only an absent value or 0 leads to the setup. The row with 7 shows that other numbers count
    // as set up, not just 1.
    const Row rows[] = {{"never set up", -1, true}, {"stored 0", 0, true}, {"set up", 1, false}, {"other", 7, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.connection < 0)
            prefs().DeleteKey("Connection");
        else
            prefs().SetInt("Connection", row.connection);
        // The panels are checked without a Step in between, so the choice must already be made
        // when the scene has loaded.
        ASSERT_TRUE(LoadSceneText(START_SCENE, "UIScene"));
        EXPECT_EQ(IsShown("Setup"), row.setupShown);
        EXPECT_EQ(IsShown("Start"), !row.setupShown);
    }
}

TEST_F(ServerSetupTest, ConnectGameReadsTheSettingsFileOnce) {
    struct Row {
        const char* name;
        const char* text; // nullptr: no file
        const char* error;
    };
    // "no file" and "complete" both have a null text; the null error of the last row is what gets
    // the full settings written. That row must stay last, because the check after the loop reads
    // the settings it loads.
    const Row rows[] = {
        {"no file", nullptr, "settings file could not be read"},
        {"not JSON", "{", "settings file is not a JSON object"},
        {"settings missing", R"({"larkmoorLink":"https://larkmoor.example/","probeUrl":""})",
         "missing settings playerMailDomain, testMailbox, defaultXapiUser, defaultXapiKey, legacyPasswordExtension, "
         "authenticationServiceUrl, probeUrl ["},
        {"complete", nullptr, nullptr},
    };
    const std::string file = dataDir() + "/settings.json";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearLog();
        // Clears the file of the row before. Removing a file that does not exist is not an error,
        // so this also works in the first row.
        std::filesystem::remove(file);
        if (row.text != nullptr)
            std::ofstream(file) << row.text;
        if (row.error == nullptr)
            std::ofstream(file) << accounts::SettingsText();
        // The settings are static, so without this the next row would find them loaded and not
        // read its file.
        BuildSettings::Forget();
        if (row.error != nullptr)
            ExpectErrorLine(row.error);
        const int before = ErrorCount();
        ASSERT_TRUE(LoadSceneText(START_SCENE, "UIScene"));
        // Holds for the rows with a bad file as well, so IsLoaded tells that reading was tried,
        // not that it succeeded.
        EXPECT_TRUE(BuildSettings::IsLoaded());
        EXPECT_EQ(ErrorCount() - before, row.error != nullptr ? 1 : 0);
        // A second start in the same run reads nothing again.
        ASSERT_TRUE(LoadSceneText(START_SCENE, "UIScene"));
        // Compared with the same starting count: reading a bad file again would log a second error
        // and give 2 instead of 1.
        EXPECT_EQ(ErrorCount() - before, row.error != nullptr ? 1 : 0);
    }
    EXPECT_EQ(platform::Settings::Current().Find(platform::SETTING_DEFAULT_XAPI_USER), accounts::LRS_USER);
}

// ---- NumericInputField

TEST_F(ServerSetupTest, NumericFieldKeepsDigitsUpToTheLimit) {
    struct Row {
        const char* name;
        int maxCharacters;
        const char* typed;
        const char* shown;
    };
    // The bytes d9 a3 are the UTF-8 form of an Arabic digit three, a digit that is not ASCII and
    // must go. The literal is split before the 2 because a hex escape takes in every hex digit
    // that follows. Text that is too long keeps its beginning, so "987" with a limit of two gives
    // "98".
    const Row rows[] = {
        {"letters removed", 4, "1a2b", "12"},
        {"cut to four", 4, "123456", "1234"},
        {"cut to two", 2, "987", "98"},
        {"nothing left", 4, "ab-", ""},
        {"non-latin digits removed", 4,
         "1\xd9\xa3"
         "2",
         "12"},
        {"negative limit keeps nothing", -1, "12", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The limit is a field of the component and is read with the scene, so each row builds and
        // loads a scene of its own.
        const std::string scene = R"({"objects": [{"path": "Code", "inputField": {}}],
            "components": [{"object": "Code", "type": "NumericInputField",
                            "fields": {"maxCharacters": )" +
                                  std::to_string(row.maxCharacters) + "}}]}";
        ASSERT_TRUE(LoadSceneText(scene));
        Step();
        // Sets the whole text at once, so the component has to filter complete strings, as with
        // pasted text, and not just single key presses.
        Object("Code").inputField()->SetText(row.typed);
        EXPECT_EQ(TextOf("Code"), row.shown);
    }
}
