/*
 * Builds the game engine from the parsed options and drives it in one of four modes, turning the
 * outcome into an exit status. RunGame installs the story runtime and the connection redirects,
 * has MakeEngine prepare the folders and settings, then hands the engine to one Run function.
 * Script and screenshot runs advance a virtual clock in fixed steps, while the headless loop
 * follows the wall clock and the window leaves pacing to its frontend. After a run, DrainNetwork
 * keeps stepping the engine so that late requests can finish.
 */
#include "app/larkmoor/GameApp.h"

#include "app/larkmoor/ScriptRunner.h"
#include "platform/ConnectTo.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/ink/InkStoryRuntime.h"
#include "platform/sdl/Frontend.h"
#include "profile/BuildSettings.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/utsname.h>
#include <thread>

namespace larkmoorapp {
namespace {

constexpr std::string_view SETTING_DEVICE_MODEL = "deviceModel";
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr double DEFAULT_SCREENSHOT_SECONDS = 2.0;

// Written by the signal handler and polled by RunHeadless once per frame; it is atomic because a
// handler may interrupt the loop at any point.
std::atomic<bool> stopRequested{false};
// Starts with the time of static initialisation, so the first-frame measurement has a base even
// before NoteProcessStart replaces it.
std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

void OnStopSignal(int) {
    stopRequested.store(true);
}

// An unreadable or empty file gives an empty string, which MachineDeviceModel takes as "try the
// next source".
std::string FirstLineOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line))
        return {};
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

std::string DefaultAssetsDir() {
    // A variable that is set but empty counts as unset, so the folder of the source tree compiled
    // into the program is used.
    if (const char* fromEnv = std::getenv("LARKMOOR_ASSETS"); fromEnv != nullptr && *fromEnv != '\0')
        return fromEnv;
    return std::string(LARKMOOR_SOURCE_DIR) + "/assets";
}

// Lets replies of the network reach the frame they would reach in real time: while requests are in flight the
// virtual clock waits a little for them (bounded, so a hanging request only slows the run down).
void StepWithNetwork(platform::Engine& engine, double seconds) {
    using clock = std::chrono::steady_clock;
    // The bound applies to each frame: with a request that hangs, one virtual second of 60 frames
    // takes about 3 seconds of real time instead of stopping the run.
    const auto deadline = clock::now() + std::chrono::milliseconds(50);
    while (platform::HttpClient::Shared().InFlight() > 0 && clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.Step(seconds);
}

// Statement posts still on their way when a run ends get up to ten seconds to arrive.
void DrainNetwork(platform::Engine& engine) {
    using clock = std::chrono::steady_clock;
    // The limit is wall-clock time, tested between steps. Stepping inside the loop, rather than
    // just sleeping, moves the engine on by a frame each round, so the scene keeps running while
    // it drains.
    const auto deadline = clock::now() + std::chrono::seconds(10);
    while (platform::HttpClient::Shared().InFlight() > 0 && clock::now() < deadline)
        StepWithNetwork(engine, FRAME_SECONDS);
    engine.Step(FRAME_SECONDS); // hands the last replies to their callers
}

// Exit status: 0 when the script passed, 1 when it had failures, 2 when its file could not be
// read, 3 when the scene did not load.
int RunScript(platform::Engine& engine, const GameOptions& options) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
        std::cerr << "larkmoor: the script " << options.script << " could not be read\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();

    // May be null, and the script still runs then: frames skip Observe and the runner gets no
    // screenshot function.
    std::unique_ptr<platform::sdl::Frontend> frontend = platform::sdl::Frontend::CreateOffscreen(engine);
    ScriptRunner runner(engine);
    runner.frameSeconds = FRAME_SECONDS;
    runner.stopAtFirstFailure = options.stopOnFailure;
    // Captures engine and frontend by reference; both outlive the runner, since frontend is
    // declared before it.
    runner.frame = [&](double seconds) {
        StepWithNetwork(engine, seconds);
        if (frontend)
            frontend->Observe();
    };
    if (frontend)
        runner.screenshot = [&](const std::string& file) { return frontend->SaveScreenshot(file); };
    if (!engine.LoadSceneNow(options.scene)) {
        std::cerr << "larkmoor: the scene " << options.scene << " could not be loaded\n";
        return 3;
    }
    ScriptResult result = runner.Run(text.str(), options.script, std::cout);
    // The result is already fixed here, so replies that arrive while draining do not change the
    // counts printed below.
    DrainNetwork(engine);
    std::cout << options.script << ": " << result.lines << " lines, " << result.failures << " failed\n";
    std::cout.flush();
    return result.ok() ? 0 : 1;
}

int RunHeadless(platform::Engine& engine, const GameOptions& options) {
    using clock = std::chrono::steady_clock;
    if (!engine.LoadSceneNow(options.scene))
        return 3;
    // Installed once the scene is loaded. From then on a signal merely ends the loop, so
    // DrainNetwork below still runs instead of the process dying with posts under way.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // 1/60 s is cut to 16666 whole microseconds.
    const auto frame = std::chrono::microseconds(static_cast<long>(FRAME_SECONDS * 1e6));
    const auto start = clock::now();
    auto last = start;
    while (!engine.quitRequested() && !stopRequested.load()) {
        auto now = clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        // Caps the step after a stall: if the process was suspended for 2 seconds, the game
        // advances by 0.1 s rather than leaping the whole gap.
        engine.Step(std::min(elapsed, 0.1));
        // A negative afterSeconds means no time limit; 0 ends the loop after a single step.
        if (options.afterSeconds >= 0 && std::chrono::duration<double>(now - start).count() >= options.afterSeconds)
            break;
        // Counted from the start of the frame, so the time spent in Step is part of the 16.7 ms.
        // After a step of 20 ms the moment has passed and the next frame begins at once.
        std::this_thread::sleep_until(now + frame);
    }
    DrainNetwork(engine);
    platform::LogInfo("App: the headless game ended");
    return 0;
}

int RunScreenshot(platform::Engine& engine, const GameOptions& options) {
    std::unique_ptr<platform::sdl::Frontend> frontend = platform::sdl::Frontend::CreateOffscreen(engine);
    if (!frontend)
        return 3;
    if (!engine.LoadSceneNow(options.scene))
        return 3;
    const double seconds = options.afterSeconds >= 0 ? options.afterSeconds : DEFAULT_SCREENSHOT_SECONDS;
    // Engine time, not wall time: from a clock at zero, the default of 2 seconds takes about 120
    // frames, however long they need to compute.
    const std::int64_t end = platform::SecondsToTicks(seconds);
    bool first = true;
    // The test comes last so that one frame is stepped and observed even with --after-seconds 0.
    do {
        StepWithNetwork(engine, FRAME_SECONDS);
        frontend->Observe();
        if (first) {
            frontend->Draw();
            platform::LogInfo("App: first frame drawn after " +
                              std::to_string(static_cast<long>(std::chrono::duration<double, std::milli>(
                                                                   std::chrono::steady_clock::now() - processStart)
                                                                   .count())) +
                              " ms [" + engine.sceneName() + "]");
            first = false;
        }
    } while (engine.clock().ticks < end && !engine.quitRequested());
    // Saved before draining, because DrainNetwork steps the engine further and the picture would
    // show a later moment than the one asked for.
    bool written = frontend->SaveScreenshot(options.screenshot);
    DrainNetwork(engine);
    return written ? 0 : 3;
}

int RunWindow(platform::Engine& engine, const GameOptions& options) {
    std::unique_ptr<platform::sdl::Frontend> frontend =
        platform::sdl::Frontend::CreateWindow(engine, "Larkmoor", options.width, options.height);
    if (!frontend) {
        std::cerr << "larkmoor: no window could be opened (is there a display?). Try --headless, or\n"
                     "  larkmoor --screenshot out.png --after-seconds 2\n";
        return 3;
    }
    // Both fields are set before RunLoop, which does not return until the window's run is over.
    frontend->processStart = processStart;
    frontend->unpaced = options.unpaced;
    if (!engine.LoadSceneNow(options.scene))
        return 3;
    frontend->RunLoop(options.afterSeconds);
    DrainNetwork(engine);
    return 0;
}

} // namespace

void NoteProcessStart() {
    processStart = std::chrono::steady_clock::now();
}

// MakeEngine calls this after BuildSettings::Load; keep that order, since the setting is looked up
// first and overrides the hardware.
std::string MachineDeviceModel() {
    if (auto fromSettings = platform::Settings::Current().Find(SETTING_DEVICE_MODEL))
        return *fromSettings;
    for (const char* file : {"/sys/devices/virtual/dmi/id/product_name", "/proc/device-tree/model"}) {
        // The error_code overload reports trouble through its result instead of throwing, so an
        // inaccessible path just moves on to the next one.
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            std::string model = FirstLineOf(file);
            // The device-tree text ends in a NUL.
            while (!model.empty() && model.back() == '\0')
                model.pop_back();
            // A product name of "None" is treated like an empty one. With no usable name in either
            // file, the result comes from uname, for example "Linux x86_64".
            if (!model.empty() && model != "None")
                return model;
        }
    }
    utsname names{};
    if (uname(&names) == 0)
        return std::string(names.sysname) + " " + names.machine;
    return "Unknown";
}

std::unique_ptr<platform::Engine> MakeEngine(const GameOptions& options) {
    namespace fs = std::filesystem;
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    // The error code is not examined, because the directory test that follows decides: it accepts
    // a folder that already existed and catches each way of ending up without one.
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir, ec)) {
        platform::LogError("App: the data folder could not be made [" + dataDir + "]");
        return nullptr;
    }
    const fs::path settingsFile =
        options.settingsFile.empty() ? platform::Settings::DefaultFile(dataDir) : fs::path(options.settingsFile);
    BuildSettings::Load(settingsFile); // names what is missing; the game starts anyway

    platform::EngineOptions engineOptions;
    engineOptions.assetsPath = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
    engineOptions.persistentDataPath = dataDir;
    engineOptions.deviceModel = MachineDeviceModel();
    engineOptions.screenWidth = options.width;
    engineOptions.screenHeight = options.height;
    // Checked before the engine is made, so a wrong --assets folder is reported by its path rather
    // than as a scene that fails to load.
    if (!fs::is_directory(fs::path(engineOptions.assetsPath) / "scenes", ec)) {
        platform::LogError("App: no scenes in the assets folder [" + engineOptions.assetsPath + "]");
        return nullptr;
    }
    return std::make_unique<platform::Engine>(std::move(engineOptions));
}

// Returns 3 when no engine could be made; otherwise the status of the chosen mode.
int RunGame(const GameOptions& options) {
    // The terminal stays readable; the diagnostics file and the listeners still get every line.
    platform::SetLogEchoLevel(options.verbose ? platform::LogLevel::Info : platform::LogLevel::Warning);
    platform::ink::InstallInkStoryRuntime();
    // Set before MakeEngine, so the redirects are in place by the time the engine exists.
    platform::SetConnectTo(options.connectTo);
    std::unique_ptr<platform::Engine> engine = MakeEngine(options);
    if (!engine)
        return 3;
    // The order of these tests is the precedence: --script wins over --headless, as does
    // --screenshot, and the window is what remains. ParseGameOptions already refuses a script
    // together with a screenshot.
    if (!options.script.empty())
        return RunScript(*engine, options);
    if (!options.screenshot.empty())
        return RunScreenshot(*engine, options);
    if (options.headless)
        return RunHeadless(*engine, options);
    return RunWindow(*engine, options);
}

} // namespace larkmoorapp
