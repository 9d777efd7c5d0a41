#pragma once
// The learning record store's HTTP face, free of any network code: one request in, one answer out. It checks the
// credential and the version header, reads the alternate request syntax, bounds the body, routes to the resources
// (statements, documents, agents, activities, about) and turns any failure inside them into a 500 answer.
// LrsServer feeds it from its connections; tests call it directly.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server::lrs {

class StatementStore;
class StatementResource;
class DocumentResource;

struct LrsRequest {
    std::string method;
    std::string target;                         // path and query as received
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
    std::string remoteAddress; // the peer's IP address, empty when not known
};

struct LrsResponse {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// The home page of the account that names the credential in each statement's `authority`.
constexpr const char* AUTHORITY_HOME_PAGE = "http://localhost/larkmoor-lrs";

struct LrsCredential {
    std::string user;
    std::string key;
};

class LrsRequestHandler {
public:
    static constexpr std::size_t MAX_BODY_BYTES = 1024 * 1024;
    static constexpr std::size_t MAX_BATCH = 1000;

    // `clock` gives the time in milliseconds since 1970 that `stored` records (the system clock when not given).
    LrsRequestHandler(StatementStore& store, std::vector<LrsCredential> credentials,
                      std::function<std::int64_t()> clock = {});
    ~LrsRequestHandler();

    LrsResponse Handle(const LrsRequest& request);
    // The answer to a body that went over MAX_BODY_BYTES before it was read in full.
    static LrsResponse TooLarge();
    // Answers an authenticated statement request before the statement resource does (the game's login on this
    // store); giving nothing lets the resource answer.
    using LoginHook = std::function<std::optional<LrsResponse>(const LrsRequest&)>;
    void SetLoginHook(LoginHook hook) { loginHook_ = std::move(hook); }

private:
    LrsResponse Route(const LrsRequest& request);
    // The authenticated user, or empty when the Authorization header does not name a configured credential.
    std::string Authenticate(const LrsRequest& request) const;

    StatementStore& store_;
    std::vector<LrsCredential> credentials_;
    std::function<std::int64_t()> clock_;
    LoginHook loginHook_;
    std::unique_ptr<StatementResource> statements_;
    std::unique_ptr<DocumentResource> documents_;
};

} // namespace server::lrs
