/*
 * Asks the configured server for the typed code and puts the reply body in a label. Awake builds
 * the address prefix that Fetch extends, so it has to run before SearchMod starts a request.
 */
#include "rooms/ModSearchButton.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Url.h"
#include "platform/Visuals.h"
#include "profile/PreferenceKeys.h"

static const platform::ComponentRegistration<ModSearchButton> registration("ModSearchButton", [](auto& type) {
    type.Field("inputField", &ModSearchButton::inputField);
    type.Field("resultText", &ModSearchButton::resultText);
    type.Operation("SearchMod", &ModSearchButton::SearchMod);
});

void ModSearchButton::Awake() {
    // With a stored base B this gives B:3000/mod_game/, so B must bring neither a port nor a
    // closing slash.
    serverURL = platform::Prefs().GetString(PreferenceKeys::COMPLETE_URL, PreferenceKeys::COMPLETE_URL_DEFAULT) + ":" +
                PORT + "/" + API + "/";
}

void ModSearchButton::SearchMod() {
    StartSequence(Fetch(inputField != nullptr ? inputField->text() : std::string()));
}

// The code is taken by value because the sequence outlives the temporary string that SearchMod
// passes.
platform::Sequence ModSearchButton::Fetch(std::string code) {
    platform::HttpRequest request;
    // The typed code is one path segment, percent-encoded.
    request.url = serverURL + platform::PercentEncode(code);
    request.timeoutMs = 15000;
    auto call = platform::HttpClient::Shared().Send(std::move(request));
    co_await platform::WaitForReply(call);
    const platform::HttpResponse& response = call->Response();
    // A status of 404 lands in the error branch and leaves the label's old text standing.
    if (!response.TransportFailed() && response.status < 400) {
        if (resultText != nullptr)
            resultText->text = response.body;
        platform::LogInfo(response.body);
    } else {
        platform::LogError("Error: " + (response.TransportFailed() ? response.errorMessage
                                                                   : "HTTP " + std::to_string(response.status)));
    }
}
