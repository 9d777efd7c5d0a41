#pragma once
// The server side of the WebSocket wire format: the handshake's accept key, frame headers for what the server
// sends, and FrameReader, which turns the bytes a client sends into messages and control frames. Kept apart from
// the sockets so that an idle connection holds no buffer at all and every rule can be tested on plain bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace server::rooms {

enum class Opcode : std::uint8_t { Continuation = 0, Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };

inline constexpr std::uint16_t CLOSE_NORMAL = 1000;
inline constexpr std::uint16_t CLOSE_PROTOCOL_ERROR = 1002;
inline constexpr std::uint16_t CLOSE_INVALID_DATA = 1007;
inline constexpr std::uint16_t CLOSE_POLICY = 1008;
inline constexpr std::uint16_t CLOSE_TOO_BIG = 1009;

// Sec-WebSocket-Accept for the client's Sec-WebSocket-Key.
std::string WebSocketAcceptKey(std::string_view clientKey);
bool IsValidUtf8(std::string_view text);
// Writes the header of an unmasked, final server frame into `out` and returns its length (2 to 10 bytes).
std::size_t WriteFrameHeader(Opcode opcode, std::size_t payloadSize, std::uint8_t out[10]);
// The payload of a close frame: the code, big-endian.
std::string ClosePayload(std::uint16_t code);

class FrameReader {
public:
    enum class Kind { Text, Binary, Ping, Pong, Close, Fail };
    struct Event {
        Kind kind = Kind::Text;
        std::string payload;         // message text, ping data, close payload
        std::uint16_t closeCode = 0; // Fail: the code to close with
    };
    // Return false to stop reading: nothing after this event is parsed.
    using Handler = std::function<bool(Event&)>;

    explicit FrameReader(std::size_t maxMessageBytes) : max_(maxMessageBytes) {}
    // Parses what can be parsed and keeps the rest for the next call. After a Fail or a Close it reads no more.
    void Feed(std::string_view data, const Handler& handler);
    bool Done() const { return done_; }
    // Bytes kept between calls: an unfinished frame and an unfinished fragmented message.
    std::size_t Buffered() const { return pending_.size() + message_.size(); }

private:
    // Parses one frame at the front of `data`; 0 when it is incomplete, else the bytes used.
    std::size_t ParseFrame(std::string_view data, const Handler& handler);
    bool Fail(std::uint16_t code, const Handler& handler);

    std::size_t max_;
    std::string pending_;
    std::string message_;
    bool inMessage_ = false;
    Kind messageKind_ = Kind::Text;
    bool done_ = false;
};

} // namespace server::rooms
