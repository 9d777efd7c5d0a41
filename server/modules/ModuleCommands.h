#pragma once
// The module service in larkmoor-server: where its database and demo module live, and the one-off import
// and export of module files.

#include <filesystem>
#include <string>
#include <vector>

namespace server::modules {

// <data folder>/modules.sqlite
std::filesystem::path ModuleDatabase(const std::filesystem::path& dataFolder);
// assets/modules/demo.json of the source tree (LARKMOOR_SOURCE_DIR in the environment wins over the build's).
std::filesystem::path DemoModuleFile();
// Each file into the store; exit code 0 when all were imported.
int ImportModules(const std::filesystem::path& dataFolder, const std::vector<std::string>& files);
// One module into a file; exit code 0 when it was written.
int ExportModule(const std::filesystem::path& dataFolder, const std::string& code, const std::string& file);

} // namespace server::modules
