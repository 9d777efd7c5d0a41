/*
 * Sends the typed credentials to the configured service when the login button is clicked. The
 * click starts Login as a sequence, which builds the request, hands it to the shared client and
 * waits across frames for the reply. The call is also kept in a member so that the destructor can
 * cancel it.
 */
#include "profile/AuthenticationManager.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "profile/LrsAccountQuery.h"
#include "profile/UserCredentials.h"

#include <optional>

static const platform::ComponentRegistration<AuthenticationManager>
    registration("AuthenticationManager", [](auto& type) {
        type.Field("apiUrl", &AuthenticationManager::apiUrl);
        type.Field("userInput", &AuthenticationManager::userInput);
        type.Field("pwdInput", &AuthenticationManager::pwdInput);
        type.Field("warningText", &AuthenticationManager::warningText);
        type.Field("mainPanel", &AuthenticationManager::mainPanel);
        type.Field("thisPanel", &AuthenticationManager::thisPanel);
        type.Operation("OnLoginButtonClicked", &AuthenticationManager::OnLoginButtonClicked);
    });

AuthenticationManager::~AuthenticationManager() {
    // No call exists until a login has got as far as sending, so the pointer may be null here.
    if (call_)
        call_->Cancel();
}

void AuthenticationManager::Awake() {
    if (warningText != nullptr)
        warningText->text.clear();
}

void AuthenticationManager::OnLoginButtonClicked() {
    StartSequence(Login());
}

platform::Sequence AuthenticationManager::Login() {
    UserCredentials credentials;
    // An unassigned input field counts as empty text; the request is still sent.
    credentials.username = userInput != nullptr ? userInput->text() : std::string();
    credentials.password = pwdInput != nullptr ? pwdInput->text() : std::string();

    const std::optional<std::string> url =
        platform::Settings::Current().Get(platform::SETTING_AUTHENTICATION_SERVICE_URL);
    // Without the address setting the login ends here, with no request and no log line.
    if (!url)
        co_return;
    // The body carries a password: it goes out only over a checked TLS connection.
    if (url->rfind("https://", 0) != 0) {
        platform::LogError("Authentication: the service address is not https; the credentials were not sent");
        co_return;
    }
    platform::HttpRequest request;
    request.method = "POST";
    request.url = *url;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = credentials.ToJson();
    std::shared_ptr<platform::HttpCall> call = platform::HttpClient::Shared().Send(std::move(request));
    // The member serves the destructor, while the local handle keeps this call alive for the wait
    // even if a later click replaces the member.
    call_ = call;
    // The request's own time-out ends the wait.
    auto done = [call] { return call->IsDone(); }; // named: see platform::WaitUntil
    co_await platform::WaitUntil(done);
    if (!call->Response().Succeeded())
        platform::LogError("Request error: " + LrsAccountQuery::ErrorMessage(call->Response()));
}
