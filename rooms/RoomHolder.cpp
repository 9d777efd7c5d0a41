#include "rooms/RoomHolder.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "profile/PreferenceKeys.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/WebSocketController.h"

void platform::FieldTraits<RoomHolderPanel>::Read(const platform::FieldValue& value, RoomHolderPanel& out) {
    out = {};
    if (!value.IsArray()) {
        value.Fail("expected a room panel: [id, newRoomPanel, roomPanel, createRoomBtn, startRoomBtn, roomCodeText, "
                   "numberOfPlayersText]");
        return;
    }
    int position = 0;
    value.ForEachElement([&out, &position](const platform::FieldValue& element) {
        switch (position++) {
        case 0:
            FieldTraits<int>::Read(element, out.id);
            break;
        case 1:
            FieldTraits<GameObject*>::Read(element, out.newRoomPanel);
            break;
        case 2:
            FieldTraits<GameObject*>::Read(element, out.roomPanel);
            break;
        case 3:
            FieldTraits<GameObject*>::Read(element, out.createRoomBtn);
            break;
        case 4:
            FieldTraits<GameObject*>::Read(element, out.startRoomBtn);
            break;
        case 5:
            FieldTraits<Text*>::Read(element, out.roomCodeText);
            break;
        case 6:
            FieldTraits<Text*>::Read(element, out.numberOfPlayersText);
            break;
        default:
            element.Fail("a room panel has seven entries");
        }
    });
    if (position != 7)
        value.Fail("a room panel has seven entries");
}

static const platform::ComponentRegistration<RoomHolder> registration("RoomHolder", [](auto& type) {
    type.Field("roomHolderPanelList", &RoomHolder::roomHolderPanelList);
    type.Operation("ActivateNewRoomPanel", &RoomHolder::ActivateNewRoomPanel);
    type.Operation("CreateRoom", &RoomHolder::CreateRoom);
    type.Operation("StartGameRoom", &RoomHolder::StartGameRoom);
});

namespace {

void Show(platform::GameObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

void SetText(platform::Text* label, const std::string& text) {
    if (label != nullptr)
        label->text = text;
}

const std::string& Pick(const std::string (&texts)[4]) {
    return LocaleIndex::Pick(platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0), texts[0], texts[1], texts[2],
                             texts[3]);
}

// English, Dutch, Greek, Italian.
const std::string PLAYERS_PREFIX[4] = {"Players: ", "Spelers: ", "ΠΑΙΚΤΕΣ: ", "Giocatori: "};
const std::string CODE_PREFIX[4] = {"Code: ", "Code: ", "ΚΩΔ: ", "Code: "};
const std::string STARTED_WORD[4] = {"STARTED", "BEGONNEN", "ΞΕΚΙΝΗΣΕ", "INIZIATO"};
const std::string SUCCESS_WORD[4] = {"SUCCESS", "SUCCES", "ΝΙΚΗ", "SUCCESSO"};
const std::string FAILURE_WORD[4] = {"FAILURE", "MISLUKKING", "ΗΤΤΑ", "FALLIMENTO"};
const std::string TIME_OUT_WORD[4] = {"TIME OUT", "TIME-OUT", "ΤΕΛΟΣ ΧΡΟΝΟΥ", "TEMPO SCADUTO"};
const std::string DELETED_WORD[4] = {"DELETED", "VERWIJDERD", "ΔΙΑΓΡΑΦΗ", "ELIMINATO"};

std::string Counts(int NoP, int mNoP) {
    return std::to_string(NoP) + "/" + std::to_string(mNoP);
}

} // namespace

void RoomHolder::Awake() {
    for (RoomHolderPanel& panel : roomHolderPanelList) {
        Show(panel.newRoomPanel, false);
        Show(panel.roomPanel, false);
        panel.roomCode.reset();
        panel.state = 0;
    }
}

RoomHolderPanel* RoomHolder::Panel(int id) {
    if (id < 0 || id >= static_cast<int>(roomHolderPanelList.size())) {
        platform::LogError("RoomHolder: there is no room panel " + std::to_string(id));
        return nullptr;
    }
    return &roomHolderPanelList[static_cast<std::size_t>(id)];
}

RoomHolderPanel* RoomHolder::FirstShowing(const std::optional<std::string>& roomCode, int lowest, int highest) {
    for (RoomHolderPanel& panel : roomHolderPanelList)
        if (panel.state >= lowest && panel.state <= highest && panel.roomCode == roomCode)
            return &panel;
    return nullptr;
}

void RoomHolder::ActivateNewRoomPanel(int id) {
    RoomHolderPanel* panel = Panel(id);
    if (panel == nullptr || panel->state != 0)
        return;
    panel->state = 1;
    Show(panel->newRoomPanel, true);
}

void RoomHolder::CreateRoom(int id) {
    RoomHolderPanel* panel = Panel(id);
    if (panel == nullptr || panel->state != 1)
        return;
    panel->state = 2;
    if (WebSocketController* controller = WebSocketController::GetInstance())
        controller->CreateRoom(ModCodeHolder::teacherModCode, ModCodeHolder::teacherModInfoJson,
                               ModCodeHolder::teacherRoomName, ModCodeHolder::teacherMaxPlayers,
                               ModCodeHolder::teacherModTimer, ModCodeHolder::teacherModTimerActivator,
                               ModCodeHolder::gemForWSList);
    else
        platform::LogError("RoomHolder: no room connection in the scene");
}

void RoomHolder::StartGameRoom(int id) {
    RoomHolderPanel* panel = Panel(id);
    if (panel == nullptr || panel->state != 4)
        return;
    panel->state = 5;
    if (WebSocketController* controller = WebSocketController::GetInstance())
        controller->StartGame(panel->roomCode);
    else
        platform::LogError("RoomHolder: no room connection in the scene");
}

void RoomHolder::SetupInfoRoom(int NoP, int mNoP, std::optional<std::string> roomCode) {
    RoomHolderPanel* panel = nullptr;
    for (RoomHolderPanel& candidate : roomHolderPanelList)
        if (candidate.state == 2) {
            panel = &candidate;
            break;
        }
    if (panel == nullptr)
        return;
    panel->state = 3;
    Show(panel->newRoomPanel, false);
    Show(panel->roomPanel, true);
    Show(panel->startRoomBtn, false);
    panel->roomCode = roomCode;
    SetText(panel->numberOfPlayersText, Pick(PLAYERS_PREFIX) + Counts(NoP, mNoP));
    SetText(panel->roomCodeText, Pick(CODE_PREFIX) + roomCode.value_or(""));
    if (panel->id + 1 < static_cast<int>(roomHolderPanelList.size()))
        ActivateNewRoomPanel(panel->id + 1);
}

void RoomHolder::UpdateInfoRoom(int NoP, int mNoP, std::optional<std::string> roomCode) {
    RoomHolderPanel* panel = FirstShowing(roomCode, 3, 4);
    if (panel == nullptr)
        return;
    panel->state = NoP > 0 ? 4 : 3;
    Show(panel->startRoomBtn, NoP > 0);
    SetText(panel->numberOfPlayersText, Pick(PLAYERS_PREFIX) + Counts(NoP, mNoP));
}

void RoomHolder::SetUpGameRoom(std::optional<std::string> roomCode) {
    RoomHolderPanel* panel = FirstShowing(roomCode, 5, 5);
    if (panel == nullptr)
        return;
    panel->state = 6;
    Show(panel->startRoomBtn, false);
    SetText(panel->numberOfPlayersText, Pick(STARTED_WORD));
}

void RoomHolder::EndRoom(const std::optional<std::string>& roomCode, const std::string& word) {
    RoomHolderPanel* panel = FirstShowing(roomCode, 6, 6);
    if (panel == nullptr)
        return;
    panel->state = 7;
    SetText(panel->numberOfPlayersText, word);
}

void RoomHolder::FinishedGameSuccessRoom(std::optional<std::string> roomCode) {
    EndRoom(roomCode, Pick(SUCCESS_WORD));
}

void RoomHolder::FinishedGameFailureRoom(std::optional<std::string> roomCode) {
    EndRoom(roomCode, Pick(FAILURE_WORD));
}

void RoomHolder::DeletedRoom(std::optional<std::string> roomCode) {
    EndRoom(roomCode, Pick(TIME_OUT_WORD));
}

void RoomHolder::ClosedRoom(std::optional<std::string> roomCode) {
    RoomHolderPanel* panel = FirstShowing(roomCode, 2, 6);
    if (panel == nullptr)
        return;
    panel->state = 7;
    SetText(panel->numberOfPlayersText, Pick(DELETED_WORD));
    Show(panel->startRoomBtn, false);
}
