/*
 * Plays a line-based test script against an engine and counts what fails. Run reads the text line
 * by line, SplitFirstWord separates the command from its arguments, and RunLine sends it to a
 * handler that returns true or fills in a failure text. Handlers look objects up through
 * FindObject or FindText, and all passing of time goes through Frame, so an installed frame hook
 * sees every step. From construction on, a log listener collects messages in a store guarded by a
 * mutex, which expect-log and wait-until-log search.
 */
#include "app/larkmoor/ScriptRunner.h"

#include "platform/Log.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

namespace larkmoorapp {
namespace {

// The result is a view into the caller's text and lives no longer than that text. A trailing '\r'
// goes too, since getline leaves one on each line of a script with Windows line ends.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The number must fill the whole trimmed text. Callers have to check the result before using
// `value`: "12x" stores 12 and still returns false.
bool ParseNumber(std::string_view text, double& value) {
    text = Trim(text);
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// As ParseNumber, but for whole numbers: "2.5" fails because parsing stops at the point, and a
// number too large for a long fails through `ec`.
bool ParseCount(std::string_view text, long& value) {
    text = Trim(text);
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// What the player reads on the object: an input field's text (its label only styles it and holds the hint), else
// its label.
const std::string* ShownText(const platform::GameObject& object) {
    // The pointer returned leads into the live component, so callers read it at once and never
    // keep it across a frame.
    if (object.inputField() != nullptr)
        return &object.inputField()->text();
    if (object.text() != nullptr)
        return &object.text()->text;
    return nullptr;
}

// The failure messages of wait, wait-until, frames and hold spell these limits out, so change both
// together.
constexpr double MAX_WAIT_SECONDS = 3600;
constexpr long MAX_FRAMES = 1000000;

} // namespace

// For `"Main Menu/Start" hello there` the word is Main Menu/Start and the rest is `hello there`.
// Only the first word loses its quotes; quotes in the rest stay part of it.
std::pair<std::string, std::string> SplitFirstWord(std::string_view text) {
    text = Trim(text);
    std::string word;
    std::size_t i = 0;
    if (!text.empty() && text.front() == '"') {
        std::size_t close = text.find('"', 1);
        // Without a closing quote the word runs to the end of the text. `i` then lies past the
        // end, which the check before the last substr turns into an empty rest.
        if (close == std::string_view::npos)
            close = text.size();
        word = std::string(text.substr(1, close - 1));
        i = close + 1;
    } else {
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        word = std::string(text.substr(0, i));
    }
    std::string_view rest = i < text.size() ? text.substr(i) : std::string_view{};
    return {word, std::string(Trim(rest))};
}

// Shared by the runner and its log listener. Lines are only ever added, so a search covers
// everything logged since the runner was built, across several calls of Run.
struct ScriptRunner::Logged {
    std::mutex mutex;
    std::vector<std::string> lines;
};

ScriptRunner::ScriptRunner(platform::Engine& engine) : engine_(engine), logged_(std::make_shared<Logged>()) {
    // A steady clock, so that setting the system time during a script neither shortens nor
    // stretches a wait.
    realSeconds = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    sleepFor = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
    // The listener holds its own shared_ptr and not `this`, so the store outlives the runner for
    // as long as the listener exists.
    listener_ = platform::AddLogListener([logged = logged_](const platform::LogLine& line) {
        std::lock_guard lock(logged->mutex);
        logged->lines.push_back(line.message);
    });
}

ScriptRunner::~ScriptRunner() {
    platform::RemoveLogListener(listener_);
}

ScriptResult ScriptRunner::Run(std::string_view scriptText, const std::string& scriptName, std::ostream& out) {
    ScriptResult result;
    std::istringstream in{std::string(scriptText)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string_view trimmed = Trim(line);
        // '#' starts a comment only as the first character after blanks; further along it belongs
        // to the arguments.
        if (trimmed.empty() || trimmed.front() == '#')
            continue;
        auto [command, rest] = SplitFirstWord(trimmed);
        ++result.lines;
        std::string failure;
        if (!RunLine(command, rest, out, failure)) {
            ++result.failures;
            out << scriptName << ":" << number << ": " << trimmed << ": " << failure << "\n";
            // Flushed at once, so the failure can be read while a later command is still waiting.
            out.flush();
            if (stopAtFirstFailure) {
                out << scriptName << ": stopped at the first failure\n";
                out.flush();
                break;
            }
        }
    }
    return result;
}

// Returns true when the command passed; otherwise `failure` says why, and Run puts the script
// name, line number and command in front of it.
bool ScriptRunner::RunLine(const std::string& command, const std::string& rest, std::ostream& out,
                           std::string& failure) {
    if (command == "tap")
        return Tap(rest, failure);
    if (command == "tap-on-screen")
        return TapOnScreen(rest, failure);
    if (command == "hold")
        return Hold(rest, failure);
    if (command == "print-text")
        return PrintText(rest, out, failure);
    if (command == "wait-until-shown" || command == "wait-until-hidden" || command == "wait-until-text" ||
        command == "wait-until-log" || command == "wait-until-file")
        return WaitUntil(command, rest, failure);
    if (command == "type")
        return TypeInto(rest, failure);
    if (command == "wait") {
        double seconds = 0;
        if (!ParseNumber(rest, seconds) || seconds < 0 || seconds > MAX_WAIT_SECONDS) {
            failure = "wants a number of seconds from 0 to 3600";
            return false;
        }
        WaitSeconds(seconds);
        return true;
    }
    if (command == "frames") {
        long count = 0;
        if (!ParseCount(rest, count) || count < 0 || count > MAX_FRAMES) {
            failure = "wants a whole number of frames from 0 to 1000000";
            return false;
        }
        // Counts frames, not time: how far the clock moves depends on frameSeconds and on the
        // frame hook.
        for (long i = 0; i < count; ++i)
            Frame();
        return true;
    }
    if (command == "expect-text")
        return ExpectText(rest, failure);
    if (command == "expect-shown")
        return ExpectShown(rest, true, failure);
    if (command == "expect-hidden")
        return ExpectShown(rest, false, failure);
    if (command == "expect-log")
        return ExpectLog(rest, failure);
    if (command == "screenshot") {
        if (rest.empty()) {
            failure = "wants a file name";
            return false;
        }
        if (!screenshot) {
            failure = "screenshots need the SDL back-end";
            return false;
        }
        if (!screenshot(rest)) {
            failure = "the screenshot could not be written";
            return false;
        }
        return true;
    }
    failure = "unknown command";
    return false;
}

// Presses and releases in one go, with no frame between. The object is addressed directly and no
// hit test is made here; tap-on-screen is the command that checks what lies on top.
bool ScriptRunner::Tap(const std::string& rest, std::string& failure) {
    auto [path, extra] = SplitFirstWord(rest);
    platform::GameObject* object = FindObject(path, failure);
    if (object == nullptr)
        return false;
    if (!engine_.PointerDown(*object) || !engine_.PointerUp(*object)) {
        failure = "'" + path + "' is not shown";
        return false;
    }
    return true;
}

bool ScriptRunner::TapOnScreen(const std::string& rest, std::string& failure) {
    auto [path, extra] = SplitFirstWord(rest);
    platform::GameObject* object = FindObject(path, failure);
    if (object == nullptr)
        return false;
    if (!object->activeInHierarchy()) {
        failure = "'" + path + "' is not shown";
        return false;
    }
    // A finger at the centre of the object as it is drawn: whatever is on top there takes the tap.
    const platform::Rect r = engine_.DrawnRect(*object);
    // The centre of the drawn rectangle: x 100 with width 40 gives 120.
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    platform::GameObject* hit = engine_.HitTest(x, y);
    // The object itself must be hit. If a child or an overlay is on top, the line fails and names
    // what the tap would have reached.
    if (hit != object) {
        failure = "a tap on '" + path + "' reaches " + (hit != nullptr ? "'" + hit->Path() + "'" : "nothing");
        return false;
    }
    engine_.PointerDown(*hit);
    // Hit-tested again because the press may have changed what lies under the finger, or left
    // nothing there.
    engine_.PointerUp(engine_.HitTest(x, y));
    return true;
}

// Everything after the path is the text to type, inner blanks and quotes included.
bool ScriptRunner::TypeInto(const std::string& rest, std::string& failure) {
    auto [path, text] = SplitFirstWord(rest);
    platform::GameObject* object = FindObject(path, failure);
    if (object == nullptr)
        return false;
    if (object->inputField() == nullptr) {
        failure = "'" + path + "' has no input field";
        return false;
    }
    if (!engine_.TypeText(*object, text)) {
        failure = "'" + path + "' is not shown";
        return false;
    }
    return true;
}

// Unlike Tap, frames run between press and release. The count is checked before the object is
// looked up, so a line with both wrong reports the count.
bool ScriptRunner::Hold(const std::string& rest, std::string& failure) {
    auto [path, count] = SplitFirstWord(rest);
    long frames = 0;
    if (!ParseCount(count, frames) || frames < 1 || frames > MAX_FRAMES) {
        failure = "wants an object and a whole number of frames from 1 to 1000000";
        return false;
    }
    platform::GameObject* object = FindObject(path, failure);
    if (object == nullptr)
        return false;
    if (!engine_.PointerDown(*object)) {
        failure = "'" + path + "' is not shown";
        return false;
    }
    for (long i = 0; i < frames; ++i)
        Frame();
    // The finger lifts where it stayed. The frames may have hidden the object (a dialogue that closed), so the release
    // reaches nobody, or removed it (a scene change), which ends the press in the engine.
    if (platform::GameObject* pressed = engine_.pressedObject())
        engine_.PointerUp(*pressed);
    return true;
}

// Does not check whether the object is shown; it fails only when there is no such object or it has
// no text.
bool ScriptRunner::PrintText(const std::string& rest, std::ostream& out, std::string& failure) {
    auto [path, extra] = SplitFirstWord(rest);
    const std::string* shown = FindText(path, failure);
    if (shown == nullptr)
        return false;
    out << path << ": " << *shown << "\n";
    out.flush();
    return true;
}

// Steps frames until the condition holds, checking it before every frame. The virtual clock never runs ahead of
// real time here: a peer's message takes real time to come, and the game's own timers must not run out meanwhile.
bool ScriptRunner::WaitUntil(const std::string& command, const std::string& rest, std::string& failure) {
    // `wait-until-text 5 "Menu/Title" Hello` splits into the limit 5, the path Menu/Title and the
    // wanted text Hello.
    const auto split = SplitFirstWord(rest);
    const std::string limitText = split.first;
    const std::string what = split.second;
    double limit = 0;
    if (!ParseNumber(limitText, limit) || limit < 0 || limit > MAX_WAIT_SECONDS) {
        failure = "wants a number of real seconds from 0 to 3600 first";
        return false;
    }
    if (what.empty()) {
        failure = command == "wait-until-log"    ? "wants a text"
                  : command == "wait-until-file" ? "wants a file name"
                                                 : "wants an object";
        return false;
    }
    // Used by the object conditions only. The log and file conditions take all of `what`, blanks
    // and quotes included.
    const auto target = SplitFirstWord(what);
    const std::string path = target.first;
    const std::string wanted = target.second; // as expect-text: the rest of the line, maybe empty
    std::string lastSeen;
    // Each check also notes in `lastSeen` what it found, so a timeout can report the last state,
    // as in "it is hidden after 5 s".
    auto holds = [&]() {
        if (command == "wait-until-log") {
            lastSeen = "no log line contains it";
            return LoggedContains(what);
        }
        if (command == "wait-until-file") {
            lastSeen = "there is no file '" + what + "'";
            // With an error code, exists does not throw on a file system error; the file then
            // counts as not there yet.
            std::error_code error;
            return std::filesystem::exists(what, error);
        }
        if (command == "wait-until-shown" || command == "wait-until-hidden") {
            platform::GameObject* object = FindObject(path, lastSeen);
            // A missing object does not count as hidden: wait-until-hidden goes on waiting until
            // the object exists and is inactive.
            if (object == nullptr)
                return false;
            const bool shown = object->activeInHierarchy();
            lastSeen = shown ? "it is shown" : "it is hidden";
            return shown == (command == "wait-until-shown");
        }
        const std::string* text = FindText(path, lastSeen);
        if (text == nullptr)
            return false;
        lastSeen = "the text is \"" + *text + "\"";
        return *text == wanted;
    };
    const double realStart = realSeconds();
    const std::int64_t virtualStart = engine_.clock().ticks;
    // The condition is tested before the limit, so a limit of 0 makes exactly one check and runs
    // no frame.
    while (!holds()) {
        const double realElapsed = realSeconds() - realStart;
        if (realElapsed >= limit) {
            failure = lastSeen + " after " + limitText + " s";
            return false;
        }
        const double virtualElapsed = static_cast<double>(engine_.clock().ticks - virtualStart) / 1e6;
        // With 0.5 s gone on the engine's clock and 0.2 s in reality, this sleeps 0.3 s. When real
        // time is ahead, the next frame runs at once.
        if (virtualElapsed > realElapsed)
            sleepFor(virtualElapsed - realElapsed);
        Frame();
    }
    return true;
}

// The comparison is exact, and a line with only a path expects an empty text. Blanks at the ends
// of the wanted text are trimmed away, so a shown text that has them cannot match.
bool ScriptRunner::ExpectText(const std::string& rest, std::string& failure) {
    auto [path, wanted] = SplitFirstWord(rest);
    const std::string* shown = FindText(path, failure);
    if (shown == nullptr)
        return false;
    if (*shown != wanted) {
        failure = "the text is \"" + *shown + "\"";
        return false;
    }
    return true;
}

// A missing object fails both expect-shown and expect-hidden.
bool ScriptRunner::ExpectShown(const std::string& rest, bool shown, std::string& failure) {
    auto [path, extra] = SplitFirstWord(rest);
    platform::GameObject* object = FindObject(path, failure);
    if (object == nullptr)
        return false;
    if (object->activeInHierarchy() != shown) {
        failure = shown ? "it is hidden" : "it is shown";
        return false;
    }
    return true;
}

// Takes the whole rest of the line as one piece to be found inside a logged message; it looks once
// and does not wait.
bool ScriptRunner::ExpectLog(const std::string& rest, std::string& failure) {
    if (rest.empty()) {
        failure = "wants a text";
        return false;
    }
    if (LoggedContains(rest))
        return true;
    failure = "no log line contains it";
    return false;
}

// `failure` is written only when nothing is found, which lets WaitUntil pass its `lastSeen` here.
platform::GameObject* ScriptRunner::FindObject(const std::string& path, std::string& failure) {
    platform::GameObject* object = engine_.Find(path);
    if (object == nullptr)
        failure = "no object '" + path + "'";
    return object;
}

const std::string* ScriptRunner::FindText(const std::string& path, std::string& failure) {
    platform::GameObject* object = FindObject(path, failure);
    if (object == nullptr)
        return nullptr;
    const std::string* shown = ShownText(*object);
    if (shown == nullptr)
        failure = "'" + path + "' has no text";
    return shown;
}

// Holds the lock for the whole search, so a thread that logs meanwhile waits in the listener until
// it is done.
bool ScriptRunner::LoggedContains(const std::string& text) {
    std::lock_guard lock(logged_->mutex);
    for (const std::string& line : logged_->lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

// A frame hook replaces the engine's step, so it has to step the engine itself for the clock to
// move.
void ScriptRunner::Frame() {
    if (frame)
        frame(frameSeconds);
    else
        engine_.Step(frameSeconds);
}

// Waits on the engine's clock without sleeping. The end is fixed once, and the wait may overshoot
// by part of a frame: if each frame adds 0.02 s, waiting 0.05 s takes three frames and ends at
// 0.06 s.
void ScriptRunner::WaitSeconds(double seconds) {
    const std::int64_t end = engine_.clock().ticks + platform::SecondsToTicks(seconds);
    while (engine_.clock().ticks < end) {
        const std::int64_t before = engine_.clock().ticks;
        Frame();
        if (engine_.clock().ticks <= before)
            return; // a frame hook that does not advance the clock would never end the wait
    }
}

} // namespace larkmoorapp
