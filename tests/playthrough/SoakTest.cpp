// A random-input soak over the shipped scenes: taps at random points and on random controls, random text in the
// fields, random keys, for a bounded number of frames with a fixed seed per run, across every scene load the taps
// lead to. It fails on a crash, an error line the game does not expect, or a stretch of more than a few seconds in
// which nothing on screen can be tapped while no cut-scene plays and no scene is changing.

#include "dialogue/DialogManager.h"
#include "platform/Engine.h"
#include "tests/playthrough/Pupil.h"

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int FRAMES = 6000; // the sanitizers make every frame many times slower
#else
constexpr int FRAMES = 20000;
#endif
constexpr double STUCK_SECONDS = 5;

struct Controls {
    std::vector<platform::GameObject*> list;
};

void CollectControls(platform::GameObject& object, std::vector<platform::GameObject*>& out) {
    if (!object.activeInHierarchy())
        return;
    if ((object.button() != nullptr && object.button()->interactable) || object.inputField() != nullptr)
        out.push_back(&object);
    for (auto& child : object.children())
        CollectControls(*child, out);
}

class SoakTest : public PupilTest, public ::testing::WithParamInterface<unsigned> {
protected:
    std::vector<platform::GameObject*> ShownControls() {
        std::vector<platform::GameObject*> out;
        for (auto& root : engine().scene().roots)
            CollectControls(*root, out);
        for (auto& root : engine().keptObjects().roots)
            CollectControls(*root, out);
        return out;
    }
    // Whether a tap somewhere on the screen (a grid of points) reaches a control that takes it.
    bool SomethingTappable() {
        const float w = static_cast<float>(engine().screenWidth()), h = static_cast<float>(engine().screenHeight());
        for (int gy = 0; gy < 18; ++gy)
            for (int gx = 0; gx < 32; ++gx) {
                platform::GameObject* hit = engine().HitTest((gx + 0.5f) * w / 32, (gy + 0.5f) * h / 18);
                if (hit != nullptr &&
                    ((hit->button() != nullptr && hit->button()->interactable) || hit->inputField() != nullptr))
                    return true;
            }
        return false;
    }
    std::string DialogueState() {
        DialogManager* d = DialogManager::instance;
        if (d == nullptr)
            return "";
        std::string choices;
        if (d->currentStory != nullptr)
            choices = std::to_string(d->currentStory->CurrentChoices().size());
        return std::string("; dialogue: playing ") + (d->dialogIsPlaying ? "yes" : "no") + ", can continue " +
               (d->canContinueToNextLine ? "yes" : "no") + ", choices active " + (d->choicesAreActive ? "yes" : "no") +
               ", choices offered " + choices + ", line '" + (d->dialogText ? d->dialogText->text : "") + "'";
    }
    bool CutScenePlays() { return DialogManager::instance != nullptr && DialogManager::instance->animationIsPlaying; }
    std::vector<std::string> actions_; // the last ones, for the failure message
    void Note(std::string action) {
        actions_.push_back("frame " + std::to_string(engine().frameCount()) + ": " + std::move(action));
        if (actions_.size() > 25)
            actions_.erase(actions_.begin());
    }
    std::string LastActions() {
        std::string out;
        for (auto& a : actions_)
            out += "\n    " + a;
        return out;
    }
    void TapAt(float x, float y, int holdFrames) {
        platform::GameObject* hit = engine().HitTest(x, y);
        Note("tap " + std::string(hit ? hit->Path() : "nothing") + " for " + std::to_string(holdFrames) + " frames");
        if (hit == nullptr) {
            engine().PointerUp(nullptr);
            return;
        }
        engine().PointerDown(*hit);
        Step(holdFrames);
        engine().PointerUp(engine().HitTest(x, y));
    }
};

TEST_P(SoakTest, RandomInputOnTheRealScenes) {
    std::mt19937 random(GetParam());
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    SignedInDevice(below(4));
    // Random logins soon hit the store's limit on login attempts, which the login reports as an error line.
    AllowErrorLine("status 429 (Too Many Requests)");
    ASSERT_TRUE(LoadScene("UIScene"));
    // Escape quits the app, which ends a run; every other key may come.
    const platform::Key keys[] = {platform::Key::Space,
                                  platform::Key::Return,
                                  platform::Key::Backspace,
                                  platform::Key::Tab,
                                  platform::Key::LeftArrow,
                                  platform::Key::RightArrow,
                                  platform::Key::UpArrow,
                                  platform::Key::DownArrow,
                                  static_cast<platform::Key>('a'),
                                  static_cast<platform::Key>('7')};
    const char* texts[] = {"1", "127", "0", "pupil1", "Blue-42", "x", "ABCDEFGHIJKLMNOP", "999", "ΑΒΓ", " "};
    const std::int64_t stuckTicks = platform::SecondsToTicks(STUCK_SECONDS);
    std::int64_t lastTappable = engine().clock().ticks;
    std::string lastScene = engine().sceneName();
    int scenesLoaded = 0, taps = 0;
    std::uint64_t nextForcedLoad = FRAMES / 8;
    std::uint64_t lastCheck = 0;
    const float w = static_cast<float>(engine().screenWidth()), h = static_cast<float>(engine().screenHeight());
    while (static_cast<int>(engine().frameCount()) < FRAMES && !HasFailure()) {
        const int action = below(100);
        if (action < 35) {
            TapAt(static_cast<float>(below(static_cast<int>(w))), static_cast<float>(below(static_cast<int>(h))),
                  1 + below(4));
            ++taps;
        } else if (action < 70) {
            // A control that is shown, tapped where it is drawn: whatever is there takes the tap.
            std::vector<platform::GameObject*> controls = ShownControls();
            if (!controls.empty()) {
                platform::GameObject* control = controls[below(static_cast<int>(controls.size()))];
                const platform::Rect r = engine().DrawnRect(*control);
                // The tap may load another scene, which frees the control.
                const std::weak_ptr<const int> alive = control->lifeToken();
                TapAt(r.x + r.width / 2, r.y + r.height / 2, 1 + below(4));
                ++taps;
                if (!alive.expired() && control->inputField() != nullptr && below(2) == 0) {
                    const char* text = texts[below(10)];
                    Note("type '" + std::string(text) + "' into " + control->Path());
                    engine().TypeText(*control, text);
                }
            }
        } else if (action < 80) {
            const platform::Key key = keys[below(10)];
            Note("key " + std::to_string(static_cast<int>(key)));
            engine().KeyDown(key);
            Step();
            engine().KeyUp(key);
        } else {
            Step(1 + below(40));
        }
        ASSERT_FALSE(engine().quitRequested()) << "the game quit without Escape";
        // Now and then the scene changes whatever the taps did (random taps seldom log in again once they logged
        // out), so that every scene is soaked, with the kept managers of the scenes before.
        if (engine().frameCount() >= nextForcedLoad) {
            nextForcedLoad += FRAMES / 8;
            if (engine().sceneName() == lastScene) {
                const char* scenes[] = {"UIScene", "StoryScene", "MultiplayerScene"};
                const char* scene = scenes[below(3)];
                // The multiplayer scene is always entered with the note of the panel it is to open.
                if (std::string(scene) == "MultiplayerScene")
                    prefs().SetString("PanelToOpen", below(2) == 0 ? "Student" : "Teacher");
                Note(std::string("load ") + scene);
                ASSERT_TRUE(engine().LoadSceneNow(scene));
            }
        }
        if (engine().sceneName() != lastScene) {
            lastScene = engine().sceneName();
            ++scenesLoaded;
            lastTappable = engine().clock().ticks;
        }
        if (engine().frameCount() >= lastCheck + 10) {
            lastCheck = engine().frameCount();
            if (CutScenePlays() || SomethingTappable())
                lastTappable = engine().clock().ticks;
            else
                ASSERT_LT(engine().clock().ticks - lastTappable, stuckTicks)
                    << "nothing on screen could be tapped for " << STUCK_SECONDS << " s in " << lastScene
                    << " at frame " << engine().frameCount() << "; shown: " << ShownPanels() << DialogueState()
                    << "; the last actions:" << LastActions();
        }
    }
    std::printf("soak seed %u: %llu frames, %d taps, %d scene loads\n", GetParam(),
                static_cast<unsigned long long>(engine().frameCount()), taps, scenesLoaded);
    RecordProperty("frames", static_cast<int>(engine().frameCount()));
    RecordProperty("sceneLoads", scenesLoaded);
}

std::string SeedName(const ::testing::TestParamInfo<unsigned>& seed) {
    return "Seed" + std::to_string(seed.param);
}

#if defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::Values(1u, 2u), SeedName);
#else
INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u), SeedName);
#endif

} // namespace
