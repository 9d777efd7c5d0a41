/*
 * Runs the HTTP client against a scripted server in the same process, both through the blocking
 * SendSync and through calls that an HttpClient object carries on in the background. The lambda
 * given to a server decides its reply, and server.Requests() shows afterwards what really arrived.
 * The async tests send, poll the call and then read its Response(). A reply with hang set never
 * comes, which is how time-outs, cancelling and shutdown are provoked.
 */
#include "platform/HttpClient.h"

#include "tests/support/ScriptedHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using platform::HttpClient;
using platform::HttpError;
using platform::HttpRequest;
using testsupport::ScriptedHttpServer;
using testsupport::ScriptedReply;
using testsupport::ScriptedRequest;

namespace {

// Polls like a frame loop would, for at most `bound`.
bool WaitDone(const platform::HttpCall& call, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    // The steady clock cannot be set back or forward, so a change of the system time neither
    // stretches nor cuts the wait.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!call.IsDone() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more after the loop, so a call that finished just as the deadline passed still
    // counts as done.
    return call.IsDone();
}

// A port that nothing listens on: bound once, then released.
std::uint16_t ClosedPort() {
    ScriptedHttpServer server([](const ScriptedRequest&) { return ScriptedReply{}; });
    // Read while the server is still running, so the number does not depend on what a stopped
    // server reports.
    const std::uint16_t port = server.Port();
    server.Stop();
    return port;
}

// Leaves every field but the URL at its default; a test then changes only the limit it is about.
HttpRequest Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

ScriptedReply Reply(int status, std::string body) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

} // namespace

TEST(HttpClientTest, SyncPostCarriesMethodHeadersAndBody) {
    ScriptedHttpServer server([](const ScriptedRequest&) {
        ScriptedReply reply = Reply(201, "created");
        // Sent in mixed case and looked up in lower case below, so Header() must find it whatever
        // case the server used.
        reply.headers = {{"X-Answer", "yes"}};
        return reply;
    });
    HttpRequest request;
    request.method = "POST";
    request.url = server.BaseUrl() + "/xapi/statements";
    request.headers = {{"X-Experience-API-Version", "1.0.3"}, {"Content-Type", "application/json"}};
    // The é takes more than one byte in UTF-8, so a length counted in characters would cut off the
    // end of the body.
    request.body = R"({"a":"é"})";
    const platform::HttpResponse response = HttpClient::SendSync(request);

    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, "created");
    EXPECT_EQ(response.Header("x-answer"), "yes");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/xapi/statements");
    EXPECT_EQ(requests[0].headers.at("x-experience-api-version"), "1.0.3");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(requests[0].body, R"({"a":"é"})");
    // An Expect header would make the client wait for the server's consent before sending the
    // body; none may go out.
    EXPECT_EQ(requests[0].headers.count("expect"), 0u);
}

TEST(HttpClientTest, ErrorStatusIsAnAnswerNotATransportError) {
    ScriptedHttpServer server([](const ScriptedRequest&) { return Reply(401, R"({"error":"no"})"); });
    const auto response = HttpClient::SendSync(Get(server.BaseUrl() + "/x"));
    // A 401 is neither a transport failure nor a success, so callers have to ask both questions to
    // tell the three outcomes apart.
    EXPECT_FALSE(response.TransportFailed());
    EXPECT_FALSE(response.Succeeded());
    EXPECT_EQ(response.status, 401);
    EXPECT_EQ(response.body, R"({"error":"no"})");
}

TEST(HttpClientTest, SyncTimeOutIsReportedAsTimeOut) {
    ScriptedHttpServer server([](const ScriptedRequest&) {
        ScriptedReply reply;
        reply.hang = true;
        return reply;
    });
    HttpRequest request = Get(server.BaseUrl() + "/slow");
    // The server never answers, so only this limit can end the blocking call.
    request.timeoutMs = 200;
    const auto response = HttpClient::SendSync(request);
    EXPECT_TRUE(response.TimedOut());
    // No status line was received, and 0 stands for that.
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.errorMessage.empty());
}

TEST(HttpClientTest, RefusedConnectionIsATransportError) {
    const auto response = HttpClient::SendSync(Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
    EXPECT_EQ(response.error, HttpError::CouldNotConnect);
    EXPECT_FALSE(response.TimedOut());
    EXPECT_FALSE(response.errorMessage.empty());
}

TEST(HttpClientTest, OnlyWebSchemesAreFetched) {
    const auto response = HttpClient::SendSync(Get("file:///etc/hostname"));
    EXPECT_TRUE(response.TransportFailed());
    // An empty body shows that nothing was read from the local disk either.
    EXPECT_TRUE(response.body.empty());
}

TEST(HttpClientTest, OverlongAnswerEndsAsTooLarge) {
    ScriptedHttpServer server([](const ScriptedRequest&) { return Reply(200, std::string(100000, 'x')); });
    HttpRequest request = Get(server.BaseUrl() + "/big");
    // The answer is 100000 bytes long, a hundred times this limit.
    request.maxResponseBytes = 1000;
    const auto response = HttpClient::SendSync(request);
    EXPECT_EQ(response.error, HttpError::TooLarge);
    // What had arrived before the limit is dropped, so nobody can take a cut-off text for the
    // whole answer.
    EXPECT_TRUE(response.body.empty());
}

TEST(HttpClientTest, AsyncCallsCompleteWithoutBlockingTheCaller) {
    ScriptedHttpServer server([](const ScriptedRequest& request) {
        if (request.target == "/hang") {
            ScriptedReply reply;
            reply.hang = true;
            return reply;
        }
        return Reply(200, "answer " + request.target);
    });
    // Declared after the server and so destroyed before it: open calls end while the server still
    // exists.
    HttpClient client;
    HttpRequest slow = Get(server.BaseUrl() + "/hang");
    // The twenty other calls must finish within these five seconds, or the hanging one would time
    // out and fail the later check that it is still open.
    slow.timeoutMs = 5000;
    const auto hanging = client.Send(slow);
    std::vector<std::shared_ptr<platform::HttpCall>> calls;
    for (int i = 0; i < 20; ++i) {
        calls.push_back(client.Send(Get(server.BaseUrl() + "/" + std::to_string(i))));
    }
    // Send returned at once although one request will not be answered for seconds.
    EXPECT_FALSE(hanging->IsDone());
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(WaitDone(*calls[i]));
        EXPECT_EQ(calls[i]->Response().status, 200);
        // Each answer repeats its own target, so call 7 must hold "answer /7"; replies handed to
        // the wrong call would show here.
        EXPECT_EQ(calls[i]->Response().body, "answer /" + std::to_string(i));
    }
    EXPECT_FALSE(hanging->IsDone());
    // Of 21 calls sent, 20 are done, and finished calls no longer count although the test still
    // holds them.
    EXPECT_EQ(client.InFlight(), 1u);
    hanging->Cancel();
    // Cancelling is only waited for, not assumed to be complete when Cancel returns.
    ASSERT_TRUE(WaitDone(*hanging));
    EXPECT_TRUE(hanging->Response().TransportFailed());
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClientTest, AsyncTimeOutAndRefusalAreReported) {
    ScriptedHttpServer server([](const ScriptedRequest&) {
        ScriptedReply reply;
        reply.hang = true;
        return reply;
    });
    HttpClient client;
    HttpRequest slow = Get(server.BaseUrl() + "/hang");
    slow.timeoutMs = 200;
    const auto timedOut = client.Send(slow);
    // Sent while the first call is still open, so two different failures have to be kept apart
    // within one client.
    const auto refused = client.Send(Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
    ASSERT_TRUE(WaitDone(*timedOut));
    ASSERT_TRUE(WaitDone(*refused));
    EXPECT_TRUE(timedOut->Response().TimedOut());
    EXPECT_EQ(refused->Response().error, HttpError::CouldNotConnect);
}

TEST(HttpClientTest, ClientShutDownEndsOpenCalls) {
    ScriptedHttpServer server([](const ScriptedRequest&) {
        ScriptedReply reply;
        reply.hang = true;
        return reply;
    });
    // Lives outside the block, so the call and its response can be read after the client is gone.
    std::shared_ptr<platform::HttpCall> call;
    {
        HttpClient client;
        call = client.Send(Get(server.BaseUrl() + "/hang"));
    }
    // No polling here: the client's destructor must have ended the call before it returned, or a
    // waiting caller would wait for ever.
    EXPECT_TRUE(call->IsDone());
    EXPECT_TRUE(call->Response().TransportFailed());
}

TEST(HttpClientTest, BasicAuthorizationEncodesUserAndKey) {
    // User and key are joined by a colon before the Base64 step. That makes 11 bytes, two more
    // than a multiple of three, hence the single "=" at the end.
    EXPECT_EQ(platform::BasicAuthorization("noKey", "noKey"), "Basic bm9LZXk6bm9LZXk=");
}

TEST(HttpClientTest, UnencodedJsonQueryGoesOutWellFormed) {
    ScriptedHttpServer server([](const ScriptedRequest&) { return Reply(200, "{}"); });
    const auto response =
        HttpClient::SendSync(Get(server.BaseUrl() + R"(/xapi/statements?agent={"mbox":"mailto:a@b.example"})"));
    EXPECT_EQ(response.status, 200);
    ASSERT_EQ(server.Requests().size(), 1u);
    // Braces and quotes may not stand raw in a URL and become %7B, %7D and %22, while the colon
    // and the @ are allowed in a query and stay as they are.
    EXPECT_EQ(server.Requests()[0].target, "/xapi/statements?agent=%7B%22mbox%22:%22mailto:a@b.example%22%7D");
}
