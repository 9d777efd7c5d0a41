/*
 * Turns a table of aspect bands into one active canvas. All variants are switched off, the
 * camera's aspect is read (or the screen's when there is no camera or engine), the measurements
 * are logged, and a scan from the top activates the first band that fits.
 */
#include "shell/CanvasSelection.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

#include <charconv>

std::string FloatText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string ends at result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void SelectCanvasVariant(const std::vector<CanvasBand>& bands, const char* selectorName) {
    for (const CanvasBand& band : bands)
        if (band.variant != nullptr)
            band.variant->SetActive(false);

    const int width = platform::ScreenWidth();
    const int height = platform::ScreenHeight();
    // A height of 0 must not become a divisor; the aspect is then 0, which without a camera leads
    // to the last band.
    const float screenAspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    platform::Camera* camera = platform::MainCamera();
    float aspect = screenAspect;
    if (camera != nullptr && platform::Engine::Current() != nullptr)
        aspect = platform::Engine::Current()->CameraAspect(*camera);
    else
        platform::LogWarning(std::string(selectorName) + ": no main camera, the screen's aspect is used");

    platform::LogInfo("Camera main aspect : " + FloatText(aspect));
    platform::LogInfo("Calculated Aspect : " + FloatText(screenAspect));
    platform::LogInfo("Screen height : " + std::to_string(height));
    platform::LogInfo("Screen width : " + std::to_string(width));

    // The float aspect is widened to double before it meets the decimal bounds: the float nearest 2.06 lies just
    // below 2.06 and so falls into the band below.
    const double wide = static_cast<double>(aspect);
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const CanvasBand& band = bands[i];
        // The second test makes the last band match unconditionally. With CanvasControler's table,
        // 1.7777778 fails 2.06 and 1.87 and stops at 1.7.
        if (wide >= band.lowerBound || i + 1 == bands.size()) {
            if (band.variant != nullptr)
                band.variant->SetActive(true);
            else
                platform::LogError(std::string(selectorName) + ": the canvas variant of this screen is not set");
            if (band.infoLine != nullptr)
                platform::LogInfo(band.infoLine + FloatText(aspect));
            return;
        }
    }
}
