#pragma once
// A character or help object of the school areas: its button opens the story for the player's language, the current
// episode and the episode's state, after an "Interacted" (character) or "Asked" (help) statement.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <string>
#include <vector>

class DialogTrigger : public platform::Component {
public:
    // Stories by language (e English, d Dutch, g Greek, i Italian) and episode; position n is episode state n.
    std::vector<platform::StoryAsset> e_1_ink;
    std::vector<platform::StoryAsset> e_2_ink;
    std::vector<platform::StoryAsset> d_1_ink;
    std::vector<platform::StoryAsset> d_2_ink;
    std::vector<platform::StoryAsset> g_1_ink;
    std::vector<platform::StoryAsset> g_2_ink;
    std::vector<platform::StoryAsset> i_1_ink;
    std::vector<platform::StoryAsset> i_2_ink;
    platform::GameObject* speechBuble = nullptr;
    std::string assetName;
    std::string assetId;
    std::string assetType; // "help" marks a help object

    void CallDialogManager(); // bound to the character's button

private:
    const std::vector<platform::StoryAsset>& StoriesFor(int localeIndex, int episode) const;
};
