#pragma once
// A device for the tests: a WebSocket client to 127.0.0.1 whose messages are read as JSON, with bounded waits.

#include "platform/WebSocketClient.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class TestPeer {
public:
    explicit TestPeer(std::uint16_t port, platform::WebSocketOptions options = {});
    explicit TestPeer(const std::string& url, platform::WebSocketOptions options = {});

    // Waits for "opened" (true) or a close (false), within the bound.
    bool WaitOpen(std::chrono::milliseconds bound = std::chrono::seconds(5));
    bool WaitClosed(std::chrono::milliseconds bound = std::chrono::seconds(5));
    void Send(const nlohmann::ordered_json& message);
    void SendText(std::string text);
    // The next message received, or nullopt when none comes within the bound.
    std::optional<nlohmann::json> Next(std::chrono::milliseconds bound = std::chrono::seconds(5));
    // The next message, which must have this type; an empty object (and a test failure) otherwise.
    nlohmann::json Expect(const std::string& type, std::chrono::milliseconds bound = std::chrono::seconds(5));
    // Sends "checkRoom" for an id no room has and returns every message that came before its answer: the server
    // handles a connection's messages in order, so this shows what reached the peer up to now.
    std::vector<nlohmann::json> Drain(std::chrono::milliseconds bound = std::chrono::seconds(5));

    void Pump();
    bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound);

    platform::WebSocketClient client;
    bool skipStatus = true; // Next() skips the teacher's "roomStatus" messages and keeps the last one here
    nlohmann::json lastStatus;
    std::deque<std::string> messages;
    std::vector<std::string> errors;
    bool opened = false;
    bool closed = false;
};

} // namespace testsupport
