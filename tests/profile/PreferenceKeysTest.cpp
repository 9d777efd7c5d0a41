/*
 * Tests how preference keys are put together from a fixed word, an episode number and a player
 * name, and how the stored language number is mapped to a language. The functions with arguments
 * only compose text, while the "Current" ones first read the player and that player's episode from
 * the preferences. Changing the stored name thus moves all later reads to another set of keys.
 */
#include "profile/PreferenceKeys.h"

#include "tests/support/EngineTest.h"

using PreferenceKeysTest = EngineTest;

TEST_F(PreferenceKeysTest, KeysAreComposedWithoutEscaping) {
    struct Row {
        std::string key, expected;
    };
    // The parts are joined without a separator in the Q2 and Q4 keys, so different inputs can
    // meet: episode 12 with "3x" gives "Q2_123x", and so would episode 1 with "23x". Changing the
    // form of a key would orphan values already stored under it.
    const Row rows[] = {
        {PreferenceKeys::StateOfEpisode(2, "mariaa"), "StateOfEpisode2_mariaa"},
        {PreferenceKeys::ScenarioLevel(2, "mariaa"), "Scenario_2_Level_mariaa"},
        {PreferenceKeys::Q2(2, "mariaa"), "Q2_2mariaa"},
        {PreferenceKeys::Q4(2, "mariaa"), "Q4_2mariaa"},
        {PreferenceKeys::Q2(12, "3x"), "Q2_123x"}, // the keys run together as they are written
        {PreferenceKeys::Session("mariaa"), "Session_mariaa"},
        {PreferenceKeys::CurrentEpisodeKey("mariaa"), "CurrentEpisode_mariaa"},
        {PreferenceKeys::CompleteEpisodes("mariaa"), "CompleteEpisodes_mariaa"},
        {PreferenceKeys::FirstTime("a b_c"), "FirstTime_a b_c"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.key, row.expected);
}

TEST_F(PreferenceKeysTest, CurrentKeysFollowThePlayerAndEpisode) {
    // Nothing is stored yet, so the fallback name and episode 1 are used.
    EXPECT_EQ(PreferenceKeys::CurrentPlayer(), "InvalidUser");
    EXPECT_EQ(PreferenceKeys::CurrentStateOfEpisode(), "StateOfEpisode1_InvalidUser"); // episodes start at 1
    prefs().SetString("Username", "mariaa");
    prefs().SetInt("CurrentEpisode_mariaa", 2);
    // The two players are in different episodes, so a key built from one player's name and the
    // other's episode would be noticed.
    prefs().SetInt("CurrentEpisode_tom", 1);
    EXPECT_EQ(PreferenceKeys::CurrentStateOfEpisode(), "StateOfEpisode2_mariaa");
    EXPECT_EQ(PreferenceKeys::CurrentScenarioLevel(), "Scenario_2_Level_mariaa");
    EXPECT_EQ(PreferenceKeys::CurrentQ2(), "Q2_2mariaa");
    prefs().SetString("Username", "tom"); // switching the player switches all progress at once
    EXPECT_EQ(PreferenceKeys::CurrentQ4(), "Q4_1tom");
}

TEST_F(PreferenceKeysTest, LocaleIndexMapsEveryOtherValueToEnglish) {
    struct Row {
        int index;
        const char* code;
        std::string text;
    };
    // Indexes 0 to 3 are the known languages. The values 4, 7 and -1 test just above the range,
    // far above it and below it.
    const Row rows[] = {{0, "en-us", "Hello"}, {1, "nl-be", "Hallo"},  {2, "el", "Geia"},    {3, "it", "Ciao"},
                        {7, "en-us", "Hello"}, {-1, "en-us", "Hello"}, {4, "en-us", "Hello"}};
    const std::string en = "Hello", nl = "Hallo", el = "Geia", it = "Ciao";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_STREQ(LocaleIndex::LanguageCode(row.index), row.code);
        EXPECT_EQ(LocaleIndex::Pick(row.index, en, nl, el, it), row.text);
    }
    // The stored 7 is mapped on reading, so callers of Current get a known language even from a
    // bad preference.
    prefs().SetInt("LocaleKey", 7);
    EXPECT_EQ(LocaleIndex::Current(), LocaleIndex::English);
    prefs().SetInt("LocaleKey", 2);
    EXPECT_EQ(LocaleIndex::Current(), LocaleIndex::Greek);
}
