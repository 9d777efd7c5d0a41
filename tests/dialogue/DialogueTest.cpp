#include "tests/dialogue/DialogueTest.h"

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
  {"path": "Canvas/Animation/DropTheBook"},
  {"path": "Canvas/Animation/LeaveClass"},
  {"path": "Canvas/Animation/KidSittingAlone"},
  {"path": "Canvas/Animation/Football"},
  {"path": "Canvas/Animation/Argument"},
  {"path": "Canvas/Animation/ForeignChild"},
  {"path": "Canvas/Animation/TraditionalClothing"},
  {"path": "Canvas/Animation/WitchAppears"},
  {"path": "Canvas/Animation/Leader"},
  {"path": "Canvas/Animation/ThrowBooks"},
  {"path": "Canvas/Animation/Food"},
  {"path": "Canvas/Animation/Lunch"},
  {"path": "Canvas/Animation/WhereDoYouGo"},
  {"path": "Canvas/Animation/WitchWin"},
  {"path": "Canvas/Fade", "active": false, "animator": {"states": {"default": 0, "ClosePanel": 1}}})";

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
  {"object": "Canvas/Dialog/Continue", "type": "ContinueButton"})";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

void DialogueTest::SetUp() {
    EngineTest::SetUp();
    InputLock::IsSomethingActive = false;
    GlobalVar::checkIfLogIn = true;
    ModCodeHolder::isDialogueActive = false;
    ModCodeHolder::startAgain = false;
    ModCodeHolder::modCode.reset();
}

void DialogueTest::TearDown() {
    EngineTest::TearDown();
    InputLock::IsSomethingActive = false;
    GlobalVar::checkIfLogIn = true;
    ModCodeHolder::isDialogueActive = false;
    ModCodeHolder::startAgain = false;
    ModCodeHolder::modCode.reset();
}

platform::EngineOptions DialogueTest::Options() {
    platform::EngineOptions options = EngineTest::Options();
    options.assetsPath = SourceDir() + "/tests/fixtures/dialogue";
    return options;
}

std::string DialogueTest::SceneText(std::string_view extraComponents, std::string_view extraObjects) {
    return std::string(R"({"objects": [)") + OBJECTS + std::string(extraObjects) + R"(], "components": [)" + MANAGER +
           std::string(extraComponents) + "]}";
}

void DialogueTest::LoadDialogueScene(std::string_view extraComponents, std::string_view extraObjects) {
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
    EXPECT_FALSE(text.empty()) << "no story " << path;
    return {path, text};
}

platform::StoryAsset DialogueTest::StoryText(std::string text) {
    return {"script", std::move(text)};
}

void DialogueTest::Open(const platform::StoryAsset& story) {
    InputLock::IsSomethingActive = true; // as the triggers take it
    manager().EnterDialogMode(story);
}

void DialogueTest::OpenAndType(const platform::StoryAsset& story) {
    Open(story);
    EXPECT_TRUE(StepUntil([] { return !InputLock::IsSomethingActive; }, 5)) << "the panel did not open";
    FinishTyping();
}

void DialogueTest::PressContinue() {
    PointerDown(CONTINUE);
    Step();
    // The control may have been hidden under the finger meanwhile (the dialogue closed).
    engine().PointerUp(Object(CONTINUE));
}

void DialogueTest::FinishTyping() {
    EXPECT_TRUE(StepUntil([this] { return manager().canContinueToNextLine && manager().dialogIsPlaying; }, 30))
        << "the line was not typed to its end";
}

std::string DialogueTest::Line() {
    std::string text = TextOf("Canvas/Dialog/Text");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}
