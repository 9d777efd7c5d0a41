#pragma once
// Every preference key of the game with the default its readers pass, the player-key composition and the locale
// index mapping. Keys that carry the episode read the current episode at the moment they are built.

#include <string>
#include <string_view>

struct PreferenceKeys {
    static constexpr const char* USERNAME = "Username";
    static constexpr const char* INVALID_USER = "InvalidUser"; // also the default of every read of USERNAME
    static constexpr const char* LOCALE_KEY = "LocaleKey";     // int, default 0
    static constexpr const char* COMPLETE_URL = "CompleteURL";
    static constexpr const char* COMPLETE_URL_DEFAULT = "http://127.0.0.1";
    static constexpr const char* COMPLETE_URL_WS = "CompleteURL_WS";
    static constexpr const char* COMPLETE_URL_WS_DEFAULT = "ws://127.0.0.1";
    static constexpr const char* XAPI_USER = "XapiUser";
    static constexpr const char* XAPI_KEY = "XapiKey";
    static constexpr const char* CONNECTION = "Connection"; // int, default 0; 1 once the server setup is done
    static constexpr const char* MUSIC = "Music";           // int, default 0; 1 = off
    static constexpr const char* SFX = "SFX";
    static constexpr const char* VOICES = "Voices";
    static constexpr const char* PANEL_TO_OPEN = "PanelToOpen"; // string, default empty

    static constexpr int DEFAULT_EPISODE = 1;

    // The stored player name (default "InvalidUser").
    static std::string CurrentPlayer();
    // The value under CurrentEpisode_ + player (default 1).
    static int CurrentEpisode();

    // Per-player keys: the prefix followed directly by the player name.
    static std::string Session(std::string_view user) { return "Session_" + std::string(user); }
    static std::string CurrentEpisodeKey(std::string_view user) { return "CurrentEpisode_" + std::string(user); }
    static std::string CompleteEpisodes(std::string_view user) { return "CompleteEpisodes_" + std::string(user); }
    static std::string FirstTime(std::string_view user) { return "FirstTime_" + std::string(user); }
    // Keys with the episode number: StateOfEpisode2_mariaa, Scenario_2_Level_mariaa, Q2_2mariaa, Q4_2mariaa.
    static std::string StateOfEpisode(int episode, std::string_view user) {
        return "StateOfEpisode" + std::to_string(episode) + "_" + std::string(user);
    }
    static std::string ScenarioLevel(int episode, std::string_view user) {
        return "Scenario_" + std::to_string(episode) + "_Level_" + std::string(user);
    }
    static std::string Q2(int episode, std::string_view user) {
        return "Q2_" + std::to_string(episode) + std::string(user);
    }
    static std::string Q4(int episode, std::string_view user) {
        return "Q4_" + std::to_string(episode) + std::string(user);
    }
    // The same keys for the current player and current episode, read now.
    static std::string CurrentStateOfEpisode();
    static std::string CurrentScenarioLevel();
    static std::string CurrentQ2();
    static std::string CurrentQ4();
};

// The locale index under LocaleKey: 1 Dutch, 2 Greek, 3 Italian, every other value English.
struct LocaleIndex {
    enum Language { English = 0, Dutch = 1, Greek = 2, Italian = 3 };
    static Language Of(int index) { return index >= 1 && index <= 3 ? static_cast<Language>(index) : English; }
    static Language Current(); // read from the preference store
    // "en-us", "nl-be", "el", "it".
    static const char* LanguageCode(int index);
    // The variant for the language, in the order English, Dutch, Greek, Italian.
    template <class T>
    static const T& Pick(int index, const T& english, const T& dutch, const T& greek, const T& italian) {
        switch (Of(index)) {
        case Dutch:
            return dutch;
        case Greek:
            return greek;
        case Italian:
            return italian;
        default:
            return english;
        }
    }
};
