/*
 * Turns a client's byte stream into WebSocket events and builds the few bytes the server sends
 * around its own payloads. Feed joins new bytes to any kept tail and calls ParseFrame until it
 * returns 0 or done_ is set. ParseFrame checks and unmasks one frame, hands control frames
 * straight to the handler and gathers data frames in message_ until one carries the fin bit.
 * Errors go through Fail, which reports a close code as an event and ends reading for good. The
 * free functions keep no state.
 */
#include "server/rooms/WebSocketFraming.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace server::rooms {

namespace {

constexpr std::string_view HANDSHAKE_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

} // namespace

std::string WebSocketAcceptKey(std::string_view clientKey) {
    std::string input(clientKey);
    input += HANDSHAKE_GUID;
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
    // Base64 turns 3 bytes into 4 characters, so the 20-byte digest needs 4 * 7 = 28, plus one for
    // the NUL that EVP_EncodeBlock writes but does not count in its result.
    unsigned char encoded[4 * ((SHA_DIGEST_LENGTH + 2) / 3) + 1];
    const int length = EVP_EncodeBlock(encoded, digest, SHA_DIGEST_LENGTH);
    return std::string(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
}

bool IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        // The smallest code point that needs this many bytes. C0 80 decodes to 0, which is below
        // 0x80, so it is refused as overlong.
        std::uint32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read; a text that stops in the middle of a
        // character is invalid.
        if (i + length > n) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not UTF-8.
        if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

std::size_t WriteFrameHeader(Opcode opcode, std::size_t payloadSize, std::uint8_t out[10]) {
    out[0] = static_cast<std::uint8_t>(0x80 | static_cast<std::uint8_t>(opcode));
    // The size picks the shortest form: 125 fits in the second byte, 300 becomes 126, 1, 44, and
    // 65536 needs the marker 127 and eight bytes. The mask bit stays clear in all three.
    if (payloadSize < 126) {
        out[1] = static_cast<std::uint8_t>(payloadSize);
        return 2;
    }
    if (payloadSize <= 0xFFFF) {
        out[1] = 126;
        out[2] = static_cast<std::uint8_t>(payloadSize >> 8);
        out[3] = static_cast<std::uint8_t>(payloadSize);
        return 4;
    }
    out[1] = 127;
    for (int k = 0; k < 8; ++k) {
        // Widened to 64 bits first, because shifting a 32-bit size_t by 56 would be undefined.
        out[2 + k] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(payloadSize) >> (56 - 8 * k));
    }
    return 10;
}

std::string ClosePayload(std::uint16_t code) {
    // The high byte goes first: 1000 is 0x03E8 and gives the bytes 03 E8.
    return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

bool FrameReader::Fail(std::uint16_t code, const Handler& handler) {
    // Set before the handler runs, so its answer no longer matters. Clearing pending_ may also
    // invalidate the view that Feed is parsing, so callers must return without touching their data
    // again.
    done_ = true;
    pending_.clear();
    message_.clear();
    Event event;
    event.kind = Kind::Fail;
    event.closeCode = code;
    handler(event);
    return false;
}

void FrameReader::Feed(std::string_view data, const Handler& handler) {
    if (done_) {
        return;
    }
    // Whole frames are parsed straight from the socket's bytes; only an unfinished one is copied.
    std::string_view rest = data;
    if (!pending_.empty()) {
        pending_.append(data);
        rest = pending_;
    }
    std::size_t used = 0;
    while (!done_ && used < rest.size()) {
        // 0 means either an unfinished frame or a failure; done_ tells the two apart.
        const std::size_t n = ParseFrame(rest.substr(used), handler);
        if (n == 0) {
            break;
        }
        used += n;
    }
    if (done_) {
        return;
    }
    // Here rest views pending_ itself, so the parsed front is cut off in place. In the other
    // branch it views the caller's bytes, which need not outlive this call, so the tail is copied.
    if (!pending_.empty()) {
        pending_.erase(0, used);
    } else {
        pending_.assign(rest.substr(used));
    }
}

std::size_t FrameReader::ParseFrame(std::string_view data, const Handler& handler) {
    if (data.size() < 2) {
        return 0;
    }
    const auto b0 = static_cast<std::uint8_t>(data[0]);
    const auto b1 = static_cast<std::uint8_t>(data[1]);
    const bool fin = (b0 & 0x80) != 0;
    const auto opcode = static_cast<Opcode>(b0 & 0x0F);
    const bool control = (b0 & 0x08) != 0;
    // No extension was agreed, so the reserved bits stay clear; a client always masks.
    if ((b0 & 0x70) != 0 || (b1 & 0x80) == 0) {
        Fail(CLOSE_PROTOCOL_ERROR, handler);
        return 0;
    }
    std::uint64_t length = b1 & 0x7F;
    std::size_t header = 2;
    if (length == 126) {
        if (data.size() < 4) {
            return 0;
        }
        length =
            (static_cast<std::uint64_t>(static_cast<std::uint8_t>(data[2])) << 8) | static_cast<std::uint8_t>(data[3]);
        header = 4;
    } else if (length == 127) {
        if (data.size() < 10) {
            return 0;
        }
        length = 0;
        for (int k = 0; k < 8; ++k) {
            length = (length << 8) | static_cast<std::uint8_t>(data[2 + k]);
        }
        header = 10;
    }
    // Control frames must be whole and short, so they are never gathered and do not count against
    // max_.
    if (control && (!fin || length > 125)) {
        Fail(CLOSE_PROTOCOL_ERROR, handler);
        return 0;
    }
    // The length is tested alone first, because a 64-bit length near its maximum could wrap to a
    // small number when added to message_.size().
    if (!control && (length > max_ || message_.size() + length > max_)) {
        Fail(CLOSE_TOO_BIG, handler); // refused before its bytes are buffered
        return 0;
    }
    // The 4 is the masking key. Nothing has been changed up to here, so the same frame is simply
    // parsed again from its first byte when more data arrives.
    if (data.size() < header + 4 + length) {
        return 0;
    }
    const char* key = data.data() + header;
    std::string payload(data.substr(header + 4, static_cast<std::size_t>(length)));
    for (std::size_t k = 0; k < payload.size(); ++k) {
        payload[k] = static_cast<char>(payload[k] ^ key[k % 4]);
    }
    const std::size_t used = header + 4 + static_cast<std::size_t>(length);

    Event event;
    switch (opcode) {
    case Opcode::Ping:
    case Opcode::Pong:
    case Opcode::Close:
        // message_ and inMessage_ are left alone, so a ping may arrive between two fragments of a
        // message.
        event.kind = opcode == Opcode::Ping ? Kind::Ping : opcode == Opcode::Pong ? Kind::Pong : Kind::Close;
        event.payload = std::move(payload);
        if (event.kind == Kind::Close) {
            done_ = true;
        }
        if (!handler(event)) {
            done_ = true;
        }
        return used;
    case Opcode::Text:
    case Opcode::Binary:
        if (inMessage_) {
            Fail(CLOSE_PROTOCOL_ERROR, handler);
            return 0;
        }
        messageKind_ = opcode == Opcode::Text ? Kind::Text : Kind::Binary;
        message_ = std::move(payload);
        inMessage_ = true;
        break;
    case Opcode::Continuation:
        if (!inMessage_) {
            Fail(CLOSE_PROTOCOL_ERROR, handler);
            return 0;
        }
        message_ += payload;
        break;
    default:
        Fail(CLOSE_PROTOCOL_ERROR, handler);
        return 0;
    }
    if (!fin) {
        return used;
    }
    inMessage_ = false;
    // Checked on the joined message, since a character may be split between fragments. The kind
    // comes from the first frame, as continuations do not name one.
    if (messageKind_ == Kind::Text && !IsValidUtf8(message_)) {
        Fail(CLOSE_INVALID_DATA, handler);
        return 0;
    }
    event.kind = messageKind_;
    event.payload = std::move(message_);
    // A moved-from string has no specified content; the size limit and Buffered() need it empty.
    message_.clear();
    if (!handler(event)) {
        done_ = true;
    }
    return used;
}

} // namespace server::rooms
