/*
 * Composes the current player's keys and maps the stored locale index. Values are read from the
 * preferences on each call, so a changed player or episode takes effect at once.
 */
#include "profile/PreferenceKeys.h"

#include "platform/Engine.h"

std::string PreferenceKeys::CurrentPlayer() {
    return platform::Prefs().GetString(USERNAME, INVALID_USER);
}

int PreferenceKeys::CurrentEpisode() {
    return platform::Prefs().GetInt(CurrentEpisodeKey(CurrentPlayer()), DEFAULT_EPISODE);
}

std::string PreferenceKeys::CurrentStateOfEpisode() {
    return StateOfEpisode(CurrentEpisode(), CurrentPlayer());
}
std::string PreferenceKeys::CurrentScenarioLevel() {
    return ScenarioLevel(CurrentEpisode(), CurrentPlayer());
}
std::string PreferenceKeys::CurrentQ2() {
    return Q2(CurrentEpisode(), CurrentPlayer());
}
std::string PreferenceKeys::CurrentQ4() {
    return Q4(CurrentEpisode(), CurrentPlayer());
}

LocaleIndex::Language LocaleIndex::Current() {
    return Of(platform::Prefs().GetInt(PreferenceKeys::LOCALE_KEY, 0));
}

const char* LocaleIndex::LanguageCode(int index) {
    // Must follow the order of the Language values; Of turns an index such as 7 into 0, keeping
    // the lookup in range.
    static const char* const codes[] = {"en-us", "nl-be", "el", "it"};
    return codes[Of(index)];
}
