#pragma once
// The name step of the registration: an on-screen keyboard types into nameText; the confirm key checks the name
// (6 to 9 characters, not reserved) and stores it as the current player. Clears its labels before its first frame.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Visuals.h"

#include <string>
#include <vector>

class Username : public platform::Component {
public:
    platform::Text* nameText = nullptr;
    platform::Text* validityText = nullptr;
    platform::GameObject* closingPanel = nullptr;
    platform::GameObject* openingPanel = nullptr;
    std::vector<std::string> userNameArray;

    Username();
    void Start() override;

    void AddCharacter(std::string character);
    void DeleteText(); // clears the whole name
    void CheckValidity();
    void EnterName(std::string name);

private:
    std::string Name() const;
    void SetMessage(const std::string& text);
};
