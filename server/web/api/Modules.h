#pragma once
// /api/modules: the module service's modules for the editor. List (paged), read, create, save, copy, delete,
// import a module file and export one. A module is saved only when the editor's field checks and the module
// service's own checks (the same as --import-module) pass; it goes into the module service's store, where the
// game's module lookup finds it.

#include "server/web/api/ApiRouter.h"

#include <filesystem>
#include <functional>

namespace server::modules {
class ModuleStore;
}

namespace server::web::api {

ApiResource ModulesResource(std::function<server::modules::ModuleStore*()> store, std::filesystem::path assets);

} // namespace server::web::api
