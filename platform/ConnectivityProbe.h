#pragma once
// One fetch at a time of the build's probeUrl, the page whose answer says the internet is there. The frame never waits:
// Start hands the request to the HTTP client and Poll reads the outcome once it is in.

#include <memory>
#include <optional>

namespace platform {

class HttpCall;

class ConnectivityProbe {
public:
    static constexpr long TIMEOUT_MS = 4000; // a slower answer counts as offline

    ConnectivityProbe() = default;
    ~ConnectivityProbe(); // drops a fetch still running
    ConnectivityProbe(const ConnectivityProbe&) = delete;
    ConnectivityProbe& operator=(const ConnectivityProbe&) = delete;

    // Starts a fetch unless one is outstanding (which then decides). False when there is no probeUrl: offline at once;
    // the missing setting is reported the first time only.
    bool Start();
    // The outcome of a finished fetch, once: true for a 2xx answer; false for any other status, a transport failure or
    // a time-out. Empty while the fetch runs or when none was started.
    std::optional<bool> Poll();

private:
    std::shared_ptr<HttpCall> call_;
    bool missingSettingReported_ = false;
};

} // namespace platform
