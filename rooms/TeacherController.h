#pragma once
// The teacher's module lookup: asks the module service for the typed module code without blocking the frame, keeps
// the found module for the rooms and offers the first room panel.

#include "platform/Component.h"

#include <string>

namespace platform {
class GameObject;
class InputField;
struct Text;
} // namespace platform

class RoomHolder;
struct RootObjectListWrapper;

class TeacherController : public platform::Component {
public:
    platform::InputField* modCodeInput = nullptr;
    platform::Text* resultText = nullptr;
    RoomHolder* roomHolder = nullptr;
    platform::GameObject* findModButton = nullptr;
    std::string PORT = "3000";
    std::string API = "play-mod";

    void CheckMod(); // bound to the find-module control; returns at once
    platform::Sequence Lookup(std::string code);
    void ParseJSONData(const std::string& jsonText);

private:
    void LeaveOutGemsTheSceneCannotShow(const RootObjectListWrapper& content);
};
