// Room servers sharing their rooms over a real Redis: a room whose teacher and pupils sit on different servers, a
// server that stops mid-game and its pupils back through the other, and a room taken over from a killed owner.
#include "server/rooms/RoomCluster.h"

#include "server/rooms/RoomBus.h"
#include "server/rooms/RoomRules.h"
#include "server/rooms/RoomServer.h"
#include "tests/roomserver/TestPeer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using nlohmann::json;
using nlohmann::ordered_json;
using server::rooms::Clock;
using server::rooms::ConnectionId;
using server::rooms::ProcessId;
using server::rooms::RoomBus;
using server::rooms::RoomCluster;
using server::rooms::RoomRules;
using server::rooms::RoomServer;
using server::rooms::RoomServerOptions;
using testsupport::TestPeer;

namespace {

std::uint16_t FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

bool Accepts(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

void StopChild(pid_t child, int signal) {
    if (child <= 0) {
        return;
    }
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
}

// A Redis of the test's own on 127.0.0.1, keeping nothing on disk.
class RedisProcess {
public:
    bool Start(std::string& why) {
        port_ = FreePort();
        const std::string port = std::to_string(port_);
        child_ = ::fork();
        if (child_ == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", "127.0.0.1", "--save", "",
                     "--appendonly", "no", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(child_, &status, WNOHANG) == child_) {
                child_ = 0;
                why = "redis-server did not start (exit " + std::to_string(WEXITSTATUS(status)) + ")";
                return false;
            }
            if (Accepts(port_)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        why = "redis-server did not listen within 10 s";
        return false;
    }
    ~RedisProcess() { StopChild(child_, SIGTERM); }
    // Whether a key's value comes to hold `text` within a few seconds (read with redis-cli).
    bool WaitForKeyWith(const std::string& key, const std::string& text,
                        std::chrono::seconds bound = std::chrono::seconds(5)) const {
        const std::string command = "redis-cli -p " + std::to_string(port_) + " GET " + key;
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            FILE* pipe = ::popen(command.c_str(), "r");
            std::string value;
            char buffer[4096];
            while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
                value += buffer;
            }
            if (pipe != nullptr) {
                ::pclose(pipe);
            }
            if (value.find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    std::string Url() const { return "redis://127.0.0.1:" + std::to_string(port_); }
    std::uint16_t Port() const { return port_; }

private:
    pid_t child_ = 0;
    std::uint16_t port_ = 0;
};

ordered_json CreateMessage(int gems, bool timer) {
    json list = json::array();
    for (int i = 1; i <= gems; ++i) {
        list.push_back({{"id", i}, {"locationId", 0}, {"gemInteractibleAreaId", i}});
    }
    return {{"type", "createRoom"},       {"roomName", "DEMO"},  {"modInfoJson", R"({"mod":{"mod_json":"[]"}})"},
            {"modCode", "DEMO"},          {"maxPlayers", 4},     {"modTimer", 10},
            {"modTimerActivator", timer}, {"gemForWSList", list}};
}

ordered_json JoinMessage(const std::string& room, const std::string& name, const std::string& token = "") {
    ordered_json message = {{"type", "joinRoom"}, {"roomId", room}, {"playerName", name}};
    if (!token.empty()) {
        message["rejoinToken"] = token;
    }
    return message;
}

ordered_json Found(const std::string& room, int gem) {
    return {{"type", "foundGem"}, {"roomId", room}, {"locId", 0}, {"iaId", gem}, {"activeText", 7}};
}

ordered_json Answered(const std::string& room, int gem, bool correct, const std::string& choice) {
    return {{"type", "answeredGem"}, {"roomId", room},     {"locId", 0},
            {"iaId", gem},           {"correct", correct}, {"choice", choice}};
}

std::unique_ptr<TestPeer> Connect(std::uint16_t port) {
    auto peer = std::make_unique<TestPeer>(port);
    EXPECT_TRUE(peer->WaitOpen());
    return peer;
}

// Joins and returns the seat's token.
std::string Join(TestPeer& pupil, const std::string& room, const std::string& name) {
    pupil.Send(JoinMessage(room, name));
    pupil.Expect("roomJoined");
    return pupil.Expect("wsRoomJoined").value("rejoinToken", "");
}

TEST(RedisAddressTest, OnlyAPlainHostAndPortAreTaken) {
    struct Case {
        const char* url;
        const char* host; // nullptr: refused
        int port;
    };
    const Case cases[] = {
        {"redis://127.0.0.1:6380", "127.0.0.1", 6380},
        {"redis://cache.school.lan", "cache.school.lan", 6379},
        {"redis://127.0.0.1:6380/", "127.0.0.1", 6380},
        {"http://127.0.0.1:6379", nullptr, 0},
        {"redis://", nullptr, 0},
        {"redis://127.0.0.1:0", nullptr, 0},
        {"redis://127.0.0.1:65536", nullptr, 0},
        {"redis://127.0.0.1:63x9", nullptr, 0},
        {"redis://user:secret@127.0.0.1:6379", nullptr, 0},
        {"redis://127.0.0.1:6379/0", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        const auto parsed = server::rooms::ParseRedisUrl(c.url, error);
        if (c.host == nullptr) {
            EXPECT_FALSE(parsed);
            EXPECT_FALSE(error.empty());
        } else {
            ASSERT_TRUE(parsed) << error;
            EXPECT_EQ(parsed->host, c.host);
            EXPECT_EQ(parsed->port, c.port);
        }
    }
}

class RoomClusterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server::rooms::HaveRedisBus()) {
            GTEST_SKIP() << "this build has no Redis client (libhiredis-dev)";
        }
        std::string why;
        if (!redis_.Start(why)) {
            GTEST_SKIP() << "no Redis for the test: " << why;
        }
    }

    std::unique_ptr<RoomServer> StartServer() {
        std::string error;
        auto redis = server::rooms::ParseRedisUrl(redis_.Url(), error);
        EXPECT_TRUE(redis) << error;
        redis->heartbeatTtl = std::chrono::milliseconds(1500);
        RoomServerOptions options;
        options.networkThreads = 2;
        options.tickInterval = std::chrono::milliseconds(200);
        options.bus = server::rooms::MakeRedisBus(*redis, error);
        auto room = std::make_unique<RoomServer>(options);
        EXPECT_TRUE(room->Start("127.0.0.1", 0));
        return room;
    }

    RedisProcess redis_;
};

TEST_F(RoomClusterTest, ARoomPlayedAcrossTwoServersAndAServerThatStops) {
    auto serverA = StartServer();
    auto serverB = StartServer();
    auto teacher = Connect(serverA->Port());
    auto anna = Connect(serverA->Port());
    auto ben = Connect(serverB->Port());

    // Rooms made on either server have ids unique among both; each can be joined from the other.
    std::set<std::string> ids;
    auto teacherB = Connect(serverB->Port());
    for (int i = 0; i < 20; ++i) {
        (i % 2 == 0 ? *teacher : *teacherB).Send(CreateMessage(2, false));
        ids.insert((i % 2 == 0 ? *teacher : *teacherB).Expect("roomCreated").value("roomId", ""));
    }
    EXPECT_EQ(ids.size(), 20u);
    teacher->Send(CreateMessage(2, false));
    const json created = teacher->Expect("roomCreated");
    const std::string room = created.value("roomId", "");
    const std::string hostToken = created.value("hostToken", "");
    ASSERT_FALSE(room.empty());

    Join(*anna, room, "Anna");
    teacher->Expect("hostRoomJoined");
    // Ben's join goes from server B to the room's owner, and its answers come back through B.
    const std::string benToken = Join(*ben, room, "Ben");
    EXPECT_EQ(anna->Expect("roomJoined").value("NoP", 0), 2);
    EXPECT_EQ(teacher->Expect("hostRoomJoined").value("NoP", 0), 2);
    ASSERT_FALSE(benToken.empty());

    // A stranger on B gets what a stranger on A would: nothing about the live room.
    auto stranger = Connect(serverB->Port());
    stranger->Send({{"type", "startGame"}, {"roomId", room}});
    EXPECT_EQ(stranger->Expect("roomNotFound").value("roomId", ""), room);
    ben->Send({{"type", "startGame"}, {"roomId", room}});
    EXPECT_EQ(ben->Expect("error").value("reason", ""), "notHost");

    teacher->Send({{"type", "startGame"}, {"roomId", room}});
    teacher->Expect("gameStartedTeacher");
    anna->Expect("gameStarted");
    ben->Expect("gameStarted");

    // Ben's reports, in order, reach everyone in that order; a null room id means Ben's own room, as on one server.
    ben->Send(Found(room, 1));
    ordered_json nullRoom = Found(room, 2);
    nullRoom["roomId"] = nullptr;
    ben->Send(nullRoom);
    ben->Send(Answered(room, 1, true, "kind"));
    for (TestPeer* pupil : {anna.get(), ben.get()}) {
        EXPECT_EQ(pupil->Expect("gemFound").value("iaId", 0), 1);
        EXPECT_EQ(pupil->Expect("gemFound").value("iaId", 0), 2);
    }
    EXPECT_EQ(anna->Expect("updateChoices").value("choice", ""), "kind");

    // Server B stops: Ben's connection ends with it, and Ben is away in the room on A.
    serverB->Stop();
    EXPECT_TRUE(ben->WaitClosed());
    EXPECT_EQ(anna->Expect("playerLeft").value("NoP", 0), 1);
    EXPECT_EQ(teacher->Expect("hostPlayerLeft").value("NoP", 0), 1);

    // Ben comes back through A with his token and gets the game as it stands: what he found and answered.
    ben = Connect(serverA->Port());
    ben->Send(JoinMessage(room, "Ben", "not-the-token"));
    EXPECT_EQ(ben->Expect("gameIsAlreadyStarted").value("roomId", ""), room);
    ben->Send(JoinMessage(room, "Ben", benToken));
    ben->Expect("roomJoined");
    EXPECT_TRUE(ben->Expect("wsRoomJoined").value("rejoined", false));
    ben->Expect("gameStarted");
    const json first = ben->Expect("gemFound");
    EXPECT_TRUE(first.value("answered", false));
    EXPECT_FALSE(ben->Expect("gemFound").value("answered", true));
    anna->Expect("roomJoined");
    EXPECT_EQ(teacher->Expect("hostRoomJoined").value("NoP", 0), 2);

    // The game ends once, with the same outcome for everyone.
    anna->Send(Answered(room, 1, true, "kind"));
    anna->Send(Answered(room, 2, true, "fair"));
    ben->Send(Answered(room, 2, false, "unfair"));
    EXPECT_EQ(ben->Expect("updateChoices").value("choice", ""), "kind");
    EXPECT_EQ(ben->Expect("updateChoices").value("choice", ""), "fair");
    ben->Expect("gameFinishedSuccess");
    EXPECT_EQ(anna->Expect("updateChoices").value("choice", ""), "unfair");
    anna->Expect("gameFinishedSuccess");
    teacher->Expect("gameFinishedSuccessHost");
    EXPECT_TRUE(anna->Drain().empty());
    EXPECT_TRUE(ben->Drain().empty());
    (void)hostToken;
}

TEST_F(RoomClusterTest, NoServerTakesTheRoomsOfOneWhoseHeartbeatHoldsAgain) {
    std::string error;
    const auto redis = server::rooms::ParseRedisUrl(redis_.Url(), error);
    ASSERT_TRUE(redis) << error;
    const auto first = server::rooms::MakeRedisBus(*redis, error);
    const auto second = server::rooms::MakeRedisBus(*redis, error);
    const ProcessId owner = first->Join();
    const ProcessId other = second->Join();
    ASSERT_NE(owner, 0u);
    const std::string room = "123456789";
    ASSERT_TRUE(first->ReserveRoom(owner, room));
    first->SaveRoom(owner, room, R"({"id":"123456789"})", "module", 7);
    first->Flush();
    ASSERT_EQ(first->OwnerOf(room), owner); // its writes have been read by now
    // A save of a room it does not have is not taken.
    first->SaveRoom(owner, "223456789", "{}", "", 8);
    first->Flush();
    EXPECT_EQ(first->LastSave(owner, "223456789"), 0u);

    // The owner had looked stopped to the other, and its heartbeat is set again (it woke up): its room stays.
    EXPECT_FALSE(second->ClaimRoom(owner, other));
    second->Forget(owner);
    EXPECT_EQ(second->OwnerOf(room), owner);
    const auto roll = second->Beat(other);
    ASSERT_TRUE(roll);
    EXPECT_EQ(std::count(roll->members.begin(), roll->members.end(), owner), 1);

    // Stopped for good, its room goes to the other, once, with what it saved.
    first->Leave(owner);
    const auto claimed = second->ClaimRoom(owner, other);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->roomId, room);
    EXPECT_EQ(claimed->state, R"({"id":"123456789"})");
    EXPECT_EQ(claimed->module, "module");
    EXPECT_EQ(second->OwnerOf(room), other);
    EXPECT_FALSE(second->ClaimRoom(owner, other));

    // The former owner's last save that was taken, and none of its saves since.
    first->SaveRoom(owner, room, "{}", "", 9);
    first->Flush();
    EXPECT_EQ(first->LastSave(owner, room), 7u);
    EXPECT_EQ(second->LastSave(owner, room), 0u); // read once
}

// The port a service reports in the ready line, e.g. "Rooms=40123"; 0 when it is not there.
int PortIn(const std::string& line, const std::string& name) {
    const auto at = line.find(name + "=");
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + name.size() + 1);
}

struct ServerProcess {
    pid_t pid = 0;
    std::uint16_t roomsPort = 0;
    std::filesystem::path folder;

    bool Start(const std::string& redisUrl) {
        char pattern[] = "/tmp/larkmoor-cluster-XXXXXX";
        folder = ::mkdtemp(pattern);
        int output[2];
        if (::pipe(output) != 0) {
            return false;
        }
        pid = ::fork();
        if (pid == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::close(output[0]);
            ::execl(LARKMOOR_SERVER_EXE, LARKMOOR_SERVER_EXE, "--data", folder.c_str(), "--lrs-port", "0",
                    "--modules-port", "0", "--rooms-port", "0", "--web-port", "0", "--lrs-user", "u", "--lrs-key", "k",
                    "--rooms-redis", redisUrl.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(output[1]);
        FILE* stream = ::fdopen(output[0], "r");
        char buffer[512] = {};
        const std::string ready = std::fgets(buffer, sizeof buffer, stream) != nullptr ? buffer : "";
        std::fclose(stream);
        roomsPort = static_cast<std::uint16_t>(PortIn(ready, "Rooms"));
        return roomsPort != 0;
    }
    ~ServerProcess() {
        StopChild(pid, SIGKILL);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

TEST_F(RoomClusterTest, ARoomGoesOnAfterItsServerIsKilled) {
    ServerProcess owner;
    ServerProcess other;
    ASSERT_TRUE(owner.Start(redis_.Url()));
    ASSERT_TRUE(other.Start(redis_.Url()));

    auto teacher = Connect(owner.roomsPort);
    auto anna = Connect(owner.roomsPort);
    auto ben = Connect(other.roomsPort);
    teacher->Send(CreateMessage(2, true));
    const json created = teacher->Expect("roomCreated");
    const std::string room = created.value("roomId", "");
    const std::string hostToken = created.value("hostToken", "");
    const std::string annaToken = Join(*anna, room, "Anna");
    Join(*ben, room, "Ben");
    anna->Expect("roomJoined");
    teacher->Send({{"type", "startGame"}, {"roomId", room}});
    const long long timeLeft = anna->Expect("gameStarted").value("timeLeftMs", 0LL);
    ben->Expect("gameStarted");
    EXPECT_GT(timeLeft, 0);
    anna->Send(Found(room, 1));
    anna->Expect("gemFound");
    ben->Expect("gemFound");
    anna->Send(Answered(room, 1, true, "kind \"and\" fair"));
    EXPECT_EQ(ben->Expect("updateChoices").value("choice", ""), "kind \"and\" fair");
    // The owner saves the room within a moment of the change.
    ASSERT_TRUE(anna->Drain().empty());
    ASSERT_TRUE(redis_.WaitForKeyWith("larkmoor:rooms:state:" + room, R"("answers":1)"));

    // The room's server is killed: the teacher and Anna lose their connections, Ben (on the other) keeps his.
    StopChild(owner.pid, SIGKILL);
    owner.pid = 0;
    EXPECT_TRUE(anna->WaitClosed());
    EXPECT_TRUE(teacher->WaitClosed());
    // Ben finds a gem before anyone has taken the room over: his report waits for the room's new owner.
    ben->Send(Found(room, 2));
    EXPECT_EQ(ben->Expect("gemFound", std::chrono::seconds(20)).value("iaId", 0), 2);

    // Anna comes back through the other server, which has the room now, with her game as it stands.
    anna = Connect(other.roomsPort);
    anna->Send(JoinMessage(room, "Anna", annaToken));
    anna->Expect("roomJoined");
    EXPECT_TRUE(anna->Expect("wsRoomJoined").value("rejoined", false));
    const long long leftAfter = anna->Expect("gameStarted").value("timeLeftMs", 0LL);
    EXPECT_GT(leftAfter, 0);
    EXPECT_LE(leftAfter, timeLeft);
    // Her own answer is hers still: gem 1 shows as answered, and her choice does not come back to her.
    const json gem1 = anna->Expect("gemFound");
    EXPECT_EQ(gem1.value("iaId", 0), 1);
    EXPECT_TRUE(gem1.value("answered", false));
    const json gem2 = anna->Expect("gemFound");
    EXPECT_EQ(gem2.value("iaId", 0), 2);
    EXPECT_FALSE(gem2.value("answered", true));
    EXPECT_EQ(ben->Expect("roomJoined").value("NoP", 0), 2);

    // The teacher re-opens the room with the host token, on the other server; a wrong token gets nothing.
    teacher = Connect(other.roomsPort);
    teacher->Send({{"type", "reopenRoom"}, {"roomId", room}, {"hostToken", "0123"}});
    teacher->Expect("error");
    teacher->Send({{"type", "reopenRoom"}, {"roomId", room}, {"hostToken", hostToken}});
    const json reopened = teacher->Expect("roomReopened");
    EXPECT_TRUE(reopened.value("started", false));
    EXPECT_FALSE(reopened.value("finished", true));

    // The answers end the game: one outcome for the room, on every device.
    ben->Send(Answered(room, 1, true, "kind"));
    ben->Send(Answered(room, 2, true, "fair"));
    EXPECT_EQ(anna->Expect("updateChoices").value("choice", ""), "kind");
    EXPECT_EQ(anna->Expect("updateChoices").value("choice", ""), "fair");
    anna->Send(Answered(room, 1, false, "again"));
    anna->Send(Answered(room, 2, false, "unfair"));
    EXPECT_EQ(ben->Expect("updateChoices").value("choice", ""), "unfair");
    ben->Expect("gameFinishedSuccess");
    anna->Expect("gameFinishedSuccess");
    teacher->Expect("gameFinishedSuccessHost");
    EXPECT_TRUE(ben->Drain().empty());
    EXPECT_TRUE(anna->Drain().empty());
}

TEST_F(RoomClusterTest, AServerThatWasFrozenGivesUpTheRoomsTheOthersTook) {
    ServerProcess owner;
    ServerProcess other;
    ASSERT_TRUE(owner.Start(redis_.Url()));
    ASSERT_TRUE(other.Start(redis_.Url()));
    auto teacher = Connect(owner.roomsPort);
    auto anna = Connect(owner.roomsPort);
    auto ben = Connect(other.roomsPort);
    teacher->Send(CreateMessage(2, false));
    const std::string room = teacher->Expect("roomCreated").value("roomId", "");
    const std::string annaToken = Join(*anna, room, "Anna");
    Join(*ben, room, "Ben");
    anna->Expect("roomJoined");
    teacher->Send({{"type", "startGame"}, {"roomId", room}});
    anna->Expect("gameStarted");
    ben->Expect("gameStarted");

    // The owner freezes (its sockets stay open) long enough for the other to take the room. Ben's report, sent to
    // the owner as it freezes, reaches the room's new owner, whether the old one handled it before it stopped (on a
    // busy machine a stop takes a moment) or finds it waiting once it wakes.
    ::kill(owner.pid, SIGSTOP);
    ben->Send(Found(room, 1));
    ASSERT_TRUE(redis_.WaitForKeyWith("larkmoor:rooms:room:" + room, "2", std::chrono::seconds(15)));
    ::kill(owner.pid, SIGCONT);
    EXPECT_EQ(ben->Expect("gemFound", std::chrono::seconds(10)).value("iaId", 0), 1);

    // Awake, the former owner closes the devices of the room it lost; Anna comes back through it, and it sends
    // her to the room's new owner.
    EXPECT_TRUE(anna->WaitClosed(std::chrono::seconds(10)));
    anna = Connect(owner.roomsPort);
    anna->Send(JoinMessage(room, "Anna", annaToken));
    anna->Expect("roomJoined");
    EXPECT_TRUE(anna->Expect("wsRoomJoined").value("rejoined", false));
    anna->Expect("gameStarted");
    EXPECT_EQ(anna->Expect("gemFound").value("iaId", 0), 1);
    ben->Expect("roomJoined");
    anna->Send(Found(room, 2));
    EXPECT_EQ(anna->Expect("gemFound").value("iaId", 0), 2);
    EXPECT_EQ(ben->Expect("gemFound").value("iaId", 0), 2);
    EXPECT_TRUE(ben->Drain().empty());
    EXPECT_TRUE(anna->Drain().empty());
}

// A bus in memory for servers driven by the test, one step at a time: messages wait until the test delivers them,
// and a server's heartbeat runs out when the test says so.
class MemoryBus final : public RoomBus {
public:
    struct Server {
        std::function<void(std::string)> received;
        std::deque<std::string> inbox;
        bool alive = true;
        bool lapsed = false; // its heartbeat ran out, not renewed since
    };

    ProcessId Join() override {
        servers_[++last_];
        return last_;
    }
    void Listen(ProcessId self, std::function<void(std::string)> received) override {
        servers_[self].received = std::move(received);
    }
    void Leave(ProcessId self) override { servers_.erase(self); }
    void Send(ProcessId to, std::string bytes, std::uint64_t tag) override {
        const auto it = servers_.find(to);
        (it != servers_.end() ? outcome_.delivered : outcome_.undelivered).push_back(tag);
        if (it != servers_.end()) {
            it->second.inbox.push_back(std::move(bytes));
        }
    }
    void SendAll(std::string bytes) override {
        for (auto& [id, server] : servers_) {
            server.inbox.push_back(bytes);
        }
    }
    // As over Redis, only while the room is the saving server's.
    void SaveRoom(ProcessId owner, const std::string& roomId, std::string state, std::string module,
                  std::uint64_t sequence) override {
        saves.push_back({owner, roomId});
        if (OwnerOf(roomId) != owner) {
            return;
        }
        lastSaves_[{owner, roomId}] = sequence;
        states[roomId] = std::move(state);
        if (!module.empty()) {
            modules_[roomId] = std::move(module);
        }
    }
    void DropRoom(ProcessId owner, const std::string& roomId) override {
        if (OwnerOf(roomId) != owner) {
            return;
        }
        owners.erase(roomId);
        states.erase(roomId);
    }
    std::uint64_t LastSave(ProcessId owner, const std::string& roomId) override {
        const auto it = lastSaves_.find({owner, roomId});
        if (it == lastSaves_.end()) {
            return 0;
        }
        const std::uint64_t sequence = it->second;
        lastSaves_.erase(it);
        return sequence;
    }
    Outcome Flush() override { return std::exchange(outcome_, Outcome{}); }
    bool ReserveRoom(ProcessId owner, const std::string& roomId) override {
        return owners.emplace(roomId, owner).second;
    }
    ProcessId OwnerOf(const std::string& roomId) override {
        const auto it = owners.find(roomId);
        return it == owners.end() ? 0 : it->second;
    }
    std::optional<Roll> Beat(ProcessId self) override {
        Server& server = servers_[self];
        Roll roll;
        roll.lapsed = std::exchange(server.lapsed, false);
        server.alive = true;
        for (const auto& [id, each] : servers_) {
            roll.members.push_back(id);
            if (each.alive) {
                roll.living.insert(id);
            }
        }
        return roll;
    }
    std::chrono::milliseconds HeartbeatTtl() const override { return std::chrono::seconds(3); }
    std::optional<SavedRoom> ClaimRoom(ProcessId stopped, ProcessId self) override {
        for (auto& [roomId, owner] : owners) {
            if (owner == stopped) {
                owner = self;
                return SavedRoom{roomId, states[roomId], modules_[roomId]};
            }
        }
        return std::nullopt;
    }
    void Forget(ProcessId) override {}

    // The server stops answering: its heartbeat runs out (its messages keep waiting for it).
    void Freeze(ProcessId process) {
        servers_[process].alive = false;
        servers_[process].lapsed = true;
    }
    // Hands a server what waits for it; false when nothing did.
    bool DeliverTo(ProcessId process) {
        Server& server = servers_[process];
        if (server.inbox.empty()) {
            return false;
        }
        while (!server.inbox.empty()) {
            std::string bytes = std::move(server.inbox.front());
            server.inbox.pop_front();
            server.received(std::move(bytes));
        }
        return true;
    }

    std::map<std::string, ProcessId> owners;
    std::map<std::string, std::string> states;
    std::vector<std::pair<ProcessId, std::string>> saves;

private:
    std::map<ProcessId, Server> servers_;
    std::map<std::string, std::string> modules_;
    std::map<std::pair<ProcessId, std::string>, std::uint64_t> lastSaves_;
    ProcessId last_ = 0;
    Outcome outcome_;
};

// One server's way to the shared bus, whose writes can be held back: those of a server that froze right after it
// wrote them, which reach the others late.
class LateBus final : public RoomBus {
public:
    explicit LateBus(std::shared_ptr<MemoryBus> bus) : bus_(std::move(bus)) {}

    ProcessId Join() override { return bus_->Join(); }
    void Listen(ProcessId self, std::function<void(std::string)> received) override {
        bus_->Listen(self, std::move(received));
    }
    void Leave(ProcessId self) override { bus_->Leave(self); }
    void Send(ProcessId to, std::string bytes, std::uint64_t tag) override {
        Write([this, to, bytes, tag] { bus_->Send(to, bytes, tag); });
    }
    void SendAll(std::string bytes) override {
        Write([this, bytes] { bus_->SendAll(bytes); });
    }
    void SaveRoom(ProcessId owner, const std::string& roomId, std::string state, std::string module,
                  std::uint64_t sequence) override {
        Write([=, this] { bus_->SaveRoom(owner, roomId, state, module, sequence); });
    }
    void DropRoom(ProcessId owner, const std::string& roomId) override {
        Write([=, this] { bus_->DropRoom(owner, roomId); });
    }
    std::uint64_t LastSave(ProcessId owner, const std::string& roomId) override {
        return bus_->LastSave(owner, roomId);
    }
    Outcome Flush() override { return hold ? Outcome{} : bus_->Flush(); }
    bool ReserveRoom(ProcessId owner, const std::string& roomId) override { return bus_->ReserveRoom(owner, roomId); }
    ProcessId OwnerOf(const std::string& roomId) override { return bus_->OwnerOf(roomId); }
    std::optional<Roll> Beat(ProcessId self) override { return bus_->Beat(self); }
    std::chrono::milliseconds HeartbeatTtl() const override { return bus_->HeartbeatTtl(); }
    std::optional<SavedRoom> ClaimRoom(ProcessId stopped, ProcessId self) override {
        return bus_->ClaimRoom(stopped, self);
    }
    void Forget(ProcessId stopped) override { bus_->Forget(stopped); }

    // The held writes reach the bus, in their order.
    void Release() {
        hold = false;
        for (const auto& write : late_) {
            write();
        }
        late_.clear();
    }

    bool hold = false;

private:
    void Write(std::function<void()> write) {
        if (hold) {
            late_.push_back(std::move(write));
        } else {
            write();
        }
    }

    std::shared_ptr<MemoryBus> bus_;
    std::vector<std::function<void()>> late_;
};

// A room server reduced to its rules and its cluster, on the test's thread; what it sends to its own devices is
// kept per connection.
struct ClusterNode {
    explicit ClusterNode(std::shared_ptr<RoomBus> bus)
        : rules(
              {},
              [this](ConnectionId to, server::rooms::SharedText text) {
                  if (cluster->IsRemote(to)) {
                      cluster->SendTo(to, text);
                  } else {
                      sent[to].push_back(json::parse(*text));
                  }
              },
              [](ConnectionId) {}) {
        RoomCluster::Local local;
        local.send = [this](ConnectionId to, server::rooms::SharedText text) {
            sent[to].push_back(json::parse(*text));
        };
        local.close = [this](ConnectionId to) { closed.insert(to); };
        local.isOpen = [this](ConnectionId id) { return open.count(id) != 0 && closed.count(id) == 0; };
        local.post = [](std::function<void()> work) { work(); };
        local.deliver = [this] {
            if (!frozen) {
                cluster->Flush(now);
            }
        };
        local.after = [](std::chrono::milliseconds, std::function<void()>) {};
        cluster = std::make_unique<RoomCluster>(std::move(bus), rules, std::move(local));
        EXPECT_TRUE(cluster->Start());
        cluster->Tick(now);
    }
    ConnectionId Connect() {
        const ConnectionId id = cluster->FirstConnectionId() + ++count;
        open.insert(id);
        rules.OnConnect(id, "10.0.0." + std::to_string(count), now);
        return id;
    }
    void Send(ConnectionId from, const ordered_json& message) {
        const std::string text = message.dump();
        if (!cluster->Route(from, "10.0.0.1", text, now)) {
            rules.OnMessage(from, text, now);
        }
        if (!frozen) {
            cluster->Flush(now);
        }
    }
    // The types a connection was sent since the last look.
    std::vector<std::string> Types(ConnectionId id) {
        std::vector<std::string> types;
        for (const json& message : std::exchange(sent[id], {})) {
            types.push_back(message.value("type", ""));
        }
        return types;
    }

    RoomRules rules;
    std::unique_ptr<RoomCluster> cluster;
    std::set<ConnectionId> open;
    std::set<ConnectionId> closed;
    std::map<ConnectionId, std::vector<json>> sent;
    server::rooms::TimePoint now = Clock::now();
    bool frozen = false; // handles what it is handed, but sends nothing of it: it stopped right after
    int count = 0;
};

void DeliverAll(MemoryBus& bus, std::initializer_list<ClusterNode*> nodes) {
    for (bool more = true; more;) {
        more = false;
        for (ClusterNode* node : nodes) {
            more = bus.DeliverTo(node->cluster->FirstConnectionId() >> RoomCluster::PROCESS_SHIFT) || more;
        }
    }
}

TEST(RoomClusterFreezeTest, AnOwnerFrozenBeforeItSentWhatAReportMadeHandsTheReportToTheNewOwner) {
    auto bus = std::make_shared<MemoryBus>();
    ClusterNode owner(bus);
    ClusterNode other(bus);
    const ConnectionId teacher = owner.Connect();
    const ConnectionId anna = owner.Connect();
    const ConnectionId ben = other.Connect();
    owner.Send(teacher, CreateMessage(2, false));
    const std::string room = owner.sent[teacher].at(0).value("roomId", "");
    ASSERT_FALSE(room.empty());
    owner.Send(anna, JoinMessage(room, "Anna"));
    const std::string annaToken = owner.sent[anna].at(1).value("rejoinToken", "");
    other.Send(ben, JoinMessage(room, "Ben"));
    DeliverAll(*bus, {&owner, &other});
    owner.Send(teacher, {{"type", "startGame"}, {"roomId", room}});
    DeliverAll(*bus, {&owner, &other});
    EXPECT_EQ(other.Types(ben), (std::vector<std::string>{"roomJoined", "wsRoomJoined", "gameStarted"}));
    owner.Types(anna);

    // Ben's report reaches the owner, which handles it and stops before anything of it went out.
    other.Send(ben, Found(room, 1));
    owner.frozen = true;
    ASSERT_TRUE(bus->DeliverTo(1));
    const std::size_t savesBefore = bus->saves.size();
    bus->Freeze(1);
    other.now += std::chrono::seconds(4);
    other.cluster->Tick(other.now);
    ASSERT_EQ(bus->owners.at(room), 2u);

    // Woken, it sends nothing of the room it lost, saves nothing over it, and hands the report on.
    owner.frozen = false;
    owner.now += std::chrono::seconds(4);
    owner.cluster->Flush(owner.now);
    for (std::size_t i = savesBefore; i < bus->saves.size(); ++i) {
        EXPECT_NE(bus->saves[i].first, 1u) << "the former owner saved the room it lost";
    }
    DeliverAll(*bus, {&owner, &other});
    EXPECT_EQ(other.Types(ben), std::vector<std::string>{"gemFound"});
    EXPECT_NE(bus->states.at(room).find(R"("found":true)"), std::string::npos);
    EXPECT_TRUE(owner.closed.count(anna) != 0);

    // Anna comes back through the former owner and finds the gem found.
    const ConnectionId annaAgain = owner.Connect();
    owner.Send(annaAgain, JoinMessage(room, "Anna", annaToken));
    DeliverAll(*bus, {&owner, &other});
    EXPECT_EQ(owner.Types(annaAgain),
              (std::vector<std::string>{"roomJoined", "wsRoomJoined", "gameStarted", "gemFound"}));
    EXPECT_EQ(other.Types(ben), std::vector<std::string>{"roomJoined"});
}

TEST(RoomClusterFreezeTest, AnOwnerFrozenRightAfterADeleteLeavesTheRoomToItsNewOwner) {
    auto bus = std::make_shared<MemoryBus>();
    ClusterNode owner(bus);
    ClusterNode other(bus);
    const ConnectionId teacher = owner.Connect();
    const ConnectionId ben = other.Connect();
    owner.Send(teacher, CreateMessage(1, false));
    const std::string room = owner.sent[teacher].at(0).value("roomId", "");
    other.Send(ben, JoinMessage(room, "Ben"));
    DeliverAll(*bus, {&owner, &other});
    owner.Send(teacher, {{"type", "startGame"}, {"roomId", room}});
    DeliverAll(*bus, {&owner, &other});
    other.Types(ben);

    // The teacher's delete is handled, and the owner stops before it reaches the bus; the room goes on elsewhere.
    owner.frozen = true;
    owner.Send(teacher, {{"type", "deleteRoom"}, {"roomId", room}});
    bus->Freeze(1);
    other.now += std::chrono::seconds(4);
    other.cluster->Tick(other.now);
    owner.frozen = false;
    owner.now += std::chrono::seconds(4);
    owner.cluster->Flush(owner.now);
    DeliverAll(*bus, {&owner, &other});

    // The room and its saved state stay the new owner's; Ben plays on.
    EXPECT_EQ(bus->owners.count(room), 1u);
    EXPECT_EQ(bus->states.count(room), 1u);
    EXPECT_EQ(other.Types(ben), std::vector<std::string>{});
    other.Send(ben, Found(room, 1));
    EXPECT_EQ(other.Types(ben), std::vector<std::string>{"gemFound"});
}

TEST(RoomClusterFreezeTest, WhatAFrozenOwnerWroteReachesTheBusLateAndChangesNothingThere) {
    auto bus = std::make_shared<MemoryBus>();
    auto late = std::make_shared<LateBus>(bus);
    ClusterNode owner(late);
    ClusterNode other(bus);
    const ConnectionId teacher = owner.Connect();
    const ConnectionId anna = owner.Connect();
    const ConnectionId ben = other.Connect();
    owner.Send(teacher, CreateMessage(2, false));
    const std::string room = owner.sent[teacher].at(0).value("roomId", "");
    owner.Send(anna, JoinMessage(room, "Anna"));
    const std::string annaToken = owner.sent[anna].at(1).value("rejoinToken", "");
    other.Send(ben, JoinMessage(room, "Ben"));
    DeliverAll(*bus, {&owner, &other});
    owner.Send(teacher, {{"type", "startGame"}, {"roomId", room}});
    DeliverAll(*bus, {&owner, &other});
    other.Types(ben);

    // The owner handles Ben's report and writes what came of it, which reaches the bus only after the owner froze
    // and the other took the room: the save is not taken, and Ben is not told of a gem the room does not have.
    other.Send(ben, Found(room, 1));
    late->hold = true;
    ASSERT_TRUE(bus->DeliverTo(1));
    bus->Freeze(1);
    other.now += std::chrono::seconds(4);
    other.cluster->Tick(other.now);
    ASSERT_EQ(bus->owners.at(room), 2u);
    late->Release();
    bus->DeliverTo(2);
    EXPECT_EQ(other.Types(ben), std::vector<std::string>{});
    EXPECT_EQ(bus->states.at(room).find(R"("found":true)"), std::string::npos);

    // Woken, the former owner hands the report, which the save taken last does not cover, to the new owner.
    owner.now += std::chrono::seconds(4);
    owner.cluster->Flush(owner.now);
    DeliverAll(*bus, {&owner, &other});
    EXPECT_EQ(other.Types(ben), std::vector<std::string>{"gemFound"});
    const ConnectionId annaAgain = owner.Connect();
    owner.Send(annaAgain, JoinMessage(room, "Anna", annaToken));
    DeliverAll(*bus, {&owner, &other});
    EXPECT_EQ(owner.Types(annaAgain),
              (std::vector<std::string>{"roomJoined", "wsRoomJoined", "gameStarted", "gemFound"}));
}

} // namespace
