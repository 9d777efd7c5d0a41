/*
 * Registers the component with its four canvases and, on waking, passes them as a table of bands
 * to SelectCanvasVariant, which does the hiding, measuring and showing.
 */
#include "shell/CanvasControler.h"

#include "platform/ComponentRegistry.h"
#include "shell/CanvasSelection.h"

static const platform::ComponentRegistration<CanvasControler> registration("CanvasControler", [](auto& type) {
    type.Field("canvas1_6", &CanvasControler::canvas1_6);
    type.Field("canvas1_777", &CanvasControler::canvas1_777);
    type.Field("canvas2", &CanvasControler::canvas2);
    type.Field("canvas2_1", &CanvasControler::canvas2_1);
});

void CanvasControler::Awake() {
    // The last entry is taken whatever its bound, so an aspect of 1.6 fails 1.7 and gets
    // canvas1_6.
    SelectCanvasVariant(
        {
            {2.06, canvas2_1, "aspect >= 2.06, aspect : "},
            {1.87, canvas2, "aspect >= 1.87, aspect : "},
            {1.7, canvas1_777, "aspect >= 1.7, aspect : "},
            {0.0, canvas1_6, "aspect < 1.7, aspect : "},
        },
        "CanvasControler");
}
