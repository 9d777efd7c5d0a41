/*
 * Turns the command line of the game into a GameOptions value, and holds the usage text and the
 * rule for the default data folder. ParseGameOptions walks the arguments once, left to right, and
 * stops at the first one it cannot accept, leaving a message in `error` and returning nothing.
 * Numbers and sizes go through strict helpers that demand the whole text be used up. Conflicts
 * between options are checked after the walk, so the order in which they were given does not
 * matter.
 */
#include "app/larkmoor/GameOptions.h"

#include <charconv>
#include <cstdlib>

namespace larkmoorapp {
namespace {

// Accepts 0 to 3600 inclusive. `value` may be overwritten even when the result is false, so
// callers must not use it then.
bool ParseSeconds(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // ptr == end rejects trailing text such as "5s", where from_chars stops after the 5. The range
    // test also turns away "inf" and "nan", which from_chars can parse; a NaN fails both
    // comparisons.
    return !text.empty() && ec == std::errc() && ptr == end && value >= 0 && value <= 3600;
}

// Splits at the first 'x': "1280x800" gives 1280 and 800. Each side must be a complete number from
// 64 to 8192, so "1280x", "1280x800x2" and "1280 x 800" are all refused.
bool ParseSize(const std::string& text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    const char* begin = text.data();
    const char* mid = begin + x;
    const char* end = begin + text.size();
    // from_chars reads only up to `mid`, so the width never runs into the separator; p1 == mid
    // then proves that nothing was left over before it.
    auto [p1, e1] = std::from_chars(begin, mid, width);
    auto [p2, e2] = std::from_chars(mid + 1, end, height);
    return e1 == std::errc() && p1 == mid && e2 == std::errc() && p2 == end && width >= 64 && height >= 64 &&
           width <= 8192 && height <= 8192;
}

} // namespace

// `error` is written only on failure, and the options gathered so far are dropped with the empty
// result. An option given twice keeps its last value, except --connect-to, which collects them.
std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error) {
    GameOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the argument after the current one and advances `i`, so the loop does not read it
        // again as an option. The next argument is taken whatever it looks like: "--script
        // --headless" names a script called "--headless".
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        // Holds values that need parsing before they are stored; it is made afresh for each
        // argument.
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--unpaced") {
            options.unpaced = true;
        } else if (arg == "--stop-on-failure") {
            options.stopOnFailure = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--script") {
            if (!value(options.script))
                return std::nullopt;
        } else if (arg == "--data") {
            if (!value(options.dataDir))
                return std::nullopt;
        } else if (arg == "--settings") {
            if (!value(options.settingsFile))
                return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot))
                return std::nullopt;
        } else if (arg == "--scene") {
            if (!value(options.scene))
                return std::nullopt;
        } else if (arg == "--assets") {
            if (!value(options.assetsDir))
                return std::nullopt;
        } else if (arg == "--after-seconds") {
            if (!value(text))
                return std::nullopt;
            // Parsed straight into the options; the message quotes the text as it was typed.
            if (!ParseSeconds(text, options.afterSeconds)) {
                error = "--after-seconds wants a number of seconds from 0 to 3600, not '" + text + "'";
                return std::nullopt;
            }
        } else if (arg == "--connect-to") {
            if (!value(text))
                return std::nullopt;
            // Parsed at once, so a malformed redirect is refused here and not when the first
            // connection is made.
            std::optional<platform::ConnectTo> redirect = platform::ParseConnectTo(text);
            if (!redirect) {
                error = "--connect-to wants HOST:PORT:TO_HOST:TO_PORT, not '" + text + "'";
                return std::nullopt;
            }
            options.connectTo.push_back(std::move(*redirect));
        } else if (arg == "--size") {
            if (!value(text))
                return std::nullopt;
            // A bad height can leave the new width in the options, which does no harm because they
            // are discarded on this path.
            if (!ParseSize(text, options.width, options.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels (64 to 8192), not '" + text + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Each of the two picks a whole run mode, and RunGame would follow only the script, so the
    // pair is refused instead of ignoring one.
    if (!options.script.empty() && !options.screenshot.empty()) {
        error = "--script and --screenshot do not go together (a script takes screenshots with its own lines)";
        return std::nullopt;
    }
    // Also covers --scene given with an empty value, so the options returned from here name a
    // scene in every case.
    if (options.scene.empty())
        options.scene = "UIScene";
    return options;
}

// The defaults are repeated here as plain text and must be kept in step with the code: the 2
// seconds with DEFAULT_SCREENSHOT_SECONDS in GameApp.cpp, UIScene with ParseGameOptions, and the
// data folder with DefaultDataDir.
std::string GameUsage() {
    return "Usage: larkmoor [options]\n"
           "\n"
           "Starts the game in a window. Options:\n"
           "  --data DIR           persistent data folder (preferences, outbox, debug.log);\n"
           "                       default ~/.local/share/larkmoor\n"
           "  --settings FILE      settings of the build; default settings.json in the data folder\n"
           "  --headless           no window: runs the game loop in real time until it quits\n"
           "                       (or for --after-seconds)\n"
           "  --script FILE        plays a script on the headless engine and checks it; exits 1\n"
           "                       when an expectation failed. Lines: tap PATH, type PATH TEXT,\n"
           "                       wait SECONDS, frames N, expect-text PATH TEXT, expect-shown PATH,\n"
           "                       expect-hidden PATH, expect-log TEXT, screenshot FILE, hold PATH\n"
           "                       FRAMES, print-text PATH, wait-until-shown/-hidden SECONDS PATH,\n"
           "                       wait-until-text SECONDS PATH TEXT, wait-until-log SECONDS TEXT\n"
           "                       (# comments)\n"
           "  --stop-on-failure    a script ends at its first failed line (still exit status 1)\n"
           "  --screenshot FILE    renders off screen and writes the frame as PNG after --after-seconds\n"
           "  --after-seconds S    how long to run before the screenshot (default 2) or before quitting\n"
           "  --scene NAME         the scene to start with (default UIScene)\n"
           "  --assets DIR         the assets folder (default the one the game was built from)\n"
           "  --size WxH           window size in pixels (default 1280x800)\n"
           "  --connect-to HOST:PORT:TO_HOST:TO_PORT\n"
           "                       connects to TO_HOST:TO_PORT whenever a URL names HOST:PORT (the\n"
           "                       URL and Host header stay); repeatable. Points the fixed ports of\n"
           "                       the store, modules and rooms at a server on other ports\n"
           "  --unpaced            the window draws as fast as it can (to measure frames per second)\n"
           "  --verbose            the terminal shows every log line; by default only warnings and\n"
           "                       errors (debug.log in the data folder keeps every line either way)\n"
           "  --help, --version\n";
}

// MakeEngine uses this when --data was not given. It only works out the path; creating the folder
// is left to the caller.
std::string DefaultDataDir() {
    // Only an absolute path counts; a relative or empty value is passed over.
    // XDG_DATA_HOME=/srv/data gives /srv/data/larkmoor, ahead of the HOME folder that the usage
    // text names.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
        return std::string(xdg) + "/larkmoor";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
        return std::string(home) + "/.local/share/larkmoor";
    // With neither variable usable the path is relative, so the data lands in whatever directory
    // the program was started from.
    return "larkmoor-data";
}

} // namespace larkmoorapp
