#pragma once
// Standard Base64 (RFC 4648, with padding): the basic-authentication header on the client and its check on the store.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string Base64Encode(std::string_view bytes);
// Empty optional for text that is not padded Base64 of the standard alphabet.
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace platform
