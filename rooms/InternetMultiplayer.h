#pragma once
// The multiplayer scene's connectivity watch: two panels cover the waiting view and the game view while the probe
// page cannot be fetched; the first successful check after a loss sends the player back to "UIScene". Checks when
// created and every checkInterval seconds; at most one probe is outstanding.

#include "platform/Component.h"

#include <memory>

namespace platform {
class GameObject;
class HttpCall;
} // namespace platform

class InternetMultiplayer : public platform::Component {
public:
    float checkInterval = 5;
    float timeSinceLastCheck = 0;
    platform::GameObject* noInternetPanelUI = nullptr;
    platform::GameObject* noInternetPanelGame = nullptr;

    static constexpr long PROBE_TIMEOUT_MS = 4000; // a slower answer counts as offline

    ~InternetMultiplayer() override;
    void Awake() override;
    void Update() override;
    void CheckInternetConnection();

private:
    void ShowPanels(bool shown);
    void Answered(bool online);
    std::shared_ptr<platform::HttpCall> probe_;
    bool missingSettingReported_ = false;
};
