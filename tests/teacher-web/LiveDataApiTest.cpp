// The live rooms and the data API against a real larkmoor-server: nothing without a session; the rooms a teacher
// opens from the game (with the session of the game's login) stream to that teacher's event stream within the
// change; the statements' table pages, filters and refusals; the CSV and JSON-lines downloads.
#include "platform/Base64.h"
#include "platform/Url.h"
#include "tests/roomserver/TestPeer.h"
#include "tests/teacher-web/TeacherServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <set>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

using nlohmann::json;
using teacherweb::JsonOf;
using teacherweb::TeacherServer;

namespace {

// Prefix of the object ids and also of the extension keys in the statements built below.
constexpr const char* BASE = "https://larkmoor.example/activities/";
constexpr const char* SCORED = "https://w3id.org/xapi/tla#scored";
constexpr const char* JOINED = "http://activitystrea.ms/join";

// Read from the server's data folder at each call, so the tests need no fixed credential of their
// own.
json Credential(const TeacherServer& server) {
    std::ifstream in(server.Data() / "lrs-credential.json");
    return json::parse(in, nullptr, false);
}

// Talks to the statement store on its own port, with the store's key rather than a teacher's web
// session. The call blocks until the answer is there.
platform::HttpResponse ToStore(const TeacherServer& server, const std::string& method, const std::string& target,
                               const std::string& body, std::vector<platform::HttpHeader> headers = {}) {
    const json credential = Credential(server);
    platform::HttpRequest request;
    request.method = method;
    request.url = "http://127.0.0.1:" + std::to_string(server.Port("LRS")) + target;
    request.body = body;
    request.headers = std::move(headers);
    // HTTP Basic authentication: user and key joined by a colon, then encoded as Base64.
    request.headers.push_back({"Authorization", "Basic " + platform::Base64Encode(credential.value("user", "") + ":" +
                                                                                  credential.value("key", ""))});
    request.headers.push_back({"X-Experience-API-Version", "1.0.3"});
    request.headers.push_back({"Content-Type", "application/json"});
    return platform::HttpClient::SendSync(request);
}

json Statement(const std::string& pupil, const std::string& verb, const std::string& object, int episode,
               const std::string& response) {
    // The pupil appears twice, as the actor's mail address and as the "student" extension. The
    // "scenario" extension is what the table later returns and filters as "episode". The class is
    // not part of the statement; it comes from the imported pupils.
    return {{"actor", {{"objectType", "Agent"}, {"name", pupil}, {"mbox", "mailto:" + pupil + "@pupils.example"}}},
            {"verb", {{"id", verb}, {"display", {{"en-US", verb == SCORED ? "Scored" : "Joined"}}}}},
            {"object", {{"id", std::string(BASE) + object}}},
            {"context",
             {{"extensions", {{std::string(BASE) + "student", pupil}, {std::string(BASE) + "scenario", episode}}}}},
            {"result", {{"success", true}, {"response", response}}}};
}

// A plain socket reading one streamed answer, for the event stream.
class StreamReader {
public:
    StreamReader(int port, const std::string& cookie) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        // On failure connected_ stays false, so tests assert connected() before they wait for
        // events.
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            return;
        }
        // A bare GET with the session cookie; the answer is left open by the server and read piece
        // by piece in Next.
        const std::string request =
            "GET /api/rooms/events HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: " + cookie + "\r\n\r\n";
        connected_ = ::send(fd_, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size());
    }
    ~StreamReader() { ::close(fd_); }
    // The data of the next "rooms" event whose JSON satisfies `wanted`, within the bound; null when none came.
    json Next(const std::function<bool(const json&)>& wanted,
              std::chrono::milliseconds bound = std::chrono::seconds(5)) {
        // One deadline for the whole call, so a run of unwanted events cannot stretch the wait.
        const auto end = std::chrono::steady_clock::now() + bound;
        for (;;) {
            // First uses up the complete events already read, and only then goes to the socket.
            // Headers and other kinds of event in front of a match are skipped here; they can
            // still be found in seen().
            for (std::size_t at; (at = text_.find("event: rooms\ndata: ")) != std::string::npos;) {
                const std::size_t stop = text_.find("\n\n", at);
                // The blank line that ends the event has not arrived yet. The text is kept, and
                // the rest is appended by the next read.
                if (stop == std::string::npos) {
                    break;
                }
                const std::size_t start = at + std::string("event: rooms\ndata: ").size();
                json data = json::parse(text_.substr(start, stop - start), nullptr, false);
                // Removed before it is judged, so an event that is not wanted is gone and a later
                // call does not see it again.
                text_.erase(0, stop + 2);
                if (!data.is_discarded() && wanted(data)) {
                    return data;
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd wait{fd_, POLLIN, 0};
            // The time left is checked before poll, because a negative timeout would make poll
            // wait without end.
            if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
                return nullptr;
            }
            char buffer[4096];
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            // The server has closed the stream, or reading failed. The caller gets null just as
            // after a timeout.
            if (got <= 0) {
                return nullptr;
            }
            // One copy is used up by the parsing above, the other keeps everything for seen().
            text_.append(buffer, static_cast<std::size_t>(got));
            all_.append(buffer, static_cast<std::size_t>(got));
        }
    }
    bool connected() const { return connected_; }
    const std::string& seen() const { return all_; } // everything read, the headers too

private:
    int fd_ = -1;
    bool connected_ = false;
    std::string text_; // not yet looked at
    std::string all_;
};

// The session token of the game's login of the teacher (the store's login gate), as the game presents it to the
// room server.
std::string GameSession(const TeacherServer& server) {
    // The store is asked for the teacher's own registered statement, with the agent given as JSON
    // and percent-encoded into the query. Password and proof travel as headers, and the session
    // comes back as a header of the answer, not in its body.
    const std::string agent = json{{"mbox", std::string("mailto:") + teacherweb::TEACHER + "@pupils.example"}}.dump();
    const auto answer =
        ToStore(server, "GET",
                "/xapi/statements?verb=" + platform::PercentEncode("http://adlnet.gov/expapi/verbs/registered") +
                    "&agent=" + platform::PercentEncode(agent),
                "", {{"X-Larkmoor-Password", teacherweb::TEACHER_PASSWORD}, {"X-Larkmoor-Login-Proof", "0a1b2c3d"}});
    return answer.Header("X-Larkmoor-Session");
}

} // namespace

TEST(LiveDataApiTest, NoRoomsStatementsOrPicturesWithoutASession) {
    TeacherServer server;
    ASSERT_TRUE(server.Ready());
    // One target of each kind of data, including the event stream, the download and a picture. All
    // are asked for before anyone signs in.
    for (const char* target : {"/api/rooms", "/api/rooms/events", "/api/statements", "/api/statements/charts",
                               "/api/statements/export?format=csv", "/api/avatars/UpperBody/Black/1.svg"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(server.Send("GET", target).status, 401);
    }
    ASSERT_EQ(server.SignIn(), 200);
    // The same picture as above is served after the sign-in, which shows that the 401 was about
    // the session and not the path.
    EXPECT_EQ(server.Call("GET", "/api/avatars/UpperBody/Black/1.svg").status, 200);
    // Paths that try to leave the picture folder with encoded slashes or dots, a name that does
    // not exist, and an empty name. Which refusal comes is left open; only a 200 would be wrong.
    for (const char* bad : {"/api/avatars/..%2F..%2Fmodules/demo.json", "/api/avatars/UpperBody/%2e%2e/x.svg",
                            "/api/avatars/nothing.svg", "/api/avatars/"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(server.Call("GET", bad).status, 200);
    }
    // Even with a session, the room list can only be read.
    EXPECT_EQ(server.Call("POST", "/api/rooms", json::object()).status, 405);
}

TEST(LiveDataApiTest, TheTeachersRoomsStreamAsTheyChange) {
    TeacherServer server;
    ASSERT_TRUE(server.Ready());
    ASSERT_EQ(server.SignIn(), 200);
    // Needs the cookie, so it must follow the sign-in. It is opened before any room exists, so
    // that every change below reaches it.
    StreamReader events(server.Port("Web"), server.Cookie());
    ASSERT_TRUE(events.connected());
    // The first event comes without any change: it carries the present state, here an empty list.
    const json first = events.Next([](const json&) { return true; });
    ASSERT_FALSE(first.is_null()) << events.seen();
    EXPECT_EQ(first["rooms"], json::array());
    EXPECT_NE(events.seen().find("text/event-stream"), std::string::npos) << "headers come before the events";

    const std::string token = GameSession(server);
    ASSERT_FALSE(token.empty()) << "the game's login of the teacher gives a session";
    // The session in the address is what ties the room created on this connection to the signed-in
    // teacher.
    testsupport::TestPeer teacher("ws://127.0.0.1:" + std::to_string(server.Port("Rooms")) + "/?session=" + token);
    ASSERT_TRUE(teacher.WaitOpen());
    // The timer of 10 set here is what the check on the time left relies on after the start.
    teacher.Send({{"type", "createRoom"},
                  {"roomName", "Class 4B"},
                  {"modInfoJson", "{}"},
                  {"modCode", "DEMO"},
                  {"maxPlayers", 4},
                  {"modTimer", 10},
                  {"modTimerActivator", true},
                  {"gemForWSList", json::array({{{"id", 1}, {"locationId", 0}, {"gemInteractibleAreaId", 0}}})}});
    // The empty default turns a reply without an id into a clear failure on the next line.
    const std::string roomId = teacher.Expect("roomCreated").value("roomId", "");
    ASSERT_FALSE(roomId.empty());
    const json created = events.Next([](const json& d) { return !d["rooms"].empty(); });
    ASSERT_FALSE(created.is_null());
    EXPECT_EQ(created["rooms"][0]["roomId"], roomId);
    EXPECT_EQ(created["rooms"][0]["roomName"], "Class 4B");

    // The pupil connects without a session: joining a room needs none, only opening one does.
    testsupport::TestPeer pupil(static_cast<std::uint16_t>(server.Port("Rooms")));
    ASSERT_TRUE(pupil.WaitOpen());
    pupil.Send({{"type", "joinRoom"},
                {"roomId", roomId},
                {"playerName", "ANAMAR1"},
                {"currentUpperBodyIndex", 1},
                {"currentHairIndex", 2},
                {"currentBackHairIndex", 3},
                {"currentExpressionIndex", 4},
                {"currentGlassesIndex", 5},
                {"currentTrousersIndex", 1},
                {"currentShoesIndex", 2}});
    // The rooms are tested for being empty before the first is looked at, and events from before
    // the join are passed over.
    const json joined =
        events.Next([](const json& d) { return !d["rooms"].empty() && !d["rooms"][0]["players"].empty(); });
    ASSERT_FALSE(joined.is_null());
    EXPECT_EQ(joined["rooms"][0]["players"][0]["name"], "ANAMAR1");
    // The seven indexes come back as one array in the order sent: upper body, hair, back hair,
    // expression, glasses, trousers, shoes.
    EXPECT_EQ(joined["rooms"][0]["players"][0]["avatar"], json::array({1, 2, 3, 4, 5, 1, 2}));

    teacher.Send({{"type", "startGame"}, {"roomId", roomId}});
    // The default of false skips events that do not show the room as started yet.
    const json started = events.Next([](const json& d) { return d["rooms"][0].value("started", false); });
    ASSERT_FALSE(started.is_null());
    // Ten minutes are 600000 ms. The bound leaves ten seconds for the event to arrive on a slow
    // machine.
    EXPECT_GT(started["rooms"][0].value("timeLeftMs", 0), 590000);

    // A room opened without a teacher's session is refused by the room server; none shows up for anyone.
    testsupport::TestPeer stranger(static_cast<std::uint16_t>(server.Port("Rooms")));
    ASSERT_TRUE(stranger.WaitOpen());
    stranger.Send({{"type", "createRoom"},
                   {"roomName", "x"},
                   {"modInfoJson", "{}"},
                   {"modCode", "X"},
                   {"maxPlayers", 4},
                   {"modTimer", 1},
                   {"modTimerActivator", false},
                   {"gemForWSList", json::array()}});
    EXPECT_EQ(stranger.Expect("error").value("type", ""), "error");
    // The one room is the teacher's own, still open.
    EXPECT_EQ(JsonOf(server.Call("GET", "/api/rooms"))["rooms"].size(), 1u);

    // Signing out ends the stream at its next change.
    ASSERT_EQ(server.Call("DELETE", "/api/session").status, 204);
    // Leaving the room makes the change at which the server looks at the session again.
    pupil.Send({{"type", "leaveRoom"}, {"roomId", roomId}});
    // Nothing satisfies this condition, so the call reads on until the stream is closed or five
    // seconds are over. That collects the closing event for the search below.
    EXPECT_TRUE(events.Next([](const json&) { return false; }).is_null());
    EXPECT_NE(events.seen().find("event: signedOut"), std::string::npos);
}

TEST(LiveDataApiTest, TheStatementsTablePagesFiltersRefusesAndDownloads) {
    TeacherServer server;
    ASSERT_TRUE(server.Ready());
    const auto csv = server.Data() / "class.csv";
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete before the import command reads it.
    std::ofstream(csv) << "name,password,class\nanna,anna-pass-1,4B\nben,ben-pass-1,4B\ncara,cara-pass-1,5A\n";
    ASSERT_EQ(server.Command({"--import-pupils", csv.string()}), 0);
    json batch = json::array();
    // i % 2 + 1 gives 1, 2, 1, 2, 1: three answers to question 1 and two to question 2. The comma
    // and the quotes in the response are there for the CSV check at the end.
    for (int i = 0; i < 5; ++i) {
        batch.push_back(Statement("anna", SCORED, "question/id=" + std::to_string(i % 2 + 1), 1, "A, \"quoted\""));
    }
    // Ben adds a fourth answer to question 1, in another episode. With Cara's join the batch has
    // seven statements.
    batch.push_back(Statement("ben", SCORED, "question/id=1", 2, "B"));
    batch.push_back(Statement("cara", JOINED, "room", 1, ""));
    ASSERT_EQ(ToStore(server, "POST", "/xapi/statements", batch.dump()).status, 200);
    ASSERT_EQ(server.SignIn(), 200);

    // Paging: three pages of three, three and one, no statement twice, newest first; the accounts' registered
    // statements are not in the table.
    std::set<std::string> seen;
    std::vector<std::size_t> sizes;
    std::string cursor;
    // The bound ends the test after ten pages if the server keeps returning a cursor.
    for (int guard = 0; guard < 10; ++guard) {
        const json page =
            JsonOf(server.Call("GET", "/api/statements?limit=3" + (cursor.empty() ? "" : "&cursor=" + cursor)));
        sizes.push_back(page["statements"].size());
        for (const auto& row : page["statements"]) {
            // insert reports false for an id that is already there, so a statement on two pages
            // fails here.
            EXPECT_TRUE(seen.insert(row["id"].get<std::string>()).second);
        }
        // A null "next" marks the last page; otherwise it is a number to be sent back unchanged.
        if (page["next"].is_null()) {
            break;
        }
        cursor = std::to_string(page["next"].get<long long>());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 3, 1}));

    struct Case {
        std::string query;
        std::size_t rows;
    };
    // The counts follow from the batch: class 4B has Anna's five and Ben's one, and with episode 1
    // only Anna's five remain. A class that does not exist gives an empty table, not a refusal.
    const Case cases[] = {
        {"class=4B", 6},
        {"class=5A", 1},
        {"pupil=ben", 1},
        {"verb=" + platform::PercentEncode(JOINED), 1},
        {"episode=2", 1},
        {"class=4B&episode=1", 5},
        {"since=2000-01-01&until=2999-12-31", 7},
        {"until=2000-01-01", 0},
        {"class=9Z", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // The limit is well above seven, so each count comes from a single page.
        const auto answer = server.Call("GET", "/api/statements?limit=100&" + c.query);
        ASSERT_EQ(answer.status, 200);
        EXPECT_EQ(JsonOf(answer)["statements"].size(), c.rows);
    }
    // Ben has exactly one statement, so the first row is certain to be his.
    const json row = JsonOf(server.Call("GET", "/api/statements?pupil=ben"))["statements"][0];
    EXPECT_EQ(row["class"], "4B");
    // The table shows the verb's display name, while the filter above takes its full id.
    EXPECT_EQ(row["verb"], "Scored");
    EXPECT_EQ(row["episode"], 2);
    EXPECT_EQ(row["response"], "B");

    // Each query has one bad value: a word for a number, a word for a date, limits on both sides
    // of the accepted range, and a negative cursor. The answer must also name the fields at fault.
    for (const char* bad : {"episode=two", "since=yesterday", "limit=0", "limit=501", "cursor=-4"}) {
        SCOPED_TRACE(bad);
        const auto answer = server.Call("GET", std::string("/api/statements?") + bad);
        EXPECT_EQ(answer.status, 422);
        EXPECT_FALSE(JsonOf(answer)["fields"].empty());
    }

    const json charts = JsonOf(server.Call("GET", "/api/statements/charts?class=4B"));
    EXPECT_EQ(charts["questions"][0]["answers"], 4); // anna three times, ben once
    // Anna's answers for i = 1 and i = 3.
    EXPECT_EQ(charts["questions"][1]["answers"], 2);

    // The downloads: the columns of --export-statements, one line per statement, oldest first.
    const auto download = server.Call("GET", "/api/statements/export?format=csv&class=4B");
    ASSERT_EQ(download.status, 200);
    EXPECT_NE(download.Header("Content-Disposition").find("statements.csv"), std::string::npos);
    std::istringstream lines(download.body);
    std::vector<std::string> rows;
    // getline drops the final line break, so it adds no empty row at the end.
    for (std::string line; std::getline(lines, line);) {
        rows.push_back(line);
    }
    // The header line and the six statements of class 4B.
    ASSERT_EQ(rows.size(), 7u) << download.body;
    EXPECT_EQ(rows[0], "id,stored,timestamp,actor,verb,object,success,completion,score_raw,score_scaled,response");
    EXPECT_NE(rows[1].find("mailto:anna@pupils.example"), std::string::npos);
    // In CSV a field with commas or quotes is enclosed in quotes and its own quotes are doubled.
    // The comma in front is the separator before the last column.
    const std::string quoted = ",\"A, \"\"quoted\"\"\"";
    // The response is the last column, so comparing the end of the row is enough; the id and the
    // times before it differ from run to run.
    EXPECT_EQ(rows[1].substr(rows[1].size() - quoted.size()), quoted);
    // Ben's statement was posted after all of Anna's, so it must be the last row.
    EXPECT_NE(rows[6].find("mailto:ben@pupils.example"), std::string::npos) << "oldest first";

    const auto jsonl = server.Call("GET", "/api/statements/export?format=jsonl&pupil=cara");
    ASSERT_EQ(jsonl.status, 200);
    // Only the text up to the first line break is parsed, as each line is a JSON document of its
    // own.
    const json only = json::parse(jsonl.body.substr(0, jsonl.body.find('\n')), nullptr, false);
    EXPECT_EQ(only["verb"]["id"], JOINED);
    // The first line break is also the last character, so there is exactly one line and it is
    // terminated.
    EXPECT_EQ(jsonl.body.find('\n'), jsonl.body.size() - 1) << "one line";
    // An unknown format is refused like a bad filter, not answered with a default format.
    EXPECT_EQ(server.Call("GET", "/api/statements/export?format=xml").status, 422);
}
