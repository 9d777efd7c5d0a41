/*
 * Registers the component with four scene fields and one button operation, which deactivates the
 * referenced bubble object. The three asset strings are filled from the scene but not read here.
 */
#include "dialogue/DialogTriggerMultiplayer.h"

static const platform::ComponentRegistration<DialogTriggerMultiplayer>
    registration("DialogTriggerMultiplayer", [](auto& type) {
        type.Field("speechBuble", &DialogTriggerMultiplayer::speechBuble);
        type.Field("assetName", &DialogTriggerMultiplayer::assetName);
        type.Field("assetId", &DialogTriggerMultiplayer::assetId);
        type.Field("assetType", &DialogTriggerMultiplayer::assetType);
        type.Operation("CallDialogManager", &DialogTriggerMultiplayer::CallDialogManager);
    });

void DialogTriggerMultiplayer::CallDialogManager() {
    // With no bubble assigned in the scene, the button has no effect.
    if (speechBuble != nullptr)
        speechBuble->SetActive(false);
}
