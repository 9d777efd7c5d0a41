/*
 * Serves the modules as an API resource: listing, creating, importing, reading, exporting,
 * copying, saving and deleting. The handler picks the route by the length of the path and the
 * method, and the routes for one module share a single lookup that answers 404. Whatever is to be
 * stored first becomes a ModuleRecord through CheckModuleText, and Saved then writes it, logs it
 * and builds the answer. Editor input also passes the field checks against the scene, while
 * imports and copies do not.
 */
#include "server/web/api/Modules.h"

#include "platform/Log.h"
#include "server/lrs/JsonInput.h"
#include "server/modules/ModuleRecord.h"
#include "server/modules/ModuleStore.h"
#include "server/web/api/ModuleForm.h"
#include "server/web/api/Scene.h"

#include <variant>

namespace server::web::api {

namespace {

using server::modules::ModuleRecord;
using server::modules::ModuleStore;

// The page size when the query names none, and the largest one it may ask for.
constexpr long long DEFAULT_PAGE = 50;
constexpr long long MOST_PAGE = 200;

// Goes through the module file writer, so the API shows a module in the same form as an export.
Json FileJson(const ModuleRecord& record) {
    return Json::parse(server::modules::WriteModuleFile(record), nullptr, false);
}

// The editor's checks, then the module service's: a record to store, or the answer that says why not.
std::variant<ModuleRecord, ApiReply> Checked(const Json& module, const std::filesystem::path& assets) {
    const Json scene = SceneCatalogue(assets);
    // Without the catalogue each place and area would look wrong, so this is reported as a fault
    // of the server and not of the module.
    if (scene.is_null()) {
        return ApiReply::Error(503, "the scene's panels cannot be read");
    }
    Json fields = ModuleFieldProblems(module, scene);
    // The field problems come first because they tell the page where to show each message. The
    // service gives one text for the whole module, so its refusal carries no fields.
    if (!fields.empty()) {
        return ApiReply::Invalid("The module has fields to mend.", std::move(fields));
    }
    std::string problem;
    auto record = server::modules::CheckModuleText(module.dump(), problem);
    if (!record) {
        return ApiReply::Invalid("The module was refused: " + problem, Json::object());
    }
    return *record;
}

// A module may come as an object or as the text of a file. Text is passed on unparsed, so
// CheckModuleText judges what was sent; nullopt means the body has no "module".
std::optional<std::string> ModuleText(const Json& body) {
    if (!body.is_object() || !body.contains("module")) {
        return std::nullopt;
    }
    const Json& module = body["module"];
    return module.is_string() ? module.get<std::string>() : module.dump();
}

// The log line is written only after the store has accepted the record. The answer is built from
// the record and not from the request, so the page gets the module as the checks left it.
ApiReply Saved(ModuleStore& store, const ModuleRecord& record, int status, const std::string& teacher,
               const std::string& what) {
    if (!store.Put(record)) {
        return ApiReply::Error(500, "the module could not be stored");
    }
    platform::LogInfo("Web: " + teacher + " " + what + " the module [" + record.code + "]");
    ApiReply reply = ApiReply::Ok(Json{{"module", FileJson(record)}, {"summary", ModuleSummary(FileJson(record))}});
    reply.status = status;
    return reply;
}

ApiReply List(ModuleStore& store, const ApiCall& call) {
    ApiReply refusal;
    const auto page = QueryPage(call, DEFAULT_PAGE, MOST_PAGE, refusal);
    if (!page) {
        return refusal;
    }
    const long long offset = page->offset;
    const long long limit = page->limit;
    Json modules = Json::array();
    // The casts to size_t cannot wrap, because QueryPage has already kept offset at 0 or more and
    // limit at 1 or more.
    for (const ModuleRecord& record : store.List(static_cast<std::size_t>(offset), static_cast<std::size_t>(limit))) {
        modules.push_back(ModuleSummary(FileJson(record)));
    }
    return ApiReply::Ok(
        Json{{"modules", std::move(modules)}, {"total", store.Count()}, {"offset", offset}, {"limit", limit}});
}

} // namespace

// publicMethods stays empty, so the router lets no call through without a session.
ApiResource ModulesResource(std::function<ModuleStore*()> stores, std::filesystem::path assets) {
    ApiResource resource;
    resource.handle = [stores, assets](ApiCall& call) -> ApiReply {
        // The store is asked for on each request, so the resource can be registered while the
        // module service is not running and answers 503 until there is one.
        ModuleStore* store = stores ? stores() : nullptr;
        if (store == nullptr) {
            return ApiReply::Error(503, "the module service is not running");
        }
        // The session is present here because no method of this resource is public; making one
        // public would mean testing it first.
        const std::string& teacher = call.session->teacher;
        const auto& path = call.path;
        if (path.empty()) {
            if (call.method == "GET") {
                return List(*store, call);
            }
            if (call.method != "POST") {
                return ApiReply::Error(405, "use GET or POST");
            }
            // A new module: its code must be free.
            if (!call.body.is_object() || !call.body.contains("module")) {
                return ApiReply::Error(400, "send {\"module\": {...}}");
            }
            // Holds either the record or a finished refusal, which is returned as it is.
            auto checked = Checked(call.body["module"], assets);
            if (auto* refused = std::get_if<ApiReply>(&checked)) {
                return *refused;
            }
            const auto& record = std::get<ModuleRecord>(checked);
            // Creating does not overwrite: a code in use is reported on the code field, and PUT is
            // the way to change an existing module.
            if (store->Find(record.code)) {
                return ApiReply::Invalid("A module with this code exists.", Json{{"/mode_code", "check.codeTaken"}});
            }
            return Saved(*store, record, 201, teacher, "created");
        }
        // Tested before the lookup by code, so a POST to "import" is not taken for a module of
        // that name. With another method the word is looked up like any code.
        if (path.size() == 1 && path[0] == "import" && call.method == "POST") {
            // A module file, checked exactly as --import-module checks it; replaces a module of the same code only
            // when asked to.
            const auto text = ModuleText(call.body);
            // The router has bounded the depth of the request body, but a module sent as text is
            // one flat string there. Its own nesting shows only now, and it is measured before
            // CheckModuleText reads it.
            if (text && server::lrs::JsonNestingDepth(*text) > server::lrs::MAX_JSON_DEPTH) {
                return ApiReply::Invalid("The module file is nested too deeply.", Json{{"file", "not a module file"}});
            }
            if (!text) {
                return ApiReply::Error(400, "send {\"module\": <the module file>, \"replace\": true|false}");
            }
            std::string problem;
            const auto record = server::modules::CheckModuleText(*text, problem);
            if (!record) {
                return ApiReply::Invalid("The module file was refused: " + problem, Json{{"file", problem}});
            }
            const bool replace = call.body.value("replace", false) == true;
            // An existing module is replaced only with "replace": true. Left out, it counts as
            // false and the import is refused as a duplicate.
            if (store->Find(record->code) && !replace) {
                return ApiReply::Invalid("A module with this code exists.", Json{{"/mode_code", "check.codeTaken"}});
            }
            return Saved(*store, *record, 201, teacher, "imported");
        }
        const std::string& code = path[0];
        // The routes below all need an existing module, so a PUT cannot create one and an unknown
        // code gives 404 whatever the method.
        const auto found = store->Find(code);
        if (!found) {
            return ApiReply::Error(404, "no module with this code");
        }
        if (path.size() == 2 && path[1] == "export" && call.method == "GET") {
            WebResponse file;
            file.body = server::modules::WriteModuleFile(*found);
            file.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
            // The code holds only letters, digits and "-_.", so it is safe inside the quoted file name.
            file.headers.emplace_back("Content-Disposition", "attachment; filename=\"" + code + ".json\"");
            ApiReply reply;
            // A raw answer goes out with its own body and headers, so the file is not wrapped in
            // the API's JSON; the router still adds the safety headers.
            reply.raw = std::move(file);
            return reply;
        }
        if (path.size() == 2 && path[1] == "copy" && call.method == "POST") {
            // Starts from the stored module and changes the code, and the name if one is sent;
            // without a new name the copy keeps the old one. A body without a code leaves null
            // here, which the check below reports.
            Json copy = FileJson(*found);
            copy["mode_code"] = call.body.is_object() ? call.body.value("code", Json()) : Json();
            if (call.body.is_object() && call.body.contains("name")) {
                copy["mod_name"] = call.body["name"];
            }
            // The copy keeps the content as it is; only its new code (and name) are checked here, then the module
            // service's checks.
            Json fields = Json::object();
            const Json newCode = copy["mode_code"];
            // A module of just the code, against an empty scene, brings up other problems as well;
            // only the one under /mode_code is looked at, so the code rule stays in one place.
            if (!newCode.is_string() ||
                ModuleFieldProblems(Json{{"mode_code", newCode}}, Json::object()).contains("/mode_code")) {
                fields["/mode_code"] = "check.code";
            }
            if (!copy["mod_name"].is_string() || copy["mod_name"].get<std::string>().empty()) {
                fields["/mod_name"] = "check.text";
            }
            if (!fields.empty()) {
                return ApiReply::Invalid("The copy needs a code and a name.", std::move(fields));
            }
            std::string problem;
            const auto copied = server::modules::CheckModuleText(copy.dump(), problem);
            if (!copied) {
                return ApiReply::Invalid("The copy was refused: " + problem, Json::object());
            }
            std::variant<ModuleRecord, ApiReply> checked = *copied;
            const auto& record = std::get<ModuleRecord>(checked);
            // The copy must not land on an existing module. This also catches a copy given the
            // code of its own source.
            if (store->Find(record.code)) {
                return ApiReply::Invalid("A module with this code exists.", Json{{"/mode_code", "check.codeTaken"}});
            }
            return Saved(*store, record, 201, teacher, "copied [" + code + "] into");
        }
        // Past this point the path is exactly one code, so the methods below act on the module
        // itself.
        if (path.size() != 1) {
            return ApiReply::Error(404, "no such resource");
        }
        if (call.method == "GET") {
            const Json file = FileJson(*found);
            return ApiReply::Ok(Json{{"module", file}, {"summary", ModuleSummary(file)}});
        }
        if (call.method == "PUT") {
            if (!call.body.is_object() || !call.body.contains("module")) {
                return ApiReply::Error(400, "send {\"module\": {...}}");
            }
            Json module = call.body["module"];
            // The code in the body must equal the one in the path. Otherwise saving would write to
            // another module's code and leave this one as it was.
            if (!module.is_object() || module.value("mode_code", Json()) != code) {
                return ApiReply::Invalid("The code of a module stays as it was; copy it to give it another.",
                                         Json{{"/mode_code", "check.codeFixed"}});
            }
            // Saving runs the same checks as creating, but without the test for a free code, since
            // replacing the stored module is the purpose.
            auto checked = Checked(module, assets);
            if (auto* refused = std::get_if<ApiReply>(&checked)) {
                return *refused;
            }
            return Saved(*store, std::get<ModuleRecord>(checked), 200, teacher, "saved");
        }
        if (call.method == "DELETE") {
            // The module was found above, so a failure here is reported as the server's and not as
            // a missing module. The deletion is logged only once it has succeeded.
            if (!store->Remove(code)) {
                return ApiReply::Error(500, "the module could not be removed");
            }
            platform::LogInfo("Web: " + teacher + " deleted the module [" + code + "]");
            return ApiReply::NoContent();
        }
        return ApiReply::Error(405, "use GET, PUT or DELETE");
    };
    return resource;
}

} // namespace server::web::api
