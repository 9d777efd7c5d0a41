// Redirected connections: the form of a redirect, where a connection goes, and an HTTP request that names a port
// nobody listens on reaching the server it was redirected to, with the URL's own Host header.

#include "platform/ConnectTo.h"

#include "platform/HttpClient.h"
#include "tests/support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

using testsupport::ScriptedHttpServer;
using testsupport::ScriptedReply;
using testsupport::ScriptedRequest;

namespace {

class ConnectToTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetConnectTo({}); }
};

TEST_F(ConnectToTest, ParsesFourPartsWithValidHostsAndPorts) {
    const struct {
        const char* text;
        bool valid;
    } rows[] = {
        {"127.0.0.1:8443:127.0.0.1:40123", true},
        {"school.example:3000:localhost:1", true},
        {"127.0.0.1:8443:127.0.0.1", false},        // three parts
        {"127.0.0.1:8443:127.0.0.1:1:2", false},    // five parts
        {"127.0.0.1:0:127.0.0.1:40123", false},     // port 0
        {"127.0.0.1:8443:127.0.0.1:65536", false},  // beyond the port range
        {"127.0.0.1:08443:127.0.0.1:40123", false}, // a leading zero
        {"127.0.0.1:84x3:127.0.0.1:40123", false},  // not a number
        {":8443:127.0.0.1:40123", false},           // no host
        {"127.0.0.1:8443:a b:40123", false},        // a blank in a host
        {"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(platform::ParseConnectTo(row.text).has_value(), row.valid);
    }
    const auto redirect = platform::ParseConnectTo("school.example:3000:localhost:1");
    ASSERT_TRUE(redirect);
    EXPECT_EQ(redirect->host, "school.example");
    EXPECT_EQ(redirect->port, "3000");
    EXPECT_EQ(redirect->toHost, "localhost");
    EXPECT_EQ(redirect->toPort, "1");
}

TEST_F(ConnectToTest, TheFirstMatchingRedirectWinsAndOthersPassUnchanged) {
    platform::SetConnectTo({{"127.0.0.1", "8080", "127.0.0.1", "40001"},
                            {"School.Example", "8080", "127.0.0.1", "40002"},
                            {"school.example", "8080", "127.0.0.1", "40003"}});
    EXPECT_EQ(platform::ConnectTarget("127.0.0.1", "8080"),
              std::make_pair(std::string("127.0.0.1"), std::string("40001")));
    EXPECT_EQ(platform::ConnectTarget("school.example", "8080"),
              std::make_pair(std::string("127.0.0.1"), std::string("40002")));
    EXPECT_EQ(platform::ConnectTarget("127.0.0.1", "3000"),
              std::make_pair(std::string("127.0.0.1"), std::string("3000")));
    platform::SetConnectTo({});
    EXPECT_EQ(platform::ConnectTarget("127.0.0.1", "8080"),
              std::make_pair(std::string("127.0.0.1"), std::string("8080")));
}

TEST_F(ConnectToTest, AnHttpRequestGoesWhereItsPortIsRedirected) {
    ScriptedHttpServer server([](const ScriptedRequest&) {
        ScriptedReply reply;
        reply.body = "here";
        return reply;
    });
    // Port 9 (discard) on the loopback: nothing of ours listens there, so only the redirect can answer.
    platform::SetConnectTo({{"127.0.0.1", "9", "127.0.0.1", std::to_string(server.Port())}});
    platform::HttpRequest request;
    request.url = "http://127.0.0.1:9/xapi/about";
    request.timeoutMs = 10000;
    const platform::HttpResponse response = platform::HttpClient::SendSync(request);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "here");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/xapi/about");
    EXPECT_EQ(requests[0].headers.at("host"), "127.0.0.1:9");
}

} // namespace
