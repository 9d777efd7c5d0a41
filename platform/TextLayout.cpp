/*
 * Breaks text into lines and picks the font size at which it fits a box. LayoutLabel chooses a
 * label's text and rectangle and gives them to LayoutText, which tries whole pixel sizes downwards
 * and runs a fresh Wrapper for each. The Wrapper measures in font units, so the box width is
 * converted to units for it and its line widths are converted back to pixels afterwards. Lines are
 * byte ranges into the text that was laid out, not copies, so they mean something only together
 * with that text.
 */
#include "platform/TextLayout.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Decodes the UTF-8 character at `at` and moves past it; a broken sequence counts as one unknown character.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    // The lead byte's high bits give the length. Bytes C3 A9, for example: C3 >> 5 is 6, so two
    // bytes; the mask leaves 3, and (3 << 6) | 0x29 is 0xE9.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (at + static_cast<std::size_t>(length) > text.size())
        length = 1;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read again as
            // a character of its own.
            at += 1;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return code;
}

float Units(std::string_view text, std::size_t begin, std::size_t end, bool bold) {
    long units = 0;
    // The end must lie on a character boundary. A space or line break there is never a
    // continuation byte, so decoding cannot run past it.
    for (std::size_t at = begin; at < end;)
        units += textmetrics::Advance(NextCharacter(text, at), bold);
    return static_cast<float>(units);
}

struct Wrapper {
    std::string_view text;
    bool bold;
    float maxUnits; // the width in font units
    bool singleLine;
    std::vector<TextLine> lines;
    bool brokeWord = false; // a word had to be broken between its characters

    void AddLine(std::size_t begin, std::size_t end, float units) { lines.push_back({begin, end, units}); }

    // A word wider than the line goes on as many lines as it needs, broken between characters.
    void BreakWord(std::size_t begin, std::size_t end) {
        brokeWord = true;
        std::size_t lineStart = begin;
        float units = 0;
        for (std::size_t at = begin; at < end;) {
            std::size_t before = at;
            float advance = static_cast<float>(textmetrics::Advance(NextCharacter(text, at), bold));
            // The second test puts at least one character on each line, even when the width is
            // smaller than that character; without it empty lines would be added.
            if (units + advance > maxUnits && before > lineStart) {
                AddLine(lineStart, before, units);
                lineStart = before;
                units = 0;
            }
            units += advance;
        }
        AddLine(lineStart, end, units);
    }

    // Fills lines greedily, word by word. With a maximum of 10 units, a space of 1 and words of 4,
    // 4 and 3, the first two make 4 + 1 + 4 = 9; the third would make 13 and starts a new line.
    // Here npos in lineStart means that no word has been placed yet.
    void Paragraph(std::size_t begin, std::size_t end) {
        if (singleLine) {
            AddLine(begin, end, Units(text, begin, end, bold));
            return;
        }
        const float space = static_cast<float>(textmetrics::Advance(U' ', bold));
        std::size_t lineStart = std::string_view::npos, lineEnd = begin;
        float lineUnits = 0;
        std::size_t at = begin;
        while (at < end) {
            while (at < end && text[at] == ' ')
                ++at;
            if (at >= end)
                break;
            std::size_t wordEnd = text.find(' ', at);
            if (wordEnd == std::string_view::npos || wordEnd > end)
                wordEnd = end;
            float word = Units(text, at, wordEnd, bold);
            if (lineStart != std::string_view::npos && lineUnits + space + word <= maxUnits) {
                lineEnd = wordEnd;
                lineUnits += space + word;
            } else {
                if (lineStart != std::string_view::npos)
                    AddLine(lineStart, lineEnd, lineUnits);
                if (word > maxUnits) {
                    BreakWord(at, wordEnd);
                    // The word's last piece starts the next line's words.
                    TextLine last = lines.back();
                    // Taken back off the list because the line is still open. Five characters of 3
                    // units at a maximum of 10 give a line of 9 and a rest of 6; a following word
                    // of 3 still joins that rest with a space of 1.
                    lines.pop_back();
                    lineStart = last.begin;
                    lineEnd = last.end;
                    lineUnits = last.width;
                } else {
                    lineStart = at;
                    lineEnd = wordEnd;
                    lineUnits = word;
                }
            }
            at = wordEnd;
        }
        if (lineStart == std::string_view::npos)
            AddLine(begin, begin, 0); // an empty line keeps its place
        else
            AddLine(lineStart, lineEnd, lineUnits);
    }

    void Run() {
        std::size_t begin = 0;
        while (true) {
            // In single-line mode line breaks are not looked for, so the whole text is one
            // paragraph.
            std::size_t newline = singleLine ? std::string_view::npos : text.find('\n', begin);
            std::size_t end = newline == std::string_view::npos ? text.size() : newline;
            std::size_t trimmed = end;
            // Drops the carriage return of a CRLF line end, so that it is neither measured nor
            // part of the line.
            if (trimmed > begin && text[trimmed - 1] == '\r')
                --trimmed;
            Paragraph(begin, trimmed);
            if (newline == std::string_view::npos)
                break;
            begin = newline + 1;
        }
        // A text ending in a line break (a story line) has no empty line after it.
        while (lines.size() > 1 && lines.back().begin == lines.back().end)
            lines.pop_back();
    }
};

} // namespace

std::vector<std::string> TextLayoutResult::Lines(std::string_view text) const {
    std::vector<std::string> out;
    // Both offsets are clamped, so a text shorter than the one laid out gives shortened or empty
    // lines instead of an exception from substr.
    for (const TextLine& line : lines)
        out.emplace_back(text.substr(std::min(line.begin, text.size()),
                                     std::min(line.end, text.size()) - std::min(line.begin, text.size())));
    return out;
}

float TextWidth(std::string_view utf8, float size, bool bold) {
    return Units(utf8, 0, utf8.size(), bold) * size / static_cast<float>(textmetrics::UNITS_PER_EM);
}

float LineHeight(int size) {
    // DESCENDER is subtracted, so a negative value, for a depth below the baseline, adds to the
    // height.
    const float skip = static_cast<float>(textmetrics::ASCENDER - textmetrics::DESCENDER + textmetrics::LINE_GAP);
    return std::ceil(static_cast<float>(size) * skip / static_cast<float>(textmetrics::UNITS_PER_EM));
}

TextLayoutResult LayoutText(std::string_view text, float fontSize, bool bold, float width, float height,
                            const TextLayoutOptions& options) {
    TextLayoutResult result;
    const int asked = std::max(1, static_cast<int>(std::lround(fontSize)));
    // The outer min keeps the lower limit from exceeding the asked size, so the loop below runs at
    // least once and a size already under MIN_FONT_PIXELS is not raised.
    const int smallest =
        std::min(asked, std::max(MIN_FONT_PIXELS, static_cast<int>(std::lround(asked * options.smallest))));
    const float usable = std::max(1.0f, width * FIT_WIDTH);
    // The maximum width in units grows as the size shrinks: 200 usable pixels are 10 em at size 20
    // but 20 em at size 10. Wrapping therefore has to be done again for each size.
    for (int size = asked; size >= smallest; --size) {
        Wrapper wrapper{text,
                        bold,
                        usable * static_cast<float>(textmetrics::UNITS_PER_EM) / static_cast<float>(size),
                        options.singleLine,
                        {}};
        if (!text.empty())
            wrapper.Run();
        // Each try overwrites the result, so when no size fits, the caller gets the layout of the
        // smallest one with fits false.
        result.fontSize = size;
        result.lines = std::move(wrapper.lines);
        result.width = 0;
        const float scale = static_cast<float>(size) / static_cast<float>(textmetrics::UNITS_PER_EM);
        for (TextLine& line : result.lines) {
            line.width *= scale;
            result.width = std::max(result.width, line.width);
        }
        result.height = static_cast<float>(result.lines.size()) * LineHeight(size);
        result.fits = result.width <= usable && result.height <= std::max(height, 0.0f);
        // A smaller size is better than a word cut in two; only the smallest size breaks words.
        if (result.fits && (!wrapper.brokeWord || size == smallest))
            break;
    }
    return result;
}

float UiScale(float screenHeight) {
    return std::clamp(screenHeight / UI_REFERENCE_HEIGHT, 0.25f, 4.0f);
}

Rect InputFieldTextRect(const Rect& field, float scale) {
    // Leaves 8 scaled units free on each side: at scale 2 a field at x 100 with width 200 gives x
    // 116 and width 168.
    return {field.x + 8 * scale, field.y, field.width - 16 * scale, field.height};
}

LabelLayout LayoutLabel(const Engine& engine, const GameObject& object) {
    LabelLayout out;
    const Text* text = object.text();
    if (text == nullptr)
        return out;
    const float scale = UiScale(static_cast<float>(engine.screenHeight()));
    out.rect = engine.ScreenRect(object);
    TextLayoutOptions options;
    if (const InputField* field = object.inputField()) {
        out.rect = InputFieldTextRect(out.rect, scale);
        // An empty field shows the object's own text in its place. Emptiness is judged by the
        // field's text, while shownText is what gets laid out.
        out.text = field->text().empty() ? text->text : field->shownText();
        options.singleLine = true;
    } else {
        // While the text is a beginning of layoutText, the longer one is laid out. With "Hel" and
        // "Hello world" the lines are those of the full text, so they do not rewrap as more of it
        // appears.
        out.text =
            !text->layoutText.empty() && text->layoutText.starts_with(text->text) ? text->layoutText : text->text;
    }
    out.layout = LayoutText(out.text, text->fontSize * scale, text->bold, out.rect.width, out.rect.height, options);
    return out;
}

} // namespace platform
