/*
 * Tests the steps a new player goes through: choosing a name, then giving date of birth, sex and
 * ethnicity, and also the paging list of ethnicity names. A step reads its labels, hands the
 * answer to the statement manager, hides its own panel and shows the next one, so the tests check
 * both the logged statement and the panels. The name is stored first, because the statements are
 * made out to the stored player. The ethnicity pages have their own scene and fixture, with the
 * list read from an asset file.
 */
#include "profile/DateOfBirth.h"
#include "profile/EthnicityChoice.h"
#include "profile/GlobalVar.h"
#include "profile/Username.h"
#include "tests/profile/AccountsFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The statement and extension identifiers expected below start with this link.
const std::string BASE = accounts::LINK;

// The statement manager, the name step and the three answer steps, each on its own panel.
const char* QUESTIONNAIRE_SCENE = R"({
  "objects": [{"path": "Records"}, {"path": "Canvas"},
              {"path": "Canvas/Name"}, {"path": "Canvas/Name/Typed", "text": {"text": "x"}},
              {"path": "Canvas/Name/Message", "text": {"text": "x"}},
              {"path": "Canvas/Birth", "active": false}, {"path": "Canvas/Birth/Day", "text": {"text": "14"}},
              {"path": "Canvas/Birth/Month", "text": {"text": "March 2012"}}, {"path": "Canvas/Birth/Ok", "button": {}},
              {"path": "Canvas/Sex", "active": false}, {"path": "Canvas/Sex/Girl", "button": {}},
              {"path": "Canvas/Sex/Girl/Label", "text": {"text": "Female"}},
              {"path": "Canvas/Ethnicity", "active": false}, {"path": "Canvas/Ethnicity/First", "button": {}},
              {"path": "Canvas/Ethnicity/First/Label", "text": {"text": "Greek"}},
              {"path": "Canvas/Avatar", "active": false}],
  "components": [{"object": "Records", "type": "XAPIManager"},
                 {"object": "Canvas/Name", "type": "Username",
                  "fields": {"nameText": "Canvas/Name/Typed", "validityText": "Canvas/Name/Message",
                             "closingPanel": "Canvas/Name", "openingPanel": "Canvas/Birth"}},
                 {"object": "Canvas/Birth", "type": "DateOfBirth",
                  "fields": {"birthText": "Canvas/Birth/Day", "monthYearText": "Canvas/Birth/Month",
                             "nextPanel": "Canvas/Sex", "currentPanel": "Canvas/Birth"}},
                 {"object": "Canvas/Sex/Girl", "type": "SexButton",
                  "fields": {"sex": "Canvas/Sex/Girl/Label", "currentPanel": "Canvas/Sex",
                             "nextPanel": "Canvas/Ethnicity"}},
                 {"object": "Canvas/Ethnicity/First", "type": "EthnicityButton",
                  "fields": {"ethnicityText": "Canvas/Ethnicity/First/Label", "nextPanel": "Canvas/Avatar",
                             "currentPanel": "Canvas/Ethnicity"}}],
  "bindings": [{"object": "Canvas/Birth/Ok", "event": "click", "target": "Canvas/Birth", "component": "DateOfBirth",
                "operation": "PickAgeOfBirth"},
               {"object": "Canvas/Sex/Girl", "event": "click", "target": "Canvas/Sex/Girl", "component": "SexButton",
                "operation": "ChooseSex"},
               {"object": "Canvas/Ethnicity/First", "event": "click", "target": "Canvas/Ethnicity/First",
                "component": "EthnicityButton", "operation": "PickEthnicity"}]})";

} // namespace

class QuestionnaireTest : public AccountsTest {
protected:
    // The step after loading is needed by the name test: the two labels hold "x" in the scene and
    // must be empty afterwards.
    void Open() {
        ASSERT_TRUE(LoadSceneText(QUESTIONNAIRE_SCENE, "UIScene"));
        Step();
    }
    Username& Name() { return *Find<Username>(); }
    // Sends the text one character at a time, as a keyboard would. Bytes of the form 10xxxxxx
    // continue a UTF-8 character: in CE 95 the second byte masked with C0 gives 80, so both go
    // into one call. The six Greek letters are twelve bytes but six calls.
    void TypeName(const std::string& letters) {
        std::size_t i = 0;
        while (i < letters.size()) {
            std::size_t length = 1;
            while (i + length < letters.size() && (static_cast<unsigned char>(letters[i + length]) & 0xC0) == 0x80)
                ++length;
            Name().AddCharacter(letters.substr(i, length));
            i += length;
        }
    }
    // The statement logged last, between its rules of hyphens.
    std::string LastStatement() const {
        // Searched from the newest line backwards, and empty if no statement was logged, in which
        // case the checks on its content fail.
        const auto lines = LogLines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->message.rfind("{\"actor\"", 0) == 0)
                return it->message;
        return {};
    }
};

TEST_F(QuestionnaireTest, StartClearsTheLabels) {
    Open();
    EXPECT_EQ(TextOf("Canvas/Name/Typed"), "");
    EXPECT_EQ(TextOf("Canvas/Name/Message"), "");
}

TEST_F(QuestionnaireTest, NameRules) {
    struct Row {
        const char* name;
        const char* typed;
        const char* message; // nullptr: accepted
    };
    // The accepted length is 6 to 9 characters. The Greek name shows that characters are counted
    // and not bytes: its twelve bytes would otherwise be over the limit.
    const Row rows[] = {
        {"empty", "", "Your username is empty"},
        {"five letters", "ASDFG", "Your username must be more than 5 charcters"},
        {"reserved", "QWERTY", "Username is already taken please choose another"},
        {"reserved is case-sensitive", "qwerty", nullptr},
        {"reserved letters and one more", "QWERTYU", nullptr},
        {"six letters", "mariaa", nullptr},
        {"nine letters", "abcdefghi", nullptr},
        {"six Greek letters", "\xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7\xcf\x82", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An accepted name stays in the preferences, so it is removed before the next row checks
        // whether one was stored.
        prefs().DeleteKey("Username");
        Open();
        TypeName(row.typed);
        Name().CheckValidity();
        if (row.message != nullptr) {
            EXPECT_EQ(TextOf("Canvas/Name/Message"), row.message);
            EXPECT_FALSE(prefs().HasKey("Username"));
            EXPECT_TRUE(IsShown("Canvas/Name"));
        } else {
            EXPECT_EQ(prefs().GetString("Username", ""), row.typed);
            EXPECT_EQ(CountLogged(row.typed), 2); // the name, then the stored name read back
            EXPECT_TRUE(IsShown("Canvas/Birth"));
            EXPECT_FALSE(IsShown("Canvas/Name"));
            EXPECT_EQ(TextOf("Canvas/Name/Message"), "");
        }
    }
}

TEST_F(QuestionnaireTest, TenthCharacterIsRefusedAndDeleteClearsAll) {
    Open();
    TypeName("abcdefghi");
    // Nine characters are the limit. The tenth must leave the text as it is and set the message.
    Name().AddCharacter("j");
    EXPECT_EQ(TextOf("Canvas/Name/Typed"), "abcdefghi");
    EXPECT_EQ(TextOf("Canvas/Name/Message"), "Username cannot be more than 9 characters long");
    Name().DeleteText();
    EXPECT_EQ(TextOf("Canvas/Name/Typed"), "");
    // Five letters, one too few, so the check has to overwrite the message left by the tenth
    // character.
    TypeName("short");
    Name().CheckValidity();
    // The message of an earlier refusal is replaced, not added to.
    EXPECT_EQ(TextOf("Canvas/Name/Message"), "Your username must be more than 5 charcters");
}

TEST_F(QuestionnaireTest, EachAnswerIsACompletedStatement) {
    prefs().SetString("Username", "mariaa");
    Open();
    // The name step is skipped by storing the name directly, so its panel is closed and the first
    // answer panel opened by hand.
    Object("Canvas/Name").SetActive(false);
    Object("Canvas/Birth").SetActive(true);

    struct Row {
        const char* name;
        const char* button;
        const char* objId;
        const char* objName;
        const char* extension;
        const char* answer;
        const char* nextPanel;
    };
    // The order matters: each tap opens the panel that holds the button of the next row. The date
    // is made of the day label, a blank and the month label.
    const Row rows[] = {
        {"date of birth", "Canvas/Birth/Ok", "questionnarie/date_of_birth", "Questionnarie date of birth",
         "date_of_birth", "14 March 2012", "Canvas/Sex"},
        {"sex", "Canvas/Sex/Girl", "questionnarie/sex_assigned_at_birth", "Questionnarie sex assigned at birth",
         "sex_assigned_at_birth", "Female", "Canvas/Ethnicity"},
        {"ethnicity", "Canvas/Ethnicity/First", "questionnarie/ethnicity", "Questionnarie ethnicity", "ethnicity",
         "Greek", "Canvas/Avatar"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tap(row.button);
        const std::string statement = LastStatement();
        EXPECT_NE(statement.find(
                      R"("verb":{"id":"http://adlnet.gov/expapi/verbs/completed", "display":{"en-US":"Completed"}})"),
                  std::string::npos)
            << statement;
        EXPECT_NE(statement.find(R"("object":{"id":")" + BASE + row.objId + R"(","definition": {"name": {"en-US":")" +
                                 row.objName + "\"}}}"),
                  std::string::npos)
            << statement;
        // The two closing braces in the searched text require the answer to be the last extension
        // in the statement.
        EXPECT_NE(statement.find(",\"" + BASE + row.extension + "\":\"" + row.answer + "\"}}"), std::string::npos)
            << statement;
        EXPECT_NE(statement.find(R"("name":"mariaa", "mbox":"mailto:mariaa@pupils.example")"), std::string::npos);
        // The answers are given outside a scenario, so no scenario extension may appear.
        EXPECT_EQ(statement.find(BASE + "scenario"), std::string::npos);
        EXPECT_TRUE(Logged(row.answer));
        EXPECT_TRUE(IsShown(row.nextPanel));
    }
    EXPECT_FALSE(IsShown("Canvas/Ethnicity"));
}

TEST_F(QuestionnaireTest, SexAnswerMarksThePlayerAndKeepsTheSession) {
    prefs().SetString("Username", "mariaa");
    Open();
    Object("Canvas/Sex").SetActive(true);
    // Set to true so that the change to false is visible. False makes the next entry to the start
    // scene continue the session instead of counting a new one.
    GlobalVar::checkIfLogIn = true;
    Tap("Canvas/Sex/Girl");
    // The mark is kept under the player's name, so it says nothing about another player on the
    // same device.
    EXPECT_EQ(prefs().GetInt("FirstTime_mariaa", 0), 1);
    EXPECT_TRUE(Logged("1"));
    EXPECT_FALSE(GlobalVar::checkIfLogIn);
    EXPECT_FALSE(IsShown("Canvas/Sex"));
}

TEST_F(QuestionnaireTest, AnswerWithoutStatementManagerStillMovesOn) {
    // This scene has neither a statement manager nor a "monthYearText" field, so the step has to
    // cope with both gaps.
    ASSERT_TRUE(LoadSceneText(R"({
      "objects": [{"path": "Birth"}, {"path": "Birth/Day", "text": {"text": "3"}}, {"path": "Next", "active": false}],
      "components": [{"object": "Birth", "type": "DateOfBirth",
                      "fields": {"birthText": "Birth/Day", "nextPanel": "Next", "currentPanel": "Birth"}}]})"));
    ExpectErrorLine("Questionnaire: no statement manager in the scene");
    Find<DateOfBirth>()->PickAgeOfBirth();
    EXPECT_TRUE(IsShown("Next"));
    // The day, the blank and an empty month: the missing label adds no text but the separator
    // stays.
    EXPECT_TRUE(Logged("3 "));
}

// ---- Ethnicity pages

namespace {

// Builds a page with twelve labels, L0 to L11, and lists their paths in the same order in
// "textArray", so that label i shows entry i of the page.
std::string EthnicityScene(const std::string& asset) {
    std::string objects = R"({"path": "Page"})";
    std::string labels;
    for (int i = 0; i < 12; ++i) {
        objects += R"(, {"path": "Page/L)" + std::to_string(i) + R"(", "text": {}})";
        labels += (i == 0 ? "\"Page/L" : ", \"Page/L") + std::to_string(i) + "\"";
    }
    return R"({"objects": [)" + objects + R"(], "components": [{"object": "Page", "type": "EthnicityChoice",
        "fields": {"json": ")" +
           asset + R"(", "textArray": [)" + labels + "]}}]}";
}

} // namespace

class EthnicityChoiceTest : public EngineTest {
protected:
    // The asset path is a parameter so that a test can put a list of its own in place of the real
    // one.
    EthnicityChoice& Open(const std::string& asset = "data/ethnicities.json") {
        EXPECT_TRUE(LoadSceneText(EthnicityScene(asset)));
        Step();
        return *Find<EthnicityChoice>();
    }
    // Returns twelve entries in any case; a label without a name gives an empty string.
    std::vector<std::string> Page() {
        std::vector<std::string> names;
        for (int i = 0; i < 12; ++i)
            names.push_back(TextOf("Page/L" + std::to_string(i)));
        return names;
    }
};

TEST_F(EthnicityChoiceTest, AssetHoldsEightyFourNames) {
    EthnicityChoice& choice = Open();
    // 84 names fill exactly seven pages of twelve, which the paging test depends on.
    ASSERT_EQ(choice.ethnicities.ethnicities.size(), 84u);
    for (const auto& entry : choice.ethnicities.ethnicities)
        EXPECT_FALSE(entry.pk.empty());
    EXPECT_EQ(choice.holderArray.size(), 12u);
}

TEST_F(EthnicityChoiceTest, PagesTurnByTwelveAndComeBack) {
    EthnicityList asset;
    // Reads the list separately from the component, so the expected pages do not come from the
    // object under test. ReadAsset's result is dereferenced at once, so the asset has to exist.
    ASSERT_TRUE(EthnicityChoice::Parse(*engine().ReadAsset("data/ethnicities.json"), asset));
    const auto pageOf = [&asset](int page) {
        std::vector<std::string> names;
        // Page 6 takes entries 72 to 83, the last ones. A higher page number would read past the
        // end of the list.
        for (int i = 0; i < 12; ++i)
            names.push_back(asset.ethnicities[static_cast<std::size_t>(page * 12 + i)].pk);
        return names;
    };
    Open();
    EXPECT_TRUE(Logged(asset.ethnicities[0].pk));
    EXPECT_EQ(Page(), pageOf(0));
    // Page 0 is shown on opening. Six presses lead to page 6, the seventh returns to page 0, and
    // the eighth shows that paging goes on from there.
    const int expected[] = {1, 2, 3, 4, 5, 6, 0, 1};
    for (int page : expected) {
        SCOPED_TRACE(page);
        // Without this, "clicked" from an earlier press would satisfy the check for this one.
        ClearLog();
        Find<EthnicityChoice>()->changeEthnicities();
        EXPECT_EQ(Page(), pageOf(page));
        EXPECT_TRUE(Logged("clicked"));
        // Index 11 is the last name of the page, so it is logged only if the page was filled to
        // its end.
        EXPECT_TRUE(Logged(pageOf(page)[11]));
    }
}

TEST_F(EthnicityChoiceTest, BadListsAreReportedWithoutReadingPastThem) {
    struct Row {
        const char* name;
        const char* text;
        const char* error;
        std::size_t shown; // labels holding a name
    };
    // The first two rows give no usable list and must leave the labels empty. The third is well
    // formed but shorter than a page.
    const Row rows[] = {
        {"not JSON", "{", "EthnicityChoice: the list is not of the form", 0},
        {"no list", R"({"names": []})", "EthnicityChoice: the list is not of the form", 0},
        {"five names", R"({"ethnicities": [{"pk":"a"},{"pk":"b"},{"pk":"c"},{"pk":"d"},{"pk":"e"}]})",
         "fewer than a page", 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = dataDir() + "/assets/data/list.json";
        std::filesystem::create_directories(dataDir() + "/assets/data");
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // the scene reads it.
        std::ofstream(file) << row.text;
        // Directs asset reads to the test's own directory, where "data/list.json" is the file just
        // written.
        engine().SetAssetsPath(dataDir() + "/assets");
        ExpectErrorLine(row.error);
        Open("data/list.json");
        // The count is taken before each press, so it covers the opening page and the pages after
        // one and two presses. Five names must stay five: with no full page to turn to, the seven
        // remaining labels stay empty.
        for (int press = 0; press < 3; ++press) {
            std::size_t shown = 0;
            for (const auto& name : Page())
                shown += name.empty() ? 0 : 1;
            EXPECT_EQ(shown, row.shown);
            Find<EthnicityChoice>()->changeEthnicities();
        }
    }
}
