#pragma once
// The end of a module: its button (on the witch panel) opens the winning or the losing story in the player's
// language; a win is recorded first.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

class WitchDialogue : public platform::Component {
public:
    platform::StoryAsset en_ink_win;
    platform::StoryAsset du_ink_win;
    platform::StoryAsset el_ink_win;
    platform::StoryAsset it_ink_win;
    platform::StoryAsset en_ink_lose;
    platform::StoryAsset du_ink_lose;
    platform::StoryAsset el_ink_lose;
    platform::StoryAsset it_ink_lose;

    void ChooseWitchDialogue(); // bound to the witch panel's button
};
