#include "dialogue/ContinueButton.h"

#include "dialogue/DialogManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

static const platform::ComponentRegistration<ContinueButton> registration("ContinueButton", [](auto&) {});

namespace {

constexpr float DIMMED_ALPHA = 0.35f; // the control while a cut-scene holds the story

} // namespace

ContinueButton::~ContinueButton() {
    if (instance == this)
        instance = nullptr;
}

void ContinueButton::Awake() {
    if (instance != nullptr)
        platform::LogInfo("Found more than one instance");
    instance = this;
    // The whole dialogue box takes the tap: a small arrow is easy to miss with a finger.
    platform::GameObject* box = gameObject().parent();
    if (box != nullptr && (box->image() != nullptr || box->panel() != nullptr) &&
        box->GetComponent<ContinueTapArea>() == nullptr)
        box->AddComponent<ContinueTapArea>();
}

void ContinueButton::Update() {
    if (platform::IsKeyDown(platform::Key::Space) || platform::IsKeyDown(platform::Key::Return)) {
        Press();
        held_ = false; // a key press is a tap: it lasts until the dialogue has looked at it
    }
    // A tap released before any frame ran had its one frame: nobody took it, so it ends (the typing sequence's is
    // kept until it types its next character).
    if (buttonPressed && !held_ && !keptForTyping_ && platform::Engine::Current() != nullptr &&
        platform::Engine::Current()->frameCount() > pressFrame_ + 1)
        buttonPressed = false;
    if (buttonPressed)
        platform::LogInfo("Pressed");
    // While a cut-scene plays taps are ignored: the control says so by fading.
    if (platform::Image* image = gameObject().image()) {
        const DialogManager* manager = DialogManager::instance;
        bool waiting = manager != nullptr && manager->animationIsPlaying;
        if (waiting && shownAlpha_ < 0) {
            shownAlpha_ = image->color.a;
            image->color.a = shownAlpha_ * DIMMED_ALPHA;
        } else if (!waiting && shownAlpha_ >= 0) {
            image->color.a = shownAlpha_;
            shownAlpha_ = -1;
        }
    }
}

void ContinueButton::OnPointerDown() {
    Press();
    held_ = true;
}

void ContinueButton::OnPointerUp() {
    held_ = false;
    // A press that lasted at least one frame has been seen; a shorter one is kept for the dialogue's next look.
    const platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr || engine->frameCount() > pressFrame_)
        buttonPressed = false;
}

void ContinueButton::NoteLook(bool typing) {
    if (held_ || !buttonPressed)
        return;
    if (typing)
        keptForTyping_ = true;
    else
        buttonPressed = false;
}

void ContinueButton::Press() {
    buttonPressed = true;
    keptForTyping_ = false;
    const platform::Engine* engine = platform::Engine::Current();
    pressFrame_ = engine != nullptr ? engine->frameCount() : 0;
}

ContinueButton* ContinueTapArea::Control() const {
    ContinueButton* control = gameObject().GetComponentInChildren<ContinueButton>();
    if (control == nullptr || !control->gameObject().activeInHierarchy())
        return nullptr;
    return control;
}

void ContinueTapArea::OnPointerDown() {
    if (ContinueButton* control = Control())
        control->OnPointerDown();
}

void ContinueTapArea::OnPointerUp() {
    // The release reaches the control even when it was hidden meanwhile, so that the press ends.
    if (ContinueButton* control = gameObject().GetComponentInChildren<ContinueButton>())
        control->OnPointerUp();
}
