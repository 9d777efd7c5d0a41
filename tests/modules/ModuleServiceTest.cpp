/*
 * Follows a module from the store to a client in three steps: requests handed straight to the
 * routing function, records kept in a database file and exchanged as JSON files, and a running
 * service asked over HTTP. The lookup, a PUT, wraps the record in "mod"; the plain fetch, a GET,
 * gives the same record bare, and the tests hold the two against each other. A service fills its
 * store with the demo module if the store is empty when it starts.
 */
#include "server/modules/ModuleService.h"

#include "platform/HttpClient.h"
#include "server/modules/ModuleRequests.h"
#include "server/modules/ModuleStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using nlohmann::json;
using server::modules::HandleModuleRequest;
using server::modules::ModuleOptions;
using server::modules::ModuleRecord;
using server::modules::ModuleService;
using server::modules::ModuleStore;

namespace {

std::filesystem::path DemoFile() {
    const char* env = std::getenv("LARKMOOR_SOURCE_DIR");
    return std::filesystem::path(env != nullptr ? env : LARKMOOR_SOURCE_DIR) / "assets/modules/demo.json";
}

// The process id in the name keeps test programs running at the same time out of each other's
// files.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("larkmoor-" + name + "-" + std::to_string(::getpid()));
}

TEST(ModuleRequestsTest, RoutesMethodsAndCodes) {
    auto store = ModuleStore::Open(":memory:");
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->ImportFile(DemoFile()));
    // A stored but unpublished module must look to the lookup just like a code that doesn't exist.
    ModuleRecord draft;
    draft.code = "DRAFT";
    draft.modJson = "[]";
    draft.published = false;
    ASSERT_TRUE(store->Put(draft));

    struct Row {
        const char* method;
        const char* target;
        int status;
    };
    // Codes are decoded before the search: in DE%4DO the escape %4D is M, which gives DEMO, while
    // DE%4 ends in half an escape and finds nothing. The query part is ignored, letter case
    // counts, and the encoded SQL is searched for as an ordinary code. A known path with the wrong
    // method is 405, an unknown path 404.
    const Row rows[] = {
        {"PUT", "/play-mod/DEMO", 200},     {"GET", "/mod_game/DEMO", 200},
        {"HEAD", "/mod_game/DEMO", 200},    {"PUT", "/play-mod/DE%4DO", 200},
        {"PUT", "/play-mod/DEMO?x=1", 200}, {"PUT", "/play-mod/demo", 404},
        {"PUT", "/play-mod/", 404},         {"PUT", "/play-mod/DEMO/x", 404},
        {"PUT", "/play-mod/DE%4", 404},     {"PUT", "/play-mod/%27%20OR%201%3D1%20--", 404},
        {"PUT", "/play-mod/DRAFT", 404},    {"GET", "/play-mod/DEMO", 405},
        {"PUT", "/mod_game/DEMO", 405},     {"GET", "/", 404},
        {"GET", "/mod_game_x/DEMO", 404},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.method) + " " + row.target);
        const auto reply = HandleModuleRequest(*store, row.method, row.target);
        EXPECT_EQ(reply.status, row.status);
        // Error answers must be JSON as well, so a client can parse the body before looking at the
        // status.
        EXPECT_FALSE(json::parse(reply.body, nullptr, false).is_discarded());
        if (row.status == 405) {
            EXPECT_FALSE(reply.allow.empty());
        }
    }
    const auto answer = json::parse(HandleModuleRequest(*store, "PUT", "/play-mod/DEMO").body);
    EXPECT_TRUE(answer["mod"]["mod_json"].is_string());
    const auto raw = json::parse(HandleModuleRequest(*store, "GET", "/mod_game/DEMO").body);
    EXPECT_EQ(raw, answer["mod"]);
}

TEST(ModuleStoreTest, ExportImportAndRefusedFilesLeaveTheStoreAlone) {
    const auto database = TempPath("modules.sqlite");
    const auto exported = TempPath("demo-export.json");
    const auto broken = TempPath("broken.json");
    {
        auto store = ModuleStore::Open(database);
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->ImportFile(DemoFile()));
        ASSERT_TRUE(store->ExportFile("DEMO", exported));
        EXPECT_FALSE(store->ExportFile("NONE", exported.string() + ".none"));
    }
    // The first store was closed at the end of its block, so what is found here was read from the
    // file.
    auto reopened = ModuleStore::Open(database);
    ASSERT_TRUE(reopened);
    const auto before = reopened->Find("DEMO");
    ASSERT_TRUE(before);
    { std::ofstream(broken) << R"({"mode_code":"DEMO","mod_json":[{"location":{"id":"x"}}]})"; }
    // The broken file carries the code DEMO, so an import that wrote before checking would damage
    // the record compared below.
    EXPECT_FALSE(reopened->ImportFile(broken));
    EXPECT_FALSE(reopened->ImportFile(TempPath("missing.json")));
    EXPECT_EQ(reopened->Find("DEMO")->modJson, before->modJson);

    // Importing the export into an empty store shows that the file alone carries the whole
    // content.
    auto fresh = ModuleStore::Open(":memory:");
    ASSERT_TRUE(fresh->ImportFile(exported));
    EXPECT_EQ(fresh->Find("DEMO")->modJson, before->modJson);
    EXPECT_EQ(fresh->Count(), 1u);
    for (const auto& path : {database, exported, broken}) {
        std::filesystem::remove(path);
    }
    std::filesystem::remove(database.string() + "-wal");
    std::filesystem::remove(database.string() + "-shm");
}

TEST(ModuleServiceTest, TheLookupAndThePlainFetchOverHttp) {
    ModuleOptions options;
    options.demoModule = DemoFile();
    ModuleService service(options);
    // Port 0 lets the system choose a free port, so Port() is meaningful after Start and not
    // before.
    ASSERT_TRUE(service.Start("127.0.0.1", 0));
    const std::string base = "http://127.0.0.1:" + std::to_string(service.Port());

    platform::HttpRequest lookup;
    lookup.method = "PUT";
    lookup.url = base + "/play-mod/DEMO";
    lookup.headers = {{"Content-Type", "application/json"}};
    lookup.timeoutMs = 5000;
    const auto found = platform::HttpClient::SendSync(lookup);
    ASSERT_EQ(found.status, 200) << found.errorMessage;
    EXPECT_NE(found.Header("Content-Type").find("application/json"), std::string::npos);
    const auto answer = json::parse(found.body, nullptr, false);
    ASSERT_FALSE(answer.is_discarded());
    EXPECT_EQ(answer["mod"]["mode_code"], "DEMO");

    lookup.url = base + "/play-mod/NOPE";
    EXPECT_EQ(platform::HttpClient::SendSync(lookup).status, 404);

    platform::HttpRequest fetch;
    fetch.url = base + "/mod_game/DEMO";
    fetch.timeoutMs = 5000;
    const auto raw = platform::HttpClient::SendSync(fetch);
    ASSERT_EQ(raw.status, 200);
    EXPECT_EQ(json::parse(raw.body), answer["mod"]);

    // A request too large for the service ends that connection only.
    platform::HttpRequest huge = lookup;
    huge.url = base + "/play-mod/DEMO";
    huge.body = std::string(200 * 1024, 'x');
    EXPECT_NE(platform::HttpClient::SendSync(huge).status, 200);
    EXPECT_EQ(platform::HttpClient::SendSync(fetch).status, 200);
    service.Stop();
    // Stopping a service that has already stopped must do no harm.
    service.Stop();
}

TEST(ModuleServiceTest, TheDemoIsImportedOnlyIntoAnEmptyStore) {
    const auto database = TempPath("modules-demo.sqlite");
    {
        // The block closes this store before the service opens the same file.
        auto store = ModuleStore::Open(database);
        ModuleRecord own;
        own.code = "OWN";
        own.modJson = "[]";
        ASSERT_TRUE(store->Put(own));
    }
    ModuleOptions options;
    options.database = database;
    options.demoModule = DemoFile();
    ModuleService service(options);
    ASSERT_TRUE(service.Start("127.0.0.1", 0));
    // The demo is configured but absent, so one module of the owner's is enough to keep it out.
    EXPECT_FALSE(service.Store()->Find("DEMO"));
    EXPECT_TRUE(service.Store()->Find("OWN"));
    service.Stop();
    std::filesystem::remove(database);
    std::filesystem::remove(database.string() + "-wal");
    std::filesystem::remove(database.string() + "-shm");
}

} // namespace
