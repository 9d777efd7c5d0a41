/*
 * Drives the no-internet panel from a connectivity probe. CheckInternetConnection starts a fetch,
 * and Update polls for the answer in later frames, sets the panel by it and restarts the check on
 * a timer.
 */
#include "shell/InternetConnectionManager.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

static const platform::ComponentRegistration<InternetConnectionManager>
    registration("InternetConnectionManager", [](auto& type) {
        type.Field("checkInterval", &InternetConnectionManager::checkInterval);
        type.Field("timeSinceLastCheck", &InternetConnectionManager::timeSinceLastCheck);
        type.Field("noInternetPanel", &InternetConnectionManager::noInternetPanel);
        type.Operation("CheckInternetConnection", &InternetConnectionManager::CheckInternetConnection);
    });

void InternetConnectionManager::Awake() {
    // Hiding comes first because the check may show the panel at once; the reverse order would
    // hide it again.
    ShowPanel(false);
    CheckInternetConnection();
}

void InternetConnectionManager::Update() {
    // An empty result means there is no new answer, and the panel stays as it was.
    if (std::optional<bool> online = probe_.Poll())
        ShowPanel(!*online);
    timeSinceLastCheck += platform::DeltaTime();
    if (timeSinceLastCheck >= checkInterval) {
        CheckInternetConnection();
        timeSinceLastCheck = 0;
    }
}

void InternetConnectionManager::CheckInternetConnection() {
    if (!probe_.Start())
        ShowPanel(true);
}

void InternetConnectionManager::ShowPanel(bool shown) {
    if (noInternetPanel != nullptr)
        noInternetPanel->SetActive(shown);
}
