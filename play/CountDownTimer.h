#pragma once
// The room's countdown: shows the time left, marks the time over when it runs out (one "lost" statement, then the
// timeout story) or opens the finish story when the room server ends the game first. Start sets it up; Update counts.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

class CountDownTimer : public platform::Component {
public:
    float timerDurationInSeconds = 0;
    bool sendXapi = false; // the "lost" statement has been recorded
    float timeRemaining = 0;
    platform::GameObject* timerPanel = nullptr;
    platform::Text* timerText = nullptr;
    bool checkIfDialoguePlayed = false;         // the timeout story has been opened
    bool checkIfFinishedDialoguePlayed = false; // the finish story has been opened
    // The timeout story by language.
    platform::StoryAsset it_ink;
    platform::StoryAsset el_ink;
    platform::StoryAsset du_ink;
    platform::StoryAsset en_ink;
    // The finish story by language.
    platform::StoryAsset it_ink_finish;
    platform::StoryAsset el_ink_finish;
    platform::StoryAsset du_ink_finish;
    platform::StoryAsset en_ink_finish;

    // Hides the display and marks the time over, unless the room server has already ended the game.
    void TimerEnded();
    // Writes the seconds left as "mm:ss", rounded up to the next whole second; red for the last half minute.
    void DisplayTime(float timeToDisplay);

    void Start() override;
    void Update() override;

private:
    void CountDown();
    void OpenFinishStory();
    void OpenStory(const platform::StoryAsset& english, const platform::StoryAsset& dutch,
                   const platform::StoryAsset& greek, const platform::StoryAsset& italian);
    void SetPanelShown(bool shown);
};
