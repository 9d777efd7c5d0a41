// WebSocketController: what each message of the room server does. Changes to the shared state, statements and log
// lines happen at once; changes to labels, panels and scenes are queued on the MainThreadDispatcher, one action per
// message, and happen in order when it runs.
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "play/GemImageMapper.h"
#include "play/RoomClock.h"
#include "profile/PreferenceKeys.h"
#include "records/StatementText.h"
#include "records/XAPIManager.h"
#include "records/XapiVerbs.h"
#include "rooms/MainThreadDispatcher.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/ModuleRecords.h"
#include "rooms/RoomHolder.h"
#include "rooms/WebSocketController.h"
#include "rooms/WebSocketMessage.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <string_view>

namespace {

// English, Dutch, Greek, Italian.
using Texts = std::array<const char*, 4>;
// The position in each table is the locale index: 0 English, 1 Dutch, 2 Greek, 3 Italian. A new
// text needs its four entries in that order, because Pick passes them on by position.
constexpr Texts ROOM_EXISTS = {"Room already exists", "Er bestaat al een ruimte", "ΤΟ ΔΩΜΑΤΙΟ ΥΠΑΡΧΕΙ ΗΔΗ",
                               "La stanza esiste gia"};
constexpr Texts ROOM_NOT_FOUND = {"Room not found", "Kamer niet gevonden", "ΔΕΝ ΒΡΕΘΗΚΕ ΔΩΜΑΤΙΟ", "Stanza non trovata"};
// Ends in a space after the colon because the handler appends Counts directly, giving for example
// "Room joined. Number of Players: 3/5".
constexpr Texts ROOM_JOINED = {"Room joined. Number of Players: ", "Kamer samengevoegd. Aantal spelers: ",
                               "ΑΡΙΘΜΟΣ ΠΑΙΚΤΩΝ ΣΤΟ ΔΩΜΑΤΙΟ: ", "Stanza multigiocatore. Numero di giocatori: "};
constexpr Texts PLAYER_LEFT = {"Player left. Number of Players: ", "Speler is vertrokken. Aantal spelers: ",
                               "ΑΡΙΘΜΟΣ ΠΑΙΚΤΩΝ ΣΤΟ ΔΩΜΑΤΙΟ: ", "Il giocatore se n' e andato. Numero di giocatori: "};
constexpr Texts PLAYERS = {
    "Number of Players: ", "Aantal spelers: ", "ΑΡΙΘΜΟΣ ΠΑΙΚΤΩΝ ΣΤΟ ΔΩΜΑΤΙΟ: ", "Numero di giocatori: "};
constexpr Texts TEACHER_RECONNECTING = {
    "The teacher is reconnecting, please wait", "De leraar maakt opnieuw verbinding, even geduld",
    "Ο ΕΚΠΑΙΔΕΥΤΙΚΟΣ ΣΥΝΔΕΕΤΑΙ ΞΑΝΑ, ΠΕΡΙΜΕΝΕΤΕ", "L'insegnante si sta riconnettendo, attendi"};
constexpr Texts ROOM_FULL = {"Room is full", "Kamer is vol", "ΤΟ ΔΩΜΑΤΙΟ ΕΙΝΑΙ ΓΕΜΑΤΟ", "La stanza e piena"};
constexpr Texts ALREADY_STARTED = {"Game Has Already Started", "Het spel is al begonnen", "ΤΟ ΠΑΙΧΝΙΔΙ ΕΧΕΙ ΞΕΚΙΝΗΣΕΙ",
                                   "Il gioco e iniziato"};

// What the server refused, by the `reason` of its "error", shown in the status line of the device's view.
struct Refusal {
    const char* reason;
    Texts texts;
};
// The keys are compared exactly, case included, with the `reason` of an "error" message. A reason
// without a row here is still logged but puts nothing in the status line, so a new kind of refusal
// needs a row to become visible to the user.
constexpr Refusal REFUSALS[] = {
    {"rate",
     {"Too many messages, please wait a moment", "Te veel berichten, wacht even",
      "ΠΑΡΑ ΠΟΛΛΑ ΜΗΝΥΜΑΤΑ, ΠΕΡΙΜΕΝΕΤΕ ΛΙΓΟ", "Troppi messaggi, attendi un momento"}},
    {"roomLimit",
     {"Room limit reached", "Maximum aantal kamers bereikt", "ΕΦΤΑΣΑΤΕ ΤΟ ΟΡΙΟ ΔΩΜΑΤΙΩΝ",
      "Limite di stanze raggiunto"}},
    {"scan",
     {"Too many unknown room codes, try again later", "Te veel onbekende kamercodes, probeer het later opnieuw",
      "ΠΑΡΑ ΠΟΛΛΟΙ ΑΓΝΩΣΤΟΙ ΚΩΔΙΚΟΙ ΔΩΜΑΤΙΟΥ, ΔΟΚΙΜΑΣΤΕ ΑΡΓΟΤΕΡΑ",
      "Troppi codici di stanza sconosciuti, riprova piu tardi"}},
    {"moduleTooLarge",
     {"The module is too large for the server", "De module is te groot voor de server",
      "Η ΕΝΟΤΗΤΑ ΕΙΝΑΙ ΠΟΛΥ ΜΕΓΑΛΗ ΓΙΑ ΤΟΝ ΔΙΑΚΟΜΙΣΤΗ", "Il modulo e troppo grande per il server"}},
    {"serverFull",
     {"The server is full, try again later", "De server is vol, probeer het later opnieuw",
      "Ο ΔΙΑΚΟΜΙΣΤΗΣ ΕΙΝΑΙ ΓΕΜΑΤΟΣ, ΔΟΚΙΜΑΣΤΕ ΑΡΓΟΤΕΡΑ", "Il server e pieno, riprova piu tardi"}},
    {"busy",
     {"The server is busy, try again later", "De server is bezet, probeer het later opnieuw",
      "Ο ΔΙΑΚΟΜΙΣΤΗΣ ΕΙΝΑΙ ΑΠΑΣΧΟΛΗΜΕΝΟΣ, ΔΟΚΙΜΑΣΤΕ ΑΡΓΟΤΕΡΑ", "Il server e occupato, riprova piu tardi"}},
    {"notHost",
     {"Only the teacher can do this", "Alleen de leraar kan dit doen", "ΜΟΝΟ Ο ΕΚΠΑΙΔΕΥΤΙΚΟΣ ΜΠΟΡΕΙ ΝΑ ΤΟ ΚΑΝΕΙ ΑΥΤΟ",
      "Solo l'insegnante puo farlo"}},
};

// Returns a pointer into the constant table, which lives as long as the program, so a queued
// action can keep the pointer without copying the texts. An absent reason matches no row and gives
// nullptr.
const Texts* RefusalTexts(const std::optional<std::string>& reason) {
    for (const Refusal& refusal : REFUSALS) {
        if (reason && *reason == refusal.reason)
            return &refusal.texts;
    }
    return nullptr;
}

std::string Pick(const Texts& texts, int localeIndex) {
    return LocaleIndex::Pick(localeIndex, texts[0], texts[1], texts[2], texts[3]);
}

// Present players over the maximum: NoP 3 and mNoP 5 give "3/5". Keys absent from the message were
// left at 0, so such a message reads "0/0".
std::string Counts(const WebSocketMessage& m) {
    return std::to_string(m.NoP) + "/" + std::to_string(m.mNoP);
}

// The controller's panel pointers start as nullptr, so a panel that was not set is passed over
// here and the rest of the queued action still runs.
void Show(platform::GameObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

void SetText(platform::Text* label, const std::string& text) {
    if (label != nullptr)
        label->text = text;
}

// The action runs after HandleMessage may have returned, when its message reference can no longer
// be used. Actions therefore capture the message, or the values they need from it, by copy.
void Defer(std::function<void()> action) {
    MainThreadDispatcher::ExecuteOnMainThread(std::move(action));
}

// Records one statement about a room through the scene's XAPIManager. Without a manager the
// statement is lost except for an error line, and message handling goes on. An absent room id is
// recorded as the empty text.
void RoomStatement(const char* verb, const char* verbId, const std::optional<std::string>& roomId) {
    XAPIManager* manager = XAPIManager::GetInstance();
    if (manager == nullptr) {
        platform::LogError(std::string("Rooms: no XAPIManager in the scene, statement not recorded [") + verb + "]");
        return;
    }
    manager->createXapiStatement(false, false, verb, verbId, "Room", "room", {"room"},
                                 {XapiIdObject(roomId.value_or(""))});
}

// The room's countdown by the server's clock. A message that was held up on the way makes the end look later than
// it is, so of all the estimates the earliest is kept.
void AdoptTimeLeft(const WebSocketMessage& m) {
    // Messages without a time leave the known deadline as it is, so the callers need not check for
    // the field themselves.
    if (!m.timeLeftMs)
        return;
    // Turns a remaining time into a point on the local clock. If Now() is 100.0 and 60000 ms are
    // left, the deadline is 160.0. A later message with 50000 ms left that arrives at 110.5 would
    // give 160.5, and 160.0 is kept.
    const double deadline = roomclock::Now() + static_cast<double>(*m.timeLeftMs) / 1000.0;
    if (!ModCodeHolder::roomDeadline || deadline < *ModCodeHolder::roomDeadline)
        ModCodeHolder::roomDeadline = deadline;
}

// Prints ModCodeHolder::modCode and not the message's own id on the first line, so the caller has
// to store the new room id before calling this.
void LogRoomJoined(const WebSocketMessage& m) {
    platform::LogInfo("Mod Code : " + ModCodeHolder::modCode.value_or(""));
    platform::LogInfo("modInfoJson : " + m.modInfoJson.value_or(""));
    platform::LogInfo("Joined Room with ID: " + m.roomId.value_or("") + " NpP: " + Counts(m));
}

} // namespace

// Exactly one branch runs for a message, chosen by its type. An absent type becomes the empty
// text, which matches no branch. The locale index is the one given with the message, and most
// label changes carry it along into their queued action.
void WebSocketController::HandleMessage(const WebSocketMessage& m, int localeIndex) {
    const std::string type = m.type.value_or("");
    // Panels and labels are reached through the controller when the action runs: the scene (and the controller with
    // it) may be gone by then, in which case the action does nothing.
    auto controller = [] { return WebSocketController::GetInstance(); };
    // Looks the controller up anew on each call and gives nullptr both when it is gone and when it
    // has no room holder, so the teacher-side actions need just one check.
    auto holder = [controller] {
        WebSocketController* c = controller();
        return c != nullptr ? c->roomHolder : nullptr;
    };

    if (type == "roomCreated") {
        if (m.roomId && m.hostToken) {
            hostedRooms.emplace_back(*m.roomId, *m.hostToken);
            // Keeps the newest 32 rooms: adding a 33rd drops the oldest entry at the front. The id
            // of a dropped room and the token that re-opens it are then no longer in this list.
            if (hostedRooms.size() > 32)
                hostedRooms.erase(hostedRooms.begin());
        }
        // Stored before the log line below reads it back. A message without a room id clears the
        // code.
        ModCodeHolder::modCode = m.roomId;
        RoomStatement(xapiverbs::CREATED, xapiverbs::CREATED_ID, m.roomId);
        platform::LogInfo("Mod Code : " + ModCodeHolder::modCode.value_or(""));
        platform::LogInfo("modInfoJson : " + m.modInfoJson.value_or(""));
        Defer([controller, holder, m] {
            if (WebSocketController* c = controller())
                Show(c->createModBtn, false);
            if (RoomHolder* h = holder())
                h->SetupInfoRoom(m.NoP, m.mNoP, m.roomId);
        });
    } else if (type == "roomExists") {
        platform::LogInfo("Room exists");
        Defer([controller, localeIndex] {
            if (WebSocketController* c = controller())
                SetText(c->teacherText, Pick(ROOM_EXISTS, localeIndex));
        });
    } else if (type == "roomNotFound") {
        platform::LogInfo("Room not found");
        Defer([controller, localeIndex] {
            if (WebSocketController* c = controller())
                SetText(c->studentText, Pick(ROOM_NOT_FOUND, localeIndex));
        });
    } else if (type == "roomJoined" || type == "hostRoomJoined") {
        ModCodeHolder::modCode = m.roomId;
        LogRoomJoined(m);
        // Both types store the room id in the same way and differ in what is shown: the joined
        // player gets a status line, while the teacher's side has its room entry updated through
        // the RoomHolder.
        if (type == "roomJoined")
            Defer([controller, m, localeIndex] {
                if (WebSocketController* c = controller())
                    SetText(c->studentText, Pick(ROOM_JOINED, localeIndex) + Counts(m));
            });
        else
            Defer([holder, m] {
                if (RoomHolder* h = holder())
                    h->UpdateInfoRoom(m.NoP, m.mNoP, m.roomId);
            });
    } else if (type == "playerLeft") {
        platform::LogInfo("Left room: " + m.roomId.value_or(""));
        Defer([controller, m, localeIndex] {
            if (WebSocketController* c = controller()) {
                SetText(c->studentText, Pick(PLAYER_LEFT, localeIndex) + Counts(m));
                // With nobody left there is no game to start, so the button goes. NoP is also 0
                // when the message does not carry the key, which hides the button as well.
                if (m.NoP == 0)
                    Show(c->startModBtn, false);
            }
        });
    } else if (type == "hostPlayerLeft") {
        platform::LogInfo("Left room: " + m.roomId.value_or(""));
        Defer([holder, m] {
            // The counts are taken from the message as they stand. Nothing here adds or subtracts
            // players, so a repeated message does not make the numbers drift.
            if (RoomHolder* h = holder())
                h->UpdateInfoRoom(m.NoP, m.mNoP, m.roomId);
        });
    } else if (type == "hostLeftRoomDeleted") {
        platform::LogInfo("Room deleted: " + m.roomId.value_or(""));
        Defer([controller] {
            if (WebSocketController* c = controller())
                Show(c->roomDeletedPanel, true);
        });
    } else if (type == "hostReconnecting") {
        // The teacher's connection dropped before the start: the room waits for the teacher's device.
        platform::LogInfo("The teacher of the room is reconnecting: " + m.roomId.value_or(""));
        Defer([controller, localeIndex] {
            if (WebSocketController* c = controller())
                SetText(c->studentText, Pick(TEACHER_RECONNECTING, localeIndex));
        });
    } else if (type == "hostBack") {
        platform::LogInfo("The teacher of the room is back: " + m.roomId.value_or(""));
        // Writes to the same label as "hostReconnecting", so the waiting text is replaced by the
        // player count once the teacher has returned.
        Defer([controller, m, localeIndex] {
            if (WebSocketController* c = controller())
                SetText(c->studentText, Pick(PLAYERS, localeIndex) + Counts(m));
        });
    } else if (type == "hostLeft") {
        // The room id stays: the pupils' statements keep naming the room until the game ends.
        platform::LogInfo("Host of the room left but the game will keep playing: " + m.roomId.value_or(""));
    } else if (type == "wsRoomJoined") {
        // The seat is stored only when both halves are present; otherwise the earlier one stays.
        // It is held in ModCodeHolder for this run and in the preferences for after a restart, as
        // room id, one space, token.
        if (m.roomId && m.rejoinToken) {
            ModCodeHolder::rejoinRoom = m.roomId;
            ModCodeHolder::rejoinToken = m.rejoinToken;
            platform::Prefs().SetString(REJOIN_KEY, *m.roomId + " " + *m.rejoinToken);
        }
        // A return to a running room and a fresh join need opposite treatment: a return keeps the
        // deadline and takes over the room id at once, while a fresh join forgets the old
        // deadline.
        if (m.rejoined) {
            platform::LogInfo("Back in room " + m.roomId.value_or("") + " after a lost connection");
            ModCodeHolder::modCode = m.roomId;
            // The room sends every other player's choice again: those already here are dropped first.
            Defer([] {
                // Queued and not done at once, because "updateChoices" also adds its choices
                // through the queue. In queue order the clearing comes before the choices that are
                // sent again; without it each of them would be listed twice.
                for (GemPanelToClose& gem : GemImageMapper::gemPanelsToClose)
                    gem.otherPlayerChoices.clear();
            });
        } else {
            // AdoptTimeLeft only ever moves the deadline earlier. A deadline left over from a
            // previous room would therefore win against the new room's later one and end its
            // countdown too soon.
            ModCodeHolder::roomDeadline.reset();
        }
        GemImageMapper::earlyGemReports.clear(); // reports of an earlier room's game
        // A device that has just started holds no room id and keeps it so; after a reset (the empty text) it
        // takes the room's id.
        if (ModCodeHolder::modCode && ModCodeHolder::modCode->empty())
            ModCodeHolder::modCode = m.roomId;
        platform::LogInfo("modInfoJson from ws : " + m.modInfoJson.value_or(""));
        // If the module cannot be read, the module data, time limit and timer switch keep their
        // former values. The status line below is still updated and the joined statement is still
        // recorded.
        if (auto answer = modulerecords::ReadModuleAnswer(m.modInfoJson.value_or(""), "wsRoomJoined")) {
            ParseJSONData(answer->mod.mod_json.value_or(""));
            ModCodeHolder::timeLimit = answer->mod.mod_timer_time;
            ModCodeHolder::modTimerActivator = answer->mod.mod_timer_active;
            platform::LogInfo("Mod Code : " + ModCodeHolder::modCode.value_or(""));
            platform::LogInfo("Joined Room with ID: " + m.roomId.value_or("") + " NpP: " + Counts(m));
        }
        Defer([controller, m, localeIndex] {
            if (WebSocketController* c = controller()) {
                SetText(c->studentText, Pick(PLAYERS, localeIndex) + Counts(m));
                Show(c->findModBtn, false);
            }
            // Stands outside the controller check, so the statement is recorded even if the
            // controller has gone by the time the action runs.
            RoomStatement(xapiverbs::JOINED, xapiverbs::JOINED_ID, m.roomId);
        });
    } else if (type == "wsRoomLeft") {
        // Leaves no value, which is not the same as the empty text: "wsRoomJoined" tells the two
        // apart when it decides whether to take over the room's id.
        ModCodeHolder::modCode.reset();
        platform::LogInfo("Left room: " + m.roomId.value_or(""));
        Defer([] { platform::LoadScene("UIScene"); });
    } else if (type == "gameStarted") {
        platform::LogInfo("Game Started from Student");
        // The deadline is adopted at once, ahead of the queued action that shows the game canvas,
        // so it is already set when that view appears.
        AdoptTimeLeft(m);
        // InGame() needs this flag together with a stored seat; the flag alone does not make the
        // device count as being in a game.
        inGame_ = true;
        Defer([controller] {
            if (WebSocketController* c = controller()) {
                Show(c->setUpPanel, false);
                Show(c->gameCanvas, true);
            }
        });
    } else if (type == "gameStartedTeacher") {
        RoomStatement(xapiverbs::STARTED, xapiverbs::STARTED_ID, m.roomId);
        platform::LogInfo("Game Started from Teacher");
        Defer([holder, m] {
            if (RoomHolder* h = holder())
                h->SetUpGameRoom(m.roomId);
        });
    } else if (type == "roomIsFull" || type == "gameIsAlreadyStarted") {
        // Both tables are constants that live for the whole program, so the action below may hold
        // a reference to the chosen one after this function has returned.
        const Texts& texts = type == "roomIsFull" ? ROOM_FULL : ALREADY_STARTED;
        Defer([controller, &texts] {
            // This text follows the language of the moment the action runs.
            if (WebSocketController* c = controller())
                SetText(c->studentText, Pick(texts, platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0)));
        });
    } else if (type == "hostGameIsAlreadyStarted") {
        Defer([] { platform::LogInfo("Game is already started"); });
    } else if (type == "gameCannotStart") {
        platform::LogInfo("Room is Empty");
    } else if (type == "gemFound") {
        AdoptTimeLeft(m);
        platform::LogInfo("Gem was found");
        platform::LogInfo("GemId: " + std::to_string(m.gemId));
        platform::LogInfo("ActiveText: " + std::to_string(m.activeText));
        bool marked = false;
        // Marks the first record with the same location and area that is not yet found, then
        // stops. For locId 2 and iaId 5, a record (2, 5) already found is passed over, so a
        // repeated report does not queue the closing of its panel again.
        for (std::size_t i = 0; i < GemImageMapper::gemPanelsToClose.size() && !marked; ++i) {
            GemPanelToClose& gem = GemImageMapper::gemPanelsToClose[i];
            if (!gem.found && gem.locationId == m.locId && gem.gemInteractibleAreaId == m.iaId) {
                gem.found = true;
                gem.used = gem.used || m.answered; // answered before a drop: its question is not asked again
                platform::GameObject* panel = gem.gemInteractiblePanel;
                Defer([panel] { Show(panel, false); });
                // Ends the loop and also keeps the report out of the early list below, so one
                // report is not applied twice.
                marked = true;
            }
        }
        // Before the game view has bound its panels there is no record yet: without this the gem would never open
        // on this device, and the room could not end with every answer in.
        if (!marked && GemImageMapper::boundMapper == nullptr) {
            // The third field is what separates the two kinds of early report: no value means the
            // gem was found, a text means a player's choice. The last field carries over whether
            // this device had already answered.
            GemImageMapper::earlyGemReports.push_back({m.locId, m.iaId, std::nullopt, m.answered});
            platform::LogInfo("Gem report kept until the gem panels are bound");
        }
    } else if (type == "updateChoices") {
        AdoptTimeLeft(m);
        platform::LogInfo("Choices to be updated");
        platform::LogInfo("GemId: " + std::to_string(m.gemId));
        platform::LogInfo("ActiveText: " + std::to_string(m.activeText));
        bool matched = false;
        for (std::size_t i = 0; i < GemImageMapper::gemPanelsToClose.size() && !matched; ++i) {
            GemPanelToClose& gem = GemImageMapper::gemPanelsToClose[i];
            // Requires a found gem, the reverse of the test in "gemFound", so a choice counts only
            // after the report of its gem. Once the panels are bound, a choice for a gem not yet
            // found is dropped.
            if (gem.found && gem.locationId == m.locId && gem.gemInteractibleAreaId == m.iaId) {
                // The record is found again by position when the action runs: the list may have been rebuilt.
                Defer([i, choice = m.choice.value_or(""), locId = m.locId, iaId = m.iaId] {
                    platform::LogInfo("Choice: " + choice);
                    auto& gems = GemImageMapper::gemPanelsToClose;
                    // The position alone is not enough, since a rebuilt list may hold another gem
                    // at i. If the bounds or either id no longer fit, the choice is dropped
                    // instead of being added to the wrong gem.
                    if (i < gems.size() && gems[i].locationId == locId && gems[i].gemInteractibleAreaId == iaId)
                        gems[i].otherPlayerChoices.push_back(choice);
                });
                matched = true;
            }
        }
        // Kept, behind the gem report it follows, until the panels are bound.
        if (!matched && GemImageMapper::boundMapper == nullptr && !GemImageMapper::earlyGemReports.empty()) {
            // An absent choice is stored as the empty text and not as no value, because no value
            // would turn this entry into a report of a found gem.
            GemImageMapper::earlyGemReports.push_back({m.locId, m.iaId, m.choice.value_or("")});
            platform::LogInfo("Gem report kept until the gem panels are bound");
        }
    } else if (type == "gameFinishedSuccess" || type == "gameFinishedFailure") {
        const bool won = type == "gameFinishedSuccess";
        platform::LogInfo(won ? "Game finished. Players Won" : "Game finished. Players Lost");
        // The room server's clock ran out: the time is over on every device of the room at once, whatever its
        // own countdown showed; a device whose game had already ended keeps that end.
        if (m.timeUp && !ModCodeHolder::playersFinished) {
            platform::LogInfo("Time is up by the room's clock");
            ModCodeHolder::timeIsOver = true;
        }
        // Must come after the time check above, which reads the earlier value. If it were set
        // first, timeIsOver would not be set here even when the room's clock had run out.
        ModCodeHolder::playersFinished = true;
        // Only raised here. A failure leaves playersWin as it was and does not set it to false.
        if (won)
            ModCodeHolder::playersWin = true;
        Defer([controller] {
            if (WebSocketController* c = controller())
                Show(c->witchPanel, true);
        });
    } else if (type == "gameFinishedSuccessHost" || type == "gameFinishedFailureHost") {
        const bool won = type == "gameFinishedSuccessHost";
        platform::LogInfo(won ? "Game finished. Players Won.... HOST" : "Game finished. Players Lost.... HOST");
        Defer([holder, won, m] {
            if (RoomHolder* h = holder()) {
                // A win is tested first, so timeUp matters only for a lost game, where it
                // separates a countdown that ran out from a failure by the answers or other
                // causes.
                if (won)
                    h->FinishedGameSuccessRoom(m.roomId);
                else if (m.timeUp)
                    h->FinishedGameTimeUpRoom(m.roomId);
                else
                    h->FinishedGameFailureRoom(m.roomId);
            }
        });
    } else if (type == "roomStatus") {
        Defer([holder, m] {
            // Hands over the whole message text, because the status details have no fields of
            // their own in WebSocketMessage.
            if (RoomHolder* h = holder())
                h->ShowRoomStatus(m.roomId, m.text);
        });
    } else if (type == "roomReopened") {
        platform::LogInfo("Room re-opened by the room server: " + m.roomId.value_or(""));
        // The started, finished and outcome keys are not among the fields of WebSocketMessage, so
        // the raw text is parsed again. With exceptions turned off, a text that does not parse is
        // simply not an object and gives false, false and an empty outcome.
        const nlohmann::json fields = nlohmann::json::parse(m.text, nullptr, false);
        const bool started = fields.is_object() && fields.value("started", false);
        const bool finished = fields.is_object() && fields.value("finished", false);
        // An outcome that is absent, null or not a string becomes the empty text, so ReopenedRoom
        // always receives a string.
        const std::string outcome =
            fields.is_object() && fields.contains("outcome") && fields["outcome"].is_string() ? fields["outcome"] : "";
        Defer([holder, m, started, finished, outcome] {
            if (RoomHolder* h = holder())
                h->ReopenedRoom(m.roomId, m.NoP, m.mNoP, started, finished, outcome);
        });
    } else if (type == "noPlayersInRoomDeleteRoom") {
        Defer([holder, m] {
            if (RoomHolder* h = holder())
                h->DeletedRoom(m.roomId);
        });
    } else if (type == "hostRoomClosed") {
        platform::LogInfo("ROOM CLOSED DUE TO INACTIVITY");
        Defer([holder, m] {
            if (RoomHolder* h = holder())
                h->ClosedRoom(m.roomId);
        });
    } else if (type == "roomClosed") {
        platform::LogInfo("Room Closed");
        Defer([controller] {
            if (WebSocketController* c = controller()) {
                // Both panels are switched on without asking which view is showing, so the notice
                // does not depend on whether the game has started.
                Show(c->roomClosedGame, true);
                Show(c->roomClosedUI, true);
            }
        });
    } else if (type == "error") {
        platform::LogError("Server error: " + m.message.value_or(""));
        // A refusal the user must see: the view's status line says it (only the view of this device is shown).
        if (const Texts* texts = RefusalTexts(m.reason)) {
            // The pointer is copied into the action and points into the constant REFUSALS table,
            // so it is still valid when the action runs.
            Defer([controller, texts, localeIndex] {
                if (WebSocketController* c = controller()) {
                    SetText(c->teacherText, Pick(*texts, localeIndex));
                    SetText(c->studentText, Pick(*texts, localeIndex));
                }
            });
        }
    }
}
