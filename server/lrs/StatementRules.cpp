#include "server/lrs/StatementRules.h"

#include "platform/Uuid.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace server::lrs {

using Json = nlohmann::ordered_json;

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool ReadNumber(const std::string& text, std::size_t at, std::size_t digits, int& out) {
    if (at + digits > text.size()) {
        return false;
    }
    for (std::size_t i = at; i < at + digits; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return std::from_chars(text.data() + at, text.data() + at + digits, out).ec == std::errc();
}

bool IsStringMap(const Json& value) {
    if (!value.is_object()) {
        return false;
    }
    for (const auto& item : value.items()) {
        if (!item.value().is_string()) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> CheckAgent(const Json& agent, const std::string& where, bool allowAnonymousGroup) {
    if (!agent.is_object()) {
        return where + " is not an object";
    }
    const std::string type = agent.value("objectType", "Agent");
    if (type != "Agent" && type != "Group") {
        return where + ".objectType must be Agent or Group";
    }
    int identifiers = 0;
    if (agent.contains("mbox")) {
        ++identifiers;
        const Json& mbox = agent["mbox"];
        if (!mbox.is_string() || mbox.get<std::string>().rfind("mailto:", 0) != 0 ||
            mbox.get<std::string>().find('@') == std::string::npos) {
            return where + ".mbox must be a mailto: address";
        }
    }
    if (agent.contains("mbox_sha1sum")) {
        ++identifiers;
        if (!agent["mbox_sha1sum"].is_string() || agent["mbox_sha1sum"].get<std::string>().size() != 40) {
            return where + ".mbox_sha1sum must be 40 hexadecimal characters";
        }
    }
    if (agent.contains("openid")) {
        ++identifiers;
        if (!agent["openid"].is_string() || !IsIri(agent["openid"].get<std::string>())) {
            return where + ".openid is not an IRI";
        }
    }
    if (agent.contains("account")) {
        ++identifiers;
        const Json& account = agent["account"];
        if (!account.is_object() || !account.contains("homePage") || !account.contains("name") ||
            !account["homePage"].is_string() || !account["name"].is_string() ||
            !IsIri(account["homePage"].get<std::string>())) {
            return where + ".account needs a homePage IRL and a name";
        }
    }
    if (agent.contains("name") && !agent["name"].is_string()) {
        return where + ".name must be text";
    }
    if (identifiers > 1) {
        return where + " has more than one identifier";
    }
    if (type == "Group" && agent.contains("member")) {
        if (!agent["member"].is_array()) {
            return where + ".member must be an array";
        }
        for (const Json& member : agent["member"]) {
            if (auto problem = CheckAgent(member, where + ".member", false)) {
                return problem;
            }
        }
    }
    const bool anonymousGroup = type == "Group" && allowAnonymousGroup && agent.contains("member");
    if (identifiers == 0 && !anonymousGroup) {
        return where + " needs an identifier (mbox, mbox_sha1sum, openid or account)";
    }
    return std::nullopt;
}

std::optional<std::string> CheckObject(const Json& object, bool inSubStatement);

std::optional<std::string> CheckBody(const Json& statement, bool inSubStatement) {
    if (!statement.is_object()) {
        return std::string("statement is not an object");
    }
    if (!statement.contains("actor")) {
        return std::string("actor is missing");
    }
    if (auto problem = CheckAgent(statement["actor"], "actor", true)) {
        return problem;
    }
    if (!statement.contains("verb") || !statement["verb"].is_object()) {
        return std::string("verb is missing");
    }
    const Json& verb = statement["verb"];
    if (!verb.contains("id") || !verb["id"].is_string() || !IsIri(verb["id"].get<std::string>())) {
        return std::string("verb.id is not an IRI");
    }
    if (verb.contains("display") && !IsStringMap(verb["display"])) {
        return std::string("verb.display must be a language map");
    }
    if (!statement.contains("object")) {
        return std::string("object is missing");
    }
    if (auto problem = CheckObject(statement["object"], inSubStatement)) {
        return problem;
    }
    if (statement.contains("timestamp") &&
        (!statement["timestamp"].is_string() || !ParseTimestamp(statement["timestamp"].get<std::string>()))) {
        return std::string("timestamp is not an ISO 8601 date-time");
    }
    if (statement.contains("result")) {
        const Json& result = statement["result"];
        if (!result.is_object()) {
            return std::string("result is not an object");
        }
        if (result.contains("success") && !result["success"].is_boolean()) {
            return std::string("result.success must be true or false");
        }
        if (result.contains("completion") && !result["completion"].is_boolean()) {
            return std::string("result.completion must be true or false");
        }
        if (result.contains("response") && !result["response"].is_string()) {
            return std::string("result.response must be text");
        }
        if (result.contains("score")) {
            const Json& score = result["score"];
            if (!score.is_object()) {
                return std::string("result.score is not an object");
            }
            for (const char* name : {"scaled", "raw", "min", "max"}) {
                if (score.contains(name) && !score[name].is_number()) {
                    return "result.score." + std::string(name) + " must be a number";
                }
            }
            if (score.contains("scaled") && (score["scaled"].get<double>() < -1 || score["scaled"].get<double>() > 1)) {
                return std::string("result.score.scaled must lie between -1 and 1");
            }
            const double min = score.contains("min") ? score["min"].get<double>() : -1e300;
            const double max = score.contains("max") ? score["max"].get<double>() : 1e300;
            if (min > max) {
                return std::string("result.score.min is above max");
            }
            if (score.contains("raw") && (score["raw"].get<double>() < min || score["raw"].get<double>() > max)) {
                return std::string("result.score.raw lies outside min and max");
            }
        }
    }
    if (statement.contains("context")) {
        const Json& context = statement["context"];
        if (!context.is_object()) {
            return std::string("context is not an object");
        }
        if (context.contains("registration") &&
            (!context["registration"].is_string() || !platform::IsUuid(context["registration"].get<std::string>()))) {
            return std::string("context.registration is not a UUID");
        }
        if (context.contains("language") && !context["language"].is_string()) {
            return std::string("context.language must be text");
        }
        if (context.contains("extensions")) {
            if (!context["extensions"].is_object()) {
                return std::string("context.extensions is not an object");
            }
            for (const auto& item : context["extensions"].items()) {
                if (!IsIri(item.key())) {
                    return "context extension key is not an IRI: " + item.key();
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckObject(const Json& object, bool inSubStatement) {
    if (!object.is_object()) {
        return std::string("object is not an object");
    }
    const std::string type = object.value("objectType", "Activity");
    if (type == "Activity") {
        if (!object.contains("id") || !object["id"].is_string() || !IsIri(object["id"].get<std::string>())) {
            return std::string("object.id is not an IRI");
        }
        if (object.contains("definition")) {
            const Json& definition = object["definition"];
            if (!definition.is_object()) {
                return std::string("object.definition is not an object");
            }
            for (const char* map : {"name", "description"}) {
                if (definition.contains(map) && !IsStringMap(definition[map])) {
                    return "object.definition." + std::string(map) + " must be a language map";
                }
            }
        }
        return std::nullopt;
    }
    if (type == "Agent" || type == "Group") {
        return CheckAgent(object, "object", true);
    }
    if (type == "StatementRef") {
        if (!object.contains("id") || !object["id"].is_string() || !platform::IsUuid(object["id"].get<std::string>())) {
            return std::string("object.id of a StatementRef is not a UUID");
        }
        return std::nullopt;
    }
    if (type == "SubStatement" && !inSubStatement) {
        for (const char* forbidden : {"id", "stored", "version", "authority"}) {
            if (object.contains(forbidden)) {
                return "a SubStatement may not carry " + std::string(forbidden);
            }
        }
        return CheckBody(object, true);
    }
    return "object.objectType " + type + " is not allowed here";
}

} // namespace

bool IsIri(const std::string& text) {
    // scheme ":" rest, the scheme a letter followed by letters, digits, "+", "-" or "."
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) {
        return false;
    }
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    for (const char c : text) {
        if (c == ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{' || c == '|' ||
            c == '}' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

std::optional<std::int64_t> ParseTimestamp(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !ReadNumber(text, 5, 2, month) ||
        text[7] != '-' || !ReadNumber(text, 8, 2, day) || (text[10] != 'T' && text[10] != 't') ||
        !ReadNumber(text, 11, 2, hour) || text[13] != ':' || !ReadNumber(text, 14, 2, minute) || text[16] != ':' ||
        !ReadNumber(text, 17, 2, second)) {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    std::size_t at = 19;
    std::int64_t millis = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            if (digits < 3) {
                millis = millis * 10 + (text[at] - '0');
            }
            ++digits;
            ++at;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        for (int i = digits; i < 3; ++i) {
            millis *= 10;
        }
    }
    std::int64_t offsetMinutes = 0;
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z') && at + 1 == text.size()) {
        offsetMinutes = 0;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-') && at + 6 == text.size() &&
               text[at + 3] == ':') {
        int offsetHour = 0, offsetMinute = 0;
        if (!ReadNumber(text, at + 1, 2, offsetHour) || !ReadNumber(text, at + 4, 2, offsetMinute) || offsetHour > 23 ||
            offsetMinute > 59) {
            return std::nullopt;
        }
        offsetMinutes = (offsetHour * 60 + offsetMinute) * (text[at] == '-' ? -1 : 1);
    } else if (at == text.size()) {
        // A date-time without a zone is read as UTC, as many stores do.
        offsetMinutes = 0;
    } else {
        return std::nullopt;
    }
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    return seconds * 1000 + millis;
}

std::string FormatTimestamp(std::int64_t unixMillis) {
    std::int64_t seconds = unixMillis / 1000;
    std::int64_t millis = unixMillis % 1000;
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01.
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ",
                  static_cast<long long>(y + (m <= 2 ? 1 : 0)), m, d, static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest % 3600 / 60), static_cast<long long>(rest % 60),
                  static_cast<long long>(millis));
    return buffer;
}

std::optional<std::string> CheckStatement(const Json& statement) {
    if (!statement.is_object()) {
        return std::string("statement is not an object");
    }
    if (statement.contains("id") &&
        (!statement["id"].is_string() || !platform::IsUuid(statement["id"].get<std::string>()))) {
        return std::string("id is not a UUID");
    }
    if (statement.contains("version") &&
        (!statement["version"].is_string() || statement["version"].get<std::string>().rfind("1.0", 0) != 0)) {
        return std::string("version must be 1.0.x");
    }
    return CheckBody(statement, false);
}

} // namespace server::lrs
