#pragma once
// Plays one story asset at a time in the scene's dialogue panel: opens it, types each line, carries out the line's
// tags, shows and scores choices, runs cut-scenes and closes it. Update advances on a tap; the rest runs in sequences.

#include "dialogue/ChoiceData.h"
#include "dialogue/DialogueVariables.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/StoryRuntime.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class DialogManager : public platform::Component {
public:
    // ---- Set in the scene
    float typingSpeed = 0.04f; // seconds between two typed characters
    platform::GameObject* UIdialogPanel = nullptr;
    platform::Text* dialogText = nullptr;
    platform::Text* speakerText = nullptr;
    platform::GameObject* speakerPortraitPanel = nullptr;
    platform::GameObject* listenerPortraitPanel = nullptr;
    platform::GameObject* dialogChoicesTextPanel = nullptr;
    std::vector<platform::GameObject*> choices;
    platform::GameObject* dialogChoicesImagePanel = nullptr;
    std::vector<platform::GameObject*> choicesWithImages;
    std::vector<platform::Image*> ImagesOfChoices; // one per picture slot, same order
    std::vector<platform::GameObject*> UIpanels;
    platform::GameObject* optionButton = nullptr;
    platform::GameObject* blurPanel = nullptr;
    std::vector<platform::GameObject*> speechBubles;
    platform::GameObject* continueButton = nullptr;
    platform::Animator* dialogAnimator = nullptr;
    platform::Animator* choicesAnimator = nullptr;
    platform::Animator* choicesWithImagesAnimator = nullptr;
    platform::Animator* listenerPortraitAnimator = nullptr;
    platform::Animator* speakerPortraitAnimator = nullptr;
    platform::Animator* listenerImageAnimator = nullptr;
    platform::Animator* speakerImageAnimator = nullptr;
    platform::Animator* blurAnimator = nullptr;
    platform::Animator* fadeAnimator = nullptr;
    platform::Animator* animationAnimator = nullptr;
    platform::GameObject* fadePanel = nullptr;
    platform::GameObject* mainPanel = nullptr;
    // Cut-scenes: the frame of all of them and one panel each.
    platform::GameObject* animationPanel = nullptr;
    platform::GameObject* dropTheBookPanel = nullptr;
    platform::GameObject* leaveClassPanel = nullptr;
    platform::GameObject* kidSittingAlonePanel = nullptr;
    platform::GameObject* footballPanel = nullptr;
    platform::GameObject* argumentPanel = nullptr;
    platform::GameObject* foreignChildPanel = nullptr;
    platform::GameObject* traditionalClothingPanel = nullptr;
    platform::GameObject* whichAppearsPanel = nullptr;
    platform::GameObject* leaderPanel = nullptr;
    platform::GameObject* throwBooksPanel = nullptr;
    platform::GameObject* foodPanel = nullptr;
    platform::GameObject* lunchPanel = nullptr;
    platform::GameObject* whereDoYouGoPanel = nullptr;
    platform::GameObject* witchWinPanel = nullptr;
    platform::StoryAsset loadGlobalsJSON; // declares the global story variables
    // The fourteen choice pictures, named as the choice tag "img" names them.
    platform::Sprite Embarrassed;
    platform::Sprite Happy;
    platform::Sprite Fearful;
    platform::Sprite Angry;
    platform::Sprite Sad;
    platform::Sprite i_do_not_know;
    platform::Sprite none_of_the_above;
    platform::Sprite nothing_else;
    platform::Sprite a_little;
    platform::Sprite quite_a_lot;
    platform::Sprite a_lot;
    platform::Sprite near_robert;
    platform::Sprite near_erica_and_dennis;
    platform::Sprite only_with_tom;

    // ---- Built before the first frame: the first text label in each slot (or below it)
    std::vector<platform::Text*> choicesText;
    std::vector<platform::Text*> choicesWithImagesText;

    // ---- Run-time state. dialogIsPlaying and choicesAreActive are read by other components, written only here.
    std::unique_ptr<platform::StoryRuntime> currentStory;
    bool dialogIsPlaying = false;       // a story is open: from EnterDialogMode until ExitDialogMode
    bool canContinueToNextLine = false; // the line is fully shown and its choices are up; kept across dialogues
    bool animationIsPlaying = false;    // a cut-scene runs: the story does not advance
    bool choicesAreActive = false;      // a choice panel is up
    bool nextIsWithImages = false;      // the next choices use the picture panel
    bool endEpisode = false;            // closing this dialogue ends the episode
    bool Q2_bool = false;               // the next choice answers scored question 2, 4 or 5
    bool Q4_bool = false;
    bool Q5_bool = false;
    int text_id = 1000;        // module gem text of the current lines; 1000: none
    std::string characterName; // module character being talked to
    // The records of the displayed choices by the position of the choice each was built from.
    std::map<int, ChoiceData> choiceDataList;
    std::vector<std::string> choiceList; // display texts of the displayed choices, in order
    std::unique_ptr<DialogueVariables> dialogueVariables;

    // ---- Line tag keys
    static constexpr const char* SPEAKER_TAG = "speaker";
    static constexpr const char* SPEAKER_PORTRAIT_TAG = "speaker_portrait";
    static constexpr const char* LISTENER_PORTRAIT_TAG = "listener_portrait";
    static constexpr const char* SPEAKING_TAG = "speaking";
    static constexpr const char* IMAGE_TAG = "next_with_images";
    static constexpr const char* LEVEL_TAG = "level_up";
    static constexpr const char* STATE_TAG = "state_up";
    static constexpr const char* END_TAG = "end_episode";
    static constexpr const char* ANIME_TAG = "anime";
    static constexpr const char* VOICE_TAG = "voice";
    static constexpr const char* SEND_QUE_TAG = "send_question_id";
    static constexpr const char* RESET_TAG = "reset_Q2_Q4";
    static constexpr const char* Q2_TAG = "Q2_tag";
    static constexpr const char* Q4_TAG = "Q4_tag";
    static constexpr const char* Q5_TAG = "Q5_tag";
    static constexpr const char* FEEDBACK_TAG = "feedback";
    static constexpr const char* ANSWER_TAG = "answer";
    static constexpr const char* END_M_TAG = "end_m";
    static constexpr const char* TEXT_TAG = "text_id";
    static constexpr const char* FEEDBACK_M_TAG = "feedback_m";
    static constexpr const char* FOUND_GEMS_M_TAG = "found_gems_m";
    static constexpr const char* GAME_FINISHED_M_TAG = "game_finished_m";
    static constexpr const char* SEND_QUE_M_TAG = "send_question_m_id";

    // ---- Choice tag keys
    static constexpr const char* QUE_ID_TAG = "question_id";
    static constexpr const char* N_O_CHOICES_TAG = "NoChoices";
    static constexpr const char* MIN_TAG = "min";
    static constexpr const char* MAX_TAG = "max";
    static constexpr const char* RAW_TAG = "raw";
    static constexpr const char* SCALED_TAG = "scaled";
    static constexpr const char* IMG_TAG = "img";
    static constexpr const char* CHOICE_ID_TAG = "choice_id";
    static constexpr const char* XAPI_SEND_TAG = "xapi_send";

    static inline DialogManager* instance = nullptr;
    static DialogManager* GetInstance() { return instance; }

    DialogManager();
    ~DialogManager() override;

    // ---- Flow
    // Opens the story asset; callers keep two stories from overlapping through the input lock.
    void EnterDialogMode(const platform::StoryAsset& inkJSON);
    // The next line of the open story, or the closing when it has no more content.
    void ContinueStory();
    void ExitDialogMode();
    void HideChoices();
    void HideChoicesWithIamges();

    // ---- Line tags
    void HandleTags(const std::vector<std::string>& currentTags);
    // The "answer" tag with its trimmed value: the gem answer inside a room (DialogManagerAnswer.cpp).
    void HandleAnswerTag(const std::string& value);

    // ---- Choices
    void DisplayChoices();
    void DisplayChoicesWithImages();
    // The display text of one story choice; its "$" tags go to `tags`.
    static std::string SplitString(const std::string& input, std::vector<std::string>& tags);
    void HandleChoiceTags(const std::vector<std::string>& currentTags, int index);
    void MakeChoice(int choiceIndex); // bound to each choice slot with its position

    // ---- Cut-scenes and giggles: each returns a sequence for the caller to start
    platform::Sequence GiggleSpeaker();
    platform::Sequence GiggleListener();
    platform::Sequence DropTheBook();
    platform::Sequence LeaveClass();
    platform::Sequence WitchAppears();
    platform::Sequence KidSittingAlone();
    platform::Sequence Football();
    platform::Sequence Argument();
    platform::Sequence ForeignChild();
    platform::Sequence TraditionalClothing();
    platform::Sequence Leader();
    platform::Sequence ThrowBooks();
    platform::Sequence Food();
    platform::Sequence Lunch();
    platform::Sequence WhereDoYouGo();
    platform::Sequence WitchWin();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Sequence DialogUp();
    platform::Sequence DialogDown();
    platform::Sequence DisplayLine(std::string line);
    platform::Sequence ChoicesDown();
    platform::Sequence ChoicesWithImagesDown();
    platform::Sequence CutScene(platform::GameObject* scenePanel, std::string state, double secondWait);
    platform::Sequence Giggle(platform::Animator* portraitAnimator);

    // One choice panel's fields, so that both panels share their code.
    struct ChoicePanel {
        platform::GameObject* panel;
        std::vector<platform::GameObject*>& slots;
        std::vector<platform::Text*>& labels;
        platform::Animator* animator;
        bool withImages;
    };
    ChoicePanel TextPanel();
    ChoicePanel ImagePanel();
    void ShowChoices(const ChoicePanel& target);
    platform::Sequence CloseChoices(ChoicePanel target);

    void HideContinueButton();
    bool StartCutScene(const std::string& name);
    void HideCutScenes();
    const platform::Sprite* ChoicePicture(const std::string& name) const;
    void SendTagStatement(const std::string& key, const std::string& value);

    int typingSequence_ = 0;  // the running DisplayLine, stopped when the next line starts
    int closingSequence_ = 0; // the running DialogDown
};
