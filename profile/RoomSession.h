#pragma once
// What the login on the school's own server hands the game for this run: a session token, presented when the room
// connection opens, and the player's role on a server with teacher accounts. Kept in memory only, never in a file
// or a log line; a third-party store gives neither, and the game then behaves as without them.

#include <string>

struct RoomSession {
    static inline std::string token; // empty: no session (not logged in this run, or another store)
    static inline std::string role;  // "teacher", "pupil", or empty on a server without teacher accounts

    // Preference key (int, default 0): 1 once our server said it has teacher accounts. Not secret.
    static constexpr const char* TEACHER_ACCOUNTS_KEY = "TeacherAccounts";

    // Takes what a login answer carries. `checked`: our server judged the login.
    static void Accept(bool checked, const std::string& sessionToken, const std::string& roleText);
    static void Forget();
    // Whether "Find a module" is for this player: on a server with teacher accounts only a teacher's login of this
    // run shows it; elsewhere everyone sees it.
    static bool MayHostRooms();
    // The room server's address with the session token as the "session" query value (unchanged without one).
    static std::string WithSession(const std::string& url);

private:
    static inline int teacherAccounts_ = -1; // the preference, read once per run (-1: not yet)
};
