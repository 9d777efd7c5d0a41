/*
 * Gathers the keys under which a statement can be found: verb, registration, agents, activities
 * and the statement it refers to. IndexOf reads the single values itself and passes the rest to a
 * Collector, which writes into the same StatementIndex and drops repeats. The statement's actor
 * and object are entered as direct; authority, context and whatever lies inside a SubStatement are
 * entered as not direct.
 */
#include "server/lrs/StatementIndex.h"

#include "server/lrs/AgentIdentity.h"

#include <set>

namespace server::lrs {

using Json = nlohmann::ordered_json;

namespace {

// Holds a reference to the index it fills, so the index must outlive it. Agents and activities
// have separate seen-sets, so equal text in both lists does not collide.
class Collector {
public:
    explicit Collector(StatementIndex& index) : index_(index) {}

    void Agent(const Json& agent, bool direct) {
        // An agent for which AgentKey yields no key is left out.
        if (auto key = AgentKey(agent)) {
            Add(index_.agents, agentsSeen_, *key, direct);
        }
    }
    void Activity(const Json& activity, bool direct) {
        if (activity.is_object() && activity.contains("id") && activity["id"].is_string()) {
            Add(index_.activities, activitiesSeen_, activity["id"].get<std::string>(), direct);
        }
    }
    // Adds nothing for a StatementRef or a SubStatement; IndexOf deals with those.
    void Object(const Json& object, bool direct) {
        const std::string type = ObjectType(object, "Activity");
        if (type == "Activity") {
            Activity(object, direct);
        } else if (type == "Agent" || type == "Group") {
            Agent(object, direct);
        }
    }
    void Context(const Json& statement) {
        if (!statement.contains("context") || !statement["context"].is_object()) {
            return;
        }
        const Json& context = statement["context"];
        for (const char* role : {"instructor", "team"}) {
            if (context.contains(role)) {
                Agent(context[role], false);
            }
        }
        if (context.contains("contextActivities") && context["contextActivities"].is_object()) {
            for (const auto& item : context["contextActivities"].items()) {
                if (item.value().is_array()) {
                    for (const Json& activity : item.value()) {
                        Activity(activity, false);
                    }
                } else {
                    Activity(item.value(), false);
                }
            }
        }
    }

    static std::string ObjectType(const Json& object, const char* fallback) {
        if (object.is_object() && object.contains("objectType") && object["objectType"].is_string()) {
            return object["objectType"].get<std::string>();
        }
        return fallback;
    }

private:
    // A key named directly and elsewhere is kept once, as direct.
    static void Add(std::vector<IndexEntry>& list, std::set<std::string>& seen, const std::string& key, bool direct) {
        // The set finds repeats quickly; the list is searched only to raise an existing entry to
        // direct. An actor who is also the instructor gives one entry, with direct true whichever
        // came first.
        if (seen.insert(key).second) {
            list.push_back({key, direct});
            return;
        }
        for (IndexEntry& entry : list) {
            if (entry.key == key) {
                entry.direct = entry.direct || direct;
            }
        }
    }

    StatementIndex& index_;
    std::set<std::string> agentsSeen_;
    std::set<std::string> activitiesSeen_;
};

} // namespace

// The statement must already hold actor, object and a verb with a text id: they are read without a
// check, and reading a missing key of a const JSON object is undefined.
StatementIndex IndexOf(const Json& statement) {
    StatementIndex index;
    index.verbId = statement["verb"]["id"].get<std::string>();
    if (statement.contains("context") && statement["context"].is_object() &&
        statement["context"].contains("registration") && statement["context"]["registration"].is_string()) {
        index.registration = statement["context"]["registration"].get<std::string>();
    }
    Collector collect(index);
    collect.Agent(statement["actor"], true);
    const Json& object = statement["object"];
    collect.Object(object, true);
    if (statement.contains("authority")) {
        collect.Agent(statement["authority"], false);
    }
    collect.Context(statement);
    const std::string type = Collector::ObjectType(object, "Activity");
    if (type == "StatementRef" && object.contains("id") && object["id"].is_string()) {
        // Set only from the statement's own object, not from a reference inside a SubStatement.
        index.refTarget = object["id"].get<std::string>();
    } else if (type == "SubStatement") {
        // Goes one level down: the inner actor, object and context are indexed, while the inner
        // verb and registration are not.
        if (object.contains("actor")) {
            collect.Agent(object["actor"], false);
        }
        if (object.contains("object")) {
            collect.Object(object["object"], false);
        }
        collect.Context(object);
    }
    return index;
}

} // namespace server::lrs
