/*
 * Pans a panel left or right by animation, letting in one pan at a time. The four registered
 * operations all end in Go, which takes the shared InputLock flag, records a statement, swaps the
 * two arrows and starts Left or Right. That coroutine clears the flag once its animation is over.
 * Code elsewhere that tests the same flag, such as Options::OpenOptionPanel, is held off during a
 * pan too.
 */
#include "world/Movement.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "profile/InputLock.h"
#include "records/StatementText.h"
#include "records/XapiVerbs.h"
#include "rooms/ModCodeHolder.h"
#include "world/Show.h"
#include "world/Statements.h"

static const platform::ComponentRegistration<Movement> registration("Movement", [](auto& type) {
    type.Field("goRightBtn", &Movement::goRightBtn);
    type.Field("goLeftBtn", &Movement::goLeftBtn);
    type.Field("startingPosition", &Movement::startingPosition);
    type.Field("movementAnimator", &Movement::movementAnimator);
    type.Field("panelId", &Movement::panelId);
    type.Field("panelName", &Movement::panelName);
    type.Operation("GoLeft", &Movement::GoLeft);
    type.Operation("GoRight", &Movement::GoRight);
    type.Operation("GoLeftMulti", &Movement::GoLeftMulti);
    type.Operation("GoRightMulti", &Movement::GoRightMulti);
});

void Movement::Awake() {
    platform::LogInfo("Awakened");
    // Any other text leaves both arrows as the scene has set them.
    if (startingPosition == "left") {
        world::Show(goLeftBtn, false);
        world::Show(goRightBtn, true);
    } else if (startingPosition == "right") {
        world::Show(goRightBtn, false);
        world::Show(goLeftBtn, true);
    }
}

void Movement::GoLeft() {
    Go(true, false);
}
void Movement::GoRight() {
    Go(false, false);
}
void Movement::GoLeftMulti() {
    Go(true, true);
}
void Movement::GoRightMulti() {
    Go(false, true);
}

void Movement::Go(bool left, bool inRoom) {
    if (InputLock::IsSomethingActive)
        return;
    // From here on the flag is cleared only by Left or Right, so a return added further down would
    // leave input locked.
    InputLock::IsSomethingActive = true;
    // The two lists pair up by position: "movement" goes with "left" or "right". An addition to
    // one needs its partner in the other, as room_id shows.
    std::vector<std::string> extra{"scene", "movement"};
    std::vector<std::string> values{XapiNamedIdObject(panelId, panelName), XapiQuoted(left ? "left" : "right")};
    if (inRoom) {
        extra.emplace_back("room_id");
        values.push_back(XapiIdObject(ModCodeHolder::modCode.value_or("")));
    }
    world::Record(false, !inRoom, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID, "Scenario", "scenario",
                  std::move(extra), std::move(values));
    if (left) {
        platform::LogInfo("Go Left Button pressed");
        // The opposite arrow appears without waiting for the pan; a tap on it before the lock is
        // released returns at the top of Go.
        world::Show(goLeftBtn, false);
        StartSequence(Left());
        world::Show(goRightBtn, true);
    } else {
        platform::LogInfo("Go Right Button pressed");
        world::Show(goRightBtn, false);
        StartSequence(Right());
        world::Show(goLeftBtn, true);
    }
}

// Without an animator there is nothing to wait for, and the lock is released straight away.
platform::Sequence Movement::Left() {
    if (movementAnimator != nullptr)
        co_await platform::PlayAndWait(*movementAnimator, "GoLeft");
    InputLock::IsSomethingActive = false;
}

platform::Sequence Movement::Right() {
    if (movementAnimator != nullptr)
        co_await platform::PlayAndWait(*movementAnimator, "GoRight");
    InputLock::IsSomethingActive = false;
}
