// The WebSocket client of the browser build: the same interface as the desktop's (platform/WebSocketClient.h), on
// the browser's WebSocket (emscripten/websocket.h). The browser's callbacks only queue what happened; the frame's
// DispatchMessageQueue() runs the client's callbacks, in order, as on the desktop.

#include "platform/WebSocketClient.h"
#include "platform/web/JsBridge.h"
#include "platform/web/Redirect.h"

#include <emscripten/websocket.h>
#include <utility>
#include <vector>

namespace platform {

// Everything the browser's callbacks touch lives here, apart from the client, so that they change
// neither state_ nor the client's callbacks. They hold this object's plain address as their data
// pointer, so the socket must be released before the worker goes.
struct WebSocketClient::Worker {
    enum class Kind { Open, Message, Error, Close };
    struct Event {
        Kind kind;
        std::string text;
    };
    EMSCRIPTEN_WEBSOCKET_T socket = 0;
    std::vector<Event> events;
    // Once set, Queue() drops whatever comes later, so Close is the last event and is delivered
    // once, even when Fail() and the browser both report the end.
    bool closeQueued = false;
    double connectDeadline = 0;
    std::size_t maxMessageBytes = 0;

    void Queue(Kind kind, std::string text = {}) {
        if (closeQueued)
            return;
        if (kind == Kind::Close)
            closeQueued = true;
        events.push_back({kind, std::move(text)});
    }
    // Error goes before Close so that the client hears the reason first. Works without a socket
    // too, as Connect() uses it before one exists.
    void Fail(const std::string& text) {
        Queue(Kind::Error, text);
        Queue(Kind::Close);
        Release();
    }
    void Release() {
        // The handle is set back to 0, so a second call, such as the destructor's after Fail(),
        // does nothing. 1000 is the protocol's code for a normal closure.
        if (socket > 0) {
            emscripten_websocket_close(socket, 1000, "");
            emscripten_websocket_delete(socket);
            socket = 0;
        }
    }

    static EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* data) {
        static_cast<Worker*>(data)->Queue(Kind::Open);
        return EM_TRUE;
    }
    static EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void* data) {
        auto* worker = static_cast<Worker*>(data);
        if (!event->isText)
            return EM_TRUE; // the room protocol is text only
        // The extra 1 is room for the terminating NUL: with a limit of 1000, a text of 1000 bytes
        // arrives as 1001 and passes, while 1002 ends the connection.
        if (event->numBytes > worker->maxMessageBytes + 1) {
            worker->Fail("message larger than " + std::to_string(worker->maxMessageBytes) + " bytes");
            return EM_TRUE;
        }
        // A text message arrives with its terminating NUL counted.
        std::size_t size = event->numBytes;
        if (size > 0 && event->data[size - 1] == 0)
            --size;
        worker->Queue(Kind::Message, std::string(reinterpret_cast<const char*>(event->data), size));
        return EM_TRUE;
    }
    static EM_BOOL OnError(int, const EmscriptenWebSocketErrorEvent*, void* data) {
        static_cast<Worker*>(data)->Queue(Kind::Error, "the WebSocket connection failed");
        return EM_TRUE;
    }
    static EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent*, void* data) {
        auto* worker = static_cast<Worker*>(data);
        worker->Queue(Kind::Close);
        worker->Release();
        return EM_TRUE;
    }
};

WebSocketClient::WebSocketClient(std::string url, WebSocketOptions options)
    : url_(std::move(url)), options_(std::move(options)) {}

WebSocketClient::~WebSocketClient() {
    if (worker_)
        worker_->Release();
}

void WebSocketClient::Connect() {
    // A client connects once: worker_ stays set after a failure or a close, so a later call
    // returns here.
    if (worker_)
        return;
    worker_ = std::make_unique<Worker>();
    worker_->maxMessageBytes = options_.maxMessageBytes;
    state_ = WebSocketState::Connecting;
    if (url_.rfind("ws://", 0) != 0 && url_.rfind("wss://", 0) != 0) {
        // state_ stays Connecting for now; the next DispatchMessageQueue() delivers the error and
        // then sets Closed.
        worker_->Fail("invalid WebSocket URL");
        return;
    }
    if (!emscripten_websocket_is_supported()) {
        worker_->Fail("this browser has no WebSocket");
        return;
    }
    // Must stay alive until the socket is created, because the attributes hold only a pointer to
    // its characters.
    const std::string target = web::RedirectedUrl(url_);
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = target.c_str();
    attributes.protocols = nullptr;
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    if (socket <= 0) {
        worker_->Fail("invalid WebSocket URL");
        return;
    }
    Worker* worker = worker_.get();
    worker->socket = socket;
    // In milliseconds, on the clock that DispatchMessageQueue() compares with: a start at 5000
    // with a timeout of 10000 gives 15000.
    worker->connectDeadline = lm_now_ms() + options_.connectTimeoutMs;
    // Setting these after creation loses no event, since the browser delivers events only once
    // this code has returned to it.
    emscripten_websocket_set_onopen_callback(socket, worker, Worker::OnOpen);
    emscripten_websocket_set_onmessage_callback(socket, worker, Worker::OnMessage);
    emscripten_websocket_set_onerror_callback(socket, worker, Worker::OnError);
    emscripten_websocket_set_onclose_callback(socket, worker, Worker::OnClose);
}

void WebSocketClient::Send(std::string text) {
    // Text sent before the connection is open is dropped, not kept for later.
    if (!worker_ || state_ != WebSocketState::Open || worker_->socket <= 0)
        return;
    emscripten_websocket_send_utf8_text(worker_->socket, text.c_str());
}

void WebSocketClient::Close() {
    if (!worker_ || state_ == WebSocketState::Closed || state_ == WebSocketState::Closing)
        return;
    // The handle is kept, so the browser's close event can still arrive, queue Close and lead to
    // Closed.
    state_ = WebSocketState::Closing;
    if (worker_->socket > 0)
        emscripten_websocket_close(worker_->socket, 1000, "");
}

void WebSocketClient::DispatchMessageQueue() {
    if (!worker_)
        return;
    // The events must be empty: an Open that has arrived but not been dispatched yet counts as
    // connected, however late this call comes.
    if (state_ == WebSocketState::Connecting && worker_->socket > 0 && worker_->events.empty() &&
        lm_now_ms() > worker_->connectDeadline)
        worker_->Fail("the WebSocket connection timed out");
    std::vector<Worker::Event> batch;
    // The callbacks run on a separate batch, so an event queued while they run waits for the next
    // call and cannot disturb this loop.
    batch.swap(worker_->events);
    for (auto& event : batch) {
        switch (event.kind) {
        case Worker::Kind::Open:
            // An Open that arrives after Close() must not turn Closing back into Open.
            if (state_ == WebSocketState::Connecting)
                state_ = WebSocketState::Open;
            if (OnOpen)
                OnOpen();
            break;
        case Worker::Kind::Message:
            if (OnMessage)
                OnMessage(event.text);
            break;
        case Worker::Kind::Error:
            if (OnError)
                OnError(event.text);
            break;
        case Worker::Kind::Close:
            // Set before the callback, so that OnClose already sees the final state, just as
            // OnOpen may call Send() at once.
            state_ = WebSocketState::Closed;
            if (OnClose)
                OnClose();
            break;
        }
    }
}

} // namespace platform
