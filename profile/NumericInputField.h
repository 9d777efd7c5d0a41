#pragma once
// Keeps a text field to digits: before its first frame it takes the field on its own object, and on every change
// removes each character that is not 0 to 9 and cuts the text to maxCharacters. No frame step.

#include "platform/Component.h"
#include "platform/Visuals.h"

#include <memory>

class NumericInputField : public platform::Component {
public:
    platform::InputField* inputField = nullptr;
    int maxCharacters = 4;

    ~NumericInputField() override;
    void Start() override;

private:
    void OnChanged();
    // The field may outlive this component: its handler checks the token before touching it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
