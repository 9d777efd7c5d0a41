// DialogManager: registration, lifecycle and the dialogue flow (open, type, advance, close).
// Tags: DialogManagerTags.cpp; choices: DialogManagerChoices.cpp; cut-scenes: DialogManagerAnimations.cpp.
#include "dialogue/DialogManager.h"

#include "dialogue/ContinueButton.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Visuals.h"
#include "platform/ink/InkStoryRuntime.h"
#include "profile/GlobalVar.h"
#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"
#include "rooms/ModCodeHolder.h"
#include "world/EpisodeProgress.h"

namespace {

// The ink runtime is the game's story runtime (tests may install another factory later).
const bool inkInstalled = (platform::ink::InstallInkStoryRuntime(), true);

void Show(platform::GameObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

void Play(platform::Animator* animator, const std::string& state) {
    if (animator != nullptr)
        animator->Play(state);
}

// The animation wait on a scene animator that may be missing (then one frame).
platform::WaitSeconds WaitFor(const platform::Animator* animator) {
    if (animator == nullptr)
        return platform::WaitSeconds(0);
    return platform::WaitForAnimation(*animator);
}

void SetText(platform::Text* label, std::string text) {
    if (label != nullptr)
        label->text = std::move(text);
}

platform::Text* FirstLabel(platform::GameObject* object) {
    if (object == nullptr)
        return nullptr;
    if (object->text() != nullptr)
        return object->text();
    for (const auto& child : object->children())
        if (platform::Text* found = FirstLabel(child.get()))
            return found;
    return nullptr;
}

// Length in bytes of the UTF-8 sequence that starts with this byte (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xC0 && lead < 0xE0)
        return 2;
    return 1;
}

} // namespace

static const platform::ComponentRegistration<DialogManager> registration("DialogManager", [](auto& type) {
    type.Field("typingSpeed", &DialogManager::typingSpeed);
    type.Field("UIdialogPanel", &DialogManager::UIdialogPanel);
    type.Field("dialogText", &DialogManager::dialogText);
    type.Field("speakerText", &DialogManager::speakerText);
    type.Field("speakerPortraitPanel", &DialogManager::speakerPortraitPanel);
    type.Field("listenerPortraitPanel", &DialogManager::listenerPortraitPanel);
    type.Field("dialogChoicesTextPanel", &DialogManager::dialogChoicesTextPanel);
    type.Field("choices", &DialogManager::choices);
    type.Field("dialogChoicesImagePanel", &DialogManager::dialogChoicesImagePanel);
    type.Field("choicesWithImages", &DialogManager::choicesWithImages);
    type.Field("ImagesOfChoices", &DialogManager::ImagesOfChoices);
    type.Field("UIpanels", &DialogManager::UIpanels);
    type.Field("optionButton", &DialogManager::optionButton);
    type.Field("blurPanel", &DialogManager::blurPanel);
    type.Field("speechBubles", &DialogManager::speechBubles);
    type.Field("continueButton", &DialogManager::continueButton);
    type.Field("dialogAnimator", &DialogManager::dialogAnimator);
    type.Field("choicesAnimator", &DialogManager::choicesAnimator);
    type.Field("choicesWithImagesAnimator", &DialogManager::choicesWithImagesAnimator);
    type.Field("listenerPortraitAnimator", &DialogManager::listenerPortraitAnimator);
    type.Field("speakerPortraitAnimator", &DialogManager::speakerPortraitAnimator);
    type.Field("listenerImageAnimator", &DialogManager::listenerImageAnimator);
    type.Field("speakerImageAnimator", &DialogManager::speakerImageAnimator);
    type.Field("blurAnimator", &DialogManager::blurAnimator);
    type.Field("fadeAnimator", &DialogManager::fadeAnimator);
    type.Field("animationAnimator", &DialogManager::animationAnimator);
    type.Field("fadePanel", &DialogManager::fadePanel);
    type.Field("mainPanel", &DialogManager::mainPanel);
    type.Field("animationPanel", &DialogManager::animationPanel);
    type.Field("dropTheBookPanel", &DialogManager::dropTheBookPanel);
    type.Field("leaveClassPanel", &DialogManager::leaveClassPanel);
    type.Field("kidSittingAlonePanel", &DialogManager::kidSittingAlonePanel);
    type.Field("footballPanel", &DialogManager::footballPanel);
    type.Field("argumentPanel", &DialogManager::argumentPanel);
    type.Field("foreignChildPanel", &DialogManager::foreignChildPanel);
    type.Field("traditionalClothingPanel", &DialogManager::traditionalClothingPanel);
    type.Field("whichAppearsPanel", &DialogManager::whichAppearsPanel);
    type.Field("leaderPanel", &DialogManager::leaderPanel);
    type.Field("throwBooksPanel", &DialogManager::throwBooksPanel);
    type.Field("foodPanel", &DialogManager::foodPanel);
    type.Field("lunchPanel", &DialogManager::lunchPanel);
    type.Field("whereDoYouGoPanel", &DialogManager::whereDoYouGoPanel);
    type.Field("witchWinPanel", &DialogManager::witchWinPanel);
    type.Field("loadGlobalsJSON", &DialogManager::loadGlobalsJSON);
    type.Field("Embarrassed", &DialogManager::Embarrassed);
    type.Field("Happy", &DialogManager::Happy);
    type.Field("Fearful", &DialogManager::Fearful);
    type.Field("Angry", &DialogManager::Angry);
    type.Field("Sad", &DialogManager::Sad);
    type.Field("i_do_not_know", &DialogManager::i_do_not_know);
    type.Field("none_of_the_above", &DialogManager::none_of_the_above);
    type.Field("nothing_else", &DialogManager::nothing_else);
    type.Field("a_little", &DialogManager::a_little);
    type.Field("quite_a_lot", &DialogManager::quite_a_lot);
    type.Field("a_lot", &DialogManager::a_lot);
    type.Field("near_robert", &DialogManager::near_robert);
    type.Field("near_erica_and_dennis", &DialogManager::near_erica_and_dennis);
    type.Field("only_with_tom", &DialogManager::only_with_tom);
    type.Operation("ContinueStory", &DialogManager::ContinueStory);
    type.Operation("ExitDialogMode", &DialogManager::ExitDialogMode);
    type.Operation("MakeChoice", &DialogManager::MakeChoice);
});

DialogManager::DialogManager() = default;

DialogManager::~DialogManager() {
    if (instance == this)
        instance = nullptr;
}

void DialogManager::Awake() {
    if (instance != nullptr)
        platform::LogInfo("Found more than one dialog manager in the scene");
    instance = this;
    dialogueVariables = std::make_unique<DialogueVariables>(loadGlobalsJSON);
    InputLock::IsSomethingActive = false;
}

void DialogManager::Start() {
    choiceDataList.clear();
    choiceList.clear();
    nextIsWithImages = false;
    endEpisode = false;
    dialogIsPlaying = false;
    choicesAreActive = false;
    for (platform::GameObject* panel :
         {blurPanel, UIdialogPanel, continueButton, dialogChoicesTextPanel, dialogChoicesImagePanel, animationPanel,
          speakerPortraitPanel, listenerPortraitPanel})
        Show(panel, false);
    choicesText.clear();
    for (platform::GameObject* slot : choices)
        choicesText.push_back(FirstLabel(slot));
    choicesWithImagesText.clear();
    for (platform::GameObject* slot : choicesWithImages)
        choicesWithImagesText.push_back(FirstLabel(slot));
}

void DialogManager::Update() {
    ContinueButton* button = ContinueButton::instance;
    if (button == nullptr || !button->buttonPressed)
        return;
    if (dialogIsPlaying && currentStory != nullptr && currentStory->CurrentChoices().empty() && canContinueToNextLine) {
        button->buttonPressed = false;
        ContinueStory();
    }
    // A tap shorter than a frame is kept until here; while a line types, the typing sequence takes it.
    button->NoteLook(dialogIsPlaying && typingSequence_ != 0);
}

void DialogManager::EnterDialogMode(const platform::StoryAsset& inkJSON) {
    std::unique_ptr<platform::StoryRuntime> story = platform::CreateStory(inkJSON.text);
    if (story == nullptr) {
        // The runtime has written why; without a story there is nothing to open, and the taps must not stay locked.
        platform::LogError("Dialogue: story could not be opened [" + inkJSON.path + "]");
        InputLock::IsSomethingActive = false;
        return;
    }
    if (dialogIsPlaying && currentStory != nullptr && dialogueVariables != nullptr)
        dialogueVariables->StopListening(*currentStory);
    currentStory = std::move(story);
    dialogIsPlaying = true;
    ModCodeHolder::isDialogueActive = true;
    platform::LogInfo("Dialogue should be active: True");
    Show(UIdialogPanel, true);
    platform::LogInfo("HERE SHOULD BE MENTIONED START");
    if (dialogueVariables != nullptr)
        dialogueVariables->StartListening(*currentStory);
    StartSequence(DialogUp());
    SetText(speakerText, "");
    Play(speakerImageAnimator, "default");
    Play(listenerImageAnimator, "default");
}

platform::Sequence DialogManager::DialogUp() {
    for (platform::GameObject* panel : UIpanels)
        Show(panel, false);
    Show(optionButton, false);
    Play(dialogAnimator, "Up");
    Show(blurPanel, true);
    Play(blurAnimator, "Appear");
    co_await WaitFor(dialogAnimator);
    platform::LogInfo("Active????");
    InputLock::IsSomethingActive = false;
    Show(continueButton, true);
    ContinueStory();
}

void DialogManager::ContinueStory() {
    if (animationIsPlaying)
        return;
    if (currentStory == nullptr)
        return;
    if (!currentStory->CanContinue()) {
        ExitDialogMode();
        return;
    }
    std::string line = currentStory->Continue();
    // One line is typed at a time: a line still typing (after a replaced story) stops here.
    if (typingSequence_ != 0)
        StopSequence(typingSequence_);
    typingSequence_ = StartSequence(DisplayLine(std::move(line)));
    HandleTags(currentStory->CurrentTags());
}

platform::Sequence DialogManager::DisplayLine(std::string line) {
    SetText(dialogText, "");
    if (dialogText != nullptr)
        dialogText->layoutText = line; // the line keeps its size and breaks while it types
    HideChoices();
    HideChoicesWithIamges();
    canContinueToNextLine = false;
    // One step per character: the bytes of a UTF-8 sequence go together, and a character outside the 16-bit range
    // (two text units) takes two typing steps of time.
    for (std::size_t at = 0; at < line.size();) {
        ContinueButton* button = ContinueButton::instance;
        if (button != nullptr && button->buttonPressed) {
            button->buttonPressed = false;
            SetText(dialogText, line);
            break;
        }
        std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(line[at])), line.size() - at);
        if (dialogText != nullptr)
            dialogText->text.append(line, at, length);
        at += length;
        co_await platform::WaitSeconds(length == 4 ? 2.0 * typingSpeed : typingSpeed);
    }
    // A tap that came while the last character was typed completes the line; it does not also skip the next one.
    if (ContinueButton* button = ContinueButton::instance; button != nullptr && button->buttonPressed)
        button->buttonPressed = false;
    if (nextIsWithImages)
        DisplayChoicesWithImages();
    else
        DisplayChoices();
    Play(choicesAnimator, "Up");
    canContinueToNextLine = true;
    typingSequence_ = 0;
}

void DialogManager::ExitDialogMode() {
    dialogIsPlaying = false;
    if (currentStory != nullptr && dialogueVariables != nullptr)
        dialogueVariables->StopListening(*currentStory);
    platform::LogInfo("HERE SHOULD BE MENTIONED FINISH");
    HideContinueButton();
    closingSequence_ = StartSequence(DialogDown());
}

platform::Sequence DialogManager::DialogDown() {
    Show(listenerPortraitPanel, false);
    Show(speakerPortraitPanel, false);
    Play(dialogAnimator, "Down");
    Play(blurAnimator, "Dissappear");
    co_await WaitFor(dialogAnimator);
    if (dialogIsPlaying) {
        // A story was opened during the wait: the panel, the overlay and the episode-end mark now belong to it, and
        // its own closing finishes what this one would have done.
        closingSequence_ = 0;
        co_return;
    }
    Show(UIdialogPanel, false);
    Show(blurPanel, false);
    SetText(dialogText, "");
    ModCodeHolder::isDialogueActive = false;
    platform::LogInfo("Dialogue should NOT be active: False");
    if (endEpisode) {
        endEpisode = false;
        // The start scene says "well done" and what the pupil did.
        EpisodeEnd::Note(PreferenceKeys::CurrentEpisode(), dialogueVariables.get());
        Show(fadePanel, true);
        Play(fadeAnimator, "ClosePanel");
        co_await WaitFor(fadeAnimator);
        Show(mainPanel, false);
        GlobalVar::checkIfLogIn = false;
        ModCodeHolder::startAgain = true;
        platform::LoadScene("UIScene");
    }
    for (platform::GameObject* panel : UIpanels)
        Show(panel, true);
    Show(optionButton, true);
    closingSequence_ = 0;
}

void DialogManager::HideContinueButton() {
    Show(continueButton, false);
    // A finger that was on the control when it went away never reaches its pointer-up: the press ends here, so that
    // it cannot advance the story later by itself.
    if (ContinueButton::instance != nullptr)
        ContinueButton::instance->buttonPressed = false;
}

void DialogManager::HideChoices() {
    for (platform::GameObject* slot : choices)
        Show(slot, false);
}

void DialogManager::HideChoicesWithIamges() {
    for (platform::GameObject* slot : choicesWithImages)
        Show(slot, false);
}
