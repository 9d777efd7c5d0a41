#pragma once
// Shows or hides a scene reference that may be empty (an unset field hides nothing and shows nothing).

#include "platform/GameObject.h"

#include <vector>

namespace world {

inline void Show(platform::GameObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

inline void ShowAll(const std::vector<platform::GameObject*>& objects, bool shown) {
    for (platform::GameObject* object : objects)
        Show(object, shown);
}

} // namespace world
