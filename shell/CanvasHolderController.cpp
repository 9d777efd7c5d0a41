/*
 * Hands six canvases, highest bound first, to SelectCanvasVariant when the component wakes, and
 * leaves the hiding, the logging and the choice to it.
 */
#include "shell/CanvasHolderController.h"

#include "platform/ComponentRegistry.h"
#include "shell/CanvasSelection.h"

static const platform::ComponentRegistration<CanvasHolderController>
    registration("CanvasHolderController", [](auto& type) {
        type.Field("canvas1_5", &CanvasHolderController::canvas1_5);
        type.Field("canvas1_6", &CanvasHolderController::canvas1_6);
        type.Field("canvas1_777", &CanvasHolderController::canvas1_777);
        type.Field("canvas2", &CanvasHolderController::canvas2);
        type.Field("canvas2_1", &CanvasHolderController::canvas2_1);
        type.Field("canvas2_2", &CanvasHolderController::canvas2_2);
    });

void CanvasHolderController::Awake() {
    // An aspect of 1.6 fails 1.7 but reaches 1.55, so canvas1_6 is shown; 1.5 falls through to
    // canvas1_5. That last entry has no info line, so no band line is logged for it.
    SelectCanvasVariant(
        {
            {2.16, canvas2_2, "aspect >= 2.16, aspect : "},
            {2.06, canvas2_1, "aspect >= 2.06, aspect : "},
            {1.87, canvas2, "aspect >= 1.87, aspect : "},
            {1.7, canvas1_777, "aspect >= 1.7, aspect : "},
            {1.55, canvas1_6, "aspect >= 1.55, aspect : "},
            {0.0, canvas1_5, nullptr},
        },
        "CanvasHolderController");
}
