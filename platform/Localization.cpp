/*
 * Loads one text table per locale and answers key lookups from the selected one. Initialize fills
 * the tables at once but, with an engine, reports completion through a posted callback; that
 * callback and Select both end in Notify, which tells the listeners to fetch their texts again.
 * Locales and tables share one index, so the order of the two vectors must stay the same.
 */
#include "platform/Localization.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

namespace platform {

Localization& Localization::Shared() {
    static Localization service;
    return service;
}

void Localization::Initialize() {
    if (initializing_ || initialized_)
        return;
    initializing_ = true;
    Engine* engine = Engine::Current();
    LoadTables(engine);
    // Without an engine no callback can be posted, so completion is immediate and the listeners
    // are not told.
    if (engine == nullptr) {
        initialized_ = true;
        return;
    }
    // Completing on the next frame keeps a pick made in the first frame waiting, as on a device where the tables
    // load in the background.
    engine->Post([this] {
        // A Reset between the post and this call clears initializing_, and the late callback then
        // does nothing.
        if (!initializing_ || initialized_)
            return;
        initialized_ = true;
        Notify();
    });
}

void Localization::LoadTables(const Engine* engine) {
    for (std::size_t i = 0; i < locales_.size(); ++i) {
        // Cleared before any check, so a table that is missing or malformed ends up empty and Get
        // falls back for its keys.
        tables_[i].clear();
        if (engine == nullptr)
            continue;
        const std::string path = "locales/" + locales_[i].code + ".json";
        auto text = engine->ReadAsset(path);
        if (!text) {
            LogError("Localization: string table missing [" + path + "]");
            continue;
        }
        // With exceptions switched off, malformed text gives a discarded value, which is not an
        // object and so takes the error path below.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (!json.is_object()) {
            LogError("Localization: string table is not a JSON object [" + path + "]");
            continue;
        }
        for (auto& [key, value] : json.items())
            if (value.is_string())
                tables_[i].emplace(key, value.get<std::string>());
    }
}

bool Localization::Select(int index) {
    if (index < 0 || index >= static_cast<int>(locales_.size())) {
        LogError("Localization: no locale at position " + std::to_string(index));
        return false;
    }
    selected_ = index;
    Notify();
    return true;
}

void Localization::Notify() {
    // Listeners may remove themselves while being told.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
        listener();
}

std::string Localization::Get(std::string_view key) const {
    const auto& table = tables_[static_cast<std::size_t>(selected_)];
    if (auto found = table.find(key); found != table.end())
        return found->second;
    // Table 0 belongs to the first entry of locales_, the fallback language.
    if (auto found = tables_[0].find(key); found != tables_[0].end())
        return found->second;
    return std::string(key);
}

int Localization::AddListener(std::function<void()> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Localization::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Localization::Reset() {
    for (auto& table : tables_)
        table.clear();
    // nextListener_ is left as it is, so an id handed out before the reset cannot remove a
    // listener added later.
    selected_ = 0;
    initializing_ = false;
    initialized_ = false;
    listeners_.clear();
}

} // namespace platform
