/*
 * Shared behaviour of the pause menu components: one method records a statement tagged with the
 * current area, the other closes the pause panel.
 */
#include "world/PauseMenuFields.h"

#include "platform/Sequence.h"
#include "platform/Visuals.h"
#include "world/AreaTable.h"
#include "world/Show.h"
#include "world/Statements.h"

void PauseMenuFields::RecordWithArea(const char* verb, const char* verbId) const {
    const auto area = AreaTable::Current(HallPanel, MainPanel, MathPanel, ComputerPanel);
    world::Record(false, true, verb, verbId, "Game", "game", {"scene"}, {AreaTable::SceneValue(area)});
}

// The list is taken by value, so the coroutine holds its own copy during the wait.
platform::Sequence PauseMenuFields::OptionsDown(std::vector<platform::GameObject*> bubbles) {
    if (blurAnimator != nullptr)
        blurAnimator->Play("Dissappear");
    if (optionPanelAnimator != nullptr)
        co_await platform::PlayAndWait(*optionPanelAnimator, "Down");
    // Reached only after "Down" has ended.
    world::ShowAll(bubbles, true);
    world::ShowAll(UIpanels, true);
    world::Show(blurPanel, false);
    world::Show(optionButton, true);
    world::Show(optionPanel, false);
}
