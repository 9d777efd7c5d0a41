/*
 * Runs the game's countdown and opens the story that ends it. Each frame Update first lets
 * CountDown lower the time, from the room's deadline if there is one and otherwise from the frame
 * times, and then looks whether the players have finished. The outcome travels through the shared
 * flags of ModCodeHolder, while this object's own flags keep the statement and the two stories
 * from coming up again on later frames.
 */
#include "play/CountDownTimer.h"

#include "dialogue/DialogManager.h"
#include "dialogue/DialogStatements.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "play/RoomClock.h"
#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"
#include "records/StatementText.h"
#include "records/XapiVerbs.h"
#include "rooms/ModCodeHolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

static const platform::ComponentRegistration<CountDownTimer> registration("CountDownTimer", [](auto& type) {
    type.Field("timerPanel", &CountDownTimer::timerPanel);
    type.Field("timerText", &CountDownTimer::timerText);
    type.Field("it_ink", &CountDownTimer::it_ink);
    type.Field("el_ink", &CountDownTimer::el_ink);
    type.Field("du_ink", &CountDownTimer::du_ink);
    type.Field("en_ink", &CountDownTimer::en_ink);
    type.Field("it_ink_finish", &CountDownTimer::it_ink_finish);
    type.Field("el_ink_finish", &CountDownTimer::el_ink_finish);
    type.Field("du_ink_finish", &CountDownTimer::du_ink_finish);
    type.Field("en_ink_finish", &CountDownTimer::en_ink_finish);
});

void CountDownTimer::Start() {
    sendXapi = false;
    checkIfDialoguePlayed = false;
    checkIfFinishedDialoguePlayed = false;
    SetPanelShown(false);
    // The limit is in minutes: 45 gives 2700 seconds.
    timerDurationInSeconds = static_cast<float>(ModCodeHolder::timeLimit) * 60.0f;
    timeRemaining = timerDurationInSeconds;
    if (ModCodeHolder::modTimerActivator)
        SetPanelShown(true);
}

void CountDownTimer::Update() {
    // Part A before part B: a game that ends in the frame the time runs out counts as lost.
    if (ModCodeHolder::modTimerActivator)
        CountDown();
    // Needs no running timer, so the finish story also comes in games without one. A game already
    // lost on time does not get it, and an open dialogue only delays it.
    if (ModCodeHolder::playersFinished && !ModCodeHolder::isDialogueActive && !ModCodeHolder::timeIsOver &&
        !checkIfFinishedDialoguePlayed)
        OpenFinishStory();
}

void CountDownTimer::CountDown() {
    if (ModCodeHolder::roomDeadline) {
        // The room server's clock: the time left is what it said minus the time passed since, by the device's own
        // monotonic clock, however long the frames were. At zero the display waits for the server's end of the game.
        timeRemaining = static_cast<float>(std::max(0.0, *ModCodeHolder::roomDeadline - roomclock::Now()));
        // With a deadline, reaching zero does not end the game here: the display goes on until
        // timeIsOver is set from outside this class.
        if (!ModCodeHolder::timeIsOver) {
            if (ModCodeHolder::playersFinished)
                TimerEnded();
            DisplayTime(timeRemaining);
            return;
        }
        // Forces the block below once the game is declared over, even if the local clock still has
        // some time left.
        timeRemaining = 0;
    } else {
        timeRemaining -= platform::DeltaTime();
    }
    // True again on each frame after the end, which lets the story wait for its turn; sendXapi and
    // checkIfDialoguePlayed limit statement and story to one each.
    if (timeRemaining <= 0) {
        TimerEnded();
        if (ModCodeHolder::timeIsOver) {
            if (!sendXapi) {
                sendXapi = true;
                dialogstatements::Plain(false, false, xapiverbs::LOST, xapiverbs::LOST_ID, "Time", "time", {"room_id"},
                                        {XapiIdObject(ModCodeHolder::modCode.value_or(""))});
            }
            // The timeout story waits for an open dialogue to close and for the lock to be free.
            if (!ModCodeHolder::isDialogueActive && !checkIfDialoguePlayed && !InputLock::IsSomethingActive) {
                InputLock::IsSomethingActive = true;
                checkIfDialoguePlayed = true;
                OpenStory(en_ink, du_ink, el_ink, it_ink);
            }
        }
    }
    DisplayTime(timeRemaining);
}

void CountDownTimer::OpenFinishStory() {
    // Set first, because Update asks again on the next frame.
    checkIfFinishedDialoguePlayed = true;
    SetPanelShown(false);
    OpenStory(en_ink_finish, du_ink_finish, el_ink_finish, it_ink_finish);
}

// Hides the panel in either case, but counts as a loss only while the players have not finished.
// Nothing in this class takes timeIsOver back.
void CountDownTimer::TimerEnded() {
    SetPanelShown(false);
    if (!ModCodeHolder::playersFinished)
        ModCodeHolder::timeIsOver = true;
}

void CountDownTimer::DisplayTime(float timeToDisplay) {
    // One second is added so that a started second shows as a whole one: 59.5 left gives 60.5 and
    // reads 01:00. The red colour follows the shown value, so it begins at 29 seconds left, when
    // the text reads 00:30.
    const float t = timeToDisplay + 1;
    const int minutes = static_cast<int>(std::floor(t / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    if (timerText == nullptr)
        return;
    timerText->color = t <= 30 ? platform::Color{1, 0, 0, 1} : platform::Color{1, 1, 1, 1};
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    timerText->text = text;
}

void CountDownTimer::OpenStory(const platform::StoryAsset& english, const platform::StoryAsset& dutch,
                               const platform::StoryAsset& greek, const platform::StoryAsset& italian) {
    const int localeIndex = platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0);
    if (LocaleIndex::Of(localeIndex) == LocaleIndex::English)
        platform::LogInfo("Dialogue Panel is called in the update");
    if (DialogManager::instance == nullptr) {
        platform::LogError("Countdown: no dialog manager in the scene [" + gameObject().Path() + "]");
        return;
    }
    // Pick expects the same order as this method's parameters: English, Dutch, Greek, Italian.
    DialogManager::instance->EnterDialogMode(LocaleIndex::Pick(localeIndex, english, dutch, greek, italian));
}

void CountDownTimer::SetPanelShown(bool shown) {
    if (timerPanel != nullptr)
        timerPanel->SetActive(shown);
}
