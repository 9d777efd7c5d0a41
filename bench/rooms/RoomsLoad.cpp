// rooms-load: a bounded load generator for the room server, on loopback only. A child process runs the server;
// this process opens the teachers' and pupils' connections, plays every room to its end and reports messages per
// second, the "gemFound" fan-out latency and the server's memory per idle connection.
//
//   rooms-load [--rooms 200] [--pupils 25] [--gems 8] [--gap-ms 500] [--threads 4] [--server-threads 0]
//              [--server-cpus 0] [--server-nice 0] [--server-realtime 0] [--deadline-s 180]
//              [--servers N --redis redis://HOST:PORT]

#include "server/rooms/RoomServer.h"

// NOTE: Asio's awaitable.hpp uses std::exchange without including <utility> in Boost 1.74, so it comes first.
// clang-format off
#include <utility>
// clang-format on

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

struct Config {
    int rooms = 200;
    int pupils = 25;
    int gems = 8;
    int gapMs = 500;       // between two gems found in one room
    int threads = 4;       // the devices' threads
    int serverThreads = 0; // the server's network threads; 0: its default
    int serverCpus = 0;    // the server pinned to this many of our CPUs and the devices to the others; 0: not pinned
    int deadlineS = 180;
    int serverNice = 0;     // the server's nice value (negative: it goes before the machine's other work on its CPUs)
    int serverRealtime = 0; // 1: the server's threads are first-in first-out real-time ones, so its CPUs are its own
    int roomsPerHost = 20;
    int serverBatchMs = -1; // the server's batch delay for others' choices and the teacher's status; -1: its default
    int timeline = 0;       // 1: the fan-out's p50 and p99 per half second of play, by the finder's send
    int servers = 1;        // server processes sharing the rooms over `redis`; the devices are dealt out over them
    std::string redis;      // redis://HOST:PORT, needed for more than one server
};

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void RaiseOpenFiles(rlim_t wanted) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min(std::max(limit.rlim_cur, wanted), limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

long RssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// The process's user and system time in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) {
            ticks += std::strtod(field.c_str(), nullptr);
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The process's peak resident memory (VmHWM) in KiB.
long PeakRssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

// Summed over the process's threads: time run and time waited for a CPU (the machine's other work), and context
// switches, those the threads asked for (waiting for work) and those forced on them.
struct ThreadStats {
    double runS = 0;
    double waitS = 0;
    long voluntary = 0;
    long involuntary = 0;
};

ThreadStats ReadThreadStats(pid_t pid) {
    ThreadStats stats;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(tasks.c_str()), closedir);
    if (!dir) {
        return stats;
    }
    while (const dirent* entry = readdir(dir.get())) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const std::string task = tasks + "/" + entry->d_name;
        std::ifstream schedstat(task + "/schedstat");
        double run = 0;
        double wait = 0;
        if (schedstat >> run >> wait) {
            stats.runS += run / 1e9;
            stats.waitS += wait / 1e9;
        }
        std::ifstream status(task + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
                stats.voluntary += std::strtol(line.c_str() + 24, nullptr, 10);
            } else if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                stats.involuntary += std::strtol(line.c_str() + 27, nullptr, 10);
            }
        }
    }
    return stats;
}

// Reads the integer after `"key":` in a compact server message; -1 when absent.
long Field(std::string_view text, std::string_view key) {
    const auto at = text.find(key);
    if (at == std::string_view::npos) {
        return -1;
    }
    long value = -1;
    const char* begin = text.data() + at + key.size();
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

struct Shared {
    Config config;
    std::vector<std::string> roomIds;                    // by room index, filled by the hosts
    std::unique_ptr<std::atomic<std::int64_t>[]> sentAt; // room * gems + gem: when foundGem left the finder
    std::atomic<int> open{0}, failed{0}, created{0}, joined{0}, started{0}, finished{0}, won{0};
    std::atomic<long> received{0}, sent{0};
    std::atomic<bool> stop{false};
};

// One device: a WebSocket client on its own strand.
class Device : public std::enable_shared_from_this<Device> {
public:
    Device(asio::io_context& ioc, Shared& shared, int room, int index)
        : strand_(asio::make_strand(ioc)), ws_(strand_), timer_(strand_), shared_(shared), room_(room), index_(index),
          rng_(static_cast<unsigned>(room * 1000 + index)) {}

    void Connect(tcp::endpoint endpoint, std::function<void()> done) {
        beast::get_lowest_layer(ws_).async_connect(endpoint, [self = shared_from_this(), done](beast::error_code ec) {
            if (ec) {
                ++self->shared_.failed;
                done();
                return;
            }
            // Small messages both ways: Nagle's delay would add tens of milliseconds to every fan-out.
            beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), ec);
            self->ws_.async_handshake("127.0.0.1", "/", [self, done](beast::error_code hec) {
                if (hec) {
                    ++self->shared_.failed;
                } else {
                    self->ws_.text(true);
                    ++self->shared_.open;
                    self->Read();
                }
                done();
            });
        });
    }
    void Post(std::string text) {
        asio::post(strand_,
                   [self = shared_from_this(), text = std::move(text)]() mutable { self->Send(std::move(text)); });
    }
    void Close() {
        asio::post(strand_, [self = shared_from_this()] {
            beast::error_code ignored;
            self->timer_.cancel();
            beast::get_lowest_layer(self->ws_).socket().close(ignored);
        });
    }
    std::vector<std::int64_t> deliveries;   // ns from the finder's send to this device's receipt, per gemFound
    std::vector<std::size_t> deliveryKeys;  // the room's gem of each delivery
    std::vector<std::int64_t> choiceDelays; // ns from an answer's send to this device's "updateChoices" for it
    int hostedFrom = -1;                    // for a host: its first room index

private:
    void Send(std::string text) {
        if (text.find("\"foundGem\"") != std::string::npos) {
            shared_.sentAt[static_cast<std::size_t>(room_ * shared_.config.gems + Field(text, "\"iaId\":"))] = NowNs();
        }
        outbox_.push_back(std::move(text));
        ++shared_.sent;
        if (outbox_.size() == 1) {
            Write();
        }
    }
    void Write() {
        ws_.async_write(asio::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->outbox_.erase(self->outbox_.begin());
            if (!ec && !self->outbox_.empty()) {
                self->Write();
            }
        });
    }
    void Read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                return;
            }
            const auto data = self->buffer_.cdata();
            self->Handle(std::string_view(static_cast<const char*>(data.data()), data.size()));
            self->buffer_.consume(self->buffer_.size());
            self->Read();
        });
    }
    void Handle(std::string_view text);
    void FindNextGem();

    asio::strand<asio::io_context::executor_type> strand_;
    websocket::stream<beast::tcp_stream> ws_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_;
    std::vector<std::string> outbox_;
    Shared& shared_;
    int room_;
    int index_; // -1 for a host
    std::mt19937 rng_;
    int nextGem_ = 0;
};

std::vector<std::shared_ptr<Device>>* gPupils = nullptr; // every pupil, room by room

void Device::Handle(std::string_view text) {
    ++shared_.received;
    const auto& config = shared_.config;
    if (text.rfind(R"({"type":"gemFound")", 0) == 0) {
        const long gem = Field(text, "\"iaId\":");
        const auto key = static_cast<std::size_t>(room_ * config.gems + gem);
        deliveries.push_back(NowNs() - shared_.sentAt[key]);
        deliveryKeys.push_back(key);
        // Each pupil answers a little later, as a pupil reading the question would.
        auto answer = std::make_shared<asio::steady_timer>(strand_);
        answer->expires_after(std::chrono::milliseconds(50 + rng_() % 400));
        const std::string roomId = shared_.roomIds[static_cast<std::size_t>(room_)];
        const bool right = rng_() % 4 != 0;
        answer->async_wait([self = shared_from_this(), answer, roomId, gem, right](beast::error_code ec) {
            if (!ec) {
                self->Send(R"({"type":"answeredGem","roomId":")" + roomId + R"(","locId":0,"iaId":)" +
                           std::to_string(gem) + R"(,"correct":)" + (right ? "true" : "false") +
                           R"(,"choice":"sent at )" + std::to_string(NowNs()) + R"("})");
            }
        });
    } else if (text.rfind(R"({"type":"updateChoices")", 0) == 0) {
        // The answer's choice carries its send time.
        const long sent = Field(text, "\"choice\":\"sent at ");
        if (sent > 0) {
            choiceDelays.push_back(NowNs() - sent);
        }
    } else if (text.rfind(R"({"type":"roomCreated")", 0) == 0) {
        const auto message = nlohmann::json::parse(text, nullptr, false);
        const int room = hostedFrom + nextGem_++; // hosts count their rooms in nextGem_
        shared_.roomIds[static_cast<std::size_t>(room)] = message.value("roomId", "");
        ++shared_.created;
    } else if (text.rfind(R"({"type":"wsRoomJoined")", 0) == 0) {
        ++shared_.joined;
    } else if (text.rfind(R"({"type":"gameStarted")", 0) == 0) {
        ++shared_.started;
        if (index_ == 0) {
            // The room's first pupil paces the room: one gem found every gap, each by another pupil's device. The
            // rooms' first finds are spread evenly over one gap, as classes that started a little apart would be.
            timer_.expires_after(std::chrono::milliseconds(config.gapMs / 2 + static_cast<long>(room_) * config.gapMs /
                                                                                  std::max(1, config.rooms)));
            timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
                if (!ec) {
                    self->FindNextGem();
                }
            });
        }
    } else if (index_ >= 0 && text.rfind(R"({"type":"gameFinished)", 0) == 0) {
        ++shared_.finished;
        if (text.find("Success") != std::string_view::npos) {
            ++shared_.won;
        }
    }
}

void Device::FindNextGem() {
    if (nextGem_ >= shared_.config.gems || shared_.stop) {
        return;
    }
    const int gem = nextGem_++;
    // The finder is the room's pupil number `gem`, so the finds are spread over the room's devices.
    auto& finder = (*gPupils)[static_cast<std::size_t>(room_ * shared_.config.pupils + gem % shared_.config.pupils)];
    finder->Post(R"({"type":"foundGem","roomId":")" + shared_.roomIds[static_cast<std::size_t>(room_)] +
                 R"(","locId":0,"iaId":)" + std::to_string(gem) + R"(,"activeText":)" + std::to_string(gem) + "}");
    timer_.expires_after(std::chrono::milliseconds(shared_.config.gapMs));
    timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (!ec) {
            self->FindNextGem();
        }
    });
}

bool WaitUntil(const std::function<bool()>& done, Clock::time_point deadline) {
    while (!done()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

double Percentile(std::vector<std::int64_t>& values, double p) {
    if (values.empty()) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return static_cast<double>(values[at]) / 1e6;
}

// Splits the CPUs this process may use: the first `count` for the server, the rest for the devices.
// Server i gets the i-th `count` of our CPUs, the devices the rest.
void SplitCpus(int count, std::vector<cpu_set_t>& servers, cpu_set_t& devices) {
    cpu_set_t all;
    CPU_ZERO(&all);
    CPU_ZERO(&devices);
    for (auto& set : servers) {
        CPU_ZERO(&set);
    }
    sched_getaffinity(0, sizeof all, &all);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            const std::size_t server = count > 0 ? static_cast<std::size_t>(taken++ / count) : servers.size();
            CPU_SET(cpu, server < servers.size() ? &servers[server] : &devices);
        }
    }
}

std::string CpuList(const cpu_set_t& set) {
    std::string list;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set)) {
            list += (list.empty() ? "" : ",") + std::to_string(cpu);
        }
    }
    return list;
}

// The server side: runs until the parent closes the pipe. Writes the port to `out`.
int RunServer(int out, int in, int networkThreads, int batchMs, const std::string& redis) {
    RaiseOpenFiles(65536);
    server::rooms::RoomServerOptions options;
    options.networkThreads = static_cast<std::size_t>(networkThreads);
    if (batchMs >= 0) {
        options.batchDelay = std::chrono::milliseconds(batchMs);
    }
    options.maxConnections = 60000;
    options.maxConnectionsPerAddress = 60000; // every device of this load speaks from 127.0.0.1
    options.limits.maxRooms = 100000;
    options.limits.maxRoomsPerAddress = 100000;
    if (!redis.empty()) {
        std::string error;
        const auto bus = server::rooms::ParseRedisUrl(redis, error);
        options.bus = bus ? server::rooms::MakeRedisBus(*bus, error) : nullptr;
        if (!options.bus) {
            std::fprintf(stderr, "rooms-load: %s\n", error.c_str());
            return 1;
        }
    }
    server::rooms::RoomServer rooms(options);
    if (!rooms.Start("127.0.0.1", 0)) {
        return 1;
    }
    const std::uint16_t port = rooms.Port();
    if (write(out, &port, sizeof(port)) != sizeof(port)) {
        return 1;
    }
    char byte = 0;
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
        if (key == "--redis") {
            config.redis = argv[i + 1];
            continue;
        }
        const int value = std::atoi(argv[i + 1]);
        if (key == "--server-nice") {
            config.serverNice = value;
            continue;
        }
        if (key == "--server-batch-ms") {
            config.serverBatchMs = value;
            continue;
        }
        if (key == "--server-realtime") {
            config.serverRealtime = value;
            continue;
        }
        int* target = key == "--rooms"            ? &config.rooms
                      : key == "--pupils"         ? &config.pupils
                      : key == "--gems"           ? &config.gems
                      : key == "--gap-ms"         ? &config.gapMs
                      : key == "--threads"        ? &config.threads
                      : key == "--server-threads" ? &config.serverThreads
                      : key == "--deadline-s"     ? &config.deadlineS
                      : key == "--server-cpus"    ? &config.serverCpus
                      : key == "--servers"        ? &config.servers
                      : key == "--timeline"       ? &config.timeline
                                                  : nullptr;
        if (target == nullptr || value <= 0) {
            std::fprintf(stderr, "rooms-load: bad option %s\n", key.c_str());
            return 2;
        }
        *target = value;
    }
    config.pupils = std::min(config.pupils, 60);
    config.servers = std::min(config.servers, 16);
    if (config.servers > 1 && config.redis.empty()) {
        std::fprintf(stderr, "rooms-load: --servers needs --redis redis://HOST:PORT\n");
        return 2;
    }
    // Fork before any thread exists; the children are the servers.
    int toChild[2];
    if (pipe(toChild) != 0) {
        return 1;
    }
    std::vector<cpu_set_t> serverSets(static_cast<std::size_t>(config.servers));
    cpu_set_t deviceSet;
    SplitCpus(config.serverCpus, serverSets, deviceSet);
    std::vector<pid_t> children;
    std::vector<std::uint16_t> ports;
    for (int s = 0; s < config.servers; ++s) {
        int toParent[2];
        if (pipe(toParent) != 0) {
            return 1;
        }
        const pid_t started = fork();
        if (started == 0) {
            close(toParent[0]);
            close(toChild[1]);
            // Pinned before the server starts, so that its default of network threads sees these CPUs only.
            if (config.serverCpus > 0) {
                sched_setaffinity(0, sizeof(cpu_set_t), &serverSets[static_cast<std::size_t>(s)]);
            }
            if (config.serverNice != 0 && setpriority(PRIO_PROCESS, 0, config.serverNice) != 0) {
                std::fprintf(stderr, "rooms-load: cannot set the server's nice value to %d\n", config.serverNice);
            }
            // On a machine shared with other work: the server's CPUs behave as if they were a machine of their own.
            sched_param realtime{};
            realtime.sched_priority = 1;
            if (config.serverRealtime != 0 && sched_setscheduler(0, SCHED_FIFO, &realtime) != 0) {
                std::fprintf(stderr, "rooms-load: cannot make the server's threads real-time ones\n");
            }
            _exit(RunServer(toParent[1], toChild[0], config.serverThreads, config.serverBatchMs, config.redis));
        }
        close(toParent[1]);
        std::uint16_t port = 0;
        if (read(toParent[0], &port, sizeof(port)) != sizeof(port)) {
            std::fprintf(stderr, "rooms-load: a server did not start\n");
            return 1;
        }
        close(toParent[0]);
        children.push_back(started);
        ports.push_back(port);
        if (config.serverCpus > 0) {
            std::printf("rooms-load: server %d on CPUs %s\n", s + 1,
                        CpuList(serverSets[static_cast<std::size_t>(s)]).c_str());
        }
    }
    if (config.serverCpus > 0) {
        sched_setaffinity(0, sizeof deviceSet, &deviceSet);
        std::printf("rooms-load: devices on CPUs %s\n", CpuList(deviceSet).c_str());
    }
    close(toChild[0]);
    // The servers together: memory and CPU are their sums.
    const auto rssAll = [&children] {
        long sum = 0;
        for (const pid_t c : children) {
            sum += RssKiB(c);
        }
        return sum;
    };
    const auto statsAll = [&children] {
        ThreadStats sum;
        for (const pid_t c : children) {
            const ThreadStats one = ReadThreadStats(c);
            sum.runS += one.runS;
            sum.waitS += one.waitS;
            sum.voluntary += one.voluntary;
            sum.involuntary += one.involuntary;
        }
        return sum;
    };
    const auto peakAll = [&children] {
        long sum = 0;
        for (const pid_t c : children) {
            sum += PeakRssKiB(c);
        }
        return sum;
    };
    const auto cpuAll = [&children] {
        double sum = 0;
        for (const pid_t c : children) {
            sum += CpuSeconds(c);
        }
        return sum;
    };
    const int hosts = (config.rooms + config.roomsPerHost - 1) / config.roomsPerHost;
    const int pupilCount = config.rooms * config.pupils;
    RaiseOpenFiles(static_cast<rlim_t>(pupilCount + hosts + 1024));
    const auto deadline = Clock::now() + std::chrono::seconds(config.deadlineS);

    Shared shared;
    shared.config = config;
    shared.roomIds.resize(static_cast<std::size_t>(config.rooms));
    shared.sentAt = std::make_unique<std::atomic<std::int64_t>[]>(static_cast<std::size_t>(config.rooms * config.gems));
    asio::io_context ioc;
    auto work = asio::make_work_guard(ioc);
    std::vector<std::thread> threads;
    for (int i = 0; i < config.threads; ++i) {
        threads.emplace_back([&ioc] { ioc.run(); });
    }
    const long rssStart = rssAll();

    std::vector<std::shared_ptr<Device>> hostDevices;
    std::vector<std::shared_ptr<Device>> pupils;
    gPupils = &pupils;
    for (int h = 0; h < hosts; ++h) {
        hostDevices.push_back(std::make_shared<Device>(ioc, shared, 0, -1));
        hostDevices.back()->hostedFrom = h * config.roomsPerHost;
    }
    for (int p = 0; p < pupilCount; ++p) {
        pupils.push_back(std::make_shared<Device>(ioc, shared, p / config.pupils, p % config.pupils));
    }
    // Connect with at most 256 handshakes in flight, so that the listen backlog never overflows.
    // Dealt out over the servers in turn: most rooms have players on every server.
    std::vector<tcp::endpoint> endpoints;
    for (const std::uint16_t port : ports) {
        endpoints.emplace_back(asio::ip::make_address("127.0.0.1"), port);
    }
    std::atomic<int> inFlight{0};
    std::vector<std::shared_ptr<Device>> all = hostDevices;
    all.insert(all.end(), pupils.begin(), pupils.end());
    const auto connectStart = Clock::now();
    for (std::size_t d = 0; d < all.size(); ++d) {
        while (inFlight.load() >= 256 && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ++inFlight;
        all[d]->Connect(endpoints[d % endpoints.size()], [&inFlight] { --inFlight; });
    }
    const int total = static_cast<int>(all.size());
    bool ok = WaitUntil([&] { return shared.open + shared.failed >= total; }, deadline) && shared.failed == 0;
    const double connectS = std::chrono::duration<double>(Clock::now() - connectStart).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let the server settle its buffers
    const long rssConnected = rssAll();

    // Rooms, then every pupil joins its room.
    for (int h = 0; ok && h < hosts; ++h) {
        for (int r = h * config.roomsPerHost; r < std::min(config.rooms, (h + 1) * config.roomsPerHost); ++r) {
            nlohmann::json gems = nlohmann::json::array();
            for (int g = 0; g < config.gems; ++g) {
                gems.push_back({{"id", g}, {"locationId", 0}, {"gemInteractibleAreaId", g}});
            }
            hostDevices[static_cast<std::size_t>(h)]->Post(nlohmann::json{
                {"type", "createRoom"},
                {"roomName", "LOAD"},
                {"modInfoJson", R"({"mod":{}})"},
                {"modCode", "LOAD"},
                {"maxPlayers", config.pupils},
                {"modTimer", 30},
                {"modTimerActivator", false},
                {"gemForWSList", gems}}.dump());
        }
    }
    ok = ok && WaitUntil([&] { return shared.created >= config.rooms; }, deadline);
    for (int p = 0; ok && p < pupilCount; ++p) {
        pupils[static_cast<std::size_t>(p)]->Post(
            R"({"type":"joinRoom","roomId":")" + shared.roomIds[static_cast<std::size_t>(p / config.pupils)] +
            R"(","currentUpperBodyIndex":1,"currentHairIndex":2,"currentBackHairIndex":0,"currentExpressionIndex":1,)"
            R"("currentGlassesIndex":0,"currentTrousersIndex":3,"currentShoesIndex":1})");
    }
    ok = ok && WaitUntil([&] { return shared.joined >= pupilCount; }, deadline);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long rssJoined = rssAll();

    // Play: every room starts, gems are found one per gap, every pupil answers every gem.
    const long receivedBefore = shared.received;
    const long sentBefore = shared.sent;
    const auto playStart = Clock::now();
    const double cpuBefore = cpuAll();
    const double ownCpuBefore = CpuSeconds(getpid());
    const ThreadStats statsBefore = statsAll();
    for (int h = 0; ok && h < hosts; ++h) {
        for (int r = h * config.roomsPerHost; r < std::min(config.rooms, (h + 1) * config.roomsPerHost); ++r) {
            hostDevices[static_cast<std::size_t>(h)]->Post(R"({"type":"startGame","roomId":")" +
                                                           shared.roomIds[static_cast<std::size_t>(r)] + "\"}");
        }
    }
    ok = ok && WaitUntil([&] { return shared.finished >= pupilCount; }, deadline);
    const double playS = std::chrono::duration<double>(Clock::now() - playStart).count();
    const long messages = (shared.received - receivedBefore) + (shared.sent - sentBefore);
    const long rssPlayed = rssAll();
    const double serverCpu = cpuAll() - cpuBefore;
    const double ownCpu = CpuSeconds(getpid()) - ownCpuBefore;
    const ThreadStats statsAfter = statsAll();
    const long rssPeak = peakAll();
    shared.stop = true;

    for (auto& device : all) {
        device->Close();
    }
    work.reset();
    for (auto& t : threads) {
        t.join();
    }
    close(toChild[1]);
    for (const pid_t c : children) {
        int status = 0;
        waitpid(c, &status, 0);
    }

    std::vector<std::int64_t> deliveries;
    std::vector<std::int64_t> choiceDelays;
    // The first and the last receipt of each fan-out: the first shows the way in, the spread the way out.
    std::vector<std::int64_t> first(static_cast<std::size_t>(config.rooms * config.gems), INT64_MAX);
    std::vector<std::int64_t> last(static_cast<std::size_t>(config.rooms * config.gems), 0);
    for (const auto& pupil : pupils) {
        deliveries.insert(deliveries.end(), pupil->deliveries.begin(), pupil->deliveries.end());
        choiceDelays.insert(choiceDelays.end(), pupil->choiceDelays.begin(), pupil->choiceDelays.end());
        for (std::size_t i = 0; i < pupil->deliveries.size(); ++i) {
            first[pupil->deliveryKeys[i]] = std::min(first[pupil->deliveryKeys[i]], pupil->deliveries[i]);
            last[pupil->deliveryKeys[i]] = std::max(last[pupil->deliveryKeys[i]], pupil->deliveries[i]);
        }
    }
    first.erase(std::remove(first.begin(), first.end(), INT64_MAX), first.end());
    const int connections = total;
    std::ifstream loadavg("/proc/loadavg");
    std::string load;
    std::getline(loadavg, load);
    std::printf("rooms-load: machine load average %s (on %u hardware threads)\n", load.substr(0, 14).c_str(),
                std::thread::hardware_concurrency());
    std::printf("rooms-load: %d rooms x %d pupils (+%d teachers) = %d connections, %d gems a room, a gem every %d ms\n",
                config.rooms, config.pupils, hosts, connections, config.gems, config.gapMs);
    std::printf("  servers: %d%s\n", config.servers, config.servers > 1 ? " sharing their rooms over Redis" : "");
    std::printf("  server network threads: %s; device threads: %d; server nice %d%s\n",
                config.serverThreads == 0 ? "its default" : std::to_string(config.serverThreads).c_str(),
                config.threads, config.serverNice, config.serverRealtime != 0 ? ", real-time" : "");
    std::printf("  connected in %.2f s; failed connections %d; rooms finished %d (won %d) of %d\n", connectS,
                shared.failed.load(), shared.finished.load() / std::max(1, config.pupils),
                shared.won.load() / std::max(1, config.pupils), config.rooms);
    std::printf("  play: %.2f s, %ld messages (sent and received), %.0f messages/s\n", playS, messages,
                static_cast<double>(messages) / std::max(playS, 1e-9));
    std::printf("  CPU during play: server %.2f s (%.0f%% of one core), devices %.2f s\n", serverCpu,
                100.0 * serverCpu / playS, ownCpu);
    const double perMessage = 1.0 / static_cast<double>(std::max(1L, messages));
    std::printf("  server threads waited %.2f s for a CPU taken by other work; context switches per message: %.4f "
                "asked for, %.4f forced\n",
                statsAfter.waitS - statsBefore.waitS,
                static_cast<double>(statsAfter.voluntary - statsBefore.voluntary) * perMessage,
                static_cast<double>(statsAfter.involuntary - statsBefore.involuntary) * perMessage);
    std::printf("  gemFound fan-out (send to each receipt, %zu receipts): p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
                deliveries.size(), Percentile(deliveries, 0.50), Percentile(deliveries, 0.99),
                Percentile(deliveries, 1.0));
    std::printf("  per fan-out: first receipt p50 %.3f ms, p99 %.3f ms; last receipt p50 %.3f ms, p99 %.3f ms\n",
                Percentile(first, 0.5), Percentile(first, 0.99), Percentile(last, 0.5), Percentile(last, 0.99));
    std::printf("  updateChoices (an answer's send to each other pupil's receipt, %zu receipts): p50 %.3f ms, p99 %.3f "
                "ms, max %.3f ms\n",
                choiceDelays.size(), Percentile(choiceDelays, 0.50), Percentile(choiceDelays, 0.99),
                Percentile(choiceDelays, 1.0));
    if (config.timeline != 0) {
        // Receipts by the half second of play their gem was sent in: a stall shows as one slot's p99.
        std::int64_t origin = INT64_MAX;
        for (std::size_t key = 0; key < static_cast<std::size_t>(config.rooms * config.gems); ++key) {
            if (shared.sentAt[key] > 0) {
                origin = std::min<std::int64_t>(origin, shared.sentAt[key]);
            }
        }
        std::vector<std::vector<std::int64_t>> slots;
        for (const auto& pupil : pupils) {
            for (std::size_t i = 0; i < pupil->deliveries.size(); ++i) {
                const auto slot =
                    static_cast<std::size_t>((shared.sentAt[pupil->deliveryKeys[i]] - origin) / 500000000);
                if (slot >= slots.size()) {
                    slots.resize(slot + 1);
                }
                slots[slot].push_back(pupil->deliveries[i]);
            }
        }
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (!slots[slot].empty()) {
                std::printf("  at %4.1f s: %5zu receipts, p50 %7.3f ms, p99 %7.3f ms\n",
                            0.5 * static_cast<double>(slot), slots[slot].size(), Percentile(slots[slot], 0.5),
                            Percentile(slots[slot], 0.99));
            }
        }
    }
    std::printf("  server RSS: %ld KiB at start, %ld KiB connected, %ld KiB joined, %ld KiB after play, peak %ld KiB\n",
                rssStart, rssConnected, rssJoined, rssPlayed, rssPeak);
    std::printf("  per idle connection: %.0f bytes connected, %.0f bytes joined (user space, beyond the kernel's)\n",
                1024.0 * static_cast<double>(rssConnected - rssStart) / connections,
                1024.0 * static_cast<double>(rssJoined - rssStart) / connections);
    if (!ok) {
        std::printf("  NOT COMPLETE: the deadline of %d s passed or connections failed\n", config.deadlineS);
        return 1;
    }
    return 0;
}
