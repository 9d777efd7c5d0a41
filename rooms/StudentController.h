#pragma once
// The pupil's join control: sends "joinRoom" with the typed room code and the avatar held in ModCodeHolder.

#include "platform/Component.h"

namespace platform {
class InputField;
}

class StudentController : public platform::Component {
public:
    platform::InputField* roomCodeInput = nullptr;

    void CheckMod();
};
