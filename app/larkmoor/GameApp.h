#pragma once
// The `larkmoor` program: sets up the engine (data folder, settings, preferences, story runtime, device model) and
// runs one of its modes: the window, the headless loop, a checked script, or a single screenshot.

#include "app/larkmoor/GameOptions.h"
#include "platform/Engine.h"

#include <memory>
#include <string>

namespace larkmoorapp {

// The device model reported in statements: the setting "deviceModel", else the machine's product name, else the
// system and machine type.
std::string MachineDeviceModel();

// Makes the engine for the options (creating the data folder and reading the settings). nullptr after an error line.
std::unique_ptr<platform::Engine> MakeEngine(const GameOptions& options);

// Runs the program; the value is the process's exit status.
int RunGame(const GameOptions& options);
// The moment the program started, for the first-frame measurement (set by main).
void NoteProcessStart();

} // namespace larkmoorapp
