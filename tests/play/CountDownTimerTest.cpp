#include "play/CountDownTimer.h"

#include "play/RoomClock.h"
#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"
#include "tests/play/PlayTest.h"

namespace {

const char* TIMER_OBJECTS = R"(,
  {"path": "Room"},
  {"path": "Canvas/Timer"},
  {"path": "Canvas/Timer/Text", "text": {}})";

const char* TIMER = R"(,
  {"object": "Room", "type": "CountDownTimer", "fields": {
    "timerPanel": "Canvas/Timer", "timerText": "Canvas/Timer/Text"}})";

const platform::Color RED{1, 0, 0, 1};
const platform::Color WHITE{1, 1, 1, 1};

class CountDownTimerTest : public PlayTest {
protected:
    // Loads the scene with a countdown whose eight stories each say which one they are, and runs its set-up.
    void LoadTimer(int minutes, bool on) {
        ModCodeHolder::timeLimit = minutes;
        ModCodeHolder::modTimerActivator = on;
        ModCodeHolder::modCode = "4321";
        ASSERT_TRUE(LoadSceneText(SceneText(TIMER, TIMER_OBJECTS)));
        timer = Find<CountDownTimer>();
        ASSERT_NE(timer, nullptr);
        timer->en_ink = Says("timeout en");
        timer->du_ink = Says("timeout du");
        timer->el_ink = Says("timeout el");
        timer->it_ink = Says("timeout it");
        timer->en_ink_finish = Says("finish en");
        timer->du_ink_finish = Says("finish du");
        timer->el_ink_finish = Says("finish el");
        timer->it_ink_finish = Says("finish it");
        Step();
    }
    int LostStatements() const {
        int count = 0;
        for (const auto& statement : ParsedStatements())
            count += Verb(statement) == "lost" ? 1 : 0;
        return count;
    }
    CountDownTimer* timer = nullptr;
};

TEST_F(CountDownTimerTest, DisplayRoundsUpToTheNextSecondAndTurnsRedForTheLastHalfMinute) {
    LoadTimer(5, false);
    struct Row {
        float seconds;
        const char* text;
        platform::Color color;
    };
    const Row rows[] = {
        {299.98f, "05:00", WHITE}, {298.98f, "04:59", WHITE}, {30.2f, "00:31", WHITE},
        {29.2f, "00:30", WHITE},   {29.0f, "00:30", RED},     {0.5f, "00:01", RED},
        {0.0f, "00:01", RED},      {599.5f, "10:00", WHITE},  {3600.0f, "60:01", WHITE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        timer->DisplayTime(row.seconds);
        EXPECT_EQ(TextOf("Canvas/Timer/Text"), row.text);
        EXPECT_EQ(ColorOf("Canvas/Timer/Text"), row.color);
    }
}

TEST_F(CountDownTimerTest, SetUpShowsTheLimitAndCountsDownOnTheClock) {
    LoadTimer(10, true);
    EXPECT_TRUE(IsShown("Canvas/Timer"));
    EXPECT_FLOAT_EQ(timer->timerDurationInSeconds, 600);
    EXPECT_EQ(TextOf("Canvas/Timer/Text"), "10:00");
    Advance(1.5);
    EXPECT_EQ(TextOf("Canvas/Timer/Text"), "09:59");
    EXPECT_NEAR(timer->timeRemaining, 598.5, 0.05);
}

TEST_F(CountDownTimerTest, WithTheTimerOffNothingCountsButTheFinishStoryStillOpens) {
    LoadTimer(0, false);
    Advance(1.0);
    EXPECT_FALSE(IsShown("Canvas/Timer"));
    EXPECT_FALSE(ModCodeHolder::timeIsOver);
    EXPECT_FALSE(manager().dialogIsPlaying);
    ModCodeHolder::playersFinished = true;
    EXPECT_EQ(TypedLine(), "finish en");
    EXPECT_TRUE(timer->checkIfFinishedDialoguePlayed);
    EXPECT_EQ(LostStatements(), 0);
}

TEST_F(CountDownTimerTest, RunningOutRecordsLostOnceAndOpensTheTimeoutStoryOnce) {
    LoadTimer(0, true); // a limit of 0 ends the time in the first frame
    EXPECT_TRUE(ModCodeHolder::timeIsOver);
    EXPECT_FALSE(IsShown("Canvas/Timer"));
    EXPECT_TRUE(Logged("Dialogue Panel is called in the update"));
    EXPECT_EQ(TypedLine(), "timeout en");
    auto statements = ParsedStatements();
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(Verb(statements[0]), "lost");
    EXPECT_EQ(statements[0]["verb"]["id"], "http://activitystrea.ms/lose");
    EXPECT_EQ(statements[0]["object"]["id"], std::string(BASE) + "time");
    EXPECT_EQ(statements[0]["object"]["definition"]["name"]["en-US"], "Time");
    EXPECT_EQ(Extension(statements[0], "room_id"), nlohmann::json::parse(R"({"id":4321})"));
    CloseDialogue();
    Advance(1.0);
    EXPECT_FALSE(manager().dialogIsPlaying);
    EXPECT_EQ(LostStatements(), 1);
    // A game that ends after the time is over opens no finish story.
    ModCodeHolder::playersFinished = true;
    Advance(1.0);
    EXPECT_FALSE(manager().dialogIsPlaying);
    EXPECT_FALSE(timer->checkIfFinishedDialoguePlayed);
}

TEST_F(CountDownTimerTest, TimeoutStoryWaitsForAnOpenDialogueAndTheLock) {
    LoadTimer(1, true);
    Open(Says("someone talks"));
    Advance(61.0);
    EXPECT_TRUE(ModCodeHolder::timeIsOver);
    EXPECT_EQ(LostStatements(), 1); // recorded at once
    EXPECT_EQ(Line(), "someone talks");
    EXPECT_FALSE(timer->checkIfDialoguePlayed);
    CloseDialogue();
    InputLock::IsSomethingActive = true; // a move between areas, say
    Advance(0.5);
    EXPECT_FALSE(timer->checkIfDialoguePlayed);
    InputLock::IsSomethingActive = false;
    EXPECT_EQ(TypedLine(), "timeout en");
    EXPECT_EQ(LostStatements(), 1);
}

TEST_F(CountDownTimerTest, StoriesFollowTheLocaleIndex) {
    struct Row {
        int locale;
        const char* timeout;
        const char* finish;
        bool englishLine;
    };
    for (const Row& row : {Row{0, "timeout en", "finish en", true}, Row{1, "timeout du", "finish du", false},
                           Row{2, "timeout el", "finish el", false}, Row{3, "timeout it", "finish it", false},
                           Row{7, "timeout en", "finish en", true}}) {
        SCOPED_TRACE(row.locale);
        prefs().SetInt(PreferenceKeys::LOCALE_KEY, row.locale);
        ModCodeHolder::timeIsOver = false;
        ModCodeHolder::playersFinished = false;
        ModCodeHolder::isDialogueActive = false;
        InputLock::IsSomethingActive = false;
        ClearLog();
        LoadTimer(0, true);
        EXPECT_EQ(TypedLine(), row.timeout);
        EXPECT_EQ(Logged("Dialogue Panel is called in the update"), row.englishLine);

        ModCodeHolder::timeIsOver = false;
        ModCodeHolder::isDialogueActive = false;
        InputLock::IsSomethingActive = false;
        LoadTimer(5, true);
        ModCodeHolder::playersFinished = true;
        EXPECT_EQ(TypedLine(), row.finish);
    }
}

TEST_F(CountDownTimerTest, FinishingInTheFrameTheTimeRunsOut) {
    // Reported before the frame's count: the game is won or lost by the room, the time is not over.
    ModCodeHolder::playersFinished = true;
    LoadTimer(0, true);
    EXPECT_FALSE(ModCodeHolder::timeIsOver);
    EXPECT_FALSE(IsShown("Canvas/Timer"));
    EXPECT_EQ(TypedLine(), "finish en");
    EXPECT_EQ(LostStatements(), 0);
}

TEST_F(CountDownTimerTest, FinishStoryOpensOnceWithoutTakingTheLock) {
    LoadTimer(5, true);
    ModCodeHolder::playersFinished = true;
    Step();
    EXPECT_FALSE(IsShown("Canvas/Timer"));
    EXPECT_TRUE(manager().dialogIsPlaying);
    EXPECT_FALSE(InputLock::IsSomethingActive);
    CloseDialogue();
    Advance(1.0);
    EXPECT_FALSE(manager().dialogIsPlaying);
    // The time running out later no longer counts: the display only hides.
    Advance(300.0);
    EXPECT_FALSE(ModCodeHolder::timeIsOver);
    EXPECT_EQ(LostStatements(), 0);
}

} // namespace

// ---- The room server's clock: the device shows its time left and waits for its end.

class RoomClockCountDownTest : public CountDownTimerTest {
protected:
    void SetUp() override {
        CountDownTimerTest::SetUp();
        roomclock::SetSource([this] { return clock; });
    }
    void TearDown() override {
        roomclock::SetSource(nullptr);
        CountDownTimerTest::TearDown();
    }
    double clock = 1000;
};

TEST_F(RoomClockCountDownTest, ASlowOrSleepingDeviceCatchesUpWithTheRoomsClock) {
    ModCodeHolder::roomDeadline = clock + 119.5; // "gameStarted" said two minutes are left, less half a second
    LoadTimer(10, true);
    EXPECT_EQ(TextOf("Canvas/Timer/Text"), "02:00"); // the server's time, not the module's ten minutes
    // The device sleeps for 45 s; its next frame is capped at a tenth of a second, the countdown still catches up.
    clock += 45;
    Step();
    EXPECT_EQ(TextOf("Canvas/Timer/Text"), "01:15");
    // At zero by its own clock the device waits for the room: no "lost", no story, the time is not over.
    clock += 80;
    Advance(1.0);
    EXPECT_EQ(TextOf("Canvas/Timer/Text"), "00:01");
    EXPECT_FALSE(ModCodeHolder::timeIsOver);
    EXPECT_EQ(LostStatements(), 0);
    EXPECT_FALSE(manager().dialogIsPlaying);
    // The room's end with the time up: every device records "lost" once and opens the timeout story.
    ModCodeHolder::timeIsOver = true;
    ModCodeHolder::playersFinished = true;
    Advance(0.5);
    EXPECT_FALSE(IsShown("Canvas/Timer"));
    EXPECT_EQ(TypedLine(), "timeout en");
    CloseDialogue();
    Advance(1.0);
    EXPECT_EQ(LostStatements(), 1);
    EXPECT_FALSE(timer->checkIfFinishedDialoguePlayed);
}

TEST_F(RoomClockCountDownTest, ARoomWonBeforeTheEndOpensTheFinishStoryOnEveryDevice) {
    ModCodeHolder::roomDeadline = clock + 3;
    LoadTimer(10, true);
    clock += 10; // this device's clock says the time ran out; the room's word came first: a win
    ModCodeHolder::playersFinished = true;
    ModCodeHolder::playersWin = true;
    Advance(0.5);
    EXPECT_FALSE(ModCodeHolder::timeIsOver);
    EXPECT_EQ(TypedLine(), "finish en");
    EXPECT_EQ(LostStatements(), 0);
}
