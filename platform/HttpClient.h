#pragma once
// HTTP over libcurl. `SendSync` blocks for at most the request's time-out; `Send` hands the request to a worker
// thread and returns a call that the main thread polls each frame, so the frame never waits. `SendAwaited` is for a
// timed sequence that waits for the answer (the server setup, the login): answered before it returns on the desktop,
// fetched in the browser while the frame loop runs on.

#include "platform/Sequence.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method = "GET"; // GET, POST, PUT, DELETE or HEAD
    std::string url;            // build it with UrlBuilder when any part comes from outside
    std::vector<HttpHeader> headers;
    std::string body;                               // sent as it is
    long timeoutMs = 10000;                         // whole transfer; 0 means none
    std::size_t maxResponseBytes = 8 * 1024 * 1024; // a longer answer ends as HttpError::TooLarge
};

enum class HttpError {
    None,
    TimedOut,
    CouldNotConnect, // refused, unreachable or unknown host
    TooLarge,
    Other, // TLS, protocol and every other transport failure
};

struct HttpResponse {
    long status = 0; // 0 when no answer arrived
    std::string body;
    std::vector<HttpHeader> headers;
    HttpError error = HttpError::None;
    std::string errorMessage; // transport errors only

    bool TransportFailed() const { return error != HttpError::None; }
    bool TimedOut() const { return error == HttpError::TimedOut; }
    bool Succeeded() const { return error == HttpError::None && status >= 200 && status < 300; }
    // The first header of that name (case-insensitive), empty when absent.
    std::string Header(const std::string& name) const;
};

// The shared state of one asynchronous request. The worker fills the response and then sets the done flag; the
// main thread reads the response only after IsDone() returned true.
class HttpCall {
public:
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    const HttpResponse& Response() const { return response_; }
    // Drops the request if it is still running; the call then ends with HttpError::Other.
    void Cancel() { cancelled_.store(true, std::memory_order_release); }

private:
    friend class HttpClient;
    HttpResponse response_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient(); // aborts what is still running and joins the worker
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client of the running program, made on first use.
    static HttpClient& Shared();

    std::shared_ptr<HttpCall> Send(HttpRequest request);
    static HttpResponse SendSync(const HttpRequest& request);
    // A request a timed sequence waits for with `co_await WaitForReply(call)`. On the desktop it is carried out
    // before this returns (the frame waits, at most the time-out), so the sequence goes on at once; the browser has
    // no synchronous request: there it is sent like Send and the frame loop runs on until the answer is there.
    static std::shared_ptr<HttpCall> SendAwaited(HttpRequest request);
    // Makes the desktop's SendAwaited go through Send, as in the browser (tests of the waiting sequences).
    static inline bool awaitedAsynchronously = false;

    // Requests handed in and not yet done.
    std::size_t InFlight() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A wait for a timed sequence: `co_await platform::WaitForReply(call);` goes on in the first frame step after the
// answer (or the transport error) is there, on the main thread; then read call->Response().
WaitUntil WaitForReply(std::shared_ptr<HttpCall> call);

// "Basic " followed by the Base64 form of user + ":" + key.
std::string BasicAuthorization(const std::string& user, const std::string& key);

// The school server's own certificate, pinned: for https:// and wss:// connections to this host exactly this
// certificate is trusted, instead of the platform's authorities (and its names are not checked: the certificate is
// the identity). A certificate that cannot be read pins nothing that could match, so the host is refused, never
// reached without the check. An empty host or certificate removes the pin.
void PinServerCertificate(const std::string& host, const std::string& certificatePem);
struct PinnedCertificate {
    std::string pem;
    std::string der;          // the certificate's DER bytes
    std::string publicKeyPin; // "sha256//" + Base64 of the SHA-256 of its public key (libcurl's form)
};
std::optional<PinnedCertificate> PinnedCertificateFor(const std::string& host);
// The host of an absolute URL (without brackets, port, user or path); empty when there is none.
std::string UrlHost(const std::string& url);

} // namespace platform
