/*
 * Checks a module from the editor against the scene's catalogue and condenses a stored module into
 * one row of a list. ModuleFieldProblems checks the module's own fields, then hands each place to
 * a Checker, which goes down through its areas to their characters and gems. The Checker gathers
 * problems under the field's path and counts gems as it goes, so the "no gem" check has to follow
 * the last place. Checking goes on after a problem, so the teacher sees the faulty fields
 * together; it ends early just where there is nothing below to look at.
 */
#include "server/web/api/ModuleForm.h"

#include <set>
#include <utility>

namespace server::web::api {

namespace {

// The languages besides English; both the text checks and the count of missing texts go through
// this list.
constexpr const char* OTHER_LANGUAGES[] = {"nl", "el", "it"};
constexpr int MOST_PLAYERS = 60;
constexpr int MOST_MINUTES = 600;
// Compared with std::string::size, so it counts UTF-8 bytes: a Greek letter takes two of the 200.
constexpr std::size_t MOST_TEXT = 200;

// 1 to 64 characters, each an ASCII letter, a digit or one of "-_.". "Unit-1.a" passes, "Unit 1"
// fails for its space. Modules.cpp puts the code into a download's file name and relies on this
// narrow set.
bool ValidCode(const Json& code) {
    if (!code.is_string()) {
        return false;
    }
    const std::string text = code.get<std::string>();
    return !text.empty() && text.size() <= 64 &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.") ==
               std::string::npos;
}

// Both ends are included. A number written as 3.0 is a floating-point value in JSON terms and
// fails, as does a string of digits.
bool WholeIn(const Json& value, int low, int high) {
    return value.is_number_integer() && value.get<long long>() >= low && value.get<long long>() <= high;
}

// Reads a catalogue list of [place, area] entries. Entries of another shape are skipped, and a
// missing list gives an empty set, with which no area matches.
std::set<std::pair<int, int>> Pairs(const Json& scene, const char* key) {
    std::set<std::pair<int, int>> pairs;
    for (const Json& entry : scene.value(key, Json::array())) {
        if (entry.is_array() && entry.size() == 2 && entry[0].is_number_integer() && entry[1].is_number_integer()) {
            pairs.emplace(entry[0].get<int>(), entry[1].get<int>());
        }
    }
    return pairs;
}

// Collects the problems of one module. It keeps a reference to the scene, so the scene has to
// outlive it.
class Checker {
public:
    Checker(const Json& scene) : scene_(scene) {}
    Json problems = Json::object();

    // The first problem of a field stays; later ones for the same path are dropped, so a field
    // shows one message.
    void Add(const std::string& path, const char* key) {
        if (!problems.contains(path)) {
            problems[path] = key;
        }
    }

    // A text pupils or teachers read: present in English, and in each other language present or null (as in
    // English).
    void Text(const Json& object, const std::string& path, const char* key = "name") {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_string() ||
            it->get<std::string>().find_first_not_of(" \t") == std::string::npos) {
            Add(path + "/" + key, "check.text");
        } else if (it->get<std::string>().size() > MOST_TEXT) {
            Add(path + "/" + key, "check.long");
        }
        // Null means "use the English text" and passes, while a missing entry is a problem. With
        // names {"nl": "Bos", "el": null}, "it" alone is reported. When "names" is missing or not
        // an object, each language is reported under its own path.
        const Json names = object.value("names", Json::object());
        for (const char* language : OTHER_LANGUAGES) {
            const std::string at = path + "/names/" + language;
            if (!names.is_object() || !names.contains(language)) {
                Add(at, "check.language");
            } else if (names[language].is_string()) {
                const std::string text = names[language].get<std::string>();
                if (text.find_first_not_of(" \t") == std::string::npos) {
                    Add(at, "check.language");
                } else if (text.size() > MOST_TEXT) {
                    Add(at, "check.long");
                }
            } else if (!names[language].is_null()) {
                Add(at, "check.language");
            }
        }
    }

    // Valid ids run from 0 to below - 1, so a catalogue with 8 gems takes 0 to 7. A count missing
    // from the catalogue is passed as 0, which rejects every id. The result is -1 after a problem,
    // and callers that use the id must test for it.
    int Id(const Json& object, const std::string& path, int below, const char* problem) {
        const auto it = object.find("id");
        if (it == object.end() || !WholeIn(*it, 0, below - 1)) {
            Add(path + "/id", problem);
            return -1;
        }
        return it->get<int>();
    }

    // `seen` is shared by all places of the module, so a place that turns up again is reported at
    // its later position and the first one stands.
    void Location(const Json& wrapper, const std::string& path, std::set<int>& seen) {
        const Json location = wrapper.is_object() ? wrapper.value("location", Json()) : Json();
        const std::string at = path + "/location";
        if (!location.is_object()) {
            Add(at, "check.place");
            return;
        }
        std::set<int> places;
        for (const Json& id : scene_.value("locations", Json::array())) {
            if (id.is_number_integer()) {
                places.insert(id.get<int>());
            }
        }
        const auto id = location.find("id");
        // Stays -1 when the place is unknown or used twice. Areas then leaves out the test of area
        // against place, so one wrong place does not mark each of its areas as wrong too.
        int place = -1;
        if (id == location.end() || !id->is_number_integer() || places.count(id->get<int>()) == 0) {
            Add(at + "/id", "check.place");
        } else if (!seen.insert(id->get<int>()).second) {
            Add(at + "/id", "check.twice");
        } else {
            place = id->get<int>();
        }
        Text(location, at);
        Areas(location, at, place, "interactibleAreas", "interactibleArea", "character");
        Areas(location, at, place, "gemInteractibleAreas", "gemInteractibleArea", "gem");
    }

    // One walk serves both lists; the occupant key decides which panels, catalogue counts and
    // problem keys apply.
    void Areas(const Json& location, const std::string& path, int place, const char* listKey, const char* wrapperKey,
               const char* occupantKey) {
        const Json list = location.value(listKey, Json::array());
        const bool gems = std::string(occupantKey) == "gem";
        const auto panels = Pairs(scene_, gems ? "gemAreas" : "characterAreas");
        // Fresh for each list of each place, so a character area and a gem area may share an id,
        // and so may areas of different places.
        std::set<int> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The path mirrors the nesting of the file, for example
            // /mod_json/0/location/interactibleAreas/2/interactibleArea, so the page can find the
            // field it belongs to.
            const std::string at = path + "/" + listKey + "/" + std::to_string(i) + "/" + wrapperKey;
            const Json area = list[i].is_object() ? list[i].value(wrapperKey, Json()) : Json();
            if (!area.is_object()) {
                Add(at, "check.area");
                continue;
            }
            const auto id = area.find("id");
            // An area is known only together with its place: the pair {place, id} must be in the
            // catalogue. An id that fails here is not added to `seen`.
            if (id == area.end() || !id->is_number_integer() ||
                (place >= 0 && panels.count({place, id->get<int>()}) == 0)) {
                Add(at + "/id", "check.area");
            } else if (!seen.insert(id->get<int>()).second) {
                Add(at + "/id", "check.twice");
            }
            const auto occupant = area.find(occupantKey);
            // An area may stay empty: a missing occupant, null and the text "none" all mean that
            // nobody stands there.
            if (occupant == area.end() || occupant->is_null() || *occupant == "none") {
                continue;
            }
            const std::string who = at + "/" + occupantKey;
            if (!occupant->is_object()) {
                Add(who, gems ? "check.gem" : "check.character");
                continue;
            }
            if (gems) {
                // Counted before the gem's own fields are checked, so a gem with mistakes does not
                // also bring up the "no gem" problem.
                ++gemCount;
                Id(*occupant, who, scene_.value("gems", 0), "check.gem");
                Text(*occupant, who);
                const Json topic = occupant->value("gemTopic", Json());
                if (!topic.is_object()) {
                    Add(who + "/gemTopic/id", "check.question");
                } else {
                    Id(topic, who + "/gemTopic", scene_.value("gemTopics", 0), "check.question");
                }
            } else {
                const auto& names = scene_.value("characterNames", Json::array());
                const int character = Id(*occupant, who, scene_.value("characters", 0), "check.character");
                // The stories name the character's portraits and voices after it: the name must be the picture's.
                if (character >= 0 && character < static_cast<int>(names.size()) &&
                    occupant->value("name", Json()) != names[static_cast<std::size_t>(character)]) {
                    Add(who + "/name", "check.characterName");
                }
                const Json topic = occupant->value("topic", Json());
                if (!topic.is_object()) {
                    Add(who + "/topic/id", "check.story");
                } else {
                    Id(topic, who + "/topic", scene_.value("topics", 0), "check.story");
                }
            }
        }
    }

    int gemCount = 0;

private:
    const Json& scene_;
};

// Counts languages without an entry. A null entry counts as present, since it marks the fall back
// to English: {"nl": "Bos", "el": null} gives 1. Anything but an object gives the full count.
int CountNamesMissing(const Json& object) {
    int missing = 0;
    const Json names = object.is_object() ? object.value("names", Json::object()) : Json::object();
    for (const char* language : OTHER_LANGUAGES) {
        missing += names.is_object() && names.contains(language) ? 0 : 1;
    }
    return missing;
}

} // namespace

// Also usable on a module with just some of its fields: the copy route passes a lone code and
// looks at that field's problem alone. An empty path stands for the module as a whole.
Json ModuleFieldProblems(const Json& module, const Json& scene) {
    Checker check(scene);
    if (!module.is_object()) {
        check.Add("", "check.notModule");
        return check.problems;
    }
    if (!ValidCode(module.value("mode_code", Json()))) {
        check.Add("/mode_code", "check.code");
    }
    const Json name = module.value("mod_name", Json());
    if (!name.is_string() || name.get<std::string>().find_first_not_of(" \t") == std::string::npos) {
        check.Add("/mod_name", "check.text");
    } else if (name.get<std::string>().size() > MOST_TEXT) {
        check.Add("/mod_name", "check.long");
    }
    if (!WholeIn(module.value("number_of_players", Json()), 1, MOST_PLAYERS)) {
        check.Add("/number_of_players", "check.players");
    }
    const Json active = module.value("mod_timer_active", Json());
    if (!active.is_boolean()) {
        check.Add("/mod_timer_active", "check.notModule");
    }
    // A running countdown needs at least 1 minute; one that is off may have 0. The upper bound
    // holds in both cases.
    if (!WholeIn(module.value("mod_timer_time", Json()), active == true ? 1 : 0, MOST_MINUTES)) {
        check.Add("/mod_timer_time", "check.minutes");
    }
    const Json roots = module.value("mod_json", Json());
    // Without places there is nothing to walk, and the "no gem" problem would only add to this
    // one.
    if (!roots.is_array() || roots.empty()) {
        check.Add("/mod_json", "check.noPlace");
        return check.problems;
    }
    std::set<int> seen;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        check.Location(roots[i], "/mod_json/" + std::to_string(i), seen);
    }
    if (check.gemCount == 0) {
        check.Add("/mod_json", "check.noGem");
    }
    return check.problems;
}

// Takes a module file that is already well formed: value() throws when a place or an area wrapper
// is not an object. Other absent fields get defaults, and a file without "published" counts as
// published.
Json ModuleSummary(const Json& file) {
    int places = 0;
    int characters = 0;
    int gems = 0;
    int missing = 0;
    for (const Json& root : file.value("mod_json", Json::array())) {
        const Json location = root.value("location", Json::object());
        ++places;
        // Missing texts are counted for places and gems, not for characters. A place with all its
        // languages and one gem with Dutch alone add up to 2.
        missing += CountNamesMissing(location);
        for (const Json& wrapper : location.value("interactibleAreas", Json::array())) {
            const Json who = wrapper.value("interactibleArea", Json::object()).value("character", Json());
            characters += who.is_object() ? 1 : 0;
        }
        for (const Json& wrapper : location.value("gemInteractibleAreas", Json::array())) {
            const Json gem = wrapper.value("gemInteractibleArea", Json::object()).value("gem", Json());
            if (gem.is_object()) {
                ++gems;
                missing += CountNamesMissing(gem);
            }
        }
    }
    return Json{{"code", file.value("mode_code", "")},
                {"name", file.value("mod_name", Json())},
                {"players", file.value("number_of_players", 0)},
                {"timerActive", file.value("mod_timer_active", false)},
                {"timerMinutes", file.value("mod_timer_time", 0)},
                {"published", file.value("published", true)},
                {"places", places},
                {"characters", characters},
                {"gems", gems},
                {"textsMissing", missing}};
}

} // namespace server::web::api
