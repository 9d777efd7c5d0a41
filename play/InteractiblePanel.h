#pragma once
// One character panel of the multiplayer scene, tagged with a module location and interactible area, and the
// character bound to it (no frame step). In a scene file it is a list: [locationId, interactibleAreaId,
// interactiblePanel, characterImages] with, optionally, the four story lists en_inks, el_inks, it_inks, du_inks.

#include "platform/ComponentRegistry.h"

#include <string>
#include <vector>

struct InteractiblePanel {
    int locationId = 0;
    int interactibleAreaId = 0;
    platform::GameObject* interactiblePanel = nullptr;
    std::vector<platform::GameObject*> characterImages; // indexed by character id
    std::vector<platform::StoryAsset> en_inks;          // not read: the mapper's own lists are used
    std::vector<platform::StoryAsset> el_inks;
    std::vector<platform::StoryAsset> it_inks;
    std::vector<platform::StoryAsset> du_inks;
    int activeText = 0; // topic id of the bound character
    std::string name;   // the bound character's name, as the module gives it
    int characterId = 0;
};

template <> struct platform::FieldTraits<InteractiblePanel> {
    static void Read(const platform::FieldValue& value, InteractiblePanel& out);
};
