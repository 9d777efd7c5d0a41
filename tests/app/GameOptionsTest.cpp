// The command line of larkmoor.

#include "app/larkmoor/GameOptions.h"

#include <gtest/gtest.h>

namespace {

using larkmoorapp::ParseGameOptions;

// Calls the command line parser directly with lists of words and checks what comes back.
// ParseGameOptions yields either filled options or an empty result with a reason in `error`, so
// the tests cover the empty list, one long valid list and a table of lists to refuse. Each parse
// gets an error string of its own, and nothing is shared between the tests.
TEST(GameOptions, DefaultsStartTheWindowWithTheStartScene) {
    std::string error;
    auto options = ParseGameOptions({}, error);
    // The checks below dereference the result, so an empty one has to end the test here.
    ASSERT_TRUE(options);
    EXPECT_EQ(options->scene, "UIScene");
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->width, 1280);
    EXPECT_EQ(options->height, 800);
    // A negative number stands for "no time given". The command line cannot produce it, because
    // "-1" is among the refused values below.
    EXPECT_LT(options->afterSeconds, 0);
    EXPECT_FALSE(options->verbose);
}

// `--script` is left out of this list on purpose: together with `--screenshot` it is refused as
// two modes.
TEST(GameOptions, EveryOptionIsRead) {
    std::string error;
    auto options = ParseGameOptions({"--data",
                                     "d",
                                     "--settings",
                                     "s.json",
                                     "--headless",
                                     "--screenshot",
                                     "o.png",
                                     "--after-seconds",
                                     "1.5",
                                     "--scene",
                                     "StoryScene",
                                     "--assets",
                                     "a",
                                     "--size",
                                     "1024x768",
                                     "--stop-on-failure",
                                     "--verbose",
                                     "--connect-to",
                                     "127.0.0.1:8443:127.0.0.1:40001",
                                     "--connect-to",
                                     "127.0.0.1:8080:127.0.0.1:40002"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->dataDir, "d");
    EXPECT_EQ(options->settingsFile, "s.json");
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->screenshot, "o.png");
    EXPECT_DOUBLE_EQ(options->afterSeconds, 1.5);
    EXPECT_EQ(options->scene, "StoryScene");
    EXPECT_EQ(options->assetsDir, "a");
    EXPECT_EQ(options->width, 1024);
    EXPECT_EQ(options->height, 768);
    EXPECT_TRUE(options->stopOnFailure);
    EXPECT_TRUE(options->verbose);
    // `--connect-to` may be repeated, and the entries keep their order. Each value splits at its
    // colons into four parts: "8443" is the second part of the first entry, "40002" the fourth
    // part of the second. The size is asserted first because the next lines index the list.
    ASSERT_EQ(options->connectTo.size(), 2u);
    EXPECT_EQ(options->connectTo[0].port, "8443");
    EXPECT_EQ(options->connectTo[1].toPort, "40002");
}

TEST(GameOptions, BadCommandLinesAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--script"},                           // no value
        {"--after-seconds", "soon"},            // not a number
        {"--after-seconds", "-1"},              // negative
        {"--after-seconds", "1e9"},             // too long
        {"--size", "1280"},                     // no height
        {"--size", "10x10"},                    // too small
        {"--size", "1280x800x2"},               // not two numbers
        {"--fly"},                              // unknown
        {"--script", "a", "--screenshot", "b"}, // two modes
        {"--connect-to", "127.0.0.1:8443"},     // not four parts
    };
    for (const auto& args : bad) {
        // A fresh string for each row, so a reason left by the row before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(ParseGameOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

} // namespace
