#pragma once
// The account query of the server setup and the login: the store's "registered" statements of one mailbox, sent
// synchronously inside a button press, and the sorting of its failures into the three cases the panels report.

#include "platform/HttpClient.h"

#include <string>
#include <string_view>

struct LrsAccountQuery {
    static constexpr const char* STATEMENTS_PATH = "/xapi/statements";
    static constexpr const char* REGISTERED_VERB_ID = "http://adlnet.gov/expapi/verbs/registered";
    static constexpr int DEFAULT_STORE_PORT = 8443;
    static constexpr long DEFAULT_TIMEOUT_MS = 10000;
    // The login's own headers, read by the school's server and ignored by other stores: the typed password and a
    // one-time proof that our server puts in the password extension, instead of any password, when the typed one is
    // right. Its answer says "checked" under CHECKED_HEADER and carries the run's session token and the role.
    static constexpr const char* PASSWORD_HEADER = "X-Larkmoor-Password";
    static constexpr const char* PROOF_HEADER = "X-Larkmoor-Login-Proof";
    static constexpr const char* CHECKED_HEADER = "X-Larkmoor-Login";
    static constexpr const char* SESSION_HEADER = "X-Larkmoor-Session";
    static constexpr const char* ROLE_HEADER = "X-Larkmoor-Role";

    // The store's port and the query's time-out; tests point them at a store on a free port or a silent server.
    static inline int storePort = DEFAULT_STORE_PORT;
    static inline long timeoutMs = DEFAULT_TIMEOUT_MS;

    // base ("http://10.0.0.5") + ":" + port + "/xapi/statements".
    static std::string StatementResource(std::string_view base);
    // The agent filter {"mbox":"mailto:" + mailbox}, the mailbox escaped as JSON text.
    static std::string AgentJson(std::string_view mailbox);
    // The query as composed, for the log: agent and verb unencoded.
    static std::string QueryText(std::string_view resource, std::string_view mailbox, std::string_view verbId);
    // The query as sent: agent and verb percent-encoded.
    static std::string QueryUrl(std::string_view resource, std::string_view mailbox, std::string_view verbId);
    // GET with the version, accept, content type and basic-authentication headers and the time-out.
    static platform::HttpRequest Request(std::string url, const std::string& user, const std::string& key);
    // The same with the login's own headers.
    static platform::HttpRequest LoginRequest(std::string url, const std::string& user, const std::string& key,
                                              const std::string& typedPassword, const std::string& proof);

    // For the log: never the headers (they carry the credential).
    static std::string Describe(const platform::HttpRequest& request);
    static std::string Describe(const platform::HttpResponse& response);

    enum class Failure { None, TimedOut, Unauthorized, Other };
    static Failure Classify(const platform::HttpResponse& response);
    // "Unauthorized", "Not Found", ... ; "Status 599" for a code without a name.
    static std::string StatusName(long status);
    // The transport error's text, or a sentence naming the status the store answered with.
    static std::string ErrorMessage(const platform::HttpResponse& response);
};
