/*
 * Chooses between the data folder's SQLite file and a shared PostgreSQL database, finds the demo
 * module, and wraps opening the store and importing or exporting module files into process exit
 * codes.
 */
#include "server/modules/ModuleCommands.h"

#include "server/lrs/SqlDatabase.h"
#include "server/modules/ModuleStore.h"

#include <cstdlib>

namespace server::modules {

std::filesystem::path ModuleDatabase(const std::filesystem::path& dataFolder) {
    return dataFolder / "modules.sqlite";
}

std::filesystem::path ModuleDatabase(const std::filesystem::path& dataFolder, const std::string& store) {
    return server::lrs::IsPostgresqlUri(store) ? std::filesystem::path(store) : ModuleDatabase(dataFolder);
}

std::filesystem::path DemoModuleFile() {
    const char* env = std::getenv("LARKMOOR_SOURCE_DIR");
    // A variable that is set but empty counts as unset, so the path fixed at build time is used.
    const std::filesystem::path root = (env != nullptr && *env != '\0') ? env : LARKMOOR_SOURCE_DIR;
    return root / "assets" / "modules" / "demo.json";
}

int ImportModules(const std::filesystem::path& dataFolder, const std::vector<std::string>& files,
                  const std::string& storeLocation) {
    std::error_code error;
    // An error here does not end the import; whether the store can be used is decided by Open
    // below.
    std::filesystem::create_directories(dataFolder, error);
    auto store = ModuleStore::Open(ModuleDatabase(dataFolder, storeLocation));
    if (!store) {
        return 1;
    }
    int failed = 0;
    for (const auto& file : files) {
        // A failed file does not stop the ones after it, but one failure makes the exit code 1.
        failed += store->ImportFile(file) ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}

int ExportModule(const std::filesystem::path& dataFolder, const std::string& code, const std::string& file,
                 const std::string& storeLocation) {
    auto store = ModuleStore::Open(ModuleDatabase(dataFolder, storeLocation));
    if (!store) {
        return 1;
    }
    return store->ExportFile(code, file) ? 0 : 1;
}

} // namespace server::modules
