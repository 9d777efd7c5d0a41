/*
 * Builds the store query for one mailbox, sorts the reply into failure kinds and words them for
 * logs and panels. The address, the agent filter and the verb go into a URL, which Request wraps
 * with headers and a time-out, and LoginRequest extends. Nothing is sent here; the only shared
 * state is the port and the time-out.
 */
#include "profile/LrsAccountQuery.h"

#include "platform/Url.h"

#include <nlohmann/json.hpp>

// The base must carry the scheme but no port or closing slash, as the port is appended directly.
std::string LrsAccountQuery::StatementResource(std::string_view base) {
    return std::string(base) + ":" + std::to_string(storePort) + STATEMENTS_PATH;
}

std::string LrsAccountQuery::AgentJson(std::string_view mailbox) {
    nlohmann::json agent = nlohmann::json::object();
    // The JSON library escapes quotes and backslashes in the mailbox, so typed text cannot end the
    // string early.
    agent["mbox"] = "mailto:" + std::string(mailbox);
    // A typed name is outside input: invalid UTF-8 is replaced rather than thrown on.
    return agent.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string LrsAccountQuery::QueryText(std::string_view resource, std::string_view mailbox, std::string_view verbId) {
    return std::string(resource) + "?agent=" + AgentJson(mailbox) + "&verb=" + std::string(verbId);
}

std::string LrsAccountQuery::QueryUrl(std::string_view resource, std::string_view mailbox, std::string_view verbId) {
    // Encoding happens here, so callers must pass the mailbox and verb unencoded or they would be
    // encoded twice.
    return platform::UrlBuilder(std::string(resource)).Query("agent", AgentJson(mailbox)).Query("verb", verbId).Build();
}

platform::HttpRequest LrsAccountQuery::Request(std::string url, const std::string& user, const std::string& key) {
    platform::HttpRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.headers = {{"X-Experience-API-Version", "1.0.3"},
                       {"Accept", "application/json"},
                       {"Content-Type", "application/json"},
                       {"Authorization", platform::BasicAuthorization(user, key)}};
    // Read for each request, so a changed time-out applies from the next one built.
    request.timeoutMs = timeoutMs;
    return request;
}

platform::HttpRequest LrsAccountQuery::LoginRequest(std::string url, const std::string& user, const std::string& key,
                                                    const std::string& typedPassword, const std::string& proof) {
    platform::HttpRequest request = Request(std::move(url), user, key);
    // Appended after the four common headers, which stay the same as in a plain query.
    request.headers.push_back({PASSWORD_HEADER, typedPassword});
    request.headers.push_back({PROOF_HEADER, proof});
    return request;
}

std::string LrsAccountQuery::Describe(const platform::HttpRequest& request) {
    return request.method + " " + request.url + " (time-out " + std::to_string(request.timeoutMs) + " ms)";
}

std::string LrsAccountQuery::Describe(const platform::HttpResponse& response) {
    return std::to_string(response.status) + " " + StatusName(response.status) + ", " +
           std::to_string(response.body.size()) + " bytes";
}

// The order matters: a status means something only once a reply has arrived, so time-outs and
// transport failures are sorted out first. Of the statuses only 401 is singled out; 403 or 500
// ends as Other.
LrsAccountQuery::Failure LrsAccountQuery::Classify(const platform::HttpResponse& response) {
    if (response.TimedOut())
        return Failure::TimedOut;
    if (response.TransportFailed())
        return Failure::Other;
    if (response.status == 401)
        return Failure::Unauthorized;
    return response.Succeeded() ? Failure::None : Failure::Other;
}

std::string LrsAccountQuery::StatusName(long status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        // Keeps the number for a code without a name, so 418 reads "Status 418".
        return "Status " + std::to_string(status);
    }
}

std::string LrsAccountQuery::ErrorMessage(const platform::HttpResponse& response) {
    // A failed transport has no status to name, so its own error text is used.
    if (response.TransportFailed())
        return response.errorMessage;
    return "The server answered with status " + std::to_string(response.status) + " (" + StatusName(response.status) +
           ").";
}
