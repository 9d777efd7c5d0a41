// Drawing into the off-screen surface: fills, rounded corners, camera bars, slides, labels, and pointer input that
// goes to what is drawn.

#include "tests/sdl/SdlTest.h"

#include <utility>

namespace {

// Each test loads a small scene written as JSON, lets virtual frames pass where something moves,
// draws, and then reads single pixels back. The colours are packed as 0xRRGGBB, which is why
// `Pixel(x, y) >> 16` further down gives the red channel alone. Black doubles as the colour of
// everything left undrawn, so an expected BLACK means that nothing covers that point.
constexpr unsigned BLACK = 0x000000, RED = 0xFF0000, WHITE = 0xFFFFFF, BLUE = 0x0000FF;

TEST_F(SdlTest, PanelsAreFilledInTheirRectangleWithRoundedCorners) {
    ASSERT_TRUE(LoadSceneText(R"({"objects": [
        {"path": "Box", "rect": {"x": 100, "y": 100, "width": 200, "height": 100},
         "panel": {"color": "#FF0000", "cornerRadius": 30}}]})"));
    frontend->Draw();
    EXPECT_EQ(Pixel(200, 150), RED);
    EXPECT_EQ(Pixel(150, 105), RED);   // the straight edge
    // The corner's arc is centred at (130, 130) with radius 30. This pixel lies about 41 away from
    // that centre, so it is outside the arc although it is inside the rectangle.
    EXPECT_EQ(Pixel(101, 101), BLACK); // cut off by the corner
    EXPECT_EQ(Pixel(50, 50), BLACK);
    EXPECT_EQ(Pixel(310, 150), BLACK);
}

TEST_F(SdlTest, CornersAreSmoothAPillHasRoundEndsAndATranslucentPanelHasNoSeams) {
    // Box and Pill ask for radii larger than their height allows: 80 on a height of 100 and 999 on
    // a height of 60. The checks expect them to be limited to half the height, 50 and 30.
    ASSERT_TRUE(LoadSceneText(R"({"objects": [
        {"path": "Box", "rect": {"x": 100, "y": 100, "width": 200, "height": 100},
         "panel": {"color": "#FF0000", "cornerRadius": 80}},
        {"path": "Pill", "rect": {"x": 100, "y": 250, "width": 300, "height": 60},
         "panel": {"color": "#FF0000", "cornerRadius": 999}},
        {"path": "Glass", "rect": {"x": 400, "y": 100, "width": 200, "height": 100},
         "panel": {"color": "#FF000080", "cornerRadius": 40}}]})"));
    frontend->Draw();
    // Along a corner's arc the pixels are partly covered: shades between black and red, not a staircase.
    int shaded = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 140; ++x) {
            // Only clearly mixed shades count, so pixels that are almost black or almost full red
            // don't pass for smoothing. The box covers x from 100 to 299, hence 399 - x is the
            // mirrored column: 100 pairs with 299.
            const unsigned red = Pixel(x, y) >> 16;
            shaded += red > 20 && red < 235 ? 1 : 0;
            EXPECT_EQ(Pixel(x, y), Pixel(399 - x, y)) << "the corners differ at " << x << "," << y;
        }
    EXPECT_GE(shaded, 15);
    // A radius beyond half the height gives half circles at both ends.
    EXPECT_GT(Pixel(100, 280) >> 16, 200u); // the left end's middle
    // The left end is a half circle around (130, 280) with radius 30; this pixel is about 40 from
    // that centre.
    EXPECT_EQ(Pixel(102, 252), BLACK);      // outside the end's arc
    EXPECT_EQ(Pixel(250, 251), RED);        // the straight top edge
    EXPECT_GT(Pixel(399, 280) >> 16, 200u);
    // The pieces of a translucent panel meet without overlapping: the band, the sides and the corners' inner
    // pixels all have the one shade.
    const unsigned shade = Pixel(500, 150);
    EXPECT_NE(shade, BLACK);
    EXPECT_NE(shade, RED);
    // The alpha of 80 hex gives roughly half red over black. Where two pieces overlapped, the
    // blend would happen twice and give roughly three quarters, so one equal shade at all these
    // points rules out a seam there. The last two points sit inside opposite corners: (415, 115)
    // is about 35 from the arc's centre (440, 140), within the radius of 40.
    for (auto [x, y] : {std::pair{401, 150}, std::pair{598, 150}, std::pair{500, 101}, std::pair{500, 198},
                        std::pair{415, 115}, std::pair{585, 185}})
        EXPECT_EQ(Pixel(x, y), shade) << x << "," << y;
}

TEST_F(SdlTest, CameraViewportLeavesBlackBarsAndHoldsItsObjects) {
    // On the 400 pixel high surface the viewport runs from y = 40 to 360. The backdrop's anchors
    // are relative to that viewport, not to the screen, and grow downwards, so it covers 200 to
    // 360.
    ASSERT_TRUE(LoadSceneText(R"({"objects": [
        {"path": "Camera", "camera": {"viewport": [0, 0.1, 1, 0.8], "clearColor": "#0000FF"}},
        {"path": "Camera/Backdrop", "layout": {"anchorMin": [0, 0.5], "anchorMax": [1, 1]},
         "panel": {"color": "#FFFFFF"}}]})"));
    frontend->Draw();
    EXPECT_EQ(Pixel(320, 20), BLACK);  // the bar above
    EXPECT_EQ(Pixel(320, 390), BLACK); // the bar below
    EXPECT_EQ(Pixel(320, 100), BLUE);  // the viewport's upper half: the clear colour
    EXPECT_EQ(Pixel(320, 300), WHITE); // the backdrop fills the viewport's lower half
}

TEST_F(SdlTest, PanelSlidesUpOverItsStateLength) {
    ASSERT_TRUE(LoadSceneText(R"({"objects": [
        {"path": "Dialogue", "layout": {"anchorMin": [0, 0.5], "anchorMax": [1, 1]}, "panel": {"color": "#FF0000"},
         "animator": {"states": {"default": 0, "Up": 0.4, "Down": 0.4}}}]})"));
    Frames(1);
    // The panel's resting place is y = 200 to 400. Sliding in moves its top edge from 400 up to
    // 200, and the pixels checked below tell on which side of them that edge is.
    Object("Dialogue").animator()->Play("Up");
    Frames(1);
    frontend->Draw();
    EXPECT_EQ(Pixel(320, 210), BLACK) << "the panel starts below the screen";
    Frames(10); // 0.2 s: halfway
    frontend->Draw();
    EXPECT_EQ(Pixel(320, 250), BLACK);
    EXPECT_EQ(Pixel(320, 390), RED);
    // Together with the 11 frames before, this makes 26 frames of 0.02 s, or 0.52 s, which is past
    // the state's 0.4 s.
    Frames(15);
    frontend->Draw();
    EXPECT_EQ(Pixel(320, 210), RED) << "in place at the end";
    Object("Dialogue").animator()->Play("Down");
    Frames(30);
    frontend->Draw();
    EXPECT_EQ(Pixel(320, 390), BLACK) << "gone below after Down";
}

TEST_F(SdlTest, FadedOutObjectsAndHiddenOnesAreNotDrawn) {
    ASSERT_TRUE(LoadSceneText(R"({"objects": [
        {"path": "Blur", "panel": {"color": "#FFFFFF"}, "animator": {"states": {"default": 0, "Dissappear": 0.3}}},
        {"path": "Hidden", "active": false, "panel": {"color": "#FF0000"}}]})"));
    frontend->Draw();
    // White here also shows that the inactive red object, which has no rectangle of its own
    // either, was not painted over it.
    EXPECT_EQ(Pixel(10, 10), WHITE);
    Object("Blur").animator()->Play("Dissappear");
    // 20 frames are 0.4 s, longer than the fade's 0.3 s, so nothing of the white may remain.
    Frames(20);
    frontend->Draw();
    EXPECT_EQ(Pixel(10, 10), BLACK);
}

TEST_F(SdlTest, LabelsAreDrawnInTheirColourInsideTheirRectangle) {
    ASSERT_TRUE(LoadSceneText(R"({"objects": [
        {"path": "Label", "rect": {"x": 0, "y": 0, "width": 640, "height": 100},
         "text": {"text": "Καλημέρα, Larkmoor", "color": "#FFFFFF", "size": 40, "bold": true, "alignment": "center"}}]})"));
    frontend->Draw();
    int lit = 0, outside = 0;
    // Every second pixel in both directions is sampled, so the counts stand for about a quarter of
    // the real pixels. Smoothed edges of letters count as lit too, because anything but black
    // does.
    for (int y = 0; y < 400; y += 2)
        for (int x = 0; x < 640; x += 2)
            if (Pixel(x, y) != BLACK)
                (y < 100 ? lit : outside)++;
    EXPECT_GT(lit, 200) << "the Greek and Latin letters are drawn";
    EXPECT_EQ(outside, 0);
}

TEST_F(SdlTest, PointerGoesToTheButtonWhereItIsDrawnAfterAPan) {
    // The Hall is two screens wide, 1280 pixels, and the door at x = 900 starts beyond the right
    // edge of 640. The binding turns the click into something visible: it activates the Shown
    // object.
    ASSERT_TRUE(LoadSceneText(R"({"objects": [
        {"path": "Hall", "layout": {"anchorMin": [0, 0], "anchorMax": [2, 1]},
         "animator": {"states": {"default": 0, "GoLeft": 1, "GoRight": 1}}},
        {"path": "Hall/Door", "rect": {"x": 900, "y": 100, "width": 100, "height": 100}, "button": {},
         "image": {"sprite": ""}},
        {"path": "Hall/Door/Shown", "active": false}],
        "bindings": [{"object": "Hall/Door", "event": "click", "target": "Hall/Door/Shown", "operation": "SetActive",
                      "argument": true}]})"));
    frontend->Draw();
    EXPECT_EQ(frontend->renderer().HitTest(250, 150), nullptr) << "the door is off screen";
    Object("Hall").animator()->Play("GoRight");
    // 60 frames are 1.2 s, so the pan of 1 s has finished and the door stands still when it is
    // drawn and hit.
    Frames(60);
    frontend->Draw();
    // Panned by 640 pixels: the door is drawn at 260..360.
    EXPECT_EQ(frontend->renderer().HitTest(300, 150), &Object("Hall/Door"));
    frontend->PointerDown(300, 150);
    frontend->PointerUp(300, 150);
    EXPECT_TRUE(IsShown("Hall/Door/Shown"));
}

TEST_F(SdlTest, TappedInputFieldTakesTypedTextAndBackspace) {
    ASSERT_TRUE(LoadSceneText(R"({"objects": [
        {"path": "Code", "rect": {"x": 10, "y": 10, "width": 200, "height": 50},
         "inputField": {"contentType": "integer", "characterLimit": 3}, "text": {"text": "hint"}},
        {"path": "Elsewhere", "rect": {"x": 300, "y": 10, "width": 100, "height": 50}, "button": {}}]})"));
    frontend->Draw();
    frontend->TextTyped("9"); // no field has the keyboard yet
    EXPECT_EQ(Object("Code").inputField()->text(), "");
    frontend->PointerDown(50, 30);
    frontend->PointerUp(50, 30);
    // The letter is dropped because the field takes integers, and the 4 because the limit of three
    // characters is already reached, which leaves 123.
    frontend->TextTyped("12a34");
    EXPECT_EQ(Object("Code").inputField()->text(), "123");
    frontend->KeyPressed(SDLK_BACKSPACE, true);
    EXPECT_EQ(Object("Code").inputField()->text(), "12");
    // Pressing on another control is enough to take the keyboard away; no release is sent before
    // the next typing.
    frontend->PointerDown(350, 30); // the keyboard leaves the field
    frontend->TextTyped("5");
    EXPECT_EQ(Object("Code").inputField()->text(), "12");
}

TEST_F(SdlTest, EscapeReachesTheEngineAsAKey) {
    ASSERT_TRUE(LoadSceneText(R"({"objects": [{"path": "Root"}]})"));
    frontend->KeyPressed(SDLK_ESCAPE, true);
    // No frame is run between the key event and this check, so the press has to be visible to the
    // engine at once.
    EXPECT_TRUE(engine().IsKeyDown(platform::Key::Escape));
    frontend->KeyPressed(SDLK_ESCAPE, false);
    EXPECT_FALSE(engine().IsKeyHeld(platform::Key::Escape));
}

TEST_F(SdlTest, SpritesByAssetPathOrResourcePath) {
    auto& cache = frontend->renderer().cache();
    EXPECT_EQ(cache.ResolveSprite("images/ui/button.svg"), "images/ui/button.svg");
    // A resource path carries no extension and begins with a capital; it resolves to the asset
    // path with `.svg` added. A number without a picture, and a path that climbs out of the
    // assets, both resolve to an empty string.
    EXPECT_EQ(cache.ResolveSprite("Images/Avatar/Face/Glasses/2"), "images/Avatar/Face/Glasses/2.svg");
    EXPECT_EQ(cache.ResolveSprite("Images/Avatar/Face/Glasses/99"), "");
    EXPECT_EQ(cache.ResolveSprite("../../etc/passwd"), "");
    EXPECT_NE(cache.Picture("images/ui/button.svg", 120, 40).texture, nullptr);
}

TEST_F(SdlTest, MissingPictureIsOneErrorLineAndTheFrameGoesOn) {
    ExpectErrorLine("the picture could not be loaded");
    ASSERT_TRUE(LoadSceneText(R"({"objects": [
        {"path": "Broken", "image": {"sprite": "images/ui/broken.png"}}]})"));
    // An asset folder file that is not a picture.
    auto& cache = frontend->renderer().cache();
    EXPECT_EQ(cache.Picture("scenes/README.md", 10, 10).texture, nullptr);
    // The repeated request must fail the same way as the first, with a null texture and no crash.
    EXPECT_EQ(cache.Picture("scenes/README.md", 10, 10).texture, nullptr);
    frontend->Draw();
    // The count concerns only the scene's own sprite, which is looked up during the draw above;
    // the README requests go to the cache directly.
    EXPECT_EQ(CountLogged("SDL: no picture for the sprite [images/ui/broken.png]"), 1);
}

} // namespace
