#pragma once
// A small HTTP/1.1 server on 127.0.0.1 and a free port whose answers a test scripts: any status, body or raw bytes,
// or no answer at all until the server stops. Records every request it received.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct ScriptedRequest {
    std::string method;
    std::string target;                         // path and query as sent
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

struct ScriptedReply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool hang = false;               // keep the connection open without answering
    std::string raw;                 // when set, sent as the whole answer instead of status, headers and body
    bool closeWithoutAnswer = false; // close the connection at once, sending nothing
};

class ScriptedHttpServer {
public:
    using Handler = std::function<ScriptedReply(const ScriptedRequest&)>;

    explicit ScriptedHttpServer(Handler handler);
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    std::uint16_t Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<ScriptedRequest> Requests() const;
    void Stop();

private:
    void AcceptLoop();
    void Serve(int socket);

    Handler handler_;
    int listenSocket_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<ScriptedRequest> requests_;
};

} // namespace testsupport
