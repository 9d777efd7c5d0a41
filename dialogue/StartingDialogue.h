#pragma once
// Opens a scene's introductory story by itself before its first frame, in the player's language, unless another
// object has taken the input lock first.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

class StartingDialogue : public platform::Component {
public:
    platform::StoryAsset en_ink;
    platform::StoryAsset du_ink;
    platform::StoryAsset el_ink;
    platform::StoryAsset it_ink;

    void Start() override;
};
