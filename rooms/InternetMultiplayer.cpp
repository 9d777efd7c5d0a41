#include "rooms/InternetMultiplayer.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

static const platform::ComponentRegistration<InternetMultiplayer> registration("InternetMultiplayer", [](auto& type) {
    type.Field("checkInterval", &InternetMultiplayer::checkInterval);
    type.Field("timeSinceLastCheck", &InternetMultiplayer::timeSinceLastCheck);
    type.Field("noInternetPanelUI", &InternetMultiplayer::noInternetPanelUI);
    type.Field("noInternetPanelGame", &InternetMultiplayer::noInternetPanelGame);
    type.Operation("CheckInternetConnection", &InternetMultiplayer::CheckInternetConnection);
});

void InternetMultiplayer::Awake() {
    ShowPanels(false);
    CheckInternetConnection();
}

void InternetMultiplayer::Update() {
    if (std::optional<bool> online = probe_.Poll())
        Answered(*online);
    timeSinceLastCheck += platform::DeltaTime();
    if (timeSinceLastCheck >= checkInterval) {
        CheckInternetConnection();
        timeSinceLastCheck = 0;
    }
}

void InternetMultiplayer::CheckInternetConnection() {
    if (!probe_.Start())
        Answered(false);
}

void InternetMultiplayer::Answered(bool online) {
    if (!online) {
        ShowPanels(true);
        return;
    }
    // Back after a loss: the player starts over from the start scene.
    if (noInternetPanelUI != nullptr && noInternetPanelUI->activeSelf())
        platform::LoadScene("UIScene");
    else
        ShowPanels(false);
}

void InternetMultiplayer::ShowPanels(bool shown) {
    if (noInternetPanelUI != nullptr)
        noInternetPanelUI->SetActive(shown);
    if (noInternetPanelGame != nullptr)
        noInternetPanelGame->SetActive(shown);
}
