#pragma once
// The login flag and the session's start time, one copy for the whole run (no frame step of its own).

#include <string>

class GlobalVar {
public:
    // While true, the next entry into the start scene with a stored player counts a new session.
    static inline bool checkIfLogIn = true;
    // UTC start of the current session, "yyyy-MM-ddTHH:mm:ssZ"; empty until a session starts.
    static inline std::string loginTimestamp;
};
