#pragma once
// The login panel: asks the store for the "registered" statements of the typed mailbox and looks for the typed
// password in them, synchronously inside the button press; on success stores the player, starts a new session and
// opens the main panel. Reads the store's address and credential when created; no frame step.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Visuals.h"

#include <string>

class Login : public platform::Component {
public:
    platform::InputField* userInput = nullptr;
    platform::InputField* pwdInput = nullptr;
    platform::Text* warningText = nullptr;
    platform::GameObject* mainPanel = nullptr;
    platform::GameObject* thisPanel = nullptr;
    std::string verbId;
    std::string lrsEndpoint;
    std::string username; // the store's basic-authentication user, not the player's
    std::string password; // the store's key, not the player's

    Login();
    void Awake() override;
    void LoginCheck();

private:
    friend struct LoginAnswerFuzz; // tools/fuzz reads store answers through Decide
    enum class Decision { WrongEmail, WrongPassword, Accepted };
    // Decides on the parsed answer, so a store that escapes characters in its JSON decides like one that does not.
    Decision Decide(const std::string& body, const std::string& address, const std::string& typed);
    void Accept(const std::string& name);
    void SetWarning(const std::string& text);
};
