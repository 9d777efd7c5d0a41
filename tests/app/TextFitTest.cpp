// Every text of the shipped scenes fits its box in every language at every screen shape the game lays out for: the
// string tables' texts in their own labels, and the longest story lines and choices of each language in the dialogue
// box and the choice slots.

#include "platform/TextLayout.h"
#include "shell/LocalizedText.h"
#include "tests/app/PupilScreensTest.h"
#include "tests/app/TextFits.h"

namespace {

struct Shape {
    int width, height;
};
// The last two shapes share the ratio 20:9 but differ in pixels, so the same layout is tried at
// two sizes.
const Shape SHAPES[] = {{1024, 768}, {1280, 800}, {1280, 720}, {1600, 720}, {2400, 1080}};
// The position in this list is the number stored as LocaleKey, so the order must agree with the
// game's own language order. The loops below run to 4, the length of this list.
const char* const CODES[] = {"en", "nl", "el", "it"};

// Collects, parents before children, the objects that have both a text and a LocalizedText. Hidden
// objects are taken too, as nothing here asks whether they are active.
void Labels(platform::GameObject& object, std::vector<platform::GameObject*>& out) {
    if (object.text() != nullptr && object.GetComponent<LocalizedText>() != nullptr)
        out.push_back(&object);
    for (const auto& child : object.children())
        Labels(*child, out);
}

} // namespace

// Runs the tests once per shape. Each opens a scene in one language after another and lays texts
// out in the real labels, without drawing them.
class TextFitTest : public PupilScreensTest, public ::testing::WithParamInterface<Shape> {
protected:
    platform::EngineOptions Options() override {
        platform::EngineOptions options = PupilScreensTest::Options();
        options.screenWidth = GetParam().width;
        options.screenHeight = GetParam().height;
        return options;
    }
    void Open(const char* scene, int language) {
        // The settings are stored before the scene loads, so its components find them when they
        // start. The check at the end confirms that the language was really taken up; otherwise
        // texts would be measured in the wrong one.
        prefs().SetInt("LocaleKey", language);
        prefs().SetInt("Connection", 1);
        prefs().SetString("Username", "mariaa");
        ASSERT_TRUE(LoadScene(scene));
        AllowErrorLine("WebSocket");
        Step(3);
        ASSERT_EQ(platform::Localization::Shared().selectedIndex(), language);
    }
    // The text laid out in the label as the player would see it there; a failure names what did not fit.
    void ExpectFits(const std::string& path, const std::string& text) {
        platform::GameObject& object = Object(path);
        object.text()->text = text;
        // Emptied so that nothing left from an earlier text is laid out in place of the new one.
        object.text()->layoutText.clear();
        const platform::LabelLayout shown = platform::LayoutLabel(engine(), object);
        EXPECT_TRUE(shown.layout.fits) << path << " (" << shown.rect.width << " x " << shown.rect.height
                                       << " px) does not hold \"" << text << "\" even at " << shown.layout.fontSize
                                       << " px";
    }
};

TEST_P(TextFitTest, StringTableTextsFitTheirLabelsInEveryLanguage) {
    for (const char* scene : {"UIScene", "StoryScene", "MultiplayerScene"})
        for (int language = 0; language < 4; ++language) {
            SCOPED_TRACE(std::string(scene) + " " + CODES[language]);
            Open(scene, language);
            std::vector<platform::GameObject*> labels;
            for (const char* root : {"Canvas", "Variants"})
                if (Exists(root))
                    Labels(Object(root), labels);
            // Without this, a scene in which no label was found would pass with nothing measured.
            ASSERT_FALSE(labels.empty());
            for (platform::GameObject* label : labels)
                ExpectFits(label->Path(), label->text()->text);
        }
}

TEST_P(TextFitTest, LongestStoryLinesAndChoicesFitTheDialogueInEveryLanguage) {
    for (int language = 0; language < 4; ++language) {
        SCOPED_TRACE(CODES[language]);
        const textfits::StoryTexts texts = textfits::ReadStories(SourceDir() + "/assets/stories", CODES[language]);
        // An empty list would make its loop below pass unseen, so all three must hold something
        // first.
        ASSERT_FALSE(texts.lines.empty());
        ASSERT_FALSE(texts.choices.empty());
        ASSERT_FALSE(texts.pictureChoices.empty());
        Open("StoryScene", language);
        // Several candidates are tried, as the longest string need not take the most room once
        // laid out.
        for (const std::string& line : textfits::Longest(texts.lines, 5))
            ExpectFits("Canvas/DialoguePanel/Text", line);
        for (const std::string& choice : textfits::Longest(texts.choices, 5))
            ExpectFits("Canvas/ChoicesText/Choice0/Label", choice);
        for (const std::string& choice : textfits::Longest(texts.pictureChoices, 5))
            ExpectFits("Canvas/ChoicesPictures/Choice0/Label", choice);
    }
}

// GoogleTest needs a distinct name for each parameter, so a shape may appear in SHAPES just once.
INSTANTIATE_TEST_SUITE_P(Shapes, TextFitTest, ::testing::ValuesIn(SHAPES), [](const auto& shape) {
    return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
});
