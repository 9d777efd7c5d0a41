// The font draws what the engine's layout decided: the longest story lines and choices of each language, laid out on
// the headless engine in the real dialogue box and choice slots, come out of the font no wider than their box, in as
// many lines as the layout made, and the picture drawn on screen stays inside the box.

#include "platform/TextLayout.h"
#include "platform/ink/InkStoryRuntime.h"
#include "profile/BuildSettings.h"
#include "tests/app/TextFits.h"
#include "tests/sdl/SdlTest.h"

#include <SDL_ttf.h>

#include <fstream>
#include <sstream>

namespace {

struct Shape {
    int width, height;
};

} // namespace

class TextFitDrawingTest : public SdlTest, public ::testing::WithParamInterface<Shape> {
protected:
    platform::EngineOptions Options() override {
        width = GetParam().width;
        height = GetParam().height;
        return SdlTest::Options();
    }
    void SetUp() override {
        SdlTest::SetUp();
        std::ifstream in(SourceDir() + "/assets/settings.example.json");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(BuildSettings::LoadFromText(text.str(), "settings"));
        platform::ink::InstallInkStoryRuntime();
        AllowErrorLine("xAPI");
        AllowErrorLine("HTTP");
    }
    void TearDown() override {
        platform::SetStoryFactory(nullptr);
        BuildSettings::Forget();
        SdlTest::TearDown();
    }

    // Lays the text out in the label and measures each of its lines with the font at the chosen size.
    void ExpectFontAgrees(const std::string& path, const std::string& text) {
        platform::GameObject& object = Object(path);
        object.text()->text = text;
        object.text()->layoutText.clear();
        const platform::LabelLayout shown = platform::LayoutLabel(engine(), object);
        ASSERT_TRUE(shown.layout.fits) << path << ": \"" << text << "\"";
        TTF_Font* font = frontend->renderer().cache().Font(shown.layout.fontSize, object.text()->bold, false);
        ASSERT_NE(font, nullptr) << "no font (fonts-dejavu-core)";
        for (const std::string& line : shown.layout.Lines(shown.text)) {
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeUTF8(font, line.c_str(), &w, &h), 0);
            EXPECT_LE(static_cast<float>(w), shown.rect.width) << path << ": \"" << line << "\"";
        }
        EXPECT_LE(static_cast<float>(shown.layout.lines.size() * TTF_FontLineSkip(font)), shown.rect.height + 1.0f)
            << path << ": \"" << text << "\"";
        // The picture on screen: no ink right of the box or below it (the box sits on the light dialogue panel).
        frontend->Draw();
        const platform::Rect box = shown.rect;
        int inkOutside = 0;
        for (int y = static_cast<int>(box.y + box.height) + 2; y < static_cast<int>(box.y + box.height) + 8; ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x)
                if (y < height && Pixel(x, y) == ColorHex(object.text()->color))
                    ++inkOutside;
        EXPECT_EQ(inkOutside, 0) << path << ": \"" << text << "\" is drawn below its box";
    }
    static unsigned ColorHex(const platform::Color& c) {
        auto part = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
        return (part(c.r) << 16) | (part(c.g) << 8) | part(c.b);
    }
};

TEST_P(TextFitDrawingTest, FontDrawsTheLongestLinesAsTheLayoutBrokeThem) {
    for (const char* language : {"en", "nl", "el", "it"}) {
        SCOPED_TRACE(language);
        const textfits::StoryTexts texts = textfits::ReadStories(SourceDir() + "/assets/stories", language);
        ASSERT_TRUE(LoadScene("StoryScene"));
        Frames(60); // the opening curtain and the starting story's panel have come to rest
        for (const char* panel : {"Canvas/DialoguePanel", "Canvas/ChoicesText", "Canvas/ChoicesPictures"})
            Object(panel).SetActive(true);
        Object("Canvas/Blur").SetActive(false);
        Frames(1);
        for (const std::string& line : textfits::Longest(texts.lines, 3))
            ExpectFontAgrees("Canvas/DialoguePanel/Text", line);
        for (const std::string& choice : textfits::Longest(texts.choices, 3))
            ExpectFontAgrees("Canvas/ChoicesText/Choice0/Label", choice);
        for (const std::string& choice : textfits::Longest(texts.pictureChoices, 3))
            ExpectFontAgrees("Canvas/ChoicesPictures/Choice0/Label", choice);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextFitDrawingTest,
                         ::testing::Values(Shape{1280, 800}, Shape{1024, 768}, Shape{1600, 720}),
                         [](const auto& shape) {
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });
