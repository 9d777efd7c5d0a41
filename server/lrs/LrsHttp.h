#pragma once
// What every resource of the store shares: answers and error answers with the version header, the query string,
// request headers by name, content types, multipart/mixed bodies, ETags, and the SHA digests they need.

#include "server/lrs/LrsRequestHandler.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server::lrs {

using QueryParams = std::multimap<std::string, std::string>;

LrsResponse Answer(int status, std::string body, const std::string& contentType = "application/json");
LrsResponse Error(int status, const std::string& message);

QueryParams ParseQuery(std::string_view text);
std::optional<std::string> Param(const QueryParams& query, const char* name);
std::optional<std::string> HeaderOf(const LrsRequest& request, const std::string& lowerName);

// The media type in lower case without its parameters, and one parameter's value (e.g. "boundary").
std::string MediaType(const std::string& contentType);
std::optional<std::string> MediaParameter(const std::string& contentType, const std::string& name);

struct MultipartPart {
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};
// The parts of a multipart body; empty when the body does not follow the boundary's framing.
std::optional<std::vector<MultipartPart>> ParseMultipart(std::string_view body, const std::string& boundary);
std::string BuildMultipart(const std::vector<MultipartPart>& parts, const std::string& boundary);

std::string Sha1Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);
// "Sun, 06 Nov 1994 08:49:37 GMT"
std::string HttpDate(std::int64_t unixMillis);
// The header's entity tags without quotes; "*" stays "*".
std::vector<std::string> EntityTags(const std::string& header);

} // namespace server::lrs
