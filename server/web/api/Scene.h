#pragma once
// /api/scene: what a module may hold, read from the game's own files, for the module editor: the places, the
// character and gem areas the multiplayer scene has panels for, its characters (id, name, picture), and each gem
// question and character story as a pupil reads it in each of the four languages. The pictures of the characters
// and gems are served below it (/api/scene/characters/<id>.svg, /api/scene/gems/<id>.svg).

#include "server/web/api/ApiRouter.h"

#include <filesystem>

namespace server::web::api {

// One question story (the ink source of stories/<lang>/module/gem_<id>.ink): the question and its answers, each
// with whether it is the right one and what the pupil reads after it. Null when the file is missing.
Json GemQuestionOf(const std::filesystem::path& inkFile);
// The scene's catalogue as /api/scene answers it; null, after an error line, when the panels cannot be read.
Json SceneCatalogue(const std::filesystem::path& assets);
// The module characters the scene can show, by id (their names pick the portraits and voices of the stories).
const std::vector<std::string>& SceneCharacterNames();

ApiResource SceneResource(std::filesystem::path assets);

} // namespace server::web::api
