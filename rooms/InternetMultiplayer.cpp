#include "rooms/InternetMultiplayer.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"

static const platform::ComponentRegistration<InternetMultiplayer> registration("InternetMultiplayer", [](auto& type) {
    type.Field("checkInterval", &InternetMultiplayer::checkInterval);
    type.Field("timeSinceLastCheck", &InternetMultiplayer::timeSinceLastCheck);
    type.Field("noInternetPanelUI", &InternetMultiplayer::noInternetPanelUI);
    type.Field("noInternetPanelGame", &InternetMultiplayer::noInternetPanelGame);
    type.Operation("CheckInternetConnection", &InternetMultiplayer::CheckInternetConnection);
});

InternetMultiplayer::~InternetMultiplayer() {
    if (probe_)
        probe_->Cancel();
}

void InternetMultiplayer::Awake() {
    ShowPanels(false);
    CheckInternetConnection();
}

void InternetMultiplayer::Update() {
    if (probe_ && probe_->IsDone()) {
        const bool online = probe_->Response().Succeeded();
        probe_.reset();
        Answered(online);
    }
    timeSinceLastCheck += platform::DeltaTime();
    if (timeSinceLastCheck >= checkInterval) {
        CheckInternetConnection();
        timeSinceLastCheck = 0;
    }
}

void InternetMultiplayer::CheckInternetConnection() {
    if (probe_)
        return; // the outstanding check decides; its time-out bounds the wait
    auto& settings = platform::Settings::Current();
    std::optional<std::string> url = missingSettingReported_ ? settings.Find(platform::SETTING_PROBE_URL)
                                                             : settings.Get(platform::SETTING_PROBE_URL);
    if (!url) {
        missingSettingReported_ = true;
        Answered(false);
        return;
    }
    platform::HttpRequest request;
    request.url = *url;
    request.timeoutMs = PROBE_TIMEOUT_MS;
    request.maxResponseBytes = 1024 * 1024;
    probe_ = platform::HttpClient::Shared().Send(std::move(request));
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
