/*
 * Starts an episode from the menu: OpenScene runs SceneFalling, which shows the curtain, waits for
 * it to close, stores the episode and loads the story scene.
 */
#include "world/StoryButtons.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/PreferenceKeys.h"
#include "world/Show.h"

static const platform::ComponentRegistration<StoryButtons> registration("StoryButtons", [](auto& type) {
    // Holds the episode number stored under the current-episode key, not the scenario level that
    // Restart sets back to 1.
    type.Field("level", &StoryButtons::level);
    type.Field("myButton", &StoryButtons::myButton);
    type.Field("scenePanel", &StoryButtons::scenePanel);
    type.Field("sceneAnimator", &StoryButtons::sceneAnimator);
    type.Operation("OpenScene", &StoryButtons::OpenScene);
});

void StoryButtons::OpenScene() {
    StartSequence(SceneFalling());
}

platform::Sequence StoryButtons::SceneFalling() {
    world::Show(scenePanel, true);
    // Without an animator the episode is stored and the scene loaded with no wait.
    if (sceneAnimator != nullptr)
        co_await platform::PlayAndWait(*sceneAnimator, "ClosePanel");
    platform::LogInfo("This Btn is interactable");
    // The episode is stored only now, right before the load, so that a curtain that never closes changes nothing.
    platform::Prefs().SetInt(PreferenceKeys::CurrentEpisodeKey(PreferenceKeys::CurrentPlayer()), level);
    platform::LoadScene("StoryScene");
}
