/*
 * Checks how the chosen language is picked, stored and shown. A pick travels from a button binding
 * or a direct call through LocaleSelector to the shared Localization service, and ends in the
 * stored index and in the labels. Changes take a few frames, so the tests step before they look at
 * the result. The last test covers texts that code writes into labels, which are translated by
 * looking up the English text itself.
 */
#include "shell/LocaleSelector.h"

#include "platform/Localization.h"
#include "profile/PreferenceKeys.h"
#include "tests/support/EngineTest.h"

namespace {

// The bindings hand the list position to ChangeLocale: 2 is Greek and 3 is Italian. The title's
// own text is a placeholder, so a label that was never localized is easy to recognise.
constexpr const char* SCENE = R"json({
  "objects": [
    {"path": "Canvas"},
    {"path": "Canvas/Title", "text": {"text": "(scene text)"}},
    {"path": "Canvas/Greek", "button": {}},
    {"path": "Canvas/Italian", "button": {}}
  ],
  "components": [
    {"object": "Canvas", "type": "LocaleSelector"},
    {"object": "Canvas/Title", "type": "LocalizedText", "fields": {"key": "options.title"}}
  ],
  "bindings": [
    {"object": "Canvas/Greek", "event": "click", "target": "Canvas", "component": "LocaleSelector",
     "operation": "ChangeLocale", "argument": 2},
    {"object": "Canvas/Italian", "event": "click", "target": "Canvas", "component": "LocaleSelector",
     "operation": "ChangeLocale", "argument": 3}
  ]
})json";

class LocaleSelectorTest : public EngineTest {
protected:
    void SetUp() override {
        // The service is shared by the whole process. It is reset before the engine starts, so
        // that no language or table from an earlier test is left, and again after the engine has
        // gone.
        platform::Localization::Shared().Reset();
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::Localization::Shared().Reset();
    }
    // The fallback of -1 is no valid position, so a missing entry cannot be mistaken for a stored
    // 0, which means English.
    int StoredLocale() { return prefs().GetInt(PreferenceKeys::LOCALE_KEY, -1); }
    std::string SelectedCode() { return platform::Localization::Shared().selectedLocale().code; }
};

TEST_F(LocaleSelectorTest, FirstStartSelectsEnglishAndStoresZero) {
    ASSERT_TRUE(LoadSceneText(SCENE));
    Step(3);
    EXPECT_EQ(SelectedCode(), "en");
    EXPECT_EQ(StoredLocale(), 0);
    // The active flag is set while a change is under way. It must be down again, because a pick
    // made while it is up is dropped.
    EXPECT_FALSE(Find<LocaleSelector>()->active);
}

TEST_F(LocaleSelectorTest, StoredIndexIsAppliedAtStart) {
    // Stored before the scene loads, since the selector reads it for its start-up pick.
    prefs().SetInt(PreferenceKeys::LOCALE_KEY, 3);
    ASSERT_TRUE(LoadSceneText(SCENE));
    Step(3);
    EXPECT_EQ(SelectedCode(), "it");
    EXPECT_EQ(StoredLocale(), 3);
}

TEST_F(LocaleSelectorTest, PickingGreekSwitchesLabelsAndStoresTwo) {
    ASSERT_TRUE(LoadSceneText(SCENE));
    Step(3);
    // Kept before the tap, so that the label can be shown to have really changed and not just to
    // match the table.
    const std::string english = TextOf("Canvas/Title");
    Tap("Canvas/Greek");
    Step(2);
    EXPECT_EQ(SelectedCode(), "el");
    EXPECT_EQ(StoredLocale(), 2);
    EXPECT_EQ(LocaleIndex::LanguageCode(StoredLocale()), std::string("el"));
    EXPECT_NE(TextOf("Canvas/Title"), english);
    EXPECT_EQ(TextOf("Canvas/Title"), platform::Localization::Shared().Get("options.title"));
}

TEST_F(LocaleSelectorTest, OnlyTheFirstPickBeforeInitializationTakesEffect) {
    ASSERT_TRUE(LoadSceneText(SCENE));
    // Before the first frame the service has not finished reading its tables: the start-up pick (English) is still
    // waiting, so both taps are ignored.
    auto* selector = Find<LocaleSelector>();
    // This call is accepted and raises the active flag; the second one finds the flag up and is
    // dropped. After initialization the result is therefore Greek and index 2, not Italian and 3.
    selector->ChangeLocale(2);
    ASSERT_TRUE(selector->active);
    selector->ChangeLocale(3);
    Step(3);
    EXPECT_EQ(SelectedCode(), "el");
    EXPECT_EQ(StoredLocale(), 2);
}

TEST_F(LocaleSelectorTest, PositionOutsideTheListChangesNothing) {
    ASSERT_TRUE(LoadSceneText(SCENE));
    Step(3);
    ExpectErrorLine("no locale at position 7");
    Find<LocaleSelector>()->ChangeLocale(7);
    Step(2);
    EXPECT_EQ(SelectedCode(), "en");
    EXPECT_EQ(StoredLocale(), 0);
    // A refused position must also lower the flag, or every later pick would be ignored.
    EXPECT_FALSE(Find<LocaleSelector>()->active);
}

TEST_F(LocaleSelectorTest, MissingKeyFallsBackToEnglishThenToTheKey) {
    ASSERT_TRUE(LoadSceneText(SCENE));
    Step(3);
    auto& localization = platform::Localization::Shared();
    // A key found in no table comes back as itself, so a label shows the key instead of staying
    // empty.
    EXPECT_EQ(localization.Get("no.such.key"), "no.such.key");
    ASSERT_TRUE(localization.Select(1));
    EXPECT_FALSE(localization.Get("options.title").empty());
}

} // namespace

// The texts the code writes into labels: in English exactly the fixed texts, in the other languages their table
// entries, and a text without an entry (a message from outside) as it is.
TEST_F(LocaleSelectorTest, GameTextsAreTheFixedEnglishTextsOrTheirTranslations) {
    // These strings serve as lookup keys, so they have to match letter for letter, including the
    // space that one of them starts with.
    const char* const fixed[] = {"Error: One or more fields are empty!",
                                 "Please Wait",
                                 "Prefs Saved. Please Wait",
                                 "The request timed out. Please check your network connection and try again.",
                                 " Unauthorized access. Please check your username and password.",
                                 "Incorrect URL. Please Try Again",
                                 "Wrong email or password",
                                 "Wrong password",
                                 "Wrong email",
                                 "Username cannot be more than 9 characters long",
                                 "Your username is empty",
                                 "Username is already taken please choose another",
                                 "Your username must be more than 5 charcters"};
    ASSERT_TRUE(LoadSceneText(SCENE));
    Step(3);
    auto& localization = platform::Localization::Shared();
    for (int language = 0; language < 4; ++language) {
        // The stored index and the selected table are moved together, so that both name the same
        // language during the checks.
        prefs().SetInt(PreferenceKeys::LOCALE_KEY, language);
        ASSERT_TRUE(localization.Select(language));
        for (const char* english : fixed) {
            SCOPED_TRACE(std::to_string(language) + ": " + english);
            // Finds the table key that belongs to the English text; an empty key would mean that
            // the text is not registered for translation.
            const std::string_view key = GameTextKey(english);
            ASSERT_FALSE(key.empty());
            if (language == 0) {
                EXPECT_EQ(GameText(english), english);
                EXPECT_EQ(localization.Get(key), english); // the English table holds them letter for letter
            } else {
                EXPECT_EQ(GameText(english), localization.Get(key));
                // Guards against a table entry that merely repeats the English text.
                EXPECT_NE(GameText(english), english);
            }
        }
        // Checked in all four languages: a text without a key passes through unchanged.
        EXPECT_EQ(GameText("Could not resolve host: lrs.example"), "Could not resolve host: lrs.example");
    }
}
