/*
 * Builds a headless dialogue scene from three JSON fragments and drives it as a player would.
 * SetUp fixes the settings, the clock and the program-wide flags first, and a test then loads the
 * scene, opens a story and steps frames until the manager's flags say that a line is typed. The
 * waiting helpers share InputLock::IsSomethingActive and the manager's canContinueToNextLine and
 * dialogIsPlaying, so the order of their waits matters. The last functions collect the statements
 * from the log and build the exact text they are compared with.
 */
#include "tests/dialogue/DialogueTest.h"

#include "platform/Settings.h"
#include "platform/WallClock.h"
#include "platform/ink/InkStoryRuntime.h"
#include "profile/GlobalVar.h"
#include "profile/InputLock.h"
#include "rooms/ModCodeHolder.h"

#include <fstream>
#include <sstream>

namespace {

// Animation lengths of the scene, in seconds.
const char* OBJECTS = R"(
  {"path": "Canvas"},
  {"path": "Canvas/Main"},
  {"path": "Canvas/Hall"},
  {"path": "Canvas/Hall/Bubble1"},
  {"path": "Canvas/Hall/Bubble2"},
  {"path": "Canvas/Options", "button": {}},
  {"path": "Canvas/Blur", "animator": {"states": {"default": 0, "Appear": 0.3, "Dissappear": 0.3}}},
  {"path": "Canvas/Dialog", "animator": {"states": {"default": 0, "Up": 0.5, "Down": 0.5}}},
  {"path": "Canvas/Dialog/Text", "text": {}},
  {"path": "Canvas/Dialog/Speaker", "text": {}},
  {"path": "Canvas/Dialog/Continue", "button": {}},
  {"path": "Canvas/Dialog/SpeakerPortrait", "animator": {"states": {"Default": 0, "Giggle": 0.6}}},
  {"path": "Canvas/Dialog/SpeakerPortrait/Image", "image": {}, "animator": {"states": {
      "default": 0, "bella_happy": 1, "robert_half_sad": 1, "robert_half_neutral": 1, "tom_neutral": 1}}},
  {"path": "Canvas/Dialog/ListenerPortrait", "animator": {"states": {"Default": 0, "Giggle": 0.6}}},
  {"path": "Canvas/Dialog/ListenerPortrait/Image", "image": {}, "animator": {"states": {
      "default": 0, "bella_happy": 1, "tom_neutral": 1, "characterName_happy": 1}}},
  {"path": "Canvas/TextChoices", "animator": {"states": {"default": 0, "Up": 0.2, "Down": 0.25}}},
  {"path": "Canvas/TextChoices/Choice0", "button": {}},
  {"path": "Canvas/TextChoices/Choice0/Label", "text": {}},
  {"path": "Canvas/TextChoices/Choice1", "button": {}},
  {"path": "Canvas/TextChoices/Choice1/Label", "text": {}},
  {"path": "Canvas/TextChoices/Choice2", "button": {}},
  {"path": "Canvas/TextChoices/Choice2/Label", "text": {}},
  {"path": "Canvas/TextChoices/Choice3", "button": {}},
  {"path": "Canvas/TextChoices/Choice3/Label", "text": {}},
  {"path": "Canvas/ImageChoices", "animator": {"states": {"default": 0, "Up": 0.2, "Down": 0.25}}},
  {"path": "Canvas/ImageChoices/Choice0", "button": {}, "text": {}},
  {"path": "Canvas/ImageChoices/Choice0/Picture", "image": {}},
  {"path": "Canvas/ImageChoices/Choice1", "button": {}, "text": {}},
  {"path": "Canvas/ImageChoices/Choice1/Picture", "image": {}},
  {"path": "Canvas/Animation", "animator": {"states": {"default": 0, "DropTheBook": 3, "LeaveClass": 3,
      "Kid_left_alone": 5, "football": 10, "argument": 9, "Foreign": 4, "traditional_clothing": 4,
      "Witch_Intro": 17, "Leader": 5, "Throw_Books": 5, "Food": 4, "Lunch": 5, "WherDoYouGo": 5, "witch_win": 11}}},
  {"path": "Canvas/Animation/DropTheBook", "active": false},
  {"path": "Canvas/Animation/LeaveClass", "active": false},
  {"path": "Canvas/Animation/KidSittingAlone", "active": false},
  {"path": "Canvas/Animation/Football", "active": false},
  {"path": "Canvas/Animation/Argument", "active": false},
  {"path": "Canvas/Animation/ForeignChild", "active": false},
  {"path": "Canvas/Animation/TraditionalClothing", "active": false},
  {"path": "Canvas/Animation/WitchAppears", "active": false},
  {"path": "Canvas/Animation/Leader", "active": false},
  {"path": "Canvas/Animation/ThrowBooks", "active": false},
  {"path": "Canvas/Animation/Food", "active": false},
  {"path": "Canvas/Animation/Lunch", "active": false},
  {"path": "Canvas/Animation/WhereDoYouGo", "active": false},
  {"path": "Canvas/Animation/WitchWin", "active": false},
  {"path": "Canvas/Fade", "active": false, "animator": {"states": {"default": 0, "ClosePanel": 1}}})";

// The field values are object paths from OBJECTS or asset paths, so renaming an object means
// changing it in both fragments and in BINDINGS. The order of "choices" and "choicesWithImages"
// has to agree with the click arguments below: Choice2 is element 2 of the list and its binding
// passes 2. Like the other fragments, this one ends without a comma, so entries can be appended to
// it.
const char* MANAGER = R"(
  {"object": "Canvas", "type": "DialogManager", "fields": {
    "typingSpeed": 0.04,
    "UIdialogPanel": "Canvas/Dialog", "dialogText": "Canvas/Dialog/Text", "speakerText": "Canvas/Dialog/Speaker",
    "speakerPortraitPanel": "Canvas/Dialog/SpeakerPortrait", "listenerPortraitPanel": "Canvas/Dialog/ListenerPortrait",
    "dialogChoicesTextPanel": "Canvas/TextChoices",
    "choices": ["Canvas/TextChoices/Choice0", "Canvas/TextChoices/Choice1", "Canvas/TextChoices/Choice2",
                "Canvas/TextChoices/Choice3"],
    "dialogChoicesImagePanel": "Canvas/ImageChoices",
    "choicesWithImages": ["Canvas/ImageChoices/Choice0", "Canvas/ImageChoices/Choice1"],
    "ImagesOfChoices": ["Canvas/ImageChoices/Choice0/Picture", "Canvas/ImageChoices/Choice1/Picture"],
    "UIpanels": ["Canvas/Hall"], "optionButton": "Canvas/Options", "blurPanel": "Canvas/Blur",
    "speechBubles": ["Canvas/Hall/Bubble1", "Canvas/Hall/Bubble2"], "continueButton": "Canvas/Dialog/Continue",
    "dialogAnimator": "Canvas/Dialog", "choicesAnimator": "Canvas/TextChoices",
    "choicesWithImagesAnimator": "Canvas/ImageChoices",
    "listenerPortraitAnimator": "Canvas/Dialog/ListenerPortrait",
    "speakerPortraitAnimator": "Canvas/Dialog/SpeakerPortrait",
    "listenerImageAnimator": "Canvas/Dialog/ListenerPortrait/Image",
    "speakerImageAnimator": "Canvas/Dialog/SpeakerPortrait/Image",
    "blurAnimator": "Canvas/Blur", "fadeAnimator": "Canvas/Fade", "animationAnimator": "Canvas/Animation",
    "fadePanel": "Canvas/Fade", "mainPanel": "Canvas/Main", "animationPanel": "Canvas/Animation",
    "dropTheBookPanel": "Canvas/Animation/DropTheBook", "leaveClassPanel": "Canvas/Animation/LeaveClass",
    "kidSittingAlonePanel": "Canvas/Animation/KidSittingAlone", "footballPanel": "Canvas/Animation/Football",
    "argumentPanel": "Canvas/Animation/Argument", "foreignChildPanel": "Canvas/Animation/ForeignChild",
    "traditionalClothingPanel": "Canvas/Animation/TraditionalClothing",
    "whichAppearsPanel": "Canvas/Animation/WitchAppears", "leaderPanel": "Canvas/Animation/Leader",
    "throwBooksPanel": "Canvas/Animation/ThrowBooks", "foodPanel": "Canvas/Animation/Food",
    "lunchPanel": "Canvas/Animation/Lunch", "whereDoYouGoPanel": "Canvas/Animation/WhereDoYouGo",
    "witchWinPanel": "Canvas/Animation/WitchWin",
    "loadGlobalsJSON": "stories/globals.json",
    "Embarrassed": "images/choices/Embarrassed.svg", "Happy": "images/choices/Happy.svg",
    "Sad": "images/choices/Sad.svg", "a_lot": "images/choices/a_lot.svg"}},
  {"object": "Canvas/Dialog/Continue", "type": "ContinueButton"},
  {"object": "Canvas", "type": "XAPIManager"})";

// Each choice slot passes its own position.
const char* BINDINGS = R"(
  {"object": "Canvas/TextChoices/Choice0", "event": "click", "target": "Canvas", "component": "DialogManager",
   "operation": "MakeChoice", "argument": 0},
  {"object": "Canvas/TextChoices/Choice1", "event": "click", "target": "Canvas", "component": "DialogManager",
   "operation": "MakeChoice", "argument": 1},
  {"object": "Canvas/TextChoices/Choice2", "event": "click", "target": "Canvas", "component": "DialogManager",
   "operation": "MakeChoice", "argument": 2},
  {"object": "Canvas/TextChoices/Choice3", "event": "click", "target": "Canvas", "component": "DialogManager",
   "operation": "MakeChoice", "argument": 3},
  {"object": "Canvas/ImageChoices/Choice0", "event": "click", "target": "Canvas", "component": "DialogManager",
   "operation": "MakeChoice", "argument": 0},
  {"object": "Canvas/ImageChoices/Choice1", "event": "click", "target": "Canvas", "component": "DialogManager",
   "operation": "MakeChoice", "argument": 1})";

// Gives an empty string when the file cannot be opened, with no error of its own; Story turns that
// into a test failure. Binary mode keeps the line ends as they are in the file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The base fixture goes first because engine() is used further down. No scene is loaded here: a
// test calls LoadDialogueScene afterwards, so the scene's components start with these settings,
// this clock and these flags already in place.
void DialogueTest::SetUp() {
    EngineTest::SetUp();
    platform::ink::InstallInkStoryRuntime();
    platform::Settings::Current().Clear();
    platform::Settings::Current().Set(platform::SETTING_LARKMOOR_LINK, BASE);
    platform::Settings::Current().Set(platform::SETTING_PLAYER_MAIL_DOMAIN, DOMAIN);
    // The time stands still at NOW however many frames a test steps, which is what lets
    // PlainStatement end in a fixed timestamp.
    platform::SetUnixTimeSource([] { return NOW; });
    GlobalVar::loginTimestamp.clear();
    engine().deviceModel = "Pixel 7";
    InputLock::IsSomethingActive = false;
    // This flag starts as true, unlike the other flags here, and TearDown puts it back to true as
    // well.
    GlobalVar::checkIfLogIn = true;
    ModCodeHolder::isDialogueActive = false;
    ModCodeHolder::startAgain = false;
    ModCodeHolder::modCode.reset();
}

// The settings, the time source and the flags are static and outlive the engine, so they are put
// back here to keep one test's values out of the next fixture's tests. The engine is taken down
// first, while the values its objects ran with are still set.
void DialogueTest::TearDown() {
    EngineTest::TearDown();
    platform::Settings::Current().Clear();
    platform::SetUnixTimeSource(nullptr);
    InputLock::IsSomethingActive = false;
    GlobalVar::checkIfLogIn = true;
    ModCodeHolder::isDialogueActive = false;
    ModCodeHolder::startAgain = false;
    ModCodeHolder::modCode.reset();
}

// Only the assets folder differs from the base options. Story spells out the same folder by hand,
// so the two have to be moved together.
platform::EngineOptions DialogueTest::Options() {
    platform::EngineOptions options = EngineTest::Options();
    options.assetsPath = SourceDir() + "/tests/fixtures/dialogue";
    return options;
}

// Both extras are pasted directly behind a fragment that ends without a comma, so a non-empty one
// has to begin with a comma. The components come first in the parameters although the objects come
// first in the text.
std::string DialogueTest::SceneText(std::string_view extraComponents, std::string_view extraObjects) {
    return std::string(R"({"objects": [)") + OBJECTS + std::string(extraObjects) + R"(], "components": [)" + MANAGER +
           std::string(extraComponents) + R"(], "bindings": [)" + BINDINGS + "]}";
}

void DialogueTest::LoadDialogueScene(std::string_view extraComponents, std::string_view extraObjects) {
    // A failed ASSERT leaves only this function: the frame below is skipped, but the calling test
    // goes on unless it checks for the failure itself.
    ASSERT_TRUE(LoadSceneText(SceneText(extraComponents, extraObjects)));
    Step(); // before the first frame
}

DialogManager& DialogueTest::manager() {
    DialogManager* found = DialogManager::instance;
    if (found == nullptr) {
        ADD_FAILURE() << "no DialogManager";
        static DialogManager none;
        return none;
    }
    return *found;
}

platform::StoryAsset DialogueTest::Story(const std::string& path) {
    std::string text = ReadFile(SourceDir() + "/tests/fixtures/dialogue/" + path);
    // A missing file fails the test but does not stop it: the asset is still returned, with its
    // path and an empty text.
    EXPECT_FALSE(text.empty()) << "no story " << path;
    return {path, text};
}

platform::StoryAsset DialogueTest::StoryText(std::string text) {
    return {"script", std::move(text)};
}

// The lock is taken before the dialogue is entered because OpenAndType recognises the opened panel
// by the lock's release. SetUp leaves the lock free, so a wait that began without taking it could
// end before the panel had opened.
void DialogueTest::Open(const platform::StoryAsset& story) {
    InputLock::IsSomethingActive = true; // as the triggers take it
    manager().EnterDialogMode(story);
}

void DialogueTest::OpenAndType(const platform::StoryAsset& story) {
    Open(story);
    EXPECT_TRUE(StepUntil([] { return !InputLock::IsSomethingActive; }, 5)) << "the panel did not open";
    FinishTyping();
}

// The frame between the two pointer calls is the one in which the control is held down. Whatever
// that frame sets off has happened by the time this returns, so a caller can look at
// dialogIsPlaying straight away.
void DialogueTest::PressContinue() {
    PointerDown(CONTINUE);
    Step();
    // The control may have been hidden under the finger meanwhile (the dialogue closed).
    engine().PointerUp(Object(CONTINUE));
}

void DialogueTest::FinishTyping() {
    // Both flags are needed: a finished line counts only while the dialogue is still playing.
    // Calling this after the dialogue has closed therefore uses up the whole wait and fails.
    EXPECT_TRUE(StepUntil([this] { return manager().canContinueToNextLine && manager().dialogIsPlaying; }, 30))
        << "the line was not typed to its end";
}

void DialogueTest::WaitForNextLine() {
    // After a choice the flag can still be true from the line before. Waiting for it to drop first
    // keeps FinishTyping from returning at once on the old text.
    EXPECT_TRUE(StepUntil([this] { return !manager().canContinueToNextLine; }, 5)) << "no next line started";
    FinishTyping();
}

std::string DialogueTest::Line() {
    std::string text = TextOf("Canvas/Dialog/Text");
    // Only the end is trimmed, and the loop takes off several line ends or a "\r\n" pair; line
    // breaks inside the text stay.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// A statement is recognised by its frame in the log: two rules of 76 dashes, the message, two more
// rules. The window is five lines wide, so i starts at 2 and a log of fewer than five lines gives
// an empty result. The middle line must not be a rule itself, or five rules in a row would count
// as a statement.
std::vector<std::string> DialogueTest::Statements() const {
    const std::string rule(76, '-');
    std::vector<std::string> statements;
    const auto lines = LogLines();
    for (std::size_t i = 2; i + 2 < lines.size(); ++i)
        if (lines[i - 2].message == rule && lines[i - 1].message == rule && lines[i + 1].message == rule &&
            lines[i + 2].message == rule && lines[i].message != rule)
            statements.push_back(lines[i].message);
    return statements;
}

// The uneven spacing belongs to the expected text and must not be tidied. The extensions are
// appended inside the open "extensions" object, so a non-empty string has to begin with a comma.
// The closing "}}," ends the extensions and the context and leads on to the result. "Pixel 7" is
// the device model from SetUp.
std::string DialogueTest::Context(bool scenario, const std::string& extensions) {
    std::string text =
        R"("context":{"language" : "en-us","extensions" : {"https://larkmoor.example/student":"mariaa", )"
        R"("https://larkmoor.example/session":"_0", "https://larkmoor.example/device_info":"Pixel 7")";
    if (scenario)
        text += R"(,"https://larkmoor.example/scenario":2,"https://larkmoor.example/level":1)";
    return text + extensions + "}},";
}

// The verb's id is used whole, while objId is only the part behind the base address. The
// addresses, the mail domain and the timestamp are written out here instead of taken from BASE,
// DOMAIN and NOW, so a change to one of those constants has to be repeated in these literals. The
// two actors also differ in their spacing, which an exact comparison notices.
std::string DialogueTest::PlainStatement(bool game, bool scenario, const std::string& verb, const std::string& verbId,
                                         const std::string& obj, const std::string& objId,
                                         const std::string& extensions) {
    std::string actor =
        game ? R"("actor":{"objectType":"Agent", "name":"game","mbox":"mailto:game@pupils.example"},)"
             : R"("actor":{"objectType":"Agent", "name":"mariaa", "mbox":"mailto:mariaa@pupils.example"},)";
    return "{" + actor + R"("verb":{"id":")" + verbId + R"(", "display":{"en-US":")" + verb + R"("}},)" +
           R"("object":{"id":"https://larkmoor.example/)" + objId + R"(","definition": {"name": {"en-US":")" + obj +
           R"("}}},)" + Context(scenario, extensions) +
           R"("result":{"success":true},"timestamp":"2025-12-23T23:30:05Z"})";
}
