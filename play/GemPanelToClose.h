#pragma once
// The record of one gem panel bound to the module: found by the room, opened on this device, answered; and the
// other players' choices on its question, in order of arrival.

#include <string>
#include <vector>

namespace platform {
class GameObject;
}

struct GemPanelToClose {
    int locationId = 0;
    int gemInteractibleAreaId = 0;
    platform::GameObject* gemInteractiblePanel = nullptr;
    int textId = 0; // the gem topic id: index of the question story
    bool found = false;
    bool used = false;
    bool correct = false;
    std::vector<std::string> otherPlayerChoices;

    GemPanelToClose(int locationId_, int gemInteractibleAreaId_, platform::GameObject* gemInteractiblePanel_,
                    int textId_)
        : locationId(locationId_), gemInteractibleAreaId(gemInteractibleAreaId_),
          gemInteractiblePanel(gemInteractiblePanel_), textId(textId_) {}
};
