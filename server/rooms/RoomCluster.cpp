#include "server/rooms/RoomCluster.h"

#include "platform/Log.h"
#include "server/rooms/RoomMessages.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>

namespace server::rooms {

using platform::LogInfo;
using platform::LogWarning;

namespace {

// Records on the bus: a kind letter, an id, the payload's length, a line break and the payload.
constexpr char FORWARD = 'M'; // a connection's message to a room's owner: id = connection, "ADDRESS\nTEXT"
constexpr char TEXT = 'T';    // a text for connections of the receiver: id = how many, "ID ID ...\nTEXT"
constexpr char CLOSE = 'C';   // close a connection of the receiver (flooding, or its seat was taken)
constexpr char GONE = 'G';    // a connection has ended (to all)
constexpr char OWNER = 'O';   // a room has a new owner (to all): id = the owner, payload = room id
constexpr char DROPPED = 'D'; // a room was deleted (to all): payload = room id
constexpr char FROM = 'F';    // first of each message to one server: id = the sender
constexpr char RESUMED = 'W'; // a server whose heartbeat had run out has given up the rooms it lost (to all)

constexpr std::size_t ROUTE_PARSE_LIMIT = 16 * 1024;  // larger texts are createRoom messages, or refused here
constexpr auto HOLD_LIMIT = std::chrono::seconds(60); // messages for a room with no owner for this long are dropped
constexpr int TAKEOVERS_PER_TICK = 50;
constexpr auto SAVE_GAP = std::chrono::milliseconds(50);

template <class T> bool ReadNumber(std::string_view& in, T& value, char end) {
    const auto at = in.find(end);
    if (at == std::string_view::npos) {
        return false;
    }
    const auto [ptr, error] = std::from_chars(in.data(), in.data() + at, value);
    if (error != std::errc() || ptr != in.data() + at) {
        return false;
    }
    in.remove_prefix(at + 1);
    return true;
}

// One record of a bus message, taken off the front of `in`; false when the rest is malformed.
struct Record {
    char kind = 0;
    std::uint64_t id = 0;
    std::string_view payload;
};

bool NextRecord(std::string_view& in, Record& record) {
    if (in.size() < 2 || in[1] != ' ') {
        return false;
    }
    record.kind = in[0];
    in.remove_prefix(2);
    std::size_t length = 0;
    if (!ReadNumber(in, record.id, ' ') || !ReadNumber(in, length, '\n') || length > in.size()) {
        return false;
    }
    record.payload = in.substr(0, length);
    in.remove_prefix(length);
    return true;
}

// What routing needs of a message: its type and the room it names. Devices write compact JSON, read here without a
// parse; anything else (blanks, escapes, a room id that is not a plain text) is parsed. The owner's rules check the
// whole message in any case.
struct RouteKeys {
    std::string type;
    std::optional<std::string> room; // nullopt: no room named (absent or null)
};

std::optional<std::string_view> Peek(std::string_view text, std::string_view key, bool& present) {
    const std::string pattern = "\"" + std::string(key) + "\":";
    const auto at = text.find(pattern);
    present = at != std::string_view::npos;
    if (!present) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(at + pattern.size());
    if (rest.size() < 2 || rest[0] != '"') {
        return std::nullopt;
    }
    const auto end = rest.find('"', 1);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view value = rest.substr(1, end - 1);
    if (value.find('\\') != std::string_view::npos) {
        return std::nullopt;
    }
    return value;
}

std::optional<RouteKeys> ReadRouteKeys(std::string_view text) {
    bool present = false;
    const auto type = Peek(text, "type", present);
    if (type && text.size() > 1 && text[0] == '{' && text.substr(1, 7) == "\"type\":\"") {
        RouteKeys keys;
        keys.type = std::string(*type);
        const char* roomKey = keys.type == CHECK_ROOM ? "roomCode" : "roomId";
        const auto room = Peek(text, roomKey, present);
        if (room) {
            keys.room = std::string(*room);
            return keys;
        }
        const std::string nullRoom = "\"" + std::string(roomKey) + "\":null";
        if (!present || text.find(nullRoom) != std::string_view::npos) {
            return keys;
        }
    }
    const auto message = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (message.is_discarded() || !message.is_object()) {
        return std::nullopt;
    }
    const std::string* parsedType = GetText(message, "type");
    if (parsedType == nullptr) {
        return std::nullopt;
    }
    RouteKeys keys;
    keys.type = *parsedType;
    if (const std::string* room = GetText(message, keys.type == CHECK_ROOM ? "roomCode" : "roomId")) {
        keys.room = *room;
    }
    return keys;
}

} // namespace

RoomCluster::RoomCluster(std::shared_ptr<RoomBus> bus, RoomRules& rules, Local local)
    : bus_(std::move(bus)), rules_(rules), local_(std::move(local)) {}

RoomCluster::~RoomCluster() = default;

bool RoomCluster::Start() {
    self_ = bus_->Join();
    if (self_ == 0) {
        return false;
    }
    living_ = {self_};
    bus_->Listen(self_, [this](std::string bytes) {
        local_.post([this, bytes = std::move(bytes)] {
            if (stopped_) {
                return;
            }
            Received(bytes, Clock::now());
            local_.deliver();
        });
    });
    RoomHooks hooks;
    hooks.reserveId = [this](const std::string& roomId) {
        if (!bus_->ReserveRoom(self_, roomId)) {
            return false;
        }
        owners_[roomId] = self_;
        return true;
    };
    hooks.changed = [this](const std::string& roomId, bool minor) {
        dirty_.insert(roomId);
        if (!minor) {
            urgent_.insert(roomId);
        }
    };
    hooks.deleted = [this](const std::string& roomId) {
        dirty_.erase(roomId);
        moduleSaved_.erase(roomId);
        lastSaved_.erase(roomId);
        owners_.erase(roomId);
        dropped_.push_back(roomId);
        AppendRecord(toAll_, DROPPED, 0, roomId);
    };
    rules_.SetHooks(std::move(hooks));
    return true;
}

void RoomCluster::AppendRecord(std::string& bytes, char kind, std::uint64_t id, std::string_view payload) {
    bytes.push_back(kind);
    bytes.push_back(' ');
    bytes += std::to_string(id);
    bytes.push_back(' ');
    bytes += std::to_string(payload.size());
    bytes.push_back('\n');
    bytes.append(payload.data(), payload.size());
}

void RoomCluster::Seal(Outbox& box) {
    if (!box.text) {
        return;
    }
    std::string payload;
    for (std::size_t i = 0; i < box.to.size(); ++i) {
        payload += (i == 0 ? "" : " ") + std::to_string(box.to[i]);
    }
    payload.push_back('\n');
    payload += *box.text;
    AppendRecord(box.bytes, TEXT, box.to.size(), payload);
    box.text.reset();
    box.to.clear();
}

ProcessId RoomCluster::OwnerOf(const std::string& roomId) {
    if (const auto it = owners_.find(roomId); it != owners_.end()) {
        return it->second;
    }
    const ProcessId owner = bus_->OwnerOf(roomId);
    if (owner != 0) {
        owners_[roomId] = owner;
    }
    return owner;
}

bool RoomCluster::Route(ConnectionId from, const std::string& address, std::string_view text, TimePoint now) {
    if (stopped_) {
        return false;
    }
    EnsureOwnership(now);
    if (text.size() > ROUTE_PARSE_LIMIT) {
        return false; // a createRoom, which is always this server's, or a message the rules refuse unread
    }
    const auto keys = ReadRouteKeys(text);
    if (!keys || keys->type == CREATE_ROOM) {
        return false;
    }
    const std::string* type = &keys->type;
    std::string roomId;
    if (keys->room) {
        roomId = *keys->room;
    } else if (*type == FOUND_GEM || *type == ANSWERED_GEM) {
        // Without a room id the sender's own room is meant: the one it joined last.
        if (const auto it = playerRoom_.find(from); it != playerRoom_.end()) {
            roomId = it->second;
        }
    }
    if (roomId.empty() || roomId.size() > 200) {
        return false;
    }
    if (*type == JOIN_ROOM) {
        playerRoom_[from] = roomId;
    }
    if (rules_.HasRoom(roomId)) {
        Applied(roomId, from, address, text, now);
        return false;
    }
    Held forward{roomId, from, address, std::string(text), now};
    if (heldRooms_.count(roomId) != 0) {
        // Behind the messages that wait for the room's new owner, in their order.
        ++heldRooms_[roomId];
        held_.push_back(std::move(forward));
        return true;
    }
    const ProcessId owner = OwnerOf(roomId);
    if (owner == 0 || owner == self_) {
        return false; // unknown everywhere: the rules here answer it
    }
    Forward(owner, std::move(forward));
    return true;
}

void RoomCluster::Forward(ProcessId owner, Held message) {
    Outbox& box = outboxes_[owner];
    Seal(box);
    std::string payload = message.address;
    payload.push_back('\n');
    payload += message.text;
    AppendRecord(box.bytes, FORWARD, message.from, payload);
    if (!IsRemote(message.from)) {
        forwarded_.insert(message.from);
    }
    box.forwarded.push_back(std::move(message));
}

void RoomCluster::SendTo(ConnectionId to, const SharedText& text) {
    const ProcessId process = ProcessOf(to);
    if (stopped_ || gone_.count(process) != 0) {
        return; // a connection of a server that has stopped: it is gone with it
    }
    Outbox& box = outboxes_[process];
    if (box.text != text) {
        Seal(box);
        box.text = text;
    }
    box.to.push_back(to);
}

void RoomCluster::Close(ConnectionId to) {
    const ProcessId process = ProcessOf(to);
    if (stopped_ || gone_.count(process) != 0) {
        return;
    }
    Outbox& box = outboxes_[process];
    Seal(box);
    AppendRecord(box.bytes, CLOSE, to, {});
}

void RoomCluster::Ended(ConnectionId id) {
    playerRoom_.erase(id);
    if (forwarded_.erase(id) != 0) {
        AppendRecord(toAll_, GONE, id, {});
    }
}

void RoomCluster::Received(const std::string& bytes, TimePoint now) {
    EnsureOwnership(now);
    std::string_view in(bytes);
    ProcessId sender = 0;
    while (!in.empty()) {
        Record record;
        if (!NextRecord(in, record)) {
            LogWarning("Rooms: a malformed message on the bus was dropped");
            return;
        }
        const std::uint64_t id = record.id;
        const std::string_view payload = record.payload;
        switch (record.kind) {
        case FORWARD: {
            const auto cut = payload.find('\n');
            if (cut == std::string_view::npos) {
                break;
            }
            const std::string_view text = payload.substr(cut + 1);
            const std::string address(payload.substr(0, cut));
            // Its server runs, whatever the last heartbeat said: the answers must reach it.
            gone_.erase(ProcessOf(id));
            living_.insert(ProcessOf(id));
            const auto keys = ReadRouteKeys(text);
            const std::string roomId = keys && keys->room ? *keys->room : std::string();
            // Sent while this server was thought stopped: the room may have gone on elsewhere since.
            if (!roomId.empty() && !rules_.HasRoom(roomId)) {
                const ProcessId owner = OwnerOf(roomId);
                if (owner != 0 && owner != self_) {
                    Forward(owner, Held{roomId, id, address, std::string(text), now});
                    break;
                }
            }
            if (!IsRemote(id)) {
                if (local_.isOpen(id)) {
                    // One of this server's own, sent back here by a former owner.
                    Applied(roomId, id, address, text, now);
                    rules_.OnMessage(id, text, now);
                }
                break;
            }
            if (known_.insert(id).second) {
                rules_.OnConnect(id, address, now);
            }
            Applied(roomId, id, address, text, now);
            rules_.OnMessage(id, text, now);
            break;
        }
        case FROM:
            sender = static_cast<ProcessId>(id);
            break;
        case RESUMED:
            tookFrom_.erase(static_cast<ProcessId>(id));
            break;
        case TEXT: {
            const auto cut = payload.find('\n');
            if (cut == std::string_view::npos || tookFrom_.count(sender) != 0) {
                break; // a late one from a server whose rooms went on here: about a room it no longer has
            }
            const auto text = std::make_shared<const std::string>(payload.substr(cut + 1));
            std::string_view ids = payload.substr(0, cut);
            while (!ids.empty()) {
                const auto space = ids.find(' ');
                const std::string_view one = ids.substr(0, space);
                ConnectionId to = 0;
                if (std::from_chars(one.data(), one.data() + one.size(), to).ec == std::errc() && !IsRemote(to)) {
                    local_.send(to, text);
                }
                ids.remove_prefix(space == std::string_view::npos ? ids.size() : space + 1);
            }
            break;
        }
        case CLOSE:
            if (!IsRemote(id) && tookFrom_.count(sender) == 0) {
                local_.close(id);
            }
            break;
        case GONE:
            if (known_.erase(id) != 0) {
                rules_.OnDisconnect(id, now);
            }
            break;
        case OWNER:
            owners_[std::string(payload)] = static_cast<ProcessId>(id);
            break;
        case DROPPED:
            owners_.erase(std::string(payload));
            break;
        default:
            LogWarning("Rooms: a message of an unknown kind on the bus was dropped");
            return;
        }
    }
    if (!held_.empty()) {
        RetryHeld(now);
    }
}

void RoomCluster::Flush(TimePoint now) {
    if (stopped_) {
        return;
    }
    // Nothing of what the last events made goes out before this server knows that their rooms are still its own:
    // it may have been frozen between handling them and now.
    if (EnsureOwnership(now)) {
        DeliverLater();
    }
    if (!dirty_.empty()) {
        SaveChanged(now, false);
    }
    SendQueued();
}

void RoomCluster::Applied(const std::string& roomId, ConnectionId from, const std::string& address,
                          std::string_view text, TimePoint now) {
    // Kept for a heartbeat or so; a bound for a bus out of reach, when nothing is saved anyway.
    constexpr std::size_t APPLIED_LIMIT = 1 << 16;
    if (applied_.size() >= APPLIED_LIMIT) {
        applied_.pop_front();
    }
    applied_.push_back(Held{roomId, from, address, std::string(text), now, flushes_ + 1});
}

// A room is saved with the messages of the event that changed it, so that a server that takes it over finds it as
// its players last saw it. Only answers that come within SAVE_GAP of the room's last save (those of a class to one
// gem, say) wait until the gap is over, to be saved together.
void RoomCluster::SaveChanged(TimePoint now, bool all) {
    std::vector<std::string> later;
    for (const std::string& roomId : dirty_) {
        auto& saved = lastSaved_[roomId];
        if (!all && now - saved < SAVE_GAP && urgent_.count(roomId) == 0) {
            later.push_back(roomId);
            continue;
        }
        saved = now;
        std::string state = rules_.SnapshotRoom(roomId, now);
        if (state.empty()) {
            continue;
        }
        std::string module;
        if (moduleSaved_.insert(roomId).second) {
            module = rules_.RoomModule(roomId);
        }
        bus_->SaveRoom(self_, roomId, std::move(state), std::move(module), flushes_ + 1);
    }
    dirty_.clear();
    urgent_.clear();
    if (later.empty()) {
        return;
    }
    dirty_.insert(later.begin(), later.end());
    if (!saveArmed_) {
        saveArmed_ = true;
        local_.after(SAVE_GAP, [this] {
            saveArmed_ = false;
            if (stopped_ || dirty_.empty()) {
                return;
            }
            const TimePoint due = Clock::now();
            // A room that went elsewhere meanwhile is not saved over its new owner's state.
            if (EnsureOwnership(due)) {
                DeliverLater();
            }
            if (!dirty_.empty()) {
                SaveChanged(due, true);
                SendQueued();
            }
        });
    }
}

void RoomCluster::SendQueued() {
    for (const std::string& roomId : dropped_) {
        bus_->DropRoom(self_, roomId);
    }
    dropped_.clear();
    // The owners' messages first, then those to all: a connection's last messages reach the owner before its end.
    for (auto& [process, box] : outboxes_) {
        Seal(box);
        if (!box.bytes.empty()) {
            const std::uint64_t tag = ++lastTag_;
            std::string bytes;
            bytes.reserve(box.bytes.size() + 24);
            AppendRecord(bytes, FROM, self_, {});
            bytes += box.bytes;
            bus_->Send(process, std::move(bytes), tag);
            inFlight_.emplace(tag, InFlight{process, std::move(box.forwarded)});
        }
        box.bytes.clear();
        box.forwarded.clear();
    }
    if (!toAll_.empty()) {
        bus_->SendAll(std::move(toAll_));
        toAll_.clear();
    }
    const RoomBus::Outcome outcome = bus_->Flush();
    ++flushes_;
    for (const std::uint64_t tag : outcome.delivered) {
        inFlight_.erase(tag);
    }
    for (const std::uint64_t tag : outcome.undelivered) {
        const auto sent = inFlight_.find(tag);
        if (sent == inFlight_.end()) {
            continue;
        }
        // Nobody listens for that server: it has stopped. Its rooms' messages wait for their new owner.
        if (silent_.insert(sent->second.to).second) {
            LogWarning("Rooms: server " + std::to_string(sent->second.to) +
                       " does not listen; its rooms' messages wait for a new owner");
        }
        for (auto& message : sent->second.forwarded) {
            owners_.erase(message.roomId);
            ++heldRooms_[message.roomId];
            held_.push_back(std::move(message));
        }
        inFlight_.erase(sent);
    }
}

void RoomCluster::RetryHeld(TimePoint now) {
    std::deque<Held> waiting;
    waiting.swap(held_);
    heldRooms_.clear();
    std::set<std::string> stillHeld;
    for (auto& message : waiting) {
        if (!local_.isOpen(message.from)) {
            continue; // the device has gone meanwhile
        }
        if (now - message.since > HOLD_LIMIT) {
            LogWarning("Rooms: a message waited too long for its room's new owner and was dropped [" + message.roomId +
                       "]");
            continue;
        }
        if (stillHeld.count(message.roomId) == 0) {
            if (rules_.HasRoom(message.roomId)) {
                Applied(message.roomId, message.from, message.address, message.text, now);
                rules_.OnMessage(message.from, message.text, now);
                continue;
            }
            const auto owner = owners_.find(message.roomId);
            if (owner != owners_.end() && owner->second != self_ && gone_.count(owner->second) == 0) {
                Forward(owner->second, std::move(message));
                continue;
            }
            stillHeld.insert(message.roomId);
        }
        ++heldRooms_[message.roomId];
        held_.push_back(std::move(message));
    }
}

void RoomCluster::Tick(TimePoint now) {
    if (stopped_ || !Heartbeat(now)) {
        return; // the bus is unreachable: nothing can be decided about the others
    }
    // Rooms with messages waiting: their owner is asked again, until one that runs has them.
    for (auto it = owners_.begin(); it != owners_.end();) {
        it = gone_.count(it->second) != 0 && heldRooms_.count(it->first) != 0 ? owners_.erase(it) : std::next(it);
    }
    for (const auto& [roomId, count] : heldRooms_) {
        if (owners_.count(roomId) == 0) {
            OwnerOf(roomId);
        }
    }
    if (!held_.empty()) {
        RetryHeld(now);
    }
}

bool RoomCluster::EnsureOwnership(TimePoint now) {
    // This server was silent (paused, say): whether its rooms are still its own comes first. Tried once a second
    // at most, so that a Redis out of reach does not hold up every message.
    if (now - lastBeat_ >= bus_->HeartbeatTtl() && now - lastBeatTry_ >= std::chrono::seconds(1)) {
        Heartbeat(now);
        return true;
    }
    return false;
}

// What the rules sent while the heartbeat was checked during a flush (closes, drops) goes out with a hand-over of
// its own: the flush ends one.
void RoomCluster::DeliverLater() {
    local_.post([this] {
        if (!stopped_) {
            local_.deliver();
        }
    });
}

bool RoomCluster::Heartbeat(TimePoint now) {
    lastBeatTry_ = now;
    const auto roll = bus_->Beat(self_);
    if (!roll) {
        return false;
    }
    lastBeat_ = now;
    living_ = roll->living;
    living_.insert(self_);
    if (roll->lapsed) {
        GiveUpMovedRooms();
    } else {
        // Sent before this heartbeat, which found the last one held: taken while the rooms were this server's.
        while (!applied_.empty() && applied_.front().flush <= flushes_) {
            applied_.pop_front();
        }
    }
    gone_.clear();
    for (const ProcessId member : roll->members) {
        if (living_.count(member) == 0) {
            gone_.insert(member);
        }
    }
    // The connections of servers that stopped: their pupils are away in the rooms here, as after any drop.
    std::vector<ConnectionId> lost;
    for (const ConnectionId id : known_) {
        if (living_.count(ProcessOf(id)) == 0) {
            lost.push_back(id);
        }
    }
    for (const ConnectionId id : lost) {
        known_.erase(id);
        rules_.OnDisconnect(id, now);
    }
    // Their rooms: every server takes some, each room goes to one.
    for (const ProcessId member : gone_) {
        int taken = 0;
        for (; taken < TAKEOVERS_PER_TICK; ++taken) {
            const auto saved = bus_->ClaimRoom(member, self_);
            if (!saved) {
                bus_->Forget(member);
                break;
            }
            TakeOver(*saved, now);
            tookFrom_.insert(member);
        }
        if (taken > 0) {
            LogInfo("Rooms: took over " + std::to_string(taken) + " rooms of server " + std::to_string(member) +
                    ", which has stopped");
        }
    }
    return true;
}

// This server was silent longer than its heartbeat (paused, or cut off from Redis): the others may have taken its
// rooms. Those now owned elsewhere go: their devices here are closed and come back to the new owner with their
// tokens; rooms nobody took stay. What the rules here made of the messages handled since the last flush for a room
// that moved is not sent nor saved: the messages themselves go on to the new owner, in their order.
void RoomCluster::GiveUpMovedRooms() {
    LogWarning("Rooms: this server's heartbeat ran out; its rooms that went to other servers are given up");
    // Ahead of anything it sends from now on: what came from it before this was sent before it knew.
    std::string resumed;
    AppendRecord(resumed, RESUMED, self_, {});
    bus_->SendAll(std::move(resumed));
    // The others have counted this server's connections as dropped: those they knew come back with their tokens.
    const std::vector<ConnectionId> known(forwarded_.begin(), forwarded_.end());
    for (const ConnectionId id : known) {
        local_.close(id);
    }
    std::unordered_map<std::string, ProcessId> moved; // room id: its owner now (0: gone everywhere)
    std::unordered_map<ConnectionId, std::string> roomOf;
    std::unordered_set<ConnectionId> lost; // other servers' connections in the moved rooms
    for (const std::string& roomId : rules_.RoomIds()) {
        const ProcessId owner = bus_->OwnerOf(roomId);
        if (owner == self_) {
            continue;
        }
        moved.emplace(roomId, owner);
        dirty_.erase(roomId);
        urgent_.erase(roomId);
        moduleSaved_.erase(roomId);
        lastSaved_.erase(roomId);
        if (owner != 0) {
            owners_[roomId] = owner;
        } else {
            owners_.erase(roomId);
        }
        for (const ConnectionId id : rules_.ReleaseRoom(roomId)) {
            roomOf.emplace(id, roomId);
            if (IsRemote(id)) {
                lost.insert(id);
            } else {
                local_.close(id);
            }
        }
    }
    // A room deleted here since the last flush that has gone on elsewhere stays on the bus. Its players are in no
    // room here any more: what was sent to those of other servers goes with the rest of the moved rooms' texts.
    bool deletedMoved = false;
    for (auto it = dropped_.begin(); it != dropped_.end();) {
        const ProcessId owner = bus_->OwnerOf(*it);
        if (owner == 0 || owner == self_) {
            ++it;
            continue;
        }
        deletedMoved = true;
        moved.emplace(*it, owner);
        owners_[*it] = owner;
        it = dropped_.erase(it);
    }
    if (moved.empty()) {
        return;
    }
    if (deletedMoved) {
        std::unordered_set<ConnectionId> inRooms;
        for (const std::string& roomId : rules_.RoomIds()) {
            for (const ConnectionId id : rules_.RoomConnections(roomId)) {
                inRooms.insert(id);
            }
        }
        for (const ConnectionId id : known_) {
            if (inRooms.count(id) == 0) {
                lost.insert(id);
            }
        }
    }
    DropTextsTo(lost);
    // What the room's new owner found saved covers the messages handled up to that save.
    std::unordered_map<std::string, std::uint64_t> lastSave;
    for (const auto& [roomId, owner] : moved) {
        lastSave[roomId] = bus_->LastSave(self_, roomId);
    }
    std::deque<Held> applied;
    applied.swap(applied_);
    for (Held& message : applied) {
        if (message.roomId.empty()) {
            // A report without a room id: its sender's room.
            if (const auto it = roomOf.find(message.from); it != roomOf.end()) {
                message.roomId = it->second;
            }
        }
        const auto room = moved.find(message.roomId);
        if (room == moved.end()) {
            applied_.push_back(std::move(message));
        } else if (room->second != 0 && message.flush > lastSave[message.roomId]) {
            Forward(room->second, std::move(message));
        }
    }
}

// Takes out of what waits to go to other servers the texts and closes for these connections.
void RoomCluster::DropTextsTo(const std::unordered_set<ConnectionId>& lost) {
    if (lost.empty()) {
        return;
    }
    for (auto& [process, box] : outboxes_) {
        Seal(box);
        std::string kept;
        std::string_view in(box.bytes);
        Record record;
        while (!in.empty() && NextRecord(in, record)) {
            if (record.kind == CLOSE && lost.count(record.id) != 0) {
                continue;
            }
            if (record.kind != TEXT) {
                AppendRecord(kept, record.kind, record.id, record.payload);
                continue;
            }
            const auto cut = record.payload.find('\n');
            std::string_view ids = record.payload.substr(0, cut);
            std::string to;
            std::uint64_t count = 0;
            while (!ids.empty()) {
                const auto space = ids.find(' ');
                const std::string_view one = ids.substr(0, space);
                ConnectionId id = 0;
                std::from_chars(one.data(), one.data() + one.size(), id);
                if (lost.count(id) == 0) {
                    to += (count++ == 0 ? "" : " ") + std::string(one);
                }
                ids.remove_prefix(space == std::string_view::npos ? ids.size() : space + 1);
            }
            if (count != 0 && cut != std::string_view::npos) {
                to.push_back('\n');
                to.append(record.payload.substr(cut + 1));
                AppendRecord(kept, TEXT, count, to);
            }
        }
        box.bytes = std::move(kept);
    }
}

void RoomCluster::TakeOver(const RoomBus::SavedRoom& saved, TimePoint now) {
    const auto connected = [this](ConnectionId id) {
        const ProcessId process = ProcessOf(id);
        return process == self_ ? local_.isOpen(id) : living_.count(process) != 0;
    };
    if (!rules_.RestoreRoom(saved.state, saved.module, connected, now)) {
        return;
    }
    for (const ConnectionId id : rules_.RoomConnections(saved.roomId)) {
        if (IsRemote(id)) {
            known_.insert(id);
        }
    }
    owners_[saved.roomId] = self_;
    moduleSaved_.insert(saved.roomId);
    dirty_.insert(saved.roomId);
    AppendRecord(toAll_, OWNER, self_, saved.roomId);
}

void RoomCluster::Stop() {
    if (stopped_) {
        return;
    }
    // This server's connections end with it; the rooms it owns stay saved for the others to take.
    for (const ConnectionId id : forwarded_) {
        AppendRecord(toAll_, GONE, id, {});
    }
    forwarded_.clear();
    SaveChanged(Clock::now(), true);
    Flush(Clock::now());
    stopped_ = true;
    bus_->Leave(self_);
}

} // namespace server::rooms
