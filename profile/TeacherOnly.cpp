/*
 * Keeps a target object's active state equal to RoomSession::MayHostRooms, from Awake onward.
 */
#include "profile/TeacherOnly.h"

#include "platform/ComponentRegistry.h"
#include "profile/RoomSession.h"

static const platform::ComponentRegistration<TeacherOnly> registration("TeacherOnly", [](auto& type) {
    type.Field("target", &TeacherOnly::target);
});

void TeacherOnly::Awake() {
    Update();
}

void TeacherOnly::Update() {
    if (target == nullptr)
        return;
    const bool shown = RoomSession::MayHostRooms();
    // SetActive is called only on a change, not on each frame.
    if (target->activeSelf() != shown)
        target->SetActive(shown);
}
