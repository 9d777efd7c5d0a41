/*
 * Derives the current area from four panels' active state and formats an area as an id and name.
 */
#include "world/AreaTable.h"

#include "platform/GameObject.h"
#include "records/StatementText.h"

AreaTable::Area AreaTable::Current(const platform::GameObject* hall, const platform::GameObject* main,
                                   const platform::GameObject* math, const platform::GameObject* computer) {
    const platform::GameObject* panels[4] = {hall, main, math, computer};
    int shown = 0;
    Area current = Hall;
    for (int i = 0; i < 4; ++i) {
        if (panels[i] != nullptr && panels[i]->activeInHierarchy()) {
            ++shown;
            // The panel order must match the enum; with panels 1 and 3 shown, current ends as 3
            // but Hall is returned.
            current = static_cast<Area>(i);
        }
    }
    return shown == 1 ? current : Hall;
}

std::string AreaTable::SceneValue(Area area) {
    return XapiNamedIdObject(std::to_string(static_cast<int>(area)), NAMES[area]);
}
