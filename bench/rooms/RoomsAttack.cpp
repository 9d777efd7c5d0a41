// The room server under attack while a class plays: forks a child that runs RoomServer with its shipped limits on
// 127.0.0.1 and, from this process, keeps `--rooms` rooms of `--pupils` pupils open (every device from its own
// loopback address, as on a school's network), each teacher checking its room every 100 ms. Then one attacker
// address (127.0.0.2) scans room ids, holds `--hold` idle connections, and floods with large messages, one phase
// after the other. For each phase: the teachers' answer times (p50, p99, max), the server's resident memory, and
// what the attacker got.
#include "server/rooms/RoomServer.h"
#include "tests/roomserver/ClientFrames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// The defaults give 20 teachers and 400 pupils, so 420 class connections. One phase length serves
// the quiet, scan, hold, flood and closing phases alike.
struct Config {
    int rooms = 20;
    int pupils = 20;
    int hold = 5000;
    int phaseMs = 4000;
};

// Takes the resident size from Linux's /proc. The label is 6 characters long, so the number is
// parsed from offset 6, where strtol skips the padding and stops at the unit. Returns -1 when the
// process is gone or the line is absent.
long RssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Opens a blocking connection that comes from `source`, or returns -1. The caller owns the
// descriptor and must close it.
int Dial(int port, const std::string& source) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so the system picks a free one for each connection from the same
    // address.
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // Without this limit a silent server would block a reader forever. Device::Next turns the
    // timeout into an empty object.
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // Turns off Nagle's delay, which could otherwise hold back small frames and inflate the
    // measured answer times.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A blocking WebSocket client without locks, so one thread at a time may use it. It owns its
// descriptor and a copy would close it twice, hence the unique_ptrs and locals that hold it.
class Device {
public:
    Device(int port, const std::string& source) : fd_(Dial(port, source)) {
        if (fd_ < 0) {
            return;
        }
        Write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        std::string head;
        char c = 0;
        // Reads byte by byte to stop exactly after the blank line. A larger read could swallow the
        // start of a frame sent right behind the headers, and Next would lose its place.
        while (head.find("\r\n\r\n") == std::string::npos && ::recv(fd_, &c, 1, 0) == 1) {
            head.push_back(c);
        }
        open_ = head.rfind("HTTP/1.1 101", 0) == 0;
    }
    ~Device() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    bool Open() const { return open_; }
    bool Send(const std::string& text) { return Write(testsupport::ClientFrame(server::rooms::Opcode::Text, text)); }
    // The next message; an empty object when the connection ends or stays quiet for 5 s.
    json Next() {
        unsigned char head[2];
        if (!Read(head, 2)) {
            return json::object();
        }
        // The low 7 bits are the length itself up to 125; 126 means the length is in the next 2
        // bytes and 127 in the next 8, highest byte first. For example 126, 0x01, 0x2C gives 1 *
        // 256 + 44 = 300.
        std::uint64_t length = head[1] & 0x7F;
        if (length >= 126) {
            unsigned char more[8];
            const int bytes = length == 126 ? 2 : 8;
            if (!Read(more, static_cast<std::size_t>(bytes))) {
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
        json message = json::parse(payload, nullptr, false);
        return message.is_object() ? message : json{{"type", "frame"}};
    }
    // The next message of this type; an empty object when the connection ends first.
    json Until(const std::string& type) {
        // Messages of other types are dropped, so callers must wait for types in the order they
        // arrive. The 5 s limit restarts with each receive, so steady other traffic can prolong
        // the wait.
        for (json message = Next(); !message.empty(); message = Next()) {
            if (message.value("type", "") == type) {
                return message;
            }
        }
        return json::object();
    }

private:
    bool Write(const std::string& bytes) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            // MSG_NOSIGNAL turns a write to a closed connection into an error; the default SIGPIPE
            // would end the whole process. A send may take only part of the bytes, hence the loop.
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Fills all n bytes or fails. After a failure part of a frame may be consumed, so the
    // connection cannot be read further.
    bool Read(unsigned char* out, std::size_t n) {
        for (std::size_t got = 0; got < n;) {
            const ssize_t r = ::recv(fd_, out + got, n - got, 0);
            if (r <= 0) {
                return false;
            }
            got += static_cast<std::size_t>(r);
        }
        return true;
    }
    int fd_ = -1;
    // Tells only that the handshake succeeded. It is not cleared when the server closes later; a
    // failed Send or an empty Next shows that.
    bool open_ = false;
};

// Each device of the class speaks from its own address: 127.0.1.x, 127.0.2.x and so on.
std::string ClassAddress(int device) {
    return "127.0." + std::to_string(1 + device / 250) + "." + std::to_string(1 + device % 250);
}

// Shared by the teachers' threads, which add, and the main thread, which takes. The mutex guards
// both the times and the failure count.
struct Samples {
    std::mutex mutex;
    std::vector<double> ms;
    int failures = 0;
    void Add(double value) {
        std::lock_guard lock(mutex);
        ms.push_back(value);
    }
    // Summarises and then empties the samples, so each call covers just the time since the last
    // one.
    std::string Take() {
        std::lock_guard lock(mutex);
        std::sort(ms.begin(), ms.end());
        char line[160];
        if (ms.empty()) {
            std::snprintf(line, sizeof line, "no answers, %d failures", failures);
        } else {
            // Integer arithmetic keeps both indexes below the size: with 800 answers p50 is
            // element 400 and p99 element 792 of the sorted times.
            std::snprintf(line, sizeof line, "%zu answers, p50 %.2f ms, p99 %.2f ms, max %.2f ms, %d failures",
                          ms.size(), ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(), failures);
        }
        ms.clear();
        failures = 0;
        return line;
    }
};

// The child's whole life: start on a free port, write the port to `out` as two raw bytes, then
// serve until `in` closes.
int RunServer(int out, int in) {
    server::rooms::RoomServer rooms; // the shipped limits
    if (!rooms.Start("127.0.0.1", 0)) {
        return 1;
    }
    const std::uint16_t port = rooms.Port();
    if (write(out, &port, sizeof(port)) != sizeof(port)) {
        return 1;
    }
    char byte = 0;
    // Nothing is ever written to this pipe. The read returns 0 once the parent closes its end or
    // dies, so the server does not outlive it.
    while (read(in, &byte, 1) > 0) {
    }
    rooms.Stop();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Config config;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const int value = std::atoi(argv[i + 1]);
        // Maps an option's name to the field it sets; an unknown name gives null and ends the run
        // with the usage text.
        int* target = key == "--rooms"      ? &config.rooms
                      : key == "--pupils"   ? &config.pupils
                      : key == "--hold"     ? &config.hold
                      : key == "--phase-ms" ? &config.phaseMs
                                            : nullptr;
        if (target == nullptr) {
            std::fprintf(stderr, "usage: rooms-attack [--rooms N] [--pupils N] [--hold N] [--phase-ms MS]\n");
            return 2;
        }
        *target = value;
    }
    // Raised before the fork so that the child inherits it: client and server each need a
    // descriptor per connection, over 5,000 with the defaults.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    // The first pipe brings the port back; the second carries no data, and closing it is the
    // signal to stop.
    int toParent[2];
    int toChild[2];
    if (pipe(toParent) != 0 || pipe(toChild) != 0) {
        return 1;
    }
    // Forked while this process has a single thread, since a child gets a copy of only the thread
    // that forks.
    const pid_t child = fork();
    if (child == 0) {
        close(toParent[0]);
        // If the child kept its own copy of the write end, its read would never see the pipe close
        // and the server would not stop.
        close(toChild[1]);
        // _exit leaves out the exit handlers and the flushing of output buffers copied from the
        // parent.
        _exit(RunServer(toParent[1], toChild[0]));
    }
    // With the parent's copy closed, the read below returns 0 when the child ends before sending a
    // port, and does not block.
    close(toParent[1]);
    close(toChild[0]);
    std::uint16_t port = 0;
    if (read(toParent[0], &port, sizeof(port)) != sizeof(port)) {
        return 1;
    }
    std::printf("server pid %d on port %u, %ld KiB at start\n", child, port, RssKiB(child));

    // The class: every teacher's room with its pupils.
    const std::string create = R"({"type":"createRoom","roomName":"CLASS","modInfoJson":")" + std::string(4000, 'm') +
                               R"(","modCode":"DEMO","maxPlayers":60,"modTimer":0,"modTimerActivator":false,)"
                               R"("gemForWSList":[]})";
    // These stay open until main returns, so the class stays connected through every phase.
    std::vector<std::unique_ptr<Device>> teachers;
    std::vector<std::unique_ptr<Device>> pupils;
    std::vector<std::string> roomIds;
    int device = 0;
    for (int r = 0; r < config.rooms; ++r) {
        auto teacher = std::make_unique<Device>(port, ClassAddress(device++));
        teacher->Send(create);
        // Waits for the reply because the pupils need the room's id to join.
        roomIds.push_back(teacher->Until("roomCreated").value("roomId", ""));
        for (int p = 0; p < config.pupils; ++p) {
            auto pupil = std::make_unique<Device>(port, ClassAddress(device++));
            pupil->Send(json{{"type", "joinRoom"}, {"roomId", roomIds.back()}}.dump());
            pupil->Until("wsRoomJoined");
            pupils.push_back(std::move(pupil));
        }
        teachers.push_back(std::move(teacher));
    }
    std::printf("class: %d rooms, %zu pupils, %ld KiB\n", config.rooms, pupils.size(), RssKiB(child));

    Samples samples;
    std::atomic<bool> stop{false};
    std::vector<std::thread> checkers;
    for (int r = 0; r < config.rooms; ++r) {
        // `r` is captured by value because the loop goes on changing it. Each thread uses only its
        // own teacher's connection, so just the samples need a lock.
        checkers.emplace_back([&, r] {
            Device& teacher = *teachers[static_cast<std::size_t>(r)];
            const std::string check =
                json{{"type", "checkRoom"}, {"roomCode", roomIds[static_cast<std::size_t>(r)]}}.dump();
            auto next = Clock::now();
            while (!stop) {
                const auto asked = Clock::now();
                // A failure ends this teacher's checks for the rest of the run, so it is counted
                // once and later phases show fewer answers.
                if (!teacher.Send(check) || teacher.Until("roomExists").empty()) {
                    std::lock_guard lock(samples.mutex);
                    ++samples.failures;
                    return;
                }
                samples.Add(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
                // The schedule advances by fixed steps, not from the last answer. After an answer
                // that took 350 ms the overdue checks go out without a pause until the thread has
                // caught up.
                next += std::chrono::milliseconds(100);
                std::this_thread::sleep_until(next);
            }
        });
    }
    const auto phase = std::chrono::milliseconds(config.phaseMs);
    auto report = [&](const char* name, const std::string& attacker) {
        std::printf("%-26s teachers: %s; server %ld KiB; attacker: %s\n", name, samples.Take().c_str(), RssKiB(child),
                    attacker.c_str());
        std::fflush(stdout);
    };

    // The baseline: with the defaults, 20 teachers asking 40 times each in 4 s give about 800
    // answers.
    std::this_thread::sleep_for(phase);
    report("quiet", "none");

    { // Scanning from 20 connections at their message rate.
        std::atomic<int> notFound{0};
        std::atomic<int> refused{0};
        std::vector<std::thread> scanners;
        const auto end = Clock::now() + phase;
        for (int c = 0; c < 20; ++c) {
            scanners.emplace_back([&, c] {
                Device scanner(port, "127.0.0.2");
                // Seeding by connection number gives each scanner its own sequence of nine-digit
                // ids, the same on every run.
                std::mt19937 pick(static_cast<unsigned>(c));
                std::uniform_int_distribution<long> ids(100000000, 999999999);
                while (Clock::now() < end && scanner.Open()) {
                    scanner.Send(json{{"type", "checkRoom"}, {"roomCode", std::to_string(ids(pick))}}.dump());
                    const json answer = scanner.Next();
                    // An answer counts here or as refused below; any other message, or none, adds
                    // to neither.
                    notFound += answer.value("type", "") == "roomNotFound" ? 1 : 0;
                    refused += answer.value("reason", "") == "scan" ? 1 : 0;
                    // Keeps each connection to at most 20 checks a second, so all 20 together send
                    // at most 400.
                    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // within the message rate
                }
            });
        }
        for (auto& s : scanners) {
            s.join();
        }
        report("scan (20 connections)",
               std::to_string(notFound) + " guesses answered, then " + std::to_string(refused) + " refused");
    }
    { // Holding thousands of idle connections.
        std::vector<int> held;
        for (int i = 0; i < config.hold; ++i) {
            // Only the TCP connection is opened; no handshake is sent, so the server holds clients
            // that never make a request.
            const int fd = Dial(port, "127.0.0.2");
            if (fd >= 0) {
                held.push_back(fd);
            }
        }
        std::this_thread::sleep_for(phase);
        int open = 0;
        for (const int fd : held) {
            char byte = 0;
            // A failed read with EAGAIN means the connection is open and has nothing to say. A
            // result of 0 means the server closed it, and a reset gives another error.
            // MSG_DONTWAIT avoids waiting 5 s on each.
            open += ::recv(fd, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN ? 1 : 0;
            ::close(fd);
        }
        report(("hold " + std::to_string(config.hold) + " connections").c_str(),
               std::to_string(open) + " of " + std::to_string(held.size()) + " still open after " +
                   std::to_string(config.phaseMs) + " ms");
    }
    { // Flooding with 500 KB messages from 60 connections.
        // The pad is one number of 512,000 digits inside an array, so the message is well-formed
        // JSON that is costly only by its size.
        const std::string padded =
            R"({"type":"checkRoom","roomCode":"1","pad":[)" + std::string(500 * 1024, '1') + "]}";
        std::atomic<long> bytes{0};
        std::vector<std::thread> flooders;
        const auto end = Clock::now() + phase;
        for (int c = 0; c < 60; ++c) {
            flooders.emplace_back([&] {
                // Connects again whenever a send fails, so the load lasts the whole phase even if
                // the server drops connections.
                while (Clock::now() < end) {
                    Device flooder(port, "127.0.0.2");
                    while (Clock::now() < end && flooder.Open() && flooder.Send(padded)) {
                        // Counts messages handed whole to the socket, which does not mean the
                        // server has read them.
                        bytes += static_cast<long>(padded.size());
                    }
                }
            });
        }
        // Sampled every 100 ms from the main thread while the flooders run, so a shorter peak can
        // be missed.
        long peak = 0;
        while (Clock::now() < end) {
            peak = std::max(peak, RssKiB(child));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (auto& f : flooders) {
            f.join();
        }
        report("flood (60 x 500 KB)",
               std::to_string(bytes / (1 << 20)) + " MiB written, server peak " + std::to_string(peak) + " KiB");
    }
    // Repeats the quiet measurement, so the two lines show whether answer times and memory return
    // to where they began.
    std::this_thread::sleep_for(phase);
    report("after", "none");

    // The teachers' threads are joined while the server still runs, so none of them waits on a
    // closing one. Closing the pipe then ends the child's read, and waitpid lets it finish
    // stopping.
    stop = true;
    for (auto& c : checkers) {
        c.join();
    }
    close(toChild[1]);
    int status = 0;
    waitpid(child, &status, 0);
    return 0;
}
