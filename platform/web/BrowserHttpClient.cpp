// The HTTP client of the browser build: the same interface as the desktop's (platform/HttpClient.h), carried out by
// the browser's fetch. Send returns at once and the answer completes the call from the browser's event loop, before
// a later frame reads it. SendAwaited (the server setup test and the login, which wait for their answer in a timed
// sequence) is the same fetch, so the frame loop runs on while they wait. The page makes no synchronous request:
// SendSync refuses. The browser applies its own rules to certificates and to cross-origin requests (the school's
// services answer those).

#include "platform/Base64.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Url.h"
#include "platform/web/JsBridge.h"
#include "platform/web/Redirect.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <emscripten/emscripten.h>
#include <functional>
#include <map>
#include <utility>

namespace platform {
namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Header names and values as alternating lines (a header cannot hold a line break).
std::string HeaderLines(const std::vector<HttpHeader>& headers) {
    std::string text;
    for (const HttpHeader& header : headers) {
        if (header.name.find_first_of("\r\n") != std::string::npos ||
            header.value.find_first_of("\r\n") != std::string::npos)
            continue;
        text += header.name + "\n" + header.value + "\n";
    }
    return text;
}

std::vector<HttpHeader> ParseHeaderLines(const char* text) {
    std::vector<HttpHeader> headers;
    std::string all = text != nullptr ? text : "";
    std::size_t at = 0;
    while (at < all.size()) {
        const auto nameEnd = all.find('\n', at);
        if (nameEnd == std::string::npos)
            break;
        const auto valueEnd = all.find('\n', nameEnd + 1);
        if (valueEnd == std::string::npos)
            break;
        headers.push_back({all.substr(at, nameEnd - at), all.substr(nameEnd + 1, valueEnd - nameEnd - 1)});
        at = valueEnd + 1;
    }
    return headers;
}

HttpResponse MakeResponse(int status, const char* body, int bodyLength, const char* headers, int error,
                          const char* message) {
    HttpResponse response;
    response.status = status;
    if (body != nullptr && bodyLength > 0)
        response.body.assign(body, static_cast<std::size_t>(bodyLength));
    response.headers = ParseHeaderLines(headers);
    switch (error) {
    case 0:
        response.error = HttpError::None;
        break;
    case 1:
        response.error = HttpError::TimedOut;
        break;
    case 2:
        response.error = HttpError::CouldNotConnect;
        break;
    case 3:
        response.error = HttpError::TooLarge;
        break;
    default:
        response.error = HttpError::Other;
        break;
    }
    if (response.error != HttpError::None) {
        response.status = 0;
        response.body.clear();
        response.errorMessage = message != nullptr ? message : "";
    }
    return response;
}

// Hands an answer from the browser to the shared client's call of that id.
std::function<void(int, HttpResponse)> deliver;

bool SupportedUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace

std::string HttpResponse::Header(const std::string& name) const {
    for (const HttpHeader& header : headers)
        if (EqualsIgnoreCase(header.name, name))
            return header.value;
    return {};
}

struct HttpClient::Impl {
    std::map<int, std::shared_ptr<HttpCall>> running;
    int nextId = 1;

    static void Finish(const std::shared_ptr<HttpCall>& call, HttpResponse response) {
        call->response_ = std::move(response);
        call->done_.store(true, std::memory_order_release);
    }
    void Done(int id, HttpResponse response) {
        const auto found = running.find(id);
        if (found == running.end())
            return;
        std::shared_ptr<HttpCall> call = std::move(found->second);
        running.erase(found);
        if (call->cancelled_.load(std::memory_order_acquire)) {
            response = HttpResponse{};
            response.error = HttpError::Other;
            response.errorMessage = "request cancelled";
        }
        Finish(call, std::move(response));
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    if (!deliver)
        deliver = [impl = impl_.get()](int id, HttpResponse response) { impl->Done(id, std::move(response)); };
}

HttpClient::~HttpClient() {
    deliver = nullptr;
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request) {
    auto call = std::make_shared<HttpCall>();
    request.url = web::RedirectedUrl(EncodeUrlText(request.url));
    if (!SupportedUrl(request.url)) {
        HttpResponse refused;
        refused.error = HttpError::Other;
        refused.errorMessage = "only http and https URLs are fetched";
        Impl::Finish(call, std::move(refused));
        return call;
    }
    const int id = impl_->nextId++;
    impl_->running.emplace(id, call);
    const long maxBytes = std::min<long>(static_cast<long>(request.maxResponseBytes), INT_MAX);
    lm_http_send(id, request.method.c_str(), request.url.c_str(), HeaderLines(request.headers).c_str(),
                 request.body.data(), static_cast<int>(request.body.size()),
                 static_cast<int>(std::clamp<long>(request.timeoutMs, 0, INT_MAX)), static_cast<int>(maxBytes));
    return call;
}

std::size_t HttpClient::InFlight() const {
    return impl_->running.size();
}

HttpResponse HttpClient::SendSync(const HttpRequest&) {
    // A synchronous request would stop the page's frame loop and its events for as long as the answer takes.
    LogError("HTTP: synchronous requests are not made in the browser; a sequence waits with SendAwaited");
    HttpResponse refused;
    refused.error = HttpError::Other;
    refused.errorMessage = "synchronous requests are not made in the browser";
    return refused;
}

std::shared_ptr<HttpCall> HttpClient::SendAwaited(HttpRequest request) {
    return Shared().Send(std::move(request));
}

WaitUntil WaitForReply(std::shared_ptr<HttpCall> call) {
    auto done = [call = std::move(call)] { return call == nullptr || call->IsDone(); };
    return WaitUntil(done);
}

std::string BasicAuthorization(const std::string& user, const std::string& key) {
    return "Basic " + Base64Encode(user + ":" + key);
}

// The page cannot choose whom to trust: the browser checks the school server's certificate by its own rules (a
// certificate of its own making has to be trusted on the device), and a pin of the settings adds nothing to that.
void PinServerCertificate(const std::string& host, const std::string& certificatePem) {
    if (!host.empty() && !certificatePem.empty())
        LogInfo("TLS: the browser checks the server's certificate by its own rules [" + host + "]");
}

std::optional<PinnedCertificate> PinnedCertificateFor(const std::string&) {
    return std::nullopt;
}

} // namespace platform

extern "C" {

EMSCRIPTEN_KEEPALIVE void lm_http_done(int id, int status, const char* body, int bodyLength, const char* headers,
                                       int error, const char* message) {
    if (platform::deliver)
        platform::deliver(id, platform::MakeResponse(status, body, bodyLength, headers, error, message));
}
}
