#include "profile/RoomSession.h"
#include "tests/profile/AccountsFixture.h"

namespace {

const char* TEACHER_BUTTON = "Canvas/StartingPanel/Teacher";

class TeacherOnlyTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        prefs().SetString("CompleteURL", "http://127.0.0.1");
        prefs().SetString("XapiUser", accounts::LRS_USER);
        prefs().SetString("XapiKey", accounts::LRS_KEY);
        prefs().SetInt("Connection", 1);
        ASSERT_TRUE(LoadScene("UIScene"));
        Step();
    }
    // Logs in on the scene's login panel, then shows the starting panel as the way back from the questionnaire does.
    void LogIn(const std::string& name, const std::string& password) {
        Object("Canvas/LoginPanel").SetActive(true);
        Object("Canvas/LoginPanel/User").inputField()->SetText(name);
        Object("Canvas/LoginPanel/Password").inputField()->SetText(password);
        Tap("Canvas/LoginPanel/LoginButton");
        ASSERT_EQ(prefs().GetString("Username", ""), name);
        Object("Canvas/StartingPanel").SetActive(true);
        Step();
    }
};

} // namespace

// On the shipped start scene: "Find a module" for everyone on a server without teachers; once the server has a
// teacher, for the teacher's login only (a pupil's login on the same device hides it again).
TEST_F(TeacherOnlyTest, FindAModuleIsForTeachersOnceTheServerHasThem) {
    AddPupil("ana", "Blue-42");
    LogIn("ana", "Blue-42");
    EXPECT_TRUE(IsShown(TEACHER_BUTTON));

    AddPupil("mrsk", "Teach99", false, server::lrs::Role::Teacher);
    LogIn("ana", "Blue-42");
    EXPECT_FALSE(IsShown(TEACHER_BUTTON));
    LogIn("mrsk", "Teach99");
    EXPECT_TRUE(IsShown(TEACHER_BUTTON));
    LogIn("ana", "Blue-42");
    EXPECT_FALSE(IsShown(TEACHER_BUTTON));

    // The next run without a login: the server is known to have teachers, no session is held.
    RoomSession::Forget();
    Step();
    EXPECT_FALSE(IsShown(TEACHER_BUTTON));
}
