#pragma once
// A second, simpler login client: posts the typed credentials as JSON to the authentication service in a timed
// sequence (the frame goes on meanwhile) and only logs a failed request; the answer changes nothing on screen.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Visuals.h"

#include <memory>
#include <string>

class AuthenticationManager : public platform::Component {
public:
    std::string apiUrl; // set in the scene, not read: the address is a setting of the build
    platform::InputField* userInput = nullptr;
    platform::InputField* pwdInput = nullptr;
    platform::Text* warningText = nullptr;
    platform::GameObject* mainPanel = nullptr;
    platform::GameObject* thisPanel = nullptr;

    ~AuthenticationManager() override;
    void Awake() override;
    void OnLoginButtonClicked();
    platform::Sequence Login();

private:
    std::shared_ptr<platform::HttpCall> call_; // dropped when the component goes
};
