#pragma once
// /api/rooms: the signed-in teacher's rooms as the room server sees them (who joined, the gems, the answers, the time
// left, the end), read from the RoomFeed; /api/rooms/events streams them as server-sent events after every change.
// /api/avatars/... serves the game's avatar pictures the pages draw the pupils with.

#include "server/web/api/ApiRouter.h"

#include <filesystem>
#include <memory>
#include <string>

namespace server::rooms {
class RoomFeed;
}

namespace server::web::api {

// The rooms of one teacher as the pages read them: {"rooms": [{roomId, roomName, modCode, closed, NoP, mNoP,
// started, finished, outcome, timeLeftMs, players, gems}, ...]}.
Json RoomsOf(const server::rooms::RoomFeed& feed, const std::string& teacher);

// An event stream of a teacher's rooms: the whole list first, then again after each change; it ends (with a
// "signedOut" event) once the session has ended.
std::shared_ptr<WebStream> RoomEvents(std::shared_ptr<server::rooms::RoomFeed> feed,
                                      std::shared_ptr<TeacherSessions> sessions, std::string sessionToken,
                                      std::string teacher);

ApiResource RoomsResource(std::shared_ptr<server::rooms::RoomFeed> feed, std::shared_ptr<TeacherSessions> sessions);
ApiResource AvatarsResource(std::filesystem::path avatarFolder);

// The game's avatar pictures in this source tree (assets/images/Avatar).
std::filesystem::path DefaultAvatarFolder();

} // namespace server::web::api
