// The game on the headless engine against the real larkmoor-server on 127.0.0.1 with a self-signed certificate:
// the settings file that the server writes is all a device needs; a server with another certificate is refused.

#include "platform/HttpClient.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Url.h"
#include "platform/WebSocketClient.h"
#include "profile/BuildSettings.h"
#include "profile/GlobalVar.h"
#include "profile/LrsAccountQuery.h"
#include "profile/RoomSession.h"
#include "tests/profile/AccountsFixture.h"
#include "tests/records/ChildProcess.h"
#include "tests/support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>

#ifdef LARKMOOR_SERVER_EXE

using namespace std::chrono_literals;

namespace {

// Setup and Login are both active from the start, so LogIn can load this scene and tap Go without
// passing through the setup first. The bindings route a tap on Connect to GenerateURL and one on
// Go to LoginCheck, so the paths here must match those in SetUpDevice and LogIn.
const char* SETUP_AND_LOGIN_SCENE = R"({
  "objects": [{"path": "Canvas"}, {"path": "Canvas/Setup"},
              {"path": "Canvas/Setup/A", "inputField": {}}, {"path": "Canvas/Setup/B", "inputField": {}},
              {"path": "Canvas/Setup/C", "inputField": {}}, {"path": "Canvas/Setup/D", "inputField": {}},
              {"path": "Canvas/Setup/Connect", "button": {}}, {"path": "Canvas/Setup/Status", "text": {"text": ""}},
              {"path": "Canvas/Login"},
              {"path": "Canvas/Login/Name", "inputField": {}}, {"path": "Canvas/Login/Password", "inputField": {}},
              {"path": "Canvas/Login/Warning", "text": {"text": ""}}, {"path": "Canvas/Login/Go", "button": {}},
              {"path": "Canvas/Main", "active": false}, {"path": "Canvas/Offline", "active": false}],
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

const char* WATCH_SCENE = R"({
  "objects": [{"path": "Canvas"}, {"path": "Canvas/Offline"}],
  "components": [{"object": "Canvas", "type": "InternetConnectionManager",
                  "fields": {"noInternetPanel": "Canvas/Offline"}}]})";

// The first test searches files for these passwords as plain substrings, so they must be
// distinctive enough not to turn up by chance. They are written to the CSV unquoted and therefore
// must hold no comma. Both tests use PUPILS[0] as the account of ana.
const std::vector<std::pair<std::string, std::string>> PUPILS = {{"ana", "Blue-42-pw"}, {"bojan", "Green-7-pw"}};
// The password passes through an unquoted shell echo, so it must hold no spaces or characters
// special to the shell.
const std::pair<std::string, std::string> TEACHER = {"mrsk", "Teach-99-pw"};

// Reads the bytes unchanged, so binary files such as the SQLite database can be searched too. A
// file that cannot be opened gives an empty string, not an error.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs larkmoor-server through the shell (for stdin and the log file) and returns its exit code.
int Command(const std::string& line) {
    recordstest::ChildProcess process({"/bin/sh", "-c", line}, true);
    // The output is drained before waiting, because a child that fills its output pipe would block
    // and not exit.
    while (process.ReadLine(10s)) {
    }
    // Without an exit code the result is -1, which fails the callers' comparison with 0.
    return process.Wait(30s).value_or(-1);
}

// The ports stay 0 until Start has read them from the server's ready line, so 0 means that the
// server did not report itself. The unique_ptr makes the struct movable but not copyable.
struct RunningServer {
    std::unique_ptr<recordstest::ChildProcess> process;
    int lrs = 0;
    int rooms = 0;
};

class SchoolServerTest : public EngineTest {
protected:
    // Replaces the preference store of the base fixture with an SQLite file in dataDir(), so that
    // the test can inspect the mode and contents of what the device really stores.
    platform::EngineOptions Options() override {
        platform::EngineOptions options = EngineTest::Options();
        options.preferences = platform::SqlitePreferenceStore::Open(dataDir() + "/preferences.sqlite");
        return options;
    }
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the path, which is why TearDown removes the folder.
        root_ = std::filesystem::temp_directory_path() / ("larkmoor-school-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a server command reads it.
        std::ofstream(root_ / "template.json") << accounts::SettingsText();
        // This and the login timestamp are static and outlive the fixture, so each test sets them
        // to a known state here.
        LrsAccountQuery::timeoutMs = 5000;
        GlobalVar::loginTimestamp.clear();
    }
    void TearDown() override {
        // Servers are stopped before root_ is removed, since their data folders and logs lie
        // inside it. This loop also ends a server whose test left early through an ASSERT.
        for (RunningServer& server : servers_) {
            server.process->Kill(SIGTERM);
            server.process->Wait(10s);
        }
        platform::PinServerCertificate("", "");
        // The session, store port, time-out and build settings are static, so without these resets
        // they would carry over into the next test of the same process.
        RoomSession::Forget();
        LrsAccountQuery::storePort = LrsAccountQuery::DEFAULT_STORE_PORT;
        LrsAccountQuery::timeoutMs = LrsAccountQuery::DEFAULT_TIMEOUT_MS;
        BuildSettings::Forget();
        std::filesystem::remove_all(root_);
        EngineTest::TearDown();
    }
    std::string Exe() const { return LARKMOOR_SERVER_EXE; }
    std::string Data(const std::string& name) const { return (root_ / name).string(); }

    // Starts a server on ports chosen by the system (each port option is 0) and learns them from
    // the line it prints. The exec replaces the shell with the server, so a later SIGTERM reaches
    // the server itself. The returned reference points into servers_, and another call may
    // reallocate that vector, so a test must not keep an old reference across a second Start.
    RunningServer& Start(const std::string& data) {
        RunningServer server;
        server.process = std::make_unique<recordstest::ChildProcess>(std::vector<std::string>{
            "/bin/sh", "-c",
            "exec " + Exe() + " --data " + data +
                " --tls-self-signed --lrs-port 0 --modules-port 0 --rooms-port 0 --web-port 0 2>" + data + ".log"});
        const auto ready = server.process->ReadLine(20s);
        std::smatch match;
        // The match results point into this string, so it needs a name and must live as long as
        // match is used.
        const std::string line = ready.value_or("");
        // For "LRS=41001 Modules=41002 Rooms=41003" the match has three entries: the whole text,
        // 41001 and 41003. If nothing matches, the ports stay 0 and the caller's ASSERT_NE on lrs
        // ends the test.
        EXPECT_TRUE(std::regex_search(line, match, std::regex("LRS=(\\d+) Modules=\\d+ Rooms=(\\d+)"))) << line;
        if (match.size() == 3) {
            server.lrs = std::stoi(match[1]);
            server.rooms = std::stoi(match[2]);
        }
        servers_.push_back(std::move(server));
        return servers_.back();
    }
    // The device's settings as the teacher copies them: written by the server of `data`.
    void WriteSettings(const std::string& data, int lrsPort) {
        ASSERT_EQ(Command(Exe() + " --data " + data + " --tls-self-signed --lrs-port " + std::to_string(lrsPort) +
                          " --settings " + Data("template.json") + " --write-settings " + Data("device.json")),
                  0);
        ASSERT_TRUE(BuildSettings::Load(Data("device.json")));
        LrsAccountQuery::storePort = lrsPort;
    }
    void SetUpDevice() {
        ASSERT_TRUE(LoadSceneText(SETUP_AND_LOGIN_SCENE, "UIScene"));
        Step();
        Type("Canvas/Setup/A", "127");
        Type("Canvas/Setup/B", "0");
        Type("Canvas/Setup/C", "0");
        Type("Canvas/Setup/D", "1");
        Tap("Canvas/Setup/Connect");
    }
    // Loading the scene again gives each attempt empty fields and a fresh warning label, while
    // preferences and the room session carry over from earlier attempts.
    void LogIn(const std::string& name, const std::string& password) {
        ASSERT_TRUE(LoadSceneText(SETUP_AND_LOGIN_SCENE, "UIScene"));
        Object("Canvas/Login/Name").inputField()->SetText(name);
        Object("Canvas/Login/Password").inputField()->SetText(password);
        Tap("Canvas/Login/Go");
    }
    // Opens the room connection as the multiplayer scene does and sends one message; the first answer, or the
    // error text when the connection fails.
    std::string RoomAnswer(int port, const std::string& message) {
        // The session is added to the address here, so the answer depends on whoever logged in
        // last before the call.
        platform::WebSocketClient client(RoomSession::WithSession("wss://127.0.0.1:" + std::to_string(port)));
        std::string answer;
        bool done = false;
        client.OnOpen = [&] { client.Send(message); };
        client.OnMessage = [&](const std::string& text) { answer = text, done = true; };
        client.OnError = [&](const std::string& text) { answer = "failed: " + text, done = true; };
        client.Connect();
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // The queue is pumped on this thread until the first answer or error, for at most 10
        // seconds. If neither comes, the empty string returned matches none of the texts the tests
        // look for, so silence counts as a failure.
        while (!done && std::chrono::steady_clock::now() < deadline) {
            client.DispatchMessageQueue();
            std::this_thread::sleep_for(5ms);
        }
        return answer;
    }
    std::filesystem::path root_;
    std::vector<RunningServer> servers_;
};

// Pupil, teacher and refused device all send this same message, so a difference in the answer
// comes from the session or the connection and not from the request.
const std::string CREATE_ROOM =
    R"({"type":"createRoom","roomName":"DEMO","modInfoJson":"{}","modCode":"DEMO","maxPlayers":4,"modTimer":10,)"
    R"("modTimerActivator":false,"gemForWSList":[]})";

} // namespace

// A class on the school network: the class list and a teacher imported, the server started with its self-signed
// certificate, the settings file written; the device sets up over https/wss, pupils and the teacher log in, only the
// teacher's session creates a room. Afterwards no password is in any file of the server's data folder, its log, any
// answer, or the device's files.
TEST_F(SchoolServerTest, DeviceWithTheWrittenSettingsUsesTheServerAndNoPasswordIsKept) {
    const std::string data = Data("server");
    {
        // The enclosing block closes the stream, and so flushes it, before the import command
        // reads the file.
        std::ofstream csv(root_ / "class.csv");
        csv << "name,password,class\n";
        for (const auto& [name, password] : PUPILS) {
            csv << name << "," << password << ",4A\n";
        }
    }
    ASSERT_EQ(Command(Exe() + " --data " + data + " --settings " + Data("template.json") + " --import-pupils " +
                      Data("class.csv") + " 2>>" + data + ".log"),
              0);
    // The password is piped in on stdin, with "-" standing in its place, so it does not appear
    // among the server's own arguments.
    ASSERT_EQ(Command("echo " + TEACHER.second + " | " + Exe() + " --data " + data + " --settings " +
                      Data("template.json") + " --add-teacher " + TEACHER.first + " - 2>>" + data + ".log"),
              0);
    RunningServer& server = Start(data);
    ASSERT_NE(server.lrs, 0);
    WriteSettings(data, server.lrs);

    SetUpDevice();
    EXPECT_EQ(TextOf("Canvas/Setup/Status"), "Prefs Saved. Please Wait");
    // The saved addresses carry no port, although the store listens on a random one: the port is
    // kept apart, in LrsAccountQuery::storePort.
    EXPECT_EQ(prefs().GetString("CompleteURL", ""), "https://127.0.0.1");
    EXPECT_EQ(prefs().GetString("CompleteURL_WS", ""), "wss://127.0.0.1");

    LogIn("ana", "Blue-42-wrong");
    EXPECT_EQ(TextOf("Canvas/Login/Warning"), "Wrong password");
    LogIn("ana", PUPILS[0].second);
    EXPECT_EQ(prefs().GetString("Username", ""), "ana");
    EXPECT_EQ(RoomSession::role, "pupil");
    EXPECT_FALSE(RoomSession::MayHostRooms());
    // RoomAnswer sends the message whatever MayHostRooms says, so this checks that the server
    // itself turns the pupil down, not just the game.
    EXPECT_NE(RoomAnswer(server.rooms, CREATE_ROOM).find(R"("type":"error")"), std::string::npos);

    LogIn(TEACHER.first, TEACHER.second);
    EXPECT_EQ(prefs().GetString("Username", ""), "mrsk");
    EXPECT_TRUE(RoomSession::MayHostRooms());
    EXPECT_NE(RoomAnswer(server.rooms, CREATE_ROOM).find(R"("type":"roomCreated")"), std::string::npos);

    // What any device holding the store key can read: every statement, and login answers right and wrong.
    const platform::Settings& settings = platform::Settings::Current();
    // Both values are dereferenced without a check and rely on WriteSettings having loaded
    // complete settings.
    const auto user = *settings.Find(platform::SETTING_DEFAULT_XAPI_USER);
    const auto key = *settings.Find(platform::SETTING_DEFAULT_XAPI_KEY);
    const std::string resource = "https://127.0.0.1:" + std::to_string(server.lrs) + "/xapi/statements";
    // In xAPI a limit of 0 asks for as many statements as the server allows. All answers are
    // joined into one string, which is searched for passwords below.
    std::string answers =
        platform::HttpClient::SendSync(
            LrsAccountQuery::Request(platform::UrlBuilder(resource).Query("limit", "0").Build(), user, key))
            .body;
    for (const auto& [name, password] : PUPILS) {
        const std::string url =
            LrsAccountQuery::QueryUrl(resource, name + "@pupils.example", LrsAccountQuery::REGISTERED_VERB_ID);
        answers += platform::HttpClient::SendSync(LrsAccountQuery::LoginRequest(url, user, key, password, "abc1")).body;
        answers += platform::HttpClient::SendSync(LrsAccountQuery::Request(url, user, key)).body;
    }
    // Proves that the answers hold real account data; if they were empty or only errors, finding
    // no password in them would mean nothing.
    EXPECT_NE(answers.find("mailto:ana@pupils.example"), std::string::npos);

    // The server must have ended before its files are read, so that whatever it writes while
    // shutting down is searched too. An exit code of 0 shows that it handled SIGTERM itself
    // instead of being killed by it.
    server.process->Kill(SIGTERM);
    EXPECT_EQ(server.process->Wait(10s), 0);
    // TearDown then has no process left to signal. The reference named server is invalid from here
    // on.
    servers_.clear();

    struct stat info {};
    ASSERT_EQ(::stat(data.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: only the owner may enter the
    // folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    std::vector<std::pair<std::string, std::string>> places = {{"answers", answers},
                                                               {"server log", FileText(data + ".log")}};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
        // No permission bit may be set for group or others: 0600 & 0077 is 0 and passes, 0644 &
        // 0077 is 0044 and fails.
        EXPECT_EQ(info.st_mode & 0077, 0u) << entry.path().filename();
        places.emplace_back(entry.path().filename().string(), FileText(entry.path()));
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir())) {
        places.emplace_back("device " + entry.path().filename().string(), FileText(entry.path()));
    }
    // The ASSERT also shows that the preferences really are in this file, and so were among the
    // texts collected above.
    ASSERT_EQ(::stat((dataDir() + "/preferences.sqlite").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);
    // A copy without the const of PUPILS, so that the teacher can be added.
    auto passwords = PUPILS;
    passwords.push_back(TEACHER);
    for (const auto& [where, text] : places) {
        for (const auto& [name, password] : passwords) {
            EXPECT_EQ(text.find(password), std::string::npos) << where << " holds the password of " << name;
        }
    }
    // The game's own log is held by the engine fixture rather than in a scanned file, so it is
    // searched separately.
    for (const auto& line : LogLines()) {
        for (const auto& [name, password] : passwords) {
            EXPECT_EQ(line.message.find(password), std::string::npos) << line.message;
        }
    }
}

// The settings pin the certificate of one server; another server (its own self-signed certificate) on the same
// address is refused everywhere: the setup, the login, the connectivity watch and the rooms. Nothing is sent in
// clear instead.
TEST_F(SchoolServerTest, ServerWithAnotherCertificateIsRefused) {
    // Gives the folder "real" its server data before the other server starts. Only the exit code
    // matters here; unused.json is not read again.
    ASSERT_EQ(Command(Exe() + " --data " + Data("real") + " --tls-self-signed --settings " + Data("template.json") +
                      " --write-settings " + Data("unused.json")),
              0);
    RunningServer& other = Start(Data("other"));
    ASSERT_NE(other.lrs, 0);
    // Combines the settings of "real" with the port of the running "other", so the device reaches
    // a live server that shows a certificate it does not expect.
    WriteSettings(Data("real"), other.lrs);

    ExpectErrorLine("Error querying LRS server.");
    SetUpDevice();
    EXPECT_EQ(TextOf("Canvas/Setup/Status"), "Incorrect URL. Please Try Again");
    EXPECT_FALSE(prefs().HasKey("CompleteURL"));

    // A device set up earlier with the real server, now meeting the other one.
    prefs().SetString("CompleteURL", "https://127.0.0.1");
    // Any values do here, because the connection has to fail in the TLS handshake, before
    // credentials are sent.
    prefs().SetString("XapiUser", "u");
    prefs().SetString("XapiKey", "k");
    ExpectErrorLine("Error querying LRS server.");
    LogIn("ana", PUPILS[0].second);
    EXPECT_FALSE(prefs().HasKey("Username"));
    // There must be a warning, but not one that blames the account, since no accepted server has
    // judged it.
    EXPECT_NE(TextOf("Canvas/Login/Warning"), "Wrong email");
    EXPECT_NE(TextOf("Canvas/Login/Warning"), "");

    // The probe address belongs to a server that is up, so an offline panel cannot be put down to
    // a closed port. It is set before the scene with the connection manager is loaded.
    platform::Settings::Current().Set(platform::SETTING_PROBE_URL,
                                      "https://127.0.0.1:" + std::to_string(other.lrs) + "/xapi/about");
    ASSERT_TRUE(LoadSceneText(WATCH_SCENE));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The probe needs real time as well as engine steps, hence the short sleep between steps and a
    // deadline on the steady clock.
    while (!IsShown("Canvas/Offline") && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(IsShown("Canvas/Offline"));

    // rfind with position 0 tests only the start of the string, so 0 means that the answer begins
    // with the prefix RoomAnswer adds in OnError. An empty answer after a time-out gives npos and
    // fails.
    EXPECT_EQ(RoomAnswer(other.rooms, CREATE_ROOM).rfind("failed: ", 0), 0u);
}

#endif
