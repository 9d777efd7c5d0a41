/*
 * Hides its three objects at the start and then shows the one panel that a stored preference
 * names, while the canvas stays hidden.
 */
#include "rooms/PanelController.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "profile/PreferenceKeys.h"

static const platform::ComponentRegistration<PanelController> registration("PanelController", [](auto& type) {
    type.Field("studentPanel", &PanelController::studentPanel);
    type.Field("teacherPanel", &PanelController::teacherPanel);
    type.Field("gameCanvas", &PanelController::gameCanvas);
});

namespace {
void Show(platform::GameObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}
} // namespace

void PanelController::Start() {
    Show(studentPanel, false);
    Show(teacherPanel, false);
    Show(gameCanvas, false);
    const std::string panel = platform::Prefs().GetString(PreferenceKeys::PANEL_TO_OPEN, "");
    // The note is removed before it is compared, so it works for one load only, even when its
    // value is unknown. Without a note, or with another word, both panels stay hidden.
    platform::Prefs().DeleteKey(PreferenceKeys::PANEL_TO_OPEN);
    if (panel == "Student") {
        Show(studentPanel, true);
        Show(teacherPanel, false);
    } else if (panel == "Teacher") {
        Show(studentPanel, false);
        Show(teacherPanel, true);
    }
}
