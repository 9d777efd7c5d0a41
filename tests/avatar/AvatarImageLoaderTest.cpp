/*
 * Tests the avatar composer: a loader that shows seven picture layers from index tables, steps
 * them with arrows and hands the chosen indexes to shared storage. A test puts starting values
 * into the static ModCodeHolder fields, opens a small scene built as JSON text, and then reads the
 * layers' sprites or the loader's indexes. Arrow steps stay inside the loader until
 * UpdateModIndexes copies them back and records an xAPI statement, which the tests find in the
 * log. The shared indexes must be set before the scene is opened, since the loader takes its start
 * from them.
 */
#include "avatar/AvatarImageLoader.h"

#include "platform/Settings.h"
#include "profile/BuildSettings.h"
#include "rooms/ModCodeHolder.h"
#include "tests/support/EngineTest.h"

#include <filesystem>
#include <string>

namespace {

// The order matters to no test, but each name does: it is the child object's name under Composer
// and, with a small first letter, the start of the loader's field name.
const char* LAYERS[] = {"UpperBody", "Hair", "BackHair", "Expression", "Glasses", "Trousers", "Shoes"};

// Builds the scene in one pass over LAYERS, so objects and field references cannot drift apart.
// For "BackHair" the pass adds the object "Composer/BackHair" with an image and the field
// "backHairImageContainer" that points to it.
std::string ComposerScene(bool withRecords = true) {
    std::string objects = R"({"path": "Records"}, {"path": "Composer"})";
    std::string fields;
    for (const char* layer : LAYERS) {
        std::string field = layer;
        // std::tolower is undefined for negative values other than EOF, hence the step through
        // unsigned char.
        field[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])));
        objects += R"(, {"path": "Composer/)" + std::string(layer) + R"(", "image": {}})";
        fields += (fields.empty() ? "\"" : ", \"") + field + R"(ImageContainer": "Composer/)" + layer + "\"";
    }
    // The field list becomes the body of the loader's component, so it must be complete by now.
    std::string components = R"({"object": "Composer", "type": "AvatarImageLoader", "fields": {)" + fields + "}}";
    // Without records the Records object is still in the scene and just its XAPIManager is left
    // out, which is the case the last test needs.
    if (withRecords)
        components = R"({"object": "Records", "type": "XAPIManager"}, )" + components;
    return R"({"objects": [)" + objects + R"(], "components": [)" + components + "]}";
}

// Gives all seven indexes one value, even one beyond the shorter tables: 35 fits the 36 hair
// entries but not the 4 shoes. The loader has to bring such values back into range itself.
void SetShared(int value) {
    ModCodeHolder::currentUpperBodyIndex = value;
    ModCodeHolder::currentHairIndex = value;
    ModCodeHolder::currentBackHairIndex = value;
    ModCodeHolder::currentExpressionIndex = value;
    ModCodeHolder::currentGlassesIndex = value;
    ModCodeHolder::currentTrousersIndex = value;
    ModCodeHolder::currentShoesIndex = value;
}

} // namespace

// Resets the shared indexes on both sides of a test, because static fields outlive the scene and
// would carry one test's avatar into the next.
class AvatarImageLoaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetShared(0);
        // The statement test builds its expected ids from the larkmoorLink given here, so a change
        // to that address must be made in both places.
        ASSERT_TRUE(BuildSettings::LoadFromText(
            R"({"larkmoorLink":"https://larkmoor.example/activities/","playerMailDomain":"pupils.example",
                "testMailbox":"t@pupils.example","defaultXapiUser":"u","defaultXapiKey":"k",
                "legacyPasswordExtension":"https://legacy.example/Larkmoor/password",
                "authenticationServiceUrl":"https://auth.example/authenticate","probeUrl":"https://probe.example/"})",
            "settings.json"));
    }
    void TearDown() override {
        SetShared(0);
        EngineTest::TearDown();
    }
    // Loads the scene and runs a step so that the loader has started before the test looks at it.
    // The load is checked with EXPECT because a fatal ASSERT cannot be used in a function that
    // returns a value.
    AvatarImageLoader& Open(bool withRecords = true) {
        EXPECT_TRUE(LoadSceneText(ComposerScene(withRecords)));
        Step();
        return *Find<AvatarImageLoader>();
    }
    std::string SpriteOf(const char* layer) { return Object(std::string("Composer/") + layer).image()->sprite; }
    // The file the resource path names, as the layer must show it.
    static std::string FileOf(const std::string& resourcePath) {
        // Swaps the leading "Images" for "images" and adds the ending:
        // "Images/Avatar/Face/Glasses/6" becomes "images/Avatar/Face/Glasses/6.svg". The rest of
        // the path keeps its capitals, which counts on a case-sensitive file system.
        return "images" + resourcePath.substr(std::string("Images").size()) + ".svg";
    }
};

// Pins the table order, since a stored index has meaning only through it: moving an entry would
// change the look of avatars already chosen.
TEST_F(AvatarImageLoaderTest, TablesNameEveryPictureByResourcePath) {
    struct Row {
        const char* name;
        const std::vector<std::string>& table;
        std::size_t length;
        std::size_t index;
        const char* path;
    };
    // Upper bodies run through the three skins before the next number, so index 4 is 1 * 3 + 1,
    // White/2. Hair runs in blocks of nine per colour, five short styles and then four long ones:
    // index 34 is 27 + 7, the third long style in red. Back hair has an entry for every hair
    // index, and for the short styles sampled here it is a picture from Face/Glasses.
    const Row rows[] = {
        {"upper body first", AvatarImageLoader::UpperBodyTable(), 21, 0, "Images/Avatar/UpperBody/Black/1"},
        {"upper body skin", AvatarImageLoader::UpperBodyTable(), 21, 1, "Images/Avatar/UpperBody/White/1"},
        {"upper body last", AvatarImageLoader::UpperBodyTable(), 21, 20, "Images/Avatar/UpperBody/Yellow/7"},
        {"hair short", AvatarImageLoader::HairTable(), 36, 4, "Images/Avatar/Hair/Short/Black/5"},
        {"hair long 1", AvatarImageLoader::HairTable(), 36, 5, "Images/Avatar/Hair/Long/Front/Black/1"},
        {"hair long 4", AvatarImageLoader::HairTable(), 36, 8, "Images/Avatar/Hair/Long/Front/Black/2"},
        {"hair brown", AvatarImageLoader::HairTable(), 36, 9, "Images/Avatar/Hair/Short/Brown/1"},
        {"hair red long 3", AvatarImageLoader::HairTable(), 36, 34, "Images/Avatar/Hair/Long/Front/Red/1"},
        {"back hair short", AvatarImageLoader::BackHairTable(), 36, 13, "Images/Avatar/Face/Glasses/5"},
        {"back hair long 3", AvatarImageLoader::BackHairTable(), 36, 7, "Images/Avatar/Hair/Long/Back/Black/2"},
        {"back hair long 4", AvatarImageLoader::BackHairTable(), 36, 35, "Images/Avatar/Hair/Long/Back/Red/1"},
        {"expression", AvatarImageLoader::ExpressionTable(), 9, 8, "Images/Avatar/Face/Expressions/9"},
        {"glasses", AvatarImageLoader::GlassesTable(), 6, 5, "Images/Avatar/Face/Glasses/6"},
        {"trousers", AvatarImageLoader::TrousersTable(), 4, 0, "Images/Avatar/LowerBody/Trousers/1"},
        {"shoes", AvatarImageLoader::ShoesTable(), 4, 3, "Images/Avatar/LowerBody/Shoes/4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Fatal on purpose: with a shorter table the lookup on the next line could read past its
        // end.
        ASSERT_EQ(row.table.size(), row.length);
        EXPECT_EQ(row.table[row.index], row.path);
    }
    // Every entry has its picture among the assets.
    for (const auto* table :
         {&AvatarImageLoader::UpperBodyTable(), &AvatarImageLoader::HairTable(), &AvatarImageLoader::BackHairTable(),
          &AvatarImageLoader::ExpressionTable(), &AvatarImageLoader::GlassesTable(),
          &AvatarImageLoader::TrousersTable(), &AvatarImageLoader::ShoesTable()})
        for (const auto& path : *table)
            EXPECT_TRUE(std::filesystem::exists(SourceDir() + "/assets/" + FileOf(path))) << path;
}

// Sets four indexes and leaves the other three at the 0 from SetUp, so both chosen and default
// layers are seen. Hair and back hair share index 7 but show different numbers, Front/Black/1 and
// Back/Black/2, as their tables pair them.
TEST_F(AvatarImageLoaderTest, StartShowsTheSharedAvatar) {
    ModCodeHolder::currentUpperBodyIndex = 4;
    ModCodeHolder::currentHairIndex = 7;
    ModCodeHolder::currentBackHairIndex = 7;
    ModCodeHolder::currentGlassesIndex = 2;
    AvatarImageLoader& loader = Open();
    EXPECT_EQ(SpriteOf("UpperBody"), "images/Avatar/UpperBody/White/2.svg");
    EXPECT_EQ(SpriteOf("Hair"), "images/Avatar/Hair/Long/Front/Black/1.svg");
    EXPECT_EQ(SpriteOf("BackHair"), "images/Avatar/Hair/Long/Back/Black/2.svg");
    EXPECT_EQ(SpriteOf("Expression"), "images/Avatar/Face/Expressions/1.svg");
    EXPECT_EQ(SpriteOf("Glasses"), "images/Avatar/Face/Glasses/3.svg");
    EXPECT_EQ(SpriteOf("Trousers"), "images/Avatar/LowerBody/Trousers/1.svg");
    EXPECT_EQ(SpriteOf("Shoes"), "images/Avatar/LowerBody/Shoes/1.svg");
    EXPECT_EQ(loader.upperBodySpriteCount, 21);
    EXPECT_EQ(loader.hairSpriteCount, 36);
    EXPECT_EQ(loader.backHairSpriteCount, 36);
    EXPECT_EQ(loader.expressionSpriteCount, 9);
    EXPECT_EQ(loader.glassesSpriteCount, 6);
    EXPECT_EQ(loader.trousersSpriteCount, 4);
    EXPECT_EQ(loader.shoesSpriteCount, 4);
}

// Each row opens a new scene from its own start index, presses one arrow and compares the picture
// shown.
TEST_F(AvatarImageLoaderTest, ArrowsStepWithWrapAround) {
    struct Row {
        const char* name;
        const char* part;
        int start;
        bool right;
        int index;
        const char* layer;
        const char* shown;
        const char* backHair; // the back-hair layer after the step, for hair rows
    };
    // The wrap goes both ways: left from upper body 0 gives 20, the last of 21, and right from
    // hair 35 gives 0. The rows between hair 8 and 9 cross from black to brown, where stepping
    // must not stop at the colour block.
    const Row rows[] = {
        {"left from the first upper body", "UpperBody", 0, false, 20, "UpperBody", "UpperBody/Yellow/7", nullptr},
        {"right from the last hair", "Hair", 35, true, 0, "Hair", "Hair/Short/Black/1", "Face/Glasses/1"},
        {"right from black long to brown short", "Hair", 8, true, 9, "Hair", "Hair/Short/Brown/1", "Face/Glasses/1"},
        {"left into the long styles", "Hair", 9, false, 8, "Hair", "Hair/Long/Front/Black/2", "Hair/Long/Back/Black/1"},
        {"expression right", "Expression", 8, true, 0, "Expression", "Face/Expressions/1", nullptr},
        {"glasses left", "Glasses", 0, false, 5, "Glasses", "Face/Glasses/6", nullptr},
        {"trousers right", "Trousers", 1, true, 2, "Trousers", "LowerBody/Trousers/3", nullptr},
        {"shoes left", "Shoes", 0, false, 3, "Shoes", "LowerBody/Shoes/4", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Must come before Open, which is when the loader picks the values up.
        SetShared(row.start);
        AvatarImageLoader& loader = Open();
        if (row.right)
            loader.OnRightArrowClick(row.part);
        else
            loader.OnLeftArrowClick(row.part);
        EXPECT_EQ(SpriteOf(row.layer), std::string("images/Avatar/") + row.shown + ".svg");
        // A hair arrow moves the back hair too, and both must keep the same index or front and
        // back would show different styles. For the other rows the picture alone shows where the
        // step ended.
        if (row.backHair != nullptr) {
            EXPECT_EQ(SpriteOf("BackHair"), std::string("images/Avatar/") + row.backHair + ".svg");
            EXPECT_EQ(loader.currentBackHairIndex, loader.currentHairIndex);
            EXPECT_EQ(loader.currentHairIndex, row.index);
        }
    }
}

// The part name must match exactly, including capitals and spaces. "BackHair" is no part of its
// own either, as it just follows "Hair". One loader serves all the words, so a stray step would
// also show in the rounds after it.
TEST_F(AvatarImageLoaderTest, OtherWordsChangeNothing) {
    AvatarImageLoader& loader = Open();
    for (const char* word : {"BackHair", "hair", "", "UpperBody "}) {
        SCOPED_TRACE(word);
        loader.OnRightArrowClick(word);
        EXPECT_EQ(loader.currentUpperBodyIndex, 0);
        EXPECT_EQ(loader.currentHairIndex, 0);
        EXPECT_EQ(loader.currentBackHairIndex, 0);
    }
}

// Out-of-range values go to an end of the table and are not reduced by remainder: hair 40 becomes
// 0, not 40 - 36 = 4, and shoes -3 becomes 3, the last of four. The largest int checks that the
// correction does not overflow.
TEST_F(AvatarImageLoaderTest, StoredIndexOutsideATableComesBack) {
    ModCodeHolder::currentHairIndex = 40;
    ModCodeHolder::currentBackHairIndex = 40;
    ModCodeHolder::currentShoesIndex = -3;
    ModCodeHolder::currentExpressionIndex = 2147483647;
    AvatarImageLoader& loader = Open();
    EXPECT_EQ(loader.currentHairIndex, 0);
    EXPECT_EQ(loader.currentShoesIndex, 3);
    EXPECT_EQ(loader.currentExpressionIndex, 0);
    // Confirming writes the corrected values back, so the shared fields no longer hold the bad
    // ones.
    loader.UpdateModIndexes();
    EXPECT_EQ(ModCodeHolder::currentHairIndex, 0);
    EXPECT_EQ(ModCodeHolder::currentBackHairIndex, 0);
    EXPECT_EQ(ModCodeHolder::currentShoesIndex, 3);
}

// Follows a choice from the arrows to the shared fields and on to the statement. Glasses go left
// from 0 and so end on 5, which tells a wrapped index from a plain step.
TEST_F(AvatarImageLoaderTest, ConfirmingSharesTheIndexesAndRecordsChose) {
    prefs().SetString("Username", "mariaa");
    AvatarImageLoader& loader = Open();
    loader.OnRightArrowClick("UpperBody");
    loader.OnRightArrowClick("Hair");
    loader.OnLeftArrowClick("Glasses");
    loader.OnRightArrowClick("Shoes");
    EXPECT_EQ(ModCodeHolder::currentUpperBodyIndex, 0); // arrows alone change nothing outside
    loader.UpdateModIndexes();
    EXPECT_EQ(ModCodeHolder::currentUpperBodyIndex, 1);
    EXPECT_EQ(ModCodeHolder::currentHairIndex, 1);
    EXPECT_EQ(ModCodeHolder::currentBackHairIndex, 1);
    EXPECT_EQ(ModCodeHolder::currentExpressionIndex, 0);
    EXPECT_EQ(ModCodeHolder::currentGlassesIndex, 5);
    EXPECT_EQ(ModCodeHolder::currentTrousersIndex, 0);
    EXPECT_EQ(ModCodeHolder::currentShoesIndex, 1);
    const std::string base = "https://larkmoor.example/activities/";
    // The comparison is on raw text, so the order of the parts and the closing brackets count as
    // well as the ids. The leading comma is there because other extensions come before the
    // avatar's.
    const std::string extensions = ",\"" + base + "upper_body\":{\"id\":1},\"" + base + "hair\":{\"id\":1},\"" + base +
                                   "back_hair\":{\"id\":1},\"" + base + "expression\":{\"id\":0},\"" + base +
                                   "glasses\":{\"id\":5},\"" + base + "trousers\":{\"id\":0},\"" + base +
                                   "shoes\":{\"id\":1}}},";
    // Statements are recognised in the log by their opening "actor" key; rfind with position 0
    // tests just the start of the line. If several match, the last one is kept.
    std::string statement;
    for (const auto& line : LogLines())
        if (line.message.rfind("{\"actor\"", 0) == 0)
            statement = line.message;
    EXPECT_NE(statement.find(extensions), std::string::npos) << statement;
    EXPECT_NE(
        statement.find(R"("verb":{"id":"https://w3id.org/xapi/dod-isd/verbs/chose", "display":{"en-US":"Chose"}})"),
        std::string::npos);
    EXPECT_NE(statement.find(R"("object":{"id":")" + base + R"(avatar","definition": {"name": {"en-US":"Avatar"}}})"),
              std::string::npos);
    EXPECT_NE(statement.find(R"("name":"mariaa")"), std::string::npos);
    // A second confirmation records a second statement.
    loader.UpdateModIndexes();
    // Nothing was changed between the two confirmations, so the count of 2 shows that an unchanged
    // avatar is recorded again.
    int statements = 0;
    for (const auto& line : LogLines())
        statements += line.message.rfind("{\"actor\"", 0) == 0 ? 1 : 0;
    EXPECT_EQ(statements, 2);
}

// A scene without a statement manager costs one error line but not the choice: the index must
// reach the shared field all the same.
TEST_F(AvatarImageLoaderTest, ConfirmingWithoutStatementManagerStillShares) {
    AvatarImageLoader& loader = Open(false);
    loader.OnRightArrowClick("Trousers");
    // Announced before the call that logs it, so that the line counts as expected.
    ExpectErrorLine("Avatar: no statement manager in the scene");
    loader.UpdateModIndexes();
    EXPECT_EQ(ModCodeHolder::currentTrousersIndex, 1);
}
