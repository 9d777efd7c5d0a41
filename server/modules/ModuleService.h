#pragma once
// The module service: HTTP/1.1 on one thread of its own, each request answered by HandleModuleRequest over a
// ModuleStore. When the store is empty at start it imports the demo module file, if one is named.

#include "server/Service.h"
#include "server/Tls.h"

#include <filesystem>
#include <memory>

namespace server::modules {

class ModuleStore;

struct ModuleOptions {
    std::filesystem::path database = ":memory:";
    std::filesystem::path demoModule; // imported into an empty store; empty: none
    std::shared_ptr<TlsContext> tls;  // HTTPS when set
};

class ModuleService : public Service {
public:
    static constexpr std::uint16_t DEFAULT_PORT = 3000;

    explicit ModuleService(ModuleOptions options);
    ~ModuleService() override;

    std::string Name() const override { return "Modules"; }
    bool Start(const std::string& bindAddress, std::uint16_t port) override;
    std::uint16_t Port() const override;
    void Stop() override;

    // The store behind the service (open once Start succeeded).
    ModuleStore* Store() const { return store_.get(); }

private:
    struct Network;
    ModuleOptions options_;
    std::unique_ptr<ModuleStore> store_;
    std::unique_ptr<Network> network_;
};

} // namespace server::modules
