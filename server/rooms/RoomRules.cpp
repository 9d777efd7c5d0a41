/*
 * Applies the rules of the game rooms to the messages of the connected devices. OnConnect
 * registers a connection; OnMessage charges its token bucket, screens the size, parses the JSON
 * and lets Dispatch pick a handler, while text from an unregistered connection is ignored. Rooms
 * and connections point at each other by id: a room's host and its players' connections on one
 * side, a connection's hosted and playerRoom on the other, so both sides have to change together.
 * Connection 0 stands for nobody there. A handler checks its input first, then changes state, then
 * answers, and passes the new state on to the changed hook, the feed and the host.
 */
#include "server/rooms/RoomRules.h"

#include "server/rooms/JsonText.h"
#include "server/rooms/RoomFeed.h"
#include "server/rooms/RoomGuard.h"
#include "server/rooms/RoomMessages.h"
#include "server/rooms/RoomRulesDetail.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <openssl/evp.h>
#include <random>

namespace server::rooms {

using nlohmann::json;

// The guard is built in the body, not in the initializer list, because it must see the limits
// after they have been corrected.
RoomRules::RoomRules(RoomLimits limits, SendFn send, CloseFn close)
    : limits_(limits), send_(std::move(send)), close_(std::move(close)) {
    // Out-of-range settings are corrected silently: 4 becomes 9 and 25 becomes 18.
    limits_.roomIdDigits = std::clamp(limits_.roomIdDigits, 9, 18);
    // RoomGuard keeps a reference to the limits, so it gets the member limits_; the parameter
    // would be gone once the constructor returns.
    guard_ = std::make_unique<RoomGuard>(limits_);
}

// Defined here, where RoomGuard is a complete type, which the unique_ptr needs in order to destroy
// it.
RoomRules::~RoomRules() = default;

// Without a known address the connection gets one of its own, such as "#7" for connection 7, so
// the guard's per-address budgets count it alone.
void RoomRules::OnConnect(ConnectionId connection, TimePoint now) {
    OnConnect(connection, "#" + std::to_string(connection), now);
}

// An empty account becomes the owner of the rooms created here, and Publish skips rooms with an
// empty owner: they work as usual but do not reach the feed.
void RoomRules::OnConnect(ConnectionId connection, const std::string& address, TimePoint now) {
    OnConnect(connection, address, std::string(), now);
}

// A new connection starts with a full bucket, so its first burst passes. A second call for the
// same id refills the bucket and replaces address and account, but leaves the links to hosted and
// joined rooms as they are.
void RoomRules::OnConnect(ConnectionId connection, const std::string& address, const std::string& account,
                          TimePoint now) {
    auto& state = connections_[connection];
    state.tokens = limits_.messageBurst;
    state.refilled = now;
    state.address = address;
    state.account = account;
}

// A token bucket: time refills it up to messageBurst and each accepted message takes 1. With a
// burst of 20 and 5 per second, 2 tokens left grow to 9.5 after 1.5 seconds, and the message
// leaves 8.5.
bool RoomRules::TakeToken(Connection& connection, TimePoint now) {
    const double seconds = std::chrono::duration<double>(now - connection.refilled).count();
    // Moved on even when the message is then refused; nothing is lost, because the fraction earned
    // so far is kept in tokens. Leaving it would credit the same seconds twice.
    connection.refilled = now;
    // The max keeps a time earlier than the last one from taking tokens away.
    connection.tokens =
        std::min(limits_.messageBurst, connection.tokens + std::max(0.0, seconds) * limits_.messagesPerSecond);
    if (connection.tokens >= limits_.messageBurst) {
        connection.dropped = 0; // calm long enough to refill the bucket: earlier drops are forgiven
    }
    if (connection.tokens < 1.0) {
        return false;
    }
    connection.tokens -= 1.0;
    return true;
}

// The checks run from cheap to costly: known connection, token, size, and only then the parse.
// Each one that fails ends the message there.
void RoomRules::OnMessage(ConnectionId from, std::string_view text, TimePoint now) {
    lastNow_ = now;
    const auto found = connections_.find(from);
    if (found == connections_.end()) {
        return;
    }
    Connection& connection = found->second;
    if (!TakeToken(connection, now)) {
        // One error a second at most, so that a flood is not answered by a flood.
        if (!connection.rateErrorSent || now - connection.lastRateError >= std::chrono::seconds(1)) {
            connection.rateErrorSent = true;
            connection.lastRateError = now;
            SendRefusal(from, ERR_RATE, REASON_RATE);
        }
        // Drops add up until the bucket has been full again; an accepted message in between does
        // not reset them. With a limit of 50, a sender that keeps hovering near an empty bucket is
        // closed at its 50th drop.
        if (++connection.dropped >= limits_.droppedBeforeClose) {
            close_(from);
        }
        return;
    }
    // Only a createRoom carries a module; anything else this large is refused before it costs a parse, and so is
    // a createRoom that cannot succeed or goes over its address's budget of large messages.
    if (text.size() > limits_.maxSmallMessageBytes) {
        if (!IsCreateRoomText(text)) {
            SendError(from, ERR_LARGE_MESSAGE);
            return;
        }
        // Comes before the byte budget, so that a host already at its limit does not use up the
        // budget its address shares with other connections.
        if (connection.hosted.size() >= limits_.maxRoomsPerHost) {
            SendRefusal(from, ERR_ROOM_LIMIT, REASON_ROOM_LIMIT);
            return;
        }
        if (!guard_->TakeLargeMessage(connection.address, text.size(), now)) {
            SendRefusal(from, ERR_RATE, REASON_RATE);
            return;
        }
    }
    // Parsing without exceptions; a deeply nested text is refused by the parser's own depth handling.
    const json message = json::parse(text.begin(), text.end(), nullptr, false);
    // An array or a bare number is valid JSON too, but the handlers look up keys, so they rely on
    // getting an object.
    if (message.is_discarded() || !message.is_object()) {
        SendError(from, ERR_MALFORMED);
        return;
    }
    Dispatch(from, connection, message, now);
}

// The type must match exactly, upper and lower case included. Comparing a std::string with the
// constants compares their characters, not pointers.
void RoomRules::Dispatch(ConnectionId from, Connection& connection, const json& message, TimePoint now) {
    const std::string* type = GetText(message, "type");
    if (type == nullptr) {
        SendError(from, ERR_NO_TYPE);
        return;
    }
    if (*type == CREATE_ROOM) {
        CreateRoom(from, connection, message, now);
    } else if (*type == JOIN_ROOM) {
        JoinRoom(from, connection, message, now);
    } else if (*type == START_GAME) {
        StartGame(from, message, now);
    } else if (*type == FOUND_GEM) {
        FoundGem(from, connection, message, now);
    } else if (*type == ANSWERED_GEM) {
        AnsweredGem(from, connection, message, now);
    } else if (*type == DELETE_ROOM) {
        DeleteRoom(from, message, now);
    } else if (*type == LEAVE_ROOM) {
        LeaveRoom(from, connection, message, now);
    } else if (*type == CHECK_ROOM) {
        CheckRoom(from, message, now);
    } else if (*type == REOPEN_ROOM) {
        ReopenRoom(from, connection, message, now);
    } else {
        SendError(from, ERR_UNKNOWN_TYPE);
    }
}

// Nothing is stored or counted until every check has passed and an id is found, so each early
// return leaves the server as it was. A new check belongs above the point where the guard is told
// of the room.
void RoomRules::CreateRoom(ConnectionId from, Connection& connection, const json& message, TimePoint now) {
    const std::string* roomName = GetText(message, "roomName");
    const std::string* modInfoJson = GetText(message, "modInfoJson");
    const std::string* modCode = GetText(message, "modCode");
    const auto maxPlayers = GetInt(message, "maxPlayers");
    const auto modTimer = GetInt(message, "modTimer");
    const auto modTimerActivator = GetBool(message, "modTimerActivator");
    const auto gemList = message.find("gemForWSList");
    // The module has to be a string and is kept as text, not parsed here. For roomName and modCode
    // a value of the wrong type counts as absent, since GetText gives nullptr for both.
    if (modInfoJson == nullptr || !maxPlayers || !modTimer || !modTimerActivator || gemList == message.end() ||
        !gemList->is_array()) {
        SendError(from, ERR_CREATE_FIELDS);
        return;
    }
    // The room name and module code are only echoed; a device that has none sends null.
    if ((roomName != nullptr && roomName->size() > limits_.maxTextBytes) ||
        (modCode != nullptr && modCode->size() > limits_.maxTextBytes)) {
        SendError(from, ERR_TOO_LONG);
        return;
    }
    if (*maxPlayers < 1 || *maxPlayers > limits_.maxPlayersPerRoom) {
        SendError(from, ERR_MAX_PLAYERS);
        return;
    }
    // 0 minutes is accepted; with the countdown switched on, such a game ends its time after
    // countdownGrace alone.
    if (*modTimer < 0 || *modTimer > limits_.maxTimerMinutes) {
        SendError(from, ERR_TIMER);
        return;
    }
    if (gemList->size() > limits_.maxGemsPerRoom) {
        SendError(from, ERR_TOO_MANY_GEMS);
        return;
    }
    // The order of the list is kept, because a player's answered set refers to gems by their index
    // here, not by their id.
    std::vector<Gem> gems;
    for (const auto& entry : *gemList) {
        const auto id = entry.is_object() ? GetInt(entry, "id") : std::nullopt;
        const auto locationId = entry.is_object() ? GetInt(entry, "locationId") : std::nullopt;
        const auto areaId = entry.is_object() ? GetInt(entry, "gemInteractibleAreaId") : std::nullopt;
        // One bad entry refuses the whole room, so a game cannot start with gems missing. An empty
        // list passes.
        if (!id || !locationId || !areaId) {
            SendError(from, ERR_GEM_LIST);
            return;
        }
        Gem gem;
        gem.id = *id;
        gem.locationId = *locationId;
        gem.areaId = *areaId;
        gems.push_back(std::move(gem));
    }
    // The per-host limit is checked here as well, because OnMessage checks it only for large
    // messages.
    if (rooms_.size() >= limits_.maxRooms || connection.hosted.size() >= limits_.maxRoomsPerHost) {
        SendRefusal(from, ERR_ROOM_LIMIT, REASON_ROOM_LIMIT);
        return;
    }
    // MayCreate only asks; the address and the bytes are charged by Created further down. A
    // failure to find an id in between therefore has nothing to give back.
    switch (guard_->MayCreate(connection.address, modInfoJson->size())) {
    case RoomGuard::Refusal::None:
        break;
    case RoomGuard::Refusal::RoomsOfAddress:
        SendRefusal(from, ERR_ROOM_LIMIT, REASON_ROOM_LIMIT);
        return;
    case RoomGuard::Refusal::ModuleTooLarge:
        SendRefusal(from, ERR_MODULE_TOO_LARGE, REASON_MODULE_SIZE);
        return;
    case RoomGuard::Refusal::ServerFull:
        SendRefusal(from, ERR_SERVER_FULL, REASON_SERVER_FULL);
        return;
    }
    Room room;
    room.id = NewRoomId();
    if (room.id.empty()) {
        SendRefusal(from, ERR_BUSY, REASON_BUSY);
        return;
    }
    // The plain token goes out in the reply and the room keeps only its digest, so the stored room
    // is not enough to take over as host.
    const std::string hostToken = NewToken();
    room.roomName = roomName != nullptr ? *roomName : std::string();
    room.modCode = modCode != nullptr ? *modCode : std::string();
    room.modInfoJson = *modInfoJson;
    room.maxPlayers = *maxPlayers;
    room.modTimer = *modTimer;
    room.modTimerActivator = *modTimerActivator;
    room.host = from;
    room.gems = std::move(gems);
    room.lastActivity = now;
    room.hostToken = TokenDigest(hostToken);
    room.hostAddress = connection.address;
    room.owner = connection.account;
    // Charged before the room is moved into the map, while its module text can still be measured.
    guard_->Created(room.hostAddress, room.modInfoJson.size());
    // A copy, because room is moved from in the next statement and the id is still needed as key,
    // for the host's set and for the hook.
    const std::string id = room.id;
    auto& stored = rooms_.emplace(id, std::move(room)).first->second;
    // The other half of room.host; the per-host limit counts this set.
    connection.hosted.insert(id);

    auto reply = MakeMessage(ROOM_CREATED, stored.id);
    reply["roomName"] = stored.roomName;
    reply["modCode"] = stored.modCode;
    AddCounts(reply, stored);
    reply["modInfoJson"] = stored.modInfoJson;
    // The device must keep this token: ReopenRoom asks for it and its reply does not repeat it.
    reply[HOST_TOKEN] = hostToken;
    SendTo(from, Serialize(reply));
    // SendStatus is not used here: the host has just had "roomCreated", so only the hook and the
    // feed are told.
    if (hooks_.changed) {
        hooks_.changed(id, false);
    }
    Publish(stored, StatusOf(stored, now));
}

// A rejoin token is tried before the started and full checks, so a player who dropped can return
// to a room that would refuse a newcomer. The move out of another room comes after all refusals,
// so a failed join does not cost the seat held there.
void RoomRules::JoinRoom(ConnectionId from, Connection& connection, const json& message, TimePoint now) {
    const std::string* roomId = GetText(message, "roomId");
    if (roomId == nullptr || roomId->size() > limits_.maxTextBytes) {
        SendError(from, ERR_ROOM_ID);
        return;
    }
    std::array<int, 7> avatar{};
    for (std::size_t i = 0; i < avatar.size(); ++i) {
        if (!message.contains(AVATAR_KEYS[i])) {
            continue; // a part never chosen counts as 0
        }
        const auto value = GetInt(message, AVATAR_KEYS[i]);
        // Only an absent key counts as 0; one that is present but holds null, text or a fraction
        // refuses the join.
        if (!value) {
            SendError(from, ERR_AVATAR);
            return;
        }
        avatar[i] = *value;
    }
    const std::string* playerName = GetText(message, PLAYER_NAME);
    const std::string* rejoinToken = GetText(message, REJOIN_TOKEN);
    if ((playerName != nullptr && playerName->size() > limits_.maxTextBytes) ||
        (rejoinToken != nullptr && rejoinToken->size() > limits_.maxTextBytes)) {
        SendError(from, ERR_TOO_LONG);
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
    if (rejoinToken != nullptr && !rejoinToken->empty()) {
        // Seats store digests, so the presented token is hashed before the search.
        const std::string digest = TokenDigest(*rejoinToken);
        const auto seat =
            std::find_if(room.players.begin(), room.players.end(), [&](const Player& p) { return p.token == digest; });
        if (seat != room.players.end()) {
            Rejoin(from, connection, room, *seat, *rejoinToken, now);
            return;
        }
        // An old token (of a room that was deleted and whose id came again, say) joins like anyone else.
    }
    if (room.started) {
        SendTo(from, Serialize(MakeMessage(GAME_IS_ALREADY_STARTED, room.id)));
        return;
    }
    if (connection.playerRoom == room.id) {
        SendError(from, ERR_ALREADY_IN_ROOM);
        return;
    }
    // Away players keep their seats and count here: with room for 4, three connected and one away
    // make it full.
    if (static_cast<int>(room.players.size()) >= room.maxPlayers) {
        auto reply = MakeMessage(ROOM_IS_FULL, room.id);
        AddCounts(reply, room);
        SendTo(from, Serialize(reply));
        return;
    }
    if (!connection.playerRoom.empty()) {
        // A device plays in one room at a time: joining another one leaves the first.
        if (auto previous = rooms_.find(connection.playerRoom); previous != rooms_.end()) {
            previous->second.lastActivity = now;
            RemovePlayer(previous->second, from, false);
        }
        connection.playerRoom.clear();
    }
    Player player;
    player.connection = from;
    player.avatar = avatar;
    player.name = playerName != nullptr ? *playerName : std::string();
    // The digest also serves as the player's identity: a gem's recorded choices carry it, so that
    // Rejoin can tell this player's answers from the others'.
    const std::string token = NewToken();
    player.token = TokenDigest(token);
    room.players.push_back(std::move(player));
    room.lastActivity = now;
    // Set together with the new entry in room.players; the test for joining twice and the move to
    // another room both read it.
    connection.playerRoom = room.id;

    // The joiner first gets "roomJoined", which gives a device that holds no room id the room's id, and then
    // "wsRoomJoined" with the module.
    auto joined = MakeMessage(ROOM_JOINED, room.id);
    AddCounts(joined, room);
    AddAvatarLists(joined, room);
    // Written out once and shared: the joiner gets it now and the other players get the same text
    // below.
    const SharedText joinedText = Serialize(joined);
    SendTo(from, joinedText);
    auto wsJoined = MakeMessage(WS_ROOM_JOINED, room.id);
    AddCounts(wsJoined, room);
    wsJoined["modInfoJson"] = room.modInfoJson;
    AddAvatarLists(wsJoined, room);
    wsJoined[REJOIN_TOKEN] = token;
    SendTo(from, Serialize(wsJoined));
    // Someone who joins while the host is away was not there for the earlier notice, so it is sent
    // now.
    if (room.hostAway) {
        SendTo(from, Serialize(MakeMessage(HOST_RECONNECTING, room.id)));
    }
    SendToPlayers(room, joinedText, from);
    if (room.host != 0) {
        auto hostJoined = MakeMessage(HOST_ROOM_JOINED, room.id);
        AddCounts(hostJoined, room);
        AddAvatarLists(hostJoined, room);
        SendTo(room.host, Serialize(hostJoined));
    }
    SendStatus(room, now);
}

// The seat stays as it is and only its connection changes, so name, avatar, score and answers
// survive. The name and avatar sent with this joinRoom are not used. The device is then told
// everything it needs to rebuild its screen, in the order of a normal join and game.
void RoomRules::Rejoin(ConnectionId from, Connection& connection, Room& room, Player& player, const std::string& token,
                       TimePoint now) {
    if (player.connection == from || connection.playerRoom == room.id) {
        SendError(from, ERR_ALREADY_IN_ROOM);
        return;
    }
    if (player.connection != 0) {
        // The old connection has not been noticed as dropped yet: the device that presents the token wins.
        if (auto old = connections_.find(player.connection); old != connections_.end()) {
            // The old connection lets go of the room before it is closed, so it no longer names a
            // room whose seat belongs to the new one.
            old->second.playerRoom.clear();
        }
        close_(player.connection);
    }
    if (!connection.playerRoom.empty() && connection.playerRoom != room.id) {
        if (auto previous = rooms_.find(connection.playerRoom); previous != rooms_.end()) {
            RemovePlayer(previous->second, from, false);
        }
    }
    // Both directions of the link are set together, as in JoinRoom.
    player.connection = from;
    connection.playerRoom = room.id;
    room.lastActivity = now;
    room.allAway = false;

    auto joined = MakeMessage(ROOM_JOINED, room.id);
    AddCounts(joined, room);
    AddAvatarLists(joined, room);
    const SharedText joinedText = Serialize(joined);
    SendTo(from, joinedText);
    auto wsJoined = MakeMessage(WS_ROOM_JOINED, room.id);
    AddCounts(wsJoined, room);
    wsJoined["modInfoJson"] = room.modInfoJson;
    AddAvatarLists(wsJoined, room);
    // The same token goes back: the seat's digest has not changed, so it works again after the
    // next drop.
    wsJoined[REJOIN_TOKEN] = token;
    wsJoined["rejoined"] = true;
    SendTo(from, Serialize(wsJoined));
    if (room.started) {
        // The game as it stands: the time left, every gem found (and whether this player answered it), the
        // others' answers, and the end if it came.
        auto started = MakeMessage(GAME_STARTED, room.id);
        AddCounts(started, room);
        // Adds the time left, or nothing at all when the game has no countdown.
        started.update(TimeLeft(room, now));
        SendTo(from, Serialize(started));
        for (std::size_t i = 0; i < room.gems.size(); ++i) {
            const Gem& gem = room.gems[i];
            if (!gem.found) {
                continue;
            }
            auto found = MakeMessage(GEM_FOUND, room.id);
            found["gemId"] = gem.id;
            found["locId"] = gem.locationId;
            found["iaId"] = gem.areaId;
            found["activeText"] = gem.activeText;
            // The index i, not gem.id, is what the answered set holds.
            found["answered"] = player.answered.count(i) != 0;
            SendTo(from, Serialize(found));
            for (const Choice& choice : gem.choices) {
                // Both sides are digests. The player's own choice is left out, since the
                // "answered" flag above already covers it.
                if (choice.token == player.token) {
                    continue;
                }
                auto update = MakeMessage(UPDATE_CHOICES, room.id);
                update["gemId"] = gem.id;
                update["locId"] = gem.locationId;
                update["iaId"] = gem.areaId;
                update["activeText"] = gem.activeText;
                update["choice"] = choice.text;
                SendTo(from, Serialize(update));
            }
        }
        if (room.finished) {
            // Any outcome other than "success" is sent as a failure; "timeUp" gives
            // "gameFinishedFailure" with the extra timeUp key.
            auto end = MakeMessage(room.outcome == "success" ? GAME_FINISHED_SUCCESS : GAME_FINISHED_FAILURE, room.id);
            if (room.outcome == "timeUp") {
                end[TIME_UP] = true;
            }
            SendTo(from, Serialize(end));
        }
    }
    SendToPlayers(room, joinedText, from);
    if (room.host != 0) {
        auto hostJoined = MakeMessage(HOST_ROOM_JOINED, room.id);
        AddCounts(hostJoined, room);
        AddAvatarLists(hostJoined, room);
        SendTo(room.host, Serialize(hostJoined));
    }
    SendStatus(room, now);
}

// Gives a room back to its teacher on whatever connection presents the host token. The room keeps
// running with its players, and the reply carries the basics while the full state follows through
// SendStatus.
void RoomRules::ReopenRoom(ConnectionId from, Connection& connection, const json& message, TimePoint now) {
    const std::string* roomId = GetText(message, "roomId");
    const std::string* token = GetText(message, HOST_TOKEN);
    if (roomId == nullptr || roomId->size() > limits_.maxTextBytes || token == nullptr) {
        SendError(from, ERR_ROOM_ID);
        return;
    }
    const auto found = rooms_.find(*roomId);
    // An unknown room, a room without a stored digest and a wrong token all get the same error, so
    // the answer does not tell which it was. The test for end() must stay first, as the others
    // read the room.
    if (found == rooms_.end() || found->second.hostToken.empty() || found->second.hostToken != TokenDigest(*token)) {
        SendError(from, ERR_TOKEN);
        return;
    }
    Room& room = found->second;
    // When the connection already hosts the room there is nothing to relink, and the request just
    // fetches the current state again.
    if (room.host != from) {
        if (room.host != 0) {
            if (auto old = connections_.find(room.host); old != connections_.end()) {
                old->second.hosted.erase(room.id);
            }
        }
        if (connection.hosted.size() >= limits_.maxRoomsPerHost) {
            SendRefusal(from, ERR_ROOM_LIMIT, REASON_ROOM_LIMIT);
            return;
        }
        room.host = from;
        connection.hosted.insert(room.id);
    }
    room.lastActivity = now;
    // Players hear that the host is back only if the room was marked as waiting for it.
    if (room.hostAway) {
        room.hostAway = false;
        auto back = MakeMessage(HOST_BACK, room.id);
        AddCounts(back, room);
        SendToPlayers(room, Serialize(back));
    }
    auto reply = MakeMessage(ROOM_REOPENED, room.id);
    reply["roomName"] = room.roomName;
    reply["modCode"] = room.modCode;
    AddCounts(reply, room);
    reply["started"] = room.started;
    reply["finished"] = room.finished;
    reply["outcome"] = room.outcome;
    SendTo(from, Serialize(reply));
    SendStatus(room, now);
}

// Answers differ by who asks: a stranger gets "not found", a player a refusal, and only the host
// goes on to the state checks.
void RoomRules::StartGame(ConnectionId from, const json& message, TimePoint now) {
    const std::string* roomId = GetText(message, "roomId");
    if (roomId == nullptr || roomId->size() > limits_.maxTextBytes) {
        SendError(from, ERR_ROOM_ID);
        return;
    }
    if (!MayLookUp(from, now)) {
        return;
    }
    const auto found = rooms_.find(*roomId);
    const bool isHost = found != rooms_.end() && found->second.host == from;
    const bool isPlayer =
        found != rooms_.end() && std::any_of(found->second.players.begin(), found->second.players.end(),
                                             [from](const Player& p) { return p.connection == from; });
    if (!isHost && !isPlayer) {
        // A stranger learns nothing: a live room answers as an unknown one does.
        SendNotFound(from, *roomId, now);
        return;
    }
    Room& room = found->second;
    if (!isHost) {
        SendRefusal(from, ERR_NOT_HOST, REASON_NOT_HOST);
        return;
    }
    if (room.started) {
        SendTo(from, Serialize(MakeMessage(HOST_GAME_IS_ALREADY_STARTED, room.id)));
        return;
    }
    // Kept seats count too, so a room whose players are all away for the moment is not empty.
    if (room.players.empty()) {
        SendTo(from, Serialize(MakeMessage(GAME_CANNOT_START, room.id)));
        return;
    }
    room.started = true;
    room.lastActivity = now;
    // With a 10 minute timer and a grace of 5 seconds the deadline lies 605 seconds ahead, and the
    // devices are sent 605000 ms. Without the activator the deadline is not set, and TimeLeft does
    // not read it.
    if (room.modTimerActivator) {
        room.deadline = now + std::chrono::minutes(room.modTimer) + limits_.countdownGrace;
    }
    auto started = MakeMessage(GAME_STARTED, room.id);
    AddCounts(started, room);
    started.update(TimeLeft(room, now));
    SendToPlayers(room, Serialize(started));
    if (room.host != 0) {
        auto teacher = MakeMessage(GAME_STARTED_TEACHER, room.id);
        AddCounts(teacher, room);
        teacher.update(TimeLeft(room, now));
        SendTo(room.host, Serialize(teacher));
    }
    SendStatus(room, now);
}

// Returns an object to merge into a message: empty before the start or without a countdown, so the
// key is then absent rather than 0.
nlohmann::ordered_json RoomRules::TimeLeft(const Room& room, TimePoint now) const {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    if (room.started && room.modTimerActivator) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(room.deadline - now).count();
        // Bounded at 0 once the deadline has passed, and 0 as soon as the game is finished, even
        // with time left: 90.5 seconds ahead gives 90500 while running.
        fields[TIME_LEFT_MS] = room.finished ? 0 : std::max<long long>(0, left);
    }
    return fields;
}

// Counts players who are there now; room.players.size() also includes the away ones.
int RoomRules::Connected(const Room& room) {
    return static_cast<int>(
        std::count_if(room.players.begin(), room.players.end(), [](const Player& p) { return p.connection != 0; }));
}

std::string RoomRules::NewToken() {
    return RandomToken();
}

// SHA-256 as lower-case hex, 64 characters. It has no salt, so the same token gives the same text
// and digests can be compared directly.
std::string RoomRules::TokenDigest(const std::string& token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        return std::string(); // matches nothing: an empty stored token is never accepted
    }
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        text.push_back(HEX[digest[i] >> 4]);
        text.push_back(HEX[digest[i] & 0xF]);
    }
    return text;
}

// Tells up to three listeners, each on its own terms: the hook whenever it is set, the feed if the
// room has an owner, and the host if one is connected. Call it after the change is complete, as it
// reads the room as it stands.
void RoomRules::SendStatus(const Room& room, TimePoint now) {
    // Every change of a room ends here.
    if (hooks_.changed) {
        hooks_.changed(room.id, minorChange_);
    }
    // Leaves early when neither a host nor the feed would get the status, which spares building
    // it.
    if (room.host == 0 && (!feed_ || room.owner.empty())) {
        return;
    }
    if (feed_ && !room.owner.empty()) {
        Publish(room, StatusOf(room, now)); // the teacher's pages go on showing a room whose host has left
    }
    if (room.host == 0) {
        return;
    }
    // Sent after every change of a busy room, so written straight into its text: the same bytes as a dump.
    JsonText status(256 + 160 * room.players.size() + 128 * room.gems.size());
    // Keys and their order have to match StatusOf, which builds the same status for the feed; a
    // field added to one belongs in the other.
    status.Open().Key("type").String(ROOM_STATUS).Key("roomId").String(room.id);
    status.Key("NoP").Int(Connected(room)).Key("mNoP").Int(room.maxPlayers);
    status.Key("started").Bool(room.started).Key("finished").Bool(room.finished).Key("outcome").String(room.outcome);
    // Splices in the members of the small object from TimeLeft, which may have none.
    status.Members(TimeLeft(room, now).dump());
    status.Key("players").OpenArray();
    for (const Player& player : room.players) {
        status.Open().Key("name").String(player.name).Key("avatar").OpenArray();
        for (const int index : player.avatar) {
            status.Int(index);
        }
        status.CloseArray().Key("away").Bool(player.connection == 0).Key("found").Int(player.found);
        status.Key("answered").Int(static_cast<long long>(player.answered.size())).Key("correct").Int(player.correct);
        status.Close();
    }
    status.CloseArray().Key("gems").OpenArray();
    for (const Gem& gem : room.gems) {
        status.Open().Key("gemId").Int(gem.id).Key("locId").Int(gem.locationId).Key("iaId").Int(gem.areaId);
        status.Key("found").Bool(gem.found).Key("finder").String(gem.finder).Key("answers").Int(gem.answers);
        status.Key("correctAnswers").Int(gem.correctAnswers).Close();
    }
    status.CloseArray().Close();
    // Take hands over the finished text, which is then shared like any other message.
    SendTo(room.host, std::make_shared<const std::string>(status.Take()));
}

// Takes its own copy of the status, because it adds the room name and module code, which the
// host's status message does not carry.
void RoomRules::Publish(const Room& room, nlohmann::ordered_json status) {
    if (!feed_ || room.owner.empty()) {
        return; // only a teacher who signs in on the pages sees a room, and only the rooms of that account
    }
    status["roomName"] = room.roomName;
    status["modCode"] = room.modCode;
    feed_->Publish(room.id, room.owner, std::move(status));
}

// Uses ordered_json so that the keys come out in the order they are added, the order in which
// SendStatus writes them by hand.
nlohmann::ordered_json RoomRules::StatusOf(const Room& room, TimePoint now) const {
    auto status = MakeMessage(ROOM_STATUS, room.id);
    AddCounts(status, room);
    status["started"] = room.started;
    status["finished"] = room.finished;
    status["outcome"] = room.outcome;
    status.update(TimeLeft(room, now));
    auto players = nlohmann::ordered_json::array();
    for (const Player& player : room.players) {
        nlohmann::ordered_json entry;
        entry["name"] = player.name;
        entry["avatar"] = player.avatar;
        entry["away"] = player.connection == 0;
        entry["found"] = player.found;
        entry["answered"] = static_cast<int>(player.answered.size());
        entry["correct"] = player.correct;
        players.push_back(std::move(entry));
    }
    status["players"] = std::move(players);
    auto gems = nlohmann::ordered_json::array();
    for (const Gem& gem : room.gems) {
        nlohmann::ordered_json entry;
        entry["gemId"] = gem.id;
        entry["locId"] = gem.locationId;
        entry["iaId"] = gem.areaId;
        entry["found"] = gem.found;
        entry["finder"] = gem.finder;
        entry["answers"] = gem.answers;
        entry["correctAnswers"] = gem.correctAnswers;
        gems.push_back(std::move(entry));
    }
    status["gems"] = std::move(gems);
    return status;
}

// Open to anyone who knows the id, which this message carries as "roomCode" instead of "roomId".
// It only reads: lastActivity stays untouched, so asking does not count as activity in the room.
void RoomRules::CheckRoom(ConnectionId from, const json& message, TimePoint now) {
    const std::string* roomCode = GetText(message, "roomCode");
    if (roomCode == nullptr || roomCode->size() > limits_.maxTextBytes) {
        SendError(from, ERR_ROOM_ID);
        return;
    }
    if (!MayLookUp(from, now)) {
        return;
    }
    const auto found = rooms_.find(*roomCode);
    if (found == rooms_.end()) {
        SendNotFound(from, *roomCode, now);
        return;
    }
    auto reply = MakeMessage(ROOM_EXISTS, found->second.id);
    AddCounts(reply, found->second);
    SendTo(from, Serialize(reply));
}

std::string RoomRules::NewRoomId() {
    // Drawn from the kernel's cryptographic source, so that live ids say nothing about the next one. Servers that
    // share their rooms reserve each id for all of them; when that fails again and again, no id is made.
    for (int attempt = 0; attempt < 32; ++attempt) {
        std::string id = RandomRoomId(limits_.roomIdDigits);
        // Rooms held here are checked first, so the hook is not asked to reserve an id already in
        // use. Ids of 9 digits without a leading 0 leave 900 million to draw from: with 1000 live
        // rooms, about one draw in 900,000 hits a taken one.
        if (rooms_.count(id) == 0 && (!hooks_.reserveId || hooks_.reserveId(id))) {
            return id;
        }
    }
    // CreateRoom takes the empty id as "busy" and refuses, with nothing stored.
    return std::string();
}

void RoomRules::SendTo(ConnectionId to, const SharedText& text) {
    // Never to a connection that has ended: a host that joined its own room and drops is told nothing.
    if (to != 0 && connections_.count(to) != 0) {
        send_(to, text);
    }
}

// Goes straight to send_, without the lookup SendTo makes, so it relies on each player's
// connection being either live or 0.
void RoomRules::SendToPlayers(const Room& room, const SharedText& text, ConnectionId except) {
    for (const auto& player : room.players) {
        if (player.connection != 0 && player.connection != except) { // away players get nothing
            send_(player.connection, text);
        }
    }
}

// For input that is wrong in itself; the reply carries only the text.
void RoomRules::SendError(ConnectionId to, const std::string& text) {
    nlohmann::ordered_json reply;
    reply["type"] = ERROR_TYPE;
    reply["message"] = text;
    SendTo(to, Serialize(reply));
}

// For requests turned away by a limit or a missing right: the same error with a "reason" key
// beside the text.
void RoomRules::SendRefusal(ConnectionId to, const std::string& text, const char* reason) {
    nlohmann::ordered_json reply;
    reply["type"] = ERROR_TYPE;
    reply["message"] = text;
    reply["reason"] = reason;
    SendTo(to, Serialize(reply));
}

// Counts the miss before answering, so the address's next lookup is already judged by it. The id
// is echoed back; callers have checked its length first.
void RoomRules::SendNotFound(ConnectionId to, const std::string& roomId, TimePoint now) {
    if (const auto c = connections_.find(to); c != connections_.end()) {
        guard_->Missed(c->second.address, roomId, now);
    }
    SendTo(to, Serialize(MakeMessage(ROOM_NOT_FOUND, roomId)));
}

// Sends the refusal itself, so a caller just returns on false. It has to run before the room is
// looked up, or a refused address could still learn from the answer. A connection without an entry
// has no address to judge and passes.
bool RoomRules::MayLookUp(ConnectionId from, TimePoint now) {
    const auto c = connections_.find(from);
    if (c == connections_.end() || guard_->MayLookUp(c->second.address, now)) {
        return true;
    }
    SendRefusal(from, ERR_SCAN, REASON_SCAN);
    return false;
}

} // namespace server::rooms
