#pragma once
// The message types and keys the room server reads and writes, and checked readers for untrusted fields.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace server::rooms {

// Sent by the devices.
inline constexpr const char* CREATE_ROOM = "createRoom";
inline constexpr const char* JOIN_ROOM = "joinRoom";
inline constexpr const char* START_GAME = "startGame";
inline constexpr const char* FOUND_GEM = "foundGem";
inline constexpr const char* ANSWERED_GEM = "answeredGem";
inline constexpr const char* DELETE_ROOM = "deleteRoom";
inline constexpr const char* LEAVE_ROOM = "leaveRoom";
inline constexpr const char* CHECK_ROOM = "checkRoom";
inline constexpr const char* REOPEN_ROOM = "reopenRoom"; // a teacher back on a new connection: roomId, hostToken

// Sent by the server.
inline constexpr const char* ROOM_CREATED = "roomCreated";
inline constexpr const char* ROOM_EXISTS = "roomExists";
inline constexpr const char* ROOM_NOT_FOUND = "roomNotFound";
inline constexpr const char* ROOM_JOINED = "roomJoined";
inline constexpr const char* HOST_ROOM_JOINED = "hostRoomJoined";
inline constexpr const char* PLAYER_LEFT = "playerLeft";
inline constexpr const char* HOST_PLAYER_LEFT = "hostPlayerLeft";
inline constexpr const char* HOST_LEFT_ROOM_DELETED = "hostLeftRoomDeleted";
inline constexpr const char* HOST_LEFT = "hostLeft";
inline constexpr const char* WS_ROOM_JOINED = "wsRoomJoined";
inline constexpr const char* WS_ROOM_LEFT = "wsRoomLeft";
inline constexpr const char* GAME_STARTED = "gameStarted";
inline constexpr const char* GAME_STARTED_TEACHER = "gameStartedTeacher";
inline constexpr const char* ROOM_IS_FULL = "roomIsFull";
inline constexpr const char* GAME_IS_ALREADY_STARTED = "gameIsAlreadyStarted";
inline constexpr const char* HOST_GAME_IS_ALREADY_STARTED = "hostGameIsAlreadyStarted";
inline constexpr const char* GAME_CANNOT_START = "gameCannotStart";
inline constexpr const char* GEM_FOUND = "gemFound";
inline constexpr const char* UPDATE_CHOICES = "updateChoices";
inline constexpr const char* GAME_FINISHED_SUCCESS = "gameFinishedSuccess";
inline constexpr const char* GAME_FINISHED_SUCCESS_HOST = "gameFinishedSuccessHost";
inline constexpr const char* GAME_FINISHED_FAILURE = "gameFinishedFailure";
inline constexpr const char* GAME_FINISHED_FAILURE_HOST = "gameFinishedFailureHost";
inline constexpr const char* NO_PLAYERS_IN_ROOM_DELETE_ROOM = "noPlayersInRoomDeleteRoom";
inline constexpr const char* HOST_ROOM_CLOSED = "hostRoomClosed";
inline constexpr const char* ROOM_CLOSED = "roomClosed";
inline constexpr const char* ERROR_TYPE = "error";
inline constexpr const char* ROOM_REOPENED = "roomReopened"; // to the teacher: the room is theirs again
inline constexpr const char* ROOM_STATUS = "roomStatus";     // to the teacher: the whole state of one room
// To the players of a room that has not started: the teacher's connection dropped, the room waits for it; and the
// teacher is back.
inline constexpr const char* HOST_RECONNECTING = "hostReconnecting";
inline constexpr const char* HOST_BACK = "hostBack";

// Keys added to the messages above.
inline constexpr const char* TIME_LEFT_MS = "timeLeftMs";  // the countdown by the server's clock, milliseconds
inline constexpr const char* REJOIN_TOKEN = "rejoinToken"; // given in "wsRoomJoined", presented in "joinRoom"
inline constexpr const char* HOST_TOKEN = "hostToken";     // given in "roomCreated", presented in "reopenRoom"
inline constexpr const char* PLAYER_NAME = "playerName";   // in "joinRoom"
inline constexpr const char* TIME_UP = "timeUp";           // in "gameFinishedFailure": the countdown ran out

// The avatar keys of "joinRoom", in their order; the room's messages carry one list per key.
inline constexpr const char* AVATAR_KEYS[7] = {"currentUpperBodyIndex",  "currentHairIndex",    "currentBackHairIndex",
                                               "currentExpressionIndex", "currentGlassesIndex", "currentTrousersIndex",
                                               "currentShoesIndex"};

// nullptr when the key is absent or not a string.
inline const std::string* GetText(const nlohmann::json& message, const char* key) {
    const auto it = message.find(key);
    if (it == message.end() || !it->is_string()) {
        return nullptr;
    }
    return it->get_ptr<const std::string*>();
}

// A whole number that fits 32 bits; nullopt for anything else.
inline std::optional<int> GetInt(const nlohmann::json& message, const char* key) {
    const auto it = message.find(key);
    if (it == message.end()) {
        return std::nullopt;
    }
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    return std::nullopt;
}

inline std::optional<bool> GetBool(const nlohmann::json& message, const char* key) {
    const auto it = message.find(key);
    if (it == message.end() || !it->is_boolean()) {
        return std::nullopt;
    }
    return it->get<bool>();
}

} // namespace server::rooms
