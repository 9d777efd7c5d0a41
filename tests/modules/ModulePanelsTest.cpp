/*
 * Checks module content against the panels a scene has, so that a module can't ask for a place,
 * character, gem or topic that has nothing to show it. The tests start from the shipped demo
 * module, change one id and expect the check to name it; no value back means the content fits. The
 * last test takes the same fault through ModuleStore's file import.
 */
#include "server/modules/ModulePanels.h"

#include "server/modules/ModuleRecord.h"
#include "server/modules/ModuleStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

using nlohmann::json;
using server::modules::CheckAgainstPanels;
using server::modules::PanelsFile;
using server::modules::ReadModuleFile;
using server::modules::ReadPanels;

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path DemoFile() {
    return PanelsFile().parent_path() / "demo.json";
}

// The record holds its content as text, so it is parsed here for editing. A failed read is
// reported and gives an empty array.
json DemoContent() {
    std::string problem;
    const auto record = ReadModuleFile(ReadText(DemoFile()), problem);
    EXPECT_TRUE(record) << problem;
    return record ? json::parse(record->modJson) : json::array();
}

TEST(ModulePanelsTest, TheShippedModuleFitsTheShippedScene) {
    const auto panels = ReadPanels(PanelsFile());
    ASSERT_TRUE(panels);
    EXPECT_EQ(CheckAgainstPanels(DemoContent().dump(), *panels), std::nullopt);
}

TEST(ModulePanelsTest, WhatTheSceneCannotShowIsRefusedByName) {
    const auto panels = ReadPanels(PanelsFile());
    ASSERT_TRUE(panels);
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* named;
    };
    // The json& return type matters: without it the lambda would return a copy and the edits would
    // be lost.
    auto gemArea = [](json& c) -> json& { return c[0]["location"]["gemInteractibleAreas"][0]["gemInteractibleArea"]; };
    auto characterArea = [](json& c) -> json& { return c[0]["location"]["interactibleAreas"][0]["interactibleArea"]; };
    const Case cases[] = {
        {"a place", [](json& c) { c[0]["location"]["id"] = 7; }, "location 7"},
        {"a character area", [&](json& c) { characterArea(c)["id"] = 9; }, "character area 9"},
        {"a character", [&](json& c) { characterArea(c)["character"]["id"] = 12; }, "character 12"},
        {"a topic", [&](json& c) { characterArea(c)["character"]["topic"]["id"] = 40; }, "topic 40"},
        {"a gem area", [&](json& c) { gemArea(c)["id"] = 5; }, "gem area 5"},
        {"a gem", [&](json& c) { gemArea(c)["gem"]["id"] = 8; }, "gem 8"},
        {"a gem topic", [&](json& c) { gemArea(c)["gem"]["gemTopic"]["id"] = 30; }, "gem topic 30"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A fresh copy for each case keeps earlier edits from causing the refusal.
        json content = DemoContent();
        test.change(content);
        const auto problem = CheckAgainstPanels(content.dump(), *panels);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(test.named), std::string::npos) << *problem;
    }
    // An empty area ("none", or the placeholder id 1000) needs no panel.
    json content = DemoContent();
    gemArea(content)["gem"] = "none";
    // The placeholder is accepted without a topic, which a real character needs.
    characterArea(content)["character"] = json{{"id", 1000}};
    EXPECT_EQ(CheckAgainstPanels(content.dump(), *panels), std::nullopt);
}

TEST(ModulePanelsTest, ImportRefusesAModuleTheSceneCannotShow) {
    const auto folder = std::filesystem::temp_directory_path() / ("larkmoor-panels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    json file = json::parse(ReadText(DemoFile()));
    // The record may stand alone or under "mod". The reference makes the edits reach the file that
    // is written out.
    json& mod = file.contains("mod") ? file["mod"] : file;
    // The content may be text or an array; it is written back as an array.
    json content = mod["mod_json"].is_string() ? json::parse(mod["mod_json"].get<std::string>()) : mod["mod_json"];
    content[0]["location"]["gemInteractibleAreas"][0]["gemInteractibleArea"]["gem"]["id"] = 9;
    mod["mod_json"] = content;
    mod["mode_code"] = "NOPANEL";
    const auto path = folder / "nopanel.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // import reads it.
    std::ofstream(path) << file.dump(2);
    auto store = server::modules::ModuleStore::Open(folder / "modules.sqlite");
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->ImportFile(path));
    EXPECT_FALSE(store->Find("NOPANEL"));
    // The unchanged demo is accepted by the same store, so the refusal came from the edit.
    EXPECT_TRUE(store->ImportFile(DemoFile()));
    // Closes the database before its folder is removed.
    store.reset();
    std::filesystem::remove_all(folder);
}

} // namespace
