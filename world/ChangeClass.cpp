/*
 * Moves the player between two panels and records the move first. Both operations enter Change,
 * which differs only in whether the room's id is added to the record. Change takes the shared
 * input lock and starts FadeInOut, which swaps the panels and gives the lock back.
 */
#include "world/ChangeClass.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "profile/InputLock.h"
#include "records/StatementText.h"
#include "records/XapiVerbs.h"
#include "rooms/ModCodeHolder.h"
#include "world/Show.h"
#include "world/Statements.h"

static const platform::ComponentRegistration<ChangeClass> registration("ChangeClass", [](auto& type) {
    type.Field("panelToClose", &ChangeClass::panelToClose);
    type.Field("panelToOpen", &ChangeClass::panelToOpen);
    type.Field("fadePanel", &ChangeClass::fadePanel);
    type.Field("fadeAnimator", &ChangeClass::fadeAnimator);
    type.Field("goLeftHallButton", &ChangeClass::goLeftHallButton);
    type.Field("goRightHallButton", &ChangeClass::goRightHallButton);
    type.Field("fromId", &ChangeClass::fromId);
    type.Field("toId", &ChangeClass::toId);
    type.Field("fromName", &ChangeClass::fromName);
    type.Field("toName", &ChangeClass::toName);
    type.Operation("PanelChange", &ChangeClass::PanelChange);
    type.Operation("PanelChangeMulti", &ChangeClass::PanelChangeMulti);
});

void ChangeClass::PanelChange() {
    Change(false);
}

void ChangeClass::PanelChangeMulti() {
    Change(true);
}

void ChangeClass::Change(bool inRoom) {
    if (InputLock::IsSomethingActive)
        return;
    InputLock::IsSomethingActive = true;
    std::vector<std::string> extra{"initial_scene", "new_scene"};
    // Names and values are matched by position, so anything added to one vector needs its partner
    // at the same index in the other, as room_id has.
    std::vector<std::string> values{XapiNamedIdObject(fromId, fromName), XapiNamedIdObject(toId, toName)};
    if (inRoom) {
        extra.emplace_back("room_id");
        values.push_back(XapiIdObject(ModCodeHolder::modCode.value_or("")));
    }
    world::Record(false, !inRoom, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID, "Scenario", "scenario",
                  std::move(extra), std::move(values));
    world::Show(fadePanel, true);
    platform::LogInfo("Changing Panel");
    StartSequence(FadeInOut());
    platform::LogInfo("Panel Changed!!");
}

platform::Sequence ChangeClass::FadeInOut() {
    if (fadeAnimator != nullptr)
        co_await platform::PlayAndWait(*fadeAnimator, "ClosePanel");
    // The hall buttons end the same way whichever areas the passage joins: right hidden, left
    // shown.
    world::Show(goRightHallButton, false);
    world::Show(goLeftHallButton, true);
    world::Show(panelToClose, false);
    world::Show(panelToOpen, true);
    world::Show(fadePanel, false);
    // Given back last, so that Change ignores taps during the fade. An early exit added above must
    // release it too.
    InputLock::IsSomethingActive = false;
}
