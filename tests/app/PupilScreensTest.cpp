// The start scene's screens as a pupil uses them: the language before the first login, the password field, the
// options' states, the date-of-birth calendar, the ethnicity pages, the episode menu's progress, the well-done panel
// after an episode, the avatar kept across restarts, and screens where nothing covers a control.

#include "tests/app/PupilScreensTest.h"

#include "platform/TextLayout.h"
#include "platform/WallClock.h"
#include "profile/Calendar.h"
#include "profile/DateOfBirth.h"
#include "profile/InputFieldSetup.h"
#include "rooms/InternetMultiplayer.h"
#include "rooms/RoomHolder.h"
#include "rooms/WebSocketController.h"
#include "shell/LocaleSelector.h"

#include <algorithm>
#include <vector>

namespace {

// Plays the screens of the start scene, the classrooms and the teacher's room panels in the
// engine, mostly by tapping objects found by path, and compares texts, pictures, stored
// preferences and log lines. Preferences and shared state that a scene should start from are set
// before it is opened. OpenStart(false) leads to the server setup, OpenStart(true) to the login,
// and a player name as well to the main panel. One derived fixture fixes the clock for the
// calendar; another repeats its tests for several screen sizes and compares rectangles on the
// screen.
const char* const CODES[] = {"en", "nl", "el", "it"};

// Strict comparisons, so rectangles that just share an edge do not overlap: with a from x 0 to 100
// and b from 100 to 200, `b.x < a.x + a.width` is 100 < 100, which is false.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

// ---- The language before the first login, and the texts the game writes itself

TEST_F(PupilScreensTest, LanguageIsChosenOnTheSetupScreenAndTheGamesOwnTextsFollowIt) {
    OpenStart(false);
    const std::string setup = "Canvas/SetupPanel";
    ASSERT_TRUE(IsShown(setup));
    EXPECT_TRUE(IsShown(setup + "/Languages/Chosen0"));
    EXPECT_FALSE(IsShown(setup + "/Languages/Chosen2"));
    // The number is the button's suffix, the stored LocaleKey and the index into CODES at once.
    // The scene starts in English, so beginning with 2 makes every tap a real change, and ending
    // with 0 leaves the English message in place for the check after the loop.
    for (int language : {2, 1, 3, 0}) {
        SCOPED_TRACE(CODES[language]);
        TapOnScreen(setup + "/Languages/Language" + std::to_string(language));
        Step();
        // The fallback is -1, so a key that was never written cannot pass for language 0.
        EXPECT_EQ(prefs().GetInt("LocaleKey", -1), language);
        EXPECT_EQ(TextOf(setup + "/Title"), TableText(CODES[language], "setup.title"));
        for (int mark = 0; mark < 4; ++mark)
            EXPECT_EQ(IsShown(setup + "/Languages/Chosen" + std::to_string(mark)), mark == language) << mark;
        // A text the code chooses: in English exactly the fixed one, otherwise the table's.
        ExpectErrorLine("One or more input fields are empty.");
        // Nothing was typed on this screen, so the call stops at the empty fields. It reports them
        // twice: in the log with the fixed English line expected above, and in Status in the
        // chosen language.
        Find<InputFieldSetup>()->GenerateURL();
        EXPECT_EQ(TextOf(setup + "/Status"), TableText(CODES[language], "game.setup_fields_empty"));
    }
    // The last round was English. The literal pins the wording itself, which a comparison with the
    // table alone would let drift along with the table.
    EXPECT_EQ(TextOf(setup + "/Status"), "Error: One or more fields are empty!");
}

TEST_F(PupilScreensTest, LoginScreenHasTheLanguagesAndAPasswordOfDots) {
    OpenStart(true);
    const std::string login = "Canvas/LoginPanel";
    ASSERT_TRUE(IsShown(login));
    TapOnScreen(login + "/Languages/Language1");
    Step();
    EXPECT_EQ(TextOf(login + "/Title"), TableText("nl", "login.title"));
    EXPECT_TRUE(IsShown(login + "/Languages/Chosen1"));

    TapOnScreen(login + "/Password");
    Type(login + "/Password", "geheim 7");
    const platform::InputField& field = *Object(login + "/Password").inputField();
    EXPECT_EQ(field.text(), "geheim 7"); // the login reads what was typed
    // Six letters, a space and a digit make eight dots: the space is hidden like the other
    // characters.
    EXPECT_EQ(field.shownText(), "••••••••");
    // Lays out the label as it is drawn, to show that the dots, and not the typed text, reach the
    // screen and that they stay on one line.
    const platform::LabelLayout shown = platform::LayoutLabel(engine(), Object(login + "/Password"));
    EXPECT_EQ(shown.text, "••••••••");
    EXPECT_EQ(shown.layout.Lines(shown.text).size(), 1u);
    // The player name is shown as typed.
    Type(login + "/User", "mariaa");
    EXPECT_EQ(Object(login + "/User").inputField()->shownText(), "mariaa");

    // The name step's messages in the chosen language.
    Object(login).SetActive(false);
    // The panel is switched on by hand instead of being reached through a login. The Dutch chosen
    // on the login screen still applies to it.
    Object("Canvas/NamePanel").SetActive(true);
    Step();
    TapOnScreen("Canvas/NamePanel/Done");
    EXPECT_EQ(TextOf("Canvas/NamePanel/Validity"), TableText("nl", "game.name_empty"));
}

// ---- Options

TEST_F(PupilScreensTest, OptionsShowEachSoundSwitchAndTheChosenLanguage) {
    // The sound preferences are stored the other way round from what one might expect: 1 means
    // off, and a missing key means on. Voices therefore opens as "Off", while Music and Sfx, with
    // no value set here, open as "On".
    prefs().SetInt("Voices", 1);
    OpenStart(true, "mariaa");
    TapOnScreen("Canvas/StartingPanel/Options");
    const std::string options = "Canvas/OptionsPanel";
    ASSERT_TRUE(IsShown(options));
    EXPECT_EQ(TextOf(options + "/MusicState"), "On");
    EXPECT_EQ(TextOf(options + "/SfxState"), "On");
    EXPECT_EQ(TextOf(options + "/VoicesState"), "Off");
    EXPECT_TRUE(IsShown(options + "/Languages/Chosen0"));

    TapOnScreen(options + "/Music");
    // Switching off writes 1; the fallback 0 makes the check fail if nothing was written.
    EXPECT_EQ(prefs().GetInt("Music", 0), 1);
    EXPECT_EQ(TextOf(options + "/MusicState"), "Off");
    TapOnScreen(options + "/Voices");
    EXPECT_EQ(TextOf(options + "/VoicesState"), "On");

    TapOnScreen(options + "/Languages/Language2");
    Step();
    // The state texts are written by code, so they must follow a change of language while the
    // panel is open. Music is off from the tap above; Sfx was not touched and is still on.
    EXPECT_EQ(TextOf(options + "/MusicState"), TableText("el", "options.off"));
    EXPECT_EQ(TextOf(options + "/SfxState"), TableText("el", "options.on"));
    EXPECT_TRUE(IsShown(options + "/Languages/Chosen2"));
    EXPECT_FALSE(IsShown(options + "/Languages/Chosen0"));
}

// ---- Date of birth

class CalendarScreenTest : public PupilScreensTest {
protected:
    // The clock is fixed before a test opens the scene, so the calendar's first month does not
    // depend on the day the tests run.
    void SetUp() override {
        PupilScreensTest::SetUp();
        platform::SetUnixTimeSource([] { return std::int64_t{1798033507}; }); // 2026-12-23
    }
    // The time source outlives the test, so it is taken back here; otherwise later tests would run
    // on the fixed date.
    void TearDown() override {
        platform::SetUnixTimeSource(nullptr);
        PupilScreensTest::TearDown();
    }
    // The cell that shows this day of the month.
    std::string CellOf(int day) {
        // Six rows are needed: a month of 31 days that begins in the last column of the first row
        // fills 6 + 31 = 37 places, more than five rows of seven hold. The first cell with the
        // number wins.
        for (int w = 0; w < 6; ++w)
            for (int d = 0; d < 7; ++d) {
                std::string cell = birth + "/Week" + std::to_string(w) + "/Day" + std::to_string(d);
                if (TextOf(cell) == std::to_string(day))
                    return cell;
            }
        // An empty path tells the caller that no cell shows the day.
        return "";
    }
    // Goes through all 42 cells and counts by colour, so a mark left behind on an earlier day
    // shows up as a second one.
    int MarkedCells() {
        int marked = 0;
        for (int w = 0; w < 6; ++w)
            for (int d = 0; d < 7; ++d)
                marked += Object(birth + "/Week" + std::to_string(w) + "/Day" + std::to_string(d)).image()->color ==
                                  Calendar::CHOSEN
                              ? 1
                              : 0;
        return marked;
    }
    // Reads whether the button accepts taps, which is separate from whether it is shown: without a
    // picked day Done stays visible but does not react.
    bool DoneTakesTaps() { return Object(birth + "/Done").button()->interactable; }
    const std::string birth = "Canvas/BirthPanel";
};

TEST_F(CalendarScreenTest, StartsAtAPupilsBirthYearMovesByYearsAndNeedsAMarkedDay) {
    OpenStart(true, "mariaa");
    Object("Canvas/StartingPanel").SetActive(false);
    Object(birth).SetActive(true);
    Step(2);
    // The month comes from the fixed clock and the year lies eleven years back: 2026 - 11 = 2015.
    EXPECT_EQ(TextOf(birth + "/MonthYear"), "December 2015");
    EXPECT_EQ(TextOf(birth + "/PreviousYear/Label"), "2014");
    EXPECT_EQ(TextOf(birth + "/NextYear/Label"), "2016");
    EXPECT_FALSE(DoneTakesTaps());
    TapOnScreen(birth + "/Done"); // the button does not take the tap without a day
    EXPECT_TRUE(IsShown(birth));
    // Calls the handler directly, past the disabled button, to show that it checks for a picked
    // day itself.
    Find<DateOfBirth>()->PickAgeOfBirth(); // and nothing is recorded if it is reached anyway
    EXPECT_TRUE(Logged("Date of birth: no day picked yet"));
    EXPECT_TRUE(IsShown(birth));

    // Two years back and one forward give 2015, 2013, 2014. Ending in December 2014 matters below,
    // where the next month has to carry the year over to 2015.
    TapOnScreen(birth + "/PreviousYear");
    TapOnScreen(birth + "/PreviousYear");
    EXPECT_EQ(TextOf(birth + "/MonthYear"), "December 2013");
    TapOnScreen(birth + "/NextYear");
    EXPECT_EQ(TextOf(birth + "/MonthYear"), "December 2014");

    const std::string day31 = CellOf(31);
    ASSERT_FALSE(day31.empty());
    TapOnScreen(day31);
    EXPECT_EQ(TextOf(birth + "/BirthText"), "31");
    EXPECT_EQ(Object(day31).image()->color, Calendar::CHOSEN);
    EXPECT_EQ(MarkedCells(), 1);
    EXPECT_TRUE(DoneTakesTaps());

    // January has a 31st too; February does not, so the day must be picked again.
    TapOnScreen(birth + "/Next");
    // The step from December moves the year on as well, and the picked 31 stays marked because
    // January has that day.
    EXPECT_EQ(TextOf(birth + "/MonthYear"), "January 2015");
    EXPECT_EQ(MarkedCells(), 1);
    TapOnScreen(birth + "/Next");
    EXPECT_EQ(TextOf(birth + "/MonthYear"), "February 2015");
    // The pick is dropped rather than moved to the 28th: text, mark and the Done button all go
    // back to the state without a day.
    EXPECT_EQ(TextOf(birth + "/BirthText"), "");
    EXPECT_EQ(MarkedCells(), 0);
    EXPECT_FALSE(DoneTakesTaps());

    // Picking a day again enables Done. The logged date then joins this day with the month and
    // year reached by the buttons.
    TapOnScreen(CellOf(14));
    TapOnScreen(birth + "/Done");
    EXPECT_TRUE(Logged("14 February 2015"));
    EXPECT_FALSE(IsShown(birth));
    EXPECT_TRUE(IsShown("Canvas/SexPanel"));
}

// ---- Ethnicity

TEST_F(PupilScreensTest, EthnicityPagesGoBothWaysInTheGamesLanguageAndTheAnswerKeepsTheEnglishName) {
    // Set before the scene is opened, so the first page is already in Greek.
    prefs().SetInt("LocaleKey", 2);
    OpenStart(true, "mariaa");
    const std::string eth = "Canvas/EthnicityPanel";
    Object("Canvas/StartingPanel").SetActive(false);
    Object(eth).SetActive(true);
    Step(2);
    // A page has twelve choices, 0 to 11. One step on therefore puts the 13th name at Choice0, and
    // the ends are joined in both directions.
    EXPECT_EQ(TextOf(eth + "/Choice0/Label"), TableText("el", "ethnicity.afghan"));
    TapOnScreen(eth + "/More");
    EXPECT_EQ(TextOf(eth + "/Choice0/Label"), TableText("el", "ethnicity.belgian")); // the 13th name
    TapOnScreen(eth + "/Previous");
    EXPECT_EQ(TextOf(eth + "/Choice0/Label"), TableText("el", "ethnicity.afghan"));
    TapOnScreen(eth + "/Previous"); // from the first page back to the last
    EXPECT_EQ(TextOf(eth + "/Choice11/Label"), TableText("el", "ethnicity.mixed_or_other_background"));
    TapOnScreen(eth + "/More"); // from the last page on to the first
    EXPECT_EQ(TextOf(eth + "/Choice1/Label"), TableText("el", "ethnicity.albanian"));

    // The page follows a change of the language.
    Find<LocaleSelector>()->ChangeLocale(3);
    Step(2);
    EXPECT_EQ(TextOf(eth + "/Choice1/Label"), TableText("it", "ethnicity.albanian"));

    // The log is emptied so that the name found below can only come from this tap.
    ClearLog();
    TapOnScreen(eth + "/Choice1");
    // The label on the button is Italian by now, yet the recorded answer is the English name,
    // which keeps answers comparable across languages.
    EXPECT_TRUE(Logged("Albanian"));
    EXPECT_TRUE(IsShown("Canvas/AvatarPanel"));
}

// ---- Episodes

TEST_F(PupilScreensTest, EpisodeMenuShowsWhichEpisodesAreDoneOrInProgress) {
    // Progress is stored per player, with the name at the end of the key. These values show
    // episode 1 as done and episode 2 as in progress.
    prefs().SetInt("CompleteEpisodes_mariaa", 1);
    prefs().SetInt("StateOfEpisode2_mariaa", 1);
    OpenStart(true, "mariaa");
    TapOnScreen("Canvas/StartingPanel/Story");
    EXPECT_EQ(TextOf("Canvas/EpisodesPanel/Status1"), TableText("en", "episodes.done"));
    EXPECT_EQ(TextOf("Canvas/EpisodesPanel/Status2"), TableText("en", "episodes.in_progress"));
    // Another player on the device has started nothing.
    prefs().SetString("Username", "petros");
    // The menu is still open: a single step is enough for it to show the progress of the player
    // named in the preferences. That player has no keys, so both episodes read as not started.
    Step();
    EXPECT_EQ(TextOf("Canvas/EpisodesPanel/Status1"), TableText("en", "episodes.not_started"));
    EXPECT_EQ(TextOf("Canvas/EpisodesPanel/Status2"), TableText("en", "episodes.not_started"));
}

TEST_F(PupilScreensTest, AfterAnEpisodeTheStartSceneSaysWellDoneAndWhatThePupilDid) {
    // What an episode hands over to the start scene goes through these shared values, so they must
    // be filled before the scene is opened.
    EpisodeEnd::finishedEpisode = 1;
    // The values are texts. "true" adds its sentence to the summary, "false" leaves it out, and
    // the number is put into words as "3 times".
    EpisodeEnd::variables = {{"helped_robert", "true"}, {"dennis_in_team", "false"}, {"kindness", "3"}};
    GlobalVar::checkIfLogIn = false; // as the episode's end leaves it
    OpenStart(true, "mariaa");
    const std::string end = "Canvas/EpisodeEndPanel";
    ASSERT_TRUE(IsShown(end));
    EXPECT_EQ(TextOf(end + "/Title"), "Well done!");
    const std::string summary = TextOf(end + "/Summary");
    EXPECT_NE(summary.find("You have finished Episode 1: A new week."), std::string::npos) << summary;
    EXPECT_NE(summary.find(TableText("en", "end.helped_robert")), std::string::npos) << summary;
    EXPECT_EQ(summary.find(TableText("en", "end.dennis_in_team")), std::string::npos) << summary;
    EXPECT_NE(summary.find("3 times"), std::string::npos) << summary;
    TapOnScreen(end + "/Ok");
    EXPECT_FALSE(IsShown(end));
    EXPECT_TRUE(IsShown("Canvas/StartingPanel"));
    // Said once: the next visit of the start scene does not say it again.
    ASSERT_TRUE(LoadScene("UIScene"));
    Advance(1.2);
    EXPECT_FALSE(IsShown(end));
}

// ---- Avatar

TEST_F(PupilScreensTest, ConfirmedAvatarIsStillThereAfterARestart) {
    OpenStart(true, "mariaa");
    TapOnScreen("Canvas/StartingPanel/Avatar");
    const std::string avatar = "Canvas/AvatarPanel";
    TapOnScreen(avatar + "/UpperBodyRight");
    TapOnScreen(avatar + "/UpperBodyRight");
    // One step left from index 0 wraps round to the last picture, 35. The back hair moves along
    // with the hair, which is why 35 is stored twice below.
    TapOnScreen(avatar + "/HairLeft");
    TapOnScreen(avatar + "/Confirm");
    // The two steps to the right give the leading 2. The parts that were not touched are stored as
    // 0, so the list always has seven numbers.
    EXPECT_EQ(prefs().GetString("Avatar_mariaa", ""), "2,35,35,0,0,0,0");

    // A restart: the program's state is new, the preference store is what was saved.
    ResetProgramState();
    ASSERT_TRUE(LoadScene("UIScene"));
    Advance(1.2);
    // The scene's start has to fill the shared indices from the store by itself: the composer has
    // not been opened since the restart.
    EXPECT_EQ(ModCodeHolder::currentUpperBodyIndex, 2); // what a room join sends
    EXPECT_EQ(ModCodeHolder::currentHairIndex, 35);
    // The composer opened as the main panel's button opens it (the button itself also plays the click on the sound
    // player kept from the first load, which a new program would not have).
    Object("Canvas/StartingPanel").SetActive(false);
    Object(avatar).SetActive(true);
    Step(2);
    EXPECT_EQ(Object(avatar + "/Figure/UpperBody").image()->sprite, "images/Avatar/UpperBody/Yellow/1.svg");

    // A damaged stored avatar is reported and the composer starts from what it has.
    prefs().SetString("Avatar_mariaa", "2,x");
    ExpectErrorLine("Avatar: the stored avatar could not be read [Avatar_mariaa]");
    EXPECT_FALSE(AvatarStore::LoadIntoSharedState());
}

// ---- Nothing covers a control

struct ScreenSize {
    int width, height;
};

class ScreenSizeTest : public PupilScreensTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // Keeps the base fixture's options and replaces just the size, so each test of this class runs
    // once with every size listed at the end.
    platform::EngineOptions Options() override {
        platform::EngineOptions options = PupilScreensTest::Options();
        options.screenWidth = GetParam().width;
        options.screenHeight = GetParam().height;
        return options;
    }
    // The title banner of the canvas variant shown for this screen.
    platform::Rect Banner() {
        // The first active variant supplies the banner. Its child is dereferenced at once, so a
        // shown variant must have one named "Banner".
        for (const auto& variant : Object("Variants").children())
            if (variant->activeInHierarchy())
                return engine().ScreenRect(*variant->FindChild("Banner"));
        // This marks the test as failed but does not stop it. The empty rectangle lets the caller
        // go on, and the failure stays recorded even if later comparisons pass.
        ADD_FAILURE() << "no title variant shown";
        return {};
    }
    // Every shown button below the object.
    void Buttons(const platform::GameObject& object, std::vector<const platform::GameObject*>& out) {
        // A hidden object ends the search for its whole branch, as its children are not shown
        // either. The results are appended to `out`, which the caller supplies empty; the pointers
        // refer to objects the scene owns.
        if (!object.activeInHierarchy())
            return;
        // Buttons that are switched off for taps count too, since they still take up room. The
        // search goes on below a button, so one placed inside another would be reported as an
        // overlap.
        if (object.button() != nullptr)
            out.push_back(&object);
        for (const auto& child : object.children())
            Buttons(*child, out);
    }
    // Takes the screen as it stands, so the caller must have exactly the wanted panel open. The
    // final loops start at i + 1 and so compare each pair once and no button with itself: three
    // buttons give 0-1, 0-2 and 1-2.
    void ExpectClearOfTheBanner(const std::string& screen) {
        const platform::Rect banner = Banner();
        std::vector<const platform::GameObject*> buttons;
        Buttons(Object("Canvas"), buttons);
        // With no buttons the loops below would pass without comparing anything.
        EXPECT_FALSE(buttons.empty()) << screen;
        for (const platform::GameObject* button : buttons)
            EXPECT_FALSE(Overlap(engine().ScreenRect(*button), banner)) << screen << ": " << button->Path();
        // The screen's panels leave the banner whole.
        for (const auto& panel : Object("Canvas").children()) {
            // Looks at the canvas's direct children only, and among them at shown ones that carry
            // a panel.
            if (panel->activeInHierarchy() && panel->panel() != nullptr) {
                EXPECT_FALSE(Overlap(engine().ScreenRect(*panel), banner)) << screen << ": " << panel->Path();
            }
        }
        // Nor does one control lie over another.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(engine().ScreenRect(*buttons[i]), engine().ScreenRect(*buttons[j])))
                    << screen << ": " << buttons[i]->Path() << " and " << buttons[j]->Path();
    }
};

TEST_P(ScreenSizeTest, NoControlOfTheStartSceneIsUnderTheTitleBanner) {
    OpenStart(false);
    ExpectClearOfTheBanner("server setup");
    // Each panel is hidden before the next is shown; two open at once would have their buttons
    // compared with each other.
    Object("Canvas/SetupPanel").SetActive(false);
    Object("Canvas/LoginPanel").SetActive(true);
    ExpectClearOfTheBanner("login");
    Object("Canvas/LoginPanel").SetActive(false);
    Object("Canvas/StartingPanel").SetActive(true);
    ExpectClearOfTheBanner("main panel");
    // These two are opened by a tap rather than by hand, so that the Back button appears with them
    // and is part of the check. Tapping it returns to the main panel, where the next round starts.
    for (const char* button : {"Options", "Story"}) {
        TapOnScreen(std::string("Canvas/StartingPanel/") + button);
        ASSERT_TRUE(IsShown("Canvas/Back"));
        ExpectClearOfTheBanner(button);
        TapOnScreen("Canvas/Back");
    }
    Object("Canvas/StartingPanel").SetActive(false);
    for (const char* panel :
         {"EpisodeEndPanel", "NamePanel", "BirthPanel", "SexPanel", "EthnicityPanel", "AvatarPanel"}) {
        Object(std::string("Canvas/") + panel).SetActive(true);
        // The panel gets one step after it is switched on, before its rectangles are read.
        Step();
        ExpectClearOfTheBanner(panel);
        Object(std::string("Canvas/") + panel).SetActive(false);
    }
}

TEST_P(ScreenSizeTest, EachClassroomsWayToTheHallIsClearOfTheSettingsGear) {
    ASSERT_TRUE(LoadScene("StoryScene"));
    Step();
    // The gear is the same for all three rooms, so it is measured once.
    const platform::Rect gear = engine().ScreenRect(Object("Canvas/OptionButton"));
    for (const char* room : {"MainClass", "MathClass", "ComputerClass"}) {
        const std::string path = std::string("Canvas/World/") + room + "/ToHall";
        EXPECT_FALSE(Overlap(engine().ScreenRect(Object(path)), gear)) << path;
    }
}

// The teacher's panel with a class of 32 in eight full rooms of a running game: every room, and in each room its
// code, count, start control, the pupils' avatars and names and the lines of the gems, lie clear of each other, of
// the title banner and of the module lookup; each avatar keeps the composer's 2:3 and each name fits its place.
TEST_P(ScreenSizeTest, TheTeachersRoomsShowEveryPupilsAvatarWithoutOverlaps) {
    AllowErrorLine("WebSocket");
    prefs().SetString("PanelToOpen", "Teacher");
    ASSERT_TRUE(LoadScene("MultiplayerScene"));
    WebSocketController* controller = WebSocketController::GetInstance();
    ASSERT_NE(controller, nullptr);
    controller->enabled = false; // the messages are handed over directly
    if (auto* watch = Find<InternetMultiplayer>())
        watch->enabled = false;
    Advance(1.2);
    RoomHolder* holder = controller->roomHolder;
    ASSERT_NE(holder, nullptr);
    // The count is taken from the holder and then fixed at eight, since the loops below build the
    // paths Room0 to Room7 from it.
    const std::size_t rooms = holder->roomHolderPanelList.size();
    ASSERT_EQ(rooms, 8u);
    holder->ActivateNewRoomPanel(0);
    for (std::size_t id = 0; id < rooms; ++id) {
        const std::string roomId = std::to_string(400000000 + id);
        // The answer carries a room id but no panel number, so each room is requested and answered
        // before the next one is requested. The status message that follows refers to the room by
        // this id and must come after the answer.
        holder->CreateRoom(static_cast<int>(id));
        controller->HandleWebSocketMessage(
            nlohmann::json{{"type", "roomCreated"}, {"roomId", roomId}, {"NoP", 0}, {"mNoP", 4}}.dump());
        Step(2);
        nlohmann::json players = nlohmann::json::array();
        // Chosen to strain the layout: the first name has 22 characters, and the fourth pupil is
        // away, which lengthens the line beside the avatar. All four list some results, as in a
        // running game.
        for (int p = 0; p < 4; ++p)
            players.push_back({{"name", p == 0 ? "alexandra.papadopoulou" : "pupil" + std::to_string(p)},
                               {"avatar", {p, p, p, p, p, p, p}},
                               {"away", p == 3},
                               {"found", 1},
                               {"answered", 4},
                               {"correct", 3}});
        nlohmann::json gems = nlohmann::json::array();
        for (int g = 0; g < 4; ++g)
            gems.push_back(
                {{"gemId", g}, {"found", g < 3}, {"finder", "pupil1"}, {"answers", 3}, {"correctAnswers", 2}});
        // NoP is 3 although four players are listed: the one who is away is not counted but must
        // still be drawn. The time left is in milliseconds, so 300000 is five minutes.
        controller->HandleWebSocketMessage(nlohmann::json{
            {"type", "roomStatus"},
            {"roomId", roomId},
            {"NoP", 3},
            {"mNoP", 4},
            {"started", true},
            {"finished", false},
            {"outcome", ""},
            {"timeLeftMs", 300000},
            {"players", players},
            {"gems", gems}}.dump());
        Step(2);
    }
    Advance(0.6);
    const platform::Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    auto inside = [](const platform::Rect& inner, const platform::Rect& outer) {
        // Half a pixel of tolerance for edges that do not fall on whole pixels: on a screen 1280
        // wide a right edge at 1280.4 passes and one at 1280.6 does not.
        constexpr float SLACK = 0.5f;
        return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
               inner.x + inner.width <= outer.x + outer.width + SLACK &&
               inner.y + inner.height <= outer.y + outer.height + SLACK;
    };
    const std::string teacher = "Canvas/TeacherPanel/";
    // Everything placed so far. It starts with the three fixed controls, and each room is added
    // once it has been compared, so the last room is held against 3 + 7 = 10 others.
    std::vector<std::string> around = {teacher + "Lookup", teacher + "Status", teacher + "Back"};
    for (std::size_t i = 0; i < around.size(); ++i) {
        EXPECT_TRUE(inside(engine().ScreenRect(Object(around[i])), screen)) << around[i];
        EXPECT_FALSE(Overlap(engine().ScreenRect(Object(around[i])), Banner())) << around[i];
        for (std::size_t j = i + 1; j < around.size(); ++j)
            EXPECT_FALSE(Overlap(engine().ScreenRect(Object(around[i])), engine().ScreenRect(Object(around[j]))))
                << around[i] << " and " << around[j];
    }
    for (std::size_t id = 0; id < rooms; ++id) {
        const std::string room = teacher + "Room" + std::to_string(id) + "/Room";
        ASSERT_TRUE(IsShown(room)) << room;
        const platform::Rect rect = engine().ScreenRect(Object(room));
        EXPECT_TRUE(inside(rect, screen)) << room;
        EXPECT_FALSE(Overlap(rect, Banner())) << room;
        for (const std::string& other : around)
            EXPECT_FALSE(Overlap(rect, engine().ScreenRect(Object(other)))) << room << " and " << other;
        around.push_back(room);
        // What the room panel shows, each part within the panel and clear of the others.
        std::vector<std::string> parts = {room + "/Code", room + "/Players", room + "/Class"};
        for (int p = 0; p < 4; ++p) {
            const std::string pupil = room + "/Pupil" + std::to_string(p);
            ASSERT_TRUE(IsShown(pupil + "/Figure")) << pupil;
            parts.push_back(pupil + "/Figure");
            parts.push_back(pupil + "/Name");
            const platform::Rect figure = engine().ScreenRect(Object(pupil + "/Figure"));
            // 256 / 384 is about 0.667. A figure of 60 by 90 matches; one of 60 by 86 gives 0.698,
            // is off by more than 0.02 and fails as squeezed.
            EXPECT_NEAR(figure.width / figure.height, 256.0 / 384.0, 0.02) << pupil;
            // A label can lie clear of its neighbours and still have text too long for it, so the
            // fit is checked apart from the rectangles.
            EXPECT_TRUE(LayoutLabel(engine(), Object(pupil + "/Name")).layout.fits)
                << pupil << ": " << TextOf(pupil + "/Name");
        }
        EXPECT_TRUE(LayoutLabel(engine(), Object(room + "/Class")).layout.fits) << TextOf(room + "/Class");
        // Three room texts plus a figure and a name for each of four pupils make 11 parts,
        // compared in 55 pairs.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(inside(engine().ScreenRect(Object(parts[i])), rect)) << parts[i];
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(engine().ScreenRect(Object(parts[i])), engine().ScreenRect(Object(parts[j]))))
                    << parts[i] << " and " << parts[j];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenSizeTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 800}, ScreenSize{1280, 720},
                                           ScreenSize{2000, 1000}, ScreenSize{2100, 1000}, ScreenSize{2400, 1080},
                                           ScreenSize{2960, 1440}),
                         [](const auto& shape) {
                             // Becomes the end of the test's name, such as "1024x768". GoogleTest
                             // requires these endings to be unique and without punctuation such as
                             // a colon or a dash, so a size may be listed only once.
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });
