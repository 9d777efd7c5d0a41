/*
 * Handles the exits from a room, each of which loads "UIScene". They differ in what happens to the
 * room id: one forgets it, the pupil's exit records it in a statement, and the teacher's leaves it
 * untouched.
 */
#include "rooms/LeaveRoom.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "records/StatementText.h"
#include "records/XAPIManager.h"
#include "records/XapiVerbs.h"
#include "rooms/ModCodeHolder.h"

static const platform::ComponentRegistration<LeaveRoom> registration("LeaveRoom", [](auto& type) {
    type.Operation("LeaveFromNoRoomPanel", &LeaveRoom::LeaveFromNoRoomPanel);
    type.Operation("LeaveFromBackButton", &LeaveRoom::LeaveFromBackButton);
    type.Operation("LeaveTeacherFromBackButton", &LeaveRoom::LeaveTeacherFromBackButton);
});

void LeaveRoom::LeaveFromNoRoomPanel() {
    // Makes the id absent rather than empty, so the back control would find no room to record.
    ModCodeHolder::modCode.reset();
    platform::LoadScene("UIScene");
}

void LeaveRoom::LeaveFromBackButton() {
    // Copied before the scene load, so the statement does not depend on the static field
    // afterwards.
    const std::optional<std::string> room = ModCodeHolder::modCode;
    platform::LoadScene("UIScene");
    if (!room)
        return; // never in a room: nothing to record
    XAPIManager* manager = XAPIManager::GetInstance();
    if (manager == nullptr) {
        platform::LogError("LeaveRoom: no XAPIManager in the scene, statement not recorded [Joined]");
        return;
    }
    // One name pairs with one value; room 12 gives {"id":12}.
    manager->createXapiStatement(false, false, xapiverbs::JOINED, xapiverbs::JOINED_ID, "Room", "room", {"room"},
                                 {XapiIdObject(*room)});
}

void LeaveRoom::LeaveTeacherFromBackButton() {
    platform::LoadScene("UIScene");
}
