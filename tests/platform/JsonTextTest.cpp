/*
 * Checks how text is escaped for a JSON string and which texts count as JSON numbers.
 * nlohmann::json reads the results back, so an escaping that looks right but does not parse is
 * caught.
 */
#include "platform/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(JsonTextTest, EscapedTextReadsBackAsTheSameString) {
    struct Row {
        const char* name;
        std::string text;
        std::string escaped;
    };
    const Row rows[] = {
        {"plain", "mariaa", "mariaa"},
        {"quote", R"(ana"b)", R"(ana\"b)"},
        {"backslash", R"(C:\tmp)", R"(C:\\tmp)"},
        {"controls", "a\nb\tc\r\b\f", R"(a\nb\tc\r\b\f)"},
        {"other control", std::string("x\x01y", 3), R"(x\u0001y)"},
        {"greek and emoji", "Ναι 😀", "Ναι 😀"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string escaped = platform::EscapeJsonString(row.text);
        EXPECT_EQ(escaped, row.escaped);
        // EscapeJsonString leaves out the surrounding quotes, so they are added here.
        EXPECT_EQ(nlohmann::json::parse("\"" + escaped + "\"").get<std::string>(), row.text);
    }
}

TEST(JsonTextTest, BrokenUtf8BecomesReplacementCharacters) {
    // In turn a sequence cut short, a byte UTF-8 never uses, an encoded surrogate and an overlong
    // form.
    for (const std::string& bad :
         {std::string("a\xC3"), std::string("\xFF"), std::string("\xED\xA0\x80"), std::string("\xC0\xAF")}) {
        const std::string escaped = platform::EscapeJsonString(bad);
        const auto parsed = nlohmann::json::parse("\"" + escaped + "\"", nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << escaped;
        // These three bytes are U+FFFD, the replacement character, in UTF-8.
        EXPECT_NE(escaped.find("\xEF\xBF\xBD"), std::string::npos);
    }
}

TEST(JsonTextTest, RecognisesJsonNumbers) {
    for (const char* number : {"0", "-2", "3.5", "1e3", "-0.25E-2", "4711"}) {
        EXPECT_TRUE(platform::IsJsonNumber(number)) << number;
    }
    // JSON is stricter than many number parsers: no plus sign, leading zero, bare point or blank.
    for (const char* other : {"", "-", "01", "+1", "1.", ".5", "1e", "0x1F", "12a", " 1", "NaN", "AB12"}) {
        EXPECT_FALSE(platform::IsJsonNumber(other)) << other;
    }
}
