/*
 * Starts a real LRS server inside the test process and talks to it over loopback TCP, so sockets,
 * HTTP parsing and the store are exercised together. The fixture gives each of its tests a fresh
 * server on an in-memory database. Well-formed requests go through HttpClient with the headers
 * that Request adds, while Raw writes bytes that such a client would not send. The last test does
 * without the fixture because it is about Start failing.
 */
#include "server/lrs/LrsServer.h"

#include "platform/HttpClient.h"
#include "server/lrs/StatementStore.h"
#include "tests/lrs/LrsFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using platform::HttpClient;
using platform::HttpRequest;

namespace {

class LrsServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server::lrs::LrsOptions options;
        options.database = ":memory:";
        options.credentials = {{lrstest::USER, lrstest::KEY}};
        server_ = std::make_unique<server::lrs::LrsServer>(options);
        // Port 0 lets the system pick a free port, so test runs side by side do not collide;
        // Request and Raw ask Port() for the real number on each call.
        ASSERT_TRUE(server_->Start("127.0.0.1", 0));
        ASSERT_NE(server_->Port(), 0);
    }
    // The query is appended as it stands, so a caller has to include the leading question mark and
    // any escaping.
    HttpRequest Request(std::string method, std::string body = "", std::string query = "") const {
        HttpRequest request;
        request.method = std::move(method);
        request.url = "http://127.0.0.1:" + std::to_string(server_->Port()) + "/xapi/statements" + query;
        request.headers = {{"Authorization", platform::BasicAuthorization(lrstest::USER, lrstest::KEY)},
                           {"X-Experience-API-Version", "1.0.3"},
                           {"Content-Type", "application/json"}};
        request.body = std::move(body);
        request.timeoutMs = 5000;
        return request;
    }
    // Sends raw bytes on a fresh connection and returns what came back before the server closed it.
    std::string Raw(const std::string& bytes) const {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(server_->Port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Limits each recv to five seconds: if the server neither answers nor closes, recv fails,
        // the loop ends and the test goes on with what had arrived.
        timeval bound{5, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(socket);
            return {};
        }
        ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        ::shutdown(socket, SHUT_WR);
        std::string answer;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::recv(socket, buffer, sizeof buffer, 0)) > 0) {
            answer.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(socket);
        return answer;
    }
    std::unique_ptr<server::lrs::LrsServer> server_;
};

} // namespace

TEST_F(LrsServerTest, ServesStatementsOverHttp) {
    const auto posted = HttpClient::SendSync(Request("POST", lrstest::Statement("ana")));
    ASSERT_EQ(posted.status, 200) << posted.body;
    EXPECT_EQ(posted.Header("X-Experience-API-Version"), "1.0.3");
    const auto listed = HttpClient::SendSync(Request("GET"));
    ASSERT_EQ(listed.status, 200);
    const auto body = nlohmann::json::parse(listed.body);
    // Exactly one, because the in-memory database was empty when this test began.
    ASSERT_EQ(body["statements"].size(), 1u);
    EXPECT_EQ(body["statements"][0]["actor"]["name"], "ana");
}

TEST_F(LrsServerTest, ManyConcurrentPostsAllArrive) {
    HttpClient client;
    std::vector<std::shared_ptr<platform::HttpCall>> calls;
    // All 200 requests are started before the first is waited for, so they overlap.
    for (int i = 0; i < 200; ++i) {
        calls.push_back(client.Send(Request("POST", lrstest::Statement("p" + std::to_string(i)))));
    }
    for (const auto& call : calls) {
        // Sleeps at least ten seconds in total before giving up, longer than the 5000 ms timeout
        // set in Request.
        for (int spin = 0; spin < 10000 && !call->IsDone(); ++spin) {
            ::usleep(1000);
        }
        ASSERT_TRUE(call->IsDone());
        EXPECT_EQ(call->Response().status, 200);
    }
    EXPECT_EQ(server_->Store()->Count(), 200);
}

TEST_F(LrsServerTest, OversizeBodyAndGarbageAreRefusedAndTheStoreStaysUp) {
    const auto big =
        HttpClient::SendSync(Request("POST", std::string(server::lrs::LrsRequestHandler::MAX_BODY_BYTES + 10, 'x')));
    EXPECT_EQ(big.status, 413);
    EXPECT_NE(big.body.find("error"), std::string::npos);

    // An empty answer passes too: the server may reply with an error or just close the connection.
    EXPECT_EQ(Raw("\x16\x03\x01 this is not HTTP\r\n\r\n").find("200 OK"), std::string::npos);
    EXPECT_NE(Raw("GET /xapi/about HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n").find("1.0.3"), std::string::npos);
    // Only the headers are sent, so the 413 has to come from the declared length, a number too
    // large for 32 bits, and without credentials.
    const auto answer = Raw("POST /xapi/statements HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999\r\n\r\n");
    EXPECT_NE(answer.find(" 413 "), std::string::npos) << answer;

    EXPECT_EQ(HttpClient::SendSync(Request("POST", lrstest::Statement("after"))).status, 200);
}

TEST_F(LrsServerTest, StopIsCleanWithOpenConnections) {
    HttpClient client;
    auto call = client.Send(Request("GET"));
    for (int spin = 0; spin < 5000 && !call->IsDone(); ++spin) {
        ::usleep(1000);
    }
    ASSERT_TRUE(call->IsDone());
    // libcurl keeps the connection open; stopping must not wait for it.
    server_->Stop();
    server_->Stop();
    EXPECT_EQ(server_->Port(), 0);
    EXPECT_TRUE(HttpClient::SendSync(Request("GET")).TransportFailed());
}

TEST(LrsServerStartTest, ReportsAPortInUseAndABadAddress) {
    server::lrs::LrsOptions options;
    options.database = ":memory:";
    options.credentials = {{"u", "k"}};
    server::lrs::LrsServer first(options);
    ASSERT_TRUE(first.Start("127.0.0.1", 0));
    server::lrs::LrsServer second(options);
    // The first server must still be running here, as it is what holds the port.
    EXPECT_FALSE(second.Start("127.0.0.1", first.Port()));
    server::lrs::LrsServer third(options);
    // Port 0 rules out a clash, leaving the address as the reason to fail.
    EXPECT_FALSE(third.Start("not-an-address", 0));
}
