#pragma once
// Covers the single-player screen with the no-internet panel while the probe page cannot be fetched. Checks when
// created and then every checkInterval seconds (counted in Update); the fetch never blocks the frame and at most one
// is outstanding.

#include "platform/Component.h"
#include "platform/ConnectivityProbe.h"

namespace platform {
class GameObject;
}

class InternetConnectionManager : public platform::Component {
public:
    float checkInterval = 5;
    float timeSinceLastCheck = 0;
    platform::GameObject* noInternetPanel = nullptr;

    void Awake() override;
    void Update() override;
    void CheckInternetConnection();

private:
    void ShowPanel(bool shown);
    platform::ConnectivityProbe probe_;
};
