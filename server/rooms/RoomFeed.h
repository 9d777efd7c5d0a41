#pragma once
// What the teacher's web pages see of the rooms: the last status of every room (the host's "roomStatus" with the
// room's name and module code) and the teacher account that opened it. The rules publish after every change on their
// thread; readers on other threads take copies under the feed's lock and are woken when a room of theirs changes.

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server::rooms {

struct RoomSnapshot {
    std::string roomId;
    std::string owner;             // the account that created the room; empty on a server without teacher accounts
    nlohmann::ordered_json status; // the fields of "roomStatus", with "roomName" and "modCode"
    bool closed = false;           // the room is gone from the room server: this was its last state
};

class RoomFeed {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `clock`: the steady clock when not given; `keptClosed`: how many ended rooms each owner can still look at.
    explicit RoomFeed(Clock clock = {}, std::size_t keptClosed = 20);

    // From whichever thread runs the rules. A later snapshot of the same room replaces the earlier one.
    void Publish(const std::string& roomId, const std::string& owner, nlohmann::ordered_json status);
    void Close(const std::string& roomId);

    // The rooms of this owner: open ones in the order they were created, then the closed ones, latest first. A
    // running countdown's "timeLeftMs" is counted down to now.
    std::vector<RoomSnapshot> RoomsOf(const std::string& owner) const;
    // Grows with every change to a room of this owner.
    std::uint64_t VersionOf(const std::string& owner) const;

    // `wake` is called, on the publishing thread and without the feed's lock, after each change to a room of the
    // owner, until the returned handle is released.
    std::shared_ptr<void> Subscribe(const std::string& owner, std::function<void()> wake);

private:
    struct Entry {
        RoomSnapshot snapshot;
        std::chrono::steady_clock::time_point at{}; // when published; the time left is counted from here
        std::uint64_t order = 0;                    // creation order, or closing order once closed
    };
    struct Subscriber {
        std::string owner;
        std::function<void()> wake;
    };
    void Wake(const std::string& owner);

    Clock clock_;
    std::size_t keptClosed_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry> rooms_;            // by room id
    std::map<std::string, std::uint64_t> versions_; // by owner
    std::vector<std::weak_ptr<Subscriber>> subscribers_;
    std::uint64_t counter_ = 0;
};

} // namespace server::rooms
