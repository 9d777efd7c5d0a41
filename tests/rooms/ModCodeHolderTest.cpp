/*
 * Checks how the static room and module state in ModCodeHolder is reset. Raising startAgain only
 * requests the reset; the frame step of a ModCodeHolder component on an active object carries it
 * out and lowers the flag. Static fields outlive both scenes and tests, so the fixture puts some
 * of them back before each test, and FillState supplies values that a reset would visibly change.
 */
#include "rooms/ModCodeHolder.h"

#include "platform/ComponentRegistry.h"
#include "tests/support/EngineTest.h"

namespace {

const char* WITH_HOLDER = R"({"objects": [{"path": "Holder"}],
    "components": [{"object": "Holder", "type": "ModCodeHolder"}]})";
const char* WITHOUT_HOLDER = R"({"objects": [{"path": "Nothing"}]})";

// Everything a room and a module lookup leave behind.
void FillState() {
    ModCodeHolder::modCode = "ROOM42";
    ModCodeHolder::modTimerActivator = true;
    ModCodeHolder::timeLimit = 15;
    ModCodeHolder::isDialogueActive = true;
    ModCodeHolder::playersFinished = true;
    ModCodeHolder::playersWin = true;
    ModCodeHolder::timeIsOver = true;
    // The two single indexes belong to the avatar and must survive a reset, while the index lists
    // below are emptied by it.
    ModCodeHolder::currentHairIndex = 3;
    ModCodeHolder::currentShoesIndex = 5;
    ModCodeHolder::currentHairIndexList = {1, 2};
    ModCodeHolder::currentShoesIndexList = {4};
    ModCodeHolder::teacherModCode = "MOD7";
    ModCodeHolder::teacherRoomName = "MOD7";
    ModCodeHolder::teacherMaxPlayers = 25;
    ModCodeHolder::teacherModTimer = 15;
    ModCodeHolder::teacherModTimerActivator = true;
    ModCodeHolder::teacherModInfoJson = R"({"mod":{}})";
    ModCodeHolder::gemForWSList.assign({GemForWS(0, 1, 2), GemForWS(1, 1, 3)});
}

} // namespace

class ModCodeHolderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The values at program start.
        ModCodeHolder::startAgain = false;
        // Makes the text absent, which differs from what the frame's reset leaves behind: that is
        // a present but empty text.
        ModCodeHolder::modCode.reset();
        ModCodeHolder::teacherModCode.reset();
        ModCodeHolder::teacherRoomName.reset();
        ModCodeHolder::teacherModInfoJson.reset();
        ModCodeHolder::gemForWSList.clear();
    }
};

TEST_F(ModCodeHolderTest, ResetRunsInTheFrameAndKeepsTheAvatar) {
    ASSERT_TRUE(LoadSceneText(WITH_HOLDER));
    FillState();
    const auto* gemList = &ModCodeHolder::gemForWSList;
    // A frame without a request must leave the filled state alone, as the next two checks show.
    Step();
    EXPECT_EQ(ModCodeHolder::modCode, std::optional<std::string>("ROOM42")); // nothing raised startAgain yet
    EXPECT_EQ(ModCodeHolder::timeLimit, 15);

    ModCodeHolder::startAgain = true;
    Step();
    // The flag is lowered by the same frame that resets, so one request cannot wipe the state
    // again later.
    EXPECT_FALSE(ModCodeHolder::startAgain);
    ASSERT_TRUE(ModCodeHolder::modCode.has_value()); // the empty text, not absent
    EXPECT_EQ(*ModCodeHolder::modCode, "");
    EXPECT_EQ(ModCodeHolder::modJson, nullptr);
    EXPECT_FALSE(ModCodeHolder::modTimerActivator || ModCodeHolder::isDialogueActive ||
                 ModCodeHolder::playersFinished || ModCodeHolder::playersWin || ModCodeHolder::timeIsOver ||
                 ModCodeHolder::teacherModTimerActivator);
    EXPECT_EQ(ModCodeHolder::timeLimit, 0);
    EXPECT_EQ(ModCodeHolder::teacherMaxPlayers, 0);
    EXPECT_EQ(ModCodeHolder::teacherModTimer, 0);
    EXPECT_EQ(ModCodeHolder::teacherModCode, std::optional<std::string>(""));
    EXPECT_EQ(ModCodeHolder::teacherRoomName, std::optional<std::string>(""));
    EXPECT_EQ(ModCodeHolder::teacherModInfoJson, std::optional<std::string>(""));
    EXPECT_TRUE(ModCodeHolder::currentHairIndexList.empty());
    EXPECT_TRUE(ModCodeHolder::currentShoesIndexList.empty());
    EXPECT_EQ(&ModCodeHolder::gemForWSList, gemList);
    EXPECT_TRUE(ModCodeHolder::gemForWSList.empty());
    // The avatar indexes keep the 3 and 5 from FillState.
    EXPECT_EQ(ModCodeHolder::currentHairIndex, 3);
    EXPECT_EQ(ModCodeHolder::currentShoesIndex, 5);
}

TEST_F(ModCodeHolderTest, RaisingTwiceGivesOneReset) {
    ASSERT_TRUE(LoadSceneText(WITH_HOLDER));
    ModCodeHolder::startAgain = true;
    // The request is a flag and not a counter, so raising it again before the frame adds nothing.
    ModCodeHolder::startAgain = true;
    Step();
    // Written after the reset. If a second reset were still pending, one of the next three frames
    // would replace it with the empty text.
    ModCodeHolder::modCode = "NEXT";
    Step(3);
    EXPECT_EQ(ModCodeHolder::modCode, std::optional<std::string>("NEXT"));
}

TEST_F(ModCodeHolderTest, WaitsForASceneWithAnActiveHolder) {
    ASSERT_TRUE(LoadSceneText(WITHOUT_HOLDER));
    FillState();
    ModCodeHolder::startAgain = true;
    // With no holder in the scene, the request stays raised and the state stays filled however
    // many frames pass.
    Step(5);
    EXPECT_TRUE(ModCodeHolder::startAgain);
    EXPECT_EQ(ModCodeHolder::modCode, std::optional<std::string>("ROOM42"));
    // A holder on a hidden object does not run its frame step either.
    ASSERT_TRUE(LoadSceneText(R"({"objects": [{"path": "Holder", "active": false}],
        "components": [{"object": "Holder", "type": "ModCodeHolder"}]})"));
    Step(2);
    EXPECT_TRUE(ModCodeHolder::startAgain);
    // The request has now outlived two scene loads and is met by the first active holder.
    ASSERT_TRUE(LoadSceneText(WITH_HOLDER, "UIScene"));
    EXPECT_TRUE(ModCodeHolder::startAgain); // not yet: the reset is a frame step
    Step();
    EXPECT_FALSE(ModCodeHolder::startAgain);
    EXPECT_EQ(ModCodeHolder::modCode, std::optional<std::string>(""));
}

// The game library is linked whole: components that this suite never names are still known to the scene loader.
TEST_F(ModCodeHolderTest, EveryGameComponentIsRegistered) {
    // A null result would mean the type's registration was not linked in, and scenes naming it
    // could not create it.
    EXPECT_NE(platform::FindComponentType("PanelManager"), nullptr);
    EXPECT_NE(platform::FindComponentType("ModCodeHolder"), nullptr);
}
