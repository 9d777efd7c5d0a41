#pragma once
// Reads a panel record of the play components from its list form in a scene file: the two ids, the panel, its
// pictures, then optionally the four story lists. Shared by the character and gem panel records.

#include "platform/ComponentRegistry.h"

#include <string>
#include <vector>

namespace playfields {

struct PanelRecordFields {
    int* locationId;
    int* areaId;
    platform::GameObject** panel;
    std::vector<platform::GameObject*>* images;
    std::vector<platform::StoryAsset>* stories[4]; // en, el, it, du
};

inline void ReadPanelRecord(const platform::FieldValue& value, const PanelRecordFields& fields, const char* what) {
    const std::string shape = std::string("expected ") + what +
                              ": [locationId, areaId, panel, pictures] or with [en, el, it, du story lists] after";
    if (!value.IsArray()) {
        value.Fail(shape);
        return;
    }
    int position = 0;
    value.ForEachElement([&fields, &position](const platform::FieldValue& element) {
        if (position == 0)
            platform::FieldTraits<int>::Read(element, *fields.locationId);
        else if (position == 1)
            platform::FieldTraits<int>::Read(element, *fields.areaId);
        else if (position == 2)
            platform::FieldTraits<platform::GameObject*>::Read(element, *fields.panel);
        else if (position == 3)
            platform::FieldTraits<std::vector<platform::GameObject*>>::Read(element, *fields.images);
        else if (position < 8)
            platform::FieldTraits<std::vector<platform::StoryAsset>>::Read(element, *fields.stories[position - 4]);
        ++position;
    });
    if (position != 4 && position != 8)
        value.Fail(shape);
}

} // namespace playfields
