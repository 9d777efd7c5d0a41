/*
 * Checks when components are created, started, updated and destroyed while scenes load, objects
 * are shown or hidden and frames pass. Recorder components write entries such as "manager.Awake"
 * into the shared LifecycleCalls() list, which a test clears before the part it wants to look at.
 * Step() runs one frame: pending Starts come first, then the Updates, and last the scene loads and
 * destructions that were asked for. The components defined here are registered by name so that the
 * scene texts can create them.
 */
#include "platform/Engine.h"
#include "tests/platform/PlatformTest.h"

namespace {

class Singleton : public platform::Component {
public:
    static inline Singleton* instance = nullptr;
    void Awake() override {
        if (instance != nullptr)
            platform::LogInfo("Found more than one instance");
        // Runs for a second instance too: the message is only a notice, and the newest one takes
        // over.
        instance = this;
    }
    ~Singleton() override {
        // An older instance may be destroyed after a newer one took over; clearing without this
        // check would wipe out the newer one's entry.
        if (instance == this)
            instance = nullptr;
    }
};

// Loads another scene from its per-frame step: the load waits for the end of the frame.
class SceneSwitcher : public platform::Component {
public:
    std::string target;
    int updates = 0;
    void Update() override {
        // The first frame passes undisturbed and the second asks for the load, exactly once
        // because the count moves on.
        if (++updates == 2)
            platform::LoadScene(target);
    }
};

class Keeper : public platform::Component {
public:
    // Marked as early as Awake, so the object is already kept when the next load comes, even if no
    // frame has run.
    void Awake() override { platform::KeepAcrossScenes(gameObject()); }
};

const platform::ComponentRegistration<Singleton> singletonType("Singleton");
// Registering the field lets the "fields" part of a scene set the target before the component
// runs.
const platform::ComponentRegistration<SceneSwitcher> switcherType("SceneSwitcher", [](auto& type) {
    type.Field("target", &SceneSwitcher::target);
});
const platform::ComponentRegistration<Keeper> keeperType("Keeper");

} // namespace

using LifecycleTest = PlatformTest;

TEST_F(LifecycleTest, AllAreCreatedBeforeAnyStartsAndHiddenOnesWait) {
    ASSERT_TRUE(LoadScene("Menu"));
    // The hint sits under a hidden panel: it is created only when the panel is first shown.
    EXPECT_EQ(LifecycleCalls(), (std::vector<std::string>{"manager.Awake"}));
    Step();
    EXPECT_EQ(LifecycleCalls(), (std::vector<std::string>{"manager.Awake", "manager.Start", "manager.Update"}));
    LifecycleCalls().clear();
    Object("Canvas/Options").SetActive(true);
    // Showing the panel runs Awake within the SetActive call, while Start waits for the next
    // frame.
    EXPECT_EQ(LifecycleCalls(), (std::vector<std::string>{"hint.Awake"}));
    Step();
    // The hint starts before the manager's Update although it came later: all pending Starts
    // precede the first Update.
    EXPECT_EQ(LifecycleCalls(),
              (std::vector<std::string>{"hint.Awake", "hint.Start", "manager.Update", "hint.Update"}));
    LifecycleCalls().clear();
    Object("Canvas/Options").SetActive(false);
    // A disabled component on a visible object is skipped just like one on a hidden object. It
    // stays disabled, so only the hint is updated at the end.
    Object("Manager").GetComponent<Recorder>()->enabled = false;
    Step();
    EXPECT_TRUE(LifecycleCalls().empty());
    Object("Canvas/Options").SetActive(true); // shown again: not created a second time
    Step();
    EXPECT_EQ(LifecycleCalls(), (std::vector<std::string>{"hint.Update"}));
}

// A control shown between two frames can be tapped before the next one: the components shown with it start first,
// so that their Start (which often resets what they show) cannot undo what the tap began.
TEST_F(LifecycleTest, ShownComponentsStartBeforeATapReachesThem) {
    ASSERT_TRUE(LoadSceneText(R"json({
      "objects": [{"path": "Panel", "active": false}, {"path": "Panel/Button", "button": {}}],
      "components": [{"object": "Panel/Button", "type": "Recorder", "fields": {"label": "button"}}],
      "bindings": [{"object": "Panel/Button", "event": "click", "target": "Panel/Button", "component": "Recorder",
                    "operation": "Click"}]
    })json"));
    Step();
    LifecycleCalls().clear();
    Object("Panel").SetActive(true);
    Recorder& recorder = *Object("Panel/Button").GetComponent<Recorder>();
    // Set back so that the count read below belongs to the tap alone.
    recorder.clicks = 0;
    Tap("Panel/Button");
    // No frame has run since the panel was shown, so it was the tap that brought Start forward.
    // The next frame does not start the component again.
    EXPECT_EQ(LifecycleCalls(), (std::vector<std::string>{"button.Awake", "button.Start"}));
    EXPECT_EQ(recorder.clicks, 1);
    Step();
    EXPECT_EQ(LifecycleCalls(), (std::vector<std::string>{"button.Awake", "button.Start", "button.Update"}));
}

TEST_F(LifecycleTest, SceneLoadTakesEffectAtTheEndOfTheFrame) {
    const char* first = R"({"objects": [{"path": "S"}, {"path": "R"}],
        "components": [{"object": "S", "type": "SceneSwitcher", "fields": {"target": "Other"}},
                       {"object": "R", "type": "Recorder", "fields": {"label": "first"}}]})";
    ASSERT_TRUE(LoadSceneText(first, "First"));
    Step();
    LifecycleCalls().clear();
    Step(); // the switcher asks for the load here; the rest of the frame still runs in the old scene
    // The new scene is created within the same Step, but its Start and Update wait for the next
    // one.
    EXPECT_EQ(LifecycleCalls(), (std::vector<std::string>{"first.Update", "other.Awake"}));
    EXPECT_EQ(engine().sceneName(), "Other");
    EXPECT_FALSE(Exists("R"));
    Step();
    EXPECT_EQ(LifecycleCalls(),
              (std::vector<std::string>{"first.Update", "other.Awake", "other.Start", "other.Update"}));
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneLoads) {
    const char* first = R"({"objects": [{"path": "Music"}, {"path": "Music/Source", "audioSource": {}}],
        "components": [{"object": "Music", "type": "Keeper"}, {"object": "Music", "type": "Recorder",
                        "fields": {"label": "music"}}]})";
    ASSERT_TRUE(LoadSceneText(first, "First"));
    // The address is kept to show that the very same object survives, not a new one of the same
    // name.
    platform::GameObject* music = &Object("Music");
    ASSERT_TRUE(LoadScene("Other"));
    ASSERT_TRUE(LoadScene("Menu"));
    EXPECT_EQ(engine().Find("Music"), music);
    EXPECT_TRUE(Exists("Music/Source"));
    LifecycleCalls().clear();
    Step();
    // Both loads happened without a frame, so the kept object's Start was still pending. It runs
    // now, ahead of the newer manager's.
    EXPECT_EQ(LifecycleCalls(),
              (std::vector<std::string>{"music.Start", "manager.Start", "music.Update", "manager.Update"}));
}

TEST_F(LifecycleTest, LastCreatedSingletonWinsAndClearsOnlyItself) {
    const char* scene = R"({"objects": [{"path": "A"}, {"path": "B"}],
        "components": [{"object": "A", "type": "Singleton"}, {"object": "B", "type": "Singleton"}]})";
    ASSERT_TRUE(LoadSceneText(scene));
    EXPECT_EQ(Singleton::instance, Object("B").GetComponent<Singleton>());
    EXPECT_EQ(CountLogged("Found more than one instance"), 1);
    // Destroys the instance that was replaced; B must stay registered when A's destructor runs.
    engine().Destroy(Object("A"));
    Step();
    EXPECT_FALSE(Exists("A"));
    EXPECT_EQ(Singleton::instance, Object("B").GetComponent<Singleton>());
    ASSERT_TRUE(LoadScene("Other"));
    // Loading the other scene destroyed B, which cleared the pointer, so no later test meets a
    // dangling one.
    EXPECT_EQ(Singleton::instance, nullptr);
}

TEST_F(LifecycleTest, DestroyedObjectsStopAtOnceAndGoAtTheEndOfTheFrame) {
    ASSERT_TRUE(LoadScene("Menu"));
    Step();
    LifecycleCalls().clear();
    engine().Destroy(Object("Manager"));
    // Still found until the frame ends, so code holding a reference in the meantime does not lose
    // the object under its hands.
    EXPECT_TRUE(Exists("Manager"));
    Step();
    EXPECT_TRUE(LifecycleCalls().empty());
    EXPECT_FALSE(Exists("Manager"));
    EXPECT_EQ(Find<AllFields>(), nullptr);
}

TEST_F(LifecycleTest, ComponentsAddedInCodeAreCreatedAtOnce) {
    ASSERT_TRUE(LoadScene("Other"));
    auto& made = engine().CreateObject("Made").AddComponent<Recorder>();
    // The label is still empty in this entry: AddComponent runs Awake before it returns, so Awake
    // cannot see fields that are set afterwards.
    EXPECT_EQ(LifecycleCalls().back(), ".Awake");
    made.label = "made";
    Step();
    EXPECT_EQ(LifecycleCalls().back(), "made.Update");
}

// Loading at once from inside running code would destroy that code's component: it is refused, LoadScene is not.
TEST_F(LifecycleTest, ImmediateLoadFromRunningCodeIsRefused) {
    ASSERT_TRUE(LoadScene("Other"));
    platform::GameObject& button = engine().CreateObject("Button");
    button.AddButton().onClick.push_back([this] {
        EXPECT_FALSE(engine().LoadSceneNow("Menu"));
        platform::LoadScene("Menu");
    });
    ExpectErrorLine("Scene: cannot load scenes/Menu.json inside a frame or an input handler");
    Tap("Button");
    // The tap is over, but the accepted request waits for the end of a frame, and none has run
    // yet.
    EXPECT_EQ(engine().sceneName(), "Other");
    Step();
    EXPECT_EQ(engine().sceneName(), "Menu");
}
