/*
 * Decides from the last login answer and a stored preference whether this player may host rooms.
 * Accept sets token, role and preference together; the readers use those shared statics without
 * asking a server.
 */
#include "profile/RoomSession.h"

#include "platform/Engine.h"
#include "platform/Url.h"

void RoomSession::Accept(bool checked, const std::string& sessionToken, const std::string& roleText) {
    if (!checked) {
        Forget();
        return;
    }
    token = sessionToken;
    role = roleText;
    teacherAccounts_ = role.empty() ? 0 : 1;
    platform::Prefs().SetInt(TEACHER_ACCOUNTS_KEY, teacherAccounts_);
}

void RoomSession::Forget() {
    token.clear();
    role.clear();
    teacherAccounts_ = -1;
}

bool RoomSession::MayHostRooms() {
    // -1 means not read yet. After a restart a stored 1 with an empty role gives false until a
    // teacher logs in.
    if (teacherAccounts_ < 0)
        teacherAccounts_ = platform::Prefs().GetInt(TEACHER_ACCOUNTS_KEY, 0);
    if (teacherAccounts_ == 0)
        return true;
    return role == "teacher" && !token.empty();
}

std::string RoomSession::WithSession(const std::string& url) {
    if (token.empty())
        return url;
    return platform::UrlBuilder(url + "/").Query("session", token).Build();
}
