/*
 * Opens the pause panel: a tap takes the shared input lock, records a paused statement with the
 * current area and starts OptionsUp. That coroutine swaps the scene's UI for the panel and
 * releases the lock after the rise. The base class's OptionsDown undoes the swap.
 */
#include "world/Options.h"

#include "platform/Log.h"
#include "platform/Visuals.h"
#include "profile/InputLock.h"
#include "records/XapiVerbs.h"
#include "shell/CanvasSelection.h"
#include "world/Show.h"

static const platform::ComponentRegistration<Options> registration("Options", [](auto& type) {
    PauseMenuFields::DeclareFields<Options>(type);
    type.Operation("OpenOptionPanel", &Options::OpenOptionPanel);
});

void Options::Start() {
    world::Show(optionPanel, false);
}

void Options::OpenOptionPanel() {
    if (InputLock::IsSomethingActive)
        return;
    InputLock::IsSomethingActive = true;
    RecordWithArea(xapiverbs::PAUSED, xapiverbs::PAUSED_ID);
    StartSequence(OptionsUp());
}

platform::Sequence Options::OptionsUp() {
    world::Show(optionPanel, true);
    world::ShowAll(UIpanels, false);
    if (optionPanelAnimator != nullptr)
        optionPanelAnimator->Play("Up");
    world::Show(blurPanel, true);
    if (blurAnimator != nullptr)
        blurAnimator->Play("Appear");
    // Only the panel's animation sets the wait, not the blur's; without a panel animator it is 0
    // seconds.
    const float length = optionPanelAnimator != nullptr ? optionPanelAnimator->GetCurrentStateLength() : 0.0f;
    platform::LogInfo("Waiting for animation, duration: " + FloatText(length));
    co_await platform::WaitSeconds(length);
    platform::LogInfo("Wait completed");
    InputLock::IsSomethingActive = false;
    world::Show(optionButton, false);
}
