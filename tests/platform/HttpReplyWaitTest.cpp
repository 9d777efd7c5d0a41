#include "platform/Component.h"
#include "platform/HttpClient.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedHttpServer.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A component whose timed sequence fetches a URL and keeps what came back.
class Fetcher : public platform::Component {
public:
    std::string url;
    long status = -1;
    std::string body;
    int framesWaited = 0;

    platform::Sequence Fetch(std::string target) {
        platform::HttpRequest request;
        request.url = std::move(target);
        std::shared_ptr<platform::HttpCall> call = platform::HttpClient::Shared().Send(std::move(request));
        co_await platform::WaitForReply(call);
        status = call->Response().status;
        body = call->Response().body;
    }
    void Update() override { ++framesWaited; }
};

class HttpReplyWaitTest : public EngineTest {};

} // namespace

TEST_F(HttpReplyWaitTest, SequenceGoesOnInAFrameAfterTheAnswer) {
    // The answer is held until the test has run a few frames, so that the wait is seen however fast loopback is.
    std::atomic<bool> release{false};
    testsupport::ScriptedHttpServer server([&release](const testsupport::ScriptedRequest&) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!release && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        testsupport::ScriptedReply reply;
        reply.body = "module";
        return reply;
    });
    Fetcher& fetcher = engine().CreateObject("Fetcher").AddComponent<Fetcher>();
    fetcher.StartSequence(fetcher.Fetch(server.BaseUrl() + "/modules/1"));
    EXPECT_EQ(fetcher.status, -1); // starting it did not block for the answer
    for (int i = 0; i < 3; ++i) {
        Step();
    }
    EXPECT_EQ(fetcher.status, -1); // frames go on while the answer is out
    EXPECT_EQ(fetcher.framesWaited, 3);
    release = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fetcher.status == -1 && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(fetcher.status, 200);
    EXPECT_EQ(fetcher.body, "module");
    EXPECT_GE(fetcher.framesWaited, 4);
}
