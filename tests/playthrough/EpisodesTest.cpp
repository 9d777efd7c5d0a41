// Each episode played from its start to its end along its main path, in each of the four languages, as a pupil plays
// it on the shipped scenes and stories: every line read, every question answered (a different choice in each
// language, text and pictures), the pause menu's resume, restart and leave on the way, the story scene chosen again
// after leaving it, the area label checked after every move, and the end: the start scene again, the episode
// counted as done and "Terminated" in the store.

#include "profile/PreferenceKeys.h"
#include "records/XapiVerbs.h"
#include "tests/playthrough/Pupil.h"

namespace {

struct Visit {
    const char* area;
    const char* character;
};

// Who moves each episode on: the story of each state that has the "state_up" (and, last, the "end_episode") tag.
const Visit EPISODE_1[] = {{"main", "Canvas/World/MainClass/Robert"},
                           {"math", "Canvas/World/MathClass/Dennis"},
                           {"hall", "Canvas/World/Hall/Pan/Teacher"}};
const Visit EPISODE_2[] = {{"math", "Canvas/World/MathClass/Amira"},
                           {"main", "Canvas/World/MainClass/Erica"},
                           {"hall", "Canvas/World/Hall/Pan/Teacher"}};

struct EpisodeCase {
    int episode;
    int locale;
    const char* language;
    const char* teacher; // the teacher's name as the language writes it
};

class EpisodesTest : public PupilTest, public ::testing::WithParamInterface<EpisodeCase> {
protected:
    int State() { return prefs().GetInt(PreferenceKeys::StateOfEpisode(GetParam().episode, PUPIL), 0); }

    void ChooseTheEpisode() {
        ASSERT_TRUE(WaitShown("Canvas/StartingPanel", 10)) << "the start panel";
        TapWhenTappable("Canvas/StartingPanel/Story", 10);
        TapWhenTappable("Canvas/EpisodesPanel/Episode" + std::to_string(GetParam().episode));
        ASSERT_TRUE(StepUntil([&] { return engine().sceneName() == "StoryScene"; }, 10)) << "the story scene";
        // The scene's starting story opens by itself; its speaker is named in the pupil's language and script.
        ASSERT_TRUE(WaitShown("Canvas/DialoguePanel", 10)) << "the starting story";
        EXPECT_TRUE(StepUntil([&] { return TextOf("Canvas/DialoguePanel/Speaker") == GetParam().teacher; }, 5))
            << "the speaker is named '" << TextOf("Canvas/DialoguePanel/Speaker") << "', not '" << GetParam().teacher
            << "'";
        Read(PlayDialogue(GetParam().locale));
        EXPECT_EQ(AreaLabelShown(), "hall");
        EXPECT_TRUE(WaitTappable("Canvas/OptionButton", 5)) << "the pause button after the starting story";
    }
    void Pause(const char* button) {
        TapWhenTappable("Canvas/OptionButton", 5);
        TapWhenTappable(std::string("Canvas/PausePanel/") + button, 5);
    }
    void Visit(const struct Visit& visit) {
        GoTo(visit.area);
        EXPECT_EQ(AreaLabelShown(), visit.area) << "the area label in " << visit.area;
        Read(TalkTo(visit.character, GetParam().locale));
    }
    void Read(const DialogueSeen& seen) {
        EXPECT_TRUE(seen.ended);
        presses_ += seen.presses;
        textQuestions_ += seen.textQuestions;
        pictureQuestions_ += seen.pictureQuestions;
    }
    int presses_ = 0, textQuestions_ = 0, pictureQuestions_ = 0;
};

TEST_P(EpisodesTest, PlayedFromStartToEnd) {
    const EpisodeCase c = GetParam();
    const struct Visit* path = c.episode == 1 ? EPISODE_1 : EPISODE_2;
    SignedInDevice(c.locale);
    ASSERT_TRUE(LoadScene("UIScene"));
    ChooseTheEpisode();
    if (HasFatalFailure())
        return;

    Pause("Resume");
    EXPECT_TRUE(WaitHidden("Canvas/PausePanel", 5));
    EXPECT_TRUE(WaitTappable("Canvas/OptionButton", 5)) << "the pause button after resuming";

    // The first story, then a restart, which sends the episode back to its first story, played once more.
    Visit(path[0]);
    EXPECT_EQ(State(), 1) << "after " << path[0].character;
    Pause("Restart");
    EXPECT_TRUE(StepUntil([&] { return State() == 0; }, 5)) << "the restart";
    EXPECT_TRUE(WaitHidden("Canvas/PausePanel", 5));
    Visit(path[0]);
    EXPECT_EQ(State(), 1) << "after " << path[0].character << " again";

    // Leaving through the pause menu, then the episode chosen again: it goes on where it was.
    Pause("Exit");
    ASSERT_TRUE(StepUntil([&] { return engine().sceneName() == "UIScene"; }, 10)) << "leaving";
    ChooseTheEpisode();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(State(), 1);
    Visit(path[1]);
    EXPECT_EQ(State(), 2) << "after " << path[1].character;

    // The end: the last story closes the episode and the start scene comes back.
    const int terminated = StatementsWithVerb(xapiverbs::TERMINATED_ID);
    Visit(path[2]);
    EXPECT_TRUE(StepUntil([&] { return engine().sceneName() == "UIScene"; }, 10)) << "the end of the episode";
    // The completed count holds the highest episode finished.
    EXPECT_EQ(prefs().GetInt(PreferenceKeys::CompleteEpisodes(PUPIL), 0), c.episode);
    EXPECT_TRUE(StepUntil([&] { return StatementsWithVerb(xapiverbs::TERMINATED_ID) > terminated; }, 20))
        << "no \"Terminated\" in the store";
    // The start scene says the episode is done; the pupil closes that and is back at the start panel.
    if (Exists("Canvas/EpisodeEndPanel/Ok")) {
        EXPECT_TRUE(WaitTappable("Canvas/EpisodeEndPanel/Ok", 10)) << "the end of the episode is not said";
        TapOnScreen("Canvas/EpisodeEndPanel/Ok");
    }
    EXPECT_TRUE(WaitTappable("Canvas/StartingPanel/Story", 10))
        << "the start panel after the episode; shown: " << ShownPanels();

    EXPECT_GT(presses_, 20);
    EXPECT_GT(textQuestions_ + pictureQuestions_, 0);
    RecordProperty("presses", presses_);
    RecordProperty("textQuestions", textQuestions_);
    RecordProperty("pictureQuestions", pictureQuestions_);
    std::printf("episode %d in %s: %d presses of continue, %d text and %d picture questions answered\n", c.episode,
                c.language, presses_, textQuestions_, pictureQuestions_);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, EpisodesTest,
    ::testing::Values(EpisodeCase{1, 0, "English", "Ms Hale"}, EpisodeCase{1, 1, "Dutch", "Juf Hale"},
                      EpisodeCase{1, 2, "Greek", "Κυρία Χέιλ"}, EpisodeCase{1, 3, "Italian", "Maestra Hale"},
                      EpisodeCase{2, 0, "English", "Ms Hale"}, EpisodeCase{2, 1, "Dutch", "Juf Hale"},
                      EpisodeCase{2, 2, "Greek", "Κυρία Χέιλ"}, EpisodeCase{2, 3, "Italian", "Maestra Hale"}),
    [](const auto& testInfo) { return "Episode" + std::to_string(testInfo.param.episode) + testInfo.param.language; });

} // namespace
