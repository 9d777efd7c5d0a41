// The engine's text layout: wrapping at blanks, shrinking until the lines fit, words broken only as a last resort,
// input fields on one line, and bad input that lays out without harm.

#include "platform/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Joined(const platform::TextLayoutResult& layout, const std::string& text) {
    std::string out;
    for (const std::string& line : layout.Lines(text))
        out += (out.empty() ? "" : "|") + line;
    return out;
}

} // namespace

TEST(TextLayoutTest, WrapsShrinksAndBreaksAsTheBoxNeeds) {
    struct Row {
        const char* name;
        std::string text;
        float size, width, height;
        bool singleLine;
        int fontSize;      // expected size drawn; 0: the asked one
        const char* lines; // expected lines joined with "|"; nullptr: not checked
        bool fits;
    };
    const Row rows[] = {
        {"empty", "", 24, 200, 40, false, 0, "", true},
        {"fits at once", "Go on", 24, 200, 40, false, 0, "Go on", true},
        {"wraps at blanks", "one two three four five six", 20, 120, 200, false, 0, "one two|three four|five six", true},
        {"keeps line ends, not a last one", "first\nsecond\n", 20, 400, 200, false, 0, "first|second", true},
        {"shrinks when too tall", "one two three four five six", 20, 120, 30, false, 12, nullptr, true},
        {"shrinks before breaking a word", "Nederlands", 20, 80, 60, false, 13, "Nederlands", true},
        {"breaks a word only at the smallest size", "Zzzzzzzzzzzzzzzzzzzz", 20, 60, 200, false, 10, nullptr, true},
        {"a field stays on one line", "a b c d e f g h", 20, 60, 30, true, 10, "a b c d e f g h", false},
        {"too much text even at the smallest size", std::string(400, 'x') + " y", 20, 50, 20, false, 10, nullptr,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::TextLayoutOptions options;
        options.singleLine = row.singleLine;
        const platform::TextLayoutResult layout =
            platform::LayoutText(row.text, row.size, false, row.width, row.height, options);
        EXPECT_EQ(layout.fontSize, row.fontSize == 0 ? static_cast<int>(row.size) : row.fontSize);
        if (row.lines != nullptr) {
            EXPECT_EQ(Joined(layout, row.text), row.lines);
        }
        EXPECT_EQ(layout.fits, row.fits);
        if (row.fits) {
            for (const platform::TextLine& line : layout.lines)
                EXPECT_LE(line.width, row.width * platform::FIT_WIDTH);
            EXPECT_LE(layout.height, row.height);
        }
    }
}

TEST(TextLayoutTest, EveryLanguagesLettersHaveTheirOwnWidths) {
    // Greek and accented letters are measured as the font draws them, not as an unknown character.
    const float unknown = platform::TextWidth("\xE4\xB8\xAD", 100, false); // a character the table lacks
    for (const char* letter : {"Α", "ω", "é", "ë", "è", "•", "…"})
        EXPECT_NE(platform::TextWidth(letter, 100, false), unknown) << letter;
    EXPECT_GT(platform::TextWidth("mmmm", 20, true), platform::TextWidth("mmmm", 20, false)); // bold is wider
    EXPECT_FLOAT_EQ(platform::TextWidth("abc", 40, false), 2 * platform::TextWidth("abc", 20, false));
}

TEST(TextLayoutTest, BrokenTextLaysOutWithoutHarm) {
    const std::vector<std::string> texts = {"\xFF\xFE abc", "abc \xE2\x82", std::string("a\0b", 3), "\n\n\n",
                                            std::string(2000, ' ')};
    for (const std::string& text : texts) {
        const platform::TextLayoutResult layout = platform::LayoutText(text, 24, false, 100, 50);
        for (const platform::TextLine& line : layout.lines) {
            EXPECT_LE(line.begin, line.end);
            EXPECT_LE(line.end, text.size());
        }
    }
    // A box of no size gives the smallest size and says it does not fit.
    EXPECT_FALSE(platform::LayoutText("word", 24, false, 0, 0).fits);
}
