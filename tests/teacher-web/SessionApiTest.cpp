// The teachers' sign-in against a real larkmoor-server: what answers without a session, the cookie, CSRF, other
// origins, the failed-login limit shared with the game's login, and the same over TLS.
#include "server/web/TeacherSessions.h"
#include "tests/teacher-web/TeacherServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using nlohmann::json;
using teacherweb::JsonOf;
using teacherweb::TeacherServer;

namespace {

// The text goes out as the request body unchanged. Send sets no content type itself, so callers
// pair this with JSON_TYPE.
std::string Json(const json& value) {
    return value.dump();
}

const std::vector<platform::HttpHeader> JSON_TYPE = {{"Content-Type", "application/json"}};

} // namespace

TEST(SessionApiTest, NothingButTheSignInAnswersWithoutASession) {
    // A server of its own, on a new data folder, means that sessions and failed sign-ins of one
    // test cannot reach another.
    TeacherServer server;
    // Ready() is false while the web port is 0. ASSERT then ends the test here, as no request
    // could get through.
    ASSERT_TRUE(server.Ready());
    struct Row {
        const char* method;
        const char* target;
        long status;
    };
    // Pages redirect to the sign-in with 303, API calls answer 401. The unknown page and the
    // unknown resource must answer just like real ones, so a caller without a session does not
    // learn which names exist. The changing requests carry no CSRF token either, and 401 rather
    // than 403 shows that the session is checked first.
    const Row rows[] = {
        {"GET", "/teacher/", 303},
        {"GET", "/teacher/modules.html", 303},
        {"GET", "/teacher/classes.html", 303},
        {"GET", "/teacher/no-such-page.html", 303},
        {"GET", "/teacher/signin.html", 200},
        {"GET", "/teacher/assets/shell.js", 200},
        {"GET", "/teacher/assets/style.css", 200},
        {"GET", "/api/session", 401},
        {"GET", "/api/modules", 401},
        {"GET", "/api/pupils", 401},
        {"GET", "/api/no-such-resource", 401},
        {"DELETE", "/api/modules/DEMO", 401},
        {"POST", "/api/pupils", 401},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.method) + " " + row.target);
        // Send, not Call, so no cookie goes along. The test reads the 303 itself and its Location,
        // so the client has to hand back the redirect instead of following it.
        const auto answer = server.Send(row.method, row.target);
        EXPECT_EQ(answer.status, row.status);
        if (row.status == 303) {
            EXPECT_EQ(answer.Header("Location"), "/teacher/signin.html");
        }
        // Checked on all the rows, so redirects and refusals need these headers as much as pages
        // do.
        EXPECT_EQ(answer.Header("X-Frame-Options"), "DENY");
        EXPECT_NE(answer.Header("Content-Security-Policy").find("default-src 'self'"), std::string::npos);
    }
    // The pupils' game stays public.
    EXPECT_NE(server.Send("GET", "/play/").status, 401);
    // Only the two answers of the session check are ruled out. The server is started without a
    // game folder option, so the test does not insist on 200.
    EXPECT_NE(server.Send("GET", "/play/").status, 303);
}

TEST(SessionApiTest, SignInGivesAHardenedCookieAndSignOutEndsIt) {
    TeacherServer server;
    ASSERT_TRUE(server.Ready());
    const auto answer =
        server.Send("POST", "/api/session",
                    Json({{"name", teacherweb::TEACHER}, {"password", teacherweb::TEACHER_PASSWORD}}), JSON_TYPE);
    ASSERT_EQ(answer.status, 200) << answer.body;
    const std::string cookie = answer.Header("Set-Cookie");
    EXPECT_EQ(cookie.rfind("larkmoor_session=", 0), 0u);
    // "larkmoor_session=" is 17 characters long, so the token starts at index 17 and runs to the
    // first semicolon. With that semicolon at index 81, the length is 81 - 17 = 64.
    const std::string token = cookie.substr(17, cookie.find(';') - 17);
    EXPECT_EQ(token.size(), 64u);
    for (const char* attribute : {"; HttpOnly", "; SameSite=Strict", "; Path=/", "; Max-Age="}) {
        EXPECT_NE(cookie.find(attribute), std::string::npos) << attribute;
    }
    EXPECT_EQ(cookie.find("Secure"), std::string::npos) << "plain HTTP on loopback";
    const json body = JsonOf(answer);
    EXPECT_EQ(body["teacher"], teacherweb::TEACHER);
    const std::string csrf = body["csrfToken"];
    EXPECT_EQ(csrf.size(), 64u);
    // HttpOnly hides the cookie from the page's scripts, but the body is readable to them. If the
    // two values were equal, the body would give the session token away.
    EXPECT_NE(csrf, token);

    const std::vector<platform::HttpHeader> withCookie = {{"Cookie", "larkmoor_session=" + token}};
    const auto again = server.Send("GET", "/api/session", "", withCookie);
    EXPECT_EQ(again.status, 200);
    // The CSRF token belongs to the session and is not made anew per request, so a page loaded
    // later can fetch it here and go on.
    EXPECT_EQ(JsonOf(again)["csrfToken"], csrf);
    EXPECT_EQ(server.Send("GET", "/teacher/", "", withCookie).status, 200);

    // A change without the CSRF token, or with another, is refused and changes nothing.
    EXPECT_EQ(server.Send("DELETE", "/api/session", "", withCookie).status, 403);
    auto wrong = withCookie;
    // As long as a real token, so the refusal has to come from comparing the text and not from its
    // length.
    wrong.push_back({"X-CSRF-Token", std::string(64, 'a')});
    EXPECT_EQ(server.Send("DELETE", "/api/session", "", wrong).status, 403);
    EXPECT_EQ(server.Send("GET", "/api/session", "", withCookie).status, 200);

    auto right = withCookie;
    right.push_back({"X-CSRF-Token", csrf});
    const auto out = server.Send("DELETE", "/api/session", "", right);
    EXPECT_EQ(out.status, 204);
    EXPECT_NE(out.Header("Set-Cookie").find("Max-Age=0"), std::string::npos);
    // withCookie still sends the old token, which a browser would have dropped on Max-Age=0. The
    // 401 therefore shows that the server itself has forgotten the session.
    EXPECT_EQ(server.Send("GET", "/api/session", "", withCookie).status, 401);
    EXPECT_EQ(server.Send("GET", "/teacher/", "", withCookie).status, 303);

    // Nothing of the session reaches the data folder: sessions live in memory only, the password is a hash.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(server.Data())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // Read in binary and while the server is still running, so the search covers the bytes as
        // they lie on disk during use.
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find(token), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(teacherweb::TEACHER_PASSWORD), std::string::npos) << entry.path();
    }
}

TEST(SessionApiTest, SignInRefusalsSayWhy) {
    TeacherServer server;
    ASSERT_TRUE(server.Ready());
    struct Row {
        const char* name;
        std::string body;
        std::vector<platform::HttpHeader> headers;
        long status;
        const char* field; // the field named in "fields", or ""
    };
    // Each row is meant to fail for one reason. The row from another site has the right name and
    // password, so only its Origin can cause the 403, and the pupil's password is right too, so it
    // is the role that is refused. The nested row is 200,000 balanced brackets, which the server
    // must outlive, since the later rows go to the same process.
    const Row rows[] = {
        {"empty name", Json({{"name", ""}, {"password", "x"}}), JSON_TYPE, 422, "name"},
        {"no password", Json({{"name", teacherweb::TEACHER}}), JSON_TYPE, 422, "password"},
        {"password not text", Json({{"name", teacherweb::TEACHER}, {"password", 12}}), JSON_TYPE, 422, "password"},
        {"not JSON", "name=msharper", JSON_TYPE, 400, ""},
        {"nested a hundred thousand deep", std::string(100000, '[') + std::string(100000, ']'), JSON_TYPE, 400, ""},
        {"a form's content type",
         Json({{"name", "a"}, {"password", "b"}}),
         {{"Content-Type", "application/x-www-form-urlencoded"}},
         415,
         ""},
        {"another site's page",
         Json({{"name", teacherweb::TEACHER}, {"password", teacherweb::TEACHER_PASSWORD}}),
         {{"Content-Type", "application/json"}, {"Origin", "http://evil.example"}},
         403,
         ""},
        {"a pupil's account", Json({{"name", teacherweb::PUPIL}, {"password", teacherweb::PUPIL_PASSWORD}}), JSON_TYPE,
         403, ""},
        {"unknown name", Json({{"name", "nobody"}, {"password", "whatever1"}}), JSON_TYPE, 401, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto answer = server.Send("POST", "/api/session", row.body, row.headers);
        EXPECT_EQ(answer.status, row.status) << answer.body;
        // A refusal must not start a session, whatever its status.
        EXPECT_TRUE(answer.Header("Set-Cookie").empty());
        const json body = JsonOf(answer);
        EXPECT_TRUE(body.contains("error")) << answer.body;
        if (*row.field != '\0') {
            EXPECT_TRUE(body["fields"].contains(row.field)) << answer.body;
        }
    }
    // The page's own origin is welcome.
    const auto own = server.Send("POST", "/api/session",
                                 Json({{"name", teacherweb::TEACHER}, {"password", teacherweb::TEACHER_PASSWORD}}),
                                 {{"Content-Type", "application/json"}, {"Origin", server.Origin()}});
    // This uses the same server as the refusals above. Even if all nine rows counted as failed
    // tries, they would stay below the ten that the limit test needs before it sees a 429.
    EXPECT_EQ(own.status, 200);
}

TEST(SessionApiTest, WrongPasswordsAreLimitedLikeTheGamesLogin) {
    TeacherServer server;
    ASSERT_TRUE(server.Ready());
    for (int i = 0; i < 10; ++i) {
        // All ten tries use the same name and must still get 401, so a limit that sets in too
        // early fails here. SignIn keeps no cookie from a refused try.
        EXPECT_EQ(server.SignIn(teacherweb::TEACHER, "wrong-" + std::to_string(i)), 401);
    }
    // The 11th try within the minute is refused even with the right password, and says when to come back.
    const auto refused =
        server.Send("POST", "/api/session",
                    Json({{"name", teacherweb::TEACHER}, {"password", teacherweb::TEACHER_PASSWORD}}), JSON_TYPE);
    EXPECT_EQ(refused.status, 429);
    EXPECT_FALSE(refused.Header("Retry-After").empty());
    EXPECT_TRUE(refused.Header("Set-Cookie").empty());
}

TEST(SessionApiTest, OverTlsTheCookieIsSecure) {
    TeacherServer server({"--tls-self-signed"});
    ASSERT_TRUE(server.Ready());
    // Origin() now gives the https address, so this also checks that the server knows its own
    // origin under TLS.
    const auto answer = server.Send("POST", "/api/session",
                                    Json({{"name", teacherweb::TEACHER}, {"password", teacherweb::TEACHER_PASSWORD}}),
                                    {{"Content-Type", "application/json"}, {"Origin", server.Origin()}});
    ASSERT_EQ(answer.status, 200) << answer.body << answer.errorMessage;
    EXPECT_NE(answer.Header("Set-Cookie").find("; Secure"), std::string::npos);
    // The web port speaks TLS only: a plain request gets no answer.
    platform::HttpRequest plain;
    // Built by hand because Origin() would give an https address. The timeout limits the wait to 5
    // seconds if the connection is left open without an answer.
    plain.url = "http://127.0.0.1:" + std::to_string(server.Port("Web")) + "/teacher/signin.html";
    plain.timeoutMs = 5000;
    EXPECT_NE(platform::HttpClient::SendSync(plain).status, 200);
}

TEST(TeacherSessionsTest, SessionsEndWhenIdleAndAfterTheirLifetime) {
    // The clock is a plain count of milliseconds, and the lambda captures it by reference. Adding
    // to it moves the time of the sessions without any sleeping.
    std::int64_t now = 1'000'000;
    server::web::TeacherSessionLimits limits;
    limits.idle = std::chrono::minutes(10);
    limits.lifetime = std::chrono::hours(1);
    limits.most = 3;
    server::web::TeacherSessions sessions(limits, [&] { return now; });
    const auto kept = sessions.Open("a");
    const auto idle = sessions.Open("b");
    // Each use starts the idle time again; 9 minutes at a time keeps one alive, the other lapses.
    for (int i = 0; i < 5; ++i) {
        // Nine minutes is inside the idle limit of ten, and five rounds make 45 minutes, inside
        // the lifetime of an hour. Session "b" is not used in all that time, so it is far beyond
        // its idle limit after the loop.
        now += 9 * 60 * 1000;
        EXPECT_TRUE(sessions.Find(kept.token)) << i;
    }
    EXPECT_FALSE(sessions.Find(idle.token));
    now += 20 * 60 * 1000 - 9 * 60 * 1000; // 65 minutes after the start, used 9 minutes ago
    EXPECT_FALSE(sessions.Find(kept.token)) << "past its lifetime";
    // A token is never the CSRF token, and the CSRF check wants the exact text.
    const auto fresh = sessions.Open("c");
    EXPECT_NE(fresh.token, fresh.session.csrf);
    EXPECT_TRUE(server::web::TeacherSessions::CsrfMatches(fresh.session, fresh.session.csrf));
    // Neither a token that lacks its first character nor an empty one may pass, so a comparison of
    // only a part of the text would fail here.
    EXPECT_FALSE(server::web::TeacherSessions::CsrfMatches(fresh.session, fresh.session.csrf.substr(1)));
    EXPECT_FALSE(server::web::TeacherSessions::CsrfMatches(fresh.session, ""));
    // At most `most` sessions: the least recently used goes first.
    now += 1000;
    const auto second = sessions.Open("d");
    now += 1000;
    const auto third = sessions.Open("e");
    now += 1000;
    // Find counts as a use and so decides who has to go. Counted from the opening of "c", "d" is
    // opened at 1 s, "e" at 2 s and "c" is used at 3 s. When "f" needs a place at 4 s, "d" is the
    // one unused for longest. The steps of one second keep two uses from having the same time.
    EXPECT_TRUE(sessions.Find(fresh.token));
    now += 1000;
    sessions.Open("f");
    EXPECT_TRUE(sessions.Find(fresh.token));
    EXPECT_FALSE(sessions.Find(second.token));
    EXPECT_TRUE(sessions.Find(third.token));
}
