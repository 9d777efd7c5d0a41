#pragma once
// The frames waiting to go out on one connection, in the order they were queued, handed to the kernel by gathered
// writes: what a network thread queues for one device in one pass leaves in one system call. Kept apart from the
// sockets so that partial writes, the slow reader's limit and a close frame can be tested on plain bytes.

#include "server/rooms/WebSocketFraming.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/uio.h>
#include <vector>

namespace server::rooms {

class FramePool;

class FrameQueue {
public:
    using Payload = std::shared_ptr<const std::string>; // shared by every connection a fan-out reaches
    struct Frame {
        Payload payload;
        std::array<std::uint8_t, 10> header{};
        std::uint8_t headerSize = 0;
        Opcode opcode = Opcode::Text;
    };
    using Storage = std::vector<Frame>;

    // Without a pool the storage is allocated and freed; with one it is taken from it for the first frame and
    // given back once the last frame has been written, so that an idle connection holds none.
    explicit FrameQueue(FramePool* pool = nullptr) : pool_(pool) {}
    ~FrameQueue() { Clear(); }
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;

    // An empty payload is a frame without data (a ping).
    void Push(Payload payload, Opcode opcode);
    bool Empty() const { return head_ == frames_.size(); }
    // Header and payload bytes not yet written.
    std::size_t Bytes() const { return bytes_; }
    // Points `out` at the next bytes to write, frame by frame and header before payload, at most `max` entries
    // (at least 2); returns the entries used.
    std::size_t Gather(iovec* out, std::size_t max) const;
    // The first `written` bytes went out: frames written whole leave the queue. True when a close frame was among
    // them; nothing queued behind a close is ever written.
    bool Consume(std::size_t written);
    // Forgets every frame, written or not (the connection is gone).
    void Clear();

private:
    void Release();

    FramePool* pool_;
    Storage frames_;
    std::size_t head_ = 0;   // the first frame not written whole
    std::size_t offset_ = 0; // bytes of that frame (header, then payload) already written
    std::size_t bytes_ = 0;
};

// Spare queue storage of one network thread: most queues fill and empty within one pass of the thread, so the
// storage goes round instead of being allocated per message.
class FramePool {
public:
    FrameQueue::Storage Take();
    void Give(FrameQueue::Storage storage);
    std::size_t Spare() const { return spare_.size(); }

private:
    static constexpr std::size_t MAX_SPARE = 256;       // storages kept
    static constexpr std::size_t MAX_SPARE_FRAMES = 64; // larger ones (a busy host's) are freed
    std::vector<FrameQueue::Storage> spare_;
};

} // namespace server::rooms
