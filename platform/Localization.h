#pragma once
// The localization service: one string table per locale (assets/locales/<code>.json, a flat object from key to text),
// the list of available locales in the order English, Dutch, Greek, Italian, and the selected locale. Initialization
// reads the tables and completes at the start of the next frame; labels follow the completion and the selection
// through listeners.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

struct Locale {
    std::string code; // "en", "nl", "el", "it": the name of the table file
    std::string name; // the language's own name
};

class Localization {
public:
    // The service of the running program.
    static Localization& Shared();

    // Starts reading the tables from the engine's asset folder; the first call does the work, later calls do nothing.
    // Without an engine the tables are read from nowhere and the service completes at once.
    void Initialize();
    bool initialized() const { return initialized_; }
    const std::vector<Locale>& availableLocales() const { return locales_; }
    int selectedIndex() const { return selected_; }
    const Locale& selectedLocale() const { return locales_[static_cast<std::size_t>(selected_)]; }
    // Selects the locale at that position of availableLocales(); false (and an error line) for any other position.
    bool Select(int index);
    // The text of a key in the selected locale; the English text when the selected table lacks it; the key itself when
    // neither has it (so a missing text shows up on screen instead of an empty label).
    std::string Get(std::string_view key) const;

    int AddListener(std::function<void()> listener); // called after every change of the selection
    void RemoveListener(int id);

    // Back to the state of a fresh program (tests).
    void Reset();

private:
    void LoadTables(const Engine* engine);
    void Notify();

    std::vector<Locale> locales_{{"en", "English"}, {"nl", "Nederlands"}, {"el", "Ελληνικά"}, {"it", "Italiano"}};
    std::vector<std::map<std::string, std::string, std::less<>>> tables_{4};
    int selected_ = 0;
    bool initializing_ = false;
    bool initialized_ = false;
    int nextListener_ = 1;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
};

} // namespace platform
