#include "dialogue/ContinueButton.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

static const platform::ComponentRegistration<ContinueButton> registration("ContinueButton", [](auto&) {});

ContinueButton::~ContinueButton() {
    if (instance == this)
        instance = nullptr;
}

void ContinueButton::Awake() {
    if (instance != nullptr)
        platform::LogInfo("Found more than one instance");
    instance = this;
}

void ContinueButton::Update() {
    if (buttonPressed)
        platform::LogInfo("Pressed");
}

void ContinueButton::OnPointerDown() {
    buttonPressed = true;
}

void ContinueButton::OnPointerUp() {
    buttonPressed = false;
}
