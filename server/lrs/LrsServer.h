#pragma once
// The learning record store as a network service: HTTP/1.1 with keep-alive on its own threads, each request handed
// to LrsRequestHandler over a SQLite StatementStore. Its network code stays in LrsServer.cpp.

#include "server/Service.h"
#include "server/Tls.h"
#include "server/lrs/LrsRequestHandler.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace server::lrs {

class StatementStore;
class LoginGate;

struct LrsOptions {
    std::filesystem::path database; // <data>/lrs.sqlite, ":memory:" for tests, or a postgresql:// URI
    std::vector<LrsCredential> credentials;
    int threads = 4;
    // The accounts: clear passwords are moved out of the store at start, and the game's login is answered by it.
    // None: the store answers every query itself.
    std::shared_ptr<LoginGate> loginGate;
    std::shared_ptr<TlsContext> tls; // HTTPS when set
};

class LrsServer : public Service {
public:
    static constexpr std::uint16_t DEFAULT_PORT = 8443;

    explicit LrsServer(LrsOptions options);
    ~LrsServer() override;

    std::string Name() const override { return "LRS"; }
    bool Start(const std::string& bindAddress, std::uint16_t port) override;
    std::uint16_t Port() const override;
    void Stop() override;

    // The store behind the service (open once Start succeeded).
    StatementStore* Store() const { return store_.get(); }

private:
    struct Network;
    LrsOptions options_;
    std::unique_ptr<StatementStore> store_;
    std::unique_ptr<LrsRequestHandler> handler_;
    std::unique_ptr<Network> network_;
};

} // namespace server::lrs
