#include "rooms/RoomHolder.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "play/RoomClock.h"
#include "profile/PreferenceKeys.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/WebSocketController.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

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
        case 7:
            FieldTraits<Text*>::Read(element, out.classText);
            break;
        default:
            element.Fail("a room panel has seven or eight entries");
        }
    });
    if (position != 7 && position != 8)
        value.Fail("a room panel has seven or eight entries");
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
const std::string ALL_LEFT_WORD[4] = {"ALL PUPILS LEFT", "IEDEREEN IS WEG", "ΟΛΟΙ ΕΦΥΓΑΝ", "TUTTI USCITI"};
const std::string TIME_UP_WORD[4] = {"TIME IS UP", "TIJD IS OM", "ΤΕΛΟΣ ΧΡΟΝΟΥ", "TEMPO SCADUTO"};
const std::string AWAY_WORD[4] = {" (away)", " (weg)", " (εκτός)", " (assente)"};
const std::string GEMS_WORD[4] = {" gems, ", " edelstenen, ", " πετράδια, ", " gemme, "};
const std::string RIGHT_WORD[4] = {" right", " goed", " σωστές", " giuste"};
const std::string GEM_WORD[4] = {"Gem ", "Edelsteen ", "Πετράδι ", "Gemma "};
const std::string FOUND_BY_WORD[4] = {" found by ", " gevonden door ", " βρέθηκε από ", " trovata da "};
const std::string NOT_FOUND_WORD[4] = {" not found", " niet gevonden", " δεν βρέθηκε", " non trovata"};
const std::string ANSWERS_WORD[4] = {" answered, ", " antwoorden, ", " απαντήσεις, ", " risposte, "};
const std::string TIME_LEFT_WORD[4] = {"Time left: ", "Tijd over: ", "Χρόνος: ", "Tempo rimasto: "};
const std::string SUMMARY_WORD[4] = {"Summary", "Samenvatting", "Σύνοψη", "Riepilogo"};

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

void RoomHolder::FinishedGameTimeUpRoom(std::optional<std::string> roomCode) {
    EndRoom(roomCode, Pick(TIME_UP_WORD));
}

void RoomHolder::ShowRoomStatus(const std::optional<std::string>& roomCode, const std::string& statusJson) {
    RoomHolderPanel* panel = FirstShowing(roomCode, 3, 7);
    if (panel == nullptr)
        return;
    const nlohmann::json status = nlohmann::json::parse(statusJson, nullptr, false);
    if (status.is_discarded() || !status.is_object()) {
        platform::LogError("RoomHolder: a room status that is not a JSON object");
        return;
    }
    std::string lines;
    const bool finished = status.value("finished", false) || !status.value("outcome", std::string()).empty();
    if (finished)
        lines += Pick(SUMMARY_WORD) + "\n";
    if (const auto players = status.find("players"); players != status.end() && players->is_array())
        for (const auto& player : *players) {
            if (!player.is_object())
                continue;
            lines += player.value("name", std::string());
            if (player.value("away", false))
                lines += Pick(AWAY_WORD);
            if (status.value("started", false))
                lines += ": " + std::to_string(player.value("found", 0)) + Pick(GEMS_WORD) +
                         std::to_string(player.value("correct", 0)) + "/" +
                         std::to_string(player.value("answered", 0)) + Pick(RIGHT_WORD);
            lines += "\n";
        }
    if (status.value("started", false))
        if (const auto gems = status.find("gems"); gems != status.end() && gems->is_array())
            for (const auto& gem : *gems) {
                if (!gem.is_object())
                    continue;
                lines += Pick(GEM_WORD) + std::to_string(gem.value("gemId", 0));
                if (gem.value("found", false))
                    lines += Pick(FOUND_BY_WORD) + gem.value("finder", std::string()) + ", " +
                             std::to_string(gem.value("answers", 0)) + Pick(ANSWERS_WORD) +
                             std::to_string(gem.value("correctAnswers", 0)) + Pick(RIGHT_WORD);
                else
                    lines += Pick(NOT_FOUND_WORD);
                lines += "\n";
            }
    panel->classLines = lines;
    panel->finished = finished;
    if (const auto left = status.find("timeLeftMs"); left != status.end() && left->is_number() && !finished)
        panel->deadline = roomclock::Now() + left->get<double>() / 1000.0;
    else
        panel->deadline.reset();
    ShowClass(*panel);
}

void RoomHolder::ShowClass(RoomHolderPanel& panel) {
    std::string text = panel.classLines;
    if (panel.deadline) {
        const double left = std::max(0.0, *panel.deadline - roomclock::Now());
        const int whole = static_cast<int>(std::ceil(left));
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d", whole / 60, whole % 60);
        text += Pick(TIME_LEFT_WORD) + clock;
    }
    SetText(panel.classText, text);
}

void RoomHolder::Update() {
    sinceShown_ += platform::DeltaTime();
    if (sinceShown_ < 0.5f)
        return;
    sinceShown_ = 0;
    for (RoomHolderPanel& panel : roomHolderPanelList)
        if (panel.deadline)
            ShowClass(panel);
}

void RoomHolder::ReopenedRoom(const std::optional<std::string>& roomCode, int NoP, int mNoP, bool started,
                              bool finished, const std::string& outcome) {
    if (FirstShowing(roomCode, 2, 7) != nullptr)
        return; // still shown: the connection came back within this scene
    RoomHolderPanel* panel = nullptr;
    for (auto it = roomHolderPanelList.rbegin(); it != roomHolderPanelList.rend(); ++it)
        if (it->state == 0) {
            panel = &*it;
            break;
        }
    if (panel == nullptr) {
        platform::LogWarning("RoomHolder: no free room panel for the re-opened room " + roomCode.value_or(""));
        return;
    }
    panel->roomCode = roomCode;
    Show(panel->newRoomPanel, false);
    Show(panel->roomPanel, true);
    SetText(panel->roomCodeText, Pick(CODE_PREFIX) + roomCode.value_or(""));
    if (finished) {
        panel->state = 7;
        Show(panel->startRoomBtn, false);
        SetText(panel->numberOfPlayersText, outcome == "success"  ? Pick(SUCCESS_WORD)
                                            : outcome == "timeUp" ? Pick(TIME_UP_WORD)
                                                                  : Pick(FAILURE_WORD));
    } else if (started) {
        panel->state = 6;
        Show(panel->startRoomBtn, false);
        SetText(panel->numberOfPlayersText, Pick(STARTED_WORD));
    } else {
        panel->state = NoP > 0 ? 4 : 3;
        Show(panel->startRoomBtn, NoP > 0);
        SetText(panel->numberOfPlayersText, Pick(PLAYERS_PREFIX) + Counts(NoP, mNoP));
    }
    platform::LogInfo("Room re-opened: " + roomCode.value_or(""));
}

void RoomHolder::DeletedRoom(std::optional<std::string> roomCode) {
    // The room server sends this when the last pupil has left a running game.
    EndRoom(roomCode, Pick(ALL_LEFT_WORD));
}

void RoomHolder::ClosedRoom(std::optional<std::string> roomCode) {
    RoomHolderPanel* panel = FirstShowing(roomCode, 2, 6);
    if (panel == nullptr)
        return;
    panel->state = 7;
    SetText(panel->numberOfPlayersText, Pick(DELETED_WORD));
    Show(panel->startRoomBtn, false);
}
