#pragma once
// The canvas-variant choice shared by CanvasControler and CanvasHolderController: hide every variant, report the
// screen, then show the variant of the first band (from the top) whose lower bound the main camera's aspect reaches.

#include <string>
#include <vector>

namespace platform {
class GameObject;
}

struct CanvasBand {
    double lowerBound;             // the band holds aspects at or above this, down from the band above
    platform::GameObject* variant; // shown for this band
    const char* infoLine;          // written before the aspect; nullptr for none
};

// `bands` from the highest lower bound down; the last band is the fallback for every smaller aspect.
void SelectCanvasVariant(const std::vector<CanvasBand>& bands, const char* selectorName);

// A float written as the shortest text that reads back as the same float ("1.7777778").
std::string FloatText(float value);
