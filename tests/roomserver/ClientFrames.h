/*
 * Builds one complete masked frame: the FIN bit and opcode, the payload length in its shortest
 * form, a four-byte key, then the payload XORed with that key.
 */
#pragma once
// WebSocket frames as a client writes them (masked), for tests that speak to the server byte by byte.

#include "server/rooms/WebSocketFraming.h"

#include <string>

namespace testsupport {

inline std::string ClientFrame(server::rooms::Opcode opcode, const std::string& payload, bool fin = true) {
    std::string out;
    out.push_back(static_cast<char>((fin ? 0x80 : 0) | static_cast<int>(opcode)));
    const std::size_t n = payload.size();
    if (n < 126) {
        out.push_back(static_cast<char>(0x80 | n));
    } else if (n <= 0xFFFF) {
        // Lengths from 126 to 65535 follow in two bytes, high byte first: 300 is written as 0xFE,
        // 0x01, 0x2C.
        out.push_back(static_cast<char>(0x80 | 126));
        out.push_back(static_cast<char>(n >> 8));
        out.push_back(static_cast<char>(n & 0xFF));
    } else {
        out.push_back(static_cast<char>(0x80 | 127));
        for (int k = 7; k >= 0; --k) {
            out.push_back(static_cast<char>((static_cast<unsigned long long>(n) >> (8 * k)) & 0xFF));
        }
    }
    // A fixed key keeps the bytes the same on every run. The receiver restores the payload by
    // XORing with it again.
    const char key[4] = {0x12, 0x34, 0x56, 0x78};
    out.append(key, 4);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(static_cast<char>(payload[i] ^ key[i % 4]));
    }
    return out;
}

} // namespace testsupport
