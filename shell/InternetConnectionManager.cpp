#include "shell/InternetConnectionManager.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"

static const platform::ComponentRegistration<InternetConnectionManager>
    registration("InternetConnectionManager", [](auto& type) {
        type.Field("checkInterval", &InternetConnectionManager::checkInterval);
        type.Field("timeSinceLastCheck", &InternetConnectionManager::timeSinceLastCheck);
        type.Field("noInternetPanel", &InternetConnectionManager::noInternetPanel);
        type.Operation("CheckInternetConnection", &InternetConnectionManager::CheckInternetConnection);
    });

InternetConnectionManager::~InternetConnectionManager() {
    if (probe_)
        probe_->Cancel();
}

void InternetConnectionManager::Awake() {
    ShowPanel(false);
    CheckInternetConnection();
}

void InternetConnectionManager::Update() {
    if (probe_ && probe_->IsDone()) {
        // Any answer outside 2xx, and every transport failure or time-out, counts as offline.
        ShowPanel(!probe_->Response().Succeeded());
        probe_.reset();
    }
    timeSinceLastCheck += platform::DeltaTime();
    if (timeSinceLastCheck >= checkInterval) {
        CheckInternetConnection();
        timeSinceLastCheck = 0;
    }
}

void InternetConnectionManager::CheckInternetConnection() {
    if (probe_)
        return; // the outstanding check decides; its time-out bounds the wait
    std::optional<std::string> url = missingSettingReported_
                                         ? platform::Settings::Current().Find(platform::SETTING_PROBE_URL)
                                         : platform::Settings::Current().Get(platform::SETTING_PROBE_URL);
    if (!url) {
        missingSettingReported_ = true; // Get wrote the error line once; every later check fails quietly
        ShowPanel(true);
        return;
    }
    platform::HttpRequest request;
    request.url = *url;
    request.timeoutMs = PROBE_TIMEOUT_MS;
    request.maxResponseBytes = 1024 * 1024;
    probe_ = platform::HttpClient::Shared().Send(std::move(request));
}

void InternetConnectionManager::ShowPanel(bool shown) {
    if (noInternetPanel != nullptr)
        noInternetPanel->SetActive(shown);
}
