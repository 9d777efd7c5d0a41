/*
 * Runs the real server executable as a child process and plays one short session against it. The
 * child gets a temporary data folder and port 0 for its services, and the first line it prints
 * tells the test which ports were taken. With those ports the test looks up a module over HTTP,
 * opens a room with the answer and has a second peer join it. Whatever the lookup and join gave,
 * SIGTERM must then end the child with exit code 0.
 */
#include "platform/HttpClient.h"
#include "tests/roomserver/TestPeer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using nlohmann::json;
using testsupport::TestPeer;

namespace {

// The port a service reports in the ready line, e.g. "Modules=40123"; 0 when it is not there.
int PortIn(const std::string& line, const std::string& name) {
    const auto at = line.find(name + "=");
    // In "Modules=40123" the match is at 0, so 0 + 7 + 1 points at the 4; atoi stops at the first
    // character that is not a digit.
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + name.size() + 1);
}

// The teacher's lookup finds the demo module, which a room then carries to a pupil. Its own function, so that a
// failed assertion returns here and the server is still stopped.
void LookUpAndJoin(int modulesPort, int roomsPort) {
    platform::HttpRequest lookup;
    lookup.method = "PUT";
    lookup.url = "http://127.0.0.1:" + std::to_string(modulesPort) + "/play-mod/DEMO";
    lookup.headers = {{"Content-Type", "application/json"}};
    lookup.timeoutMs = 5000;
    const auto found = platform::HttpClient::SendSync(lookup);
    ASSERT_EQ(found.status, 200);
    const auto answer = json::parse(found.body);

    TestPeer teacher(static_cast<std::uint16_t>(roomsPort));
    TestPeer pupil(static_cast<std::uint16_t>(roomsPort));
    ASSERT_TRUE(teacher.WaitOpen());
    ASSERT_TRUE(pupil.WaitOpen());
    teacher.Send({{"type", "createRoom"},
                  {"roomName", "DEMO"},
                  {"modInfoJson", found.body},
                  {"modCode", "DEMO"},
                  {"maxPlayers", answer["mod"]["number_of_players"]},
                  {"modTimer", answer["mod"]["mod_timer_time"]},
                  {"modTimerActivator", answer["mod"]["mod_timer_active"]},
                  {"gemForWSList", json::array()}});
    const std::string room = teacher.Expect("roomCreated").value("roomId", "");
    pupil.Send({{"type", "joinRoom"}, {"roomId", room}});
    pupil.Expect("roomJoined");
    // The lookup's body went into the room as a string, not as parsed JSON, so the pupil must get
    // back exactly the same text.
    EXPECT_EQ(pupil.Expect("wsRoomJoined").value("modInfoJson", ""), found.body);
}

TEST(ServerProcessTest, TheLookupAndARoomThroughLarkmoorServer) {
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/larkmoor-server-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::execl(LARKMOOR_SERVER_EXE, LARKMOOR_SERVER_EXE, "--data", folder.c_str(), "--lrs-port", "0", "--modules-port",
                "0", "--rooms-port", "0", "--web-port", "0", "--lrs-user", "u", "--lrs-key", "k",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    FILE* stream = ::fdopen(output[0], "r");
    char buffer[256] = {};
    // Blocks until the child prints a line. If it exits without one, the pipe ends, the line stays
    // empty and both ports come out as 0.
    const std::string ready = std::fgets(buffer, sizeof buffer, stream) != nullptr ? buffer : "";
    const int modulesPort = PortIn(ready, "Modules");
    const int roomsPort = PortIn(ready, "Rooms");
    EXPECT_GT(modulesPort, 0) << ready;
    EXPECT_GT(roomsPort, 0) << ready;

    if (modulesPort > 0 && roomsPort > 0) {
        LookUpAndJoin(modulesPort, roomsPort);
    }

    EXPECT_EQ(::kill(child, SIGTERM), 0);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pid_t done = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs and its pid once it has ended.
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        ADD_FAILURE() << "the server did not stop on SIGTERM";
    } else {
        // A child killed by the signal itself fails here: it has to catch SIGTERM and exit
        // normally.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::fclose(stream);
    std::filesystem::remove_all(folder);
}

} // namespace
