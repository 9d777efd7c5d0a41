#pragma once
// The signature attachment of a signed statement: a JWS (compact form, RS256/384/512) whose payload must be the
// statement itself.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace server::lrs {

// Empty when `jws` is a well-formed JWS over `statement`; otherwise what is wrong.
std::optional<std::string> CheckSignature(const nlohmann::ordered_json& statement, const std::string& jws);

} // namespace server::lrs
