/*
 * Decides whether a JSON value is an acceptable statement or agent and, if not, says what is wrong
 * with it. CheckStatement tests the outer fields and passes the rest to CheckBody, which calls one
 * checker for each section; CheckObject may lead back to CheckBody once, for a sub-statement.
 * Checkers return an empty optional on success and otherwise the first problem, which callers pass
 * up unchanged. No state is shared and the input is not altered. Later code reads fields without
 * testing them again, so loosening a check here also affects that code.
 */
#include "server/lrs/StatementRules.h"

#include "platform/Uuid.h"

#include <cctype>
#include <initializer_list>
#include <set>

namespace server::lrs {

using Json = nlohmann::ordered_json;

namespace {

// Every check below walks a fixed shape: a group's members are agents, a sub-statement holds no sub-statement, so
// nothing recurses with the input's depth, and each message names a fixed place.
using Problem = std::optional<std::string>;

// Expects an object; the callers test that first. It looks only for names that are not allowed, so
// a missing property is not noticed here. The offending name is cut to 64 characters in the
// message.
Problem OnlyKeys(const Json& object, const std::string& where, std::initializer_list<const char*> allowed) {
    for (const auto& item : object.items()) {
        bool known = false;
        for (const char* name : allowed) {
            known = known || item.key() == name;
        }
        if (!known) {
            return where + " has an unknown property " + item.key().substr(0, 64);
        }
    }
    return std::nullopt;
}

// False both for a missing key and for a value of another type. Required fields are therefore
// tested with !IsText alone, while optional ones are tested with contains first.
bool IsText(const Json& object, const char* key) {
    // The order matters: operator[] on a const object must not be used with a key that is absent.
    return object.contains(key) && object[key].is_string();
}

// Call only after IsText has returned true for the same key; a missing key is undefined behaviour
// here and a value of another type throws.
std::string TextAt(const Json& object, const char* key) {
    return object[key].get<std::string>();
}

bool IsLanguageTag(const std::string& tag) {
    // language-script-region-variant... : subtags of 1 to 8 letters or digits, the first of letters (or i / x).
    if (tag.empty() || tag.size() > 64) {
        return false;
    }
    std::size_t at = 0;
    bool first = true;
    // Uses <= so that a trailing hyphen is caught. In "en-" the second round starts at 3, the size
    // of the text, finds a length of 0 and fails. In "en-US" the last subtag ends at 5, `at`
    // becomes 6 and the loop ends.
    while (at <= tag.size()) {
        // find returns npos for the last subtag, and min turns that into the end of the text.
        const std::size_t end = std::min(tag.find('-', at), tag.size());
        const std::size_t length = end - at;
        if (length == 0 || length > 8) {
            return false;
        }
        for (std::size_t i = at; i < end; ++i) {
            // The character functions are defined only for values of unsigned char, so a byte of a
            // UTF-8 sequence must not reach them as a negative number.
            const auto c = static_cast<unsigned char>(tag[i]);
            if (!std::isalnum(c) || (first && !std::isalpha(c))) {
                return false;
            }
        }
        // A single letter is allowed in front only as i or x: "x-plain" passes and "a-plain"
        // fails. Later subtags may be one character long.
        if (first && length == 1 && tag[at] != 'i' && tag[at] != 'x' && tag[at] != 'I' && tag[at] != 'X') {
            return false;
        }
        first = false;
        at = end + 1;
    }
    return true;
}

// An empty map passes, since there is no entry that could be wrong.
Problem CheckLanguageMap(const Json& map, const std::string& where) {
    if (!map.is_object()) {
        return where + " must be a language map";
    }
    for (const auto& item : map.items()) {
        if (!IsLanguageTag(item.key())) {
            return where + " has a key that is not a language tag";
        }
        if (!item.value().is_string()) {
            return where + " must map languages to text";
        }
    }
    return std::nullopt;
}

// Only the keys are restricted. The values may be any JSON, which is why they are not looked at.
Problem CheckExtensions(const Json& extensions, const std::string& where) {
    if (!extensions.is_object()) {
        return where + " is not an object";
    }
    for (const auto& item : extensions.items()) {
        if (!IsIri(item.key())) {
            return where + " has a key that is not an IRI: " + item.key().substr(0, 64);
        }
    }
    return std::nullopt;
}

// Tests the shape of the address, not whether it exists. The scheme has to be in lower case.
bool IsMailbox(const std::string& text) {
    if (text.rfind("mailto:", 0) != 0) {
        return false;
    }
    const std::string address = text.substr(7);
    const auto at = address.find('@');
    // Requires exactly one @ with text on both sides. "a@b" has its @ at 1 and passes; "@b" fails
    // on position 0, and "a@" fails because 1 + 1 reaches the size 2.
    if (at == std::string::npos || at == 0 || at + 1 >= address.size() ||
        address.find('@', at + 1) != std::string::npos) {
        return false;
    }
    for (const char c : address) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == '<' || c == '>' || c == '"' || c == ',') {
            return false;
        }
    }
    return true;
}

// Accepts upper and lower case digits, so two spellings of one value both pass.
bool IsHex(const std::string& text, std::size_t length) {
    if (text.size() != length) {
        return false;
    }
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Counts and checks the inverse functional identifiers of an agent or identified group.
Problem CheckIdentifiers(const Json& agent, const std::string& where, int& count) {
    // Reset here so the caller's variable needs no particular start value. The count is complete
    // only when no problem is returned.
    count = 0;
    if (agent.contains("mbox")) {
        ++count;
        // An identifier is counted before its value is tested, but a bad value ends the check at
        // once, so a malformed one is never made up for by another that is valid.
        if (!IsText(agent, "mbox") || !IsMailbox(TextAt(agent, "mbox"))) {
            return where + ".mbox must be a mailto: address";
        }
    }
    if (agent.contains("mbox_sha1sum")) {
        ++count;
        if (!IsText(agent, "mbox_sha1sum") || !IsHex(TextAt(agent, "mbox_sha1sum"), 40)) {
            return where + ".mbox_sha1sum must be 40 hexadecimal characters";
        }
    }
    if (agent.contains("openid")) {
        ++count;
        if (!IsText(agent, "openid") || !IsIri(TextAt(agent, "openid"))) {
            return where + ".openid is not a URI";
        }
    }
    if (agent.contains("account")) {
        ++count;
        const Json& account = agent["account"];
        // The type tests run from left to right, so homePage is read as text only once it is known
        // to be text.
        if (!account.is_object() || !IsText(account, "homePage") || !IsText(account, "name") ||
            !IsIri(TextAt(account, "homePage"))) {
            return where + ".account needs a homePage IRL and a name";
        }
        if (auto problem = OnlyKeys(account, where + ".account", {"homePage", "name"})) {
            return problem;
        }
    }
    // The name does not identify anyone and is not counted. It is checked here because agents and
    // groups share it.
    if (agent.contains("name") && !agent["name"].is_string()) {
        return where + ".name must be text";
    }
    // More than one is wrong for agents and groups alike. Whether zero is acceptable depends on
    // the kind, so that is left to the caller through `count`.
    if (count > 1) {
        return where + " has more than one identifier";
    }
    return std::nullopt;
}

std::optional<std::string> TypeOf(const Json& object, const char* fallback, const std::string& where,
                                  Problem& problem) {
    // A missing objectType is not a problem: the caller's fallback applies, Agent for actors and
    // Activity for objects. An empty result always comes with `problem` set, so callers can return
    // it directly.
    if (!object.contains("objectType")) {
        return std::string(fallback);
    }
    if (!object["objectType"].is_string()) {
        problem = where + ".objectType must be text";
        return std::nullopt;
    }
    return object["objectType"].get<std::string>();
}

// Accepts a single agent and nothing else. It does not call CheckActor, which keeps group members
// from being groups themselves.
Problem CheckPlainAgent(const Json& agent, const std::string& where) {
    if (!agent.is_object()) {
        return where + " is not an object";
    }
    Problem problem;
    const auto type = TypeOf(agent, "Agent", where, problem);
    if (!type) {
        return problem;
    }
    if (*type != "Agent") {
        return where + ".objectType must be Agent";
    }
    // `member` is missing from this list on purpose of the format: an agent that carries members
    // is reported as having an unknown property.
    if (auto unknown = OnlyKeys(agent, where, {"objectType", "name", "mbox", "mbox_sha1sum", "openid", "account"})) {
        return unknown;
    }
    int identifiers = 0;
    if (auto bad = CheckIdentifiers(agent, where, identifiers)) {
        return bad;
    }
    if (identifiers == 0) {
        return where + " needs an identifier (mbox, mbox_sha1sum, openid or account)";
    }
    return std::nullopt;
}

// An Agent or a Group; `requireType` for objects, where an agent must name its objectType.
Problem CheckActor(const Json& agent, const std::string& where, bool requireType = false) {
    // Tested first because the helpers below look up keys and expect an object.
    if (!agent.is_object()) {
        return where + " is not an object";
    }
    Problem problem;
    const auto type = TypeOf(agent, "Agent", where, problem);
    if (!type) {
        return problem;
    }
    if (requireType && !agent.contains("objectType")) {
        return where + ".objectType is required";
    }
    // The plain check applies the agent's narrower list of properties, so from here on the value
    // can only be a group or an error.
    if (*type == "Agent") {
        return CheckPlainAgent(agent, where);
    }
    if (*type != "Group") {
        return where + ".objectType must be Agent or Group";
    }
    if (auto unknown =
            OnlyKeys(agent, where, {"objectType", "name", "mbox", "mbox_sha1sum", "openid", "account", "member"})) {
        return unknown;
    }
    int identifiers = 0;
    if (auto bad = CheckIdentifiers(agent, where, identifiers)) {
        return bad;
    }
    // A group with an identifier may leave out its members or give an empty array. Without an
    // identifier the members are all that describes it, so at least one is needed.
    if (agent.contains("member")) {
        const Json& members = agent["member"];
        if (!members.is_array()) {
            return where + ".member must be an array";
        }
        for (const Json& member : members) {
            // The message names the member list but not the position in it.
            if (auto bad = CheckPlainAgent(member, where + ".member")) {
                return bad;
            }
        }
        if (identifiers == 0 && members.empty()) {
            return where + " is an anonymous group without members";
        }
    } else if (identifiers == 0) {
        return where + " is an anonymous group without members";
    }
    return std::nullopt;
}

bool IsDuration(const std::string& text) {
    // PnYnMnDTnHnMnS, PnW; numbers may carry a decimal fraction.
    if (text.size() < 3 || text[0] != 'P') {
        return false;
    }
    std::size_t at = 1;
    bool inTime = false;
    bool any = false;
    bool anyTime = false;
    // Holds the units that may still follow. In "P1Y2M" the Y leaves "MWD" and the M then leaves
    // "WD"; "P1M1Y" fails because Y is already gone.
    std::string units = "YMWD";
    while (at < text.size()) {
        if (text[at] == 'T') {
            // A second T is refused. The switch of units is also what lets M stand for months
            // before the T and minutes after it.
            if (inTime) {
                return false;
            }
            inTime = true;
            units = "HMS";
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.')) {
            ++at;
        }
        // Fails when a unit has no number before it, and when the text ends after a number:
        // "P1DT5" stops here.
        if (at == start || at >= text.size()) {
            return false;
        }
        const auto unit = units.find(text[at]);
        if (unit == std::string::npos) {
            return false;
        }
        units = units.substr(unit + 1); // units come in order, each once
        any = true;
        anyTime = anyTime || inTime;
        ++at;
    }
    // Weeks stand alone: "P4W1D" is not a duration.
    if (text.find('W') != std::string::npos && text.find_first_of("YMDTHS", 1) != std::string::npos) {
        return false;
    }
    // At least one unit is needed, and a T must be followed by one: "P1DT" has a day, but inTime
    // is true and anyTime false, so it fails. "PT1H30M" passes.
    return any && (!inTime || anyTime);
}

Problem CheckScore(const Json& score) {
    if (!score.is_object()) {
        return std::string("result.score is not an object");
    }
    if (auto unknown = OnlyKeys(score, "result.score", {"scaled", "raw", "min", "max"})) {
        return unknown;
    }
    // Has to come before the range tests below, which convert the values to double and would throw
    // on text.
    for (const char* name : {"scaled", "raw", "min", "max"}) {
        if (score.contains(name) && !score[name].is_number()) {
            return "result.score." + std::string(name) + " must be a number";
        }
    }
    // Both ends are included, so -1 and 1 are valid.
    if (score.contains("scaled") && (score["scaled"].get<double>() < -1 || score["scaled"].get<double>() > 1)) {
        return std::string("result.score.scaled must lie between -1 and 1");
    }
    // A missing bound is replaced by one far out, so the test of raw needs no separate cases. With
    // only min 5 given, a raw of 4 fails against 5 and the upper side stays open.
    const double min = score.contains("min") ? score["min"].get<double>() : -1e300;
    const double max = score.contains("max") ? score["max"].get<double>() : 1e300;
    // Compared only when both are present. Equal values are refused, so min 10 and max 10 is an
    // error.
    if (score.contains("min") && score.contains("max") && min >= max) {
        return std::string("result.score.min must be below max");
    }
    // The bounds themselves are allowed: with min 0 and max 10 a raw of 10 passes and 11 does not.
    if (score.contains("raw") && (score["raw"].get<double>() < min || score["raw"].get<double>() > max)) {
        return std::string("result.score.raw lies outside min and max");
    }
    return std::nullopt;
}

// Every property is optional, so an empty object is a valid result.
Problem CheckResult(const Json& result) {
    if (!result.is_object()) {
        return std::string("result is not an object");
    }
    if (auto unknown =
            OnlyKeys(result, "result", {"score", "success", "completion", "response", "duration", "extensions"})) {
        return unknown;
    }
    // Only JSON booleans count; the text "true" and the number 1 are refused.
    if (result.contains("success") && !result["success"].is_boolean()) {
        return std::string("result.success must be true or false");
    }
    if (result.contains("completion") && !result["completion"].is_boolean()) {
        return std::string("result.completion must be true or false");
    }
    if (result.contains("response") && !result["response"].is_string()) {
        return std::string("result.response must be text");
    }
    // IsText guards TextAt, so a duration given as a number is reported and not thrown on.
    if (result.contains("duration") && (!IsText(result, "duration") || !IsDuration(TextAt(result, "duration")))) {
        return std::string("result.duration is not an ISO 8601 duration");
    }
    if (result.contains("score")) {
        if (auto problem = CheckScore(result["score"])) {
            return problem;
        }
    }
    if (result.contains("extensions")) {
        return CheckExtensions(result["extensions"], "result.extensions");
    }
    return std::nullopt;
}

Problem CheckInteractionComponents(const Json& list, const std::string& where) {
    if (!list.is_array()) {
        return where + " must be an array";
    }
    // The set belongs to one list, so ids must differ within `source`, for example, while `source`
    // and `target` may use the same id.
    std::set<std::string> ids;
    for (const Json& component : list) {
        if (!component.is_object() || !IsText(component, "id")) {
            return where + " needs objects with a text id";
        }
        const std::string id = TextAt(component, "id");
        // The insert stands last, so an id reaches the set only after passing the other tests; it
        // returns false when the id is already there.
        if (id.empty() || id.find_first_of(" \t\r\n") != std::string::npos || !ids.insert(id).second) {
            return where + " ids must be distinct and without blanks";
        }
        if (auto unknown = OnlyKeys(component, where, {"id", "description"})) {
            return unknown;
        }
        if (component.contains("description")) {
            if (auto problem = CheckLanguageMap(component["description"], where + ".description")) {
                return problem;
            }
        }
    }
    return std::nullopt;
}

// Checks the descriptive fields first and the interaction fields after them, since which lists are
// allowed depends on the interaction type.
Problem CheckDefinition(const Json& definition, const std::string& where) {
    if (!definition.is_object()) {
        return where + " is not an object";
    }
    if (auto unknown = OnlyKeys(definition, where,
                                {"name", "description", "type", "moreInfo", "extensions", "interactionType",
                                 "correctResponsesPattern", "choices", "scale", "source", "target", "steps"})) {
        return unknown;
    }
    // The loop variable is both the key and the last part of the place named in the message.
    for (const char* map : {"name", "description"}) {
        if (definition.contains(map)) {
            if (auto problem = CheckLanguageMap(definition[map], where + "." + map)) {
                return problem;
            }
        }
    }
    for (const char* iri : {"type", "moreInfo"}) {
        if (definition.contains(iri) && (!IsText(definition, iri) || !IsIri(TextAt(definition, iri)))) {
            return where + "." + iri + " is not an IRI";
        }
    }
    if (definition.contains("extensions")) {
        if (auto problem = CheckExtensions(definition["extensions"], where + ".extensions")) {
            return problem;
        }
    }
    // Stays empty without an interactionType, and for types such as true-false or numeric that
    // have no lists. An empty set makes each of the five lists an error further down.
    std::set<std::string> allowedLists;
    if (definition.contains("interactionType")) {
        static const std::set<std::string> TYPES = {"true-false",  "choice",     "fill-in", "long-fill-in", "matching",
                                                    "performance", "sequencing", "likert",  "numeric",      "other"};
        if (!IsText(definition, "interactionType") || TYPES.count(TextAt(definition, "interactionType")) == 0) {
            return where + ".interactionType is not an interaction type";
        }
        const std::string type = TextAt(definition, "interactionType");
        if (type == "choice" || type == "sequencing") {
            allowedLists = {"choices"};
        } else if (type == "likert") {
            allowedLists = {"scale"};
        } else if (type == "matching") {
            allowedLists = {"source", "target"};
        } else if (type == "performance") {
            allowedLists = {"steps"};
        }
    }
    if (definition.contains("correctResponsesPattern")) {
        const Json& pattern = definition["correctResponsesPattern"];
        // The pattern has no meaning without a type. Its strings are checked to be text but are
        // not compared with the type or with the ids in the lists.
        if (!definition.contains("interactionType")) {
            return where + ".correctResponsesPattern needs an interactionType";
        }
        if (!pattern.is_array()) {
            return where + ".correctResponsesPattern must be an array";
        }
        for (const Json& response : pattern) {
            if (!response.is_string()) {
                return where + ".correctResponsesPattern must hold text";
            }
        }
    }
    for (const char* list : {"choices", "scale", "source", "target", "steps"}) {
        if (!definition.contains(list)) {
            continue;
        }
        // With "likert" only `scale` is in the set, so a definition that also has `choices` is
        // refused, even if that list is well formed.
        if (allowedLists.count(list) == 0) {
            return where + "." + list + " does not belong to this interactionType";
        }
        if (auto problem = CheckInteractionComponents(definition[list], where + "." + list)) {
            return problem;
        }
    }
    return std::nullopt;
}

Problem CheckActivity(const Json& activity, const std::string& where) {
    if (!activity.is_object()) {
        return where + " is not an object";
    }
    Problem problem;
    // The objectType may be left out, because Activity is the default for an object.
    const auto type = TypeOf(activity, "Activity", where, problem);
    if (!type) {
        return problem;
    }
    if (*type != "Activity") {
        return where + ".objectType must be Activity";
    }
    if (auto unknown = OnlyKeys(activity, where, {"objectType", "id", "definition"})) {
        return unknown;
    }
    // The id is required: IsText is false when it is missing, so absence and a bad value share one
    // message.
    if (!IsText(activity, "id") || !IsIri(TextAt(activity, "id"))) {
        return where + ".id is not an IRI";
    }
    if (activity.contains("definition")) {
        return CheckDefinition(activity["definition"], where + ".definition");
    }
    return std::nullopt;
}

// Tests only the properties and the id. The callers have to make sure that the value is an object
// and that its objectType is StatementRef.
Problem CheckStatementRef(const Json& ref, const std::string& where) {
    if (auto unknown = OnlyKeys(ref, where, {"objectType", "id"})) {
        return unknown;
    }
    if (!IsText(ref, "id") || !platform::IsUuid(TextAt(ref, "id"))) {
        return where + ".id of a StatementRef is not a UUID";
    }
    return std::nullopt;
}

// `objectIsActivity` describes the object of the statement that holds this context, which for a
// sub-statement is the sub-statement's own object.
Problem CheckContext(const Json& context, bool objectIsActivity) {
    if (!context.is_object()) {
        return std::string("context is not an object");
    }
    if (auto unknown = OnlyKeys(context, "context",
                                {"registration", "instructor", "team", "contextActivities", "revision", "platform",
                                 "language", "statement", "extensions"})) {
        return unknown;
    }
    if (context.contains("registration") &&
        (!IsText(context, "registration") || !platform::IsUuid(TextAt(context, "registration")))) {
        return std::string("context.registration is not a UUID");
    }
    if (context.contains("instructor")) {
        if (auto problem = CheckActor(context["instructor"], "context.instructor")) {
            return problem;
        }
    }
    if (context.contains("team")) {
        const Json& team = context["team"];
        // The type must be written out. CheckActor alone would take a team without objectType as
        // an agent and accept it.
        if (!team.is_object() || !IsText(team, "objectType") || TextAt(team, "objectType") != "Group") {
            return std::string("context.team must be a Group");
        }
        if (auto problem = CheckActor(team, "context.team")) {
            return problem;
        }
    }
    for (const char* text : {"revision", "platform"}) {
        if (context.contains(text)) {
            if (!context[text].is_string()) {
                return "context." + std::string(text) + " must be text";
            }
            // The type of the value is tested first, so a number in `revision` is reported as not
            // being text, whatever the object is.
            if (!objectIsActivity) {
                return "context." + std::string(text) + " is only allowed when the object is an Activity";
            }
        }
    }
    if (context.contains("language") && (!IsText(context, "language") || !IsLanguageTag(TextAt(context, "language")))) {
        return std::string("context.language is not a language tag");
    }
    if (context.contains("statement")) {
        const Json& ref = context["statement"];
        // Done here because CheckStatementRef does not look at the value of objectType.
        if (!ref.is_object() || !IsText(ref, "objectType") || TextAt(ref, "objectType") != "StatementRef") {
            return std::string("context.statement must be a StatementRef");
        }
        if (auto problem = CheckStatementRef(ref, "context.statement")) {
            return problem;
        }
    }
    if (context.contains("contextActivities")) {
        const Json& activities = context["contextActivities"];
        if (!activities.is_object()) {
            return std::string("context.contextActivities is not an object");
        }
        if (auto unknown =
                OnlyKeys(activities, "context.contextActivities", {"parent", "grouping", "category", "other"})) {
            return unknown;
        }
        // OnlyKeys has limited the keys to the four known ones, so the key can go into the message
        // whole.
        for (const auto& item : activities.items()) {
            const std::string where = "context.contextActivities." + item.key();
            // Each entry may be one activity or an array of them. An empty array passes, and the
            // original shape is kept, as nothing is rewritten here.
            if (item.value().is_array()) {
                for (const Json& activity : item.value()) {
                    if (auto problem = CheckActivity(activity, where)) {
                        return problem;
                    }
                }
            } else if (auto problem = CheckActivity(item.value(), where)) {
                return problem;
            }
        }
    }
    if (context.contains("extensions")) {
        return CheckExtensions(context["extensions"], "context.extensions");
    }
    return std::nullopt;
}

// The attachment fields tested here are read later without further tests when parts are matched
// and signatures verified, so usageType, contentType and sha2 must stay required.
Problem CheckAttachments(const Json& attachments) {
    if (!attachments.is_array()) {
        return std::string("attachments must be an array");
    }
    for (const Json& attachment : attachments) {
        if (!attachment.is_object()) {
            return std::string("an attachment is not an object");
        }
        if (auto unknown =
                OnlyKeys(attachment, "attachment",
                         {"usageType", "display", "description", "contentType", "length", "sha2", "fileUrl"})) {
            return unknown;
        }
        if (!IsText(attachment, "usageType") || !IsIri(TextAt(attachment, "usageType"))) {
            return std::string("attachment.usageType is not an IRI");
        }
        // `display` is required, and its presence has to be tested before operator[] is used on
        // the const object. The description below is optional.
        if (!attachment.contains("display")) {
            return std::string("attachment.display is missing");
        }
        if (auto problem = CheckLanguageMap(attachment["display"], "attachment.display")) {
            return problem;
        }
        if (attachment.contains("description")) {
            if (auto problem = CheckLanguageMap(attachment["description"], "attachment.description")) {
                return problem;
            }
        }
        // Asks only for a slash, so parameters after the type, such as a charset, are accepted.
        if (!IsText(attachment, "contentType") || TextAt(attachment, "contentType").find('/') == std::string::npos) {
            return std::string("attachment.contentType is not a media type");
        }
        // is_number_integer is false for numbers written with a fraction, so 3.0 is refused as
        // well as 3.5. Zero is allowed.
        if (!attachment.contains("length") || !attachment["length"].is_number_integer() ||
            attachment["length"].get<std::int64_t>() < 0) {
            return std::string("attachment.length must be a whole number");
        }
        // Must be present and not empty, because the hash is the key that links an attachment to
        // its part. Its form is not tested here.
        if (!IsText(attachment, "sha2") || TextAt(attachment, "sha2").empty()) {
            return std::string("attachment.sha2 is missing");
        }
        if (attachment.contains("fileUrl") &&
            (!IsText(attachment, "fileUrl") || !IsIri(TextAt(attachment, "fileUrl")))) {
            return std::string("attachment.fileUrl is not an IRL");
        }
    }
    return std::nullopt;
}

// Declared ahead because CheckBody and CheckObject call each other. The flag ends the cycle: a
// statement leads to at most one sub-statement, and inside that another one is refused.
Problem CheckObject(const Json& object, bool inSubStatement);

// Holds the rules that a statement and a sub-statement have in common. The properties allowed at
// each level differ, so the callers check those beforehand.
Problem CheckBody(const Json& statement, bool inSubStatement) {
    if (!statement.contains("actor")) {
        return std::string("actor is missing");
    }
    if (auto problem = CheckActor(statement["actor"], "actor")) {
        return problem;
    }
    // contains guards the lookup; a verb that is not an object is reported with the same message
    // as one that is absent.
    if (!statement.contains("verb") || !statement["verb"].is_object()) {
        return std::string("verb is missing");
    }
    const Json& verb = statement["verb"];
    if (auto unknown = OnlyKeys(verb, "verb", {"id", "display"})) {
        return unknown;
    }
    if (!IsText(verb, "id") || !IsIri(TextAt(verb, "id"))) {
        return std::string("verb.id is not an IRI");
    }
    if (verb.contains("display")) {
        if (auto problem = CheckLanguageMap(verb["display"], "verb.display")) {
            return problem;
        }
    }
    if (!statement.contains("object")) {
        return std::string("object is missing");
    }
    const Json& object = statement["object"];
    if (auto problem = CheckObject(object, inSubStatement)) {
        return problem;
    }
    // Runs after the object has passed its own check, so a StatementRef found here also has a UUID
    // as its id. Code that looks up the target of a voiding statement depends on this.
    if (TextAt(verb, "id") == VOIDED_VERB &&
        (!object.is_object() || !IsText(object, "objectType") || TextAt(object, "objectType") != "StatementRef")) {
        return std::string("a voiding statement's object must be a StatementRef");
    }
    // The timestamp is optional and is parsed only to see whether it is valid; the parsed value is
    // dropped.
    if (statement.contains("timestamp") &&
        (!IsText(statement, "timestamp") || !ParseTimestamp(TextAt(statement, "timestamp")))) {
        return std::string("timestamp is not an ISO 8601 date-time");
    }
    if (statement.contains("result")) {
        if (auto problem = CheckResult(statement["result"])) {
            return problem;
        }
    }
    if (statement.contains("context")) {
        // The object has already been accepted, so a missing objectType can only mean an activity.
        // The answer decides whether the context may hold revision and platform.
        const bool isActivity = !object.contains("objectType") || object["objectType"] == "Activity";
        if (auto problem = CheckContext(statement["context"], isActivity)) {
            return problem;
        }
    }
    if (statement.contains("attachments")) {
        return CheckAttachments(statement["attachments"]);
    }
    return std::nullopt;
}

// Picks the checker by objectType, with Activity as the default. An agent or group as object is
// therefore recognised only when it names its type.
Problem CheckObject(const Json& object, bool inSubStatement) {
    if (!object.is_object()) {
        return std::string("object is not an object");
    }
    Problem problem;
    const auto type = TypeOf(object, "Activity", "object", problem);
    if (!type) {
        return problem;
    }
    if (*type == "Activity") {
        return CheckActivity(object, "object");
    }
    if (*type == "Agent" || *type == "Group") {
        return CheckActor(object, "object", true);
    }
    if (*type == "StatementRef") {
        return CheckStatementRef(object, "object");
    }
    // Inside a sub-statement this condition is false, and control falls through to the final error
    // along with the unknown types.
    if (*type == "SubStatement" && !inSubStatement) {
        if (auto unknown =
                OnlyKeys(object, "object",
                         {"objectType", "actor", "verb", "object", "result", "context", "timestamp", "attachments"})) {
            return unknown;
        }
        return CheckBody(object, true);
    }
    // The type comes from the input and is cut to 64 characters for the message.
    return "object.objectType " + type->substr(0, 64) + " is not allowed here";
}

} // namespace

bool IsIri(const std::string& text) {
    // scheme ":" rest, the scheme a letter followed by letters, digits, "+", "-" or "."
    const auto colon = text.find(':');
    // There must be text on both sides of the first colon. "a:b" passes; "a:" has its colon at 1
    // and a size of 2, so it fails, as does ":b" with its colon at 0.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) {
        return false;
    }
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    // Starts at 1 because the first character has been tested more strictly. Digits and signs are
    // allowed from the second place on, as in "a+b:c".
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    // Goes over the whole text, since the scheme test stops at the colon. The cast in the last
    // comparison matters: where char is signed, UTF-8 bytes are negative, and without it they
    // would count as control characters.
    for (const char c : text) {
        if (c == ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{' || c == '|' ||
            c == '}' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

// Accepts a group as well as an agent, and the objectType may be left out. An anonymous group with
// members passes, so success does not mean that there is an identifier.
std::optional<std::string> CheckAgent(const Json& agent) {
    return CheckActor(agent, "agent");
}

// On success the fields are known to have the types the rest of the code reads. The id may still
// be missing, and so may the other fields that are tested only when present.
std::optional<std::string> CheckStatement(const Json& statement) {
    if (!statement.is_object()) {
        return std::string("statement is not an object");
    }
    if (auto unknown = OnlyKeys(statement, "statement",
                                {"id", "actor", "verb", "object", "result", "context", "timestamp", "stored",
                                 "authority", "version", "attachments"})) {
        return unknown;
    }
    if (statement.contains("id") && (!IsText(statement, "id") || !platform::IsUuid(TextAt(statement, "id")))) {
        return std::string("id is not a UUID");
    }
    if (statement.contains("version")) {
        const Json& version = statement["version"];
        // A version that is not text becomes an empty string, which fails the prefix test, so no
        // separate message is needed.
        const std::string text = version.is_string() ? version.get<std::string>() : std::string();
        // "1.0" has three characters and passes, as does "1.0.3". "1.01" fails because its fourth
        // character is no dot, and "1.0." fails because nothing follows the dot.
        if (text.rfind("1.0", 0) != 0 || (text.size() > 3 && (text[3] != '.' || text.size() == 4))) {
            return std::string("version must be 1.0.x");
        }
    }
    if (statement.contains("stored") &&
        (!IsText(statement, "stored") || !ParseTimestamp(TextAt(statement, "stored")))) {
        return std::string("stored is not an ISO 8601 date-time");
    }
    if (statement.contains("authority")) {
        const Json& authority = statement["authority"];
        // Has to come before the group test below: it ensures that objectType, when present, is
        // text and that `member` is an array, so value() does not throw and size() counts members.
        if (auto problem = CheckActor(authority, "authority")) {
            return problem;
        }
        // A group as authority is the OAuth pair of an application and a user: anonymous, with two members.
        if (authority.value("objectType", "Agent") == "Group" &&
            (!authority.contains("member") || authority["member"].size() != 2 || authority.contains("mbox") ||
             authority.contains("mbox_sha1sum") || authority.contains("openid") || authority.contains("account"))) {
            return std::string("authority as a Group must be anonymous with two members");
        }
    }
    // Passing false allows one sub-statement as the object. The outer fields are checked first, so
    // a bad id or version is reported before a problem in the body.
    return CheckBody(statement, false);
}

} // namespace server::lrs
