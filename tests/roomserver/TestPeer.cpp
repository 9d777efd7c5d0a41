/*
 * Turns a callback-driven WebSocket client into something a test can read step by step. The
 * callbacks store what arrives in flags and queues, and WaitFor pumps the client's dispatch queue
 * until a condition on that state holds or the bound runs out. Next takes the oldest stored text
 * and parses it; Expect and Drain build on Next.
 */
#include "tests/roomserver/TestPeer.h"

#include <gtest/gtest.h>

#include <thread>

namespace testsupport {

TestPeer::TestPeer(std::uint16_t port, platform::WebSocketOptions options)
    : TestPeer("ws://127.0.0.1:" + std::to_string(port) + "/", std::move(options)) {}

TestPeer::TestPeer(const std::string& url, platform::WebSocketOptions options) : client(url, std::move(options)) {
    // The callbacks capture this, so the peer must stay at its address while the client lives.
    // They are set before Connect() so that no event finds them empty.
    client.OnOpen = [this] { opened = true; };
    client.OnMessage = [this](const std::string& text) { messages.push_back(text); };
    client.OnError = [this](const std::string& text) { errors.push_back(text); };
    client.OnClose = [this] { closed = true; };
    client.Connect();
}

void TestPeer::Pump() {
    client.DispatchMessageQueue();
}

bool TestPeer::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        // Pumping comes before both checks, so even a zero bound gets one dispatch and one look at
        // the condition.
        Pump();
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::yield();
    }
}

bool TestPeer::WaitOpen(std::chrono::milliseconds bound) {
    // A close also ends the wait, so a refused connection returns early.
    WaitFor([this] { return opened || closed; }, bound);
    return opened && !closed;
}

bool TestPeer::WaitClosed(std::chrono::milliseconds bound) {
    return WaitFor([this] { return closed; }, bound);
}

void TestPeer::Send(const nlohmann::ordered_json& message) {
    client.Send(message.dump());
}

void TestPeer::SendText(std::string text) {
    client.Send(std::move(text));
}

std::optional<nlohmann::json> TestPeer::Next(std::chrono::milliseconds bound) {
    for (;;) {
        // Each skipped status starts a new bound, so the whole call may take longer than one.
        if (!WaitFor([this] { return !messages.empty(); }, bound)) {
            return std::nullopt;
        }
        // Exceptions are off: malformed text comes back as a discarded value, not as nullopt.
        auto parsed = nlohmann::json::parse(messages.front(), nullptr, false);
        messages.pop_front();
        // The teacher's "roomStatus" follows every change; a test that reads the protocol's flow skips it.
        if (skipStatus && parsed.is_object() && parsed.value("type", "") == "roomStatus") {
            lastStatus = parsed;
            continue;
        }
        return parsed;
    }
}

nlohmann::json TestPeer::Expect(const std::string& type, std::chrono::milliseconds bound) {
    const auto message = Next(bound);
    if (!message) {
        ADD_FAILURE() << "no message, expected " << type;
        return nlohmann::json::object();
    }
    if (!message->is_object() || message->value("type", "") != type) {
        ADD_FAILURE() << "expected " << type << ", got " << message->dump();
        return nlohmann::json::object();
    }
    return *message;
}

std::vector<nlohmann::json> TestPeer::Drain(std::chrono::milliseconds bound) {
    // Next() still filters here: with skipStatus set, statuses are left out of the result and the
    // last one is in lastStatus.
    Send({{"type", "checkRoom"}, {"roomCode", "barrier"}});
    std::vector<nlohmann::json> before;
    for (;;) {
        const auto message = Next(bound);
        if (!message) {
            ADD_FAILURE() << "the barrier was not answered";
            return before;
        }
        if (message->value("type", "") == "roomNotFound" && message->value("roomId", "") == "barrier") {
            return before;
        }
        before.push_back(*message);
    }
}

} // namespace testsupport
