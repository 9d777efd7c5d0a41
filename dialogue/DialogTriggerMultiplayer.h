#pragma once
// The multiplayer counterpart of DialogTrigger: its button only hides the character's speech bubble.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

#include <string>

class DialogTriggerMultiplayer : public platform::Component {
public:
    // One story per language for a character; nothing fills or reads it yet.
    struct InkFiles {
        int inkId = 0;
        platform::StoryAsset en_textAsset;
        platform::StoryAsset it_textAsset;
        platform::StoryAsset el_textAsset;
        platform::StoryAsset ge_textAsset;
    };

    platform::GameObject* speechBuble = nullptr;
    std::string assetName;
    std::string assetId;
    std::string assetType;

    void CallDialogManager(); // bound to a button
};
