#pragma once
// The memory of a loaded story's content objects: made one after another in large blocks and destroyed together
// with the story, so loading and unloading a story of a hundred thousand objects is a few hundred allocations.

#include "platform/ink/RuntimeObject.h"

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
            used_ = std::exchange(other.used_, BLOCK_SIZE);
            other.blocks_.clear();
            other.objects_.clear();
        }
        return *this;
    }

    template <typename T, typename... Args> T* Make(Args&&... args) {
        static_assert(sizeof(T) <= BLOCK_SIZE && alignof(T) <= alignof(std::max_align_t));
        T* object = new (Allocate(sizeof(T))) T(std::forward<Args>(args)...);
        objects_.push_back(object);
        return object;
    }
    size_t size() const { return objects_.size(); }

private:
    static constexpr size_t BLOCK_SIZE = 64 * 1024;

    void* Allocate(size_t size) {
        constexpr size_t ALIGN = alignof(std::max_align_t);
        size = (size + ALIGN - 1) / ALIGN * ALIGN;
        if (blocks_.empty() || used_ + size > BLOCK_SIZE) {
            blocks_.push_back(std::make_unique<Block>());
            used_ = 0;
        }
        void* place = blocks_.back()->bytes + used_;
        used_ += size;
        return place;
    }
    void DestroyAll() {
        for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
            (*it)->~RuntimeObject();
        objects_.clear();
        blocks_.clear();
    }

    struct Block {
        alignas(std::max_align_t) std::byte bytes[BLOCK_SIZE];
    };
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<RuntimeObject*> objects_;
    size_t used_ = BLOCK_SIZE;
};

} // namespace platform::ink
