// larkmoor: the game. See app/larkmoor/README.md.

#include "app/larkmoor/GameApp.h"
#include "app/larkmoor/GameOptions.h"

#include <iostream>

// Notes the process start before parsing anything. A bad command line prints its error and the
// usage to stderr and returns 2; --help wins over --version, and otherwise RunGame's status
// becomes the exit code.
int main(int argc, char** argv) {
    larkmoorapp::NoteProcessStart();
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = larkmoorapp::ParseGameOptions(args, error);
    if (!options) {
        std::cerr << "larkmoor: " << error << "\n\n" << larkmoorapp::GameUsage();
        return 2;
    }
    if (options->help) {
        std::cout << larkmoorapp::GameUsage();
        return 0;
    }
    if (options->version) {
        std::cout << "larkmoor " << LARKMOOR_VERSION << "\n";
        return 0;
    }
    int status = larkmoorapp::RunGame(*options);
    std::cout.flush();
    return status;
}
