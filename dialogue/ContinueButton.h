#pragma once
// The tap-to-continue control: records whether the pointer is down on it. The DialogManager reads the record in its
// frame step and in the typing sequence, and clears it when it uses the press.

#include "platform/Component.h"

class ContinueButton : public platform::Component {
public:
    static inline ContinueButton* instance = nullptr;
    // From the pointer going down on the control until it comes up, or until the dialogue uses the press.
    bool buttonPressed = false;

    static ContinueButton* GetInstance() { return instance; }

    ~ContinueButton() override;
    void Awake() override;
    void Update() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
};
