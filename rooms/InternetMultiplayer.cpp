#include "rooms/InternetMultiplayer.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "rooms/WebSocketController.h"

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
    // The room server counts as the network too: while it cannot be reached the panels cover the views, and when
    // the connection is made again they go (the device is back in its room, so the start scene is not loaded).
    const WebSocketController* rooms = WebSocketController::GetInstance();
    const bool roomServerDown = rooms != nullptr && rooms->RoomServerUnreachable();
    if (roomServerDown && !roomServerLost_) {
        platform::LogWarning("Rooms: the room server cannot be reached");
        roomServerLost_ = true;
        ShowPanels(true);
    } else if (!roomServerDown && roomServerLost_ && rooms != nullptr && !rooms->Reconnecting()) {
        roomServerLost_ = false;
        if (!storeLost_)
            ShowPanels(false);
    }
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
        storeLost_ = true;
        ShowPanels(true);
        return;
    }
    storeLost_ = false;
    if (roomServerLost_)
        return; // the room server's connection decides
    // Back after a loss: the player starts over from the start scene, unless a game is running that the device
    // comes back to (its connection to the room server is made again with its seat).
    const WebSocketController* rooms = WebSocketController::GetInstance();
    if (noInternetPanelUI != nullptr && noInternetPanelUI->activeSelf() && !(rooms != nullptr && rooms->InGame()))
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
