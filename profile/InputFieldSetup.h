#pragma once
// The server setup panel: four address fields (one IPv4 octet each) that only keep values from 0 to 255, a connect
// button shown once no field is blank, and the connection test against the store, which waits for the store in a
// timed sequence: on the desktop it is answered inside the button press, in the browser the frame loop runs on
// meanwhile (a tap while it waits does nothing). Before its first frame it prepares the fields; no frame step.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Sequence.h"
#include "platform/Visuals.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class InputFieldSetup : public platform::Component {
public:
    std::vector<platform::InputField*> inputFields; // in address order
    std::map<platform::InputField*, std::string> lastValidInput;
    platform::GameObject* connectBtn = nullptr;
    platform::Text* urlDisplayText = nullptr;
    platform::GameObject* panelToClose = nullptr;
    platform::GameObject* panelToOpen = nullptr;
    std::string verbId;

    InputFieldSetup();
    ~InputFieldSetup() override;
    void Start() override;

    void SetupInputFields();
    void ValidateInput(platform::InputField* inputField);
    // Shows the connect button when every field holds non-blank text; returns whether it does.
    bool CheckAllFields();
    void GenerateURL();

private:
    platform::Sequence Test(platform::HttpRequest request, std::string storeBase, std::string roomBase,
                            std::string user, std::string key);
    void SetLabel(const std::string& text);
    void SaveSetup(const std::string& storeBase, const std::string& roomBase, const std::string& user,
                   const std::string& key);
    // The fields may outlive this component: their handlers check the token before touching it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool testing_ = false;
};
