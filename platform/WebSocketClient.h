#pragma once
// A WebSocket client for ws:// and wss:// URLs: a worker thread connects, sends and reads; the frame loop
// calls DispatchMessageQueue() once per frame, which runs the callbacks for everything that happened since.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class WebSocketState {
    Connecting, // Connect() was called, the handshake has not finished
    Open,
    Closing, // Close() was called, the close handshake has not finished
    Closed   // never connected, closed, or failed
};

struct WebSocketOptions {
    std::string caFile;                     // extra trust anchor (PEM) for wss://; empty: system store only
    int connectTimeoutMs = 10000;           // name lookup, TCP, TLS and WebSocket handshake together
    int closeTimeoutMs = 1000;              // how long the destructor waits for the close handshake
    std::size_t maxMessageBytes = 16 << 20; // a larger incoming message fails the connection
};

class WebSocketClient {
public:
    explicit WebSocketClient(std::string url, WebSocketOptions options = {});
    ~WebSocketClient(); // closes the connection and joins the worker within closeTimeoutMs
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Run on the thread that calls DispatchMessageQueue(), in the order the events happened.
    std::function<void()> OnOpen;
    std::function<void(const std::string& text)> OnMessage;
    std::function<void(const std::string& errorText)> OnError;
    std::function<void()> OnClose;

    // Starts connecting and returns at once. A bad URL is reported as an error and a close at the next dispatch.
    void Connect();
    // Queues one text message; dropped unless the state is Open.
    void Send(std::string text);
    // Starts the close handshake; OnClose follows at a later dispatch.
    void Close();
    // The state as of the last dispatch, so it agrees with the callbacks already run.
    WebSocketState GetState() const { return state_; }
    // Runs the callbacks of every event queued by the worker since the last call.
    void DispatchMessageQueue();

    const std::string& Url() const { return url_; }

private:
    struct Worker;
    std::string url_;
    WebSocketOptions options_;
    WebSocketState state_ = WebSocketState::Closed;
    std::unique_ptr<Worker> worker_;
};

} // namespace platform
