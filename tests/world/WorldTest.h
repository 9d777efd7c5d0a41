#pragma once
// The headless engine with a player signed in, the settings a statement needs, a fixed clock and an XAPIManager in
// every scene; statements are read back from the log, parsed.

#include "platform/Settings.h"
#include "platform/WallClock.h"
#include "profile/GlobalVar.h"
#include "profile/InputLock.h"
#include "profile/PreferenceKeys.h"
#include "records/XAPIManager.h"
#include "rooms/ModCodeHolder.h"
#include "tests/support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class WorldTest : public EngineTest {
protected:
    static constexpr const char* BASE = "https://larkmoor.example/";
    static constexpr const char* USER = "mariaa";

    void SetUp() override {
        EngineTest::SetUp();
        platform::Settings::Current().Clear();
        platform::Settings::Current().Set(platform::SETTING_LARKMOOR_LINK, BASE);
        platform::Settings::Current().Set(platform::SETTING_PLAYER_MAIL_DOMAIN, "pupils.example");
        platform::SetUnixTimeSource([] { return std::int64_t{1766532605}; });
        InputLock::IsSomethingActive = false;
        GlobalVar::checkIfLogIn = true;
        ModCodeHolder::modCode.reset();
        prefs().SetString(PreferenceKeys::USERNAME, USER);
    }
    // The scenes the world loads are stand-ins here: each holds one object named after it.
    platform::EngineOptions Options() override {
        platform::EngineOptions options = EngineTest::Options();
        const std::filesystem::path scenes = std::filesystem::path(dataDir()) / "assets" / "scenes";
        std::filesystem::create_directories(scenes);
        for (const char* name : {"UIScene", "StoryScene", "MultiplayerScene"})
            std::ofstream(scenes / (std::string(name) + ".json")) << R"({"objects": [{"path": ")" << name << R"("}]})";
        options.assetsPath = (std::filesystem::path(dataDir()) / "assets").string();
        return options;
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::Settings::Current().Clear();
        InputLock::IsSomethingActive = false;
        GlobalVar::checkIfLogIn = true;
        ModCodeHolder::modCode.reset();
    }

    // The statements logged so far (each between two pairs of rules), parsed. A line between the closing rules of
    // one statement and the opening rules of the next looks the same, but is no JSON object.
    std::vector<nlohmann::json> Statements() const {
        const std::string rule(76, '-');
        std::vector<nlohmann::json> found;
        const auto lines = LogLines();
        for (std::size_t i = 2; i + 2 < lines.size(); ++i)
            if (lines[i - 2].message == rule && lines[i - 1].message == rule && lines[i + 1].message == rule &&
                lines[i + 2].message == rule && lines[i].message.starts_with('{'))
                found.push_back(nlohmann::json::parse(lines[i].message));
        return found;
    }
    static std::string Verb(const nlohmann::json& statement) { return statement["verb"]["display"]["en-US"]; }
    static nlohmann::json Extension(const nlohmann::json& statement, const std::string& name) {
        const auto& extensions = statement["context"]["extensions"];
        const std::string key = BASE + name;
        return extensions.contains(key) ? extensions[key] : nlohmann::json();
    }
    static std::string ObjectId(const nlohmann::json& statement) { return statement["object"]["id"]; }
};
