#pragma once
// The headless engine with the settings, preferences and static state an XAPIManager reads, a fixed wall clock,
// and helpers to make the manager and find the statements it logged.

#include "platform/Engine.h"
#include "platform/Settings.h"
#include "platform/WallClock.h"
#include "profile/GlobalVar.h"
#include "records/XAPIManager.h"
#include "rooms/ModCodeHolder.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace recordstest {

constexpr const char* BASE = "https://larkmoor.example/";
constexpr const char* DOMAIN = "pupils.example";
constexpr std::int64_t NOW = 1766532605; // 2025-12-23T23:30:05Z

class XAPIManagerFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Settings::Current().Clear();
        platform::Settings::Current().Set(platform::SETTING_LARKMOOR_LINK, BASE);
        platform::Settings::Current().Set(platform::SETTING_PLAYER_MAIL_DOMAIN, DOMAIN);
        platform::SetUnixTimeSource([] { return NOW; });
        GlobalVar::loginTimestamp.clear();
        ModCodeHolder::modCode.reset();
        XAPIManager::instance = nullptr;
        engine().deviceModel = "Pixel 7";
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::Settings::Current().Clear();
        GlobalVar::loginTimestamp.clear();
        ModCodeHolder::modCode.reset();
    }
    XAPIManager& MakeManager(const std::string& name = "XAPI") {
        return engine().CreateObject(name).AddComponent<XAPIManager>();
    }
    // The statements written to the log between the rules of hyphens, in order.
    std::vector<std::string> LoggedStatements() const {
        const std::string rule(76, '-');
        std::vector<std::string> statements;
        const auto lines = LogLines();
        for (std::size_t i = 2; i + 2 < lines.size(); ++i) {
            if (lines[i - 2].message == rule && lines[i - 1].message == rule && lines[i + 1].message == rule &&
                lines[i + 2].message == rule && lines[i].message != rule) {
                statements.push_back(lines[i].message);
            }
        }
        return statements;
    }
};

} // namespace recordstest
