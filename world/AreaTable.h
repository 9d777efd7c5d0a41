#pragma once
// The four school areas of the story scene (ids 0 to 3) and how the current one is read off the area panels: exactly
// one shown panel names it, anything else means the Hall.

#include <string>

namespace platform {
class GameObject;
}

struct AreaTable {
    enum Area { Hall = 0, MainClass = 1, MathClass = 2, ComputerClass = 3 };
    static constexpr const char* NAMES[4] = {"Hall", "Main Class", "Math Class", "Computer Class"};
    static constexpr const char* WORDS[4] = {"hall", "main", "math", "computer"}; // arguments of Return.ChangeArea

    static Area Current(const platform::GameObject* hall, const platform::GameObject* main,
                        const platform::GameObject* math, const platform::GameObject* computer);
    // The value of the "scene" extension: {"id":0, "name":{"en-us":"Hall"}}.
    static std::string SceneValue(Area area);
};
