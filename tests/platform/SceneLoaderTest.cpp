/*
 * Loads scene files and scene texts into the test engine and checks what comes out: the object
 * tree with its visual parts, component fields, event bindings, and the error line when a scene is
 * refused. Good scenes are looked up by object path after loading. Refused ones are tried while
 * another scene runs, which must stay current and keep its components going. The calls recorded by
 * Recorder show which components were really created.
 */
#include "tests/platform/PlatformTest.h"

using SceneLoaderTest = PlatformTest;

TEST_F(SceneLoaderTest, ReadsObjectsPartsAndLayout) {
    ASSERT_TRUE(LoadScene("Menu"));
    EXPECT_EQ(engine().sceneName(), "Menu");
    EXPECT_EQ(TextOf("Canvas/Title"), "Menu");
    platform::Text& title = *Object("Canvas/Title").text();
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.fontSize, 32);
    EXPECT_EQ(title.alignment, platform::TextAlignment::Center);
    EXPECT_FLOAT_EQ(title.color.r, 1);
    // The alpha is 128 of 255, about 0.502, so the comparison needs a small tolerance.
    EXPECT_NEAR(title.color.a, 128.0 / 255, 1e-6);
    EXPECT_EQ(Object("Canvas/Play").image()->sprite, "images/ui/button.png");
    EXPECT_FALSE(IsShown("Canvas/Options"));
    EXPECT_FALSE(IsShown("Canvas/Options/Hint")); // hidden through its parent
    // activeSelf is the object's own flag, which stays true while a hidden parent keeps the object
    // off the screen.
    EXPECT_TRUE(Object("Canvas/Options/Hint").activeSelf());
    EXPECT_EQ(StateOf("Canvas/Options"), "Closed"); // the first state listed
    EXPECT_FLOAT_EQ(Object("Canvas/Options").panel()->cornerRadius, 12);
    EXPECT_EQ(Object("Canvas/Code").inputField()->characterLimit, 4);
    EXPECT_EQ(engine().ScreenRect(Object("Canvas/Title")), (platform::Rect{10, 20, 300, 40}));
    EXPECT_EQ(engine().ScreenRect(Object("Canvas/Play/Label")), (platform::Rect{100, 100, 200, 80}));
    EXPECT_EQ(Object("Canvas/Title").Path(), "Canvas/Title");
}

TEST_F(SceneLoaderTest, SetsFieldsOfEveryKind) {
    ASSERT_TRUE(LoadScene("Menu"));
    auto* fields = Find<AllFields>();
    ASSERT_NE(fields, nullptr);
    // The expected values differ from the defaults in AllFields, such as 3 against 7 for count and
    // 0.04 against 0.5 for speed, so a field the loader skipped would show.
    EXPECT_EQ(fields->count, 3);
    EXPECT_FLOAT_EQ(fields->speed, 0.04f);
    EXPECT_TRUE(fields->flag);
    EXPECT_EQ(fields->word, "hall");
    // Pointer fields must point at the very objects and parts in the scene, not at copies, hence
    // the comparison of addresses. The field's type decides whether the object itself or one of
    // its parts is stored.
    EXPECT_EQ(fields->panel, &Object("Canvas/Options"));
    EXPECT_EQ(fields->label, Object("Canvas/Title").text());
    EXPECT_EQ(fields->animator, Object("Canvas/Options").animator());
    EXPECT_EQ(fields->button, Object("Canvas/Play").button());
    EXPECT_EQ(fields->panels, (std::vector<platform::GameObject*>{&Object("Canvas/Title"), &Object("Canvas/Options")}));
    // An assertion, because the next line indexes the second element.
    ASSERT_EQ(fields->labels.size(), 2u);
    EXPECT_EQ(fields->labels[1]->text, "Play");
    EXPECT_EQ(fields->recorder, Object("Manager").GetComponent<Recorder>());
    EXPECT_EQ(fields->story.path, "stories/tiny.json");
    // A story field receives the content of its asset as well as the path.
    EXPECT_NE(fields->story.text.find("Hello"), std::string::npos);
    EXPECT_EQ(fields->sprite.path, "images/ui/star.png");
    EXPECT_EQ(fields->clip.path, "audio/theme.ogg");
    EXPECT_EQ(fields->typeName(), "AllFields");
}

TEST_F(SceneLoaderTest, BindsButtonsAndInputFields) {
    ASSERT_TRUE(LoadScene("Menu"));
    auto* recorder = Object("Manager").GetComponent<Recorder>();
    // One tap must have three effects: a counted click, the text "main" handed to the recorder,
    // and the options panel shown.
    Tap("Canvas/Play");
    EXPECT_EQ(recorder->clicks, 1);
    EXPECT_EQ(recorder->lastText, "main");
    EXPECT_TRUE(IsShown("Canvas/Options"));
    // The letter is dropped and the four digits left just reach the field's limit of 4, so "12a34"
    // becomes "1234".
    Type("Canvas/Code", "12a34");
    EXPECT_EQ(TextOf("Canvas/Code"), "1234");
    EXPECT_EQ(recorder->lastText, "1234"); // the field passes its new text on
}

// A scene that does not load leaves the running one as it was, and one error line names the file and every problem.
TEST_F(SceneLoaderTest, BadFilesAreReportedAndKeepTheCurrentScene) {
    // Each text in problems must occur somewhere in the one error line; the order does not matter.
    struct Row {
        const char* name;
        const char* json;
        std::vector<const char*> problems;
    };
    // Some rows need a closer look. 4444e4883 is well-formed JSON but too large for a double, and
    // is reported as not JSON. The row with a wrong type and a missing part expects two problems
    // from one load, so loading must not stop at the first. The last path leads out of the asset
    // folder and back in to stories/tiny.json, which exists, so it must be refused for how it is
    // written, not because the file is absent.
    const Row rows[] = {
        {"not JSON", "{\"objects\": [", {"not JSON"}},
        {"number beyond a double", "4444e4883", {"not JSON"}},
        {"unknown component",
         R"({"objects": [{"path": "A"}], "components": [{"object": "A", "type": "Nope"}]})",
         {"A: unknown component 'Nope'"}},
        {"unknown field",
         R"({"objects": [{"path": "A"}], "components": [{"object": "A", "type": "AllFields", "fields": {"cout": 1}}]})",
         {"A: AllFields: unknown field 'cout'"}},
        {"missing object",
         R"({"objects": [{"path": "A"}], "components": [{"object": "A", "type": "AllFields",
             "fields": {"panel": "A/Gone"}}]})",
         {"A: AllFields.panel: no object 'A/Gone'"}},
        {"wrong type and missing part",
         R"({"objects": [{"path": "A"}], "components": [{"object": "A", "type": "AllFields",
             "fields": {"count": "three", "label": "A"}}]})",
         {"AllFields.count: expected a 32-bit whole number", "AllFields.label: object 'A' has no text"}},
        {"parent after child",
         R"({"objects": [{"path": "A/B"}, {"path": "A"}]})",
         {"A/B: its parent must be listed before it"}},
        {"unknown visual key", R"({"objects": [{"path": "A", "text": {"txt": "x"}}]})", {"A: text: unknown key 'txt'"}},
        {"binding to a missing operation",
         R"({"objects": [{"path": "B", "button": {}}], "components": [{"object": "B", "type": "Recorder"}],
             "bindings": [{"object": "B", "event": "click", "target": "B", "component": "Recorder",
                           "operation": "Fly"}]})",
         {"Recorder has no operation 'Fly'"}},
        {"binding with the wrong argument",
         R"({"objects": [{"path": "B", "button": {}}], "components": [{"object": "B", "type": "Recorder"}],
             "bindings": [{"object": "B", "event": "click", "target": "B", "component": "Recorder",
                           "operation": "TakeNumber", "argument": "two"}]})",
         {"takes a whole number argument"}},
        {"missing story asset",
         R"({"objects": [{"path": "A"}], "components": [{"object": "A", "type": "AllFields",
             "fields": {"story": "stories/none.json"}}]})",
         {"no asset 'stories/none.json'"}},
        {"asset path leaving the folder",
         R"({"objects": [{"path": "A"}], "components": [{"object": "A", "type": "AllFields",
             "fields": {"story": "../platform/stories/tiny.json"}}]})",
         {"no asset '../platform/stories/tiny.json'"}},
    };
    // This is the scene that has to survive every refused load below.
    ASSERT_TRUE(LoadScene("Other"));
    // Stated once ahead of the loop, though each row logs a line with this beginning.
    ExpectErrorLine("Scene: cannot load");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Counting the lines first shows that a refused scene adds exactly one, however many
        // problems it has.
        std::size_t before = LogLines().size();
        EXPECT_FALSE(engine().LoadSceneFromText("Bad", row.json, "scenes/Bad.json"));
        auto lines = LogLines();
        // Must hold before lines.back() is read, or the checks below would look at an older line
        // or at none.
        ASSERT_EQ(lines.size(), before + 1);
        const auto& line = lines.back();
        EXPECT_EQ(line.level, platform::LogLevel::Error);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(line.message.rfind("Scene: cannot load scenes/Bad.json: ", 0), 0u) << line.message;
        for (const char* problem : row.problems)
            EXPECT_NE(line.message.find(problem), std::string::npos) << line.message;
        // Checked after each row, so a scene that does disturb the running one is named by the
        // trace.
        EXPECT_EQ(engine().sceneName(), "Other");
        EXPECT_EQ(TextOf("Other/Label"), "other");
    }
    // The components of the refused scenes were never created.
    EXPECT_EQ(LifecycleCalls(), (std::vector<std::string>{"other.Awake"}));
    // The surviving scene still runs: Awake came with the load, while Start and the first Update
    // come with the first step.
    Step();
    EXPECT_EQ(LifecycleCalls(), (std::vector<std::string>{"other.Awake", "other.Start", "other.Update"}));
}

TEST_F(SceneLoaderTest, MissingAndBrokenFilesByName) {
    ASSERT_TRUE(LoadScene("Other"));
    // Both lines are announced before the loads that cause them. The two failures differ: one name
    // has no file under scenes, the other has a file that does not parse.
    ExpectErrorLine("Scene: cannot load scenes/Nowhere.json: the file is missing");
    ExpectErrorLine("Scene: cannot load scenes/Broken.json: not JSON");
    EXPECT_FALSE(LoadScene("Nowhere"));
    EXPECT_FALSE(LoadScene("Broken"));
    EXPECT_EQ(engine().sceneName(), "Other");
}
