// RoomRules, part three: a room's state as a saved text, and a room made again from it by another server.
#include "platform/Log.h"
#include "server/rooms/RoomGuard.h"
#include "server/rooms/RoomRules.h"
#include "server/rooms/RoomRulesDetail.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace server::rooms {

using nlohmann::json;

namespace {

// A moment already past gives 0 rather than a negative number, so an expired countdown is saved as
// no time left.
long long MillisLeft(TimePoint until, TimePoint now) {
    return std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count());
}

// Also clamped at 0, so a `since` later than `now` counts as no time passed.
long long MillisSince(TimePoint since, TimePoint now) {
    return std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(now - since).count());
}

// The wall clock of the saving server, so that the server that restores the room can take off the time between.
long long WallMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

namespace {

// Written by hand: a busy room is saved often, and building a JSON tree for it costs more than the rules' own work.
class SnapshotWriter {
public:
    // Puts the comma before the key, not after the value, so no writer of a value has to know
    // whether another member follows. The key itself goes out unescaped: pass only plain literals
    // without quotes, backslashes or control characters.
    SnapshotWriter& Key(const char* key) {
        if (!first_) {
            out_.push_back(',');
        }
        first_ = false;
        out_.push_back('"');
        out_ += key;
        out_ += "\":";
        return *this;
    }
    // Escapes only what JSON requires: quote, backslash and bytes below 0x20. Everything else is
    // copied byte for byte, so UTF-8 passes through unchanged, and the text has to be valid UTF-8
    // for the parser in RestoreRoom to accept the snapshot.
    SnapshotWriter& Text(std::string_view text) {
        out_.push_back('"');
        for (const char c : text) {
            // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the `<
            // 0x20` test, so the comparison needs the unsigned value.
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_.push_back('\\');
                out_.push_back(c);
            } else if (byte < 0x20) {
                static constexpr char HEX[] = "0123456789abcdef";
                out_ += "\\u00";
                out_.push_back(HEX[byte >> 4]);
                out_.push_back(HEX[byte & 0xF]);
            } else {
                out_.push_back(c);
            }
        }
        out_.push_back('"');
        return *this;
    }
    template <class T> SnapshotWriter& Number(T value) {
        out_ += std::to_string(value);
        return *this;
    }
    SnapshotWriter& Bool(bool value) {
        out_ += value ? "true" : "false";
        return *this;
    }
    // Objects and arrays: `first_` says whether a comma comes before the next item.
    SnapshotWriter& Open(char bracket) {
        out_.push_back(bracket);
        first_ = true;
        return *this;
    }
    SnapshotWriter& Close(char bracket) {
        out_.push_back(bracket);
        first_ = false;
        return *this;
    }
    // Starts an array element, whether a number, a text or a nested bracket: Number(3) and
    // Number(5), each after Item(), give 3,5. Object members go through Key() instead, which
    // places its own comma.
    SnapshotWriter& Item() {
        if (!first_) {
            out_.push_back(',');
        }
        first_ = false;
        return *this;
    }
    // Moves the buffer out, so this is the last call on a writer.
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
    // One flag is enough for any depth of nesting: a container that has just been closed is itself
    // an item of its parent, so after Close() the parent's next item always needs a comma.
    bool first_ = true;
};

} // namespace

// Gives an empty string for an unknown room. Times are written as durations relative to `now`, not
// as time points, so that RestoreRoom can rebuild them around its own `now`. The module text is
// left out; RoomModule hands it over separately. A key added here has to be read in RestoreRoom
// too, or it is lost on the way.
std::string RoomRules::SnapshotRoom(const std::string& roomId, TimePoint now) const {
    const auto found = rooms_.find(roomId);
    if (found == rooms_.end()) {
        return std::string();
    }
    const Room& room = found->second;
    SnapshotWriter w;
    w.Open('{');
    w.Key("id").Text(room.id);
    w.Key("roomName").Text(room.roomName);
    w.Key("modCode").Text(room.modCode);
    w.Key("maxPlayers").Number(room.maxPlayers);
    w.Key("modTimer").Number(room.modTimer);
    w.Key("modTimerActivator").Bool(room.modTimerActivator);
    w.Key("host").Number(room.host);
    w.Key("started").Bool(room.started);
    w.Key("finished").Bool(room.finished);
    w.Key("idleMs").Number(MillisSince(room.lastActivity, now));
    w.Key("timeLeftMs").Number(room.started && room.modTimerActivator ? MillisLeft(room.deadline, now) : 0);
    w.Key("hostToken").Text(room.hostToken);
    w.Key("outcome").Text(room.outcome);
    w.Key("hostAddress").Text(room.hostAddress);
    w.Key("owner").Text(room.owner);
    w.Key("hostAway").Bool(room.hostAway);
    w.Key("hostAwayMs").Number(room.hostAway ? MillisSince(room.hostAwaySince, now) : 0);
    w.Key("allAway").Bool(room.allAway);
    w.Key("awayMs").Number(room.allAway ? MillisSince(room.allAwaySince, now) : 0);
    w.Key("savedAt").Number(WallMillis());
    w.Key("players").Open('[');
    for (const Player& player : room.players) {
        w.Item().Open('{');
        w.Key("connection").Number(player.connection);
        w.Key("avatar").Open('[');
        for (const int part : player.avatar) {
            w.Item().Number(part);
        }
        w.Close(']');
        // These are positions in the room's gem list, not gem ids; RestoreRoom checks them against
        // the number of gems.
        w.Key("answered").Open('[');
        for (const std::size_t gem : player.answered) {
            w.Item().Number(gem);
        }
        w.Close(']');
        w.Key("name").Text(player.name);
        w.Key("token").Text(player.token);
        w.Key("correct").Number(player.correct);
        w.Key("found").Number(player.found);
        w.Close('}');
    }
    w.Close(']');
    w.Key("gems").Open('[');
    for (const Gem& gem : room.gems) {
        w.Item().Open('{');
        w.Key("id").Number(gem.id);
        w.Key("locationId").Number(gem.locationId);
        w.Key("areaId").Number(gem.areaId);
        w.Key("activeText").Number(gem.activeText);
        w.Key("found").Bool(gem.found);
        w.Key("answers").Number(gem.answers);
        w.Key("correctAnswers").Number(gem.correctAnswers);
        w.Key("finder").Text(gem.finder);
        // Whose each choice is, by seat: -1 for a player who has left the room.
        w.Key("choices").Open('[');
        for (const Choice& choice : gem.choices) {
            // The seat is the player's position in the players array written above, so that order
            // must survive the restore. With three players, a choice carrying the second one's
            // token is saved as seat 1.
            const auto seat = std::find_if(room.players.begin(), room.players.end(),
                                           [&](const Player& p) { return p.token == choice.token; });
            w.Item().Open('[');
            w.Item().Number(seat == room.players.end() ? -1 : static_cast<long>(seat - room.players.begin()));
            w.Item().Text(choice.text);
            w.Close(']');
        }
        w.Close(']');
        w.Close('}');
    }
    w.Close(']');
    w.Close('}');
    return w.Take();
}

// Builds the whole room in a local variable and stores it only once everything has been read and
// checked, so a false return leaves rooms_, connections_ and the guard as they were. `connected`
// tells which of the saved connections still exist; the others are replaced by 0, which stands for
// no connection.
bool RoomRules::RestoreRoom(std::string_view snapshot, std::string modInfoJson,
                            const std::function<bool(ConnectionId)>& connected, TimePoint now) {
    // With exceptions switched off here, malformed text comes back as a discarded value. Missing
    // keys and wrong types further down do throw, and end in the catch block.
    const json state = json::parse(snapshot.begin(), snapshot.end(), nullptr, false);
    if (state.is_discarded() || !state.is_object()) {
        platform::LogError("Rooms: a saved room could not be read");
        return false;
    }
    try {
        Room room;
        room.id = state.at("id").get<std::string>();
        // A room already held under this id wins: the saved one is refused without an error line
        // and nothing is overwritten.
        if (room.id.empty() || rooms_.count(room.id) != 0) {
            return false;
        }
        room.roomName = state.at("roomName").get<std::string>();
        room.modCode = state.at("modCode").get<std::string>();
        room.modInfoJson = std::move(modInfoJson);
        room.maxPlayers = state.at("maxPlayers").get<int>();
        room.modTimer = state.at("modTimer").get<int>();
        room.modTimerActivator = state.at("modTimerActivator").get<bool>();
        room.started = state.at("started").get<bool>();
        room.finished = state.at("finished").get<bool>();
        room.hostToken = state.at("hostToken").get<std::string>();
        room.outcome = state.at("outcome").get<std::string>();
        room.hostAddress = state.at("hostAddress").get<std::string>();
        // Read with a default, like the two host-away values below, so a snapshot lacking these
        // keys still restores; a key read with at() is mandatory.
        room.owner = state.value("owner", std::string());
        room.hostAway = state.value("hostAway", false);
        room.hostAwaySince = now - std::chrono::milliseconds(state.value("hostAwayMs", 0LL));
        // The time since the save counts: a countdown goes on from where it stood less that gap.
        const long long gap = std::max<long long>(0, WallMillis() - state.at("savedAt").get<long long>());
        room.lastActivity = now - std::chrono::milliseconds(state.at("idleMs").get<long long>() + gap);
        room.deadline = now + std::chrono::milliseconds(state.at("timeLeftMs").get<long long>() - gap);
        const auto host = state.at("host").get<ConnectionId>();
        room.host = host != 0 && connected(host) ? host : 0;
        // A teacher whose server stopped before the start has the same while to re-open the room as after a drop.
        const bool hostLost = host != 0 && room.host == 0 && !room.started;
        if (hostLost) {
            room.hostAway = true;
            room.hostAwaySince = now;
        }
        for (const auto& entry : state.at("players")) {
            Player player;
            const auto connection = entry.at("connection").get<ConnectionId>();
            // A player whose connection is gone keeps the seat, token and score. Leaving the entry
            // out would shift the seats that the saved choices refer to.
            player.connection = connection != 0 && connected(connection) ? connection : 0;
            // A saved avatar with fewer than seven parts throws, which rejects the whole room.
            player.avatar = entry.at("avatar").get<std::array<int, 7>>();
            player.answered = entry.at("answered").get<std::set<std::size_t>>();
            player.name = entry.at("name").get<std::string>();
            player.token = entry.at("token").get<std::string>();
            player.correct = entry.at("correct").get<int>();
            player.found = entry.at("found").get<int>();
            room.players.push_back(std::move(player));
        }
        for (const auto& entry : state.at("gems")) {
            Gem gem;
            gem.id = entry.at("id").get<int>();
            gem.locationId = entry.at("locationId").get<int>();
            gem.areaId = entry.at("areaId").get<int>();
            gem.activeText = entry.at("activeText").get<int>();
            gem.found = entry.at("found").get<bool>();
            gem.answers = entry.at("answers").get<int>();
            gem.correctAnswers = entry.at("correctAnswers").get<int>();
            gem.finder = entry.at("finder").get<std::string>();
            for (const auto& choice : entry.at("choices")) {
                const auto seat = choice.at(0).get<long>();
                // Turns the seat back into a token, so the players have to be read before the
                // gems. Seat 1 takes the second player's token; -1, or a seat past the end of the
                // list, gives an empty token, while the choice's text is kept.
                const bool known = seat >= 0 && static_cast<std::size_t>(seat) < room.players.size();
                gem.choices.push_back(Choice{known ? room.players[static_cast<std::size_t>(seat)].token : std::string(),
                                             choice.at(1).get<std::string>()});
            }
            room.gems.push_back(std::move(gem));
        }
        // Can only run once the gems are read. It keeps the rule that each answered index lies
        // within the gem list: with 5 gems, 4 passes and 5 rejects the room.
        for (const Player& player : room.players) {
            for (const std::size_t index : player.answered) {
                if (index >= room.gems.size()) {
                    platform::LogError("Rooms: a saved room names a gem it does not have [" + room.id + "]");
                    return false;
                }
            }
        }
        // A running room can be saved with players present and come back with none. It then counts
        // as all away although the snapshot says otherwise, and as awayMs was saved as 0 in that
        // case, the away time starts at `now`.
        room.allAway = state.at("allAway").get<bool>() || (room.started && !room.finished && Connected(room) == 0);
        room.allAwaySince = now - std::chrono::milliseconds(state.at("awayMs").get<long long>());

        // The connections that are still there stay in the room; they are this server's to serve from now on.
        const std::string id = room.id;
        auto& stored = rooms_.emplace(id, std::move(room)).first->second;
        // Counts the room against its host's address with the size of its module; ReleaseRoom
        // takes off the same two values, so neither may change in between without the guard being
        // told.
        guard_->Created(stored.hostAddress, stored.modInfoJson.size());
        // Finds or makes the record of a connection. One that is already known keeps its record,
        // so restoring a second room with the same host only adds to its hosted rooms.
        const auto known = [&](ConnectionId connection) -> Connection& {
            if (connections_.count(connection) == 0) {
                OnConnect(connection, now); // its address is its own process's to know
            }
            return connections_[connection];
        };
        for (const Player& player : stored.players) {
            if (player.connection != 0) {
                known(player.connection).playerRoom = id;
            }
        }
        if (stored.host != 0) {
            known(stored.host).hosted.insert(id);
        }
        // Comes last, when the room is stored and its remaining connections are linked to it.
        if (hostLost) {
            SendToPlayers(stored, Serialize(MakeMessage(HOST_RECONNECTING, stored.id)));
        }
        return true;
    } catch (const json::exception& error) {
        // Reached for a missing key or a value of the wrong type; the half-built room is simply
        // dropped.
        platform::LogError(std::string("Rooms: a saved room could not be read: ") + error.what());
        return false;
    }
}

// Returns copies of the ids, so a caller can release or restore rooms while walking the list.
std::vector<std::string> RoomRules::RoomIds() const {
    std::vector<std::string> ids;
    ids.reserve(rooms_.size());
    for (const auto& [id, room] : rooms_) {
        ids.push_back(id);
    }
    return ids;
}

// Takes the room out of these rules without sending anything or closing a connection: the
// connection records stay, only their links to the room go. The returned ids are those that were
// in it, empty for an unknown room. Whoever needs the snapshot or the module text has to fetch
// them before this call.
std::vector<ConnectionId> RoomRules::ReleaseRoom(const std::string& roomId) {
    // Has to be collected before the erase, since the ids are read from the room itself.
    std::vector<ConnectionId> ids = RoomConnections(roomId);
    const auto found = rooms_.find(roomId);
    if (found == rooms_.end()) {
        return ids;
    }
    for (const ConnectionId id : ids) {
        if (auto c = connections_.find(id); c != connections_.end()) {
            // A host may be a player in a different room, and that link must stay.
            if (c->second.playerRoom == roomId) {
                c->second.playerRoom.clear();
            }
            c->second.hosted.erase(roomId);
        }
    }
    // Reads the address and size from the room, so it must come before the erase.
    guard_->Deleted(found->second.hostAddress, found->second.modInfoJson.size());
    rooms_.erase(found);
    return ids;
}

// The module text that RestoreRoom expects as `modInfoJson`, as a copy; empty for an unknown room.
std::string RoomRules::RoomModule(const std::string& roomId) const {
    const auto found = rooms_.find(roomId);
    return found == rooms_.end() ? std::string() : found->second.modInfoJson;
}

// Host first, then the players in seat order, leaving out those without a connection. Duplicates
// are not removed: a connection that both hosts and plays would be listed twice.
std::vector<ConnectionId> RoomRules::RoomConnections(const std::string& roomId) const {
    std::vector<ConnectionId> ids;
    const auto found = rooms_.find(roomId);
    if (found == rooms_.end()) {
        return ids;
    }
    if (found->second.host != 0) {
        ids.push_back(found->second.host);
    }
    for (const Player& player : found->second.players) {
        if (player.connection != 0) {
            ids.push_back(player.connection);
        }
    }
    return ids;
}

} // namespace server::rooms
