#pragma once
// Who may run rooms: on a server with teacher accounts only a connection opened with a teacher's session token
// (the "session" query value of its upgrade request, handed out by the store at login) may create, start and delete
// rooms. The room messages keep their shapes; a refused one is answered with an "error" message.

#include <string>
#include <string_view>

namespace server::rooms {

// Whether the message is one of "createRoom", "startGame", "deleteRoom".
bool IsHostOnlyMessage(std::string_view text);
// The value of the "session" query parameter of an upgrade request's target; empty when there is none.
std::string SessionTokenOf(std::string_view target);
// The "error" message that answers a host-only message from a connection without a teacher's session.
std::string TeacherSessionNeeded();

} // namespace server::rooms
