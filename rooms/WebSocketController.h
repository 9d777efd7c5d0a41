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

    static constexpr const char* ROOM_SERVER_PORT = "8080";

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

    // The texts of every message sent, in order (tests and diagnostics read it; it is never sent again).
    const std::vector<std::string>& sentMessages() const { return sent_; }

private:
    // The handling of one message by its type; unknown types do nothing.
    void HandleMessage(const WebSocketMessage& message, int localeIndex);

    std::vector<std::string> sent_;
};
