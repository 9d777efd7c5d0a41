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
    platform::Prefs().SetInt(TEACHER_ACCOUNTS_KEY, role.empty() ? 0 : 1);
}

void RoomSession::Forget() {
    token.clear();
    role.clear();
}

bool RoomSession::MayHostRooms() {
    if (platform::Prefs().GetInt(TEACHER_ACCOUNTS_KEY, 0) == 0)
        return true;
    return role == "teacher" && !token.empty();
}

std::string RoomSession::WithSession(const std::string& url) {
    if (token.empty())
        return url;
    return platform::UrlBuilder(url + "/").Query("session", token).Build();
}
