#pragma once
// A PostgreSQL server of a test's own (initdb and pg_ctl in a temporary folder, on a free port of 127.0.0.1; as the
// postgres user when run as root), the fixture that skips with a message where it cannot start, and larkmoor-server
// processes started on it.

#include "tests/lrs/LrsFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <netinet/in.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace lrstest {

inline int FreePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(socket);
    return ntohs(address.sin_port);
}

// initdb and pg_ctl refuse root: as root they run as the postgres user.
class TestPostgres {
public:
    bool Start(std::string& problem) {
        std::string bin;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error_)) {
            if (std::filesystem::exists(entry.path() / "bin" / "initdb")) {
                bin = (entry.path() / "bin").string();
            }
        }
        if (bin.empty()) {
            problem = "PostgreSQL is not installed";
            return false;
        }
        char pattern[] = "/tmp/lrs-pg-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            problem = "no temporary folder";
            return false;
        }
        folder_ = pattern;
        as_ = ::geteuid() == 0 ? "runuser -u postgres -- " : "";
        if (::geteuid() == 0 && std::system(("chown postgres " + folder_).c_str()) != 0) {
            problem = "no postgres user to run PostgreSQL as";
            return false;
        }
        port_ = FreePort();
        pgCtl_ = bin + "/pg_ctl";
        const std::string quiet = " >" + folder_ + "/setup.log 2>&1";
        if (std::system((as_ + bin + "/initdb -D " + folder_ + "/data -A trust -U lrs" + quiet).c_str()) != 0) {
            problem = "initdb failed";
            return false;
        }
        // A short deadlock timeout: a test that makes transactions wait for each other learns it quickly.
        startCommand_ = as_ + pgCtl_ + " -D " + folder_ + "/data -w -l " + folder_ + "/log -o \"-k " + folder_ +
                        " -p " + std::to_string(port_) +
                        " -c listen_addresses=127.0.0.1 -c fsync=off -c deadlock_timeout=100ms\" start" + quiet;
        if (std::system(startCommand_.c_str()) != 0) {
            problem = "PostgreSQL did not start";
            return false;
        }
        started_ = true;
        if (std::system(
                (as_ + bin + "/createdb -h 127.0.0.1 -p " + std::to_string(port_) + " -U lrs lrs" + quiet).c_str()) !=
            0) {
            problem = "createdb failed";
            return false;
        }
        return true;
    }
    // Stops the server as a restart by an administrator does (its clients' connections end), and starts it again
    // on the same port and data.
    bool Stop() {
        const bool stopped =
            std::system((as_ + pgCtl_ + " -D " + folder_ + "/data -w -m fast stop >/dev/null 2>&1").c_str()) == 0;
        started_ = !stopped;
        return stopped;
    }
    bool StartAgain() {
        started_ = true; // stopped at the end even when pg_ctl gave up half-way
        return std::system(startCommand_.c_str()) == 0;
    }
    ~TestPostgres() {
        if (started_) {
            std::system((as_ + pgCtl_ + " -D " + folder_ + "/data -m immediate stop >/dev/null 2>&1").c_str());
        }
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_, error_);
        }
    }
    std::string Uri() const { return "postgresql://lrs@127.0.0.1:" + std::to_string(port_) + "/lrs"; }

private:
    std::string folder_;
    std::string as_;
    std::string pgCtl_;
    std::string startCommand_;
    int port_ = 0;
    bool started_ = false;
    std::error_code error_;
};

class PostgresStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        if (!postgres_.Start(problem)) {
            GTEST_SKIP() << problem << ": the PostgreSQL store is not tested here";
        }
    }
    TestPostgres postgres_;
};

struct ServerProcess {
    pid_t pid = -1;
    int port = 0;                     // the LRS
    std::map<std::string, int> ports; // by service name, from the ready line
};

// larkmoor-server on the database `uri` with every port free; `port` stays 0 when it did not become ready.
inline ServerProcess StartServer(const std::string& dataFolder, const std::string& uri,
                                 const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {LARKMOOR_SERVER_EXE,
                                     "--data",
                                     dataFolder,
                                     "--lrs-user",
                                     USER,
                                     "--lrs-key",
                                     KEY,
                                     "--store",
                                     uri,
                                     "--lrs-port",
                                     "0",
                                     "--modules-port",
                                     "0",
                                     "--rooms-port",
                                     "0",
                                     "--web-port",
                                     "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int output[2];
    if (::pipe(output) != 0) {
        return {};
    }
    ServerProcess server;
    server.pid = ::fork();
    if (server.pid == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::execv(LARKMOOR_SERVER_EXE, argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    FILE* stream = ::fdopen(output[0], "r");
    char buffer[512];
    // The ready line names the bound ports ("Server: ready LRS=N Modules=N ..."); lines before it are the store's.
    while (std::fgets(buffer, sizeof buffer, stream) != nullptr) {
        const std::string line = buffer;
        if (line.find("Server: ready") == std::string::npos) {
            continue;
        }
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            if (const auto equals = word.find('='); equals != std::string::npos) {
                server.ports[word.substr(0, equals)] = std::atoi(word.c_str() + equals + 1);
            }
        }
        server.port = server.ports["LRS"];
        break;
    }
    std::fclose(stream);
    return server;
}

inline void StopServer(const ServerProcess& server) {
    if (server.pid > 0) {
        ::kill(server.pid, SIGTERM);
        int status = 0;
        ::waitpid(server.pid, &status, 0);
    }
}

} // namespace lrstest
