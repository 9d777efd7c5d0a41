#pragma once
// The tap-to-continue control: records whether the pointer is down on it, or Space or Enter was pressed while it is
// shown. The DialogManager reads the record in its frame step and in the typing sequence, and clears it when it uses
// the press. A tap anywhere on the dialogue box (the control's parent) counts as a tap on the control.

#include "platform/Component.h"

#include <cstdint>

class ContinueButton : public platform::Component {
public:
    static inline ContinueButton* instance = nullptr;
    // From the pointer going down on the control until it comes up, or until the dialogue uses the press. A press
    // released before the dialogue has looked at it (a tap within one frame) is kept for that look.
    bool buttonPressed = false;

    static ContinueButton* GetInstance() { return instance; }

    ~ContinueButton() override;
    void Awake() override;
    void Update() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    // The dialogue has looked at the press in its frame step. A released press that it could not use is dropped,
    // except while a line is being typed: the typing sequence uses it at its next step.
    void NoteLook(bool typing);

private:
    void Press();
    bool held_ = false;            // the pointer is down on the control (or on the dialogue box)
    bool keptForTyping_ = false;   // a released press waits for the typing sequence
    std::uint64_t pressFrame_ = 0; // the engine's frame count when the press began
    float shownAlpha_ = -1;        // the picture's own opacity, kept while it is dimmed during a cut-scene
};

// Put by the ContinueButton on the dialogue box that holds it: a press on the box is a press on the control, while
// the control is shown.
class ContinueTapArea : public platform::Component {
public:
    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    ContinueButton* Control() const;
};
