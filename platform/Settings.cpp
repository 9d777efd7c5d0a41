/*
 * Keeps the program's text settings in a map filled from a JSON object. Load reads a file and
 * passes its text to LoadFromText, which replaces all earlier values; Get adds an error line to
 * what Find reports, naming the origin that the last load recorded.
 */
#include "platform/Settings.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace platform {

using platform::LogError;

bool Settings::Load(const std::filesystem::path& file) {
    // Cleared before the file is opened, so a failed load does not leave the values of an earlier
    // one.
    values_.clear();
    origin_ = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogError("Settings: settings file could not be read [" + origin_ + "]");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadFromText(text.str(), origin_);
}

bool Settings::LoadFromText(const std::string& text, const std::string& origin) {
    values_.clear();
    origin_ = origin;
    // With false as the last argument the parser throws nothing on bad text; it returns a
    // discarded value, which the next test catches. Empty text ends there too.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        LogError("Settings: settings file is not a JSON object [" + origin_ + "]");
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        // Only text settings exist; anything else reads as missing and is named when asked for.
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
        }
    }
    return true;
}

std::optional<std::string> Settings::Find(std::string_view key) const {
    const auto it = values_.find(key);
    // An empty value counts as missing, even one stored through Set.
    if (it == values_.end() || it->second.empty()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::string> Settings::Get(std::string_view key) const {
    std::optional<std::string> value = Find(key);
    if (!value) {
        LogError("Settings: missing setting " + std::string(key) + " [" + origin_ + "]");
    }
    return value;
}

void Settings::Set(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
}

void Settings::Clear() {
    values_.clear();
}

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

std::filesystem::path Settings::DefaultFile(const std::filesystem::path& persistentDataFolder) {
    return persistentDataFolder / "settings.json";
}

} // namespace platform
