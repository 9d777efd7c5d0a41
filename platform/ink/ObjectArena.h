#pragma once
// The memory of a loaded story's content objects: made one after another in blocks and destroyed together with the
// story, so loading and unloading a story of a hundred thousand objects is a few hundred allocations. Blocks start
// small and double, so a story of a few lines stays small too.

#include "platform/ink/RuntimeObject.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace platform::ink {

class ObjectArena {
public:
    ObjectArena() = default;
    ~ObjectArena() { DestroyAll(); }
    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;
    ObjectArena(ObjectArena&& other) noexcept { *this = std::move(other); }
    ObjectArena& operator=(ObjectArena&& other) noexcept {
        if (this != &other) {
            DestroyAll();
            blocks_ = std::move(other.blocks_);
            objects_ = std::move(other.objects_);
            used_ = std::exchange(other.used_, 0);
            blockSize_ = std::exchange(other.blockSize_, 0);
            nextBlockSize_ = std::exchange(other.nextBlockSize_, FIRST_BLOCK_SIZE);
            other.blocks_.clear();
            other.objects_.clear();
        }
        return *this;
    }

    template <typename T, typename... Args> T* Make(Args&&... args) {
        static_assert(sizeof(T) <= FIRST_BLOCK_SIZE && alignof(T) <= alignof(std::max_align_t));
        T* object = new (Allocate(sizeof(T))) T(std::forward<Args>(args)...);
        objects_.push_back(object);
        return object;
    }
    size_t size() const { return objects_.size(); }

private:
    static constexpr size_t FIRST_BLOCK_SIZE = 2 * 1024;
    static constexpr size_t MAX_BLOCK_SIZE = 64 * 1024;
    static constexpr size_t ALIGN = alignof(std::max_align_t);

    void* Allocate(size_t size) {
        size = (size + ALIGN - 1) / ALIGN * ALIGN;
        if (used_ + size > blockSize_) {
            blockSize_ = nextBlockSize_;
            nextBlockSize_ = std::min(MAX_BLOCK_SIZE, nextBlockSize_ * 2);
            // operator new gives memory aligned for any object of at most max_align_t's alignment.
            blocks_.emplace_back(static_cast<std::byte*>(::operator new(blockSize_)));
            used_ = 0;
        }
        void* place = blocks_.back().get() + used_;
        used_ += size;
        return place;
    }
    void DestroyAll() {
        for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
            (*it)->~RuntimeObject();
        objects_.clear();
        blocks_.clear();
    }

    struct BlockDelete {
        void operator()(std::byte* block) const { ::operator delete(block); }
    };
    std::vector<std::unique_ptr<std::byte, BlockDelete>> blocks_;
    std::vector<RuntimeObject*> objects_;
    size_t used_ = 0;
    size_t blockSize_ = 0; // of the last block
    size_t nextBlockSize_ = FIRST_BLOCK_SIZE;
};

} // namespace platform::ink
