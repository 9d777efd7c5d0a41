/*
 * Runs one HTTP request at a time and turns its outcome into online or offline. call_ carries the
 * state: Start fills it, Poll empties it once the request is done, and the destructor cancels what
 * is left.
 */
#include "platform/ConnectivityProbe.h"

#include "platform/HttpClient.h"
#include "platform/Settings.h"

namespace platform {

ConnectivityProbe::~ConnectivityProbe() {
    if (call_)
        call_->Cancel();
}

bool ConnectivityProbe::Start() {
    if (call_)
        return true;
    Settings& settings = Settings::Current();
    std::optional<std::string> url =
        missingSettingReported_ ? settings.Find(SETTING_PROBE_URL) : settings.Get(SETTING_PROBE_URL);
    if (!url) {
        missingSettingReported_ = true; // Get wrote the error line; later checks fail quietly
        return false;
    }
    HttpRequest request;
    request.url = *url;
    request.timeoutMs = TIMEOUT_MS;
    request.maxResponseBytes = 1024 * 1024;
    call_ = HttpClient::Shared().Send(std::move(request));
    return true;
}

std::optional<bool> ConnectivityProbe::Poll() {
    if (!call_ || !call_->IsDone())
        return std::nullopt;
    const bool online = call_->Response().Succeeded();
    // Emptying call_ lets the next Start send a new request.
    call_.reset();
    return online;
}

} // namespace platform
