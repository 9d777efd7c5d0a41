/*
 * Plays the game the way a pupil does, through taps on drawn controls, against a statement store,
 * a room server and a module service that SetUp starts in the test process. A test then either
 * writes a signed-in device with SignedInDevice or goes through the setup screens with FirstStart.
 * In the story scene GoTo changes the area, and TalkTo opens a character's dialogue and hands it
 * to PlayDialogue, which reads and answers until the dialogue panel is gone. The waits have a
 * limit in seconds, so a stuck screen ends in a test failure. Redirects, settings and other
 * statics outlive a test, so TearDown puts them back after the engine is down.
 */
#include "tests/playthrough/Pupil.h"

#include "platform/ConnectTo.h"
#include "platform/WallClock.h"
#include "platform/ink/InkStoryRuntime.h"
#include "platform/sdl/AnimationLook.h"
#include "play/GemImageMapper.h"
#include "profile/BuildSettings.h"
#include "profile/GlobalVar.h"
#include "profile/InputLock.h"
#include "profile/LrsAccountQuery.h"
#include "profile/PreferenceKeys.h"
#include "rooms/MainThreadDispatcher.h"
#include "rooms/ModCodeHolder.h"
#include "server/lrs/LrsAccounts.h"
#include "server/lrs/StatementStore.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>

namespace {

// The store's accepted credentials, the game's settings and the signed-in preferences all take
// this pair, so both sides of a request agree.
constexpr const char* LRS_USER = "5f0c6a2e9b1d4c7a8e3f2b6d9c1a4e7b5f0c6a2e9b1d4c7a8e3f2b6d9c1a4e7b";
constexpr const char* LRS_KEY = "a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90";
// LINK and DOMAIN go both into the game's settings and into AddAccount, so the game and the stored
// account are built from the same values.
constexpr const char* LINK = "https://larkmoor.example/activities/";
constexpr const char* DOMAIN = "pupils.example";

const char* const DIALOGUE = "Canvas/DialoguePanel";
const char* const CONTINUE = "Canvas/DialoguePanel/Continue";
const char* const TEXT_CHOICES = "Canvas/ChoicesText";
const char* const PICTURE_CHOICES = "Canvas/ChoicesPictures";

// One place a pupil can be in. The word is what the tests pass to GoTo and what CurrentArea and
// AreaLabelShown answer with. The Hall has an empty door, because GoTo returns before it needs one
// when the target is the Hall.
struct Area {
    const char* word;
    const char* panel;
    const char* door; // in the Hall
    const char* label;
};
// The order matters when more than one area is shown: CurrentArea answers with the first match,
// and AreaLabelShown joins the words in this order.
const Area AREAS[] = {
    {"hall", "Canvas/World/Hall", "", "Canvas/Return/HallText"},
    {"main", "Canvas/World/MainClass", "Canvas/World/Hall/Pan/ToMainClass", "Canvas/Return/MainClassText"},
    {"math", "Canvas/World/MathClass", "Canvas/World/Hall/Pan/ToMathClass", "Canvas/Return/MathClassText"},
    {"computer", "Canvas/World/ComputerClass", "Canvas/World/Hall/Pan/ToComputerClass",
     "Canvas/Return/ComputerClassText"},
};

// Called at both ends of a test, because these statics live longer than the engine: a queued
// main-thread job, an input lock or an early gem report would otherwise carry over into the next
// test.
void ResetProgramState() {
    InputLock::IsSomethingActive = false;
    GlobalVar::checkIfLogIn = true;
    GlobalVar::loginTimestamp.clear();
    ModCodeHolder::Reset();
    ModCodeHolder::modCode.reset();
    MainThreadDispatcher::ExecutionQueue.clear();
    GemImageMapper::gemPanelsToClose.clear();
    GemImageMapper::earlyGemReports.clear();
}

} // namespace

// The order is fixed by what each step needs: servers before the redirects that carry their ports,
// settings after the store's port is known, the account once store and book are open. A failing
// ASSERT leaves SetUp at once, so later members can still be null when TearDown runs.
void PupilTest::SetUp() {
    EngineTest::SetUp();
    ResetProgramState();
    server::lrs::LrsOptions options;
    options.database = ":memory:";
    options.credentials = {{LRS_USER, LRS_KEY}};
    book_ = server::lrs::AccountBook::Open(":memory:");
    ASSERT_TRUE(book_);
    // The function given to the gate returns one constant, so nothing the gate derives from it
    // changes between runs.
    options.loginGate = std::make_shared<server::lrs::LoginGate>(book_, server::lrs::LoginLimits{},
                                                                 [] { return std::int64_t{1798033507000}; });
    store_ = std::make_unique<server::lrs::LrsServer>(options);
    // Port 0 lets the system pick a free port, so test runs side by side do not collide. The real
    // number can be read from Port() only after Start, as the redirects below do.
    ASSERT_TRUE(store_->Start("127.0.0.1", 0));
    server::rooms::RoomServerOptions roomOptions;
    roomOptions.address = "127.0.0.1";
    roomOptions.port = 0;
    rooms_ = std::make_unique<server::rooms::RoomServer>(roomOptions);
    ASSERT_TRUE(rooms_->Start("127.0.0.1", 0));
    server::modules::ModuleOptions moduleOptions;
    moduleOptions.demoModule = SourceDir() + "/assets/modules/demo.json";
    modules_ = std::make_unique<server::modules::ModuleService>(moduleOptions);
    ASSERT_TRUE(modules_->Start("127.0.0.1", 0));
    // The game speaks to the fixed ports of its server; here they lead to the servers of this test.
    platform::SetConnectTo({{"127.0.0.1", "8443", "127.0.0.1", std::to_string(store_->Port())},
                            {"127.0.0.1", "8080", "127.0.0.1", std::to_string(rooms_->Port())},
                            {"127.0.0.1", "3000", "127.0.0.1", std::to_string(modules_->Port())}});
    LrsAccountQuery::storePort = 8443;
    LrsAccountQuery::timeoutMs = 5000;
    // The probe address carries the store's real port and needs no redirect, so this text can be
    // built only once the store has started.
    const std::string settings =
        nlohmann::json{
            {"larkmoorLink", LINK},
            {"playerMailDomain", DOMAIN},
            {"testMailbox", "setup-check@pupils.example"},
            {"defaultXapiUser", LRS_USER},
            {"defaultXapiKey", LRS_KEY},
            {"legacyPasswordExtension", "https://legacy.example/Larkmoor/password"},
            {"authenticationServiceUrl", "http://127.0.0.1:1/authenticate"},
            {"probeUrl", "http://127.0.0.1:" + std::to_string(store_->Port()) + "/xapi/about"},
        }
            .dump();
    ASSERT_TRUE(BuildSettings::LoadFromText(settings, "settings.json"));
    server::lrs::Account account;
    account.name = PUPIL;
    account.role = server::lrs::Role::Pupil;
    // PUPIL and PASSWORD are also what FirstStart types into the login panel; without this account
    // that login would have nothing to match.
    ASSERT_EQ(server::lrs::AddAccount(*store_->Store(), *book_, account, PASSWORD, LINK, DOMAIN, false),
              server::lrs::AddPupilOutcome::Added);
    platform::ink::InstallInkStoryRuntime();
    // Taps find what is drawn where the renderer draws it: a panel slid out of sight is not under the finger.
    engine().drawnShift = [this](const platform::GameObject& object, const platform::Rect& rect,
                                 const platform::Rect& parent, float elapsed) {
        // The object must have an animator, as it is dereferenced straight away. The shift is
        // worked out from its current state and the time spent in it, so a tap during a slide is
        // aimed at the place of that moment.
        const platform::Animator& animator = *object.animator();
        const platform::Rect screen{0, 0, static_cast<float>(engine().screenWidth()),
                                    static_cast<float>(engine().screenHeight())};
        platform::sdl::Look look = platform::sdl::LookOf(object.name(), animator.currentState(), elapsed,
                                                         animator.GetCurrentStateLength(), rect, parent, screen);
        return platform::DrawnShift{look.dx, look.dy, look.scale};
    };
}

void PupilTest::TearDown() {
    // What the game said last, to see where a failed playthrough stood.
    if (HasFailure()) {
        const auto lines = LogLines();
        // Starts 80 lines before the end: 200 lines start at 120, while 30 lines start at 0. The
        // comparison comes first because the size is unsigned and 30 - 80 would wrap to a huge
        // number.
        const std::size_t from = lines.size() > 80 ? lines.size() - 80 : 0;
        std::string text;
        for (std::size_t i = from; i < lines.size(); ++i)
            text += "  [" + std::string(platform::LogLevelName(lines[i].level)) + "] " +
                    lines[i].message.substr(0, 200) + "\n";
        std::printf("The game's last log lines:\n%s", text.c_str());
    }
    EngineTest::TearDown(); // the engine goes first: its statement posts end with it
    platform::SetConnectTo({});
    platform::SetStoryFactory(nullptr);
    LrsAccountQuery::storePort = LrsAccountQuery::DEFAULT_STORE_PORT;
    LrsAccountQuery::timeoutMs = LrsAccountQuery::DEFAULT_TIMEOUT_MS;
    BuildSettings::Forget();
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so each server may never have
    // been created.
    if (modules_)
        modules_->Stop();
    if (rooms_)
        rooms_->Stop();
    if (store_)
        store_->Stop();
    ResetProgramState();
}

// ---- The device ------------------------------------------------------------------------------------------------

void PupilTest::SignedInDevice(int localeIndex) {
    // Writes what a finished setup and login would leave behind. EpisodesTest calls it before
    // loading UIScene, so the scene finds the values in place. There the locale index runs from 0
    // to 3: English, Dutch, Greek, Italian.
    prefs().SetInt(PreferenceKeys::CONNECTION, 1);
    prefs().SetString(PreferenceKeys::COMPLETE_URL, "http://127.0.0.1");
    prefs().SetString(PreferenceKeys::XAPI_USER, LRS_USER);
    prefs().SetString(PreferenceKeys::XAPI_KEY, LRS_KEY);
    prefs().SetString(PreferenceKeys::USERNAME, PUPIL);
    prefs().SetInt(PreferenceKeys::LOCALE_KEY, localeIndex);
}

// Every screen is waited for before it is used, and the message of a failed wait names the step
// that did not come. A failing ASSERT leaves only this function; the caller carries on unless it
// checks HasFatalFailure.
void PupilTest::FirstStart() {
    ASSERT_TRUE(LoadScene("UIScene"));
    // The server setup: the address of the store, then the test against it.
    ASSERT_TRUE(WaitTappable("Canvas/SetupPanel/Octet1", 10)) << "the server setup";
    const char* octets[] = {"127", "0", "0", "1"};
    for (int i = 0; i < 4; ++i) {
        const std::string field = "Canvas/SetupPanel/Octet" + std::to_string(i + 1);
        TapWhenTappable(field);
        Type(field, octets[i]);
    }
    TapOnScreen("Canvas/SetupPanel/Connect");
    ASSERT_TRUE(WaitTappable("Canvas/LoginPanel/LoginButton", 10))
        << "the login after the setup; setup says '" << TextOf("Canvas/SetupPanel/Status") << "'";
    // The login.
    TapWhenTappable("Canvas/LoginPanel/User");
    Type("Canvas/LoginPanel/User", PUPIL);
    TapWhenTappable("Canvas/LoginPanel/Password");
    Type("Canvas/LoginPanel/Password", PASSWORD);
    TapOnScreen("Canvas/LoginPanel/LoginButton");
    ASSERT_TRUE(WaitTappable("Canvas/NamePanel/Done", 10))
        << "the questionnaire after the login; login says '" << TextOf("Canvas/LoginPanel/Warning") << "'";
    // The player name on the panel's own keyboard.
    for (char c : std::string(PLAYER_NAME))
        TapWhenTappable(std::string("Canvas/NamePanel/Key") + c);
    // Each character was tapped as the object named Key plus that character, so PLAYER_NAME may
    // hold only characters that have such a key. A missed tap shows up here as a shorter name.
    EXPECT_EQ(TextOf("Canvas/NamePanel/NameText"), PLAYER_NAME);
    TapOnScreen("Canvas/NamePanel/Done");
    // The date of birth: a day of the calendar's month.
    ASSERT_TRUE(WaitTappable("Canvas/BirthPanel/Done", 10)) << "the date of birth after the name";
    std::string day;
    for (int week = 1; week < 5 && day.empty(); ++week)
        for (int d = 0; d < 7 && day.empty(); ++d) {
            // Looks through Week1 to Week4, Day0 to Day6, 28 cells at most, and keeps the first
            // that takes a tap, so the test depends on no particular month.
            const std::string cell = "Canvas/BirthPanel/Week" + std::to_string(week) + "/Day" + std::to_string(d);
            if (IsTappable(cell))
                day = cell;
        }
    ASSERT_FALSE(day.empty()) << "no day of the calendar can be tapped";
    TapOnScreen(day);
    TapWhenTappable("Canvas/BirthPanel/Done");
    ASSERT_TRUE(WaitTappable("Canvas/SexPanel/Answer0", 10)) << "the sex question after the date of birth";
    TapOnScreen("Canvas/SexPanel/Answer0");
    ASSERT_TRUE(WaitTappable("Canvas/EthnicityPanel/Choice0", 10)) << "the ethnicity question after the sex";
    TapOnScreen("Canvas/EthnicityPanel/Choice0");
    // The avatar: one change of hair, then confirmed.
    ASSERT_TRUE(WaitTappable("Canvas/AvatarPanel/Confirm", 10)) << "the avatar after the questionnaire";
    TapWhenTappable("Canvas/AvatarPanel/HairRight");
    TapOnScreen("Canvas/AvatarPanel/Confirm");
    ASSERT_TRUE(WaitTappable("Canvas/StartingPanel/Story", 10)) << "the start panel after the avatar";
}

std::string PupilTest::ShownPanels() {
    std::string out;
    // A std::function, because the lambda calls itself. An inactive object cuts off everything
    // below it. Roots have depth 0 and are not listed themselves; Canvas/World/Hall/Pan has depth
    // 3 and is the deepest level looked at.
    std::function<void(const platform::GameObject&, int)> visit = [&](const platform::GameObject& o, int depth) {
        if (!o.activeInHierarchy())
            return;
        if (depth > 0 && (o.panel() != nullptr || o.animator() != nullptr))
            out += (out.empty() ? "" : ", ") + o.Path() +
                   (o.animator() ? " [" + o.animator()->currentState() + "]" : std::string());
        if (depth < 3)
            for (auto& child : o.children())
                visit(*child, depth + 1);
    };
    for (auto& root : engine().scene().roots)
        visit(*root, 0);
    return out;
}

// ---- Seeing ----------------------------------------------------------------------------------------------------

bool PupilTest::WaitShown(const std::string& path, double seconds) {
    return StepUntil([&] { return Exists(path) && IsShown(path); }, seconds);
}

bool PupilTest::WaitTappable(const std::string& path, double seconds) {
    return StepUntil([&] { return IsTappable(path); }, seconds);
}

bool PupilTest::WaitHidden(const std::string& path, double seconds) {
    // An object that does not exist counts as hidden, so a scene change also ends the wait. A
    // misspelt path succeeds at once for the same reason.
    return StepUntil([&] { return !Exists(path) || !IsShown(path); }, seconds);
}

std::string PupilTest::FirstTappable(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        if (IsTappable(path))
            return path;
    return {};
}

// The failure is not fatal and nothing is returned: the caller goes on and notices only through
// its own later checks.
void PupilTest::TapWhenTappable(const std::string& path, double seconds) {
    if (!WaitTappable(path, seconds)) {
        std::string reached = "nothing";
        // When something else lies over the control, the message names the object that would take
        // the tap, which tells a covered control from a hidden one.
        if (Exists(path) && IsShown(path))
            if (platform::GameObject* hit = HitAtCentreOf(path))
                reached = "'" + hit->Path() + "'";
        ADD_FAILURE() << "'" << path << "' cannot be tapped after " << seconds << " s"
                      << (Exists(path) && IsShown(path) ? " (it is shown, but a tap at it reaches " + reached + ")"
                                                        : std::string(" (it is not shown)"));
        return;
    }
    TapOnScreen(path);
}

void PupilTest::PressContinue() {
    // Without a press there is nothing to release. Otherwise the finger stays down for three
    // steps, so press, hold and release fall in different steps of the engine.
    if (!PressOnScreen(CONTINUE))
        return;
    Step(3);
    ReleaseOnScreen();
    Step();
}

// ---- The story scene -------------------------------------------------------------------------------------------

PupilTest::DialogueSeen PupilTest::PlayDialogue(int choice, double maxSeconds) {
    DialogueSeen seen;
    // The limit runs on the engine's clock, not the machine's. It is checked only between rounds,
    // so the waits inside a round can go a little past it.
    const std::int64_t end = engine().clock().ticks + platform::SecondsToTicks(maxSeconds);
    while (engine().clock().ticks < end) {
        if (!Exists(DIALOGUE) || !IsShown(DIALOGUE)) {
            seen.ended = true;
            return seen;
        }
        bool acted = false;
        // Questions are looked at before the continue button, and one round answers at most one
        // panel. After an answer the loop starts over, since the dialogue may have closed
        // meanwhile.
        for (const char* panel : {TEXT_CHOICES, PICTURE_CHOICES}) {
            if (acted || !IsShown(panel))
                continue;
            std::vector<std::string> offered;
            for (int i = 0; i < 5; ++i) {
                const std::string slot = std::string(panel) + "/Choice" + std::to_string(i);
                if (Exists(slot) && IsShown(slot))
                    offered.push_back(slot);
            }
            if (offered.empty())
                continue;
            // The choice counts among the slots shown and is capped at the last: with two offered,
            // choice 3 becomes min(3, 1) = 1, the second answer. EpisodesTest passes the locale
            // index here, so this cap lets every language answer every question.
            const std::string& pick = offered[std::min<std::size_t>(choice, offered.size() - 1)];
            // The panel slides up: the choice can be tapped once it is where it is drawn.
            if (!WaitTappable(pick, 3)) {
                ADD_FAILURE() << "a question's choice cannot be tapped: " << pick << " (panel state " << StateOf(panel)
                              << ")";
                return seen;
            }
            TapOnScreen(pick);
            // Wrapped in std::string so that the texts are compared and not the pointers; the
            // result selects which counter goes up.
            ++(std::string(panel) == TEXT_CHOICES ? seen.textQuestions : seen.pictureQuestions);
            acted = true;
            // The answer closes the panel; until then its choices take no tap.
            if (!WaitHidden(panel, 5)) {
                ADD_FAILURE() << "the choice panel " << panel << " stays up after the answer " << pick;
                return seen;
            }
        }
        if (acted)
            continue;
        if (IsTappable(CONTINUE)) {
            PressContinue();
            ++seen.presses;
            continue;
        }
        // Nothing takes a tap at this moment, so one step of the engine passes before looking
        // again.
        Step();
    }
    ADD_FAILURE() << "the dialogue did not end within " << maxSeconds << " s; shown: continue "
                  << (IsShown(CONTINUE) ? "yes" : "no") << ", text choices " << (IsShown(TEXT_CHOICES) ? "yes" : "no")
                  << ", picture choices " << (IsShown(PICTURE_CHOICES) ? "yes" : "no") << ", line '"
                  << TextOf("Canvas/DialoguePanel/Text") << "'";
    return seen;
}

std::string PupilTest::CurrentArea() {
    for (const Area& area : AREAS)
        if (IsShown(area.panel))
            return area.word;
    return {};
}

std::string PupilTest::AreaLabelShown() {
    std::string shown;
    for (const Area& area : AREAS)
        if (Exists(area.label) && IsShown(area.label))
            shown += (shown.empty() ? "" : "+") + std::string(area.word);
    // Two labels at once give a joined word such as hall+math, so a comparison with a single area
    // also fails when the old label stays up. No label gives an empty string.
    return shown;
}

void PupilTest::GoTo(const std::string& target) {
    // Every route leads through the Hall: from math to main the pupil taps ToHall in the math
    // class first, then the door ToMainClass. If no area is shown, nothing is tapped and the wait
    // for the Hall decides.
    const std::string from = CurrentArea();
    if (from == target)
        return;
    if (from != "hall") {
        for (const Area& a : AREAS)
            if (from == a.word)
                TapWhenTappable(std::string(a.panel) + "/ToHall");
        ASSERT_TRUE(StepUntil([&] { return CurrentArea() == "hall"; }, 5)) << "back to the Hall from " << from;
        Advance(0.5);
    }
    if (target == "hall")
        return;
    const Area* to = nullptr;
    for (const Area& a : AREAS)
        if (target == a.word)
            to = &a;
    // A target word that is not in AREAS stops here, before its door is read.
    ASSERT_NE(to, nullptr) << target;
    // The doors are on the Hall's right half: pan there first.
    if (!IsTappable(to->door)) {
        TapWhenTappable("Canvas/World/Hall/GoRight");
        ASSERT_TRUE(WaitTappable(to->door, 5)) << to->door << " after panning right";
    }
    // A tap while the pan still runs is not taken (the input lock); the pupil taps again. The label must stay with
    // the area the pupil is in.
    for (int attempt = 0; attempt < 4 && CurrentArea() != target; ++attempt) {
        if (!WaitTappable(to->door, 5))
            break;
        TapOnScreen(to->door);
        if (StepUntil([&] { return CurrentArea() == target; }, 2))
            break;
        EXPECT_EQ(AreaLabelShown(), "hall") << "the label after a tap on " << to->door << " that did not move";
    }
    ASSERT_EQ(CurrentArea(), target) << "into " << target;
    Advance(0.5);
}

PupilTest::DialogueSeen PupilTest::TalkTo(const std::string& characterPath, int choice) {
    // In the Hall the character may be on the half out of sight: the pupil pans to it.
    if (characterPath.rfind("Canvas/World/Hall/Pan/", 0) == 0 && !WaitTappable(characterPath, 2))
        for (const char* arrow : {"Canvas/World/Hall/GoLeft", "Canvas/World/Hall/GoRight"})
            if (IsTappable(arrow)) {
                // The left arrow is tried first, then the right one; an arrow that takes no tap is
                // passed over. If neither brings the character into view, the tap below reports
                // it.
                TapOnScreen(arrow);
                if (WaitTappable(characterPath, 3))
                    break;
            }
    // A tap while the pan still runs is not taken (the input lock): the pupil taps again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        TapWhenTappable(characterPath, 10);
        if (WaitShown(DIALOGUE, 2))
            break;
    }
    if (!IsShown(DIALOGUE)) {
        ADD_FAILURE() << "tapping " << characterPath << " opened no dialogue";
        return {};
    }
    return PlayDialogue(choice);
}

// ---- The store -------------------------------------------------------------------------------------------------

int PupilTest::StatementsWithVerb(const std::string& verbId) {
    server::lrs::StatementFilter filter;
    filter.verbId = verbId;
    // Asks the store object directly, without a request over the network. The game's statements
    // can arrive later than the action that caused them, so EpisodesTest notes the count before
    // the last story and waits for it to grow.
    return static_cast<int>(store_->Store()->Query(filter).statements.size());
}
