/*
 * Rewrites a copy of a stored statement into the form a reader asked for. FormatStatement sends it
 * down one of two paths: IdsOfBody strips agents, verbs and activities to their identifiers, while
 * CanonicalBody walks the places that hold language maps and lets OneLanguage cut each to one
 * entry. Both call themselves for a SubStatement, which is shaped like a statement.
 * AcceptedLanguages turns the request header into the lower-case list that OneLanguage compares
 * with.
 */
#include "server/lrs/StatementFormat.h"

#include <algorithm>
#include <cctype>

namespace server::lrs {

using Json = nlohmann::ordered_json;

namespace {

// Builds a new object from the identifying keys, so a name or other extra is dropped. A value that
// is not an object comes back unchanged.
Json AgentIds(const Json& agent) {
    if (!agent.is_object()) {
        return agent;
    }
    Json out = Json::object();
    if (agent.contains("objectType")) {
        out["objectType"] = agent["objectType"];
    }
    for (const char* key : {"mbox", "mbox_sha1sum", "openid", "account"}) {
        if (agent.contains(key)) {
            out[key] = agent[key];
        }
    }
    // A group without an identifier of its own is known only by its members, so they are kept,
    // each cut down in the same way. A group with, say, an mbox loses its member list.
    if (agent.contains("member") && agent["member"].is_array() &&
        !(out.contains("mbox") || out.contains("mbox_sha1sum") || out.contains("openid") || out.contains("account"))) {
        out["member"] = Json::array();
        for (const Json& member : agent["member"]) {
            out["member"].push_back(AgentIds(member));
        }
    }
    return out;
}

// An activity without an id is returned whole, since nothing shorter would identify it.
Json ActivityIds(const Json& activity) {
    if (!activity.is_object() || !activity.contains("id")) {
        return activity;
    }
    return Json{{"id", activity["id"]}};
}

// Changes the statement in place. Parts that are absent stay absent, and keys not handled here,
// such as result, are kept as stored.
void IdsOfBody(Json& statement) {
    if (statement.contains("actor")) {
        statement["actor"] = AgentIds(statement["actor"]);
    }
    if (statement.contains("verb") && statement["verb"].is_object()) {
        statement["verb"] = Json{{"id", statement["verb"]["id"]}};
    }
    if (statement.contains("authority")) {
        statement["authority"] = AgentIds(statement["authority"]);
    }
    if (statement.contains("object") && statement["object"].is_object()) {
        Json& object = statement["object"];
        // An object that names no type counts as an Activity. Types not listed below, such as
        // StatementRef, stay whole.
        const std::string type = object.value("objectType", "Activity");
        if (type == "Activity") {
            object = ActivityIds(object);
        } else if (type == "Agent" || type == "Group") {
            object = AgentIds(object);
        } else if (type == "SubStatement") {
            IdsOfBody(object);
        }
    }
    if (statement.contains("context") && statement["context"].is_object()) {
        Json& context = statement["context"];
        for (const char* role : {"instructor", "team"}) {
            if (context.contains(role)) {
                context[role] = AgentIds(context[role]);
            }
        }
        if (context.contains("contextActivities") && context["contextActivities"].is_object()) {
            for (auto& item : context["contextActivities"].items()) {
                if (item.value().is_array()) {
                    for (Json& activity : item.value()) {
                        activity = ActivityIds(activity);
                    }
                }
            }
        }
    }
}

// Expects `languages` in lower case, most wanted first. A map with a single entry is kept even if
// its language was not asked for; an empty one also returns here, so the fallback below can rely
// on a first entry.
void OneLanguage(Json& map, const std::vector<std::string>& languages) {
    if (!map.is_object() || map.size() <= 1) {
        return;
    }
    // The reader's order outranks the map's: with fr, en wanted and a map of en-US and fr-CA,
    // fr-CA is kept.
    for (const std::string& wanted : languages) {
        for (const auto& item : map.items()) {
            std::string key = item.key();
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // A wanted "en" also matches "en-US", but the hyphen keeps it from matching a longer
            // code that merely starts with "en". A wanted "en-us" does not match a plain "en".
            if (key == wanted || key.rfind(wanted + "-", 0) == 0) {
                // The new object copies the entry before it replaces the map. The loop's iterators
                // are invalid after that, hence the immediate return.
                map = Json{{item.key(), item.value()}};
                return;
            }
        }
    }
    // The ordered JSON type keeps insertion order, so this is the first entry as stored, not the
    // alphabetically first.
    const auto first = map.begin();
    map = Json{{first.key(), first.value()}};
}

void CanonicalDefinition(Json& activity, const std::vector<std::string>& languages) {
    if (!activity.is_object() || !activity.contains("definition") || !activity["definition"].is_object()) {
        return;
    }
    Json& definition = activity["definition"];
    for (const char* map : {"name", "description"}) {
        if (definition.contains(map)) {
            OneLanguage(definition[map], languages);
        }
    }
    // Interaction components carry their own description maps; their ids and the rest of the
    // definition are left alone.
    for (const char* list : {"choices", "scale", "source", "target", "steps"}) {
        if (definition.contains(list) && definition[list].is_array()) {
            for (Json& component : definition[list]) {
                if (component.is_object() && component.contains("description")) {
                    OneLanguage(component["description"], languages);
                }
            }
        }
    }
}

// Agents and groups are passed over, both as object and in the context, because only verbs,
// activities and attachments are cut here.
void CanonicalBody(Json& statement, const std::vector<std::string>& languages) {
    if (statement.contains("verb") && statement["verb"].contains("display")) {
        OneLanguage(statement["verb"]["display"], languages);
    }
    if (statement.contains("object") && statement["object"].is_object()) {
        Json& object = statement["object"];
        const std::string type = object.value("objectType", "Activity");
        if (type == "Activity") {
            CanonicalDefinition(object, languages);
        } else if (type == "SubStatement") {
            CanonicalBody(object, languages);
        }
    }
    if (statement.contains("context") && statement["context"].contains("contextActivities")) {
        for (auto& item : statement["context"]["contextActivities"].items()) {
            if (item.value().is_array()) {
                for (Json& activity : item.value()) {
                    CanonicalDefinition(activity, languages);
                }
            }
        }
    }
    if (statement.contains("attachments") && statement["attachments"].is_array()) {
        for (Json& attachment : statement["attachments"]) {
            for (const char* map : {"display", "description"}) {
                if (attachment.contains(map)) {
                    OneLanguage(attachment[map], languages);
                }
            }
        }
    }
}

} // namespace

// `languages` matters only for the canonical form. `stored` is never changed.
Json FormatStatement(const Json& stored, StatementFormat format, const std::vector<std::string>& languages) {
    if (format == StatementFormat::Exact) {
        return stored;
    }
    Json statement = stored;
    if (format == StatementFormat::Ids) {
        IdsOfBody(statement);
    } else {
        CanonicalBody(statement, languages);
    }
    return statement;
}

// For "en-US;q=0.8, de" the result is en-us, de. Weights are cut off, so position in the header
// sets the preference; "*" and empty items are skipped.
std::vector<std::string> AcceptedLanguages(const std::string& header) {
    std::vector<std::string> languages;
    std::size_t at = 0;
    while (at < header.size()) {
        // Without a further comma, find returns npos and min turns it into the header's end; `at`
        // then moves past the end and the loop stops.
        const std::size_t end = std::min(header.find(',', at), header.size());
        std::string tag = header.substr(at, end - at);
        tag = tag.substr(0, tag.find(';'));
        tag.erase(std::remove_if(tag.begin(), tag.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
                  tag.end());
        std::transform(tag.begin(), tag.end(), tag.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!tag.empty() && tag != "*") {
            languages.push_back(tag);
        }
        at = end + 1;
    }
    return languages;
}

} // namespace server::lrs
