#pragma once
// A small web server for the school's pages: routes by path prefix to handlers, and StaticFiles serves a folder
// (content types, gzip when the browser accepts it, ETag revalidation, cache headers, paths confined to the folder).
// larkmoor-server serves the game for the browser under /play/ on it; other pages can be added as more routes.
// Handle() is free of network code, so tests can call it directly.

#include "server/Service.h"
#include "server/Tls.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server::web {

struct WebRequest {
    std::string method;
    std::string target;                         // path and query as received
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
    std::string remoteAddress; // the peer's IP address as text; empty when unknown
    bool secure = false;       // the request came over TLS

    std::string Path() const;  // the target up to "?" (still percent-encoded)
    std::string Query() const; // after "?", empty when none
    std::string Header(const std::string& lowerCaseName) const;
};

// A body written over time: server-sent events, or a download made page by page. After the headers (chunked), the
// server writes every piece Take() gives; when it gives nothing, the server waits for the wake-up the stream calls
// (from any thread) or, after `IdleAfter()`, writes `IdleText()`, which also finds a client that has gone.
class WebStream {
public:
    virtual ~WebStream() = default;
    // Called once, before the first Take, on a network thread. `wake` may be called from any thread, at any time,
    // also after the connection has ended.
    virtual void OnMore(std::function<void()> wake) = 0;
    // The next piece of the body; empty when nothing is ready. `ended` set: the body is complete.
    virtual std::string Take(bool& ended) = 0;
    virtual std::string IdleText() { return ": idle\n\n"; } // an event-stream comment
    virtual std::chrono::milliseconds IdleAfter() { return std::chrono::seconds(15); }
};

struct WebResponse {
    int status = 200;
    std::string body;
    std::shared_ptr<WebStream> stream; // when set, the body is this stream's and `body` is not sent
    std::vector<std::pair<std::string, std::string>> headers; // a name may come more than once (Set-Cookie)

    std::string Header(const std::string& name) const; // case-insensitive; empty when absent
    static WebResponse Text(int status, std::string text);
    static WebResponse Redirect(const std::string& location);
};

using WebHandler = std::function<WebResponse(const WebRequest&)>;

// The files of one folder. Paths are relative to it; any path that could leave it (a ".." or "." segment, a
// backslash, a NUL, an absolute path, a link pointing out of the folder) is not found.
class StaticFiles {
public:
    explicit StaticFiles(std::filesystem::path root, std::string indexFile = "index.html");

    // The answer for the file at the percent-encoded path below the folder ("" names the index file); GET and
    // HEAD only. nullopt when no such file is there.
    std::optional<WebResponse> Serve(const std::string& relativePath, const WebRequest& request);
    const std::filesystem::path& root() const { return root_; }

    // "text/html; charset=utf-8" and the like, by the file name's extension.
    static std::string ContentTypeOf(const std::string& fileName);
    // Whether the browser accepts gzip (Accept-Encoding names it, or "*", with a weight above 0).
    static bool AcceptsGzip(const std::string& acceptEncoding);
    // The gzip form of the bytes (empty when compression failed).
    static std::string Gzip(const std::string& bytes);

private:
    struct Cached {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        std::string bytes;
        std::string gzipped; // empty when not worth compressing
        std::string etag;
    };
    std::optional<std::filesystem::path> Resolve(const std::string& relativePath) const;

    std::filesystem::path root_;
    std::string indexFile_;
    std::mutex mutex_;
    std::map<std::string, Cached> cache_; // by resolved path
};

struct WebServerOptions {
    std::shared_ptr<TlsContext> tls;           // HTTPS when set
    std::size_t maxBodyBytes = 1024 * 1024;    // larger bodies get 413
    std::size_t maxConnectionsPerAddress = 64; // more from one address get 503
};

class WebServer : public Service {
public:
    static constexpr std::uint16_t DEFAULT_PORT = 8000;
    explicit WebServer(WebServerOptions options = {});
    ~WebServer() override;

    // Requests whose path starts with the prefix go to the handler; the longest matching prefix wins. Add every
    // route before Start.
    void Route(std::string prefix, WebHandler handler);
    WebResponse Handle(const WebRequest& request) const;

    std::string Name() const override { return "Web"; }
    bool Start(const std::string& bindAddress, std::uint16_t port) override;
    std::uint16_t Port() const override;
    void Stop() override;

private:
    struct Network;
    WebServerOptions options_;
    std::vector<std::pair<std::string, WebHandler>> routes_;
    std::unique_ptr<Network> network_;
};

// Decodes %XX escapes; nullopt for a malformed escape or an encoded NUL.
std::optional<std::string> PercentDecode(const std::string& text);

} // namespace server::web
