/*
 * Switches between a main panel and one opened panel by hiding one group and showing another; each
 * operation sets every panel it touches, whatever was shown before.
 */
#include "world/MainButtons.h"

#include "platform/ComponentRegistry.h"
#include "world/Show.h"

static const platform::ComponentRegistration<MainButtons> registration("MainButtons", [](auto& type) {
    type.Field("openingPanel", &MainButtons::openingPanel);
    type.Field("closingPanel1", &MainButtons::closingPanel1);
    type.Field("closingPanel2", &MainButtons::closingPanel2);
    type.Field("closingPanel3", &MainButtons::closingPanel3);
    type.Field("mainPanel", &MainButtons::mainPanel);
    type.Field("backPanel", &MainButtons::backPanel);
    type.Operation("changePanel", &MainButtons::changePanel);
    type.Operation("back", &MainButtons::back);
});

void MainButtons::changePanel() {
    // Hiding comes first, so that an opening panel also assigned as one of the closing panels
    // still ends up shown.
    world::ShowAll({closingPanel1, closingPanel2, closingPanel3, mainPanel}, false);
    world::ShowAll({openingPanel, backPanel}, true);
}

void MainButtons::back() {
    world::ShowAll({closingPanel1, closingPanel2, closingPanel3, openingPanel, backPanel}, false);
    world::Show(mainPanel, true);
}
