#pragma once
// The gems of the module: binds the scene's gem panels to the module's gem areas before the first frame, reports a
// tapped gem to the room, opens the question story of a gem the room reported found, and shows the other players'
// choices beside the question's choices. The gem records are program-wide. Update opens and fills the bubbles.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "play/GemInteractiblePanel.h"
#include "play/GemPanelToClose.h"

#include <optional>
#include <string>
#include <vector>

class GemImageMapper : public platform::Component {
public:
    std::vector<GemInteractiblePanel> gemInteractiblePanels; // the position is the panel number of the taps
    // The question stories by language, indexed by gem topic id; used when a found gem opens.
    std::vector<platform::StoryAsset> en_inks;
    std::vector<platform::StoryAsset> it_inks;
    std::vector<platform::StoryAsset> el_inks;
    std::vector<platform::StoryAsset> du_inks;
    std::vector<platform::GameObject*> choiceBubbles; // other players' choices, by position
    std::vector<platform::Text*> choiceTexts;         // the text of each bubble, same positions
    // Shared with the room message handling and the "answer" tag; emptied when a mapper is created.
    static inline std::vector<GemPanelToClose> gemPanelsToClose;
    // The mapper whose panels the records are, from its binding until it goes; null before the game view wakes.
    static inline const GemImageMapper* boundMapper = nullptr;
    // The room's gem reports that came before the panels were bound (the game view wakes in the frame after
    // "gameStarted"), and the other players' choices that followed them: applied in order when they are. Emptied
    // when the device joins a room.
    struct EarlyGemReport {
        int locationId = 0;
        int gemInteractibleAreaId = 0;
        std::optional<std::string> choice; // set: another player's choice for the gem; absent: the gem was found
        bool answered = false;             // found, and this player answered it before a drop: not opened again
    };
    static inline std::vector<EarlyGemReport> earlyGemReports;

    ~GemImageMapper() override;

    // The tap on gem panel `id`: reports the gem to the room and records "Interacted". The gem becomes found only
    // when the room server says so.
    void FoundGemForWS(int id);
    // Opens the story of gem panel `id` from the panel's own lists at once; the gem record is not touched.
    void CallDialogueManager(int id);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Bind();
    void MarkEarlyReports();
    bool HasStory(int topicId) const; // a valid index of all four of the mapper's story lists

public:
    // A panel of this scene can show the gem: a panel for its location and gem area, a picture for its id and a
    // question for its topic.
    bool CanShow(int locationId, int gemInteractibleAreaId, int gemId, int topicId) const;

private:
    void OpenFoundGem();
    void ShowOtherChoices(int textId);
    void HideBubbles();
    const GemInteractiblePanel* PanelNumber(int id) const;
};
