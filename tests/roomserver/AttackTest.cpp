// The attacks of a stranger on the school's network, against a real larkmoor-server on 127.0.0.1: the attacker
// speaks from 127.0.0.2 (another loopback address), the class from 127.0.0.1. Counts stay modest so that the suite
// is quick on two cores; bench/rooms/rooms-attack runs the heavy version with its figures.
#include "platform/HttpClient.h"
#include "tests/roomserver/ClientFrames.h"
#include "tests/roomserver/TestPeer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using nlohmann::json;
using server::rooms::Opcode;
using testsupport::ClientFrame;
using testsupport::TestPeer;

namespace {

constexpr const char* ATTACKER = "127.0.0.2";

// larkmoor-server on free ports, its log in a file of its data folder; stopped with SIGTERM.
class ServerProcess {
public:
    // Starts the server as a child process and waits for the one line in which it reports its
    // ports. Port 0 lets the system choose free ones. If the program cannot be started, the child
    // exits, the read ends without a line, the ports stay 0 and Ready is false.
    ServerProcess() {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // has created.
        char pattern[] = "/tmp/larkmoor-attack-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        int output[2];
        if (::pipe(output) != 0) {
            // pid_ is still -1 and the ports are 0 here, so Ready is false and the destructor has
            // no process to stop.
            return;
        }
        const std::string log = (folder_ / "server.log").string();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            // Standard error goes to the file that CountLogged reads, while standard output stays
            // a pipe for the ready line.
            std::freopen(log.c_str(), "w", stderr);
            ::close(output[0]);
            ::execl(LARKMOOR_SERVER_EXE, LARKMOOR_SERVER_EXE, "--data", folder_.c_str(), "--lrs-port", "0",
                    "--modules-port", "0", "--rooms-port", "0", "--lrs-user", "u", "--lrs-key", "k",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(output[1]);
        // The parent has closed its own writing end by now. With it open, fgets would wait forever
        // for a child that died before printing.
        stream_ = ::fdopen(output[0], "r");
        char buffer[256] = {};
        const std::string ready = std::fgets(buffer, sizeof buffer, stream_) != nullptr ? buffer : "";
        lrs = PortIn(ready, "LRS");
        modules = PortIn(ready, "Modules");
        rooms = PortIn(ready, "Rooms");
    }
    // Stops the server, waits for its exit and only then closes the pipe and deletes the folder: a
    // running server could still write to both. The wait also clears the child from the process
    // table.
    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (stream_ != nullptr) {
            std::fclose(stream_);
        }
        std::filesystem::remove_all(folder_);
    }
    bool Ready() const { return lrs > 0 && modules > 0 && rooms > 0; }
    // Resident memory of the server, from /proc.
    std::size_t ResidentBytes() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            // The line looks like "VmRSS:   2048 kB". Cutting the 6 characters of the label leaves
            // the number, whose leading blanks stoull skips: 2048 * 1024 = 2097152 bytes. The
            // result is 0 when the process is gone.
            if (line.rfind("VmRSS:", 0) == 0) {
                return std::stoull(line.substr(6)) * 1024;
            }
        }
        return 0;
    }
    // Counts lines and not occurrences, and reads the file afresh on each call, so it sees what
    // the server has written up to then.
    int CountLogged(const std::string& part) const {
        std::ifstream log(folder_ / "server.log");
        int n = 0;
        for (std::string line; std::getline(log, line);) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    int lrs = 0;
    int modules = 0;
    int rooms = 0;

private:
    // In "ready LRS=5001 Modules=5002" the name LRS is found with its blank at 5; skipping blank,
    // name and equals sign gives 5 + 3 + 2 = 10, where atoi reads 5001 and stops at the next
    // blank. An absent name gives 0.
    static int PortIn(const std::string& line, const std::string& name) {
        const auto at = line.find(" " + name + "=");
        return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + name.size() + 2);
    }
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    FILE* stream_ = nullptr;
};

// A blocking TCP connection from `source` with a receive time-out; -1 when it cannot connect.
int Dial(int port, const char* source = ATTACKER) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks one; binding before the connect is what fixes the
    // address that the server sees.
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // Limits each receive to five seconds, so a silent server leads to a failed check and not to a
    // hanging test.
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error; otherwise SIGPIPE would end the whole test program.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Everything the server sends until it closes or goes quiet for the receive time-out.
std::string ReadUntilClosed(int fd) {
    std::string all;
    char buffer[4096];
    // Zero means that the server closed and a negative value a time-out or an error; either way
    // the bytes so far are returned.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        all.append(buffer, static_cast<std::size_t>(n));
    }
    return all;
}

// An attacker's WebSocket connection, frame by frame.
class RawSocket {
public:
    // Connects and does the WebSocket handshake by hand. Only the status 101 is checked, not the
    // accept key. If the connection or the handshake fails, Open stays false.
    explicit RawSocket(int port) : fd_(Dial(port)) {
        if (fd_ < 0) {
            return;
        }
        SendAll(fd_, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        std::string head;
        char c = 0;
        // One byte at a time, so that reading stops exactly at the blank line and the first frame
        // stays in the socket for Next.
        while (head.find("\r\n\r\n") == std::string::npos && ::recv(fd_, &c, 1, 0) == 1) {
            head.push_back(c);
        }
        open_ = head.rfind("HTTP/1.1 101", 0) == 0;
    }
    ~RawSocket() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    bool Open() const { return open_; }
    bool Send(const std::string& text) { return SendAll(fd_, ClientFrame(Opcode::Text, text)); }
    // The next text message, or an empty object when the connection closes or stays quiet.
    json Next() {
        unsigned char head[2];
        if (!Read(head, 2)) {
            return json::object();
        }
        // The low 7 bits hold the length up to 125. The value 126 announces 2 more bytes and 127
        // announces 8, highest byte first: 126 followed by 0x01 0x2C gives 1 * 256 + 44 = 300. No
        // mask is read, since a server sends its frames unmasked.
        std::uint64_t length = head[1] & 0x7F;
        if (length >= 126) {
            unsigned char more[8];
            const int bytes = length == 126 ? 2 : 8;
            if (!Read(more, bytes)) {
                return json::object();
            }
            length = 0;
            for (int i = 0; i < bytes; ++i) {
                length = (length << 8) | more[i];
            }
        }
        std::string payload(length, '\0');
        if (length > 0 && !Read(reinterpret_cast<unsigned char*>(payload.data()), length)) {
            return json::object();
        }
        // Control frames are reported by number, for example {"frame": 8} for a close. Such an
        // object has no "type", so callers that read fields with a default do not mistake it for
        // an answer.
        if ((head[0] & 0x0F) != static_cast<int>(Opcode::Text)) {
            return json{{"frame", head[0] & 0x0F}};
        }
        // Parses without exceptions; text that is not JSON gives a discarded value.
        return json::parse(payload, nullptr, false);
    }

private:
    bool Read(unsigned char* out, std::size_t n) {
        for (std::size_t got = 0; got < n;) {
            // recv returns what has arrived, which may be part of a frame, so the loop goes on
            // until n bytes are there. A close or a time-out in between gives false.
            const ssize_t r = ::recv(fd_, out + got, n - got, 0);
            if (r <= 0) {
                return false;
            }
            got += static_cast<std::size_t>(r);
        }
        return true;
    }
    int fd_ = -1;
    bool open_ = false;
};

json CreateRoom() {
    return {{"type", "createRoom"},
            {"roomName", "CLASS"},
            {"modInfoJson", R"({"mod":{}})"},
            {"modCode", "DEMO"},
            {"maxPlayers", 30},
            {"modTimer", 0},
            {"modTimerActivator", false},
            {"gemForWSList", json::array()}};
}

// Nine digits, the same length as the server's own room ids, so that a guess looks like a real
// one.
std::string RandomId(std::mt19937& pick) {
    return std::to_string(std::uniform_int_distribution<long>(100000000, 999999999)(pick));
}

// The server is a member and GoogleTest builds a new fixture for each test, so limits, log and
// memory start afresh every time.
class AttackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server_.Ready()); }

    // The class goes on: a teacher's room that a pupil joins and whose existence the teacher checks.
    void ClassStillPlays() {
        // New connections on each call, so this also checks that the server still accepts clients.
        // The ASSERTs leave only this helper: the failure is recorded and the calling test goes
        // on.
        TestPeer teacher(static_cast<std::uint16_t>(server_.rooms));
        TestPeer pupil(static_cast<std::uint16_t>(server_.rooms));
        ASSERT_TRUE(teacher.WaitOpen());
        ASSERT_TRUE(pupil.WaitOpen());
        teacher.Send(CreateRoom());
        const std::string room = teacher.Expect("roomCreated").value("roomId", "");
        ASSERT_EQ(room.size(), 9u);
        pupil.Send({{"type", "joinRoom"}, {"roomId", room}});
        pupil.Expect("roomJoined");
        pupil.Expect("wsRoomJoined");
        teacher.Expect("hostRoomJoined");
        teacher.Send({{"type", "startGame"}, {"roomId", room}});
        teacher.Expect("gameStartedTeacher");
        pupil.Expect("gameStarted");
    }
    // Asks the two HTTP listeners, the module service and the statement store, the latter with the
    // user and key given to the server at its start. The time-outs turn a stalled server into a
    // failure.
    void LookupStillAnswers() {
        platform::HttpRequest lookup;
        lookup.method = "PUT";
        lookup.url = "http://127.0.0.1:" + std::to_string(server_.modules) + "/play-mod/DEMO";
        lookup.timeoutMs = 5000;
        EXPECT_EQ(platform::HttpClient::SendSync(lookup).status, 200);
        platform::HttpRequest statements;
        statements.url = "http://127.0.0.1:" + std::to_string(server_.lrs) + "/xapi/statements";
        statements.headers = {{"Authorization", platform::BasicAuthorization("u", "k")},
                              {"X-Experience-API-Version", "1.0.3"}};
        statements.timeoutMs = 5000;
        EXPECT_EQ(platform::HttpClient::SendSync(statements).status, 200);
    }

    ServerProcess server_;
};

TEST_F(AttackTest, AScanIsStoppedWithinItsFirstMinuteAndNeverFindsTheRoom) {
    TestPeer teacher(static_cast<std::uint16_t>(server_.rooms));
    ASSERT_TRUE(teacher.WaitOpen());
    teacher.Send(CreateRoom());
    const std::string live = teacher.Expect("roomCreated").value("roomId", "");

    // Two connections from the attacker's address, guessing in turn at the message rate's burst.
    RawSocket first(server_.rooms);
    RawSocket second(server_.rooms);
    ASSERT_TRUE(first.Open() && second.Open());
    // A fixed seed makes the guesses the same in each run.
    std::mt19937 pick(7);
    int notFound = 0;
    int refused = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i) {
        RawSocket& via = i % 2 == 0 ? first : second;
        // Every third guess is a joinRoom and the others are checkRoom, which shows that both
        // count towards one limit. The two name the room under different keys.
        const std::string type = i % 3 == 0 ? "joinRoom" : "checkRoom";
        via.Send(json{{"type", type}, {type == "joinRoom" ? "roomId" : "roomCode", RandomId(pick)}}.dump());
        // One answer is read for each message, so the 30 guesses add up: 10 not found and 20
        // refused. As the connections take turns, the count must belong to the address and not to
        // a connection.
        const json answer = via.Next();
        notFound += answer.value("type", "") == "roomNotFound" ? 1 : 0;
        refused += answer.value("reason", "") == "scan" ? 1 : 0;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(notFound, 10); // the tenth guess is the last one answered
    EXPECT_EQ(refused, 20);
    EXPECT_LT(took, std::chrono::minutes(1));
    // Even the live room's id now tells the attacker nothing.
    first.Send(json{{"type", "checkRoom"}, {"roomCode", live}}.dump());
    EXPECT_EQ(first.Next().value("reason", ""), "scan");
    // A refused address is also turned away for startGame, here on its other connection.
    second.Send(json{{"type", "startGame"}, {"roomId", live}}.dump());
    EXPECT_EQ(second.Next().value("reason", ""), "scan");
    // The class is untouched and one warning line names the address.
    teacher.Send({{"type", "checkRoom"}, {"roomCode", live}});
    // The same question from the class's address still gets the true answer.
    EXPECT_EQ(teacher.Expect("roomExists").value("roomId", ""), live);
    ClassStillPlays();
    // One line although 22 messages were refused by then, 20 guesses and the 2 that named the live
    // room.
    EXPECT_EQ(server_.CountLogged("address refused for naming unknown rooms [127.0.0.2]"), 1);
}

TEST_F(AttackTest, HundredsOfIdleConnectionsOnEveryPortLockNobodyOut) {
    // 300 connections on each port from one address, none of which sends a request.
    std::vector<int> held;
    int refused = 0;
    for (const int port : {server_.lrs, server_.modules, server_.rooms}) {
        for (int i = 0; i < 300; ++i) {
            const int fd = Dial(port);
            if (fd >= 0) {
                held.push_back(fd);
            }
        }
    }
    // Even refused connections count as held: the system completes the TCP connect before the
    // server decides, and the refusal comes later as data.
    ASSERT_EQ(held.size(), 900u);
    // Those above the address's cap are told 503 and closed at once: 300 - 256 on the store, 300 - 64 on the
    // module service and on the rooms. The others stay open.
    constexpr int EXPECTED = 44 + 236 + 236;
    // The refusals arrive over time, so the sockets are polled until all 44 + 236 + 236 = 516 have
    // shown up or five seconds have passed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        // A zero time-out makes poll a snapshot. A socket with revents set has a 503 or a close
        // waiting. Nothing is read from them, so a refused one stays marked in later rounds.
        std::vector<pollfd> polls;
        for (const int fd : held) {
            polls.push_back({fd, POLLIN, 0});
        }
        ::poll(polls.data(), polls.size(), 0);
        refused =
            static_cast<int>(std::count_if(polls.begin(), polls.end(), [](const pollfd& p) { return p.revents; }));
        if (refused >= EXPECTED || std::chrono::steady_clock::now() > deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the server accepts them in its own time
    }
    EXPECT_EQ(refused, 44 + 236 + 236);
    // Checked while the idle connections are still open, which is the point of the test; they are
    // closed only at the end.
    LookupStillAnswers();
    ClassStillPlays();
    EXPECT_GE(server_.CountLogged("connection refused"), 3); // one line per listener
    for (const int fd : held) {
        ::close(fd);
    }
}

TEST_F(AttackTest, AFloodOfLargeMessagesNeitherStallsOtherRoomsNorGrowsMemory) {
    // The server's memory before the flood, from which the growth below is measured.
    const std::size_t before = server_.ResidentBytes();
    // 20 connections send checkRoom padded to 500 KB as fast as the sockets take them, 40 each: 400 MB in all.
    const std::string padded = R"({"type":"checkRoom","roomCode":"1","pad":[)" + std::string(500 * 1024, '1') + "]}";
    std::vector<std::thread> flooders;
    // Atomic because the 20 threads count in them while the main thread reads done.
    std::atomic<int> sent{0};
    std::atomic<int> done{0};
    for (int c = 0; c < 20; ++c) {
        flooders.emplace_back([&] {
            RawSocket flooder(server_.rooms);
            // Stops early when the server closes the connection. The answers are never read, so
            // they pile up on this side too.
            for (int i = 0; i < 40 && flooder.Open() && flooder.Send(padded); ++i) {
                ++sent;
            }
            // Counted even if the connection failed, because the loop below waits for all 20.
            ++done;
        });
    }
    // Meanwhile the class plays, and the teacher's checks keep being answered.
    TestPeer teacher(static_cast<std::uint16_t>(server_.rooms));
    ASSERT_TRUE(teacher.WaitOpen());
    teacher.Send(CreateRoom());
    const std::string room = teacher.Expect("roomCreated").value("roomId", "");
    std::chrono::steady_clock::duration slowest{};
    std::size_t peak = 0;
    int asked = 0;
    // Asks at least 20 times and goes on until the last flooder is done, so the measurements span
    // the whole flood.
    for (; asked < 20 || done < 20; ++asked) {
        const auto at = std::chrono::steady_clock::now();
        teacher.Send({{"type", "checkRoom"}, {"roomCode", room}});
        if (teacher.Expect("roomExists").value("roomId", "") != room) {
            break; // Expect has failed the test; the flooders are still joined below
        }
        // Time from sending the question to its answer, which would grow if the flood held up
        // other connections.
        slowest = std::max(slowest, std::chrono::steady_clock::now() - at);
        peak = std::max(peak, server_.ResidentBytes());
        std::this_thread::sleep_for(std::chrono::milliseconds(60)); // a device's pace, within its message rate
    }
    ClassStillPlays();
    // The threads use this function's variables by reference, and destroying an unjoined
    // std::thread ends the program.
    for (auto& flooder : flooders) {
        flooder.join();
    }
    peak = std::max(peak, server_.ResidentBytes());
    // Each message is about half a megabyte, so halving the count gives megabytes: 800 messages
    // make 400.
    RecordProperty("flood_megabytes_sent", sent.load() / 2);
    RecordProperty("answers_during_flood", asked);
    RecordProperty("slowest_answer_ms",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count()));
    // The min keeps the unsigned subtraction from wrapping when memory has shrunk: with 30 before
    // and a peak of 25 it gives 25 - 25 = 0. The shift by 20 turns bytes into MiB.
    RecordProperty("server_growth_mib", static_cast<int>((peak - std::min(peak, before)) >> 20));
    // The bound: the rules' queue (64 MiB) and the read buffers of the flooding connections, never the flood.
    EXPECT_LT(peak - std::min(peak, before), std::size_t{160} << 20);
    LookupStillAnswers();
}

// Sends a header block or a body that is too large to both HTTP services and expects 431 for
// headers and 413 for bodies. The stated Content-Length matches the bytes sent, so size is the
// only thing wrong with them.
TEST_F(AttackTest, OversizedHeadersAndBodiesAreRefusedWithTheirStatus) {
    struct Row {
        const char* name;
        int port;
        std::string request;
        const char* status;
    };
    const std::string bigHeader = "X-Padding: " + std::string(80 * 1024, 'a') + "\r\n";
    const Row rows[] = {
        {"module header", server_.modules, "PUT /play-mod/DEMO HTTP/1.1\r\nHost: x\r\n" + bigHeader + "\r\n", "431"},
        {"module body", server_.modules,
         "PUT /play-mod/DEMO HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n" + std::string(100000, 'b'), "413"},
        {"store header", server_.lrs, "GET /xapi/statements HTTP/1.1\r\nHost: x\r\n" + bigHeader + "\r\n", "431"},
        {"store body", server_.lrs,
         "POST /xapi/statements HTTP/1.1\r\nHost: x\r\nContent-Length: 2000000\r\n\r\n" + std::string(2000000, 'b'),
         "413"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int fd = Dial(row.port, "127.0.0.1");
        ASSERT_GE(fd, 0);
        // Written from a second thread because the server may answer and close before it has taken
        // the whole request; a single thread could be stuck in send while the answer waits. The
        // join comes before the close, so the descriptor is not closed while the writer still uses
        // it.
        std::thread writer([fd, &row] { SendAll(fd, row.request); });
        const std::string answer = ReadUntilClosed(fd);
        writer.join();
        ::close(fd);
        // The first 12 characters are the protocol and the status, as in "HTTP/1.1 431"; the
        // reason words after them are left open.
        EXPECT_EQ(answer.substr(0, 12), std::string("HTTP/1.1 ") + row.status) << answer.substr(0, 80);
    }
    LookupStillAnswers();
}

} // namespace
