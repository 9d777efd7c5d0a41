// The multiplayer scene as a pupil's device plays it: the module's panels and the countdown take the module that
// the join brought, when the game starts, rather than the empty module of the scene's start.

#include "avatar/AvatarImageLoader.h"
#include "platform/ink/InkStoryRuntime.h"
#include "play/GemImageMapper.h"
#include "play/RoomClock.h"
#include "profile/BuildSettings.h"
#include "profile/PreferenceKeys.h"
#include "rooms/MainThreadDispatcher.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/RoomHolder.h"
#include "rooms/WebSocketController.h"
#include "tests/support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MultiplayerSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(BuildSettings::LoadFromText(ReadFile(SourceDir() + "/assets/settings.example.json"),
                                                "settings.example.json"));
        platform::ink::InstallInkStoryRuntime();
        Forget();
        prefs().SetString(PreferenceKeys::PANEL_TO_OPEN, "Student");
        ASSERT_TRUE(LoadScene("MultiplayerScene"));
        // The messages are handed to the controller directly: it never connects.
        WebSocketController::GetInstance()->enabled = false;
    }
    void TearDown() override {
        Forget();
        platform::SetStoryFactory(nullptr);
        BuildSettings::Forget();
        EngineTest::TearDown();
    }
    static void Forget() {
        ModCodeHolder::Reset();
        ModCodeHolder::modCode.reset();
        MainThreadDispatcher::ExecutionQueue.clear();
        GemImageMapper::gemPanelsToClose.clear();
        GemImageMapper::earlyGemReports.clear();
        ModCodeHolder::rejoinRoom.reset();
        ModCodeHolder::rejoinToken.reset();
    }
    void Receive(const nlohmann::json& message) {
        WebSocketController::GetInstance()->HandleWebSocketMessage(message.dump());
    }
    // The module service's answer for the demo module: its locations as JSON text, empty areas written "none".
    std::string DemoAnswer() {
        nlohmann::json mod = nlohmann::json::parse(ReadFile(SourceDir() + "/assets/modules/demo.json"));
        std::string locations = mod["mod_json"].dump();
        for (const std::string key : {"\"character\":", "\"gem\":"})
            for (std::size_t at = 0; (at = locations.find(key + "\"none\"", at)) != std::string::npos;)
                locations.insert(at += key.size(), " ");
        mod["mod_json"] = locations;
        return nlohmann::json{{"mod", mod}}.dump();
    }
};

TEST_F(MultiplayerSceneTest, TheModuleBindsAndTheCountdownStartsWhenTheGameStarts) {
    Advance(0.5);
    EXPECT_TRUE(IsShown("Canvas/StudentPanel/SetUpPanel"));
    EXPECT_TRUE(GemImageMapper::gemPanelsToClose.empty());

    Receive({{"type", "roomJoined"}, {"roomId", "482913"}, {"NoP", 1}, {"mNoP", 4}});
    Receive({{"type", "wsRoomJoined"}, {"roomId", "482913"}, {"NoP", 1}, {"mNoP", 4}, {"modInfoJson", DemoAnswer()}});
    // The class takes its time to come in: meanwhile nothing counts down.
    Advance(3);
    EXPECT_FALSE(ModCodeHolder::timeIsOver);
    EXPECT_FALSE(IsShown("Canvas/GameCanvas"));

    Receive({{"type", "gameStarted"}, {"roomId", "482913"}});
    Advance(0.1);
    EXPECT_TRUE(IsShown("Canvas/GameCanvas"));
    EXPECT_FALSE(IsShown("Canvas/StudentPanel/SetUpPanel"));
    // The demo module's four gems and four characters of the first location's panels, bound to the module.
    EXPECT_EQ(GemImageMapper::gemPanelsToClose.size(), 4u);
    EXPECT_TRUE(IsShown("Canvas/GameCanvas/Location0/Gem0"));
    EXPECT_TRUE(IsShown("Canvas/GameCanvas/Location0/Gem1"));
    EXPECT_TRUE(IsShown("Canvas/GameCanvas/Location0/Character0"));
    EXPECT_FALSE(IsShown("Canvas/GameCanvas/Location0/Character2")); // an empty area
    // Ten minutes from the module, counting from the start of the game.
    EXPECT_TRUE(IsShown("Canvas/GameCanvas/Timer"));
    EXPECT_EQ(TextOf("Canvas/GameCanvas/Timer/Text"), "10:00");
    EXPECT_FALSE(ModCodeHolder::timeIsOver);
    EXPECT_FALSE(LoggedContaining("activitystrea.ms/lose"));
}

TEST_F(MultiplayerSceneTest, APupilWhoComesBackPlaysOnByTheRoomsClockAndSharesItsEnd) {
    roomclock::SetSource([this] { return engine().time(); });
    Receive({{"type", "roomJoined"}, {"roomId", "482913"}, {"NoP", 1}, {"mNoP", 4}});
    Receive({{"type", "wsRoomJoined"},
             {"roomId", "482913"},
             {"NoP", 1},
             {"mNoP", 4},
             {"modInfoJson", DemoAnswer()},
             {"rejoinToken", "0123456789abcdef"}});
    // The room had started before this device came back: the server's clock says 95.5 s are left, of ten minutes.
    Receive({{"type", "gameStarted"}, {"roomId", "482913"}, {"NoP", 1}, {"mNoP", 4}, {"timeLeftMs", 95500}});
    Receive({{"type", "gemFound"}, {"roomId", "482913"}, {"locId", 0}, {"iaId", 0}, {"answered", true}});
    Receive({{"type", "gemFound"}, {"roomId", "482913"}, {"locId", 0}, {"iaId", 1}, {"answered", false}});
    Advance(0.1);
    EXPECT_EQ(TextOf("Canvas/GameCanvas/Timer/Text"), "01:36");
    EXPECT_FALSE(LoggedContaining("0123456789abcdef")); // the token is never written to the log
    EXPECT_EQ(prefs().GetString(WebSocketController::REJOIN_KEY, ""), "482913 0123456789abcdef");
    // The gem this pupil had answered before the drop is not asked again; the other one opens.
    ASSERT_EQ(GemImageMapper::gemPanelsToClose.size(), 4u);
    EXPECT_TRUE(GemImageMapper::gemPanelsToClose[0].found);
    EXPECT_TRUE(GemImageMapper::gemPanelsToClose[0].used);
    EXPECT_TRUE(GemImageMapper::gemPanelsToClose[1].found);
    Advance(1);
    EXPECT_TRUE(GemImageMapper::gemPanelsToClose[1].used);
    // The teacher leaves: the room id stays for the statements.
    Receive({{"type", "hostLeft"}, {"roomId", "482913"}});
    EXPECT_EQ(ModCodeHolder::modCode, "482913");
    // The room's clock runs out: the time is over on this device too, "lost" is recorded once, with the room id.
    Receive({{"type", "gameFinishedFailure"}, {"roomId", "482913"}, {"timeUp", true}});
    Advance(0.5);
    EXPECT_TRUE(ModCodeHolder::timeIsOver);
    EXPECT_TRUE(LoggedContaining("activitystrea.ms/lose"));
    roomclock::SetSource(nullptr);
}

TEST_F(MultiplayerSceneTest, TheTeachersPanelsShowTheClassForEightRooms) {
    prefs().SetString(PreferenceKeys::PANEL_TO_OPEN, "Teacher");
    ASSERT_TRUE(LoadScene("MultiplayerScene"));
    WebSocketController::GetInstance()->enabled = false;
    Advance(0.1);
    for (int id = 0; id < 8; ++id)
        EXPECT_NE(engine().Find("Canvas/TeacherPanel/Room" + std::to_string(id) + "/Room/Class"), nullptr) << id;
    RoomHolder* holder = WebSocketController::GetInstance()->roomHolder;
    ASSERT_NE(holder, nullptr);
    holder->ActivateNewRoomPanel(0);
    holder->CreateRoom(0);
    Receive({{"type", "roomCreated"}, {"roomId", "111111"}, {"NoP", 0}, {"mNoP", 4}, {"hostToken", "secret"}});
    Advance(0.1);
    EXPECT_FALSE(LoggedContaining("secret"));
    const nlohmann::json status = {
        {"type", "roomStatus"},
        {"roomId", "111111"},
        {"NoP", 1},
        {"mNoP", 4},
        {"started", true},
        {"finished", false},
        {"outcome", ""},
        {"timeLeftMs", 61000},
        {"players",
         {{{"name", "maria"},
           {"avatar", {0, 0, 0, 0, 0, 0, 0}},
           {"away", false},
           {"found", 1},
           {"answered", 1},
           {"correct", 1}},
          {{"name", "tom"},
           {"avatar", {0, 0, 0, 0, 0, 0, 0}},
           {"away", true},
           {"found", 0},
           {"answered", 1},
           {"correct", 0}}}},
        {"gems",
         {{{"gemId", 2}, {"found", true}, {"finder", "maria"}, {"answers", 2}, {"correctAnswers", 1}},
          {{"gemId", 3}, {"found", false}, {"finder", ""}, {"answers", 0}, {"correctAnswers", 0}}}}};
    Receive(status);
    Advance(0.1);
    const std::string room = "Canvas/TeacherPanel/Room0/Room/";
    EXPECT_EQ(TextOf(room + "Pupil0/Name"), "maria: 1 gems, 1/1 right");
    EXPECT_EQ(TextOf(room + "Pupil1/Name"), "tom (away): 0 gems, 0/1 right");
    const std::string shown = TextOf(room + "Class");
    for (const char* part : {"Gem 2 found by maria, 2 answered, 1 right", "Gem 3 not found", "Time left: 01:01"})
        EXPECT_NE(shown.find(part), std::string::npos) << part << " in " << shown;
    // The teacher went back and came again: a running room is given back and shown on the last panel.
    Receive({{"type", "roomReopened"}, {"roomId", "222222"}, {"NoP", 3}, {"mNoP", 4}, {"started", true}});
    Advance(0.1);
    EXPECT_TRUE(IsShown("Canvas/TeacherPanel/Room7/Room"));
    EXPECT_EQ(TextOf("Canvas/TeacherPanel/Room7/Room/Code"), "Code: 222222");
    EXPECT_EQ(TextOf("Canvas/TeacherPanel/Room7/Room/Players"), "STARTED");
    ASSERT_EQ(WebSocketController::hostedRooms.size(), 1u);
    EXPECT_EQ(WebSocketController::hostedRooms[0].second, "secret");
    WebSocketController::hostedRooms.clear();
}

// The teacher's room panel as pupils come and go before the game: each pupil's avatar beside the name, as the
// pupil composed it, in the order they joined; one who leaves frees the slot.
TEST_F(MultiplayerSceneTest, TheTeacherSeesEachPupilsAvatarAsTheyJoinAndLeave) {
    prefs().SetString(PreferenceKeys::PANEL_TO_OPEN, "Teacher");
    ASSERT_TRUE(LoadScene("MultiplayerScene"));
    WebSocketController::GetInstance()->enabled = false;
    Advance(0.1);
    RoomHolder* holder = WebSocketController::GetInstance()->roomHolder;
    ASSERT_NE(holder, nullptr);
    holder->ActivateNewRoomPanel(0);
    holder->CreateRoom(0);
    Receive({{"type", "roomCreated"}, {"roomId", "111111"}, {"NoP", 0}, {"mNoP", 4}});
    Advance(0.1);
    const std::string room = "Canvas/TeacherPanel/Room0/Room/";
    auto status = [](std::vector<std::pair<std::string, std::vector<int>>> pupils) {
        nlohmann::json players = nlohmann::json::array();
        for (const auto& [name, avatar] : pupils)
            players.push_back({{"name", name}, {"avatar", avatar}, {"away", false}});
        return nlohmann::json{
            {"type", "roomStatus"}, {"roomId", "111111"}, {"NoP", pupils.size()}, {"mNoP", 4},
            {"started", false},     {"finished", false},  {"outcome", ""},        {"players", players}};
    };
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_FALSE(IsShown(room + "Pupil" + std::to_string(slot))) << slot;

    const std::vector<int> maria = {4, 10, 10, 2, 5, 3, 1}, tom = {20, 35, 35, 8, 0, 0, 3};
    Receive(status({{"maria", maria}}));
    Advance(0.1);
    // Each layer shows the composer's picture for that index: upper body, hair, back hair, expression, glasses,
    // trousers, shoes.
    const char* const layers[] = {"UpperBody", "Hair", "BackHair", "Expression", "Glasses", "Trousers", "Shoes"};
    const std::vector<std::string>* tables[] = {
        &AvatarImageLoader::UpperBodyTable(),  &AvatarImageLoader::HairTable(),    &AvatarImageLoader::BackHairTable(),
        &AvatarImageLoader::ExpressionTable(), &AvatarImageLoader::GlassesTable(), &AvatarImageLoader::TrousersTable(),
        &AvatarImageLoader::ShoesTable()};
    auto expectAvatar = [&](const std::string& slot, const std::vector<int>& avatar) {
        for (std::size_t part = 0; part < 7; ++part) {
            const std::string path = room + slot + "/Figure/" + layers[part];
            EXPECT_TRUE(IsShown(path)) << path;
            EXPECT_EQ(Object(path).image()->sprite,
                      AvatarImageLoader::SpriteFile((*tables[part])[static_cast<std::size_t>(avatar[part])]))
                << path;
        }
    };
    EXPECT_TRUE(IsShown(room + "Pupil0"));
    EXPECT_EQ(TextOf(room + "Pupil0/Name"), "maria");
    expectAvatar("Pupil0", maria);
    EXPECT_FALSE(IsShown(room + "Pupil1"));

    Receive(status({{"maria", maria}, {"tom", tom}}));
    Advance(0.1);
    expectAvatar("Pupil1", tom);
    EXPECT_EQ(TextOf(room + "Pupil1/Name"), "tom");

    // Maria leaves: Tom moves up beside his own avatar and the second slot is free again.
    Receive(status({{"tom", tom}}));
    Advance(0.1);
    EXPECT_EQ(TextOf(room + "Pupil0/Name"), "tom");
    expectAvatar("Pupil0", tom);
    EXPECT_FALSE(IsShown(room + "Pupil1"));

    // An index the composer has no picture for (another version's device, or a hostile one) leaves that part out,
    // with an error line; the rest of the avatar and the name are shown.
    ExpectErrorLine("avatar index 99 out of range");
    Receive(status({{"tom", {20, 99, 35, 8, 0, 0, 3}}}));
    Advance(0.1);
    EXPECT_FALSE(IsShown(room + "Pupil0/Figure/Hair"));
    EXPECT_TRUE(IsShown(room + "Pupil0/Figure/UpperBody"));
    EXPECT_EQ(TextOf(room + "Pupil0/Name"), "tom");
}

} // namespace
