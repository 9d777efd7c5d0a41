#pragma once
// The command line of `larkmoor`: which mode to run (window, headless, script, screenshot) and the folders and
// files it uses.

#include "platform/ConnectTo.h"

#include <optional>
#include <string>
#include <vector>

namespace larkmoorapp {

struct GameOptions {
    std::string script;                         // --script FILE: play and check a script on the headless engine
    std::string dataDir;                        // --data DIR: persistent data folder; empty: the user's data directory
    std::string settingsFile;                   // --settings FILE; empty: settings.json in the data folder
    std::string screenshot;                     // --screenshot FILE: write one frame after --after-seconds and quit
    std::string scene;                          // --scene NAME: the scene to start with
    std::string assetsDir;                      // --assets DIR; empty: the repository's assets folder
    double afterSeconds = -1;                   // --after-seconds S; negative: not given
    std::vector<platform::ConnectTo> connectTo; // --connect-to HOST:PORT:TO_HOST:TO_PORT, repeatable
    int width = 1280;                           // --size WxH: window (or screen) size in pixels
    int height = 800;
    bool headless = false;      // --headless
    bool unpaced = false;       // --unpaced: the window draws as fast as it can (measuring)
    bool stopOnFailure = false; // --stop-on-failure: a script ends at its first failed line
    bool verbose = false;       // --verbose: the terminal gets every log line, not only warnings and errors
    bool help = false;          // --help
    bool version = false;       // --version
};

// Parses the arguments after the program name; nullopt with `error` set for a bad command line.
std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error);
std::string GameUsage();

// The data folder when none is named: $XDG_DATA_HOME/larkmoor, else ~/.local/share/larkmoor, else ./larkmoor-data.
std::string DefaultDataDir();

} // namespace larkmoorapp
