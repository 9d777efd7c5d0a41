#pragma once
// The multiplayer scene's connection to the room server: connects before the first frame, delivers received
// messages in its frame step, sends the eight room messages, and closes when the scene ends. What each received
// message does is in WebSocketControllerMessages.cpp.

#include "platform/Component.h"
#include "rooms/GemForWS.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class GameObject;
class WebSocketClient;
struct Text;
} // namespace platform

class RoomHolder;
struct WebSocketMessage;

class WebSocketController : public platform::Component {
public:
    static inline WebSocketController* instance = nullptr;
    std::unique_ptr<platform::WebSocketClient> websocket;
    std::string serverUrl;
    platform::GameObject* setUpPanel = nullptr;
    platform::GameObject* gameCanvas = nullptr;
    platform::GameObject* gamePanel = nullptr; // not used
    platform::Text* studentText = nullptr;
    platform::Text* teacherText = nullptr;
    platform::GameObject* roomDeletedPanel = nullptr;
    platform::GameObject* roomClosedUI = nullptr;
    platform::GameObject* roomClosedGame = nullptr;
    platform::GameObject* startModBtn = nullptr;
    platform::GameObject* findModBtn = nullptr;
    platform::GameObject* createModBtn = nullptr;
    platform::GameObject* witchPanel = nullptr;
    RoomHolder* roomHolder = nullptr;
    // Shown over the game view while a dropped connection is being made again.
    platform::GameObject* reconnectingPanel = nullptr;
    float reconnectInterval = 2; // seconds between two attempts to connect again

    static constexpr const char* ROOM_SERVER_PORT = "8080";
    // Preference keys of this device's seat in a room ("<roomId> <token>") and of the teacher's rooms (a JSON
    // object of room id to token): kept so that a device that was restarted can come back.
    static constexpr const char* REJOIN_KEY = "RoomRejoin";
    static constexpr const char* HOSTED_ROOMS_KEY = "RoomHosted";

    static WebSocketController* GetInstance() { return instance; }

    WebSocketController();
    ~WebSocketController() override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void CreateRoom(std::optional<std::string> modCode, std::optional<std::string> modInfoJson,
                    std::optional<std::string> roomName, int maxPlayers, int modTimer, bool modTimerActivator,
                    const std::vector<GemForWS>& gemForWSList);
    void JoinRoom(std::optional<std::string> roomId, int currentUpperBodyIndex, int currentHairIndex,
                  int currentBackHairIndex, int currentExpressionIndex, int currentGlassesIndex,
                  int currentTrousersIndex, int currentShoesIndex);
    void StartGame(std::optional<std::string> roomId);
    void FoundGem(std::optional<std::string> roomId, int locId, int iaId, int activeText);
    void AnsweredGem(std::optional<std::string> roomId, int locId, int iaId, bool correct, std::string choice);
    void DeleteRoom(std::optional<std::string> roomId);
    void LeaveRoom(std::optional<std::string> roomId);
    void CheckRoom(std::optional<std::string> roomCode);

    void SendWebSocketMessage(const std::string& message);
    void HandleWebSocketMessage(const std::string& message);
    void ParseJSONData(const std::string& jsonText);
    // A teacher's room ask back from the room server (the token of its "roomCreated"); bound to nothing, called
    // when the connection opens for every room this device created and may still run.
    void ReopenRoom(const std::string& roomId, const std::string& hostToken);

    // The connection was lost and the last attempt to make it again failed: the room server cannot be reached.
    bool RoomServerUnreachable() const { return reconnecting_ && failedAttempts_ > 0; }
    bool Reconnecting() const { return reconnecting_; }
    // A game of a room this device plays in has started and has a seat to come back to.
    bool InGame() const { return inGame_ && HasSeat(); }
    static bool HasSeat();
    // The rooms this device created in this run, with the tokens that re-open them.
    static inline std::vector<std::pair<std::string, std::string>> hostedRooms;

    // The texts of every message sent, in order (tests and diagnostics read it; it is never sent again).
    const std::vector<std::string>& sentMessages() const { return sent_; }

private:
    // The handling of one message by its type; unknown types do nothing.
    void HandleMessage(const WebSocketMessage& message, int localeIndex);

    void Connect();
    void Opened();
    void Closed();
    void SetReconnectingShown(bool shown);

    std::vector<std::string> sent_;
    std::vector<std::string> pending_; // gems and answers of a game, kept while the connection is being made again
    bool reconnecting_ = false;
    bool inGame_ = false;
    int failedAttempts_ = 0;
    float retryIn_ = 0;
    bool retryDue_ = false;
};
