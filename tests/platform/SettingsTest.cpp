/*
 * Writes small settings files into a temporary folder, loads them and checks which keys then have
 * a value. A failed load and a value that cannot be used are kept apart: Load returns false only
 * for the first, but the key reads as absent in both.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so tests of this fixture running at the same
        // time do not share files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("larkmoor-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path Write(const std::string& text) {
        const auto file = platform::Settings::DefaultFile(folder_);
        // The unnamed stream is destroyed at the end of this statement, so the text is written and
        // the file closed before the path is returned.
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path folder_;
};

} // namespace

TEST_F(SettingsTest, ReadsEveryKnownKey) {
    platform::Settings settings;
    ASSERT_TRUE(settings.Load(Write(R"({"larkmoorLink":"https://larkmoor.example/","playerMailDomain":"pupils.example",
        "defaultXapiKey":"k","probeUrl":"http://127.0.0.1:8443/xapi/about"})")));
    EXPECT_EQ(settings.Get(platform::SETTING_LARKMOOR_LINK), "https://larkmoor.example/");
    EXPECT_EQ(settings.Get(platform::SETTING_PLAYER_MAIL_DOMAIN), "pupils.example");
    EXPECT_EQ(settings.Get(platform::SETTING_DEFAULT_XAPI_KEY), "k");
    EXPECT_EQ(settings.Get(platform::SETTING_PROBE_URL), "http://127.0.0.1:8443/xapi/about");
    // Origin names the file that was loaded.
    EXPECT_EQ(settings.Origin(), platform::Settings::DefaultFile(folder_).string());
}

TEST_F(SettingsTest, MissingOrMalformedValuesReadAsAbsent) {
    struct Row {
        const char* name;
        const char* text;
        bool loads;
    };
    // The first three rows fail as a whole file. The last three are valid objects, so they load,
    // but a number, an empty text or a missing key gives no value.
    const Row rows[] = {
        {"no file", nullptr, false},
        {"not JSON", "{larkmoorLink:", false},
        {"not an object", R"(["larkmoorLink"])", false},
        {"number instead of text", R"({"larkmoorLink":5})", true},
        {"empty text", R"({"larkmoorLink":""})", true},
        {"key absent", R"({})", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::Settings settings;
        // A null text stands for no file at all, so nothing is written for that row.
        const auto file = row.text != nullptr ? Write(row.text) : folder_ / "absent.json";
        EXPECT_EQ(settings.Load(file), row.loads);
        EXPECT_FALSE(settings.Get(platform::SETTING_LARKMOOR_LINK).has_value());
        // Removing a file that does not exist is not an error, so the first row needs no special
        // case.
        std::filesystem::remove(file);
    }
}

TEST_F(SettingsTest, ReloadForgetsEarlierValues) {
    platform::Settings settings;
    ASSERT_TRUE(settings.Load(Write(R"({"testMailbox":"setup@school.example"})")));
    ASSERT_TRUE(settings.Find(platform::SETTING_TEST_MAILBOX).has_value());
    // A failed load must also clear the earlier values, or settings from the old file would live
    // on unnoticed.
    EXPECT_FALSE(settings.Load(folder_ / "absent.json"));
    EXPECT_FALSE(settings.Find(platform::SETTING_TEST_MAILBOX).has_value());
}
