#pragma once
// One network service of the school's server (learning record store, module service, room server): started on a
// bind address and port by `larkmoor-server`, stopped when the command ends.

#include <cstdint>
#include <string>

namespace server {

class Service {
public:
    virtual ~Service() = default;
    // A short name for log lines, e.g. "LRS".
    virtual std::string Name() const = 0;
    // Listens on bindAddress:port (port 0 picks a free one) and serves on threads of its own. False, with an error
    // line, when it cannot listen.
    virtual bool Start(const std::string& bindAddress, std::uint16_t port) = 0;
    // The port it listens on once started.
    virtual std::uint16_t Port() const = 0;
    // Closes the listener and every connection and joins the service's threads; safe to call twice.
    virtual void Stop() = 0;
};

} // namespace server
