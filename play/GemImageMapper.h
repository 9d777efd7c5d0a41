#pragma once
// The gems of the module: binds the scene's gem panels to the module's gem areas before the first frame, reports a
// tapped gem to the room, opens the question story of a gem the room reported found, and shows the other players'
// choices beside the question's choices. The gem records are program-wide.

#include "platform/Component.h"
#include "play/GemPanelToClose.h"

#include <vector>

class GemImageMapper : public platform::Component {
public:
    // Shared with the room message handling and the "answer" tag; emptied when a mapper is created.
    static inline std::vector<GemPanelToClose> gemPanelsToClose;
};
