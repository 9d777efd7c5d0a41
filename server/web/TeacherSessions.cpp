/*
 * Keeps teachers' login sessions in memory, looked up by the hash of their token. Open creates a
 * session and makes room for it, Find checks a token and renews its idle time, and Close removes
 * it. The sessions_ map is touched only under mutex_, and time comes from clock_, which a caller
 * may replace.
 */
#include "server/web/TeacherSessions.h"

#include "server/lrs/LrsAccounts.h"

#include <algorithm>
#include <array>
#include <sodium.h>

namespace server::web {

namespace {

std::int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t Millis(std::chrono::milliseconds span) {
    return span.count();
}

} // namespace

TeacherSessions::TeacherSessions(TeacherSessionLimits limits, std::function<std::int64_t()> clock)
    : limits_(limits), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = NowMillis;
    }
}

std::string TeacherSessions::HashOf(const std::string& token) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(token.data()), token.size());
    // Two hex digits for each byte, plus the NUL that sodium_bin2hex writes.
    std::array<char, crypto_hash_sha256_BYTES * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    return std::string(hex.data());
}

bool TeacherSessions::Expired(const TeacherSession& session, std::int64_t now) const {
    // Find moves lastSeenMs forward but not startedMs, so steady use cannot stretch a session past
    // its lifetime.
    return now - session.lastSeenMs >= Millis(limits_.idle) || now - session.startedMs >= Millis(limits_.lifetime);
}

TeacherSessions::Opened TeacherSessions::Open(const std::string& teacher) {
    const std::int64_t now = clock_();
    Opened opened;
    opened.token = server::lrs::RandomHex(32);
    opened.session = TeacherSession{teacher, server::lrs::RandomHex(32), now, now};
    std::lock_guard lock(mutex_);
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        it = Expired(it->second, now) ? sessions_.erase(it) : std::next(it);
    }
    // Expired sessions are gone by now; if the map is still full, those unused the longest give
    // way. The empty test ends the loop when the limit is 0.
    while (!sessions_.empty() && sessions_.size() >= limits_.most) {
        const auto oldest = std::min_element(sessions_.begin(), sessions_.end(), [](const auto& a, const auto& b) {
            return a.second.lastSeenMs < b.second.lastSeenMs;
        });
        sessions_.erase(oldest);
    }
    // The map holds only the hash; the token itself goes back to the caller and cannot be read
    // from here later.
    sessions_[HashOf(opened.token)] = opened.session;
    return opened;
}

std::optional<TeacherSession> TeacherSessions::Find(const std::string& token) {
    if (token.empty()) {
        return std::nullopt;
    }
    const std::int64_t now = clock_();
    std::lock_guard lock(mutex_);
    const auto it = sessions_.find(HashOf(token));
    if (it == sessions_.end()) {
        return std::nullopt;
    }
    if (Expired(it->second, now)) {
        sessions_.erase(it);
        return std::nullopt;
    }
    it->second.lastSeenMs = now;
    return it->second;
}

void TeacherSessions::Close(const std::string& token) {
    std::lock_guard lock(mutex_);
    sessions_.erase(HashOf(token));
}

bool TeacherSessions::CsrfMatches(const TeacherSession& session, const std::string& sent) {
    // sodium_memcmp needs equal lengths, so sizes are compared first; its time does not depend on
    // where the bytes differ. An empty stored value never matches.
    return !session.csrf.empty() && sent.size() == session.csrf.size() &&
           sodium_memcmp(sent.data(), session.csrf.data(), sent.size()) == 0;
}

std::chrono::seconds TeacherSessions::CookieLifetime() const {
    return std::chrono::duration_cast<std::chrono::seconds>(limits_.lifetime);
}

} // namespace server::web
