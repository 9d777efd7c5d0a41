#pragma once
// The login panel: asks the store for the "registered" statements of the typed mailbox and looks for the typed
// password in them; on success stores the player, starts a new session and opens the main panel. The check waits
// for the store in a timed sequence: on the desktop it is answered inside the button press, in the browser the frame
// loop runs on meanwhile (a tap while it waits does nothing). Reads the store's address and credential when created.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Sequence.h"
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
    platform::Sequence Check(platform::HttpRequest request, std::string name, std::string address, std::string typed,
                             std::string proof);
    // Decides on the parsed answer, so a store that escapes characters in its JSON decides like one that does not.
    Decision Decide(const std::string& body, const std::string& address, const std::string& typed);
    void Accept(const std::string& name);
    void SetWarning(const std::string& text);
    bool checking_ = false;
};
