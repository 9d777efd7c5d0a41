// RoomRules, part two: play in a started room, leaving, deleting, and the timed ends.
#include "server/rooms/RoomFeed.h"
#include "server/rooms/RoomGuard.h"
#include "server/rooms/RoomMessages.h"
#include "server/rooms/RoomRules.h"
#include "server/rooms/RoomRulesDetail.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace server::rooms {

using nlohmann::json;

RoomRules::Room* RoomRules::PlayerRoom(ConnectionId from, Connection& connection, const json& message) {
    // After "hostLeft" a device holds no room id and sends null: the sender's own room is meant.
    const auto roomKey = message.find("roomId");
    const bool named = roomKey != message.end() && !roomKey->is_null();
    if (named && !roomKey->is_string()) {
        SendError(from, ERR_ROOM_ID);
        return nullptr;
    }
    if (connection.playerRoom.empty() || (named && roomKey->get_ref<const std::string&>() != connection.playerRoom)) {
        SendError(from, ERR_NOT_IN_ROOM);
        return nullptr;
    }
    const auto found = rooms_.find(connection.playerRoom);
    if (found == rooms_.end()) {
        connection.playerRoom.clear();
        SendError(from, ERR_NOT_IN_ROOM);
        return nullptr;
    }
    return &found->second;
}

void RoomRules::FoundGem(ConnectionId from, Connection& connection, const json& message, TimePoint now) {
    const auto locId = GetInt(message, "locId");
    const auto iaId = GetInt(message, "iaId");
    const auto activeText = GetInt(message, "activeText");
    if (!locId || !iaId || !activeText) {
        SendError(from, ERR_GEM_FIELDS);
        return;
    }
    Room* room = PlayerRoom(from, connection, message);
    if (room == nullptr) {
        return;
    }
    if (!room->started) {
        SendError(from, ERR_NOT_STARTED);
        return;
    }
    if (room->finished) {
        return; // late taps after the end change nothing
    }
    room->lastActivity = now;
    const auto gem = std::find_if(room->gems.begin(), room->gems.end(), [&](const Gem& g) {
        return g.locationId == *locId && g.areaId == *iaId && !g.found;
    });
    if (gem == room->gems.end()) {
        const bool known = std::any_of(room->gems.begin(), room->gems.end(),
                                       [&](const Gem& g) { return g.locationId == *locId && g.areaId == *iaId; });
        if (!known) {
            SendError(from, ERR_UNKNOWN_GEM);
        }
        return; // found by someone else first: everybody has had "gemFound" already
    }
    gem->found = true;
    gem->activeText = *activeText;
    if (auto finder = std::find_if(room->players.begin(), room->players.end(),
                                   [from](const Player& p) { return p.connection == from; });
        finder != room->players.end()) {
        gem->finder = finder->name;
        ++finder->found;
    }
    auto found = MakeMessage(GEM_FOUND, room->id);
    found["gemId"] = gem->id;
    found["locId"] = gem->locationId;
    found["iaId"] = gem->areaId;
    found["activeText"] = gem->activeText;
    found.update(TimeLeft(*room, now));
    SendToPlayers(*room, Serialize(found));
    SendStatus(*room, now);
}

void RoomRules::AnsweredGem(ConnectionId from, Connection& connection, const json& message, TimePoint now) {
    const auto locId = GetInt(message, "locId");
    const auto iaId = GetInt(message, "iaId");
    const auto correct = GetBool(message, "correct");
    const std::string* choice = GetText(message, "choice");
    if (!locId || !iaId || !correct || choice == nullptr) {
        SendError(from, ERR_GEM_FIELDS);
        return;
    }
    if (choice->size() > limits_.maxChoiceBytes) {
        SendError(from, ERR_TOO_LONG);
        return;
    }
    Room* room = PlayerRoom(from, connection, message);
    if (room == nullptr) {
        return;
    }
    if (!room->started) {
        SendError(from, ERR_NOT_STARTED);
        return;
    }
    if (room->finished) {
        return;
    }
    room->lastActivity = now;
    auto player = std::find_if(room->players.begin(), room->players.end(),
                               [from](const Player& p) { return p.connection == from; });
    if (player == room->players.end()) {
        SendError(from, ERR_NOT_IN_ROOM);
        return;
    }
    // The first found gem with these ids that this player has not answered yet: two gem areas may share ids.
    std::size_t index = room->gems.size();
    bool known = false;
    for (std::size_t i = 0; i < room->gems.size(); ++i) {
        const Gem& g = room->gems[i];
        if (g.locationId != *locId || g.areaId != *iaId) {
            continue;
        }
        known = true;
        if (g.found && player->answered.count(i) == 0) {
            index = i;
            break;
        }
    }
    if (index == room->gems.size()) {
        const bool anyFound = std::any_of(room->gems.begin(), room->gems.end(), [&](const Gem& g) {
            return g.locationId == *locId && g.areaId == *iaId && g.found;
        });
        if (!known) {
            SendError(from, ERR_UNKNOWN_GEM);
        } else if (!anyFound) {
            SendError(from, ERR_GEM_NOT_FOUND);
        }
        return; // a second answer to the same gem counts once
    }
    Gem& gem = room->gems[index];
    player->answered.insert(index);
    ++gem.answers;
    if (*correct) {
        ++gem.correctAnswers;
        ++player->correct;
    }
    gem.choices.push_back(Choice{player->token, *choice});
    auto update = MakeMessage(UPDATE_CHOICES, room->id);
    update["gemId"] = gem.id;
    update["locId"] = gem.locationId;
    update["iaId"] = gem.areaId;
    update["activeText"] = gem.activeText;
    update["choice"] = *choice;
    update.update(TimeLeft(*room, now));
    SendToPlayers(*room, Serialize(update), from);
    minorChange_ = true;
    SendStatus(*room, now);
    minorChange_ = false;
    CheckFinished(*room);
}

void RoomRules::CheckFinished(Room& room) {
    // The room waits for the players who are connected: one who is away does not hold the others up.
    if (!room.started || room.finished || Connected(room) == 0 || room.gems.empty()) {
        return;
    }
    // Called after every answer: while a gem is still to be found, that is all it takes to know.
    if (!std::all_of(room.gems.begin(), room.gems.end(), [](const Gem& g) { return g.found; })) {
        return;
    }
    for (std::size_t i = 0; i < room.gems.size(); ++i) {
        for (const auto& player : room.players) {
            if (player.connection != 0 && player.answered.count(i) == 0) {
                return;
            }
        }
    }
    // The group answers together: it wins when at least half of the answers to every gem are right.
    const bool success =
        std::all_of(room.gems.begin(), room.gems.end(), [](const Gem& g) { return 2 * g.correctAnswers >= g.answers; });
    Finish(room, success);
}

void RoomRules::Finish(Room& room, bool success, bool timeUp) {
    // Decided once, here: every device of the room shows this outcome.
    room.finished = true;
    room.outcome = success ? "success" : (timeUp ? "timeUp" : "failure");
    auto players = MakeMessage(success ? GAME_FINISHED_SUCCESS : GAME_FINISHED_FAILURE, room.id);
    auto host = MakeMessage(success ? GAME_FINISHED_SUCCESS_HOST : GAME_FINISHED_FAILURE_HOST, room.id);
    if (timeUp) {
        players[TIME_UP] = true;
        host[TIME_UP] = true;
    }
    SendToPlayers(room, Serialize(players));
    if (room.host != 0) {
        SendTo(room.host, Serialize(host));
    }
    SendStatus(room, lastNow_);
}

void RoomRules::LeaveRoom(ConnectionId from, Connection& connection, const json& message, TimePoint now) {
    const std::string* roomId = GetText(message, "roomId");
    if (roomId == nullptr || roomId->size() > limits_.maxTextBytes) {
        SendError(from, ERR_ROOM_ID);
        return;
    }
    if (!MayLookUp(from, now)) {
        return;
    }
    const auto found = rooms_.find(*roomId);
    if (found == rooms_.end()) {
        SendNotFound(from, *roomId, now);
        return;
    }
    Room& room = found->second;
    if (connection.playerRoom == room.id) {
        connection.playerRoom.clear();
        room.lastActivity = now;
        RemovePlayer(room, from, true);
    } else if (room.host == from) {
        connection.hosted.erase(room.id);
        HostLeaves(room);
    } else {
        SendNotFound(from, *roomId, now); // a stranger learns nothing about a live room
    }
}

void RoomRules::DeleteRoom(ConnectionId from, const json& message, TimePoint now) {
    const std::string* roomId = GetText(message, "roomId");
    if (roomId == nullptr || roomId->size() > limits_.maxTextBytes) {
        SendError(from, ERR_ROOM_ID);
        return;
    }
    if (!MayLookUp(from, now)) {
        return;
    }
    const auto found = rooms_.find(*roomId);
    if (found == rooms_.end()) {
        SendNotFound(from, *roomId, now);
        return;
    }
    Room& room = found->second;
    if (room.host != from) {
        const bool isPlayer = std::any_of(room.players.begin(), room.players.end(),
                                          [from](const Player& p) { return p.connection == from; });
        if (isPlayer) {
            SendRefusal(from, ERR_NOT_HOST, REASON_NOT_HOST);
        } else {
            SendNotFound(from, *roomId, now);
        }
        return;
    }
    SendToPlayers(room, Serialize(MakeMessage(HOST_LEFT_ROOM_DELETED, room.id)));
    SendTo(from, Serialize(MakeMessage(HOST_ROOM_CLOSED, room.id)));
    DeleteRoomNow(std::string(room.id)); // a copy: the room and its id are gone before the hooks hear of it
}

// The player's connection state is the caller's to update; this keeps the room and the others informed.
void RoomRules::RemovePlayer(Room& room, ConnectionId player, bool tellLeaver) {
    const auto it = std::find_if(room.players.begin(), room.players.end(),
                                 [player](const Player& p) { return p.connection == player; });
    if (it == room.players.end()) {
        return;
    }
    room.players.erase(it);
    if (tellLeaver) {
        SendTo(player, Serialize(MakeMessage(WS_ROOM_LEFT, room.id)));
    }
    auto left = MakeMessage(PLAYER_LEFT, room.id);
    AddCounts(left, room);
    SendToPlayers(room, Serialize(left));
    if (room.host != 0) {
        auto hostLeft = MakeMessage(HOST_PLAYER_LEFT, room.id);
        AddCounts(hostLeft, room);
        SendTo(room.host, Serialize(hostLeft));
    }
    if (room.players.empty() && room.started) {
        if (!room.finished && room.host != 0) {
            room.outcome = "allLeft";
            SendStatus(room, lastNow_);
            SendTo(room.host, Serialize(MakeMessage(NO_PLAYERS_IN_ROOM_DELETE_ROOM, room.id)));
        }
        const std::string id = room.id;
        DeleteRoomNow(id);
        return;
    }
    if (room.started && !room.finished && Connected(room) == 0 && !room.allAway) {
        room.allAway = true;
        room.allAwaySince = lastNow_;
    }
    SendStatus(room, lastNow_);
    // The one who left may have been the last to answer.
    CheckFinished(room);
}

// A player whose connection dropped in a running game keeps its seat and its answers and may come back with its
// token; the others are told as if it had left, and the room stops waiting for it.
void RoomRules::PlayerAway(Room& room, ConnectionId player, TimePoint now) {
    const auto it = std::find_if(room.players.begin(), room.players.end(),
                                 [player](const Player& p) { return p.connection == player; });
    if (it == room.players.end()) {
        return;
    }
    it->connection = 0;
    room.lastActivity = now;
    auto left = MakeMessage(PLAYER_LEFT, room.id);
    AddCounts(left, room);
    SendToPlayers(room, Serialize(left));
    if (room.host != 0) {
        auto hostLeft = MakeMessage(HOST_PLAYER_LEFT, room.id);
        AddCounts(hostLeft, room);
        SendTo(room.host, Serialize(hostLeft));
    }
    if (Connected(room) == 0) {
        room.allAway = true;
        room.allAwaySince = now;
    }
    SendStatus(room, now);
    CheckFinished(room);
}

void RoomRules::HostLeaves(Room& room) {
    if (!room.started) {
        SendToPlayers(room, Serialize(MakeMessage(HOST_LEFT_ROOM_DELETED, room.id)));
        const std::string id = room.id;
        DeleteRoomNow(id);
        return;
    }
    room.host = 0;
    if (room.players.empty()) {
        const std::string id = room.id;
        DeleteRoomNow(id);
        return;
    }
    if (!room.finished) {
        SendToPlayers(room, Serialize(MakeMessage(HOST_LEFT, room.id)));
    }
}

void RoomRules::HostDropped(Room& room, TimePoint now) {
    if (room.started || room.hostToken.empty()) {
        HostLeaves(room);
        return;
    }
    room.host = 0;
    room.hostAway = true;
    room.hostAwaySince = now;
    SendToPlayers(room, Serialize(MakeMessage(HOST_RECONNECTING, room.id)));
}

void RoomRules::DeleteRoomNow(const std::string& roomId) {
    const auto found = rooms_.find(roomId);
    if (found == rooms_.end()) {
        return;
    }
    if (feed_) {
        feed_->Close(roomId);
    }
    for (const auto& player : found->second.players) {
        if (auto c = connections_.find(player.connection); c != connections_.end() && c->second.playerRoom == roomId) {
            c->second.playerRoom.clear();
        }
    }
    if (auto c = connections_.find(found->second.host); c != connections_.end()) {
        c->second.hosted.erase(roomId);
    }
    guard_->Deleted(found->second.hostAddress, found->second.modInfoJson.size());
    rooms_.erase(found);
    if (hooks_.deleted) {
        hooks_.deleted(roomId);
    }
}

void RoomRules::OnDisconnect(ConnectionId connection, TimePoint now) {
    lastNow_ = now;
    const auto found = connections_.find(connection);
    if (found == connections_.end()) {
        return;
    }
    const std::string playerRoom = found->second.playerRoom;
    const std::set<std::string> hosted = found->second.hosted;
    connections_.erase(found);
    if (auto room = rooms_.find(playerRoom); room != rooms_.end()) {
        room->second.lastActivity = now;
        if (room->second.started) {
            // In a game that has started (or ended: the device may come back to read its end) the seat is kept.
            PlayerAway(room->second, connection, now);
        } else {
            RemovePlayer(room->second, connection, false);
        }
    }
    for (const auto& id : hosted) {
        if (auto room = rooms_.find(id); room != rooms_.end() && room->second.host == connection) {
            HostDropped(room->second, now);
        }
    }
}

void RoomRules::Tick(TimePoint now) {
    lastNow_ = now;
    guard_->Tick(now);
    std::vector<std::string> closing;
    std::vector<std::string> abandoned;
    std::vector<std::string> ended;  // over, and nobody came back to read the end
    std::vector<std::string> noHost; // not started, and the teacher did not come back
    for (auto& [id, room] : rooms_) {
        if (room.hostAway && now - room.hostAwaySince >= limits_.hostRejoinWindow) {
            noHost.push_back(id);
            continue;
        }
        const bool running = room.started && !room.finished;
        if (running && room.modTimerActivator && now >= room.deadline) {
            Finish(room, false, true);
            continue;
        }
        if (room.started && room.allAway && Connected(room) == 0 && now - room.allAwaySince >= limits_.rejoinWindow) {
            (running ? abandoned : ended).push_back(id);
            continue;
        }
        // A running countdown, or a started room with players connected (in stories, say, with no gem messages
        // for a long time), is never closed for inactivity.
        const bool inPlay = (running && room.modTimerActivator) || (room.started && Connected(room) > 0);
        if (!inPlay && now - room.lastActivity >= limits_.inactivityTimeout) {
            closing.push_back(id);
        }
    }
    for (const auto& id : abandoned) {
        Room& room = rooms_.at(id);
        room.outcome = "allLeft";
        SendStatus(room, now);
        SendTo(room.host, Serialize(MakeMessage(NO_PLAYERS_IN_ROOM_DELETE_ROOM, room.id)));
        DeleteRoomNow(id);
    }
    for (const auto& id : ended) {
        DeleteRoomNow(id);
    }
    for (const auto& id : noHost) {
        Room& room = rooms_.at(id);
        SendToPlayers(room, Serialize(MakeMessage(HOST_LEFT_ROOM_DELETED, room.id)));
        DeleteRoomNow(id);
    }
    for (const auto& id : closing) {
        Room& room = rooms_.at(id);
        SendToPlayers(room, Serialize(MakeMessage(ROOM_CLOSED, room.id)));
        SendTo(room.host, Serialize(MakeMessage(HOST_ROOM_CLOSED, room.id)));
        DeleteRoomNow(id);
    }
}

} // namespace server::rooms
