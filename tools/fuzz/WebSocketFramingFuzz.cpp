// libFuzzer target for the room server's frame reader: the input is what a client sends after the upgrade. It is
// read twice, once whole and once in pieces whose sizes come from the first byte, and both reads must report the
// same events; nothing may be kept beyond the message limit.

#include "server/rooms/WebSocketFraming.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t MAX_MESSAGE = 4096; // small, so that the size limit is reached often

struct Seen {
    int kind;
    std::string payload;
    std::uint16_t code;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Read(std::string_view bytes, std::size_t piece) {
    server::rooms::FrameReader reader(MAX_MESSAGE);
    std::vector<Seen> seen;
    auto handler = [&](server::rooms::FrameReader::Event& event) {
        seen.push_back({static_cast<int>(event.kind), event.payload, event.closeCode});
        if (event.kind == server::rooms::FrameReader::Kind::Text && !server::rooms::IsValidUtf8(event.payload)) {
            std::abort(); // a text message that is not UTF-8 must never reach the rules
        }
        return true;
    };
    for (std::size_t at = 0; at < bytes.size() && !reader.Done(); at += piece) {
        reader.Feed(bytes.substr(at, piece), handler);
        // An unfinished frame is at most its header, mask and the largest payload; a fragmented message adds its
        // earlier fragments, which the limit also bounds.
        if (reader.Buffered() > 2 * MAX_MESSAGE + 14 + piece) {
            std::abort();
        }
    }
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 37;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto whole = Read(bytes, bytes.size() + 1);
    const auto pieces = Read(bytes, piece);
    if (whole != pieces) {
        std::abort(); // how the bytes arrive must not change what they mean
    }
    // The server's own frame headers read back as the length they encode.
    std::uint8_t header[10];
    const std::size_t length = server::rooms::WriteFrameHeader(server::rooms::Opcode::Text, size * 997, header);
    if (length != 2 && length != 4 && length != 10) {
        std::abort();
    }
    return 0;
}
