#pragma once
// A button that brings the login panel back to change accounts; the stored player stays until another login
// succeeds. No frame step.

#include "platform/Component.h"
#include "platform/GameObject.h"

class ChangeAccounts : public platform::Component {
public:
    platform::GameObject* loginPanel = nullptr;
    platform::GameObject* closingPanel = nullptr;
    platform::GameObject* backPanel = nullptr;

    void changeAccount();
};
