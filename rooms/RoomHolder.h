#pragma once
// The teacher's row of room panels. Each panel is offered in turn, creates one room on the room server, shows its
// code and players, starts its game and shows how it ended. The room message handling calls the Setup/Update/...
// operations on the main thread; the panel controls are bound to CreateRoom and StartGameRoom with the panel's id.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class GameObject;
struct Text;
} // namespace platform

// One pupil of a room on the teacher's panel: the pupil's avatar (the seven layers of the composer, in the order of
// the avatar indexes) and beside it the name, whether the pupil is away, and in the game the gems and answers.
struct RoomPupilSlot {
    platform::GameObject* slot = nullptr;   // shown while a pupil sits here
    platform::GameObject* figure = nullptr; // the avatar's layers; kept at the composer's 2:3 at any screen shape
    platform::GameObject* name = nullptr;   // a label
    // Pictures: upper body, hair, back hair, expression, glasses, trousers, shoes.
    std::array<platform::GameObject*, 7> layers{};
    std::optional<std::array<int, 7>> avatar; // what the layers show
};

// In a scene file a slot is the list [slot, figure, name, upperBody, hair, backHair, expression, glasses, trousers,
// shoes], references by object path.
template <> struct platform::FieldTraits<RoomPupilSlot> {
    static void Read(const platform::FieldValue& value, RoomPupilSlot& out);
};

struct RoomHolderPanel {
    int id = 0; // equal to its position in roomHolderPanelList
    int state =
        0; // 0 idle, 1 offered, 2 creating, 3 open and empty, 4 open with players, 5 starting, 6 started, 7 ended
    std::optional<std::string> roomCode;
    platform::GameObject* newRoomPanel = nullptr;
    platform::GameObject* roomPanel = nullptr;
    platform::GameObject* createRoomBtn = nullptr; // not read
    platform::GameObject* startRoomBtn = nullptr;
    platform::Text* roomCodeText = nullptr;
    platform::Text* numberOfPlayersText = nullptr;
    platform::Text* classText = nullptr; // optional: the class in this room (players, gems, answers, time left)
    std::vector<RoomPupilSlot> pupils;   // optional: the pupils with their avatars; others are listed in classText
    std::string classLines;              // what classText shows above the time left
    std::optional<double> deadline;      // the room's countdown end, by the room clock
    bool finished = false;
};

// In a scene file a panel is the list [id, newRoomPanel, roomPanel, createRoomBtn, startRoomBtn, roomCodeText,
// numberOfPlayersText], references by object path, optionally followed by classText and the list of pupil slots.
template <> struct platform::FieldTraits<RoomHolderPanel> {
    static void Read(const platform::FieldValue& value, RoomHolderPanel& out);
};

class RoomHolder : public platform::Component {
public:
    std::vector<RoomHolderPanel> roomHolderPanelList;

    void Awake() override;
    void ActivateNewRoomPanel(int id);
    void CreateRoom(int id);
    void StartGameRoom(int id);
    void SetupInfoRoom(int NoP, int mNoP, std::optional<std::string> roomCode);
    void UpdateInfoRoom(int NoP, int mNoP, std::optional<std::string> roomCode);
    void SetUpGameRoom(std::optional<std::string> roomCode);
    void FinishedGameSuccessRoom(std::optional<std::string> roomCode);
    void FinishedGameFailureRoom(std::optional<std::string> roomCode);
    void DeletedRoom(std::optional<std::string> roomCode);
    void FinishedGameTimeUpRoom(std::optional<std::string> roomCode);
    void ClosedRoom(std::optional<std::string> roomCode);
    // The room server's "roomStatus" (the whole room as JSON text): who is in it, who is away, who found which gem,
    // how many answered each gem and how many were right, the time left; at the end the summary.
    void ShowRoomStatus(const std::optional<std::string>& roomCode, const std::string& statusJson);
    // A room of this teacher that the room server gave back after the teacher left and came back: shown on the last
    // idle panel, so that new rooms are still offered from the first.
    void ReopenedRoom(const std::optional<std::string>& roomCode, int NoP, int mNoP, bool started, bool finished,
                      const std::string& outcome);
    // The time left of every running room; the avatars fitted to the screen.
    void Update() override;

private:
    RoomHolderPanel* Panel(int id);
    // The first panel, in list order, whose state is in [lowest, highest] and that shows this room.
    RoomHolderPanel* FirstShowing(const std::optional<std::string>& roomCode, int lowest, int highest);
    void EndRoom(const std::optional<std::string>& roomCode, const std::string& word);
    void ShowClass(RoomHolderPanel& panel);
    static void ShowPupil(RoomPupilSlot& slot, const std::optional<std::array<int, 7>>& avatar,
                          const std::string& text);
    // The avatar's width follows its height, so that no screen shape stretches it.
    static void FitFigures(RoomHolderPanel& panel);
    float sinceShown_ = 0;
};
