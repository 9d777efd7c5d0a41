/*
 * Turns the text of a module file into a checked ModuleRecord, and a record back into its JSON
 * forms. Reading takes the plain fields with their defaults, then passes the content through
 * ContentReader, which copies the keys it knows into a new tree and so drops the others;
 * ContentText makes that tree the one line kept in modJson. Writing goes through RecordJson for
 * each form, with the content handed over either as a parsed array or as text. Broken JSON comes
 * back as nullopt and a problem text, not as an exception.
 */
#include "server/modules/ModuleRecord.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace server::modules {

namespace {

using Json = nlohmann::ordered_json;

// Accepted in the input and written to the output. ContentText spells the same word inside its
// search strings, so the two have to change together.
constexpr const char* EMPTY_AREA = "none";

// Copies the content into the key order and shapes the devices read, so that a module the service serves always
// parses there. Each Take* writes the problem with its path and returns false on the first fault.
class ContentReader {
public:
    // Holds the first fault, since a false from any Take* is passed straight up. ReadModuleFile
    // reads it only after TakeRoots has failed.
    std::string problem;

    // Paths grow on the way down, so a fault deep inside reads like
    // "mod_json[0].location.interactibleAreas[2].interactibleArea.character.id must be a whole
    // number". On false, `out` may be half filled and must not be used.
    bool TakeRoots(const Json& in, Json& out) {
        if (!in.is_array()) {
            return Fail("mod_json", "must be an array of root objects");
        }
        out = Json::array();
        for (std::size_t i = 0; i < in.size(); ++i) {
            const std::string path = "mod_json[" + std::to_string(i) + "]";
            if (!in[i].is_object() || !in[i].contains("location")) {
                return Fail(path, "must be an object with a location");
            }
            Json location;
            if (!TakeLocation(in[i]["location"], path + ".location", location)) {
                return false;
            }
            // The root is built anew with its location alone; other keys beside it are not carried
            // over.
            out.push_back(Json{{"location", std::move(location)}});
        }
        return true;
    }

private:
    bool Fail(const std::string& path, const std::string& what) {
        problem = path + " " + what;
        return false;
    }
    // The key must be present. A number written as 2.0 is a float to the parser and is refused,
    // and so is 3000000000, which is above the int limit of 2147483647.
    bool TakeInt(const Json& in, const char* key, const std::string& path, Json& out) {
        const auto it = in.find(key);
        if (it == in.end() || !it->is_number_integer() || it->get<std::int64_t>() < std::numeric_limits<int>::min() ||
            it->get<std::int64_t>() > std::numeric_limits<int>::max()) {
            return Fail(path + "." + key, "must be a whole number");
        }
        out[key] = it->get<int>();
        return true;
    }
    // Writes the key in each accepted case: a missing one becomes null, so the output has the same
    // keys whether or not the author wrote them.
    bool TakeText(const Json& in, const char* key, const std::string& path, Json& out) {
        const auto it = in.find(key);
        if (it == in.end() || it->is_null()) {
            out[key] = nullptr;
            return true;
        }
        if (!it->is_string()) {
            return Fail(path + "." + key, "must be text or null");
        }
        out[key] = *it;
        return true;
    }
    // The name in the other languages of the game, kept for the teachers' pages (the devices do not read it):
    // {"nl": text or null, "el": ..., "it": ...}, null meaning "as in English".
    bool TakeNames(const Json& in, const std::string& path, Json& out) {
        const auto it = in.find("names");
        if (it == in.end() || it->is_null()) {
            return true;
        }
        if (!it->is_object()) {
            return Fail(path + ".names", "must be an object of names by language");
        }
        // First the known languages are copied in a fixed order, then the input is walked again
        // for leftovers. With {"fr": "Maison", "nl": "Huis"}, "nl" is copied and "fr" then fails,
        // because it is not among the copied names.
        Json names = Json::object();
        for (const char* language : {"nl", "el", "it"}) {
            const auto name = it->find(language);
            if (name == it->end()) {
                continue;
            }
            if (!name->is_null() && !name->is_string()) {
                return Fail(path + ".names." + language, "must be text or null");
            }
            names[language] = *name;
        }
        for (const auto& [language, value] : it->items()) {
            if (!names.contains(language)) {
                return Fail(path + ".names." + language, "is not a language of the game (nl, el, it)");
            }
        }
        out["names"] = std::move(names);
        return true;
    }
    // Unlike an occupant, a story may not be left out: a missing or null one is a fault. Its texts
    // may still be null.
    bool TakeStory(const Json& in, const char* key, const std::string& path, Json& out) {
        const auto it = in.find(key);
        if (it == in.end() || !it->is_object()) {
            return Fail(path + "." + key, "must be an object");
        }
        Json story;
        const std::string at = path + "." + key;
        if (!TakeInt(*it, "id", at, story) || !TakeText(*it, "src", at, story) || !TakeText(*it, "header", at, story)) {
            return false;
        }
        out[key] = std::move(story);
        return true;
    }
    // A character or a gem: null or "none" is an empty area.
    bool TakeOccupant(const Json& in, const char* key, const char* storyKey, const std::string& path, Json& out) {
        const auto it = in.find(key);
        // A missing key counts as an empty area too. All three spellings end as the one string
        // that ContentText later looks for.
        if (it == in.end() || it->is_null() || (it->is_string() && *it == EMPTY_AREA)) {
            out[key] = EMPTY_AREA;
            return true;
        }
        if (!it->is_object()) {
            return Fail(path + "." + key, "must be an object, null or \"none\"");
        }
        // Built apart and moved into `out` only when complete. The order of the calls is the order
        // of the keys in the served text, because ordered_json keeps insertion order.
        Json occupant;
        const std::string at = path + "." + key;
        if (!TakeInt(*it, "id", at, occupant) || !TakeText(*it, "name", at, occupant) ||
            !TakeText(*it, "img", at, occupant) || !TakeStory(*it, storyKey, at, occupant) ||
            !TakeNames(*it, at, occupant)) {
            return false;
        }
        out[key] = std::move(occupant);
        return true;
    }
    // Serves both kinds of area, which differ only in their key names. Each list element is an
    // object that wraps the area under wrapperKey, and the output keeps that wrapper.
    bool TakeAreas(const Json& in, const char* listKey, const char* wrapperKey, const char* occupantKey,
                   const char* storyKey, const std::string& path, Json& out) {
        // Set before the input is looked at, so a missing or null list still gives an empty array
        // instead of no key.
        out[listKey] = Json::array();
        const auto it = in.find(listKey);
        if (it == in.end() || it->is_null()) {
            return true;
        }
        if (!it->is_array()) {
            return Fail(path + "." + listKey, "must be an array");
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string at = path + "." + listKey + "[" + std::to_string(i) + "]." + wrapperKey;
            const Json& wrapper = (*it)[i];
            if (!wrapper.is_object() || !wrapper.contains(wrapperKey) || !wrapper[wrapperKey].is_object()) {
                return Fail(at, "must be an object");
            }
            const Json& area = wrapper[wrapperKey];
            Json taken;
            if (!TakeInt(area, "id", at, taken) || !TakeText(area, "position", at, taken) ||
                !TakeOccupant(area, occupantKey, storyKey, at, taken)) {
                return false;
            }
            out[listKey].push_back(Json{{wrapperKey, std::move(taken)}});
        }
        return true;
    }
    bool TakeLocation(const Json& in, const std::string& path, Json& out) {
        if (!in.is_object()) {
            return Fail(path, "must be an object");
        }
        // The chain stops at the first fault and also fixes the key order: id, name, img, the two
        // area lists, then the names if there are any. The first write turns the null `out` into
        // an object.
        return TakeInt(in, "id", path, out) && TakeText(in, "name", path, out) && TakeText(in, "img", path, out) &&
               TakeAreas(in, "interactibleAreas", "interactibleArea", "character", "topic", path, out) &&
               TakeAreas(in, "gemInteractibleAreas", "gemInteractibleArea", "gem", "gemTopic", path, out) &&
               TakeNames(in, path, out);
    }
};

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as an empty string is found at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// One line, with the blank after the colon of each empty area that the devices' text replacement expects. A
// compact dump writes "character":"none" only for the key itself: inside a text value the quotes are escaped.
std::string ContentText(const Json& roots) {
    // No indent gives the single line, and letters outside ASCII stay as UTF-8. With the replace
    // handler, a broken byte sequence is written as U+FFFD where the default handler would throw.
    std::string text = roots.dump(-1, ' ', false, Json::error_handler_t::replace);
    ReplaceAll(text, R"("character":"none")", R"("character": "none")");
    ReplaceAll(text, R"("gem":"none")", R"("gem": "none")");
    return text;
}

// The type of `content` decides the form: an array is nested as JSON, while a std::string becomes
// a JSON string whose quotes dump() escapes. The order of the assignments is the key order in the
// output.
Json RecordJson(const ModuleRecord& record, Json content) {
    Json mod;
    mod["id"] = record.id;
    mod["teacher_id"] = record.teacherId;
    mod["mod_name"] = record.modName ? Json(*record.modName) : Json(nullptr);
    mod["number_of_players"] = record.numberOfPlayers;
    mod["mod_timer_active"] = record.modTimerActive;
    mod["mod_timer_time"] = record.modTimerTime;
    mod["mode_code"] = record.code;
    mod["mod_json"] = std::move(content);
    mod["published"] = record.published;
    return mod;
}

// The allowed characters can stand in a URL path without percent-encoding, so a code reads the
// same in a request as in the file.
bool ValidCode(const std::string& code) {
    if (code.empty() || code.size() > 64) {
        return false;
    }
    for (const char c : code) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<ModuleRecord> ReadModuleFile(const std::string& text, std::string& problem) {
    // With exceptions off, broken text yields a discarded value that has to be tested before use.
    // `mod` below is a reference into this object, so it must stay alive until the record is
    // filled.
    const Json file = Json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    // A module answer ({"mod": {...}}) is read as well, so that a served answer can be imported again.
    const Json& mod = file.contains("mod") && file["mod"].is_object() ? file["mod"] : file;
    ModuleRecord record;
    const auto code = mod.find("mode_code");
    if (code == mod.end() || !code->is_string() || !ValidCode(code->get<std::string>())) {
        problem = "mode_code must be 1 to 64 letters, digits, '-', '_' or '.'";
        return std::nullopt;
    }
    record.code = code->get<std::string>();
    // A missing or null key takes the fallback, which is not checked against the range; both
    // bounds belong to the range. For number_of_players, null gives 4, 60 is accepted and 61 is
    // refused with "must be a whole number from 1 to 60".
    auto intField = [&](const char* key, int& out, int low, int high, int fallback) {
        const auto it = mod.find(key);
        if (it == mod.end() || it->is_null()) {
            out = fallback;
            return true;
        }
        if (!it->is_number_integer() || it->get<std::int64_t>() < low || it->get<std::int64_t>() > high) {
            problem = std::string(key) + " must be a whole number from " + std::to_string(low) + " to " +
                      std::to_string(high);
            return false;
        }
        out = it->get<int>();
        return true;
    };
    auto boolField = [&](const char* key, bool& out, bool fallback) {
        const auto it = mod.find(key);
        if (it == mod.end() || it->is_null()) {
            out = fallback;
            return true;
        }
        if (!it->is_boolean()) {
            problem = std::string(key) + " must be true or false";
            return false;
        }
        out = it->get<bool>();
        return true;
    };
    // Evaluation stops at the first false, so `problem` names the first bad field in this order.
    if (!intField("id", record.id, 0, std::numeric_limits<int>::max(), 0) ||
        !intField("teacher_id", record.teacherId, 0, std::numeric_limits<int>::max(), 0) ||
        !intField("number_of_players", record.numberOfPlayers, 1, 60, 4) ||
        !intField("mod_timer_time", record.modTimerTime, 0, 600, 0) ||
        !boolField("mod_timer_active", record.modTimerActive, false) ||
        !boolField("published", record.published, true)) {
        return std::nullopt;
    }
    if (const auto name = mod.find("mod_name"); name != mod.end() && !name->is_null()) {
        if (!name->is_string()) {
            problem = "mod_name must be text or null";
            return std::nullopt;
        }
        record.modName = name->get<std::string>();
    }
    const auto content = mod.find("mod_json");
    if (content == mod.end()) {
        problem = "mod_json is missing";
        return std::nullopt;
    }
    // The module file holds the content as an array, the served forms hold it as text; both end as
    // the same tree here. A null is not caught at this point but fails in TakeRoots as "must be an
    // array of root objects".
    Json roots = content->is_string() ? Json::parse(content->get<std::string>(), nullptr, false) : *content;
    if (roots.is_discarded()) {
        problem = "mod_json is text that is not JSON";
        return std::nullopt;
    }
    ContentReader reader;
    Json normalised;
    if (!reader.TakeRoots(roots, normalised)) {
        problem = reader.problem;
        return std::nullopt;
    }
    record.modJson = ContentText(normalised);
    return record;
}

std::string WriteModuleFile(const ModuleRecord& record) {
    // Parsed back so that people get an indented array instead of one escaped string. Text that
    // does not parse is written as an empty array.
    Json content = Json::parse(record.modJson, nullptr, false);
    if (content.is_discarded()) {
        content = Json::array();
    }
    return RecordJson(record, std::move(content)).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string ModuleAnswer(const ModuleRecord& record) {
    Json answer;
    // modJson goes in as a string, so its bytes, with the blank after the colon of empty areas,
    // come out unchanged once the reader unescapes them. Parsing and dumping it again would lose
    // that blank.
    answer["mod"] = RecordJson(record, record.modJson);
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string RawRecord(const ModuleRecord& record) {
    return RecordJson(record, record.modJson).dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace server::modules
