#include "server/rooms/RoomAccess.h"

#include "server/Tls.h"
#include "server/rooms/RoomServer.h"
#include "tests/roomserver/TestPeer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using nlohmann::json;
using nlohmann::ordered_json;
using server::rooms::RoomServer;
using server::rooms::RoomServerOptions;
using testsupport::TestPeer;

namespace {

ordered_json CreateMessage() {
    return {{"type", "createRoom"},
            {"roomName", "DEMO"},
            {"modInfoJson", R"({"mod":{"mod_json":"[]"}})"},
            {"modCode", "DEMO"},
            {"maxPlayers", 4},
            {"modTimer", 10},
            {"modTimerActivator", false},
            {"gemForWSList", json::array()}};
}

ordered_json JoinMessage(const std::string& room) {
    return {{"type", "joinRoom"},         {"roomId", room},
            {"currentUpperBodyIndex", 0}, {"currentHairIndex", 0},
            {"currentBackHairIndex", 0},  {"currentExpressionIndex", 0},
            {"currentGlassesIndex", 0},   {"currentTrousersIndex", 0},
            {"currentShoesIndex", 0}};
}

// A server whose only teacher session is "teacher-token".
class RoomAccessTest : public ::testing::Test {
protected:
    void Start(RoomServerOptions options = {}) {
        options.networkThreads = 1;
        options.mayHost = [](const std::string& token) { return token == "teacher-token"; };
        server_ = std::make_unique<RoomServer>(std::move(options));
        ASSERT_TRUE(server_->Start("127.0.0.1", 0));
    }
    std::unique_ptr<TestPeer> Connect(const std::string& query, const std::string& scheme = "ws",
                                      platform::WebSocketOptions options = {}) {
        auto peer = std::make_unique<TestPeer>(scheme + "://127.0.0.1:" + std::to_string(server_->Port()) + "/" + query,
                                               std::move(options));
        EXPECT_TRUE(peer->WaitOpen());
        return peer;
    }
    std::unique_ptr<RoomServer> server_;
};

} // namespace

TEST(RoomAccessRules, HostOnlyMessagesAndTheSessionOfTheUpgrade) {
    EXPECT_TRUE(server::rooms::IsHostOnlyMessage(R"({"type":"createRoom","roomName":"x"})"));
    EXPECT_TRUE(server::rooms::IsHostOnlyMessage(R"({"type":"startGame","roomId":"123456789"})"));
    EXPECT_TRUE(server::rooms::IsHostOnlyMessage(R"({"type":"deleteRoom","roomId":"123456789"})"));
    EXPECT_FALSE(server::rooms::IsHostOnlyMessage(R"({"type":"joinRoom","roomId":"startGame"})"));
    EXPECT_FALSE(server::rooms::IsHostOnlyMessage(R"({"type":"foundGem"})"));
    EXPECT_FALSE(server::rooms::IsHostOnlyMessage("createRoom, not JSON"));
    EXPECT_EQ(server::rooms::SessionTokenOf("/?session=ab12"), "ab12");
    EXPECT_EQ(server::rooms::SessionTokenOf("/?x=1&session=a%2Bb"), "a+b");
    EXPECT_EQ(server::rooms::SessionTokenOf("/"), "");
    EXPECT_EQ(server::rooms::SessionTokenOf("/?sessions=1"), "");
}

// Without a teacher's session a device may join and play, but creating, starting and deleting a room are refused
// with an "error" message and change nothing; the teacher's connection does all three.
TEST_F(RoomAccessTest, OnlyATeachersSessionRunsRooms) {
    Start();
    auto pupil = Connect("?session=pupil-token");
    auto stranger = Connect("");
    for (TestPeer* peer : {pupil.get(), stranger.get()}) {
        peer->Send(CreateMessage());
        const json error = peer->Expect("error");
        EXPECT_NE(error.value("message", "").find("teacher"), std::string::npos);
    }
    EXPECT_EQ(server_->RoomCount(), 0u);

    auto teacher = Connect("?session=teacher-token");
    teacher->Send(CreateMessage());
    const std::string room = teacher->Expect("roomCreated").value("roomId", "");
    ASSERT_FALSE(room.empty());
    pupil->Send(JoinMessage(room));
    pupil->Expect("roomJoined");
    pupil->Expect("wsRoomJoined");
    for (const char* type : {"startGame", "deleteRoom"}) {
        pupil->Send({{"type", type}, {"roomId", room}});
        pupil->Expect("error");
    }
    EXPECT_EQ(server_->RoomCount(), 1u);
    teacher->Send({{"type", "startGame"}, {"roomId", room}});
    pupil->Expect("gameStarted");
}

// The same rules over WSS, the client trusting exactly the server's self-signed certificate.
TEST_F(RoomAccessTest, RoomsOverTls) {
    const auto folder = std::filesystem::temp_directory_path() / ("larkmoor-rooms-tls-" + std::to_string(::getpid()));
    const auto files = server::EnsureSelfSigned(folder);
    ASSERT_TRUE(files);
    RoomServerOptions options;
    options.tls = server::LoadTlsContext(*files);
    ASSERT_TRUE(options.tls);
    Start(std::move(options));
    platform::WebSocketOptions trust;
    trust.caFile = files->certificate.string();
    auto teacher = Connect("?session=teacher-token", "wss", trust);
    teacher->Send(CreateMessage());
    EXPECT_FALSE(teacher->Expect("roomCreated").value("roomId", "").empty());
    // A module far larger than one TLS record comes back whole.
    auto large = CreateMessage();
    const std::string module = R"({"mod":{"mod_json":")" + std::string(100 * 1024, 'm') + R"("}})";
    large["modInfoJson"] = module;
    teacher->Send(large);
    EXPECT_EQ(teacher->Expect("roomCreated").value("modInfoJson", ""), module);
    // Plain WebSocket bytes on the TLS port never reach the rules.
    TestPeer plain("ws://127.0.0.1:" + std::to_string(server_->Port()) + "/");
    EXPECT_FALSE(plain.WaitOpen(std::chrono::seconds(3)));
    std::filesystem::remove_all(folder);
}
