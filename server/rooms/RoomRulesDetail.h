#pragma once
// Shared by the two files of RoomRules: the error texts and the builders of outgoing messages.

#include "server/rooms/RoomMessages.h"
#include "server/rooms/RoomRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace server::rooms {

inline constexpr const char* ERR_RATE = "too many messages";
inline constexpr const char* ERR_MALFORMED = "malformed message";
inline constexpr const char* ERR_NO_TYPE = "message without type";
inline constexpr const char* ERR_UNKNOWN_TYPE = "unknown message type";
inline constexpr const char* ERR_CREATE_FIELDS = "createRoom needs modInfoJson, maxPlayers, modTimer, "
                                                 "modTimerActivator and gemForWSList";
inline constexpr const char* ERR_TOO_LONG = "text too long";
inline constexpr const char* ERR_MAX_PLAYERS = "maxPlayers out of range";
inline constexpr const char* ERR_TIMER = "modTimer out of range";
inline constexpr const char* ERR_TOO_MANY_GEMS = "too many gems";
inline constexpr const char* ERR_GEM_LIST = "malformed gemForWSList";
inline constexpr const char* ERR_ROOM_LIMIT = "room limit reached";
inline constexpr const char* ERR_ROOM_ID = "missing or malformed room id";
inline constexpr const char* ERR_AVATAR = "malformed avatar index";
inline constexpr const char* ERR_ALREADY_IN_ROOM = "already in this room";
inline constexpr const char* ERR_NOT_IN_ROOM = "not in this room";
inline constexpr const char* ERR_NOT_HOST = "only the host may do this";
inline constexpr const char* ERR_NOT_STARTED = "the game has not started";
inline constexpr const char* ERR_GEM_FIELDS = "malformed gem report";
inline constexpr const char* ERR_UNKNOWN_GEM = "unknown gem";
inline constexpr const char* ERR_GEM_NOT_FOUND = "gem not found yet";
inline constexpr const char* ERR_TOKEN = "unknown room or token";
inline constexpr const char* ERR_SCAN = "too many unknown rooms, try again later";
inline constexpr const char* ERR_MODULE_TOO_LARGE = "module too large";
inline constexpr const char* ERR_SERVER_FULL = "the server holds all the rooms it can";
inline constexpr const char* ERR_LARGE_MESSAGE = "message too large for its type";
inline constexpr const char* ERR_BUSY = "the server is busy";

// The `reason` of a refusal that devices show to their users in their language.
inline constexpr const char* REASON_RATE = "rate";
inline constexpr const char* REASON_ROOM_LIMIT = "roomLimit";
inline constexpr const char* REASON_SCAN = "scan";
inline constexpr const char* REASON_MODULE_SIZE = "moduleTooLarge";
inline constexpr const char* REASON_SERVER_FULL = "serverFull";
inline constexpr const char* REASON_NOT_HOST = "notHost";
inline constexpr const char* REASON_BUSY = "busy";

inline SharedText Serialize(const nlohmann::ordered_json& message) {
    // Incoming texts are checked UTF-8 already; replace guards the dump against anything that slipped through.
    return std::make_shared<const std::string>(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

inline nlohmann::ordered_json MakeMessage(const char* type, const std::string& roomId) {
    nlohmann::ordered_json message;
    message["type"] = type;
    message["roomId"] = roomId;
    return message;
}

template <class RoomT> void AddCounts(nlohmann::ordered_json& message, const RoomT& room) {
    // Players who are away (their connection dropped in a started game) keep their seat but are not counted.
    message["NoP"] = static_cast<int>(
        std::count_if(room.players.begin(), room.players.end(), [](const auto& p) { return p.connection != 0; }));
    message["mNoP"] = room.maxPlayers;
}

// One list per avatar part, each holding the players' indexes in the order they joined.
template <class RoomT> void AddAvatarLists(nlohmann::ordered_json& message, const RoomT& room) {
    for (std::size_t part = 0; part < 7; ++part) {
        auto list = nlohmann::ordered_json::array();
        for (const auto& player : room.players) {
            list.push_back(player.avatar[part]);
        }
        message[std::string(AVATAR_KEYS[part]) + "List"] = std::move(list);
    }
}

} // namespace server::rooms
