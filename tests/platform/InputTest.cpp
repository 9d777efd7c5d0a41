/*
 * Plays a user's input into the engine and checks where it ends up: presses, hit tests, typed text
 * and keys, along with layout, sprites and app services. The Recorder component counts the events
 * that reach it, so the tests compare its counts after each action. Input takes effect at once,
 * while Step() and Advance() let frames and time pass. Screen coordinates start at the top left
 * with y growing downwards, and objects later in the scene lie above earlier ones.
 */
#include "platform/Engine.h"
#include "tests/platform/PlatformTest.h"

#include <algorithm>

using InputTest = PlatformTest;

TEST_F(InputTest, ClicksNeedAShownInteractableButtonAndTheSamePress) {
    ASSERT_TRUE(LoadScene("Menu"));
    auto* recorder = Object("Manager").GetComponent<Recorder>();
    Object("Canvas/Play").button()->interactable = false;
    Tap("Canvas/Play");
    EXPECT_EQ(recorder->clicks, 0);
    Object("Canvas/Play").button()->interactable = true;
    Object("Canvas").SetActive(false);
    // Hiding the canvas hides the button below it, and false tells the caller that no object took
    // the event.
    EXPECT_FALSE(engine().PointerDown(Object("Canvas/Play")));
    EXPECT_FALSE(engine().PointerUp(Object("Canvas/Play")));
    EXPECT_EQ(recorder->clicks, 0);
    Object("Canvas").SetActive(true);
    PointerDown("Canvas/Title"); // down elsewhere, up on the button: no click
    PointerUp("Canvas/Play");
    EXPECT_EQ(recorder->clicks, 0);
    // A complete tap still counts once, so the mismatched press and release before it left nothing
    // behind.
    Tap("Canvas/Play");
    EXPECT_EQ(recorder->clicks, 1);
}

TEST_F(InputTest, PointerEventsReachTheObjectsComponents) {
    ASSERT_TRUE(LoadScene("Menu"));
    auto* recorder = Object("Manager").GetComponent<Recorder>();
    PointerDown("Manager");
    EXPECT_EQ(recorder->pointerDowns, 1);
    EXPECT_EQ(recorder->pointerUps, 0);
    PointerUp("Manager");
    EXPECT_EQ(recorder->pointerUps, 1);
    // Released elsewhere, or over nothing: the pressed object still hears the release.
    PointerDown("Manager");
    PointerUp("Canvas/Title");
    EXPECT_EQ(recorder->pointerUps, 2);
    PointerDown("Manager");
    // True although the pointer is over nothing, because the object pressed before took the
    // release.
    EXPECT_TRUE(engine().PointerUp(nullptr));
    EXPECT_EQ(recorder->pointerUps, 3);
    // The release has to clear this, or the next one would be reported to the same object again.
    EXPECT_EQ(engine().pressedObject(), nullptr);
}

TEST_F(InputTest, HitTestFindsTheTopmostTarget) {
    ASSERT_TRUE(LoadScene("Menu"));
    // The label inside the button is no target of its own; the event goes to the button.
    EXPECT_EQ(engine().HitTest(150, 120), &Object("Canvas/Play"));
    EXPECT_EQ(engine().HitTest(5, 305), &Object("Canvas/Code"));
    EXPECT_EQ(engine().HitTest(1000, 1000), nullptr);
    Object("Canvas/Options").SetActive(true); // a full-screen panel over the button absorbs the press
    // The object on top decides even when it is no target itself, so the press does not fall
    // through to the button.
    EXPECT_EQ(engine().HitTest(150, 120), nullptr);
    EXPECT_EQ(engine().HitTest(5, 305), &Object("Canvas/Code")); // drawn after the panel
}

TEST_F(InputTest, InputFieldsKeepTheirLimitAndContentType) {
    ASSERT_TRUE(LoadScene("Menu"));
    auto* recorder = Object("Manager").GetComponent<Recorder>();
    // The minus and the 1 are taken, the x is refused as not numeric, and the 2 follows, which
    // leaves "-12".
    Type("Canvas/Code", "-1x2");
    EXPECT_EQ(TextOf("Canvas/Code"), "-12");
    // Typing goes on after "-12": the second minus is refused, the 3 makes four characters, and
    // the 4 and 5 exceed the limit.
    Type("Canvas/Code", "-345");
    EXPECT_EQ(TextOf("Canvas/Code"), "-123"); // a minus only in front, four characters at most
    EXPECT_EQ(recorder->lastText, "-123");
    engine().Backspace(Object("Canvas/Code"));
    EXPECT_EQ(TextOf("Canvas/Code"), "-12");

    // Made without a scene and left at its default content type, which lets letters in.
    platform::InputField field;
    field.characterLimit = 3;
    EXPECT_TRUE(field.TypeCharacter("\xce\xb1")); // Greek letters count as one character each
    EXPECT_TRUE(field.TypeCharacter("\xce\xb2"));
    EXPECT_TRUE(field.TypeCharacter("x"));
    EXPECT_FALSE(field.TypeCharacter("y"));
    // The three characters take five bytes. The first call removes the x and the second both bytes
    // of the second letter; removing single bytes would leave broken UTF-8.
    field.Backspace();
    field.Backspace();
    EXPECT_EQ(field.text(), "\xce\xb1");
}

TEST_F(InputTest, KeyDownLastsOneFrame) {
    ASSERT_TRUE(LoadScene("Other"));
    engine().KeyDown(platform::Key::Escape);
    EXPECT_TRUE(platform::IsKeyDown(platform::Key::Escape));
    // The end of the frame clears the new press but not the held state, which lasts until KeyUp.
    Step();
    EXPECT_FALSE(platform::IsKeyDown(platform::Key::Escape));
    EXPECT_TRUE(engine().IsKeyHeld(platform::Key::Escape));
    engine().KeyDown(platform::Key::Escape); // still held: no new press
    EXPECT_FALSE(platform::IsKeyDown(platform::Key::Escape));
    engine().KeyUp(platform::Key::Escape);
    // Pins the number itself, which is the ASCII code of Escape.
    EXPECT_EQ(static_cast<int>(platform::Key::Escape), 27);
}

TEST_F(InputTest, AppServicesAndCamera) {
    const char* scene = R"({"objects": [{"path": "Main Camera", "camera": {"viewport": [0, 0.1, 1, 0.8]}}]})";
    ASSERT_TRUE(LoadSceneText(scene));
    engine().SetScreenSize(2000, 1000);
    ASSERT_EQ(platform::MainCamera(), Object("Main Camera").camera());
    // The viewport covers the full width and 0.8 of the height, so 2000 by 800 pixels give 2.5
    // rather than the screen's 2.0.
    EXPECT_FLOAT_EQ(engine().CameraAspect(*platform::MainCamera()), 2000.0f / 800.0f);
    platform::OpenURL("https://example.org/help");
    EXPECT_TRUE(Logged("App: open URL [https://example.org/help]"));
    std::string opened;
    // With a hook set, the URL is handed to it; without one, the request above could be seen only
    // in the log.
    engine().openUrlHook = [&opened](const std::string& url) { opened = url; };
    platform::OpenURL("https://example.org/x");
    EXPECT_EQ(opened, "https://example.org/x");
    EXPECT_FALSE(engine().quitRequested());
    platform::Quit();
    // Quitting only raises a flag, so the engine can still be used afterwards.
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(platform::DeviceModel(), "Headless");
    EXPECT_EQ(platform::PersistentDataPath(), dataDir());
}

TEST_F(InputTest, SpritesByResourcePath) {
    // The caller gives no extension: the lookup finds the .svg or .png that exists, and the
    // leading folder comes back in lower case.
    EXPECT_EQ(platform::LoadSprite("Images/Avatar/Hair/1").path, "images/Avatar/Hair/1.svg");
    EXPECT_EQ(platform::LoadSprite("Images/Avatar/Hair/2").path, "images/Avatar/Hair/2.png");
    // A picture that does not exist gives an empty sprite instead of an error, and so does a path
    // with ".." steps.
    EXPECT_TRUE(platform::LoadSprite("Images/Avatar/Hair/3").empty());
    EXPECT_TRUE(platform::LoadSprite("Images/../../Avatar/Hair/1").empty());
}

// Anchors are fractions of the parent's rectangle, offsets pixels added to the anchored corners.
TEST_F(InputTest, LayoutGivesScreenRectangles) {
    const char* scene = R"({"objects": [
        {"path": "Canvas"},
        {"path": "Canvas/Bottom", "layout": {"anchorMin": [0, 0.75], "anchorMax": [1, 1]}},
        {"path": "Canvas/Bottom/Inset", "layout": {"offsetMin": [10, 20], "offsetMax": [-10, -20]}},
        {"path": "Canvas/Centre", "layout": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                             "offsetMin": [-50, -25], "offsetMax": [50, 25]}, "button": {}}]})";
    ASSERT_TRUE(LoadSceneText(scene));
    engine().SetScreenSize(800, 400);
    struct Row {
        const char* path;
        platform::Rect rect;
    };
    // On 800 by 400, Bottom starts at 0.75 * 400 = 300. Inset names no anchors and so fills its
    // parent before the offsets: 300 + 20 = 320, 800 - 20 = 780 and 100 - 40 = 60. Centre is
    // anchored to the point (400, 200), and its offsets alone give it a size.
    const Row rows[] = {{"Canvas", {0, 0, 800, 400}},
                        {"Canvas/Bottom", {0, 300, 800, 100}},
                        {"Canvas/Bottom/Inset", {10, 320, 780, 60}},
                        {"Canvas/Centre", {350, 175, 100, 50}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(engine().ScreenRect(Object(row.path)), row.rect);
    }
    EXPECT_EQ(engine().HitTest(400, 200), &Object("Canvas/Centre"));
    // Ten pixels left of the button's edge at 350; the canvas behind it is no target.
    EXPECT_EQ(engine().HitTest(340, 200), nullptr);
}

// With the renderer's looks placed into the hit test, an object is found where it is drawn: a panel slid below the
// screen by its animator is not under the finger any more, and nothing is off the screen.
TEST_F(InputTest, HitTestFindsObjectsWhereTheyAreDrawn) {
    ASSERT_TRUE(LoadSceneText(R"json({"objects": [
      {"path": "Back", "button": {}},
      {"path": "Sheet", "layout": {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
       "animator": {"states": {"default": 0, "Down": 0.5}, "state": "default"}},
      {"path": "Sheet/Choice", "button": {}}]})json"));
    // Stands in for the renderer: once the sheet is "Down", it slides over half a second from its
    // top edge at 540 to the screen's lower edge at 1080. After 0.25 seconds the shift would be
    // 270 pixels.
    engine().drawnShift = [this](const platform::GameObject& object, const platform::Rect& rect, const platform::Rect&,
                                 float elapsed) {
        const bool down = object.animator()->currentState() == "Down";
        const float p = std::min(1.0f, elapsed / 0.5f);
        return platform::DrawnShift{0, down ? p * (engine().screenHeight() - rect.y) : 0, 1};
    };
    const float x = 960, y = 810; // the centre of the sheet's choice
    EXPECT_EQ(engine().HitTest(x, y), &Object("Sheet/Choice"));
    Object("Sheet").animator()->Play("Down");
    // Longer than the half second of the slide, so the sheet has come to rest.
    Advance(0.6);
    EXPECT_EQ(engine().HitTest(x, y), &Object("Back"));
    const platform::Rect drawn = engine().DrawnRect(Object("Sheet/Choice"));
    // The choice has no animator of its own and moves with its parent: 540 + 540 = 1080.
    EXPECT_GE(drawn.y, 1080.0f);
    EXPECT_EQ(engine().HitTest(drawn.x + drawn.width / 2, drawn.y + drawn.height / 2), nullptr);
    EXPECT_FALSE(IsTappable("Sheet/Choice"));
    EXPECT_TRUE(IsTappable("Back"));
}
