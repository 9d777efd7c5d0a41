#pragma once
// The fixture of the playthroughs: the headless engine on the shipped scenes and stories, with a learning record
// store on 127.0.0.1 (the game's statement port 8443 leads to it), the example settings of the build, and the
// renderer's looks placed into the hit test, so that a tap reaches what is drawn at that point. A pupil's actions are
// taps at the centre of what they see; a control that is covered, slid out of sight or hidden cannot be tapped.

#include "server/lrs/LrsAccounts.h"
#include "server/lrs/LrsServer.h"
#include "server/modules/ModuleService.h"
#include "server/rooms/RoomServer.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

class PupilTest : public EngineTest {
protected:
    static constexpr const char* PUPIL = "pupil1";
    static constexpr const char* PASSWORD = "Blue-42";
    static constexpr const char* PLAYER_NAME = "ROBIN7";

    void SetUp() override;
    void TearDown() override;

    // ---- The device and the account
    // A device as the server setup leaves it and a pupil signed in who has answered the questionnaire.
    void SignedInDevice(int localeIndex = 0);
    // The first start: server setup, login and questionnaire, all through taps and typing; ends on the start panel.
    void FirstStart();

    // ---- Seeing
    bool WaitShown(const std::string& path, double seconds);
    bool WaitTappable(const std::string& path, double seconds);
    bool WaitHidden(const std::string& path, double seconds);
    // The shown and tappable control of those listed, or empty.
    std::string FirstTappable(const std::vector<std::string>& paths);

    // ---- Acting (each fails the test when the control cannot be tapped)
    void TapWhenTappable(const std::string& path, double seconds = 5);
    // Holds the continue control for a few frames, as a finger does.
    void PressContinue();

    // ---- The story scene
    struct DialogueSeen {
        int presses = 0; // of the continue control: one completes a line being typed, the next goes on
        int textQuestions = 0;
        int pictureQuestions = 0;
        bool ended = false;
    };
    // Plays the open dialogue to its end: taps continue for every line, and the choice numbered `choice` (or the last
    // one offered, if fewer) of every question, text or pictures.
    DialogueSeen PlayDialogue(int choice = 0, double maxSeconds = 240);
    // Walks from the current area to the named one ("hall", "main", "math", "computer") through its doors.
    void GoTo(const std::string& area);
    std::string CurrentArea();
    std::string AreaLabelShown();
    // Taps a character of the current area and plays its story.
    DialogueSeen TalkTo(const std::string& characterPath, int choice = 0);

    // ---- The store
    int StatementsWithVerb(const std::string& verbId);

    std::shared_ptr<server::lrs::AccountBook> book_;
    std::unique_ptr<server::lrs::LrsServer> store_;
    std::unique_ptr<server::rooms::RoomServer> rooms_;
    std::unique_ptr<server::modules::ModuleService> modules_;
    // The shown panels of the scene, for a failure message ("Canvas/StartingPanel, Canvas/Curtain").
    std::string ShownPanels();
};
