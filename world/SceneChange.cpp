/*
 * Covers the scene with a panel at the start and uncovers it after the opening animation.
 */
#include "world/SceneChange.h"

#include "platform/ComponentRegistry.h"
#include "world/Show.h"

static const platform::ComponentRegistration<SceneChange> registration("SceneChange", [](auto& type) {
    type.Field("scenePanel", &SceneChange::scenePanel);
    type.Field("sceneAnimator", &SceneChange::sceneAnimator);
});

void SceneChange::Start() {
    world::Show(scenePanel, true);
    StartSequence(SceneRising());
}

platform::Sequence SceneChange::SceneRising() {
    // Without an animator the panel is hidden again with no wait.
    if (sceneAnimator != nullptr)
        co_await platform::PlayAndWait(*sceneAnimator, "OpenPanel");
    world::Show(scenePanel, false);
}
