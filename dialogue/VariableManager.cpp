/*
 * Awake publishes the component through the static instance pointer, and the destructor withdraws
 * it. Start empties the labels that are assigned, and changeText keeps the text in test as well as
 * showing it.
 */
#include "dialogue/VariableManager.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"

static const platform::ComponentRegistration<VariableManager> registration("VariableManager", [](auto& type) {
    type.Field("studentText", &VariableManager::studentText);
    type.Field("teacherText", &VariableManager::teacherText);
    type.Field("test", &VariableManager::test);
    type.Operation("changeText", &VariableManager::changeText);
});

VariableManager::~VariableManager() {
    // A later component may have taken over the pointer, so only its current holder clears it.
    if (instance == this)
        instance = nullptr;
}

void VariableManager::Awake() {
    if (instance != nullptr)
        platform::LogInfo("Found more than one variable manager in the scene");
    // A duplicate is only logged; the last component to wake takes the pointer.
    instance = this;
}

void VariableManager::Start() {
    if (studentText != nullptr)
        studentText->text.clear();
    if (teacherText != nullptr)
        teacherText->text.clear();
}

void VariableManager::changeText(std::string txt) {
    platform::LogInfo("function is used");
    test = txt;
    if (teacherText != nullptr)
        teacherText->text = txt;
    platform::LogInfo("after test");
    platform::LogInfo("1 " + txt);
    platform::LogInfo("2 " + txt);
}
