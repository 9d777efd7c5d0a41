/*
 * Fits the camera's viewport to targetAspectRatio by shrinking one side and centring the result.
 * Start, regained focus and resuming all lead to AdjustCameraRect, which measures the screen
 * afresh, so a size changed in the meantime is picked up.
 */
#include "shell/AspectRatioController.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"

static const platform::ComponentRegistration<AspectRatioController>
    registration("AspectRatioController", [](auto& type) {
        type.Field("targetAspectRatio", &AspectRatioController::targetAspectRatio);
        type.Operation("AdjustCameraRect", &AspectRatioController::AdjustCameraRect);
    });

void AspectRatioController::Start() {
    AdjustCameraRect();
}

void AspectRatioController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        AdjustCameraRect();
}

void AspectRatioController::OnApplicationPause(bool paused) {
    if (!paused)
        AdjustCameraRect();
}

void AspectRatioController::AdjustCameraRect() {
    platform::Camera* camera = gameObject().camera();
    if (camera == nullptr) {
        platform::LogError("Camera component not found!");
        return;
    }
    camera->clearColor = platform::Color{0, 0, 0, 1};
    const int width = platform::ScreenWidth();
    const int height = platform::ScreenHeight();
    // Written as a negation so that NaN is refused along with zero and negative ratios. The
    // viewport then stays as it was.
    if (width <= 0 || height <= 0 || !(targetAspectRatio > 0)) {
        platform::LogError("AspectRatioController: cannot fit the camera to a screen of " + std::to_string(width) +
                           " x " + std::to_string(height));
        return;
    }
    const float scale = (static_cast<float>(width) / static_cast<float>(height)) / targetAspectRatio;
    // The viewport is in fractions of the screen. At 1920 x 1080 and 2.2 the scale is about 0.81:
    // full width, 0.81 of the height, 0.096 free above and below.
    if (scale < 1.0f) {
        camera->viewport = platform::Rect{0, (1.0f - scale) / 2.0f, 1, scale};
    } else {
        const float inverse = 1.0f / scale;
        camera->viewport = platform::Rect{(1.0f - inverse) / 2.0f, 0, inverse, 1};
    }
}
