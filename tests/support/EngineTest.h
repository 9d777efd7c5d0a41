#pragma once
// The GoogleTest fixture for everything that runs on the headless engine: a fresh engine, in-memory preferences and
// an empty data folder per test, fixed-length frames on the virtual clock, taps and typing by object path, readers
// for what the player sees, and every log line recorded. An error line that the test did not announce with
// ExpectErrorLine fails it.

#include "platform/Engine.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Override to change the engine's settings before it is made (call the base and adjust).
    virtual platform::EngineOptions Options();

    platform::Engine& engine() { return *engine_; }
    platform::PreferenceStore& prefs() { return engine_->preferences(); }

    // ---- Scenes
    bool LoadScene(std::string_view name); // assets/scenes/<name>.json
    bool LoadSceneText(std::string_view json, std::string_view name = "TestScene");

    // ---- Frames of frameSeconds each
    double frameSeconds = 0.02;
    void Step(int frames = 1);
    void Advance(double seconds); // whole frames until at least that much time has passed
    // Steps until the condition holds (true) or maxSeconds have passed (false).
    bool StepUntil(const std::function<bool()>& condition, double maxSeconds);

    // ---- Input; each fails the test when the object is missing or does not take the input
    void Tap(std::string_view path); // pointer down and up
    void PointerDown(std::string_view path);
    void PointerUp(std::string_view path);
    void Type(std::string_view path, std::string_view text);
    // Where a finger would tap: at the centre of the object's rectangle as drawn, through the engine's hit test. The
    // tap goes to whatever is hit there; it fails the test (naming what was hit instead) unless that is the object.
    bool TapOnScreen(std::string_view path);
    // The same press, held: down now, up with ReleaseOnScreen (a control that looks at its pressed state).
    bool PressOnScreen(std::string_view path);
    void ReleaseOnScreen();
    // What a tap at the centre of the object's drawn rectangle reaches (nullptr: nothing that takes a tap).
    platform::GameObject* HitAtCentreOf(std::string_view path);
    // Whether a tap at the object's centre reaches it: shown, on screen and not covered.
    bool IsTappable(std::string_view path);

    // ---- What the player sees (a missing object fails the test)
    platform::GameObject& Object(std::string_view path);
    bool Exists(std::string_view path) const;
    std::string TextOf(std::string_view path);
    platform::Color ColorOf(std::string_view path); // the label's colour, else the image's, else the panel's
    bool IsShown(std::string_view path);            // shown in the hierarchy
    std::string StateOf(std::string_view path);     // the animator's current state
    template <class T> T* Find() const { return engine_->FindComponent<T>(); }

    // ---- The log
    std::vector<platform::LogLine> LogLines() const;
    bool Logged(std::string_view message) const; // a line with exactly this text
    int CountLogged(std::string_view message) const;
    bool LoggedContaining(std::string_view part) const;
    void ExpectErrorLine(std::string part); // error lines containing it are expected; at least one must come
    void AllowErrorLine(std::string part);  // error lines containing it may come (timing the test cannot control)
    void ClearLog();

    // The repository folder (from LARKMOOR_SOURCE_DIR) and a fresh folder for this test's files.
    static std::string SourceDir();
    const std::string& dataDir() const { return dataDir_; }

private:
    std::unique_ptr<platform::Engine> engine_;
    std::string dataDir_;
    int listener_ = 0;
    mutable std::mutex mutex_;
    std::vector<platform::LogLine> lines_;
    std::vector<std::string> expectedErrors_;
    std::vector<std::string> allowedErrors_;
    float pressX_ = 0, pressY_ = 0; // where the finger of PressOnScreen is
};
