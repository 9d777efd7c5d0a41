/*
 * Checks how the game's files and settings are served, for the most part by handing a WebRequest
 * straight to Handle without a socket. WebSiteTest builds a small game folder in a new temporary
 * directory for each of its tests and registers it with AddGameSite, so a test may change files
 * freely. The network test, and the cross-origin test of the store and the module service, start
 * real servers on free ports and stop them again.
 */
#include "server/web/WebServer.h"

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "server/lrs/LrsServer.h"
#include "server/modules/ModuleService.h"
#include "server/web/GameSite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <zlib.h>

namespace fs = std::filesystem;
using server::web::GameSiteOptions;
using server::web::StaticFiles;
using server::web::WebRequest;
using server::web::WebResponse;
using server::web::WebServer;

namespace {

// Adding 16 to the window size of 15 bits makes zlib expect a gzip header and trailer. The whole
// text must fit into `limit` in a single inflate call. If it does not, or the data is damaged or
// cut short, the result is empty and a comparison with the original fails.
std::string Gunzip(const std::string& packed, std::size_t limit = 1 << 20) {
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK)
        return {};
    std::string out(limit, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    // The buffer was made `limit` bytes long, so it is cut to what inflate really wrote.
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : std::string();
}

// The request goes to Handle without passing a network parser. The tests here write header names
// in lower case.
WebRequest Get(std::string target, std::map<std::string, std::string> headers = {}) {
    WebRequest request;
    request.method = "GET";
    request.target = std::move(target);
    request.headers = std::move(headers);
    return request;
}

// A built game in a folder of its own, with a secret file beside it that no request may reach.
class WebSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogEcho(false);
        char pattern[] = "/tmp/larkmoor-web-test-XXXXXX";
        base_ = ::mkdtemp(pattern);
        game_ = base_ / "play";
        fs::create_directories(game_ / "sub");
        // The padding makes the page and the script long and easy to compress. small.svg below has
        // only 6 bytes, for the case that is too small to be worth it.
        Write(game_ / "larkmoor.html", "<!doctype html><title>Larkmoor</title>" + std::string(2000, ' '));
        Write(game_ / "larkmoor.js", "var Module = {};\n" + std::string(4000, ';'));
        // The length of 4 is needed because the text starts with a zero byte. Without it the
        // string would end there and be empty.
        Write(game_ / "larkmoor.wasm", std::string("\0asm", 4) + std::string(3000, 'a'));
        Write(game_ / "sub" / "picture.png", std::string(3000, 'p'));
        Write(game_ / "sub" / "small.svg", "<svg/>");
        Write(base_ / "secret.txt", "not for pupils");
        // The link lies inside the game folder and its path looks harmless. Only a check that
        // follows links can notice that it leads outside.
        fs::create_symlink(base_ / "secret.txt", game_ / "link.txt");
        Write(base_ / "template.json", R"({"larkmoorLink":"https://larkmoor.example/activities/",)"
                                       R"("playerMailDomain":"pupils.example"})");
        site_.gameFolder = game_;
        site_.settingsTemplate = (base_ / "template.json").string();
        site_.lrsUser = "user64";
        site_.lrsKey = "key64";
        site_.bindAddress = "0.0.0.0";
        // There is deliberately no entry for the module service; the test of server.json expects a
        // fixed port in its place.
        site_.ports = [] { return std::map<std::string, std::uint16_t>{{"LRS", 18443}, {"Rooms", 18080}}; };
        server::web::AddGameSite(server_, site_);
    }
    // remove_all deletes the symbolic link itself and does not follow it.
    void TearDown() override { fs::remove_all(base_); }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next request reads it. An existing file is replaced.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    fs::path base_, game_;
    GameSiteOptions site_;
    WebServer server_;
};

} // namespace

TEST_F(WebSiteTest, ServesTheGameWithItsContentTypes) {
    struct Row {
        const char* target;
        int status;
        const char* type;
    };
    // The bare folder gives the game's page. The row with "?v=2" shows that the query is cut off
    // before the file is looked up and its type chosen.
    const Row rows[] = {
        {"/play/", 200, "text/html; charset=utf-8"},
        {"/play/larkmoor.html", 200, "text/html; charset=utf-8"},
        {"/play/larkmoor.js", 200, "application/javascript; charset=utf-8"},
        {"/play/larkmoor.wasm", 200, "application/wasm"},
        {"/play/sub/picture.png", 200, "image/png"},
        {"/play/sub/small.svg", 200, "image/svg+xml"},
        {"/play/sub/picture.png?v=2", 200, "image/png"},
        {"/play/missing.js", 404, "text/plain; charset=utf-8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        const WebResponse response = server_.Handle(Get(row.target));
        EXPECT_EQ(response.status, row.status);
        EXPECT_EQ(response.Header("Content-Type"), row.type);
    }
    EXPECT_EQ(server_.Handle(Get("/")).status, 301);
    EXPECT_EQ(server_.Handle(Get("/")).Header("Location"), "/play/");
    // Without the slash at the end, a browser would resolve the page's relative links against the
    // root and not against /play/.
    EXPECT_EQ(server_.Handle(Get("/play")).Header("Location"), "/play/");
    EXPECT_EQ(server_.Handle(Get("/elsewhere")).status, 404);
}

TEST_F(WebSiteTest, NoPathLeavesTheGameFolder) {
    // %2e is a dot and %2f a slash, so a check made before decoding would miss them. After
    // "/play/", a second slash leaves an absolute path, and joining one to a folder with
    // std::filesystem replaces the folder. %00 is a zero byte and %zz is no valid escape.
    // "/play/./larkmoor.html" names a file that exists and is still refused, so dot segments are
    // rejected and not resolved.
    const char* hostile[] = {
        "/play/../secret.txt",
        "/play/%2e%2e/secret.txt",
        "/play/sub/../../secret.txt",
        "/play/..%2fsecret.txt",
        "/play/sub%2f..%2f..%2fsecret.txt",
        "/play//etc/passwd",
        "/play/%2fetc%2fpasswd",
        "/play/sub\\..\\..\\secret.txt",
        "/play/larkmoor.html%00.png",
        "/play/%zz",
        "/play/./larkmoor.html",
        "/play/link.txt",
        "/play/sub/",
    };
    for (const char* target : hostile) {
        SCOPED_TRACE(target);
        const WebResponse response = server_.Handle(Get(target));
        EXPECT_EQ(response.status, 404);
        // The body is searched as well, so an answer with the right status but the secret's text
        // would still fail.
        EXPECT_EQ(response.body.find("not for pupils"), std::string::npos);
    }
}

TEST_F(WebSiteTest, CompressesForBrowsersThatAcceptIt) {
    // Asked for without Accept-Encoding, so this is the plain text that the unpacked answer is
    // compared with.
    const std::string plain = server_.Handle(Get("/play/larkmoor.js")).body;
    const WebResponse packed = server_.Handle(Get("/play/larkmoor.js", {{"accept-encoding", "gzip, deflate, br"}}));
    EXPECT_EQ(packed.Header("Content-Encoding"), "gzip");
    // Vary tells caches to keep the packed and the plain answer apart, so a client that cannot
    // unpack gzip does not get the packed one.
    EXPECT_EQ(packed.Header("Vary"), "Accept-Encoding");
    // The script is 17 + 4000 = 4017 bytes long, so the packed body must stay under 1004 bytes.
    EXPECT_LT(packed.body.size(), plain.size() / 4);
    EXPECT_EQ(Gunzip(packed.body), plain);

    // Refused gzip, and pictures that are compressed already or too small, go as they are.
    EXPECT_EQ(
        server_.Handle(Get("/play/larkmoor.js", {{"accept-encoding", "gzip;q=0, br"}})).Header("Content-Encoding"), "");
    // The picture is 3000 equal bytes and would shrink very well, so it is its type and not its
    // content that keeps it unpacked.
    EXPECT_EQ(server_.Handle(Get("/play/sub/picture.png", {{"accept-encoding", "gzip"}})).Header("Content-Encoding"),
              "");
    EXPECT_EQ(server_.Handle(Get("/play/sub/small.svg", {{"accept-encoding", "gzip"}})).Header("Content-Encoding"), "");
}

TEST_F(WebSiteTest, BrowsersRevalidateWithTheEtag) {
    const WebResponse first = server_.Handle(Get("/play/larkmoor.wasm"));
    // With no-cache a browser may keep its copy but has to ask before each use. The ETag makes
    // that question cheap.
    EXPECT_EQ(first.Header("Cache-Control"), "no-cache");
    const std::string etag = first.Header("ETag");
    ASSERT_FALSE(etag.empty());
    const WebResponse again = server_.Handle(Get("/play/larkmoor.wasm", {{"if-none-match", etag}}));
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());

    // A new build changes the answer.
    Write(game_ / "larkmoor.wasm", std::string("\0asm", 4) + std::string(3100, 'b'));
    // The size changes from 3004 to 3104 bytes. The time is set 5 seconds ahead as well, so that
    // it differs even where the file system keeps coarse times.
    fs::last_write_time(game_ / "larkmoor.wasm", fs::file_time_type::clock::now() + std::chrono::seconds(5));
    const WebResponse rebuilt = server_.Handle(Get("/play/larkmoor.wasm", {{"if-none-match", etag}}));
    EXPECT_EQ(rebuilt.status, 200);
    EXPECT_NE(rebuilt.Header("ETag"), etag);

    WebRequest post = Get("/play/larkmoor.html");
    post.method = "POST";
    // The file exists, so the method is what is refused: 405 and not 404.
    EXPECT_EQ(server_.Handle(post).status, 405);
}

TEST_F(WebSiteTest, WritesTheSettingsOfThisServer) {
    const WebResponse response = server_.Handle(Get("/play/settings.json", {{"host", "10.0.0.5:8000"}}));
    EXPECT_EQ(response.status, 200);
    // The answer depends on the Host header and carries the store's key, so no cache may keep it.
    EXPECT_EQ(response.Header("Cache-Control"), "no-store");
    const auto settings = nlohmann::json::parse(response.body);
    EXPECT_EQ(settings["larkmoorLink"], "https://larkmoor.example/activities/");
    EXPECT_EQ(settings["defaultXapiUser"], "user64");
    EXPECT_EQ(settings["defaultXapiKey"], "key64");
    // The host comes from the request without its port 8000, and 18443 is the "LRS" entry of
    // site_.ports. The game thus reaches the store under the address that the browser already
    // uses.
    EXPECT_EQ(settings["probeUrl"], "http://10.0.0.5:18443/xapi/about");
    // Made from the template's playerMailDomain, which is pupils.example in SetUp.
    EXPECT_EQ(settings["testMailbox"], "setup-check@pupils.example");

    // A Host header that is not a plain host name gives the server's own address instead.
    const auto hostile = nlohmann::json::parse(server_.Handle(Get("/play/settings.json", {{"host", "evil\"/x"}})).body);
    EXPECT_EQ(hostile["probeUrl"], "http://127.0.0.1:18443/xapi/about");

    const auto description = nlohmann::json::parse(server_.Handle(Get("/play/server.json")).body);
    EXPECT_EQ(description["lrsPort"], 18443);
    EXPECT_EQ(description["modulesPort"], 3000); // not started: the game's fixed port
    EXPECT_EQ(description["roomsPort"], 18080);
}

// The port is cut off, but the brackets of an IPv6 address stay, since a URL needs them and the
// colons inside are not a port separator. Text that is no plain host gives an empty result, which
// lets the caller fall back to another address.
TEST(HostOfHeaderTest, KeepsOnlyPlainHosts) {
    EXPECT_EQ(server::web::HostOfHeader("school.example:8000"), "school.example");
    EXPECT_EQ(server::web::HostOfHeader("192.168.1.20"), "192.168.1.20");
    EXPECT_EQ(server::web::HostOfHeader("[::1]:8000"), "[::1]");
    EXPECT_EQ(server::web::HostOfHeader("a b"), "");
    EXPECT_EQ(server::web::HostOfHeader("x/y"), "");
    EXPECT_EQ(server::web::HostOfHeader("[zz]"), "");
    EXPECT_EQ(server::web::HostOfHeader(""), "");
}

TEST_F(WebSiteTest, ServesOverTheNetwork) {
    // Port 0 asks the system for a free port, and Port() then gives the real one.
    ASSERT_TRUE(server_.Start("127.0.0.1", 0));
    platform::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(server_.Port()) + "/play/";
    const platform::HttpResponse page = platform::HttpClient::SendSync(request);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<title>Larkmoor</title>"), std::string::npos);
    request.method = "HEAD";
    request.url = "http://127.0.0.1:" + std::to_string(server_.Port()) + "/play/larkmoor.js";
    const platform::HttpResponse head = platform::HttpClient::SendSync(request);
    EXPECT_EQ(head.status, 200);
    // A HEAD request gets the status of the GET but no body.
    EXPECT_TRUE(head.body.empty());
    // Stopped here, before TearDown deletes the folder that the server reads from.
    server_.Stop();
}

// The page comes from the web port; the store and the module service answer a browser's cross-origin requests.
TEST(CrossOriginTest, TheServicesAnswerTheBrowsersPreflight) {
    platform::SetLogEcho(false);
    server::lrs::LrsOptions options;
    // ":memory:" is SQLite's name for a database without a file, so nothing is left to delete.
    options.database = ":memory:";
    options.credentials = {{"u", "k"}};
    server::lrs::LrsServer store(options);
    ASSERT_TRUE(store.Start("127.0.0.1", 0));
    const std::string base = "http://127.0.0.1:" + std::to_string(store.Port());

    // A browser sends its preflight without the Authorization header, so the store has to answer
    // it before it asks for a credential. The same request is used again for the module service
    // below, with only its URL changed.
    platform::HttpRequest preflight;
    preflight.method = "OPTIONS";
    preflight.url = base + "/xapi/statements";
    preflight.headers = {{"Origin", "http://127.0.0.1:8000"},
                         {"Access-Control-Request-Method", "POST"},
                         {"Access-Control-Request-Headers", "authorization,content-type,x-experience-api-version"}};
    const platform::HttpResponse answer = platform::HttpClient::SendSync(preflight);
    EXPECT_EQ(answer.status, 204);
    EXPECT_EQ(answer.Header("Access-Control-Allow-Origin"), "*");
    // Authorization must be listed by name, as a wildcard in this header does not cover it.
    EXPECT_NE(answer.Header("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
    EXPECT_NE(answer.Header("Access-Control-Allow-Headers").find("X-Experience-API-Version"), std::string::npos);
    EXPECT_NE(answer.Header("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    // The login's own headers may be sent from the page, and its answer's read there.
    EXPECT_NE(answer.Header("Access-Control-Allow-Headers").find("X-Larkmoor-Password"), std::string::npos);
    EXPECT_NE(answer.Header("Access-Control-Allow-Headers").find("X-Larkmoor-Login-Proof"), std::string::npos);

    platform::HttpRequest get;
    get.url = base + "/xapi/statements";
    get.headers = {{"Authorization", platform::BasicAuthorization("u", "k")}, {"X-Experience-API-Version", "1.0.3"}};
    const platform::HttpResponse statements = platform::HttpClient::SendSync(get);
    EXPECT_EQ(statements.status, 200);
    EXPECT_EQ(statements.Header("Access-Control-Allow-Origin"), "*");
    // A browser hides response headers like these from the page's scripts unless the server
    // exposes them.
    for (const char* exposed : {"X-Larkmoor-Login", "X-Larkmoor-Session", "X-Larkmoor-Role"})
        EXPECT_NE(statements.Header("Access-Control-Expose-Headers").find(exposed), std::string::npos) << exposed;
    // The preflight answers without a credential, but the store still asks for one.
    get.headers.clear();
    EXPECT_EQ(platform::HttpClient::SendSync(get).status, 401);
    store.Stop();

    server::modules::ModuleService modules(server::modules::ModuleOptions{});
    ASSERT_TRUE(modules.Start("127.0.0.1", 0));
    preflight.url = "http://127.0.0.1:" + std::to_string(modules.Port()) + "/modules/DEMO";
    const platform::HttpResponse moduleAnswer = platform::HttpClient::SendSync(preflight);
    EXPECT_EQ(moduleAnswer.status, 204);
    EXPECT_EQ(moduleAnswer.Header("Access-Control-Allow-Origin"), "*");
    // No headers are left from the request to the store. The status is not checked, only that the
    // answer may be read across origins, whether or not the module is found.
    get.url = preflight.url;
    EXPECT_EQ(platform::HttpClient::SendSync(get).Header("Access-Control-Allow-Origin"), "*");
    modules.Stop();
}
