#pragma once
// The one text layout of the engine: where a label's text breaks into lines and at which size it is drawn so that it
// fits its rectangle (wrapped at the width, shrunk until the lines fit the height). The headless engine and the SDL
// renderer both use it, measured with the advance widths of the game's font (DejaVu Sans), so tests on the headless
// engine see the lines the player sees.

#include "platform/Visuals.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TextLine {
    std::size_t begin = 0, end = 0; // bytes of the laid-out text
    float width = 0;                // pixels at the chosen size
};

struct TextLayoutResult {
    int fontSize = 0;            // pixels to the em, as the font is opened
    std::vector<TextLine> lines; // empty for an empty text
    float width = 0;             // the widest line
    float height = 0;            // the lines' height together
    bool fits = true;            // within the rectangle; false when even the smallest size overflows it
    std::vector<std::string> Lines(std::string_view text) const;
};

struct TextLayoutOptions {
    bool singleLine = false; // an input field: no wrapping, only shrinking to the width
    float smallest = 0.5f; // the smallest size tried, as a fraction of the asked one (and never below MIN_FONT_PIXELS)
};

constexpr int MIN_FONT_PIXELS = 8;
// What a label may use of its rectangle's width: the drawn glyphs may come out a little wider than their advances.
constexpr float FIT_WIDTH = 0.97f;

// Width in pixels of one line of UTF-8 text at `size` pixels to the em.
float TextWidth(std::string_view utf8, float size, bool bold);
// Distance between two lines' baselines at `size`.
float LineHeight(int size);
// Lays the text out in a rectangle of width x height pixels, starting at `fontSize` (rounded) and shrinking by a
// pixel at a time until it fits. Breaks at blanks and at line ends; a word wider than the rectangle is broken.
TextLayoutResult LayoutText(std::string_view text, float fontSize, bool bold, float width, float height,
                            const TextLayoutOptions& options = {});

// Texts and corner radii in the scenes are sized for a screen this high and scaled with the screen's height.
constexpr float UI_REFERENCE_HEIGHT = 800;
float UiScale(float screenHeight);

class Engine;
class GameObject;
// A label or input field as the player sees it on the engine's screen now: its own text (an input field's shown
// text, or its hint while empty) laid out in its rectangle (an input field's inner one, on one line).
struct LabelLayout {
    std::string text;
    Rect rect;
    TextLayoutResult layout;
};
LabelLayout LayoutLabel(const Engine& engine, const GameObject& object);
// The inner rectangle of an input field (its text keeps clear of the frame).
Rect InputFieldTextRect(const Rect& field, float scale);

namespace textmetrics {
extern const int UNITS_PER_EM, ASCENDER, DESCENDER, LINE_GAP;
int Advance(char32_t code, bool bold); // font units; a character the table lacks gets the font's missing-glyph width
} // namespace textmetrics

} // namespace platform
