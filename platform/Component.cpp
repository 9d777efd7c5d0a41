#include "platform/Component.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <typeinfo>

namespace platform {

Component::~Component() {
    ReleaseSequences();
}

bool Component::isActiveAndEnabled() const {
    return enabled && !destroyed_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

const std::string& Component::typeName() const {
    if (typeName_ == nullptr)
        typeName_ = &RegisteredNameOf(typeid(*this));
    return *typeName_;
}

int Component::StartSequence(Sequence sequence) {
    if (sequence.done() || destroyed_)
        return 0;
    int id = nextSequenceId_++;
    sequences_.push_back({id, std::move(sequence), false});
    return id;
}

void Component::StopSequence(int id) {
    for (auto& running : sequences_)
        if (running.id == id)
            running.stopped = true;
    if (!tickingSequences_)
        std::erase_if(sequences_, [](const Running& r) { return r.stopped; });
}

void Component::StopAllSequences() {
    for (auto& running : sequences_)
        running.stopped = true;
    if (!tickingSequences_)
        sequences_.clear();
}

int Component::runningSequences() const {
    return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(),
                                          [](const Running& r) { return !r.stopped && !r.sequence.done(); }));
}

void Component::TickSequences() {
    if (sequences_.empty())
        return;
    tickingSequences_ = true;
    // Sequences started during this step are first resumed in the next frame, like every fresh wait.
    std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count && !destroyed_; ++i) {
        // By index: a resumed sequence may start another one, which can move the vector.
        if (!sequences_[i].stopped)
            sequences_[i].sequence.Tick();
    }
    tickingSequences_ = false;
    std::erase_if(sequences_, [](const Running& r) { return r.stopped || r.sequence.done(); });
}

void Component::ReleaseSequences() {
    // Moved out first: destroying a frame may run code that looks at the list.
    auto released = std::move(sequences_);
    sequences_.clear();
    released.clear();
}

} // namespace platform
