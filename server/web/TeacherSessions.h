#pragma once
// The teachers' signed-in sessions of the web pages: a random token in an HttpOnly cookie, kept here only as its
// hash, with a CSRF token the pages send back on every change. Sessions end when signed out, after an idle time
// and after a lifetime; they live in memory, so a restart signs everyone out. Thread-safe.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace server::web {

struct TeacherSessionLimits {
    std::chrono::minutes idle{120};
    std::chrono::hours lifetime{12};
    std::size_t most = 1000; // sessions kept at once; the oldest go first
};

struct TeacherSession {
    std::string teacher; // the account's name
    std::string csrf;    // what the pages send in CSRF_HEADER
    std::int64_t startedMs = 0;
    std::int64_t lastSeenMs = 0;
};

constexpr const char* SESSION_COOKIE = "larkmoor_session";
constexpr const char* CSRF_HEADER = "X-CSRF-Token";

class TeacherSessions {
public:
    // `clock`: milliseconds since 1970 (the system clock when not given).
    explicit TeacherSessions(TeacherSessionLimits limits = {}, std::function<std::int64_t()> clock = {});

    struct Opened {
        std::string token; // for the cookie; never kept
        TeacherSession session;
    };
    Opened Open(const std::string& teacher);
    // The live session of this token (its idle time starts again); nothing for an unknown or expired one.
    std::optional<TeacherSession> Find(const std::string& token);
    void Close(const std::string& token);
    // Whether the CSRF token sent is the session's (compared in constant time).
    static bool CsrfMatches(const TeacherSession& session, const std::string& sent);
    std::chrono::seconds CookieLifetime() const;

private:
    static std::string HashOf(const std::string& token);
    bool Expired(const TeacherSession& session, std::int64_t now) const;

    TeacherSessionLimits limits_;
    std::function<std::int64_t()> clock_;
    std::mutex mutex_;
    std::map<std::string, TeacherSession> sessions_; // by the token's hash
};

} // namespace server::web
