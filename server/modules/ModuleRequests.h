#pragma once
// The two requests of the module service, apart from the network: "PUT /play-mod/{code}" answers the module
// answer, "GET /mod_game/{code}" the raw record; every other request is refused.

#include <string>
#include <string_view>

namespace server::modules {

class ModuleStore;

struct ModuleReply {
    int status = 404;
    std::string body;
    std::string allow; // for 405: the method the path takes
};

// `target` is the request target as sent (path, maybe a query); the code is one percent-encoded path segment.
ModuleReply HandleModuleRequest(ModuleStore& store, std::string_view method, std::string_view target);

} // namespace server::modules
