/*
 * Feeds the server's frame reader with client frames and checks the events it reports, along with
 * the accept key, UTF-8 and header helpers. ReadAll passes bytes to one FrameReader in pieces of a
 * chosen size and copies each event into a Seen, so the tests can compare the events for different
 * splits. The fault tests place a further frame behind the bad one to show that reading has
 * stopped.
 */
#include "server/rooms/WebSocketFraming.h"

#include "tests/roomserver/ClientFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using server::rooms::FrameReader;
using server::rooms::Opcode;
using testsupport::ClientFrame;

namespace {

// Holds copies, because the event is handed to the callback by reference and is looked at only
// after Feed() has returned.
struct Seen {
    FrameReader::Kind kind;
    std::string payload;
    std::uint16_t code;
};

// The last piece may be shorter, as substr() stops at the end: 10 bytes with a chunk of 4 go in as
// 4, 4 and 2. The chunk must not be zero, or the loop would not advance.
std::vector<Seen> ReadAll(FrameReader& reader, const std::string& bytes, std::size_t chunk) {
    std::vector<Seen> seen;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        reader.Feed(std::string_view(bytes).substr(at, chunk), [&](FrameReader::Event& e) {
            seen.push_back({e.kind, e.payload, e.closeCode});
            return true;
        });
    }
    return seen;
}

TEST(WebSocketFramingTest, AcceptKeyOfTheStandardsExample) {
    EXPECT_EQ(server::rooms::WebSocketAcceptKey("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(WebSocketFramingTest, Utf8Validation) {
    struct Row {
        const char* name;
        std::string text;
        bool valid;
    };
    const Row rows[] = {
        {"ascii", "room 123", true},
        {"greek", "\xCE\x94\xCE\xA9\xCE\x9C\xCE\x91\xCE\xA4\xCE\x99\xCE\x9F", true},
        {"euro sign", "\xE2\x82\xAC", true},
        {"emoji", "\xF0\x9F\x98\x80", true},
        {"overlong slash", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut short", "\xE2\x82", false},
        {"lone continuation", "\x80", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(server::rooms::IsValidUtf8(row.text), row.valid);
    }
}

TEST(WebSocketFramingTest, FrameHeaderLengths) {
    std::uint8_t header[10];
    // The rows sit on the borders of the three length forms: up to 125 the length fits in the
    // second byte, up to 65535 it takes 2 more bytes, and from 65536 it takes 8 more, giving 2, 4
    // and 10. Server frames carry no mask key.
    const std::pair<std::size_t, std::size_t> rows[] = {{0, 2}, {125, 2}, {126, 4}, {65535, 4}, {65536, 10}};
    for (const auto& [size, length] : rows) {
        SCOPED_TRACE(size);
        EXPECT_EQ(server::rooms::WriteFrameHeader(Opcode::Text, size, header), length);
        // 0x81 is the final-frame bit 0x80 together with the text opcode 1.
        EXPECT_EQ(header[0], 0x81);
    }
}

TEST(WebSocketFramingTest, MessagesWholeFragmentedAndInterleavedWithPings) {
    // 70000 is above 65535, so this frame needs the 8-byte length, while the 300-byte one uses the
    // 2-byte form.
    const std::string big(70000, 'b');
    const std::string bytes = ClientFrame(Opcode::Text, "hello") + ClientFrame(Opcode::Text, "par", false) +
                              ClientFrame(Opcode::Ping, "p") + ClientFrame(Opcode::Continuation, "ts") +
                              ClientFrame(Opcode::Text, std::string(300, 'm')) + ClientFrame(Opcode::Binary, big);
    // The same bytes in one piece, one byte at a time and in odd chunks give the same events.
    for (std::size_t chunk : {bytes.size(), std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        SCOPED_TRACE(chunk);
        FrameReader reader(1 << 20);
        const auto seen = ReadAll(reader, bytes, chunk);
        // Six frames give five events: "par" and "ts" join into one message. The ping between them
        // is reported first, at index 1, because a control frame does not wait for the message
        // around it to end.
        ASSERT_EQ(seen.size(), 5u);
        EXPECT_EQ(seen[0].kind, FrameReader::Kind::Text);
        EXPECT_EQ(seen[0].payload, "hello");
        EXPECT_EQ(seen[1].kind, FrameReader::Kind::Ping);
        EXPECT_EQ(seen[2].payload, "parts");
        EXPECT_EQ(seen[3].payload, std::string(300, 'm'));
        EXPECT_EQ(seen[4].kind, FrameReader::Kind::Binary);
        EXPECT_EQ(seen[4].payload.size(), big.size());
        EXPECT_EQ(reader.Buffered(), 0u);
    }
}

TEST(WebSocketFramingTest, FaultsCloseWithTheirCode) {
    std::string unmasked = ClientFrame(Opcode::Text, "x");
    // Clears the mask bit at the top of the length byte; a client's frames must be masked.
    unmasked[1] = static_cast<char>(unmasked[1] & 0x7F);
    std::string reserved = ClientFrame(Opcode::Text, "x");
    // Sets the first reserved bit, which needs an agreed extension.
    reserved[0] = static_cast<char>(reserved[0] | 0x40);
    struct Row {
        const char* name;
        std::string bytes;
        std::uint16_t code;
    };
    const Row rows[] = {
        {"unmasked", unmasked, server::rooms::CLOSE_PROTOCOL_ERROR},
        {"reserved bit", reserved, server::rooms::CLOSE_PROTOCOL_ERROR},
        {"continuation first", ClientFrame(Opcode::Continuation, "x"), server::rooms::CLOSE_PROTOCOL_ERROR},
        {"text inside a message", ClientFrame(Opcode::Text, "a", false) + ClientFrame(Opcode::Text, "b"),
         server::rooms::CLOSE_PROTOCOL_ERROR},
        {"fragmented ping", ClientFrame(Opcode::Ping, "a", false), server::rooms::CLOSE_PROTOCOL_ERROR},
        {"unknown opcode", ClientFrame(static_cast<Opcode>(3), "a"), server::rooms::CLOSE_PROTOCOL_ERROR},
        {"not UTF-8", ClientFrame(Opcode::Text, "\xC0\xAF"), server::rooms::CLOSE_INVALID_DATA},
        {"too big", ClientFrame(Opcode::Text, std::string(2000, 'x')), server::rooms::CLOSE_TOO_BIG},
        {"too big in pieces",
         ClientFrame(Opcode::Text, std::string(600, 'x'), false) +
             ClientFrame(Opcode::Continuation, std::string(600, 'x')),
         server::rooms::CLOSE_TOO_BIG},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // With a limit of 1024, each 600-byte piece fits alone but the two make 1200, so the limit
        // must hold for the whole message.
        FrameReader reader(1024);
        // The chunk is larger than all the bytes, so "after" arrives in the same Feed() as the
        // fault and must still give no event.
        const auto seen = ReadAll(reader, row.bytes + ClientFrame(Opcode::Text, "after"), row.bytes.size() + 100);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].kind, FrameReader::Kind::Fail);
        EXPECT_EQ(seen[0].code, row.code);
        EXPECT_TRUE(reader.Done());
    }
}

TEST(WebSocketFramingTest, AnOversizedFrameIsRefusedFromItsHeaderAlone) {
    FrameReader reader(1024);
    const std::string frame = ClientFrame(Opcode::Text, std::string(100000, 'x'));
    // A masked frame of this size has a 14-byte header: 2 bytes, 8 of length and 4 of mask key.
    // The reader gets no payload byte at all and has to refuse on the announced length.
    const auto seen = ReadAll(reader, frame.substr(0, 14), 14);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, server::rooms::CLOSE_TOO_BIG);
    EXPECT_EQ(reader.Buffered(), 0u);
}

TEST(WebSocketFramingTest, NothingIsReadAfterAClose) {
    FrameReader reader(1024);
    // The payload is the close code 1000 in network order: 3 * 256 + 232. Both frames go in with
    // one Feed().
    const auto seen = ReadAll(reader, ClientFrame(Opcode::Close, "\x03\xE8") + ClientFrame(Opcode::Text, "late"), 1000);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, FrameReader::Kind::Close);
}

} // namespace
