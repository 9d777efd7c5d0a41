// A WebSocket URL whose port is redirected (platform/ConnectTo.h) reaches the room server on its free port.

#include "platform/ConnectTo.h"
#include "server/rooms/RoomServer.h"
#include "tests/roomserver/TestPeer.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectToWebSocketTest, ARoomConnectionFollowsTheRedirectOfItsPort) {
    server::rooms::RoomServer server{server::rooms::RoomServerOptions{}};
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    // The URL names port 9 (discard), where nothing of ours listens.
    platform::SetConnectTo({{"127.0.0.1", "9", "127.0.0.1", std::to_string(server.Port())}});
    {
        testsupport::TestPeer peer(std::string("ws://127.0.0.1:9/"));
        ASSERT_TRUE(peer.WaitOpen());
        peer.Send({{"type", "checkRoom"}, {"roomCode", "123456"}});
        const auto reply = peer.Next();
        ASSERT_TRUE(reply);
        EXPECT_EQ((*reply)["type"], "roomNotFound");
    }
    platform::SetConnectTo({});
}

} // namespace
