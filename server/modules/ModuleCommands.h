#pragma once
// The module service in larkmoor-server: where its database and demo module live, and the one-off import
// and export of module files.

#include <filesystem>
#include <string>
#include <vector>

namespace server::modules {

// <data folder>/modules.sqlite
std::filesystem::path ModuleDatabase(const std::filesystem::path& dataFolder);
// The store's PostgreSQL database when `store` is a "postgresql://" URI (larkmoor-server --store), else
// <data folder>/modules.sqlite.
std::filesystem::path ModuleDatabase(const std::filesystem::path& dataFolder, const std::string& store);
// assets/modules/demo.json of the source tree (LARKMOOR_SOURCE_DIR in the environment wins over the build's).
std::filesystem::path DemoModuleFile();
// Each file into the store (that of ModuleDatabase(dataFolder, store)); exit code 0 when all were imported.
int ImportModules(const std::filesystem::path& dataFolder, const std::vector<std::string>& files,
                  const std::string& store = {});
// One module into a file; exit code 0 when it was written.
int ExportModule(const std::filesystem::path& dataFolder, const std::string& code, const std::string& file,
                 const std::string& store = {});

} // namespace server::modules
