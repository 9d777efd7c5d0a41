/*
 * Holds outgoing frames in a vector and tracks how far the connection has written them. Push
 * appends a frame with its header ready made, Gather describes the unwritten bytes without
 * changing the queue, and Consume then advances by what was really written. Once the last frame is
 * out, the vector goes back to the pool, which therefore must outlive its queues.
 */
#include "server/rooms/FrameQueue.h"

#include <algorithm>

namespace server::rooms {

void FrameQueue::Push(Payload payload, Opcode opcode) {
    // Capacity 0 marks a queue without storage; Release leaves it that way.
    if (frames_.capacity() == 0 && pool_ != nullptr) {
        frames_ = pool_->Take();
    }
    Frame& frame = frames_.emplace_back();
    const std::size_t size = payload ? payload->size() : 0;
    frame.headerSize = static_cast<std::uint8_t>(WriteFrameHeader(opcode, size, frame.header.data()));
    frame.payload = std::move(payload);
    frame.opcode = opcode;
    bytes_ += frame.headerSize + size;
}

// The entries point into frames_ and the payloads, so they hold only until the next Push, Consume
// or Clear.
std::size_t FrameQueue::Gather(iovec* out, std::size_t max) const {
    std::size_t used = 0;
    std::size_t skip = offset_;
    // A frame may need two entries, so room for both is required before it is begun.
    for (std::size_t i = head_; i < frames_.size() && used + 2 <= max; ++i) {
        const Frame& frame = frames_[i];
        if (skip < frame.headerSize) {
            out[used++] = {const_cast<std::uint8_t*>(frame.header.data()) + skip, frame.headerSize - skip};
            skip = 0;
        } else {
            // With a 2-byte header, a 5-byte payload and offset_ 4, skip drops to 2 and the last 3
            // payload bytes go out.
            skip -= frame.headerSize;
        }
        const std::size_t size = frame.payload ? frame.payload->size() : 0;
        if (skip < size) {
            out[used++] = {const_cast<char*>(frame.payload->data()) + skip, size - skip};
        }
        skip = 0;
        if (frame.opcode == Opcode::Close) {
            break; // the last frame a connection sends
        }
    }
    return used;
}

bool FrameQueue::Consume(std::size_t written) {
    written = std::min(written, bytes_);
    bytes_ -= written;
    bool closed = false;
    while (head_ < frames_.size()) {
        Frame& frame = frames_[head_];
        const std::size_t whole = frame.headerSize + (frame.payload ? frame.payload->size() : 0);
        // Two 7-byte frames and 9 bytes written: the first leaves, the second stays with offset_
        // 2.
        if (offset_ + written < whole) {
            offset_ += written;
            break;
        }
        written -= whole - offset_;
        offset_ = 0;
        closed = closed || frame.opcode == Opcode::Close;
        frame.payload.reset(); // a fan-out's text is freed by the last connection that wrote it
        ++head_;
        if (closed) {
            Clear();
            break;
        }
    }
    if (Empty()) {
        Release();
    }
    return closed;
}

void FrameQueue::Clear() {
    bytes_ = 0;
    Release();
}

void FrameQueue::Release() {
    frames_.clear();
    head_ = 0;
    offset_ = 0;
    if (pool_ != nullptr && frames_.capacity() != 0) {
        pool_->Give(std::move(frames_));
    }
    // Drops any capacity still held, as clear() alone would keep it.
    FrameQueue::Storage().swap(frames_);
}

FrameQueue::Storage FramePool::Take() {
    if (spare_.empty()) {
        FrameQueue::Storage storage;
        storage.reserve(8);
        return storage;
    }
    FrameQueue::Storage storage = std::move(spare_.back());
    spare_.pop_back();
    return storage;
}

void FramePool::Give(FrameQueue::Storage storage) {
    storage.clear();
    if (storage.capacity() == 0 || storage.capacity() > MAX_SPARE_FRAMES || spare_.size() >= MAX_SPARE) {
        return;
    }
    spare_.push_back(std::move(storage));
}

} // namespace server::rooms
