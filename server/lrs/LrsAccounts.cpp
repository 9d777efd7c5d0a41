#include "server/lrs/LrsAccounts.h"

#include "platform/Log.h"
#include "platform/Uuid.h"
#include "server/lrs/StatementRules.h"
#include "server/lrs/StatementStore.h"

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace server::lrs {

using Json = nlohmann::ordered_json;
using platform::LogError;
using platform::LogInfo;

std::string RandomHex(std::size_t bytes) {
    std::random_device device; // the system's entropy source on Linux
    constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    for (std::size_t i = 0; i < bytes; ++i) {
        const auto byte = static_cast<unsigned>(device() & 0xFF);
        out += HEX[byte >> 4];
        out += HEX[byte & 0xF];
    }
    return out;
}

std::optional<LrsCredential> LoadOrCreateCredential(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / CREDENTIAL_FILE;
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const Json document = Json::parse(text.str(), nullptr, false);
        if (document.is_discarded() || !document.is_object() || !document.contains("user") ||
            !document.contains("key") || !document["user"].is_string() || !document["key"].is_string() ||
            document["user"].get<std::string>().empty() || document["key"].get<std::string>().empty()) {
            LogError("LRS: credential file is malformed [" + file.string() + "]");
            return std::nullopt;
        }
        return LrsCredential{document["user"].get<std::string>(), document["key"].get<std::string>()};
    }
    std::filesystem::create_directories(dataFolder, error);
    const LrsCredential credential{RandomHex(32), RandomHex(32)};
    const Json document = {{"user", credential.user}, {"key", credential.key}};
    {
        // Created empty and closed to the group and others before the key is written into it.
        std::ofstream create(file);
        if (!create) {
            LogError("LRS: credential file could not be written [" + file.string() + "]");
            return std::nullopt;
        }
    }
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    std::ofstream out(file, std::ios::trunc);
    out << document.dump(2) << '\n';
    if (!out) {
        LogError("LRS: credential file could not be written [" + file.string() + "]");
        return std::nullopt;
    }
    LogInfo("LRS: made a new credential [" + file.string() + "]");
    return credential;
}

Json RegisteredStatement(const std::string& name, const std::string& password, const std::string& larkmoorLink,
                         const std::string& mailDomain) {
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    Json statement;
    statement["id"] = platform::NewUuid();
    statement["actor"] = {{"objectType", "Agent"}, {"name", name}, {"mbox", "mailto:" + name + "@" + mailDomain}};
    statement["verb"] = {{"id", REGISTERED_VERB}, {"display", {{"en-US", "registered"}}}};
    statement["object"] = {{"objectType", "Activity"},
                           {"id", larkmoorLink + "account"},
                           {"definition", {{"name", {{"en-US", "Account"}}}}}};
    statement["context"] = {{"extensions", {{larkmoorLink + "password", password}}}};
    statement["timestamp"] = FormatTimestamp(now);
    return statement;
}

AddPupilOutcome AddPupil(StatementStore& store, const std::string& name, const std::string& password,
                         const std::string& larkmoorLink, const std::string& mailDomain) {
    const auto unusable = [](const std::string& text) {
        return text.empty() || text.find_first_of(" \t\r\n@\"\\") != std::string::npos;
    };
    if (unusable(name) || password.empty() || password.find_first_of(" \t\r\n") != std::string::npos) {
        LogError("LRS: a pupil's name needs letters without blanks, quotes or an at sign, and the password "
                 "without blanks [" +
                 name + "]");
        return AddPupilOutcome::Invalid;
    }
    StatementFilter filter;
    filter.agentMbox = "mailto:" + name + "@" + mailDomain;
    filter.verbId = REGISTERED_VERB;
    filter.limit = 1;
    if (!store.Query(filter).statements.empty()) {
        LogError("LRS: the pupil already has an account [" + name + "]");
        return AddPupilOutcome::AlreadyRegistered;
    }
    const Json statement = RegisteredStatement(name, password, larkmoorLink, mailDomain);
    if (auto problem = CheckStatement(statement)) {
        LogError("LRS: the pupil's account statement is not valid: " + *problem + " [" + name + "]");
        return AddPupilOutcome::Invalid;
    }
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const Json authority = {{"objectType", "Agent"},
                            {"account", {{"homePage", AUTHORITY_HOME_PAGE}, {"name", "larkmoor-server"}}}};
    if (store.Insert({statement}, authority, now).outcome != InsertOutcome::Stored) {
        LogError("LRS: the pupil's account could not be stored [" + name + "]");
        return AddPupilOutcome::Failed;
    }
    LogInfo("LRS: added the pupil " + name);
    return AddPupilOutcome::Added;
}

} // namespace server::lrs
