#pragma once
// What the story menu tells a pupil about the episodes: each episode button says whether its episode is done, in
// progress or not started (EpisodeStatus, every frame while shown), and after an episode's end the start scene says
// "well done" and what the pupil did (EpisodeEndPanel, when the start scene is created).

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Visuals.h"

#include <map>
#include <string>

class DialogueVariables;

// The episode that has just ended, noted by the dialogue when it closes with the episode-end mark, and read once by
// the start scene it loads.
struct EpisodeEnd {
    static inline int finishedEpisode = 0;                      // 0: none since the last read
    static inline std::map<std::string, std::string> variables; // the story variables at the end, as text

    static void Note(int episode, const DialogueVariables* storyVariables);
};

class EpisodeStatus : public platform::Component {
public:
    int level = 1;                        // the episode of the button
    platform::Text* statusText = nullptr; // "Done", "In progress" or "Not started", in the game's language

    enum class State { NotStarted, InProgress, Done };
    // From the player's episode keys: done when the highest completed episode reaches it, in progress once its state
    // or level has moved.
    static State Of(int episode);
    void Update() override;
};

class EpisodeEndPanel : public platform::Component {
public:
    platform::GameObject* panel = nullptr;
    platform::Text* titleText = nullptr;
    platform::Text* summaryText = nullptr;

    void Awake() override;
    void Update() override;
    void Close(); // bound to the panel's button
    // The sentences that say what the pupil did, in the game's language.
    static std::string Summary(int episode, const std::map<std::string, std::string>& variables);

private:
    int shownEpisode_ = 0;
    std::map<std::string, std::string> variables_;
};
