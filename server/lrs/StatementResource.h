#pragma once
// The Statements resource: POST and PUT of statements (JSON, or multipart/mixed with attachments and signatures),
// and GET of one statement, a voided one, or a filtered page of them with a more link, in the asked format.

#include "server/lrs/LrsHttp.h"
#include "server/lrs/StatementStore.h"

#include <cstdint>
#include <functional>

namespace server::lrs {

class StatementResource {
public:
    StatementResource(StatementStore& store, std::function<std::int64_t()> clock);

    LrsResponse Handle(const LrsRequest& request, const std::string& user, const QueryParams& query);

private:
    struct Incoming {
        std::vector<nlohmann::ordered_json> statements;
        std::vector<Attachment> attachments;
        bool batch = false;
    };
    // The statements and attachments of a POST or PUT body, checked; empty with `error` set otherwise.
    std::optional<Incoming> Read(const LrsRequest& request, LrsResponse& error);
    LrsResponse Store(Incoming incoming, const std::string& user, bool put);
    LrsResponse Get(const LrsRequest& request, const QueryParams& query);
    LrsResponse GetOne(const LrsRequest& request, const QueryParams& query, bool voided);
    LrsResponse Reply(const LrsRequest& request, const QueryParams& query, std::string json,
                      const std::vector<std::string>& documents);

    StatementStore& store_;
    std::function<std::int64_t()> clock_;
};

} // namespace server::lrs
