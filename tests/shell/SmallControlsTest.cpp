/*
 * Covers two scene components and one platform check. The fixture cases load a tiny JSON scene,
 * send it a key press or a tap, and read back what the engine recorded. The last case calls the
 * link check directly, without an engine.
 */
#include "platform/Engine.h"
#include "platform/SystemBrowser.h"
#include "tests/support/EngineTest.h"

namespace {

using SmallControlsTest = EngineTest;

TEST_F(SmallControlsTest, EscapeQuitsAndOtherKeysDoNot) {
    ASSERT_TRUE(LoadSceneText(R"({"objects": [{"path": "Quit"}],
        "components": [{"object": "Quit", "type": "QuitGameOnKeypress"}]})"));
    // One frame runs before the first key, so the component is already live when input arrives.
    // Space goes first: were any key enough to quit, the false check would catch it.
    Step();
    engine().KeyDown(platform::Key::Space);
    Step();
    EXPECT_FALSE(engine().quitRequested());
    engine().KeyDown(platform::Key::Escape);
    Step();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(SmallControlsTest, LinkButtonHandsOnlyWebLinksToTheSystem) {
    struct Row {
        const char* url;
        bool opened;
    };
    const Row rows[] = {
        {"https://example.org/larkmoor", true},
        {"HTTP://example.org/", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://example.org/a b", false},
        {"https://", false},
        {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        std::vector<std::string> opened;
        // The hook holds a reference to this row's own vector, so each row must install a new one
        // before its tap.
        engine().openUrlHook = [&opened](const std::string& url) { opened.push_back(url); };
        // The address is pasted into the JSON unescaped, so a row must not contain quotes or
        // backslashes.
        const std::string scene = std::string(R"({"objects": [{"path": "Link", "button": {}}],
            "components": [{"object": "Link", "type": "OpenLinkOnClick", "fields": {"linkUrl": ")") +
                                  row.url + R"("}}],
            "bindings": [{"object": "Link", "event": "click", "target": "Link", "component": "OpenLinkOnClick",
                          "operation": "OpenLink"}]})";
        ASSERT_TRUE(LoadSceneText(scene));
        if (!row.opened)
            ExpectErrorLine("only http and https links are opened");
        Tap("Link");
        // Comparing whole vectors proves that an accepted link is handed over exactly once and
        // with its spelling kept, as with the upper-case HTTP row.
        EXPECT_EQ(opened, row.opened ? std::vector<std::string>{row.url} : std::vector<std::string>{});
    }
}

TEST(SystemBrowserTest, RefusesWhatIsNotAWebLink) {
    EXPECT_TRUE(platform::IsWebLink("https://example.org/?q=a&b=c"));
    // A line break after a good prefix must still be refused, so checking the scheme alone is not
    // enough.
    EXPECT_FALSE(platform::IsWebLink("https://example.org/\n; rm -rf /"));
    EXPECT_FALSE(platform::IsWebLink("ftp://example.org/"));
    EXPECT_FALSE(platform::IsWebLink("-https://example.org/"));
}

} // namespace
