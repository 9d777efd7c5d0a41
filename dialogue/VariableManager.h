#pragma once
// A small singleton of the multiplayer menus with a student and a teacher label; changeText (bound in the scene)
// shows a text in the teacher label. Both labels are emptied before the first frame.

#include "platform/Component.h"
#include "platform/Visuals.h"

#include <string>

class VariableManager : public platform::Component {
public:
    static inline VariableManager* instance = nullptr;
    platform::Text* studentText = nullptr;
    platform::Text* teacherText = nullptr;
    std::string test = "before test";

    void changeText(std::string txt);

    ~VariableManager() override;
    void Awake() override;
    void Start() override;
};
