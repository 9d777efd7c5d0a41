// DialogManager: the cut-scenes that hold the story while they run, and the portrait giggles that do not.
#include "dialogue/DialogManager.h"
#include "platform/Visuals.h"

namespace {

constexpr double FIRST_WAIT_SECONDS = 1;

} // namespace

platform::Sequence DialogManager::CutScene(platform::GameObject* scenePanel, std::string state, double secondWait) {
    animationIsPlaying = true;
    // The one animator of every cut-scene still holds the last frame of the previous one: this cut-scene's own state
    // plays from the moment its panel shows, so its first frame is there at once and its animation spans the whole
    // time the story waits (the scene gives the state that length).
    if (animationAnimator != nullptr)
        animationAnimator->Play(state);
    const int playedAt = animationAnimator != nullptr ? animationAnimator->playCount() : 0;
    if (animationPanel != nullptr)
        animationPanel->SetActive(true);
    co_await platform::WaitSeconds(FIRST_WAIT_SECONDS);
    if (scenePanel != nullptr)
        scenePanel->SetActive(true);
    // Played again only when something else played on the animator meanwhile (a second cut-scene); otherwise the
    // animation runs on instead of starting over.
    if (animationAnimator != nullptr && animationAnimator->playCount() != playedAt)
        animationAnimator->Play(state);
    co_await platform::WaitSeconds(secondWait);
    // The panels stay up until the story's "stop_anime".
    animationIsPlaying = false;
}

platform::Sequence DialogManager::Giggle(platform::Animator* portraitAnimator) {
    if (portraitAnimator == nullptr)
        co_return;
    portraitAnimator->Play("Giggle");
    co_await platform::WaitForAnimation(*portraitAnimator);
    portraitAnimator->Play("Default");
}

platform::Sequence DialogManager::GiggleSpeaker() {
    return Giggle(speakerPortraitAnimator);
}
platform::Sequence DialogManager::GiggleListener() {
    return Giggle(listenerPortraitAnimator);
}
platform::Sequence DialogManager::DropTheBook() {
    return CutScene(dropTheBookPanel, "DropTheBook", 3);
}
platform::Sequence DialogManager::LeaveClass() {
    return CutScene(leaveClassPanel, "LeaveClass", 3);
}
platform::Sequence DialogManager::KidSittingAlone() {
    return CutScene(kidSittingAlonePanel, "Kid_left_alone", 5);
}
platform::Sequence DialogManager::Football() {
    return CutScene(footballPanel, "football", 10);
}
platform::Sequence DialogManager::Argument() {
    return CutScene(argumentPanel, "argument", 9);
}
platform::Sequence DialogManager::ForeignChild() {
    return CutScene(foreignChildPanel, "Foreign", 4);
}
platform::Sequence DialogManager::TraditionalClothing() {
    return CutScene(traditionalClothingPanel, "traditional_clothing", 4);
}
platform::Sequence DialogManager::WitchAppears() {
    return CutScene(whichAppearsPanel, "Witch_Intro", 17);
}
platform::Sequence DialogManager::Leader() {
    return CutScene(leaderPanel, "Leader", 5);
}
platform::Sequence DialogManager::ThrowBooks() {
    return CutScene(throwBooksPanel, "Throw_Books", 5);
}
platform::Sequence DialogManager::Food() {
    return CutScene(foodPanel, "Food", 4);
}
platform::Sequence DialogManager::Lunch() {
    return CutScene(lunchPanel, "Lunch", 5);
}
platform::Sequence DialogManager::WhereDoYouGo() {
    return CutScene(whereDoYouGoPanel, "WherDoYouGo", 5);
}
platform::Sequence DialogManager::WitchWin() {
    return CutScene(witchWinPanel, "witch_win", 11);
}

// The "anime" tag values and the cut-scene each starts; false for a value that names none.
bool DialogManager::StartCutScene(const std::string& name) {
    using Starter = platform::Sequence (DialogManager::*)();
    static const std::pair<const char*, Starter> scenes[] = {
        {"drop_books", &DialogManager::DropTheBook},
        {"leave_class", &DialogManager::LeaveClass},
        {"sitting_on_the_sidelines", &DialogManager::KidSittingAlone},
        {"classmate_remains_out_of_teams", &DialogManager::Football},
        {"fighting_a_classmate", &DialogManager::Argument},
        {"jokes_about_origins", &DialogManager::ForeignChild},
        {"girl_in_traditional_dress", &DialogManager::TraditionalClothing},
        {"witch_summoned", &DialogManager::WitchAppears},
        {"Leader", &DialogManager::Leader},
        {"ThrowBooks", &DialogManager::ThrowBooks},
        {"Food", &DialogManager::Food},
        {"Lunch", &DialogManager::Lunch},
        {"WhereDoYouGo", &DialogManager::WhereDoYouGo},
        {"witch_win", &DialogManager::WitchWin},
    };
    for (const auto& [value, start] : scenes) {
        if (name == value) {
            StartSequence((this->*start)());
            return true;
        }
    }
    return false;
}

void DialogManager::HideCutScenes() {
    for (platform::GameObject* panel :
         {dropTheBookPanel, leaveClassPanel, kidSittingAlonePanel, footballPanel, argumentPanel, foreignChildPanel,
          traditionalClothingPanel, whichAppearsPanel, leaderPanel, throwBooksPanel, foodPanel, lunchPanel,
          whereDoYouGoPanel, witchWinPanel, animationPanel})
        if (panel != nullptr)
            panel->SetActive(false);
}
