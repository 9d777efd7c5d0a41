/*
 * Sends HTTP requests through libcurl, on a worker thread or blocking the caller, and keeps the
 * pinned certificate of one server. Send queues a Transfer and wakes the worker; Run sets it up
 * with Configure, drives it in the multi handle, has Finish turn the result into a response and
 * hands that to the HttpCall in Complete. SendSync uses the same Configure and Finish without
 * queue or worker. The mutex of Impl guards the queue, the count and the stop flag; the pin has
 * its own. While the worker runs, other threads only wake the multi handle.
 */
#include "platform/HttpClient.h"

#include "platform/Base64.h"
#include "platform/ConnectTo.h"
#include "platform/Log.h"
#include "platform/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509.h>
#include <thread>
#include <utility>

namespace platform {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Everything one transfer needs while libcurl runs it; libcurl keeps pointers into it.
struct Transfer {
    HttpRequest request;
    HttpResponse response;
    std::shared_ptr<HttpCall> call;
    curl_slist* headerList = nullptr;
    curl_slist* connectToList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    CURL* easy = nullptr;

    // An easy handle must leave the multi handle before it is cleaned up. Run therefore removes an
    // added handle before it calls Complete, which destroys the Transfer.
    ~Transfer() {
        if (headerList != nullptr) {
            curl_slist_free_all(headerList);
        }
        if (connectToList != nullptr) {
            curl_slist_free_all(connectToList);
        }
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The check comes before appending: with a limit of 10 and 8 bytes held, a chunk of 2 fits and
    // a chunk of 3 stops the transfer. The flag lets Finish tell this from other write errors.
    if (transfer->response.body.size() + bytes > transfer->request.maxResponseBytes) {
        transfer->tooLarge = true;
        return 0; // makes libcurl stop with CURLE_WRITE_ERROR
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    std::string line(data, bytes);
    // A new status line (after a 100 Continue, say) starts the header list afresh.
    if (line.rfind("HTTP/", 0) == 0) {
        transfer->response.headers.clear();
        return bytes;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) {
        return bytes;
    }
    std::string value = line.substr(colon + 1);
    const auto first = value.find_first_not_of(" \t");
    // For ' text/html' plus CR LF, first is 1 and last is 9, so 9 characters are kept and the line
    // end is dropped.
    const auto last = value.find_last_not_of(" \t\r\n");
    value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
    transfer->response.headers.push_back({line.substr(0, colon), value});
    return bytes;
}

// Returns false when libcurl refuses the request (for example an unsupported scheme).
bool Configure(Transfer& t) {
    t.easy = curl_easy_init();
    if (t.easy == nullptr) {
        return false;
    }
    CURL* e = t.easy;
    t.request.url = EncodeUrlText(t.request.url);
    curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Only web schemes: a URL from the preference store must not reach files or other protocols.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    if (t.request.timeoutMs > 0) {
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t.request.timeoutMs);
    }
    const std::string& method = t.request.method;
    if (method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
        // libcurl does not copy the body; it reads it from t.request during the transfer, so the
        // Transfer must outlive it. The explicit size lets the body hold zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
    }
    for (const HttpHeader& header : t.request.headers) {
        const std::string line = header.name + ": " + header.value;
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    // Without this libcurl waits for "100 Continue" before sending a larger body.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    for (const ConnectTo& redirect : ConnectToList()) {
        // The form is host:port:toHost:toPort, so 'a:443:b:8443' connects to b on port 8443 while
        // the URL, and with it the Host header, still says a.
        const std::string entry = redirect.host + ":" + redirect.port + ":" + redirect.toHost + ":" + redirect.toPort;
        t.connectToList = curl_slist_append(t.connectToList, entry.c_str());
    }
    if (t.connectToList != nullptr) {
        curl_easy_setopt(e, CURLOPT_CONNECT_TO, t.connectToList);
    }
    // Certificates are always checked; the school's own server by its pinned certificate alone.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (t.request.url.rfind("https://", 0) == 0) {
        if (const auto pin = PinnedCertificateFor(UrlHost(t.request.url))) {
            // CURL_BLOB_COPY, and libcurl's own copying of string options, let pin go out of scope
            // before the transfer starts.
            curl_blob blob{const_cast<char*>(pin->pem.data()), pin->pem.size(), CURL_BLOB_COPY};
            curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
            curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
            curl_easy_setopt(e, CURLOPT_PINNEDPUBLICKEY, pin->publicKeyPin.c_str());
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 0L);
        }
    }
    return true;
}

void Finish(Transfer& t, CURLcode code) {
    // CURLE_OK means that an answer arrived, whatever its status: a 404 is reported as status 404
    // with no error set here.
    if (code == CURLE_OK) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
        return;
    }
    // A failed transfer must not pass for an answer, so the status is 0 and a partly received body
    // is dropped.
    t.response.status = 0;
    t.response.body.clear();
    if (code == CURLE_OPERATION_TIMEDOUT) {
        t.response.error = HttpError::TimedOut;
    } else if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
               code == CURLE_COULDNT_RESOLVE_PROXY) {
        t.response.error = HttpError::CouldNotConnect;
    } else if (code == CURLE_WRITE_ERROR && t.tooLarge) {
        t.response.error = HttpError::TooLarge;
    } else {
        t.response.error = HttpError::Other;
    }
    if (t.response.error == HttpError::TooLarge) {
        t.response.errorMessage = "answer longer than " + std::to_string(t.request.maxResponseBytes) + " bytes";
    } else {
        t.response.errorMessage = t.errorBuffer[0] != '\0' ? t.errorBuffer : curl_easy_strerror(code);
    }
}

} // namespace

std::string HttpResponse::Header(const std::string& name) const {
    // With repeated headers the first one received wins. A missing header and an empty one both
    // give an empty string.
    for (const HttpHeader& header : headers) {
        if (EqualsIgnoreCase(header.name, name)) {
            return header.value;
        }
    }
    return {};
}

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::thread worker;
    mutable std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> queued; // guarded by mutex
    std::size_t inFlight = 0;                     // guarded by mutex
    bool stopping = false;                        // guarded by mutex

    void Run();
    void Complete(std::unique_ptr<Transfer> transfer);
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->multi = curl_multi_init();
    impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // Ends the worker's poll early. The join comes before the cleanup because Run still removes
    // its handles from multi when it sees the stop flag.
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
    curl_multi_cleanup(impl_->multi);
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->call = std::make_shared<HttpCall>();
    // Taken before the move: once queued, the transfer belongs to the worker, which may already
    // have finished and freed it.
    std::shared_ptr<HttpCall> call = transfer->call;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->queued.push_back(std::move(transfer));
        ++impl_->inFlight;
    }
    // A wakeup sent while the worker is not polling is kept and ends its next poll at once, so a
    // request queued just then does not wait.
    curl_multi_wakeup(impl_->multi);
    return call;
}

std::size_t HttpClient::InFlight() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->inFlight;
}

void HttpClient::Impl::Complete(std::unique_ptr<Transfer> transfer) {
    // The response is written before done_ is set with release order; a reader that sees done_
    // with acquire order may then read the response without a lock. It must not change afterwards.
    transfer->call->response_ = std::move(transfer->response);
    transfer->call->done_.store(true, std::memory_order_release);
    std::lock_guard lock(mutex);
    --inFlight;
}

void HttpClient::Impl::Run() {
    std::vector<std::unique_ptr<Transfer>> running;
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> fresh;
        bool stop = false;
        {
            std::lock_guard lock(mutex);
            // Taking the whole queue at once keeps the lock short: set-up and transfers run
            // without it and do not hold up Send.
            fresh.swap(queued);
            stop = stopping;
        }
        if (stop) {
            for (auto& t : running) {
                curl_multi_remove_handle(multi, t->easy);
                t->response.error = HttpError::Other;
                t->response.errorMessage = "client shut down";
                Complete(std::move(t));
            }
            for (auto& t : fresh) {
                t->response.error = HttpError::Other;
                t->response.errorMessage = "client shut down";
                Complete(std::move(t));
            }
            return;
        }
        for (auto& t : fresh) {
            if (!Configure(*t) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                t->response.error = HttpError::Other;
                t->response.errorMessage = "request could not be set up";
                Complete(std::move(t));
                continue;
            }
            running.push_back(std::move(t));
        }
        // Cancelled calls leave the transfer set before libcurl spends more time on them.
        for (auto it = running.begin(); it != running.end();) {
            // The flag is read once per round, and the poll below lasts up to a second, so a
            // cancelled call may take about that long to end.
            if ((*it)->call->cancelled_.load(std::memory_order_acquire)) {
                curl_multi_remove_handle(multi, (*it)->easy);
                (*it)->response.error = HttpError::Other;
                (*it)->response.errorMessage = "cancelled";
                Complete(std::move(*it));
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            auto it = std::find_if(running.begin(), running.end(),
                                   [&](const std::unique_ptr<Transfer>& t) { return t->easy == message->easy_handle; });
            if (it == running.end()) {
                continue;
            }
            // Copied first because removing the handle makes message invalid.
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, (*it)->easy);
            Finish(**it, code);
            Complete(std::move(*it));
            running.erase(it);
        }
        // Sleeps until a socket is ready, a wakeup arrives or 1000 ms pass, which keeps the loop
        // from spinning when idle.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

HttpResponse HttpClient::SendSync(const HttpRequest& request) {
    GlobalInit();
    Transfer transfer;
    transfer.request = request;
    if (!Configure(transfer)) {
        transfer.response.error = HttpError::Other;
        transfer.response.errorMessage = "request could not be set up";
        return transfer.response;
    }
    // Blocks the calling thread until the transfer ends, so a Transfer on the stack lives long
    // enough for the pointers libcurl holds into it.
    const CURLcode code = curl_easy_perform(transfer.easy);
    Finish(transfer, code);
    return std::move(transfer.response);
}

std::shared_ptr<HttpCall> HttpClient::SendAwaited(HttpRequest request) {
    if (awaitedAsynchronously)
        return Shared().Send(std::move(request));
    auto call = std::make_shared<HttpCall>();
    call->response_ = SendSync(request);
    call->done_.store(true, std::memory_order_release);
    return call;
}

WaitUntil WaitForReply(std::shared_ptr<HttpCall> call) {
    // Holds a share of the call, so it stays alive while waited on; a null call counts as done.
    auto done = [call = std::move(call)] { return call == nullptr || call->IsDone(); };
    return WaitUntil(done); // WaitUntil takes a by-value lambda only by name
}

std::string BasicAuthorization(const std::string& user, const std::string& key) {
    // User 'a' and key 'b' give 'Basic YTpi'. The server splits at the first colon, so the user
    // name must not contain one.
    return "Basic " + Base64Encode(user + ":" + key);
}

namespace {

std::mutex pinMutex;
std::string pinnedHost;               // guarded by pinMutex
std::optional<PinnedCertificate> pin; // guarded by pinMutex

std::optional<PinnedCertificate> ReadCertificate(const std::string& pem) {
    BIO* in = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* certificate = in != nullptr ? PEM_read_bio_X509(in, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(in);
    if (certificate == nullptr) {
        return std::nullopt;
    }
    PinnedCertificate out;
    out.pem = pem;
    // With a null pointer i2d_X509 allocates the buffer itself, so it must be released with
    // OPENSSL_free.
    unsigned char* der = nullptr;
    const int derLength = i2d_X509(certificate, &der);
    if (derLength > 0) {
        out.der.assign(reinterpret_cast<const char*>(der), static_cast<std::size_t>(derLength));
    }
    OPENSSL_free(der);
    unsigned char* key = nullptr;
    // X509_get0_pubkey only lends the key, so the certificate is freed after the encoding. This
    // encodes the whole public key structure, the form whose SHA-256 libcurl compares with a
    // 'sha256//' pin.
    const int keyLength = i2d_PUBKEY(X509_get0_pubkey(certificate), &key);
    X509_free(certificate);
    if (keyLength <= 0 || out.der.empty()) {
        OPENSSL_free(key);
        return std::nullopt;
    }
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(key, static_cast<std::size_t>(keyLength), digest);
    OPENSSL_free(key);
    out.publicKeyPin = "sha256//" + Base64Encode(std::string(reinterpret_cast<const char*>(digest), sizeof(digest)));
    return out;
}

} // namespace

void PinServerCertificate(const std::string& host, const std::string& certificatePem) {
    // Filled before the lock is taken, so that lookups wait only for the exchange. An empty host
    // or PEM leaves it empty and so removes the pin; a new host replaces the old one, as only one
    // is kept.
    std::optional<PinnedCertificate> read;
    if (!host.empty() && !certificatePem.empty()) {
        read = ReadCertificate(certificatePem);
        if (!read) {
            LogError("TLS: the server certificate of the settings cannot be read; the server is refused [" + host +
                     "]");
            // Nothing a server can present matches this.
            read = PinnedCertificate{"-", "-", "sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="};
        }
    }
    std::lock_guard lock(pinMutex);
    pinnedHost = read ? host : std::string();
    pin = std::move(read);
}

std::optional<PinnedCertificate> PinnedCertificateFor(const std::string& host) {
    std::lock_guard lock(pinMutex);
    if (!pin || host.empty() || host != pinnedHost) {
        return std::nullopt;
    }
    // Returned as a copy, so the caller can use it after the lock is gone, even if the pin is
    // replaced meanwhile.
    return pin;
}

} // namespace platform
