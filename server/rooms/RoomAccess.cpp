/*
 * Answers two questions for whoever guards the rooms, whether a message needs a teacher and which
 * session token a connection brought, and supplies the refusal text; it keeps no state and leaves
 * the decision to the caller.
 */
#include "server/rooms/RoomAccess.h"

#include "platform/Url.h"

#include <nlohmann/json.hpp>

#include <array>

namespace server::rooms {

bool IsHostOnlyMessage(std::string_view text) {
    static constexpr std::array<std::string_view, 3> TYPES = {"createRoom", "startGame", "deleteRoom"};
    bool mentioned = false;
    // A hit anywhere in the text, even inside a player's name, only leads to the parse below,
    // which decides by the "type" field.
    for (std::string_view type : TYPES) {
        mentioned = mentioned || text.find(type) != std::string_view::npos;
    }
    if (!mentioned) {
        return false; // the common case, without a parse
    }
    // With exceptions off, malformed JSON yields a discarded value, which counts as not host-only.
    const nlohmann::json message = nlohmann::json::parse(text, nullptr, false);
    if (message.is_discarded() || !message.is_object() || !message.contains("type") || !message["type"].is_string()) {
        return false;
    }
    const std::string type = message["type"].get<std::string>();
    for (std::string_view hostOnly : TYPES) {
        if (type == hostOnly) {
            return true;
        }
    }
    return false;
}

std::string SessionTokenOf(std::string_view target) {
    const auto question = target.find('?');
    if (question == std::string_view::npos) {
        return {};
    }
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const auto amp = query.find('&');
        // Split before decoding, so an encoded "&" (%26) stays inside its value. For
        // "/ws?a=1&session=x" the parts are "a=1", then "session=x", giving "x".
        const std::string_view part = query.substr(0, amp);
        // Matches at the part's start only, so "mysession=x" is passed over; the first match wins.
        if (part.rfind("session=", 0) == 0) {
            return platform::PercentDecode(std::string(part.substr(8)), true);
        }
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
    return {};
}

std::string TeacherSessionNeeded() {
    return R"({"type":"error","message":"Only a teacher who has logged in on this device may create, start or delete a room."})";
}

} // namespace server::rooms
