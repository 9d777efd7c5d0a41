#pragma once
// The module editor's checks, field by field, before the module service's own checks (CheckModuleText) decide:
// every text in each language of the game or marked as falling back to English, every place, area, character,
// gem, story and question one the multiplayer scene can show, each once; the countdown and the players per room in
// range. Each problem is keyed by the field's JSON pointer in the module file ("/mod_json/0/location/name") and
// is a key of the pages' string tables ("check.text").

#include "server/web/api/ApiRouter.h"

namespace server::web::api {

// The problems of a module file (as the editor sends it) against the scene's catalogue (SceneCatalogue); an
// empty object when there are none.
Json ModuleFieldProblems(const Json& module, const Json& scene);

// What the list shows of a module: code, name, players, countdown, published, how many places, characters, gems,
// and the texts still missing in another language.
Json ModuleSummary(const Json& moduleFile);

} // namespace server::web::api
