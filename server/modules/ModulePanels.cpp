/*
 * Checks that the multiplayer scene can show a module before it is used there. ReadPanels loads a
 * JSON description of what the scene has: location ids, pairs of location and area, and counts of
 * pictures and topics. CheckAgainstPanels walks the module's locations, with their character areas
 * and then their gem areas, and returns the first mismatch as a readable sentence, or nothing when
 * all fits. The small helpers read missing or wrongly typed members as empty or 0 rather than
 * throwing, so the walk needs few checks of its own.
 */
#include "server/modules/ModulePanels.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace server::modules {

using nlohmann::json;

namespace {

constexpr int EMPTY_AREA = 1000; // an area without a character or gem

// Reads a list such as [[3,1],[3,2]] into pairs of location and area id. Entries of another shape
// are skipped, so their areas are later reported as having no panel.
std::set<std::pair<int, int>> Areas(const json& panels, const char* key) {
    std::set<std::pair<int, int>> areas;
    const auto list = panels.find(key);
    if (list == panels.end() || !list->is_array())
        return areas;
    for (const json& entry : *list)
        if (entry.is_array() && entry.size() == 2 && entry[0].is_number_integer() && entry[1].is_number_integer())
            areas.emplace(entry[0].get<int>(), entry[1].get<int>());
    return areas;
}

// A missing count is 0, and then every id measured against it is refused.
int Count(const json& panels, const char* key) {
    const auto value = panels.find(key);
    return value != panels.end() && value->is_number_integer() ? value->get<int>() : 0;
}

// A missing id reads as 0, which is also a valid id, so callers cannot tell the two apart.
int IdOf(const json& object) {
    const auto id = object.find("id");
    return id != object.end() && id->is_number_integer() ? id->get<int>() : 0;
}

// The result brings its own leading space and quotes, or is empty, so it can be appended straight
// after an id: location 3 "Harbour".
std::string NameOf(const json& object) {
    const auto name = object.find("name");
    return name != object.end() && name->is_string() ? " \"" + name->get<std::string>() + "\"" : std::string();
}

// The pointer leads into the given object and holds only while that JSON value lives; null stands
// for a member that is absent or not an object.
const json* Member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? &*it : nullptr;
}

} // namespace

std::filesystem::path PanelsFile() {
    const char* env = std::getenv("LARKMOOR_SOURCE_DIR");
    const std::filesystem::path root = (env != nullptr && *env != '\0') ? env : LARKMOOR_SOURCE_DIR;
    return root / "assets" / "modules" / "panels.json";
}

std::optional<json> ReadPanels(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json panels = json::parse(text.str(), nullptr, false);
    // A file that did not open leaves the stream failed, while an empty one opens well but gives
    // text that does not parse; both end here.
    if (!in || panels.is_discarded() || !panels.is_object()) {
        platform::LogError("Modules: cannot read what the multiplayer scene shows [" + file.string() + "]");
        return std::nullopt;
    }
    return panels;
}

std::optional<std::string> CheckAgainstPanels(const std::string& modJson, const json& panels) {
    const json roots = json::parse(modJson, nullptr, false);
    if (roots.is_discarded() || !roots.is_array())
        return "the module content is not an array of locations";
    // Without a "locations" list the set stays empty, and every location of the module is refused.
    std::set<int> locations;
    if (const auto list = panels.find("locations"); list != panels.end() && list->is_array())
        for (const json& id : *list)
            if (id.is_number_integer())
                locations.insert(id.get<int>());
    const auto characterAreas = Areas(panels, "characterAreas");
    const auto gemAreas = Areas(panels, "gemAreas");
    const int characters = Count(panels, "characters");
    const int topics = Count(panels, "topics");
    const int gems = Count(panels, "gems");
    const int gemTopics = Count(panels, "gemTopics");

    for (const json& root : roots) {
        const json* location = root.is_object() ? Member(root, "location") : nullptr;
        // An entry without a location object is passed over, not reported.
        if (location == nullptr)
            continue;
        const int loc = IdOf(*location);
        const std::string place = "location " + std::to_string(loc) + NameOf(*location);
        if (locations.count(loc) == 0)
            return place + ": the multiplayer scene has no place with this id";
        if (const auto list = location->find("interactibleAreas"); list != location->end() && list->is_array())
            for (const json& wrapper : *list) {
                const json* area = wrapper.is_object() ? Member(wrapper, "interactibleArea") : nullptr;
                const json* character = area != nullptr ? Member(*area, "character") : nullptr;
                // This comes before the panel check, so an empty area needs no panel in the scene.
                if (character == nullptr || IdOf(*character) == EMPTY_AREA)
                    continue; // "none": an empty area
                const int id = IdOf(*area);
                const std::string where = place + ", character area " + std::to_string(id);
                // Area ids count within their location, so the pair is looked up: area 1 of
                // location 3 says nothing about area 1 of location 4.
                if (characterAreas.count({loc, id}) == 0)
                    return where + ": the multiplayer scene has no panel for this area";
                const int who = IdOf(*character);
                // Valid ids run from 0 to the count less one: with 4 characters, 3 passes and 4 is
                // refused.
                if (who < 0 || who >= characters)
                    return where + ": the multiplayer scene has no picture for character " + std::to_string(who) +
                           NameOf(*character);
                const json* topic = Member(*character, "topic");
                // A character without a topic is checked as topic 0, which passes as soon as the
                // scene has one story.
                const int story = topic != nullptr ? IdOf(*topic) : 0;
                if (story < 0 || story >= topics)
                    return where + ": the multiplayer scene has no story for topic " + std::to_string(story);
            }
        // Gems follow the same order of checks with their own keys, area pairs and counts, so a
        // change to the rules above usually belongs here too.
        if (const auto list = location->find("gemInteractibleAreas"); list != location->end() && list->is_array())
            for (const json& wrapper : *list) {
                const json* area = wrapper.is_object() ? Member(wrapper, "gemInteractibleArea") : nullptr;
                const json* gem = area != nullptr ? Member(*area, "gem") : nullptr;
                if (gem == nullptr || IdOf(*gem) == EMPTY_AREA)
                    continue;
                const int id = IdOf(*area);
                const std::string where = place + ", gem area " + std::to_string(id);
                if (gemAreas.count({loc, id}) == 0)
                    return where + ": the multiplayer scene has no panel for this gem area";
                const int which = IdOf(*gem);
                if (which < 0 || which >= gems)
                    return where + ": the multiplayer scene has no picture for gem " + std::to_string(which) +
                           NameOf(*gem);
                const json* topic = Member(*gem, "gemTopic");
                // As with characters, a missing gem topic counts as topic 0, measured here against
                // gemTopics and not topics.
                const int story = topic != nullptr ? IdOf(*topic) : 0;
                if (story < 0 || story >= gemTopics)
                    return where + ": the multiplayer scene has no question for gem topic " + std::to_string(story);
            }
    }
    return std::nullopt;
}

} // namespace server::modules
