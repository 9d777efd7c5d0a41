#include "server/rooms/RoomServer.h"

#include "tests/roomserver/ClientFrames.h"
#include "tests/roomserver/TestPeer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <cerrno>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

using nlohmann::json;
using nlohmann::ordered_json;
using server::rooms::RoomServer;
using server::rooms::RoomServerOptions;
using testsupport::TestPeer;

namespace {

RoomServerOptions LoopbackOptions() {
    RoomServerOptions options;
    // Connections are dealt out in turn, so the peers of one room sit on different network threads on any machine.
    options.networkThreads = 3;
    return options;
}

class RoomServerTest : public ::testing::Test {
protected:
    void StartServer(RoomServerOptions options = LoopbackOptions()) {
        server_ = std::make_unique<RoomServer>(options);
        ASSERT_TRUE(server_->Start("127.0.0.1", 0));
        ASSERT_NE(server_->Port(), 0);
    }
    void SetUp() override { StartServer(); }

    std::unique_ptr<TestPeer> Connect() {
        auto peer = std::make_unique<TestPeer>(server_->Port());
        EXPECT_TRUE(peer->WaitOpen());
        return peer;
    }

    static ordered_json CreateMessage(int maxPlayers = 4) {
        return {{"type", "createRoom"},
                {"roomName", "DEMO"},
                {"modInfoJson", R"({"mod":{"mod_json":"[]"}})"},
                {"modCode", "DEMO"},
                {"maxPlayers", maxPlayers},
                {"modTimer", 10},
                {"modTimerActivator", false},
                {"gemForWSList", json::array({{{"id", 1}, {"locationId", 0}, {"gemInteractibleAreaId", 2}}})}};
    }
    static ordered_json JoinMessage(const std::string& room) {
        return {{"type", "joinRoom"},         {"roomId", room},
                {"currentUpperBodyIndex", 0}, {"currentHairIndex", 0},
                {"currentBackHairIndex", 0},  {"currentExpressionIndex", 0},
                {"currentGlassesIndex", 0},   {"currentTrousersIndex", 0},
                {"currentShoesIndex", 0}};
    }
    std::string CreateRoom(TestPeer& host) {
        host.Send(CreateMessage());
        return host.Expect("roomCreated").value("roomId", "");
    }
    void Join(TestPeer& pupil, const std::string& room) {
        pupil.Send(JoinMessage(room));
        pupil.Expect("roomJoined");
        pupil.Expect("wsRoomJoined");
    }

    std::unique_ptr<RoomServer> server_;
};

TEST_F(RoomServerTest, AGameOverRealSockets) {
    auto host = Connect();
    auto anna = Connect();
    auto ben = Connect();
    const auto room = CreateRoom(*host);
    ASSERT_FALSE(room.empty());
    Join(*anna, room);
    EXPECT_EQ(host->Expect("hostRoomJoined").value("NoP", 0), 1);
    Join(*ben, room);
    EXPECT_EQ(anna->Expect("roomJoined").value("NoP", 0), 2);
    host->Expect("hostRoomJoined");

    host->Send({{"type", "startGame"}, {"roomId", room}});
    host->Expect("gameStartedTeacher");
    anna->Expect("gameStarted");
    ben->Expect("gameStarted");

    anna->Send({{"type", "foundGem"}, {"roomId", room}, {"locId", 0}, {"iaId", 2}, {"activeText", 3}});
    EXPECT_EQ(anna->Expect("gemFound").value("iaId", -1), 2);
    EXPECT_EQ(ben->Expect("gemFound").value("activeText", -1), 3);

    anna->Send(
        {{"type", "answeredGem"}, {"roomId", room}, {"locId", 0}, {"iaId", 2}, {"correct", true}, {"choice", "Yes"}});
    EXPECT_EQ(ben->Expect("updateChoices").value("choice", ""), "Yes");
    ben->Send(
        {{"type", "answeredGem"}, {"roomId", room}, {"locId", 0}, {"iaId", 2}, {"correct", false}, {"choice", "No"}});
    EXPECT_EQ(anna->Expect("updateChoices").value("choice", ""), "No");
    anna->Expect("gameFinishedSuccess");
    ben->Expect("gameFinishedSuccess");
    host->Expect("gameFinishedSuccessHost");
}

TEST_F(RoomServerTest, OthersChoicesWaitForTheNextFrameAndNeverPassIt) {
    // A delay no test outlasts: a waiting choice can only leave with a frame that does not wait.
    RoomServerOptions options = LoopbackOptions();
    options.batchDelay = std::chrono::hours(1);
    StartServer(options);
    auto host = Connect();
    auto anna = Connect();
    auto ben = Connect();
    auto create = CreateMessage();
    create["gemForWSList"] = json::array({{{"id", 1}, {"locationId", 0}, {"gemInteractibleAreaId", 2}},
                                          {{"id", 2}, {"locationId", 0}, {"gemInteractibleAreaId", 3}}});
    host->Send(create);
    const auto room = host->Expect("roomCreated").value("roomId", "");
    Join(*anna, room);
    Join(*ben, room);
    anna->Expect("roomJoined");
    host->Send({{"type", "startGame"}, {"roomId", room}});
    anna->Expect("gameStarted");
    ben->Expect("gameStarted");
    anna->Send({{"type", "foundGem"}, {"roomId", room}, {"locId", 0}, {"iaId", 2}, {"activeText", 1}});
    anna->Expect("gemFound");
    ben->Expect("gemFound");

    anna->Send(
        {{"type", "answeredGem"}, {"roomId", room}, {"locId", 0}, {"iaId", 2}, {"correct", true}, {"choice", "Yes"}});
    EXPECT_FALSE(ben->Next(std::chrono::milliseconds(200)).has_value()) << "the choice waits";
    // The next gem found goes at once, and the choice that waited ahead of it comes first.
    anna->Send({{"type", "foundGem"}, {"roomId", room}, {"locId", 0}, {"iaId", 3}, {"activeText", 2}});
    EXPECT_EQ(ben->Expect("updateChoices").value("choice", ""), "Yes");
    EXPECT_EQ(ben->Expect("gemFound").value("iaId", -1), 3);
    // The teacher's status waited too; it left with the frames behind it, the last one showing both gems found.
    host->Drain();
    EXPECT_EQ(host->lastStatus.value("gems", json::array()).size(), 2u);
    EXPECT_TRUE(host->lastStatus["gems"][1].value("found", false));
}

TEST_F(RoomServerTest, MessagesHandedOverWhileTheClockHoldsTheRulesAreNotLeftWaiting) {
    // The clock takes the rules every millisecond, over rooms enough to keep them a while: messages that arrive in
    // that while must be handled when it ends, even when nothing else arrives after them.
    RoomServerOptions options = LoopbackOptions();
    options.tickInterval = std::chrono::milliseconds(1);
    options.limits.maxRoomsPerHost = 400;
    options.limits.maxRoomsPerAddress = 400;
    options.limits.messagesPerSecond = 1e6;
    options.limits.messageBurst = 1e6;
    StartServer(options);
    auto host = Connect();
    std::vector<std::string> rooms;
    for (int i = 0; i < 400; ++i) {
        host->Send(CreateMessage());
        rooms.push_back(host->Expect("roomCreated", std::chrono::seconds(3)).value("roomId", ""));
        ASSERT_FALSE(rooms.back().empty()) << i;
    }
    for (const auto& room : rooms) {
        host->Send({{"type", "checkRoom"}, {"roomId", room}});
        ASSERT_TRUE(host->Next(std::chrono::seconds(3)).has_value()) << room;
    }
}

TEST_F(RoomServerTest, ClosingTheHostsClientLeavesAWaitingRoomWaitingForIt) {
    auto host = Connect();
    auto anna = Connect();
    const auto room = CreateRoom(*host);
    Join(*anna, room);
    host.reset(); // the device left the scene, or lost the wifi: its connection closes
    EXPECT_EQ(anna->Expect("hostReconnecting").value("roomId", ""), room);
    EXPECT_EQ(server_->RoomCount(), 1u); // until the teacher re-opens it, or the wait is over
}

TEST_F(RoomServerTest, TwoRoomsAreIsolatedWhileOneIsFlooded) {
    auto host = Connect();
    auto anna = Connect();
    auto flooder = Connect();
    const auto first = CreateRoom(*host);
    const auto second = CreateRoom(*host);
    Join(*anna, first);
    Join(*flooder, second);
    host->Drain();

    // Past the burst first, and read the rate error before flooding on: once the server closes the connection with
    // the flood still in flight, the reset that follows can throw away what the client has not read yet.
    auto flood = [&](int count) {
        for (int i = 0; i < count; ++i)
            flooder->Send({{"type", "foundGem"}, {"roomId", second}, {"locId", 0}, {"iaId", 2}, {"activeText", 3}});
    };
    flood(60);
    bool sawRateError = false;
    while (!sawRateError) {
        auto m = flooder->Next(std::chrono::seconds(1));
        if (!m)
            break;
        sawRateError = m->value("type", "") == "error" && m->value("message", "") == "too many messages";
    }
    EXPECT_TRUE(sawRateError);
    flood(540);
    EXPECT_TRUE(flooder->WaitClosed());

    // The other room never heard of it and still works.
    EXPECT_TRUE(anna->Drain().empty());
    host->Send({{"type", "startGame"}, {"roomId", first}});
    anna->Expect("gameStarted");
    const auto hostSaw = host->Drain();
    ASSERT_EQ(hostSaw.size(), 2u); // the flooder's room lost its only player, then the first room started
    EXPECT_EQ(hostSaw[0]["type"], "hostPlayerLeft");
    EXPECT_EQ(hostSaw[0]["roomId"], second);
    EXPECT_EQ(hostSaw[1]["type"], "gameStartedTeacher");
    EXPECT_EQ(hostSaw[1]["roomId"], first);
}

TEST_F(RoomServerTest, AnOversizedMessageClosesOnlyThatConnection) {
    RoomServerOptions options = LoopbackOptions();
    options.maxMessageBytes = 4096;
    server_.reset();
    StartServer(options);
    auto anna = Connect();
    auto big = Connect();
    big->SendText(std::string(10000, 'x'));
    EXPECT_TRUE(big->WaitClosed());
    anna->Send({{"type", "checkRoom"}, {"roomCode", "123456"}});
    anna->Expect("roomNotFound");
}

// Connections over the caps are refused at once; one that sends no upgrade request is closed at the deadline;
// those already open are served on.
TEST_F(RoomServerTest, CapsRefuseNewConnectionsAndSilentOnesAreClosed) {
    RoomServerOptions options = LoopbackOptions();
    options.maxConnectionsPerAddress = 10;
    options.handshakeTimeout = std::chrono::seconds(1);
    options.tickInterval = std::chrono::milliseconds(50);
    server_.reset();
    StartServer(options);
    auto anna = Connect(); // one of the address's ten
    std::vector<int> silent;
    for (int i = 0; i < 14; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(server_->Port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        timeval timeout{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        silent.push_back(fd);
    }
    // Nine are admitted and closed when the deadline passes; five are told 503 at once.
    int refused = 0;
    int closedAtDeadline = 0;
    for (const int fd : silent) {
        char buffer[256];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0 && std::string(buffer, static_cast<std::size_t>(n)).rfind("HTTP/1.1 503", 0) == 0) {
            ++refused;
        } else if (n == 0 || (n < 0 && errno == ECONNRESET)) {
            ++closedAtDeadline;
        }
        ::close(fd);
    }
    EXPECT_EQ(refused, 5);
    EXPECT_EQ(closedAtDeadline, 9);
    anna->Send({{"type", "checkRoom"}, {"roomCode", "123456"}});
    anna->Expect("roomNotFound");
    auto ben = Connect(); // places are free again
    ben->Send({{"type", "checkRoom"}, {"roomCode", "123456"}});
    ben->Expect("roomNotFound");
}

// The hand-over to the rules is bounded in bytes and in waiting time: past either, the connection is told the
// server is busy and closed, and the rules go on.
TEST_F(RoomServerTest, TheRulesQueueIsBoundedInBytesAndWaitingTime) {
    struct Row {
        const char* name;
        std::size_t maxBytes;
        std::chrono::milliseconds maxWait;
        std::string text;
    };
    const Row rows[] = {
        {"bytes", 1000, std::chrono::milliseconds(2000),
         R"({"type":"checkRoom","roomCode":")" + std::string(2000, '1') + R"("})"},
        {"waiting time", 64 << 20, std::chrono::milliseconds(0), R"({"type":"checkRoom","roomCode":"1"})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RoomServerOptions options = LoopbackOptions();
        options.maxRulesQueueBytes = row.maxBytes;
        options.maxRulesQueueWait = row.maxWait;
        server_.reset();
        StartServer(options);
        auto anna = Connect();
        anna->SendText(row.text);
        const auto busy = anna->Expect("error");
        EXPECT_EQ(busy.value("reason", ""), "busy");
        EXPECT_TRUE(anna->WaitClosed());
    }
}

TEST_F(RoomServerTest, GarbageThatIsNotAWebSocketIsDropped) {
    const int raw = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(raw, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server_->Port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    const std::string junk = "GET / HTTP/1.1\r\nHost: x\r\n\r\n\x01\x02\x03 not a handshake";
    ASSERT_GT(::send(raw, junk.data(), junk.size(), MSG_NOSIGNAL), 0);
    // A plain HTTP request is answered and the connection ends; read until it does, with a bound.
    timeval timeout{5, 0};
    ::setsockopt(raw, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::recv(raw, buffer, sizeof(buffer), 0)) > 0) {
    }
    EXPECT_EQ(n, 0); // closed by the server, not timed out
    ::close(raw);

    auto anna = Connect();
    anna->Send({{"type", "checkRoom"}, {"roomCode", "123456"}});
    anna->Expect("roomNotFound");
}

TEST_F(RoomServerTest, InactiveRoomsAreClosedOnTheServersClock) {
    RoomServerOptions options = LoopbackOptions();
    options.limits.inactivityTimeout = std::chrono::milliseconds(50);
    options.tickInterval = std::chrono::milliseconds(10);
    server_.reset();
    StartServer(options);
    auto host = Connect();
    auto anna = Connect();
    host->Send(CreateMessage());
    const auto room = host->Expect("roomCreated").value("roomId", "");
    anna->Send(JoinMessage(room));
    // Bounded by the wait, not by a sleep: the close comes at the first tick after 50 ms without activity.
    const auto closed = anna->Next(std::chrono::seconds(5));
    std::vector<std::string> types;
    for (auto m = closed; m; m = anna->Next(std::chrono::seconds(5))) {
        types.push_back(m->value("type", ""));
        if (types.back() == "roomClosed") {
            break;
        }
    }
    EXPECT_EQ(types, (std::vector<std::string>{"roomJoined", "wsRoomJoined", "roomClosed"}));
    host->Expect("hostRoomJoined");
    EXPECT_EQ(host->Expect("hostRoomClosed").value("roomId", ""), room);
}

// A client that writes its own bytes, to reach what a well-behaved client never sends.
class RawClient {
public:
    // `receiveBuffer` (bytes, 0: the system's) is set before connecting, so that the window stays that small.
    explicit RawClient(std::uint16_t port, int receiveBuffer = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0) {
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        timeval timeout{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    }
    ~RawClient() { ::close(fd_); }
    static std::string Handshake() {
        return "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    }
    void Write(const std::string& bytes) {
        ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    // False once the server has ended the connection.
    bool TryWrite(const std::string& bytes) {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            at += static_cast<std::size_t>(n);
        }
        return true;
    }
    // The answer to the handshake, up to its blank line.
    std::string ReadHeader() {
        std::string header;
        char c = 0;
        while (header.find("\r\n\r\n") == std::string::npos && ::recv(fd_, &c, 1, 0) == 1) {
            header.push_back(c);
        }
        return header;
    }
    // One server frame: its opcode and payload; opcode -1 when the connection ended or timed out.
    std::pair<int, std::string> ReadFrame() {
        std::uint8_t head[2];
        if (!ReadExactly(head, 2)) {
            return {-1, ""};
        }
        std::size_t length = head[1] & 0x7F;
        if (length == 126) {
            std::uint8_t ext[2];
            ReadExactly(ext, 2);
            length = (std::size_t{ext[0]} << 8) | ext[1];
        }
        std::string payload(length, '\0');
        if (length > 0 && !ReadExactly(reinterpret_cast<std::uint8_t*>(payload.data()), length)) {
            return {-1, ""};
        }
        return {head[0] & 0x0F, payload};
    }
    bool connected = false;

private:
    bool ReadExactly(std::uint8_t* out, std::size_t n) {
        std::size_t got = 0;
        while (got < n) {
            const ssize_t r = ::recv(fd_, out + got, n - got, 0);
            if (r <= 0) {
                return false;
            }
            got += static_cast<std::size_t>(r);
        }
        return true;
    }
    int fd_ = -1;
};

TEST_F(RoomServerTest, FramesRightBehindTheHandshakeAndPingsAreAnswered) {
    using server::rooms::Opcode;
    RawClient raw(server_->Port());
    ASSERT_TRUE(raw.connected);
    raw.Write(RawClient::Handshake() +
              testsupport::ClientFrame(Opcode::Text, R"({"type":"checkRoom","roomCode":"7"})") +
              testsupport::ClientFrame(Opcode::Ping, "are you there"));
    const auto header = raw.ReadHeader();
    EXPECT_NE(header.find("101"), std::string::npos);
    EXPECT_NE(header.find("s3pPLMBiTxaQ9kYGzzhZRbK+xOo="), std::string::npos);
    // The pong comes from the network thread at once, the answer from the rules: either may be first.
    auto first = raw.ReadFrame();
    auto second = raw.ReadFrame();
    if (first.first == 10) {
        std::swap(first, second);
    }
    EXPECT_EQ(first.first, 1);
    EXPECT_EQ(json::parse(first.second, nullptr, false).value("type", ""), "roomNotFound");
    EXPECT_EQ(second, (std::pair<int, std::string>{10, "are you there"}));
    raw.Write(testsupport::ClientFrame(Opcode::Binary, "\x01\x02"));
    EXPECT_EQ(json::parse(raw.ReadFrame().second)["type"], "error");
}

TEST_F(RoomServerTest, ProtocolFaultsCloseWithTheirCode) {
    using server::rooms::Opcode;
    std::string unmasked = testsupport::ClientFrame(Opcode::Text, "{}");
    unmasked[1] = static_cast<char>(unmasked[1] & 0x7F);
    const std::pair<std::string, std::string> rows[] = {
        {unmasked, "\x03\xEA"},                                            // 1002
        {testsupport::ClientFrame(Opcode::Text, "\xC0\xAF"), "\x03\xEF"},  // 1007
        {testsupport::ClientFrame(Opcode::Close, "\x03\xE8"), "\x03\xE8"}, // 1000, answered
    };
    for (const auto& [bytes, closePayload] : rows) {
        RawClient raw(server_->Port());
        ASSERT_TRUE(raw.connected);
        raw.Write(RawClient::Handshake());
        raw.ReadHeader();
        raw.Write(bytes);
        EXPECT_EQ(raw.ReadFrame(), (std::pair<int, std::string>{8, closePayload}));
        EXPECT_EQ(raw.ReadFrame().first, -1); // and the server closes the connection
    }
    EXPECT_TRUE(Connect()->WaitFor([&] { return server_->ConnectionCount() == 1; }, std::chrono::seconds(5)));
}

TEST_F(RoomServerTest, ASlowReaderIsDroppedAndWhatReachedItCameWholeAndInOrder) {
    using server::rooms::Opcode;
    RoomServerOptions options = LoopbackOptions();
    options.maxQueuedBytes = 256 * 1024;
    StartServer(options);
    auto pupil = Connect();
    // A device that asks and never reads: every ping is answered by a pong that has to wait in the server.
    RawClient slow(server_->Port(), 16 * 1024);
    ASSERT_TRUE(slow.connected);
    slow.Write(RawClient::Handshake());
    ASSERT_NE(slow.ReadHeader().find("101"), std::string::npos);
    ASSERT_TRUE(pupil->WaitFor([&] { return server_->ConnectionCount() == 2; }, std::chrono::seconds(5)));
    auto ping = [](int n) {
        std::string payload = std::to_string(n);
        payload.resize(125, '.');
        return payload;
    };
    int sent = 0;
    bool dropped = false;
    while (!dropped && sent < 400000) {
        std::string batch;
        for (int i = 0; i < 1000; ++i) {
            batch += testsupport::ClientFrame(Opcode::Ping, ping(sent++));
        }
        dropped = !slow.TryWrite(batch) || server_->ConnectionCount() == 1;
    }
    EXPECT_TRUE(pupil->WaitFor([&] { return server_->ConnectionCount() == 1; }, std::chrono::seconds(10)));
    // Pongs that left before the drop are whole frames, one per ping, in the order of the pings.
    int received = 0;
    for (auto frame = slow.ReadFrame(); frame.first != -1; frame = slow.ReadFrame()) {
        ASSERT_EQ(frame.first, 10);
        ASSERT_EQ(frame.second, ping(received)) << "pong " << received;
        ++received;
    }
    EXPECT_LT(received, sent);
    // The others are served on.
    pupil->Send({{"type", "checkRoom"}, {"roomCode", "7"}});
    pupil->Expect("roomNotFound");
}

TEST(RoomServerStartTest, APortInUseIsReportedNotThrown) {
    RoomServer first(LoopbackOptions());
    ASSERT_TRUE(first.Start("127.0.0.1", 0));
    RoomServer second(LoopbackOptions());
    EXPECT_FALSE(second.Start("127.0.0.1", first.Port()));
}

} // namespace
