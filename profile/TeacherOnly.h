#pragma once
// Shows its `target` (the "Find a module" button) only to players who may run rooms: on a server with teacher
// accounts, a teacher logged in during this run; on any other server, everyone. Checked every frame, so a login on
// the same screen shows or hides it at once.

#include "platform/Component.h"
#include "platform/GameObject.h"

class TeacherOnly : public platform::Component {
public:
    platform::GameObject* target = nullptr;

    void Awake() override;
    void Update() override;
};
