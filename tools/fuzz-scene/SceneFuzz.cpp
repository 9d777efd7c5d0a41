// libFuzzer harness for scene files: any text is loaded as a scene; a scene that loads is stepped, tapped and typed
// into. A crash, a sanitizer report or a leak is a finding; a refused scene is the expected outcome.

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// A component made for the fuzzer, with fields of many kinds (numbers, text, references, lists,
// assets) and operations taking nothing, text or a number. Scene text can then reach the field
// parsing and the binding of arguments for each of them.
class FuzzTarget : public platform::Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string word;
    // References start as null and stay so unless the scene fills them, hence the checks in
    // Update.
    platform::GameObject* panel = nullptr;
    platform::Text* label = nullptr;
    platform::Animator* animator = nullptr;
    std::vector<platform::GameObject*> panels;
    std::vector<platform::Text*> labels;
    FuzzTarget* other = nullptr;
    platform::StoryAsset story;
    platform::Sprite sprite;

    void Update() override {
        // Flips the panel every frame, so objects are switched on and off while sequences may
        // still be running.
        if (panel != nullptr)
            panel->SetActive(!panel->activeSelf());
        // Animate takes the first state, and front() on an empty list is undefined behaviour.
        if (animator != nullptr && !animator->states.empty())
            StartSequence(Animate());
    }
    platform::Sequence Animate() { co_await platform::PlayAndWait(*animator, animator->states.front().name); }
    void Click() { ++count; }
    void Take(std::string text) { word = std::move(text); }
    void Number(int n) { count += n; }
};

// Runs during static initialisation, before the first input arrives; the quoted names are the ones
// a scene text must use.
const platform::ComponentRegistration<FuzzTarget> registration("FuzzTarget", [](auto& type) {
    type.Field("count", &FuzzTarget::count);
    type.Field("speed", &FuzzTarget::speed);
    type.Field("flag", &FuzzTarget::flag);
    type.Field("word", &FuzzTarget::word);
    type.Field("panel", &FuzzTarget::panel);
    type.Field("label", &FuzzTarget::label);
    type.Field("animator", &FuzzTarget::animator);
    type.Field("panels", &FuzzTarget::panels);
    type.Field("labels", &FuzzTarget::labels);
    type.Field("other", &FuzzTarget::other);
    type.Field("story", &FuzzTarget::story);
    type.Field("sprite", &FuzzTarget::sprite);
    type.Operation("Click", &FuzzTarget::Click);
    type.Operation("Take", &FuzzTarget::Take);
    type.Operation("Number", &FuzzTarget::Number);
});

// Taps and types into an object and then all its descendants, depth first, whether or not they are
// active.
void Poke(platform::Engine& engine, platform::GameObject& object) {
    if (object.button() != nullptr) {
        engine.PointerDown(object);
        engine.PointerUp(object);
    }
    // Mixes digits, a sign, letters and a two-byte UTF-8 character, so both number and text fields
    // meet characters they may have to refuse.
    if (object.inputField() != nullptr)
        engine.TypeText(object, "12-ab\xce\xb1");
    // Goes by index and reads the size anew each round, because a tap runs bound operations and no
    // iterator should be held across it.
    for (std::size_t i = 0; i < object.children().size(); ++i)
        Poke(engine, *object.children()[i]);
}

} // namespace

// Builds a new engine for each input and destroys it on return, so no scene state passes from one
// input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::SetLogEcho(false);
    platform::EngineOptions options;
    options.assetsPath = LARKMOOR_FUZZ_ASSETS;
    // Kept in memory, so runs write no preferences to disk and each input starts with none stored.
    options.preferences = std::make_unique<platform::MemoryPreferenceStore>();
    platform::Engine engine(std::move(options));
    // The input has no terminating zero, so its length has to travel with it.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine.LoadSceneFromText("Fuzz", text))
        return 0;
    // Three steps of 0.25 make 0.75 in all, enough for short animations to end and for taps to
    // land on a scene that earlier frames have changed.
    for (int frame = 0; frame < 3; ++frame) {
        engine.Step(0.25);
        for (std::size_t i = 0; i < engine.scene().roots.size(); ++i)
            Poke(engine, *engine.scene().roots[i]);
        engine.HitTest(10, 10);
    }
    return 0;
}
