#include "profile/UserCredentials.h"

#include <nlohmann/json.hpp>

std::string UserCredentials::ToJson() const {
    nlohmann::ordered_json record;
    record["username"] = username;
    record["password"] = password;
    // Typed text is outside input: invalid UTF-8 is replaced rather than thrown on.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
