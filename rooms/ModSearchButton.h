#pragma once
// Fetches a module by code with a plain request and shows the raw answer in a label.

#include "platform/Component.h"

#include <string>

namespace platform {
class InputField;
struct Text;
} // namespace platform

class ModSearchButton : public platform::Component {
public:
    platform::InputField* inputField = nullptr;
    platform::Text* resultText = nullptr;
    std::string serverURL;
    std::string PORT = "3000";
    std::string API = "mod_game";

    void Awake() override;
    void SearchMod();
    platform::Sequence Fetch(std::string code);
};
