/*
 * Turns the text of one received message into a WebSocketMessage, or into nothing if the text
 * cannot be used. Read parses the text once and lets a Fields helper copy each known key into its
 * member. The helper does not stop at a value of the wrong type but remembers the key, and Read
 * checks for that once at the end. A message is therefore accepted whole or dropped whole, and
 * keys that are not known are ignored.
 */
#include "rooms/WebSocketMessage.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <climits>

using nlohmann::json;

namespace {

// Holds a reference to the parsed object, which has to outlive it. `failure` keeps the first key
// with a bad value; later ones do not replace it.
struct Fields {
    const json& object;
    std::string failure;

    const json* Find(const char* key) {
        // A key set to null counts as absent, so the member keeps its default and the message is
        // not refused.
        auto it = object.find(key);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }
    static bool IsInt(const json& value) {
        // Checks the range before the value is narrowed to int: 3000000000 is refused, and so is
        // 5.0, which JSON parsing stores as a floating-point number.
        return value.is_number_integer() && value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX;
    }
    void Text(const char* key, std::optional<std::string>& out) {
        if (const json* value = Find(key)) {
            if (value->is_string())
                out = value->get<std::string>();
            else if (failure.empty())
                failure = key;
        }
    }
    void Int(const char* key, int& out) {
        if (const json* value = Find(key)) {
            if (IsInt(*value))
                out = value->get<int>();
            else if (failure.empty())
                failure = key;
        }
    }
    void Int(const char* key, std::optional<int>& out) {
        if (const json* value = Find(key)) {
            if (IsInt(*value))
                out = value->get<int>();
            else if (failure.empty())
                failure = key;
        }
    }
    void Bool(const char* key, bool& out) {
        if (const json* value = Find(key)) {
            if (value->is_boolean())
                out = value->get<bool>();
            else if (failure.empty())
                failure = key;
        }
    }
    void Ints(const char* key, std::vector<int>& out) {
        if (const json* value = Find(key)) {
            if (!value->is_array()) {
                if (failure.empty())
                    failure = key;
                return;
            }
            for (const json& item : *value) {
                if (!IsInt(item)) {
                    if (failure.empty())
                        failure = key;
                    // Items before the bad one are already in the list, but the recorded failure
                    // makes Read drop the message, so a partial list does not reach a caller.
                    return;
                }
                out.push_back(item.get<int>());
            }
        }
    }
};

} // namespace

std::optional<WebSocketMessage> WebSocketMessage::Read(std::string_view text) {
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        platform::LogError("WebSocket: a received message is not a JSON object; it is dropped");
        return std::nullopt;
    }
    Fields fields{parsed, {}};
    WebSocketMessage m;
    fields.Text("type", m.type);
    fields.Text("roomId", m.roomId);
    fields.Text("userId", m.userId);
    fields.Text("message", m.message);
    fields.Text("modInfoJson", m.modInfoJson);
    fields.Int("NoP", m.NoP);
    fields.Int("mNoP", m.mNoP);
    fields.Int("gemId", m.gemId);
    fields.Int("locId", m.locId);
    fields.Int("iaId", m.iaId);
    fields.Int("activeText", m.activeText);
    fields.Text("choice", m.choice);
    fields.Ints("currentUpperBodyIndexList", m.currentUpperBodyIndexList);
    fields.Ints("currentHairIndexList", m.currentHairIndexList);
    fields.Ints("currentBackHairIndexList", m.currentBackHairIndexList);
    fields.Ints("currentExpressionIndexList", m.currentExpressionIndexList);
    fields.Ints("currentGlassesIndexList", m.currentGlassesIndexList);
    fields.Ints("currentTrousersIndexList", m.currentTrousersIndexList);
    fields.Ints("currentShoesIndexList", m.currentShoesIndexList);
    fields.Int("timeLeftMs", m.timeLeftMs);
    fields.Text("rejoinToken", m.rejoinToken);
    fields.Text("hostToken", m.hostToken);
    fields.Bool("rejoined", m.rejoined);
    fields.Bool("answered", m.answered);
    fields.Bool("timeUp", m.timeUp);
    // Copied because `text` is only a view of the caller's buffer, while the message may be kept
    // until a queued action runs.
    m.text = std::string(text);
    fields.Text("reason", m.reason);
    if (!fields.failure.empty()) {
        platform::LogError("WebSocket: a received message has a value of the wrong shape under \"" + fields.failure +
                           "\"; it is dropped");
        return std::nullopt;
    }
    return m;
}
