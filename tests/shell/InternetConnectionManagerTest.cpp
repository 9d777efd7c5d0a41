/*
 * Checks when the offline panel appears, using a local HTTP server that answers the connectivity
 * probe with a status chosen by the test. Two clocks are involved: the checks come due on the
 * engine's virtual clock, moved by Step and Advance, while requests travel in real time.
 * SettleProbe joins the two by waiting for the answer and then stepping a frame. The probe address
 * lives in shared settings, so it is set before a scene is loaded and cleared afterwards.
 */
#include "shell/InternetConnectionManager.h"

#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedHttpServer.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr const char* SCENE = R"json({
  "objects": [{"path": "Canvas"}, {"path": "Canvas/NoInternet"}],
  "components": [{"object": "Canvas", "type": "InternetConnectionManager",
                  "fields": {"noInternetPanel": "Canvas/NoInternet"}}]
})json";

class InternetConnectionManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The handler reads status_ anew for each request, so a test can change the answer between
        // two probes without replacing the server.
        server_ = std::make_unique<testsupport::ScriptedHttpServer>([this](const testsupport::ScriptedRequest&) {
            testsupport::ScriptedReply reply;
            reply.status = status_.load();
            reply.body = "<html>ok</html>";
            return reply;
        });
        platform::Settings::Current().Set(platform::SETTING_PROBE_URL, server_->BaseUrl() + "/probe");
    }
    void TearDown() override {
        // The settings are shared beyond this fixture, so the address of the stopped server is
        // cleared and cannot reach the next test.
        server_.reset();
        platform::Settings::Current().Clear();
        EngineTest::TearDown();
    }
    // Waits (bounded, on the wall clock) until the outstanding probe has its answer, without moving the virtual
    // clock, then steps one frame so that the manager reads it.
    void SettleProbe() {
        // This first frame lets a check that is due send its request; without it the wait below
        // could find nothing in flight and end too early.
        Step();
        // At most 1000 waits of 2 ms, so roughly two seconds before the test gives up.
        for (int i = 0; i < 1000 && platform::HttpClient::Shared().InFlight() != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(platform::HttpClient::Shared().InFlight(), 0u) << "the probe was never answered";
        Step();
    }
    // Counts the requests of the current server only; replacing server_ starts again from zero.
    std::size_t Probes() const { return server_->Requests().size(); }

    std::atomic<int> status_{200};
    std::unique_ptr<testsupport::ScriptedHttpServer> server_;
};

TEST_F(InternetConnectionManagerTest, ReachablePageKeepsThePanelHidden) {
    ASSERT_TRUE(LoadSceneText(SCENE));
    // The panel must stay hidden while the first answer is still pending, not just once it has
    // arrived.
    EXPECT_FALSE(IsShown("Canvas/NoInternet"));
    SettleProbe();
    EXPECT_FALSE(IsShown("Canvas/NoInternet"));
    EXPECT_EQ(Probes(), 1u);
}

TEST_F(InternetConnectionManagerTest, OfflineAnswersShowThePanelUntilACheckSucceeds) {
    struct Row {
        const char* name;
        int status;
    };
    // A redirect counts as offline too, although a server did answer. Each row loads the scene
    // afresh and so begins with a new first check.
    for (const Row& row : {Row{"server error", 500}, Row{"not found", 404}, Row{"redirect", 302}}) {
        SCOPED_TRACE(row.name);
        status_ = row.status;
        ASSERT_TRUE(LoadSceneText(SCENE));
        SettleProbe();
        EXPECT_TRUE(IsShown("Canvas/NoInternet"));
        // The connection comes back: the next check, five seconds on, hides the panel.
        status_ = 200;
        Advance(5.0);
        SettleProbe();
        EXPECT_FALSE(IsShown("Canvas/NoInternet"));
    }
}

TEST_F(InternetConnectionManagerTest, UnreachableServerShowsThePanel) {
    server_->Stop();
    ASSERT_TRUE(LoadSceneText(SCENE));
    SettleProbe();
    EXPECT_TRUE(IsShown("Canvas/NoInternet"));
}

TEST_F(InternetConnectionManagerTest, ChecksEveryIntervalAndNeverTwoAtOnce) {
    ASSERT_TRUE(LoadSceneText(SCENE));
    SettleProbe();
    // Just short of the five-second interval nothing new is sent. The further 0.2 seconds take the
    // total past five, and the second probe goes out.
    Advance(4.9);
    SettleProbe();
    EXPECT_EQ(Probes(), 1u);
    Advance(0.2);
    SettleProbe();
    EXPECT_EQ(Probes(), 2u);

    // A probe that hangs: checks that come due meanwhile start no second request.
    server_ = std::make_unique<testsupport::ScriptedHttpServer>([](const testsupport::ScriptedRequest&) {
        testsupport::ScriptedReply reply;
        reply.hang = true;
        return reply;
    });
    // The replacement server has its own address, so the setting must follow it or the next check
    // would go to the old one.
    platform::Settings::Current().Set(platform::SETTING_PROBE_URL, server_->BaseUrl() + "/probe");
    // The first step makes the hanging probe due; the next ten seconds cover further intervals in
    // which a second request would show up.
    Advance(5.0);
    Advance(10.0);
    // The request arrives in real time, so up to half a second is allowed for it. The one still in
    // flight confirms that the probe is unanswered.
    for (int i = 0; i < 100 && server_->Requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server_->Requests().size(), 1u);
    EXPECT_EQ(platform::HttpClient::Shared().InFlight(), 1u);
}

TEST_F(InternetConnectionManagerTest, MissingProbeSettingCountsAsOfflineAndIsReportedOnce) {
    platform::Settings::Current().Clear();
    ExpectErrorLine("probeUrl");
    ASSERT_TRUE(LoadSceneText(SCENE));
    // One frame is enough here: with no address there is no answer to wait for.
    Step();
    EXPECT_TRUE(IsShown("Canvas/NoInternet"));
    // Eleven seconds span two more intervals, so an error written at each check would be counted
    // more than once.
    Advance(11.0);
    int reports = 0;
    for (const auto& line : LogLines())
        if (line.level == platform::LogLevel::Error)
            ++reports;
    EXPECT_EQ(reports, 1);
}

} // namespace
