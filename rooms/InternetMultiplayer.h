#pragma once
// The multiplayer scene's connectivity watch: two panels cover the waiting view and the game view while the probe
// page cannot be fetched; the first successful check after a loss sends the player back to "UIScene". Checks when
// created and every checkInterval seconds; at most one probe is outstanding.

#include "platform/Component.h"
#include "platform/ConnectivityProbe.h"

namespace platform {
class GameObject;
}

class InternetMultiplayer : public platform::Component {
public:
    float checkInterval = 5;
    float timeSinceLastCheck = 0;
    platform::GameObject* noInternetPanelUI = nullptr;
    platform::GameObject* noInternetPanelGame = nullptr;

    void Awake() override;
    void Update() override;
    void CheckInternetConnection();

private:
    void ShowPanels(bool shown);
    void Answered(bool online);
    platform::ConnectivityProbe probe_;
    bool storeLost_ = false;      // the last probe failed
    bool roomServerLost_ = false; // the room connection is down and could not be made again
};
