#pragma once
// Brings the module's characters into the multiplayer scene: before the first frame it shows every character panel
// whose location and area hold a character, with that character's picture; a tap on a panel opens its story.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "play/InteractiblePanel.h"

#include <vector>

class CharacterImageMapper : public platform::Component {
public:
    std::vector<InteractiblePanel> interactiblePanels; // the position is the panel number of the taps
    std::vector<platform::GameObject*> speechBubles;   // one per panel, same numbering
    // The character stories by language, indexed by topic id.
    std::vector<platform::StoryAsset> en_inks;
    std::vector<platform::StoryAsset> it_inks;
    std::vector<platform::StoryAsset> el_inks;
    std::vector<platform::StoryAsset> du_inks;

    // The tap on panel `id`: takes the input lock, records "Interacted" and opens the bound character's story. The
    // dialogue releases the lock once its panel is up.
    void CallDialogueManager(int id);

    void Awake() override;
    void Start() override;

private:
    void Bind();
    bool HasStory(int topicId) const; // a valid index of all four story lists
};
