/*
 * Holds the device's connection to the room server and turns room actions into JSON messages on
 * it. Awake builds the address, Start opens the connection, and Update dispatches what has arrived
 * and carries out the retry that Closed has scheduled. The message methods build an ordered JSON
 * object and pass it to SendWebSocketMessage, which sends it, holds it or drops it. After a drop,
 * Opened asks for the hosted rooms, takes the player's seat back with the token in ModCodeHolder
 * and then sends the held gem messages. Incoming text is read by WebSocketMessage::Read and goes
 * to HandleMessage with the current locale.
 */
#include "rooms/WebSocketController.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/WebSocketClient.h"
#include "profile/PreferenceKeys.h"
#include "profile/RoomSession.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/ModuleRecords.h"
#include "rooms/RoomHolder.h"
#include "rooms/WebSocketMessage.h"

#include <nlohmann/json.hpp>

// Scene data binds to the quoted names, so a renamed member must keep its string. The panels and
// buttons switched through Show may be left unset, because Show skips null.
static const platform::ComponentRegistration<WebSocketController> registration("WebSocketController", [](auto& type) {
    type.Field("setUpPanel", &WebSocketController::setUpPanel);
    type.Field("gameCanvas", &WebSocketController::gameCanvas);
    type.Field("gamePanel", &WebSocketController::gamePanel);
    type.Field("studentText", &WebSocketController::studentText);
    type.Field("teacherText", &WebSocketController::teacherText);
    type.Field("roomDeletedPanel", &WebSocketController::roomDeletedPanel);
    type.Field("roomClosedUI", &WebSocketController::roomClosedUI);
    type.Field("roomClosedGame", &WebSocketController::roomClosedGame);
    type.Field("startModBtn", &WebSocketController::startModBtn);
    type.Field("findModBtn", &WebSocketController::findModBtn);
    type.Field("createModBtn", &WebSocketController::createModBtn);
    type.Field("witchPanel", &WebSocketController::witchPanel);
    type.Field("roomHolder", &WebSocketController::roomHolder);
    type.Field("reconnectingPanel", &WebSocketController::reconnectingPanel);
    type.Field("reconnectInterval", &WebSocketController::reconnectInterval);
});

namespace {

using Message = nlohmann::ordered_json;

// An absent text becomes JSON null, so the key is still sent; an empty string stays an empty
// string.
Message Text(const std::optional<std::string>& text) {
    return text ? Message(*text) : Message(nullptr);
}

void Show(platform::GameObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

constexpr std::size_t SENT_KEPT = 64;

// The log line of a received message, with the tokens it may carry blanked: they are keys to a seat in a room.
std::string Redacted(const std::string& text) {
    // A quick test that spares most messages the parse: both token keys end in Token, so their
    // closing quote follows it directly.
    if (text.find("Token\"") == std::string::npos)
        return text;
    // The last argument turns exceptions off, so malformed text gives a discarded value instead of
    // throwing in the middle of a log call.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return text;
    // The contains check matters, because assigning through [] would add the key to messages that
    // never had it.
    for (const char* key : {"rejoinToken", "hostToken"})
        if (parsed.contains(key))
            parsed[key] = "***";
    return parsed.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

// Both parts are needed, since a token counts only for the room that issued it.
bool WebSocketController::HasSeat() {
    return ModCodeHolder::rejoinToken.has_value() && ModCodeHolder::rejoinRoom.has_value();
}

WebSocketController::WebSocketController() = default;

WebSocketController::~WebSocketController() {
    // Closing is how the room server learns that this device left the scene. A pupil who leaves a room on purpose
    // says so first, so that the room does not keep the seat for a comeback; a device that is killed says nothing
    // and may come back with its token.
    if (websocket && websocket->GetState() == platform::WebSocketState::Open && HasSeat()) {
        // This must come before the reset and the Close below: it needs the room code, and it can
        // only be sent while the connection is open.
        LeaveRoom(ModCodeHolder::rejoinRoom);
    }
    // The seat is forgotten even when the connection was not open to say so, both in memory and in
    // the stored preference from which JoinRoom would otherwise restore it.
    if (HasSeat()) {
        ModCodeHolder::rejoinRoom.reset();
        ModCodeHolder::rejoinToken.reset();
        platform::Prefs().DeleteKey(REJOIN_KEY);
    }
    if (websocket)
        websocket->Close();
    // Cleared only if it still points here; another controller may have taken over in its Awake,
    // and its entry must survive this one's end.
    if (instance == this)
        instance = nullptr;
}

// The latest controller to wake becomes the instance, even when another is found; that case is
// only logged. The address is built here so that it is ready when Start connects.
void WebSocketController::Awake() {
    if (instance != nullptr && instance != this)
        platform::LogInfo("Found more than one WebSocketController in the scene");
    instance = this;
    serverUrl = platform::Prefs().GetString(PreferenceKeys::COMPLETE_URL_WS, PreferenceKeys::COMPLETE_URL_WS_DEFAULT) +
                ":" + ROOM_SERVER_PORT;
}

void WebSocketController::Start() {
    Show(startModBtn, false);
    Show(createModBtn, true);
    Show(findModBtn, true);
    if (studentText != nullptr)
        studentText->text.clear();
    if (teacherText != nullptr)
        teacherText->text.clear();
    Show(roomDeletedPanel, false);
    Show(witchPanel, false);
    Show(roomClosedGame, false);
    Show(roomClosedUI, false);

    SetReconnectingShown(false);

    platform::LogInfo("server url: " + serverUrl);
    Connect();
}

// Assigning the new client destroys the previous one with its callbacks, so this must not be
// called from within a callback. Closed therefore only sets a flag and leaves the call to Update.
void WebSocketController::Connect() {
    // The login's session token goes with the connection (never into the log line above).
    websocket = std::make_unique<platform::WebSocketClient>(RoomSession::WithSession(serverUrl));
    // The handlers are set before Connect is called, so that no early event is missed. They
    // capture this, which owns the client.
    websocket->OnOpen = [this] {
        platform::LogInfo("WebSocket connection opened.");
        Opened();
    };
    websocket->OnMessage = [this](const std::string& text) {
        platform::LogInfo("Received message: " + Redacted(text));
        // The handler gets the full text, tokens included; only the log line is redacted.
        HandleWebSocketMessage(text);
    };
    websocket->OnClose = [this] {
        platform::LogInfo("WebSocket connection closed.");
        Closed();
    };
    // Errors are only logged here; a retry is scheduled by OnClose.
    websocket->OnError = [](const std::string& error) { platform::LogError("WebSocket error: " + error); };
    websocket->Connect();
}

// A lost connection is made again, every reconnectInterval seconds, for as long as the scene lives.
void WebSocketController::Closed() {
    // The first close marks the loss, and each further close before an open counts as a failed
    // attempt: a drop followed by two more closes gives 2. A first connection that closes without
    // opening takes the same path, so its later success counts as a reconnection.
    if (reconnecting_)
        ++failedAttempts_;
    else
        platform::LogWarning("Rooms: the connection to the room server was lost; connecting again");
    reconnecting_ = true;
    retryDue_ = true;
    retryIn_ = reconnectInterval;
    SetReconnectingShown(true);
}

void WebSocketController::Opened() {
    // The rooms this device created are asked back on every connection: a teacher who went back and returned
    // sees them again.
    for (const auto& [roomId, token] : hostedRooms)
        ReopenRoom(roomId, token);
    // Closed sets reconnecting_, so a connection that opens at the first try ends here, with no
    // rejoin and no held messages to send.
    if (!reconnecting_)
        return;
    reconnecting_ = false;
    failedAttempts_ = 0;
    platform::LogInfo("Rooms: connected to the room server again");
    SetReconnectingShown(false);
    // Back in the room this device plays in, with its token, and back to the rooms it runs as a teacher.
    if (HasSeat())
        JoinRoom(ModCodeHolder::rejoinRoom, ModCodeHolder::currentUpperBodyIndex, ModCodeHolder::currentHairIndex,
                 ModCodeHolder::currentBackHairIndex, ModCodeHolder::currentExpressionIndex,
                 ModCodeHolder::currentGlassesIndex, ModCodeHolder::currentTrousersIndex,
                 ModCodeHolder::currentShoesIndex);
    // What the player did meanwhile follows the join, on the same connection, so the room has it after the seat.
    std::vector<std::string> pending;
    // The swap empties pending_ before anything is sent, so the loop runs over its own list and
    // anything held later starts a fresh one.
    pending.swap(pending_);
    // These go straight to the client, because SendWebSocketMessage already recorded them in sent_
    // when they were made. Without a seat they are discarded, as there is no room to credit them
    // to.
    for (const std::string& message : pending)
        if (HasSeat())
            websocket->Send(message);
}

void WebSocketController::SetReconnectingShown(bool shown) {
    // Outside a game the panel stays hidden even while the connection is being made again.
    Show(reconnectingPanel, shown && inGame_);
}

void WebSocketController::Update() {
    if (websocket)
        websocket->DispatchMessageQueue();
    // The client is replaced here, outside its own callbacks.
    if (retryDue_) {
        // Counts down in frame time: with an interval of 3 seconds and frames of 0.5, the sixth
        // frame reaches 0 and connects.
        retryIn_ -= platform::DeltaTime();
        if (retryIn_ <= 0) {
            // Cleared before Connect, so that a close reported during the call can schedule the
            // next retry without being overwritten.
            retryDue_ = false;
            Connect();
        }
    }
}

void WebSocketController::SendWebSocketMessage(const std::string& message) {
    // Keeps the latest 64 messages, whether or not they could be sent: the 65th pushes out the
    // first.
    if (sent_.size() == SENT_KEPT)
        sent_.erase(sent_.begin());
    sent_.push_back(message);
    // Sent only while open; otherwise dropped, with no queue and no retry, except for what a player does in a game
    // while its connection is being made again: its gems and answers are kept and sent after it is back in the room.
    if (websocket && websocket->GetState() == platform::WebSocketState::Open) {
        websocket->Send(message);
        return;
    }
    // The prefix test relies on how the messages are built: ordered_json keeps insertion order,
    // type is set first, and the dump has no spaces. With sorted keys or an indented dump no gem
    // message would match, and finds made during a drop would be lost. Once 64 are held, further
    // ones are dropped.
    if (reconnecting_ && HasSeat() &&
        (message.rfind(R"({"type":"foundGem")", 0) == 0 || message.rfind(R"({"type":"answeredGem")", 0) == 0) &&
        pending_.size() < 64) {
        platform::LogInfo("Rooms: kept until the connection is back: " + message);
        pending_.push_back(message);
    }
}

void WebSocketController::CreateRoom(std::optional<std::string> modCode, std::optional<std::string> modInfoJson,
                                     std::optional<std::string> roomName, int maxPlayers, int modTimer,
                                     bool modTimerActivator, const std::vector<GemForWS>& gemForWSList) {
    // Starts as an explicit array, so that an empty gem list is sent as [] and not as null. Each
    // gem carries only its three ids.
    Message gems = Message::array();
    for (const GemForWS& gem : gemForWSList)
        gems.push_back(Message{
            {"id", gem.id}, {"locationId", gem.locationId}, {"gemInteractibleAreaId", gem.gemInteractibleAreaId}});
    Message message;
    message["type"] = "createRoom";
    message["roomName"] = Text(roomName);
    message["modInfoJson"] = Text(modInfoJson);
    message["modCode"] = Text(modCode);
    message["maxPlayers"] = maxPlayers;
    message["modTimer"] = modTimer;
    message["modTimerActivator"] = modTimerActivator;
    message["gemForWSList"] = std::move(gems);
    // Here and in the other messages, -1 gives compact text, and the replace handler swaps invalid
    // UTF-8 for the replacement character; the default handler would throw on it.
    SendWebSocketMessage(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Serves both a first join and the return after a drop; the two differ only in whether a
// rejoinToken is added at the end.
void WebSocketController::JoinRoom(std::optional<std::string> roomId, int currentUpperBodyIndex, int currentHairIndex,
                                   int currentBackHairIndex, int currentExpressionIndex, int currentGlassesIndex,
                                   int currentTrousersIndex, int currentShoesIndex) {
    Message message;
    message["type"] = "joinRoom";
    message["roomId"] = Text(roomId);
    message["currentUpperBodyIndex"] = currentUpperBodyIndex;
    message["currentHairIndex"] = currentHairIndex;
    message["currentBackHairIndex"] = currentBackHairIndex;
    message["currentExpressionIndex"] = currentExpressionIndex;
    message["currentGlassesIndex"] = currentGlassesIndex;
    message["currentTrousersIndex"] = currentTrousersIndex;
    message["currentShoesIndex"] = currentShoesIndex;
    // Who joins, for the teacher's panel, and the seat this device had in the room before a drop.
    message["playerName"] = platform::Prefs().GetString(PreferenceKeys::USERNAME, PreferenceKeys::INVALID_USER);
    // With no token in memory, the stored seat is tried. It is kept as room code, blank, token:
    // from "AB12 xyz" the blank is at 4, the room is "AB12" and the token "xyz". It is taken only
    // when the room matches the one being joined, and an empty preference has no blank and is
    // skipped.
    if (roomId && !ModCodeHolder::rejoinToken) {
        const std::string stored = platform::Prefs().GetString(REJOIN_KEY, "");
        if (const auto blank = stored.find(' '); blank != std::string::npos && stored.substr(0, blank) == *roomId) {
            ModCodeHolder::rejoinRoom = *roomId;
            ModCodeHolder::rejoinToken = stored.substr(blank + 1);
        }
    }
    // The room is compared again because the token in memory may belong to another room; the join
    // then goes out without it.
    if (roomId && ModCodeHolder::rejoinToken && ModCodeHolder::rejoinRoom == roomId)
        message["rejoinToken"] = *ModCodeHolder::rejoinToken;
    SendWebSocketMessage(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void WebSocketController::StartGame(std::optional<std::string> roomId) {
    Message message;
    message["type"] = "startGame";
    message["roomId"] = Text(roomId);
    SendWebSocketMessage(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void WebSocketController::FoundGem(std::optional<std::string> roomId, int locId, int iaId, int activeText) {
    platform::LogInfo(roomId.value_or(""));
    Message message;
    // Must stay the first key, here and in AnsweredGem, or SendWebSocketMessage no longer
    // recognises the message as one to hold during a drop.
    message["type"] = "foundGem";
    message["roomId"] = Text(roomId);
    message["locId"] = locId;
    message["iaId"] = iaId;
    message["activeText"] = activeText;
    SendWebSocketMessage(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Like a found gem, an answer given during a reconnection is held and sent after the rejoin,
// provided the device has a seat.
void WebSocketController::AnsweredGem(std::optional<std::string> roomId, int locId, int iaId, bool correct,
                                      std::string choice) {
    platform::LogInfo("choice: " + choice);
    Message message;
    message["type"] = "answeredGem";
    message["roomId"] = Text(roomId);
    message["locId"] = locId;
    message["iaId"] = iaId;
    message["correct"] = correct;
    message["choice"] = choice;
    SendWebSocketMessage(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void WebSocketController::DeleteRoom(std::optional<std::string> roomId) {
    Message message;
    message["type"] = "deleteRoom";
    message["roomId"] = Text(roomId);
    SendWebSocketMessage(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Also sent by the destructor to give up the seat. It is not among the messages held during a
// drop, so it goes out only on an open connection.
void WebSocketController::LeaveRoom(std::optional<std::string> roomId) {
    Message message;
    message["type"] = "leaveRoom";
    message["roomId"] = Text(roomId);
    SendWebSocketMessage(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Called by Opened for each entry of hostedRooms, with the token that belongs to that room.
void WebSocketController::ReopenRoom(const std::string& roomId, const std::string& hostToken) {
    Message message;
    message["type"] = "reopenRoom";
    message["roomId"] = roomId;
    message["hostToken"] = hostToken;
    SendWebSocketMessage(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void WebSocketController::CheckRoom(std::optional<std::string> roomCode) {
    Message message;
    message["type"] = "checkRoom";
    // This message names the room under roomCode, while the other messages use roomId.
    message["roomCode"] = Text(roomCode);
    SendWebSocketMessage(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void WebSocketController::HandleWebSocketMessage(const std::string& message) {
    // Text that cannot be read as a message ends here without touching the room's state.
    std::optional<WebSocketMessage> read = WebSocketMessage::Read(message);
    if (!read)
        return;
    // Read anew for each message, so a change of language applies from the next one on.
    const int localeIndex = platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0);
    HandleMessage(*read, localeIndex);
}

void WebSocketController::ParseJSONData(const std::string& jsonText) {
    ParseModuleJSONData(jsonText);
}
