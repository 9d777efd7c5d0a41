#pragma once
// The real scenes as a pupil meets them: the build's example settings, the ink runtime, fresh program-wide state, and
// taps that go where a finger would (through the engine's hit test at the middle of what is drawn).

#include "avatar/AvatarStore.h"
#include "platform/Localization.h"
#include "platform/ink/InkStoryRuntime.h"
#include "profile/BuildSettings.h"
#include "profile/GlobalVar.h"
#include "profile/InputLock.h"
#include "rooms/ModCodeHolder.h"
#include "shell/InternetConnectionManager.h"
#include "tests/support/EngineTest.h"
#include "world/EpisodeProgress.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

class PupilScreensTest : public EngineTest {
protected:
    void SetUp() override {
        platform::Localization::Shared().Reset();
        EngineTest::SetUp();
        std::ifstream in(SourceDir() + "/assets/settings.example.json");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(BuildSettings::LoadFromText(text.str(), "settings.example.json"));
        platform::ink::InstallInkStoryRuntime();
        ResetProgramState();
        // Statements go to a store that is not there; the outbox keeps them and the test does not look.
        AllowErrorLine("xAPI");
        AllowErrorLine("HTTP");
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::SetStoryFactory(nullptr);
        BuildSettings::Forget();
        platform::Localization::Shared().Reset();
        ResetProgramState();
    }
    static void ResetProgramState() {
        InputLock::IsSomethingActive = false;
        GlobalVar::checkIfLogIn = true;
        EpisodeEnd::finishedEpisode = 0;
        EpisodeEnd::variables.clear();
        ModCodeHolder::currentUpperBodyIndex = ModCodeHolder::currentHairIndex = ModCodeHolder::currentBackHairIndex =
            0;
        ModCodeHolder::currentExpressionIndex = ModCodeHolder::currentGlassesIndex = 0;
        ModCodeHolder::currentTrousersIndex = ModCodeHolder::currentShoesIndex = 0;
    }

    // The start scene with the curtain risen: a device set up or not, a player stored or not.
    void OpenStart(bool setUp, const std::string& player = "") {
        if (setUp)
            prefs().SetInt("Connection", 1);
        if (!player.empty())
            prefs().SetString("Username", player);
        ASSERT_TRUE(LoadScene("UIScene"));
        KeepTheOfflineCoverAway();
        Advance(1.2);
    }

    // The probe page of the example settings is not reachable here: the offline cover would come down over the scene
    // at a moment the network decides. These tests are about the screens under it.
    void KeepTheOfflineCoverAway() {
        if (auto* watch = Find<InternetConnectionManager>()) {
            watch->enabled = false;
            if (watch->noInternetPanel != nullptr)
                watch->noInternetPanel->SetActive(false);
        }
    }

    // A tap at the middle of the object as drawn: it must reach that object (or the part of it that takes taps).
    void TapOnScreen(std::string_view path) {
        platform::GameObject& object = Object(path);
        ASSERT_TRUE(object.activeInHierarchy()) << path << " is not shown";
        const platform::Rect rect = engine().ScreenRect(object);
        platform::GameObject* hit = engine().HitTest(rect.x + rect.width / 2, rect.y + rect.height / 2);
        ASSERT_EQ(hit, &object) << "a tap on " << path << " reaches " << (hit != nullptr ? hit->Path() : "nothing");
        engine().PointerDown(*hit);
        engine().PointerUp(hit);
        Step();
    }

    // The text of a key in a language's string table (en, nl, el, it).
    static std::string TableText(const std::string& code, const std::string& key) {
        std::ifstream in(SourceDir() + "/assets/locales/" + code + ".json");
        const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
        if (!table.is_object() || !table.contains(key) || !table[key].is_string())
            return "<no " + key + " in " + code + ">";
        return table[key].get<std::string>();
    }
};
