// A pupil's first start on a new device, as it is played: server setup, login and the registration questionnaire,
// every step through taps where the controls are drawn, against a learning record store on 127.0.0.1.

#include "profile/PreferenceKeys.h"
#include "tests/playthrough/Pupil.h"

namespace {

using FirstStartTest = PupilTest;

TEST_F(FirstStartTest, SetupLoginAndQuestionnaireEndOnTheStartPanel) {
    FirstStart();
    EXPECT_EQ(prefs().GetString(PreferenceKeys::USERNAME, ""), PLAYER_NAME);
    EXPECT_EQ(prefs().GetString(PreferenceKeys::COMPLETE_URL, ""), "http://127.0.0.1");
    EXPECT_TRUE(IsShown("Canvas/StartingPanel"));
    EXPECT_FALSE(IsShown("Canvas/LoginPanel"));
}

} // namespace
