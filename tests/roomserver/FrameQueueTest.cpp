#include "server/rooms/FrameQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using server::rooms::FramePool;
using server::rooms::FrameQueue;
using server::rooms::Opcode;

namespace {

std::shared_ptr<const std::string> Text(std::size_t size, char fill) {
    return std::make_shared<const std::string>(size, fill);
}

std::string Wire(Opcode opcode, const std::string& payload) {
    std::uint8_t header[10];
    const std::size_t length = server::rooms::WriteFrameHeader(opcode, payload.size(), header);
    return std::string(reinterpret_cast<const char*>(header), length) + payload;
}

// A socket that takes at most `chunk` bytes a call, gathered through at most `entries` iovec entries a call.
// Returns what it was given and whether a close frame was reported written.
std::pair<std::string, bool> Drain(FrameQueue& queue, std::size_t chunk, std::size_t entries) {
    std::string out;
    bool closed = false;
    std::vector<iovec> iov(entries);
    while (!queue.Empty()) {
        const std::size_t used = queue.Gather(iov.data(), iov.size());
        std::size_t taken = 0;
        for (std::size_t i = 0; i < used && taken < chunk; ++i) {
            const std::size_t n = std::min(chunk - taken, iov[i].iov_len);
            out.append(static_cast<const char*>(iov[i].iov_base), n);
            taken += n;
        }
        const std::size_t before = queue.Bytes();
        closed = queue.Consume(taken) || closed;
        EXPECT_TRUE(closed || queue.Bytes() == before - taken);
        if (closed) {
            break;
        }
    }
    return {out, closed};
}

TEST(FrameQueueTest, FramesLeaveWholeAndInOrderHoweverTheSocketCutsThem) {
    // Payloads whose headers take 2, 4 and 10 bytes, an empty ping, and a text shared as a fan-out shares it.
    const auto shared = Text(40, 's');
    const std::vector<std::pair<Opcode, std::shared_ptr<const std::string>>> frames = {
        {Opcode::Text, Text(125, 'a')}, {Opcode::Ping, std::make_shared<const std::string>()},
        {Opcode::Text, Text(126, 'b')}, {Opcode::Text, shared},
        {Opcode::Pong, Text(3, 'p')},   {Opcode::Text, Text(65536, 'c')},
        {Opcode::Text, shared},         {Opcode::Text, Text(1, 'd')}};
    std::string expected;
    for (const auto& [opcode, payload] : frames) {
        expected += Wire(opcode, *payload);
    }
    struct Case {
        std::size_t chunk;
        std::size_t entries;
    };
    for (const Case c : {Case{1, 2}, Case{3, 4}, Case{7, 64}, Case{130, 3}, Case{4096, 64}, Case{1 << 20, 64}}) {
        FramePool pool;
        FrameQueue queue(&pool);
        const long held = shared.use_count(); // the table's own
        for (const auto& [opcode, payload] : frames) {
            queue.Push(payload, opcode);
        }
        EXPECT_EQ(queue.Bytes(), expected.size());
        const auto [out, closed] = Drain(queue, c.chunk, c.entries);
        EXPECT_EQ(out, expected) << "chunk " << c.chunk << ", entries " << c.entries;
        EXPECT_FALSE(closed);
        EXPECT_EQ(queue.Bytes(), 0u);
        // Every payload has been let go once written; the storage went back to the thread's pool.
        EXPECT_EQ(shared.use_count(), held);
        EXPECT_EQ(pool.Spare(), 1u);
    }
}

TEST(FrameQueueTest, NothingQueuedBehindACloseIsWritten) {
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{5}, std::size_t{1000}}) {
        FrameQueue queue;
        queue.Push(Text(10, 'a'), Opcode::Text);
        queue.Push(std::make_shared<const std::string>(server::rooms::ClosePayload(1008)), Opcode::Close);
        queue.Push(Text(10, 'z'), Opcode::Text);
        const auto [out, closed] = Drain(queue, chunk, 64);
        EXPECT_EQ(out,
                  Wire(Opcode::Text, std::string(10, 'a')) + Wire(Opcode::Close, server::rooms::ClosePayload(1008)));
        EXPECT_TRUE(closed) << "chunk " << chunk;
        EXPECT_TRUE(queue.Empty());
        EXPECT_EQ(queue.Bytes(), 0u);
    }
}

TEST(FrameQueueTest, AClosedConnectionLetsGoOfItsPendingFramesAndAnIdleOneHoldsNoStorage) {
    FramePool pool;
    const auto shared = Text(1000, 'x');
    {
        FrameQueue queue(&pool);
        queue.Push(shared, Opcode::Text);
        queue.Push(shared, Opcode::Text);
        // Half of the first frame was written when the connection went.
        ASSERT_FALSE(queue.Consume(500));
        EXPECT_EQ(queue.Bytes(), 2 * (1000 + 4) - 500u);
        queue.Clear();
        EXPECT_TRUE(queue.Empty());
        EXPECT_EQ(queue.Bytes(), 0u);
        EXPECT_EQ(shared.use_count(), 1);
        EXPECT_EQ(pool.Spare(), 1u);
        // The next frame takes the spare storage rather than allocating.
        queue.Push(shared, Opcode::Text);
        EXPECT_EQ(pool.Spare(), 0u);
    }
    // Destroyed with a frame pending: the payload and the storage are given back.
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_EQ(pool.Spare(), 1u);
}

} // namespace
