#pragma once
// Plays a test script on an engine: taps, typing, waits on the engine's clock and expectations about what the player
// sees and what was logged. Every failed line is reported with its line number; the run goes on to the end. The
// wait-until commands step frames until something holds, paced to real time and bounded in real seconds, so that a
// script can wait for a peer process over real sockets.

#include "platform/Engine.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace larkmoorapp {

struct ScriptResult {
    int lines = 0;    // commands run (blank lines and comments not counted)
    int failures = 0; // failed commands and expectations
    bool ok() const { return failures == 0; }
};

class ScriptRunner {
public:
    // Writes the current frame to a PNG file; returns false (after logging) when it could not.
    using ScreenshotHook = std::function<bool(const std::string& file)>;
    // Runs one frame of the given length; the default steps the engine. The app also lets the network catch up.
    using FrameHook = std::function<void(double seconds)>;
    // Real time in seconds from any fixed start, and a pause of real time; tests replace both with a fake clock.
    using RealClock = std::function<double()>;
    using RealSleep = std::function<void(double seconds)>;

    explicit ScriptRunner(platform::Engine& engine);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    double frameSeconds = 1.0 / 60.0;
    bool stopAtFirstFailure = false; // the lines after a failed one are not run
    ScreenshotHook screenshot;
    FrameHook frame;
    RealClock realSeconds;
    RealSleep sleepFor;

    // `scriptName` labels the failure lines ("name:line: ...").
    ScriptResult Run(std::string_view scriptText, const std::string& scriptName, std::ostream& out);

private:
    bool RunLine(const std::string& command, const std::string& rest, std::ostream& out, std::string& failure);
    bool ExpectText(const std::string& rest, std::string& failure);
    bool ExpectShown(const std::string& rest, bool shown, std::string& failure);
    bool ExpectLog(const std::string& rest, std::string& failure);
    bool Tap(const std::string& rest, std::string& failure);
    bool TapOnScreen(const std::string& rest, std::string& failure);
    bool TypeInto(const std::string& rest, std::string& failure);
    bool Hold(const std::string& rest, std::string& failure);
    bool PrintText(const std::string& rest, std::ostream& out, std::string& failure);
    bool WaitUntil(const std::string& command, const std::string& rest, std::string& failure);
    bool LoggedContains(const std::string& text);
    // The object at `path`, or null with the failure said.
    platform::GameObject* FindObject(const std::string& path, std::string& failure);
    // The text the object at `path` shows, or null with the failure said.
    const std::string* FindText(const std::string& path, std::string& failure);
    void Frame();
    void WaitSeconds(double seconds);

    platform::Engine& engine_;
    int listener_ = 0;
    struct Logged;
    std::shared_ptr<Logged> logged_; // lines may come from any thread
};

// Splits off the first word; a word in double quotes may hold blanks. The rest loses its leading blanks.
std::pair<std::string, std::string> SplitFirstWord(std::string_view text);

} // namespace larkmoorapp
