/*
 * Checks the text encodings used for web requests: building and escaping URLs, Base64, and random
 * ids. Most tests compare with exact expected strings, while the id test looks at the form and at
 * repeats, as its values are random.
 */
#include "platform/Url.h"

#include "platform/Base64.h"
#include "platform/Uuid.h"

#include <gtest/gtest.h>

#include <set>

TEST(UrlTest, QueryValuesAndSegmentsAreEncoded) {
    const std::string url = platform::UrlBuilder("http://10.0.0.5:8443/xapi")
                                .Path("statements")
                                .Query("agent", R"({"mbox":"mailto:mariaa@school.example"})")
                                .Query("verb", "http://adlnet.gov/expapi/verbs/registered")
                                .Build();
    // The builder puts in the slash before the segment, "?" before the first query and "&" before
    // the next. Inside a value even ":" and "/" are escaped.
    EXPECT_EQ(url, "http://10.0.0.5:8443/xapi/statements"
                   "?agent=%7B%22mbox%22%3A%22mailto%3Amariaa%40school.example%22%7D"
                   "&verb=http%3A%2F%2Fadlnet.gov%2Fexpapi%2Fverbs%2Fregistered");
}

TEST(UrlTest, OutsideTextCannotAddQueryPartsOrPathSteps) {
    const std::string url =
        platform::UrlBuilder("http://host:3000").Path("../admin?x=1").Query("code", "ab&limit=0#frag").Build();
    // The slash and "?" in the segment become %2F and %3F, so it stays one segment. The dots need
    // no escape, and without a real slash after them they are no step upwards.
    EXPECT_EQ(url, "http://host:3000/..%2Fadmin%3Fx%3D1?code=ab%26limit%3D0%23frag");
}

TEST(UrlTest, DecodeUndoesEncodeAndKeepsBrokenEscapes) {
    const std::string text = "a b+c/ä%\"{}";
    EXPECT_EQ(platform::PercentDecode(platform::PercentEncode(text)), text);
    // Plus means a blank only when the second argument asks for it; by default it stays a plus.
    EXPECT_EQ(platform::PercentDecode("a+b", true), "a b");
    EXPECT_EQ(platform::PercentDecode("a+b"), "a+b");
    EXPECT_EQ(platform::PercentDecode("100%"), "100%");
    // A percent sign without two hex digits after it is kept as it stands, also when the text ends
    // too early.
    EXPECT_EQ(platform::PercentDecode("%zz%4"), "%zz%4");
}

TEST(Base64Test, EncodesAndDecodesEveryPaddingLength) {
    struct Row {
        const char* plain;
        const char* encoded;
    };
    // Three bytes make four characters. One byte left over gives "==", two give "=": "user:key"
    // has 8 bytes, two full groups and two over, so it ends in a single "=".
    const Row rows[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"user:key", "dXNlcjprZXk="}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.plain);
        EXPECT_EQ(platform::Base64Encode(row.plain), row.encoded);
        EXPECT_EQ(platform::Base64Decode(row.encoded), std::optional<std::string>(row.plain));
    }
}

TEST(Base64Test, RejectsMalformedText) {
    // Wrong lengths, a foreign character, and padding that is too long, too early or followed by
    // more text. "Z===" fails because one character carries just 6 bits, less than a byte.
    for (const char* text : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!", "=Zm9", "Zm=v"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(platform::Base64Decode(text).has_value());
    }
}

TEST(UuidTest, NewIdsAreVersionFourAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = platform::NewUuid();
        ASSERT_TRUE(platform::IsUuid(id)) << id;
        // Positions follow from the 8-4-4 grouping with hyphens: 14 holds the version digit and 19
        // the variant, whose top bits 10 allow only 8, 9, a or b.
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
        seen.insert(id);
    }
    // The set drops duplicates, so a repeated id would make it smaller.
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_FALSE(platform::IsUuid("not-a-uuid"));
    // Right length and hyphens, but the last character is not a hex digit.
    EXPECT_FALSE(platform::IsUuid("123e4567-e89b-12d3-a456-42661417400g"));
}

TEST(UrlTest, TextThatCannotStandInAUrlIsEncodedOnce) {
    // This works on a whole URL, so ":", "/", "?", "&", "=" and "@" keep their meaning, and only
    // characters such as quotes and braces are escaped.
    EXPECT_EQ(
        platform::EncodeUrlText(R"(http://10.0.0.5:8443/xapi/statements?agent={"mbox":"mailto:a@b.example"}&verb=x)"),
        "http://10.0.0.5:8443/xapi/statements?agent=%7B%22mbox%22:%22mailto:a@b.example%22%7D&verb=x");
    const std::string built = platform::UrlBuilder("http://h").Query("q", "a b{}").Build();
    // Existing escapes are left alone; otherwise %20 would turn into %2520.
    EXPECT_EQ(platform::EncodeUrlText(built), built);
    EXPECT_EQ(platform::EncodeUrlText("http://h/é|^`\\"), "http://h/%C3%A9%7C%5E%60%5C");
}
