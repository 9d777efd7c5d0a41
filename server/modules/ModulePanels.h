#pragma once
// What the multiplayer scene can show of a module (assets/modules/panels.json, written with the scenes): a module
// that holds a place, character area, gem area, character, gem or story the scene has no panel, picture or story for
// is refused, with a message that names it.

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace server::modules {

std::filesystem::path PanelsFile();
// The panels of the scene as JSON; nullopt, after an error line, when the file cannot be read.
std::optional<nlohmann::json> ReadPanels(const std::filesystem::path& file);
// nullopt when the scene can show the whole content (the module text's array of root objects, with its "none"
// areas); otherwise the first thing it cannot show.
std::optional<std::string> CheckAgainstPanels(const std::string& modJson, const nlohmann::json& panels);

} // namespace server::modules
