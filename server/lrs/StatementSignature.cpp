/*
 * Checks a signed statement's JWS by its text: it must have three parts, a readable header naming
 * one of three RSA algorithms, and a payload that says the same as the statement. CheckSignature
 * decodes header and payload, then passes payload and statement through Comparable and compares
 * the two strings. The first check that fails decides the message returned.
 */
#include "server/lrs/StatementSignature.h"

#include "platform/Base64.h"
#include "server/lrs/JsonInput.h"

namespace server::lrs {

namespace {

// Maps the URL alphabet back to the ordinary one and restores the padding that JWS parts leave
// out, so a part of 6 characters gets two '='.
std::optional<std::string> Base64UrlDecode(std::string text) {
    for (char& c : text) {
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    }
    while (text.size() % 4 != 0) {
        text += '=';
    }
    return platform::Base64Decode(text);
}

// What signer and store both see of a statement: without the properties the store sets or the signer adds.
std::string Comparable(const nlohmann::ordered_json& statement) {
    // Parsing into the sorted json type makes key order irrelevant to the comparison. Only
    // top-level keys are erased below, so an "id" inside the object still counts.
    nlohmann::json plain =
        nlohmann::json::parse(statement.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    for (const char* key : {"attachments", "stored", "authority", "version", "id"}) {
        plain.erase(key);
    }
    return plain.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::optional<std::string> CheckSignature(const nlohmann::ordered_json& statement, const std::string& jws) {
    const auto first = jws.find('.');
    const auto second = first == std::string::npos ? std::string::npos : jws.find('.', first + 1);
    // Exactly two dots are required. For "a.b.c" first is 1 and second is 3, so the payload is the
    // one character at 2.
    if (second == std::string::npos || jws.find('.', second + 1) != std::string::npos) {
        return std::string("the signature is not a JWS");
    }
    const auto header = Base64UrlDecode(jws.substr(0, first));
    const auto payload = Base64UrlDecode(jws.substr(first + 1, second - first - 1));
    if (!header || !payload) {
        return std::string("the signature is not a JWS");
    }
    std::string problem;
    const auto headerJson = ParseClientJson(*header, problem);
    if (!headerJson || !headerJson->is_object() || !headerJson->contains("alg") || !(*headerJson)["alg"].is_string()) {
        return std::string("the signature's header is not valid");
    }
    const std::string algorithm = (*headerJson)["alg"].get<std::string>();
    if (algorithm != "RS256" && algorithm != "RS384" && algorithm != "RS512") {
        return std::string("the signature must use RS256, RS384 or RS512");
    }
    const auto payloadJson = ParseClientJson(*payload, problem);
    if (!payloadJson || !payloadJson->is_object()) {
        return std::string("the signature's payload is not a statement");
    }
    if (Comparable(*payloadJson) != Comparable(statement)) {
        return std::string("the signature's payload differs from the statement");
    }
    return std::nullopt;
}

} // namespace server::lrs
