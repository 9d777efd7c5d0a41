#pragma once
// Letterboxes or pillarboxes the camera on its object to one target aspect ratio with black bars. Runs before the
// first frame and again whenever the app resumes or regains focus.

#include "platform/Component.h"

class AspectRatioController : public platform::Component {
public:
    float targetAspectRatio = 2.2f;

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void AdjustCameraRect();
};
