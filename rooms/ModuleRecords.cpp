/*
 * Turns module JSON into plain records, or into an error line and an empty result. Parsing runs
 * without exceptions, and Reader then walks the tree and notes a value of the wrong shape in its
 * failure text. ReadModuleAnswer and ReadContent hand out a result only if that text is still
 * empty after the whole walk, so callers never see a half-read record. Content text passes through
 * NormaliseContent before it is parsed, and GemList flattens the records that come out.
 */
#include "rooms/ModuleRecords.h"

#include "platform/Log.h"
#include "rooms/ModCodeHolder.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Reading stops at the first key with a value of the wrong shape; `failure` names it.
struct Reader {
    // Empty means that nothing has failed so far. Reading goes on after a failure, so whoever uses
    // a Reader must test this at the end.
    std::string failure;

    bool Fail(const std::string& key, const char* expected) {
        // Keeps the first failure; later ones are often only its consequences and would hide it.
        if (failure.empty())
            failure = "\"" + key + "\" is not " + expected;
        return false;
    }
    // Absent and null keys keep the default.
    const json* Field(const json& object, const char* key) {
        auto it = object.find(key);
        if (it == object.end() || it->is_null())
            return nullptr;
        // The pointer leads into the parsed document and is valid only as long as that document
        // lives.
        return &*it;
    }
    void Int(const json& object, const char* key, int& out) {
        if (const json* value = Field(object, key)) {
            // The range is tested on the wide type before narrowing: 3000000000 is an integer but
            // fails here instead of wrapping. A number written as 1.0 is a float to the library
            // and fails as well.
            if (value->is_number_integer() && value->get<long long>() >= INT32_MIN &&
                value->get<long long>() <= INT32_MAX)
                out = value->get<int>();
            else
                Fail(key, "a 32-bit integer");
        }
    }
    void Bool(const json& object, const char* key, bool& out) {
        if (const json* value = Field(object, key)) {
            if (value->is_boolean())
                out = value->get<bool>();
            else
                Fail(key, "true or false");
        }
    }
    void Text(const json& object, const char* key, OptionalText& out) {
        if (const json* value = Field(object, key)) {
            if (value->is_string())
                out = value->get<std::string>();
            else
                Fail(key, "a text");
        }
    }
    // The read function runs at once, inside this call, so the lambdas below may capture this or
    // local references. An absent key leaves the record as its defaults made it.
    template <class T, class F> void Record(const json& object, const char* key, T& out, F read) {
        if (const json* value = Field(object, key)) {
            if (value->is_object())
                read(*value, out);
            else
                Fail(key, "a record");
        }
    }
    template <class T, class F> void List(const json& object, const char* key, std::vector<T>& out, F read) {
        if (const json* value = Field(object, key)) {
            if (!value->is_array()) {
                Fail(key, "a list");
                return;
            }
            // A null item still adds a default entry, so positions in the list match the JSON:
            // [null, {...}] gives two entries. An item of another shape adds one too, but the
            // failure makes the callers drop the whole result.
            for (const json& item : *value) {
                T entry;
                if (item.is_object())
                    read(item, entry);
                else if (!item.is_null())
                    Fail(key, "a list of records");
                out.push_back(std::move(entry));
            }
        }
    }

    void ReadTopic(const json& j, Topic& t) {
        Int(j, "id", t.id);
        Text(j, "src", t.src);
        Text(j, "header", t.header);
    }
    void ReadGemTopic(const json& j, GemTopic& t) {
        Int(j, "id", t.id);
        Text(j, "src", t.src);
        Text(j, "header", t.header);
    }
    void ReadCharacter(const json& j, Character& c) {
        Int(j, "id", c.id);
        Text(j, "name", c.name);
        Text(j, "img", c.img);
        Record(j, "topic", c.topic, [this](const json& v, Topic& t) { ReadTopic(v, t); });
    }
    void ReadGem(const json& j, Gem& g) {
        Int(j, "id", g.id);
        Text(j, "name", g.name);
        Text(j, "img", g.img);
        Record(j, "gemTopic", g.gemTopic, [this](const json& v, GemTopic& t) { ReadGemTopic(v, t); });
    }
    void ReadLocation(const json& j, Location& l) {
        Int(j, "id", l.id);
        Text(j, "name", l.name);
        Text(j, "img", l.img);
        List(j, "interactibleAreas", l.interactibleAreas, [this](const json& v, InteractibleAreaWrapper& w) {
            Record(v, "interactibleArea", w.interactibleArea, [this](const json& a, InteractibleArea& area) {
                Int(a, "id", area.id);
                Text(a, "position", area.position);
                Record(a, "character", area.character, [this](const json& c, Character& ch) { ReadCharacter(c, ch); });
            });
        });
        List(j, "gemInteractibleAreas", l.gemInteractibleAreas, [this](const json& v, GemInteractibleAreaWrapper& w) {
            Record(v, "gemInteractibleArea", w.gemInteractibleArea, [this](const json& a, GemInteractibleArea& area) {
                Int(a, "id", area.id);
                Text(a, "position", area.position);
                Record(a, "gem", area.gem, [this](const json& g, Gem& gem) { ReadGem(g, gem); });
            });
        });
    }
    // Keys that are not asked for are passed over without a failure, so gem areas in this
    // structure are simply not read.
    void ReadModLocation(const json& j, ModLocation& l) {
        Int(j, "id", l.id);
        Text(j, "name", l.name);
        Text(j, "img", l.img);
        List(j, "interactibleAreas", l.interactibleAreas, [this](const json& v, ModLocationArea& w) {
            Record(v, "interactibleArea", w.interactibleArea, [this](const json& a, InteractibleAreaData& area) {
                Int(a, "id", area.id);
                Text(a, "position", area.position);
                Record(a, "character", area.character, [this](const json& c, Character& ch) { ReadCharacter(c, ch); });
            });
        });
    }
    void ReadModData(const json& j, ModData& m) {
        Int(j, "id", m.id);
        Int(j, "teacher_id", m.teacher_id);
        Text(j, "mod_name", m.mod_name);
        Int(j, "number_of_players", m.number_of_players);
        Bool(j, "mod_timer_active", m.mod_timer_active);
        Int(j, "mod_timer_time", m.mod_timer_time);
        Text(j, "mode_code", m.mode_code);
        // Stays unparsed text at this point. An object in its place, instead of a quoted string,
        // fails the whole answer.
        Text(j, "mod_json", m.mod_json);
        Bool(j, "published", m.published);
        List(j, "location", m.location, [this](const json& v, ModLocation& l) { ReadModLocation(v, l); });
    }
};

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement is not searched again. The
    // text to find must not be empty, as it would match at every step and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

namespace modulerecords {

std::optional<ModInfoResponse> ReadModuleAnswer(std::string_view text, std::string_view what) {
    json parsed = json::parse(text, nullptr, false);
    // An array or a bare number is valid JSON but has no keys to look up, so it is turned away
    // here.
    if (parsed.is_discarded() || !parsed.is_object()) {
        platform::LogError("Module: the module answer is not a JSON object [" + std::string(what) + "]");
        return std::nullopt;
    }
    Reader reader;
    ModInfoResponse answer;
    reader.Record(parsed, "mod", answer.mod, [&reader](const json& v, ModData& m) { reader.ReadModData(v, m); });
    // One bad value discards the answer: an id of "7" in quotes is reported as "id" is not a
    // 32-bit integer. A missing "mod" key is no failure and gives a record of defaults with id 0.
    if (!reader.failure.empty()) {
        platform::LogError("Module: the module answer cannot be read: " + reader.failure + " [" + std::string(what) +
                           "]");
        return std::nullopt;
    }
    return answer;
}

std::string NormaliseContent(std::string_view content) {
    // The wrapping gives a bare list a key, which Reader.List needs to find it.
    std::string text = "{ \"rootObjects\": " + std::string(content) + " }";
    // Must happen before parsing, since Reader.Record accepts only an object or null. The match is
    // letter for letter: "character":"none" without the space stays as it is and later fails as
    // not a record.
    ReplaceAll(text, CHARACTER_NONE, CHARACTER_PLACEHOLDER);
    ReplaceAll(text, GEM_NONE, GEM_PLACEHOLDER);
    return text;
}

std::shared_ptr<RootObjectListWrapper> ReadContent(std::string_view content) {
    json parsed = json::parse(NormaliseContent(content), nullptr, false);
    // Empty content ends here, because nothing follows the key in the wrapped text. No test for an
    // object is needed, as the wrapping starts with a brace.
    if (parsed.is_discarded()) {
        platform::LogError("Module: the module content is not JSON");
        return nullptr;
    }
    Reader reader;
    auto wrapper = std::make_shared<RootObjectListWrapper>();
    reader.List(parsed, "rootObjects", wrapper->rootObjects, [&reader](const json& v, RootObject& root) {
        reader.Record(v, "location", root.location,
                      [&reader](const json& l, Location& loc) { reader.ReadLocation(l, loc); });
    });
    if (!reader.failure.empty()) {
        platform::LogError("Module: the module content cannot be read: " + reader.failure);
        return nullptr;
    }
    return wrapper;
}

std::vector<GemForWS> GemList(const RootObjectListWrapper& content) {
    std::vector<GemForWS> gems;
    for (const RootObject& root : content.rootObjects)
        for (const GemInteractibleAreaWrapper& wrapper : root.location.gemInteractibleAreas) {
            const GemInteractibleArea& area = wrapper.gemInteractibleArea;
            // The placeholder for "none" has a null name, which is what keeps it out of the list;
            // its id is not looked at.
            if (!area.gem.name || area.gem.name->empty())
                continue;
            // Gem 4 in area 7 of location 2 becomes (4, 2, 7): gem, location, area.
            gems.emplace_back(area.gem.id, root.location.id, area.id);
        }
    return gems;
}

} // namespace modulerecords

void ParseModuleJSONData(std::string_view jsonText) {
    if (auto content = modulerecords::ReadContent(jsonText))
        ModCodeHolder::modJson = std::move(content);
}
