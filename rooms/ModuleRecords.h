#pragma once
// The module records: the module answer of the module service (ModInfoResponse) and the module content it carries as
// text in mod_json, read into RootObjectListWrapper after its "none" areas are replaced by placeholders. Every nested
// record and list exists after a read; absent keys leave default values, absent texts stay absent.

#include "rooms/GemForWS.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using OptionalText = std::optional<std::string>;

struct Topic {
    int id = 0;
    OptionalText src;
    OptionalText header;
};

struct Character {
    int id = 0;
    OptionalText name;
    OptionalText img;
    Topic topic;
};

struct InteractibleArea {
    int id = 0;
    OptionalText position;
    Character character;
};

struct InteractibleAreaWrapper {
    InteractibleArea interactibleArea;
};

struct GemTopic {
    int id = 0;
    OptionalText src;
    OptionalText header;
};

struct Gem {
    int id = 0;
    OptionalText name;
    OptionalText img;
    GemTopic gemTopic;
};

struct GemInteractibleArea {
    int id = 0;
    OptionalText position;
    Gem gem;
};

struct GemInteractibleAreaWrapper {
    GemInteractibleArea gemInteractibleArea;
};

struct Location {
    int id = 0;
    OptionalText name;
    OptionalText img;
    std::vector<InteractibleAreaWrapper> interactibleAreas;
    std::vector<GemInteractibleAreaWrapper> gemInteractibleAreas;
};

struct RootObject {
    Location location;
};

struct RootObjectListWrapper {
    std::vector<RootObject> rootObjects;
};

// The structured copy of the locations in a module answer (character areas only); read, never used.
struct InteractibleAreaData {
    int id = 0;
    OptionalText position;
    Character character;
};

struct ModLocationArea {
    InteractibleAreaData interactibleArea;
};

struct ModLocation {
    int id = 0;
    OptionalText name;
    OptionalText img;
    std::vector<ModLocationArea> interactibleAreas;
};

struct ModData {
    int id = 0;
    int teacher_id = 0;
    OptionalText mod_name;
    int number_of_players = 0;
    bool mod_timer_active = false;
    int mod_timer_time = 0;
    OptionalText mode_code;
    OptionalText mod_json;
    bool published = false;
    std::vector<ModLocation> location;
};

struct ModInfoResponse {
    ModData mod;
};

namespace modulerecords {

constexpr std::string_view CHARACTER_NONE = R"("character": "none")";
constexpr std::string_view CHARACTER_PLACEHOLDER =
    R"("character": {"id": 1000,"name": null,"img": null,"topic": {  "id": 1000,  "src": null,  "header": null}})";
constexpr std::string_view GEM_NONE = R"("gem": "none")";
constexpr std::string_view GEM_PLACEHOLDER =
    R"("gem": {"id": 1000,"name": null,"img": null,"gemTopic": {  "id": 1000,  "src": null,  "header": null}})";

// Reads a module answer; nullopt (and an error line naming `what`) when the text is not JSON or a key holds a value
// of the wrong shape.
std::optional<ModInfoResponse> ReadModuleAnswer(std::string_view text, std::string_view what);
// The module content text wrapped into {"rootObjects": ...}, with the exact "none" fragments replaced.
std::string NormaliseContent(std::string_view content);
// Normalises and reads module content; nullptr (and an error line) when it does not read.
std::shared_ptr<RootObjectListWrapper> ReadContent(std::string_view content);
// The named gems of the content, in module order, as the room server wants them.
std::vector<GemForWS> GemList(const RootObjectListWrapper& content);

} // namespace modulerecords

// Normalises and reads module content into ModCodeHolder.modJson; unreadable content leaves it unchanged.
void ParseModuleJSONData(std::string_view jsonText);
