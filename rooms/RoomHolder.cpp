/*
 * Shows rooms as a list of panels, each moving through numbered states: 0 hidden, 1 offering a new
 * room, 2 creation requested, 3 open and empty, 4 open with players, 5 start requested, 6 running,
 * 7 ended. Button operations make the requests; the calls that report on a room confirm them and
 * find their panel by room code and allowed states, so a report that comes too late or twice
 * changes nothing. ShowRoomStatus fills in pupils and class text without touching the state, and
 * Update keeps countdown and figures current between two statuses.
 */
#include "rooms/RoomHolder.h"

#include "avatar/AvatarImageLoader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "play/RoomClock.h"
#include "profile/PreferenceKeys.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/WebSocketController.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>

// Reads a panel from a list by position. The reset comes first, so the two optional entries at the
// end keep their defaults: a list of seven leaves classText unset and pupils empty.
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
        case 8:
            FieldTraits<std::vector<RoomPupilSlot>>::Read(element, out.pupils);
            break;
        default:
            element.Fail("a room panel has seven to nine entries");
        }
    });
    // Catches lists that are too short, which the switch cannot notice: six entries all find a
    // case, but position ends at 6.
    if (position < 7 || position > 9)
        value.Fail("a room panel has seven to nine entries");
}

void platform::FieldTraits<RoomPupilSlot>::Read(const platform::FieldValue& value, RoomPupilSlot& out) {
    out = {};
    constexpr const char* SHAPE = "a pupil slot is [slot, figure, name, upperBody, hair, backHair, expression, "
                                  "glasses, trousers, shoes]";
    if (!value.IsArray()) {
        value.Fail(SHAPE);
        return;
    }
    std::size_t position = 0;
    value.ForEachElement([&out, &position, SHAPE](const platform::FieldValue& element) {
        // Counting from 0, entry 3 (upperBody) fills layers[0] and entry 9 (shoes) fills
        // layers[6]. ShowPupil uses the same number for the layer, the avatar index and
        // AvatarTable, so these orders must change together.
        const std::size_t at = position++;
        if (at == 0)
            FieldTraits<GameObject*>::Read(element, out.slot);
        else if (at == 1)
            FieldTraits<GameObject*>::Read(element, out.figure);
        else if (at == 2)
            FieldTraits<GameObject*>::Read(element, out.name);
        else if (at < 3 + out.layers.size())
            FieldTraits<GameObject*>::Read(element, out.layers[at - 3]);
        else
            element.Fail(SHAPE);
    });
    if (position != 3 + out.layers.size())
        value.Fail(SHAPE);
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

// The language is read again at each call, so a changed choice shows with the next text that is
// set; a missing key counts as 0. A table declared with another length than four does not compile.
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
// This word and the next ones carry their own spaces and commas, because ShowRoomStatus only joins
// them: "Sam (away): 2 gems, 3/4 right".
const std::string AWAY_WORD[4] = {" (away)", " (weg)", " (εκτός)", " (assente)"};
const std::string GEMS_WORD[4] = {" gems, ", " edelstenen, ", " πετράδια, ", " gemme, "};
const std::string RIGHT_WORD[4] = {" right", " goed", " σωστές", " giuste"};
// Joined with the words below into a line such as "Gem 4 found by Sam, 5 answered, 3 right", or
// "Gem 4 not found".
const std::string GEM_WORD[4] = {"Gem ", "Edelsteen ", "Πετράδι ", "Gemma "};
const std::string FOUND_BY_WORD[4] = {" found by ", " gevonden door ", " βρέθηκε από ", " trovata da "};
const std::string NOT_FOUND_WORD[4] = {" not found", " niet gevonden", " δεν βρέθηκε", " non trovata"};
const std::string ANSWERS_WORD[4] = {" answered, ", " antwoorden, ", " απαντήσεις, ", " risposte, "};
const std::string TIME_LEFT_WORD[4] = {"Time left: ", "Tijd over: ", "Χρόνος: ", "Tempo rimasto: "};
const std::string SUMMARY_WORD[4] = {"Summary", "Samenvatting", "Σύνοψη", "Riepilogo"};

std::string Counts(int NoP, int mNoP) {
    return std::to_string(NoP) + "/" + std::to_string(mNoP);
}

// The composer's tables, in the order of the avatar indexes.
const std::vector<std::string>& AvatarTable(std::size_t part) {
    // The numbers are positions in the avatar array and in a slot's layers. Any number above 5
    // gives the shoes, so callers have to stay within 0 to 6.
    switch (part) {
    case 0:
        return AvatarImageLoader::UpperBodyTable();
    case 1:
        return AvatarImageLoader::HairTable();
    case 2:
        return AvatarImageLoader::BackHairTable();
    case 3:
        return AvatarImageLoader::ExpressionTable();
    case 4:
        return AvatarImageLoader::GlassesTable();
    case 5:
        return AvatarImageLoader::TrousersTable();
    default:
        return AvatarImageLoader::ShoesTable();
    }
}

// The seven indexes of a player in "roomStatus"; none when the server sent none or they are not seven integers.
std::optional<std::array<int, 7>> ReadAvatar(const nlohmann::json& player) {
    const auto found = player.find("avatar");
    if (found == player.end())
        return std::nullopt;
    if (!found->is_array() || found->size() != 7) {
        platform::LogError("RoomHolder: a pupil's avatar that is not seven indexes");
        return std::nullopt;
    }
    std::array<int, 7> avatar{};
    for (std::size_t part = 0; part < avatar.size(); ++part) {
        const nlohmann::json& index = (*found)[part];
        // Only the range of int is tested here, and one bad value drops the whole avatar. Whether
        // an index fits its table is left to ShowPupil, where a bad one costs a single layer.
        if (!index.is_number_integer() || index.get<long long>() < INT32_MIN || index.get<long long>() > INT32_MAX) {
            platform::LogError("RoomHolder: a pupil's avatar that is not seven indexes");
            return std::nullopt;
        }
        avatar[part] = index.get<int>();
    }
    return avatar;
}

} // namespace

// Puts each panel in state 0 without a code, so no report can match it yet. No panel is opened
// here; that takes a call of ActivateNewRoomPanel.
void RoomHolder::Awake() {
    for (RoomHolderPanel& panel : roomHolderPanelList) {
        Show(panel.newRoomPanel, false);
        Show(panel.roomPanel, false);
        panel.roomCode.reset();
        panel.state = 0;
    }
}

// The id is the position in the list, so three panels accept 0 to 2. SetupInfoRoom goes from a
// panel's own id field to its neighbour this way, so the ids in the scene data must equal the
// positions.
RoomHolderPanel* RoomHolder::Panel(int id) {
    if (id < 0 || id >= static_cast<int>(roomHolderPanelList.size())) {
        platform::LogError("RoomHolder: there is no room panel " + std::to_string(id));
        return nullptr;
    }
    return &roomHolderPanelList[static_cast<std::size_t>(id)];
}

// Both state limits are included, and they are how each report says when it applies:
// UpdateInfoRoom asks for 3 to 4 and so passes over a running room. Two absent codes compare as
// equal. With equal codes the earlier panel wins.
RoomHolderPanel* RoomHolder::FirstShowing(const std::optional<std::string>& roomCode, int lowest, int highest) {
    for (RoomHolderPanel& panel : roomHolderPanelList)
        if (panel.state >= lowest && panel.state <= highest && panel.roomCode == roomCode)
            return &panel;
    return nullptr;
}

void RoomHolder::ActivateNewRoomPanel(int id) {
    RoomHolderPanel* panel = Panel(id);
    // Only a hidden panel may open, so a call for a panel already in use, by button or from
    // SetupInfoRoom, does nothing.
    if (panel == nullptr || panel->state != 0)
        return;
    panel->state = 1;
    Show(panel->newRoomPanel, true);
}

void RoomHolder::CreateRoom(int id) {
    RoomHolderPanel* panel = Panel(id);
    if (panel == nullptr || panel->state != 1)
        return;
    // Set before the request goes out: a second press is then ignored, and SetupInfoRoom finds the
    // waiting panel by this state. The room's settings come from ModCodeHolder and not from the
    // panel, so they must be filled in before the press.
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
    // Leaving state 4 takes the panel out of UpdateInfoRoom's reach, so a player count that
    // arrives now cannot bring the panel back to the waiting states. SetUpGameRoom completes the
    // step to 6.
    panel->state = 5;
    if (WebSocketController* controller = WebSocketController::GetInstance())
        controller->StartGame(panel->roomCode);
    else
        platform::LogError("RoomHolder: no room connection in the scene");
}

void RoomHolder::SetupInfoRoom(int NoP, int mNoP, std::optional<std::string> roomCode) {
    RoomHolderPanel* panel = nullptr;
    // The new room's code is not on any panel yet, so the match goes by state: the first panel in
    // the list that waits for its room gets this one.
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
    // Offers the next room once this one exists. With three panels, id 2 gives 3, which is not
    // below 3, so the last panel opens nothing. A neighbour already taken by ReopenedRoom is not
    // in state 0 and stays as it is.
    if (panel->id + 1 < static_cast<int>(roomHolderPanelList.size()))
        ActivateNewRoomPanel(panel->id + 1);
}

void RoomHolder::UpdateInfoRoom(int NoP, int mNoP, std::optional<std::string> roomCode) {
    RoomHolderPanel* panel = FirstShowing(roomCode, 3, 4);
    if (panel == nullptr)
        return;
    // State and start button follow the count in both directions: 2 players give state 4 and a
    // visible button, and back at 0 the panel returns to 3 and the button goes.
    panel->state = NoP > 0 ? 4 : 3;
    Show(panel->startRoomBtn, NoP > 0);
    SetText(panel->numberOfPlayersText, Pick(PLAYERS_PREFIX) + Counts(NoP, mNoP));
}

void RoomHolder::SetUpGameRoom(std::optional<std::string> roomCode) {
    // Only a panel whose start was requested here qualifies, so a repeated report finds nothing in
    // state 5.
    RoomHolderPanel* panel = FirstShowing(roomCode, 5, 5);
    if (panel == nullptr)
        return;
    panel->state = 6;
    Show(panel->startRoomBtn, false);
    SetText(panel->numberOfPlayersText, Pick(STARTED_WORD));
}

// The common end of a running game. Since only state 6 matches and the panel moves to 7, the first
// ending stands: a failure reported after a success finds no panel. The room code is kept, so that
// ShowRoomStatus can still deliver the summary.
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
    // State 7 is included because the closing status may come after the room has ended.
    RoomHolderPanel* panel = FirstShowing(roomCode, 3, 7);
    if (panel == nullptr)
        return;
    const nlohmann::json status = nlohmann::json::parse(statusJson, nullptr, false);
    if (status.is_discarded() || !status.is_object()) {
        platform::LogError("RoomHolder: a room status that is not a JSON object");
        return;
    }
    std::string lines;
    // Either sign is enough: the flag, or an outcome that is not empty.
    const bool finished = status.value("finished", false) || !status.value("outcome", std::string()).empty();
    if (finished)
        lines += Pick(SUMMARY_WORD) + "\n";
    // The pupils in the order they joined: each of the first ones beside its avatar, the rest in the lines.
    std::size_t seated = 0;
    if (const auto players = status.find("players"); players != status.end() && players->is_array())
        for (const auto& player : *players) {
            if (!player.is_object())
                continue;
            std::string line = player.value("name", std::string());
            if (player.value("away", false))
                line += Pick(AWAY_WORD);
            // Scores are added only once the game has started; before that a line is just the name
            // and perhaps the away mark.
            if (status.value("started", false))
                line += ": " + std::to_string(player.value("found", 0)) + Pick(GEMS_WORD) +
                        std::to_string(player.value("correct", 0)) + "/" + std::to_string(player.value("answered", 0)) +
                        Pick(RIGHT_WORD);
            // With four slots and six pupils, the first four fill the slots and the last two
            // become text lines. The slot number moves on only for entries that are objects, so a
            // skipped entry leaves no gap.
            if (seated < panel->pupils.size())
                ShowPupil(panel->pupils[seated++], ReadAvatar(player), line);
            else
                lines += line + "\n";
        }
    // Clears the slots behind the last pupil, which still show someone when the list has become
    // shorter.
    for (std::size_t free = seated; free < panel->pupils.size(); ++free)
        ShowPupil(panel->pupils[free], std::nullopt, std::string());
    // Has to follow the ShowPupil calls, because FitFigures skips slots that are not active.
    FitFigures(*panel);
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
    // The remaining time becomes a moment on the local clock, so the countdown runs on without new
    // statuses: 90000 ms received at 100 s gives a deadline of 190 s. A finished game or a missing
    // value clears it, and Update then stops redrawing the text.
    if (const auto left = status.find("timeLeftMs"); left != status.end() && left->is_number() && !finished)
        panel->deadline = roomclock::Now() + left->get<double>() / 1000.0;
    else
        panel->deadline.reset();
    ShowClass(*panel);
}

void RoomHolder::ShowClass(RoomHolderPanel& panel) {
    // The stored lines let Update redraw the countdown without the status JSON.
    std::string text = panel.classLines;
    if (panel.deadline) {
        // Stops at zero when the deadline has passed and no new status has come.
        const double left = std::max(0.0, *panel.deadline - roomclock::Now());
        // Rounding up means that 00:00 appears only when no time is left: 89.2 s becomes 90 and
        // reads 01:30. Minutes do not turn into hours, so 6000 s reads 100:00.
        const int whole = static_cast<int>(std::ceil(left));
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d", whole / 60, whole % 60);
        text += Pick(TIME_LEFT_WORD) + clock;
    }
    SetText(panel.classText, text);
}

void RoomHolder::ShowPupil(RoomPupilSlot& slot, const std::optional<std::array<int, 7>>& avatar,
                           const std::string& text) {
    // Empty text without an avatar is how ShowRoomStatus marks a free slot. A pupil without an
    // avatar still keeps the slot visible for the name.
    const bool seated = !text.empty() || avatar.has_value();
    Show(slot.slot, seated);
    if (slot.name != nullptr && slot.name->text() != nullptr)
        slot.name->text()->text = text;
    // The text is already set above, so scores change with each status, while the pictures are
    // touched only when the avatar differs from the one last shown.
    if (slot.avatar == avatar)
        return;
    slot.avatar = avatar;
    Show(slot.figure, avatar.has_value());
    if (!avatar)
        return;
    for (std::size_t part = 0; part < slot.layers.size(); ++part) {
        platform::GameObject* layer = slot.layers[part];
        if (layer == nullptr || layer->image() == nullptr)
            continue;
        const std::vector<std::string>& table = AvatarTable(part);
        const int index = (*avatar)[part];
        if (index < 0 || index >= static_cast<int>(table.size())) {
            // A device of another version, or a hostile one: that part is left out of the picture.
            platform::LogError("RoomHolder: avatar index " + std::to_string(index) + " out of range for part " +
                               std::to_string(part));
            layer->SetActive(false);
            continue;
        }
        layer->image()->sprite = AvatarImageLoader::SpriteFile(table[static_cast<std::size_t>(index)]);
        // Needed as well as the sprite, since an earlier avatar with an index out of range may
        // have hidden this layer.
        layer->SetActive(true);
    }
}

void RoomHolder::FitFigures(RoomHolderPanel& panel) {
    const platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr)
        return;
    for (RoomPupilSlot& slot : panel.pupils) {
        if (slot.slot == nullptr || slot.figure == nullptr || !slot.slot->activeSelf())
            continue;
        // The composer draws the avatar on a 256 x 384 canvas.
        const float height = engine->ScreenRect(*slot.slot).height;
        // Keeps the proportions of the drawing: a slot 300 high gives a figure 200 wide. The name
        // below then gets 200 + 30 = 230, the figure's width plus a tenth of the height, which
        // leaves a gap between them.
        const float width = height * 256.0f / 384.0f;
        slot.figure->layout = {0, 0, 0, 1, 0, 0, width, 0};
        if (slot.name != nullptr)
            slot.name->layout = {0, 0, 1, 1, width + height * 0.1f, 0, 0, 0};
    }
}

void RoomHolder::Update() {
    // Done in each frame because the width is worked out from the slot's height on the screen,
    // which can change without a new status.
    for (RoomHolderPanel& panel : roomHolderPanelList)
        if (panel.state >= 3)
            FitFigures(panel);
    sinceShown_ += platform::DeltaTime();
    if (sinceShown_ < 0.5f)
        return;
    // The part above half a second is dropped, which does not make the countdown drift: ShowClass
    // works from the deadline and not from the number of redraws.
    sinceShown_ = 0;
    for (RoomHolderPanel& panel : roomHolderPanelList)
        if (panel.deadline)
            ShowClass(panel);
}

void RoomHolder::ReopenedRoom(const std::optional<std::string>& roomCode, int NoP, int mNoP, bool started,
                              bool finished, const std::string& outcome) {
    // A room that still has its panel must not get a second one. Once started or finished it is
    // left alone here, and only an open room has its player count brought up to date.
    if (FirstShowing(roomCode, 2, 7) != nullptr) {
        // Still shown: the connection came back within this scene. Pupils may have come or gone meanwhile.
        if (!started && !finished)
            UpdateInfoRoom(NoP, mNoP, roomCode);
        return;
    }
    RoomHolderPanel* panel = nullptr;
    // Searches from the end, which leaves the front panels for new rooms: with three panels and
    // the first one on offer, the re-opened room takes the third. Unlike SetupInfoRoom, this does
    // not offer a further panel.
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
    // Tested before started, since a finished game may carry both flags and has to end in state 7.
    // An outcome other than "success" or "timeUp", even an empty one, reads as failure.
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
        // The same rule as in UpdateInfoRoom, so later player counts carry on from here.
        panel->state = NoP > 0 ? 4 : 3;
        Show(panel->startRoomBtn, NoP > 0);
        SetText(panel->numberOfPlayersText, Pick(PLAYERS_PREFIX) + Counts(NoP, mNoP));
    }
    platform::LogInfo("Room re-opened: " + roomCode.value_or(""));
}

// Goes through EndRoom, so it applies to a running room only; ClosedRoom also covers the states
// before the start.
void RoomHolder::DeletedRoom(std::optional<std::string> roomCode) {
    // The room server sends this when the last pupil has left a running game.
    EndRoom(roomCode, Pick(ALL_LEFT_WORD));
}

void RoomHolder::ClosedRoom(std::optional<std::string> roomCode) {
    // State 7 is left out, so a room that has already ended keeps the word for its result.
    RoomHolderPanel* panel = FirstShowing(roomCode, 2, 6);
    if (panel == nullptr)
        return;
    panel->state = 7;
    SetText(panel->numberOfPlayersText, Pick(DELETED_WORD));
    // In state 4 the start button is still visible, and it must not stay on a deleted room.
    Show(panel->startRoomBtn, false);
}
