/*
 * Builds a new engine for each test, drives it frame by frame and judges the log when the test
 * ends. SetUp prepares the data folder, then the log listener, then the engine; TearDown undoes
 * this with the engine first, so that the listener hears its last lines. Input and readers go
 * through Object, which turns a missing path into a test failure and a placeholder. The recorded
 * lines are shared with whatever thread logs, so they are touched only under the mutex.
 */
#include "tests/support/EngineTest.h"

#include "platform/WallClock.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

std::string EngineTest::SourceDir() {
    // A variable that is set but empty counts as unset, and the path compiled in is used.
    if (const char* fromEnv = std::getenv("LARKMOOR_SOURCE_DIR"); fromEnv != nullptr && *fromEnv != '\0')
        return fromEnv;
    return LARKMOOR_SOURCE_DIR;
}

// Reads dataDir_, so it must run after SetUp has chosen the folder. An override that calls this
// base gets the finished defaults to adjust.
platform::EngineOptions EngineTest::Options() {
    platform::EngineOptions options;
    options.assetsPath = SourceDir() + "/assets";
    options.persistentDataPath = dataDir_;
    options.preferences = std::make_unique<platform::MemoryPreferenceStore>();
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    return options;
}

void EngineTest::SetUp() {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterized tests contain slashes, which would turn the one folder name into
    // nested folders.
    for (char& c : name)
        if (c == '/')
            c = '_';
    // The process id keeps test processes that run at the same time apart, and the test name keeps
    // the tests of one process apart.
    dataDir_ = (fs::temp_directory_path() / ("larkmoor-test-" + std::to_string(::getpid()) + "-" + name)).string();
    std::error_code ec;
    // A run that crashed may have left a folder under the same name. The error_code overloads do
    // not throw, so a missing folder is no problem here.
    fs::remove_all(dataDir_, ec);
    fs::create_directories(dataDir_, ec);
    platform::SetLogEcho(false);
    // Registered before the engine is made, so that lines logged during its construction are
    // recorded and judged too.
    listener_ = platform::AddLogListener([this](const platform::LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
    // Options is virtual and is called here rather than in the fixture's constructor, where a
    // derived override would not be reached.
    engine_ = std::make_unique<platform::Engine>(Options());
}

void EngineTest::TearDown() {
    // The engine goes while the listener is still attached, so errors logged during its
    // destruction count as well.
    engine_.reset();
    platform::SetUnixTimeSource(nullptr);
    platform::RemoveLogListener(listener_);
    std::vector<platform::LogLine> lines = LogLines();
    // First pass: every error line must contain at least one announced part, expected or allowed.
    for (auto& line : lines) {
        if (line.level != platform::LogLevel::Error)
            continue;
        bool expected = false;
        for (auto& part : expectedErrors_)
            expected = expected || line.message.find(part) != std::string::npos;
        for (auto& part : allowedErrors_)
            expected = expected || line.message.find(part) != std::string::npos;
        if (!expected)
            ADD_FAILURE() << "unexpected error line: " << line.message;
    }
    // Second pass, the other way round: every expected part must have turned up in some error
    // line. Allowed parts are not checked here, which is their only difference.
    for (auto& part : expectedErrors_) {
        bool seen = false;
        for (auto& line : lines)
            seen = seen || (line.level == platform::LogLevel::Error && line.message.find(part) != std::string::npos);
        if (!seen)
            ADD_FAILURE() << "expected an error line containing: " << part;
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

bool EngineTest::LoadScene(std::string_view name) {
    return engine_->LoadSceneNow(name);
}

bool EngineTest::LoadSceneText(std::string_view json, std::string_view name) {
    return engine_->LoadSceneFromText(name, json);
}

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->Step(frameSeconds);
}

void EngineTest::Advance(double seconds) {
    // The end is fixed in ticks of the engine's clock before stepping. With frames of 0.02
    // seconds, Advance(0.05) runs three frames and stops at 0.06.
    std::int64_t end = engine_->clock().ticks + platform::SecondsToTicks(seconds);
    while (engine_->clock().ticks < end)
        engine_->Step(frameSeconds);
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
    std::int64_t end = engine_->clock().ticks + platform::SecondsToTicks(maxSeconds);
    // The condition is tested before the first frame and again after the last one, so a condition
    // that already holds costs no frame and a limit of zero still gets one look.
    while (!condition()) {
        if (engine_->clock().ticks >= end)
            return false;
        engine_->Step(frameSeconds);
    }
    return true;
}

platform::GameObject& EngineTest::Object(std::string_view path) {
    if (platform::GameObject* found = engine_->Find(path))
        return *found;
    ADD_FAILURE() << "no object '" << path << "'";
    // The callers need a valid reference even after the failure. The placeholder is static and
    // shared by all later misses in the process, so changes made to it would stay.
    static platform::GameObject missing("missing");
    return missing;
}

bool EngineTest::Exists(std::string_view path) const {
    return engine_->Find(path) != nullptr;
}

// Down and up follow each other with no frame in between. Use PointerDown, Step and PointerUp when
// something must see the pressed state.
void EngineTest::Tap(std::string_view path) {
    PointerDown(path);
    PointerUp(path);
}

void EngineTest::PointerDown(std::string_view path) {
    platform::GameObject& object = Object(path);
    EXPECT_TRUE(engine_->PointerDown(object)) << "'" << path << "' is not shown";
}

void EngineTest::PointerUp(std::string_view path) {
    platform::GameObject& object = Object(path);
    EXPECT_TRUE(engine_->PointerUp(object)) << "'" << path << "' is not shown";
}

platform::GameObject* EngineTest::HitAtCentreOf(std::string_view path) {
    platform::GameObject& object = Object(path);
    const platform::Rect r = engine_->DrawnRect(object);
    return engine_->HitTest(r.x + r.width / 2, r.y + r.height / 2);
}

bool EngineTest::IsTappable(std::string_view path) {
    // Find is used instead of Object, so a missing path gives false without failing the test; the
    // null check also keeps HitAtCentreOf from being asked about it.
    platform::GameObject* object = engine_->Find(path);
    return object != nullptr && object->activeInHierarchy() && HitAtCentreOf(path) == object;
}

bool EngineTest::PressOnScreen(std::string_view path) {
    platform::GameObject& object = Object(path);
    if (!object.activeInHierarchy()) {
        ADD_FAILURE() << "'" << path << "' is not shown";
        return false;
    }
    const platform::Rect r = engine_->DrawnRect(object);
    // The point is kept in members because ReleaseOnScreen lifts the finger there, even if the
    // object has moved since.
    pressX_ = r.x + r.width / 2;
    pressY_ = r.y + r.height / 2;
    platform::GameObject* hit = engine_->HitTest(pressX_, pressY_);
    // Something drawn on top, or a centre that is off the screen, ends here: the press is not sent
    // to the wrong object.
    if (hit != &object) {
        ADD_FAILURE() << "a tap on '" << path << "' reaches " << (hit ? "'" + hit->Path() + "'" : "nothing");
        return false;
    }
    return engine_->PointerDown(*hit);
}

void EngineTest::ReleaseOnScreen() {
    // The finger comes up where it went down; the pressed object hears it wherever that is now.
    engine_->PointerUp(engine_->HitTest(pressX_, pressY_));
}

bool EngineTest::TapOnScreen(std::string_view path) {
    if (!PressOnScreen(path))
        return false;
    ReleaseOnScreen();
    return true;
}

void EngineTest::Type(std::string_view path, std::string_view text) {
    platform::GameObject& object = Object(path);
    EXPECT_TRUE(engine_->TypeText(object, text)) << "'" << path << "' is no shown input field";
}

std::string EngineTest::TextOf(std::string_view path) {
    platform::GameObject& object = Object(path);
    // A text component wins over an input field when the object has both.
    if (object.text() != nullptr)
        return object.text()->text;
    if (object.inputField() != nullptr)
        return object.inputField()->text();
    ADD_FAILURE() << "'" << path << "' has no text";
    return {};
}

platform::Color EngineTest::ColorOf(std::string_view path) {
    platform::GameObject& object = Object(path);
    if (object.text() != nullptr)
        return object.text()->color;
    if (object.image() != nullptr)
        return object.image()->color;
    if (object.panel() != nullptr)
        return object.panel()->color;
    ADD_FAILURE() << "'" << path << "' has no colour";
    return {};
}

bool EngineTest::IsShown(std::string_view path) {
    return Object(path).activeInHierarchy();
}

std::string EngineTest::StateOf(std::string_view path) {
    platform::GameObject& object = Object(path);
    if (object.animator() == nullptr) {
        ADD_FAILURE() << "'" << path << "' has no animator";
        return {};
    }
    return object.animator()->currentState();
}

std::vector<platform::LogLine> EngineTest::LogLines() const {
    // Returns a copy made under the lock, so the caller can walk the lines while more are being
    // logged.
    std::lock_guard lock(mutex_);
    return lines_;
}

bool EngineTest::Logged(std::string_view message) const {
    return CountLogged(message) > 0;
}

int EngineTest::CountLogged(std::string_view message) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (auto& line : lines_)
        count += line.message == message ? 1 : 0;
    return count;
}

bool EngineTest::LoggedContaining(std::string_view part) const {
    std::lock_guard lock(mutex_);
    for (auto& line : lines_)
        if (line.message.find(part) != std::string::npos)
            return true;
    return false;
}

void EngineTest::AllowErrorLine(std::string part) {
    // The part is compared only in TearDown, so it may be announced before or after the line is
    // logged.
    allowedErrors_.push_back(std::move(part));
}

void EngineTest::ExpectErrorLine(std::string part) {
    expectedErrors_.push_back(std::move(part));
}

void EngineTest::ClearLog() {
    // Because error lines stay, Logged and CountLogged can still find an older error after a
    // clear.
    std::lock_guard lock(mutex_);
    // Error lines are kept so that TearDown still judges them.
    std::erase_if(lines_, [](const platform::LogLine& line) { return line.level != platform::LogLevel::Error; });
}
