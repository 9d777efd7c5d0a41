#pragma once
// The State, Activity Profile and Agent Profile resources: documents put, merged (POST of JSON objects), read,
// listed and deleted, with ETags and the If-Match / If-None-Match rules that keep two writers from overwriting each
// other unseen.

#include "server/lrs/DocumentStore.h"
#include "server/lrs/LrsHttp.h"

#include <cstdint>
#include <functional>

namespace server::lrs {

class StatementStore;

class DocumentResource {
public:
    DocumentResource(StatementStore& store, std::function<std::int64_t()> clock);

    LrsResponse Handle(DocumentKind kind, const LrsRequest& request, const QueryParams& query);

private:
    LrsResponse Write(const DocumentKey& key, const LrsRequest& request, bool merge);
    LrsResponse Read(const DocumentKey& key, bool single, const QueryParams& query);
    LrsResponse Remove(const DocumentKey& key, bool single, bool hasRegistration, const LrsRequest& request);

    DocumentStore documents_;
    std::function<std::int64_t()> clock_;
};

} // namespace server::lrs
