#pragma once
// The ways out of the multiplayer scene to "UIScene". Leaving the scene closes the room connection, which is how the
// room server learns that the device left: no room message is sent.

#include "platform/Component.h"

class LeaveRoom : public platform::Component {
public:
    void LeaveFromNoRoomPanel();       // the room is gone: forget its id
    void LeaveFromBackButton();        // the pupil's back control
    void LeaveTeacherFromBackButton(); // the teacher's back control; the rooms stay on the server
};
