#pragma once
// One gem panel of the multiplayer scene, tagged with a module location and gem area, and the gem topic bound to
// it (no frame step). In a scene file it is a list: [locationId, gemInteractibleAreaId, gemInteractiblePanel,
// gemImages] with, optionally, the four story lists en_inks, el_inks, it_inks, du_inks.

#include "platform/ComponentRegistry.h"

#include <vector>

struct GemInteractiblePanel {
    int locationId = 0;
    int gemInteractibleAreaId = 0;
    platform::GameObject* gemInteractiblePanel = nullptr;
    std::vector<platform::GameObject*> gemImages; // indexed by gem id
    // Used by GemImageMapper.CallDialogueManager, indexed by gem topic id.
    std::vector<platform::StoryAsset> en_inks;
    std::vector<platform::StoryAsset> el_inks;
    std::vector<platform::StoryAsset> it_inks;
    std::vector<platform::StoryAsset> du_inks;
    int activeText = 0; // gem topic id of the bound gem
};

template <> struct platform::FieldTraits<GemInteractiblePanel> {
    static void Read(const platform::FieldValue& value, GemInteractiblePanel& out);
};
