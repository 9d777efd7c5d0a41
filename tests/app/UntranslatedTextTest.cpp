// No screen the game opens on shows an English text of the string tables in another language: every text a pupil
// reads there (labels, buttons, an input field's hint) is in the language chosen, on the first screens of each scene.

#include "rooms/WebSocketController.h"
#include "tests/app/PupilScreensTest.h"

#include <map>
#include <vector>

namespace {

const char* const CODES[] = {"en", "nl", "el", "it"};

struct Opening {
    const char* name;
    const char* scene;
    int connection;          // the stored server setup flag
    const char* player;      // the stored player, or empty
    const char* panelToOpen; // the multiplayer scene's panel, or empty
};

const Opening OPENINGS[] = {
    {"ServerSetup", "UIScene", 0, "", ""},
    {"Login", "UIScene", 1, "", ""},
    {"MainPanel", "UIScene", 1, "mariaa", ""},
    {"StoryHall", "StoryScene", 1, "mariaa", ""},
    {"PupilRoom", "MultiplayerScene", 1, "mariaa", "Student"},
    {"TeacherRooms", "MultiplayerScene", 1, "mariaa", "Teacher"},
};

void PrintTo(const Opening& opening, std::ostream* out) {
    *out << opening.name;
}

void ShownTexts(platform::GameObject& object, std::vector<platform::GameObject*>& out) {
    if (!object.activeInHierarchy())
        return;
    if (object.text() != nullptr && !object.text()->text.empty())
        out.push_back(&object);
    for (const auto& child : object.children())
        ShownTexts(*child, out);
}

} // namespace

class UntranslatedTextTest : public PupilScreensTest, public ::testing::WithParamInterface<Opening> {
protected:
    static nlohmann::json Table(const std::string& code) {
        std::ifstream in(SourceDir() + "/assets/locales/" + code + ".json");
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_P(UntranslatedTextTest, NoShownTextStaysEnglishInAnotherLanguage) {
    const Opening& opening = GetParam();
    const nlohmann::json english = Table("en");
    ASSERT_TRUE(english.is_object());
    // English text -> the keys that give it.
    std::map<std::string, std::vector<std::string>> keysOf;
    for (const auto& [key, value] : english.items())
        if (value.is_string())
            keysOf[value.get<std::string>()].push_back(key);

    for (int language = 1; language < 4; ++language) {
        SCOPED_TRACE(CODES[language]);
        const nlohmann::json table = Table(CODES[language]);
        ASSERT_TRUE(table.is_object());
        prefs().SetInt("LocaleKey", language);
        prefs().SetInt("Connection", opening.connection);
        if (*opening.player != '\0')
            prefs().SetString("Username", opening.player);
        if (*opening.panelToOpen != '\0')
            prefs().SetString("PanelToOpen", opening.panelToOpen);
        ASSERT_TRUE(LoadScene(opening.scene));
        KeepTheOfflineCoverAway();
        if (WebSocketController* rooms = WebSocketController::GetInstance())
            rooms->enabled = false; // no room server here
        Advance(1.5);
        ASSERT_EQ(platform::Localization::Shared().selectedIndex(), language);

        std::vector<platform::GameObject*> shown;
        for (const char* root : {"Canvas", "Variants"})
            if (Exists(root))
                ShownTexts(Object(root), shown);
        ASSERT_FALSE(shown.empty());
        for (platform::GameObject* object : shown) {
            const std::string& text = object->text()->text;
            const auto found = keysOf.find(text);
            // One character (a key of the on-screen keyboard) is no word to translate.
            if (found == keysOf.end() || text.size() < 2)
                continue;
            // A text the language's table gives the same (a name, "OK") is right as it is.
            bool translatedElsewhere = true;
            for (const std::string& key : found->second)
                if (!table.contains(key) || !table[key].is_string() || table[key].get<std::string>() == text)
                    translatedElsewhere = false;
            EXPECT_FALSE(translatedElsewhere) << object->Path() << " shows the English \"" << text << "\" (key "
                                              << found->second.front() << ") in " << CODES[language];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Openings, UntranslatedTextTest, ::testing::ValuesIn(OPENINGS),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });
