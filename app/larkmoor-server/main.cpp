// larkmoor-server: the school's server. See app/larkmoor-server/README.md.

#include "app/larkmoor-server/ServerCommand.h"

#include <iostream>

int main(int argc, char** argv) {
    // Skips argv[0], so ParseOptions sees the arguments alone.
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = servercommand::ParseOptions(args, error);
    if (!options) {
        std::cerr << "larkmoor-server: " << error << "\n\n" << servercommand::Usage();
        // Usage goes to stderr with status 2 here, but to stdout with 0 when --help asked for it.
        return 2;
    }
    if (options->help) {
        std::cout << servercommand::Usage();
        return 0;
    }
    return servercommand::Run(*options);
}
