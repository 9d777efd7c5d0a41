/*
 * Keeps the last published status of rooms in memory and tells an owner's subscribers when one
 * changes. Publish and Close update the entry and raise the owner's version under one mutex, then
 * run Wake after releasing it, so a woken reader already finds the new state. RoomsOf and
 * VersionOf read under the same mutex and return copies. One counter numbers both creations and
 * closings, which gives RoomsOf its sorting and Close its choice of what to drop.
 */
#include "server/rooms/RoomFeed.h"

#include <algorithm>

namespace server::rooms {

RoomFeed::RoomFeed(Clock clock, std::size_t keptClosed) : clock_(std::move(clock)), keptClosed_(keptClosed) {
    if (!clock_) {
        clock_ = [] { return std::chrono::steady_clock::now(); };
    }
}

void RoomFeed::Publish(const std::string& roomId, const std::string& owner, nlohmann::ordered_json status) {
    const auto now = clock_();
    {
        std::lock_guard lock(mutex_);
        auto [at, added] = rooms_.try_emplace(roomId);
        Entry& entry = at->second;
        // A new or reopened room gets a fresh number; a plain update keeps its own, so an open
        // room holds its place in the list.
        if (added || entry.snapshot.closed) {
            entry.order = ++counter_;
        }
        entry.snapshot.roomId = roomId;
        entry.snapshot.owner = owner;
        entry.snapshot.status = std::move(status);
        entry.snapshot.closed = false;
        // The countdown in the status is measured from this moment, so it must change together
        // with the status.
        entry.at = now;
        ++versions_[owner];
    }
    // Wake locks the same non-recursive mutex, so the block above has to end first.
    Wake(owner);
}

void RoomFeed::Close(const std::string& roomId) {
    std::string owner;
    {
        std::lock_guard lock(mutex_);
        const auto found = rooms_.find(roomId);
        // An unknown or already closed room changes nothing: no version step, no wake, and its
        // frozen time is not reduced twice.
        if (found == rooms_.end() || found->second.snapshot.closed) {
            return;
        }
        Entry& entry = found->second;
        // Copied, because the entry itself may be erased below and the owner is still needed for
        // Wake.
        owner = entry.snapshot.owner;
        // The last state stays readable, frozen: a countdown no longer runs in a room that is gone.
        if (entry.snapshot.status.contains("timeLeftMs")) {
            // Published with 60000 and closed 15 seconds later, the room keeps 45000 for good.
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock_() - entry.at).count();
            const auto left = entry.snapshot.status["timeLeftMs"].get<std::int64_t>() - elapsed;
            entry.snapshot.status["timeLeftMs"] = std::max<std::int64_t>(0, left);
        }
        entry.snapshot.closed = true;
        entry.order = ++counter_;
        ++versions_[owner];
        // Only the latest few closed rooms of each owner are kept.
        std::vector<std::pair<std::uint64_t, std::string>> closed;
        for (const auto& [id, other] : rooms_) {
            if (other.snapshot.closed && other.snapshot.owner == owner) {
                closed.emplace_back(other.order, id);
            }
        }
        if (closed.size() > keptClosed_) {
            std::sort(closed.begin(), closed.end());
            // Sorted by closing order, the oldest come first: with 22 closed and 20 kept, indexes
            // 0 and 1 go.
            for (std::size_t i = 0; i + keptClosed_ < closed.size(); ++i) {
                rooms_.erase(closed[i].second);
            }
        }
    }
    Wake(owner);
}

std::vector<RoomSnapshot> RoomFeed::RoomsOf(const std::string& owner) const {
    const auto now = clock_();
    // Points into the map, so it is valid only while the lock below is held; the copies are made
    // before it is released.
    std::vector<std::pair<const Entry*, std::uint64_t>> chosen;
    std::lock_guard lock(mutex_);
    for (const auto& [id, entry] : rooms_) {
        if (entry.snapshot.owner == owner) {
            chosen.emplace_back(&entry, entry.order);
        }
    }
    std::sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) {
        if (a.first->snapshot.closed != b.first->snapshot.closed) {
            return !a.first->snapshot.closed;
        }
        return a.first->snapshot.closed ? a.second > b.second : a.second < b.second;
    });
    std::vector<RoomSnapshot> rooms;
    rooms.reserve(chosen.size());
    for (const auto& [entry, order] : chosen) {
        RoomSnapshot snapshot = entry->snapshot;
        // Indexing adds a null when the status has no countdown; the null branch below removes it
        // again from this copy.
        auto& left = snapshot.status["timeLeftMs"];
        if (!snapshot.closed && left.is_number_integer()) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - entry->at).count();
            left = std::max<std::int64_t>(0, left.get<std::int64_t>() - elapsed);
        } else if (left.is_null()) {
            snapshot.status.erase("timeLeftMs");
        }
        rooms.push_back(std::move(snapshot));
    }
    return rooms;
}

std::uint64_t RoomFeed::VersionOf(const std::string& owner) const {
    std::lock_guard lock(mutex_);
    const auto found = versions_.find(owner);
    return found != versions_.end() ? found->second : 0;
}

// The feed holds only a weak pointer, so the caller's handle keeps the subscription alive. Expired
// ones are cleared out here, at the next subscription.
std::shared_ptr<void> RoomFeed::Subscribe(const std::string& owner, std::function<void()> wake) {
    auto subscriber = std::make_shared<Subscriber>(Subscriber{owner, std::move(wake)});
    std::lock_guard lock(mutex_);
    subscribers_.erase(std::remove_if(subscribers_.begin(), subscribers_.end(),
                                      [](const std::weak_ptr<Subscriber>& s) { return s.expired(); }),
                       subscribers_.end());
    subscribers_.push_back(subscriber);
    return subscriber;
}

void RoomFeed::Wake(const std::string& owner) {
    // Strong pointers keep each subscriber alive through its call, even if its handle is released
    // meanwhile.
    std::vector<std::shared_ptr<Subscriber>> waking;
    {
        std::lock_guard lock(mutex_);
        for (const auto& weak : subscribers_) {
            if (auto subscriber = weak.lock(); subscriber && subscriber->owner == owner) {
                waking.push_back(std::move(subscriber));
            }
        }
    }
    // Called without the lock: a woken reader may read the feed at once.
    for (const auto& subscriber : waking) {
        subscriber->wake();
    }
}

} // namespace server::rooms
