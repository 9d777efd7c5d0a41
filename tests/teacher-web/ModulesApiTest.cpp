// The module editor's API against a real larkmoor-server: paging, the life of a module (create, save, copy,
// export, delete) as the module service the game asks sees it, each check naming its field, imports checked as
// --import-module checks them, and CSRF on every change.
#include "server/modules/ModuleStore.h"
#include "tests/teacher-web/TeacherServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

using nlohmann::json;
using teacherweb::JsonOf;
using teacherweb::TeacherServer;

namespace {

// One place with a character and two gems, every name in the four languages (Greek as in English).
json TwoGems(const std::string& code) {
    // Greek is left null on purpose. The checks accept null there, while the rows further down
    // show that a missing Dutch key or an empty Italian string is refused.
    auto names = [](const std::string& nl, const std::string& it) {
        return json{{"nl", nl}, {"el", nullptr}, {"it", it}};
    };
    // The area number and the gem's own id are separate values: gem(1, 3, "Respect", 1) puts gem 3
    // in area 1 and asks question 1. The translations are derived from the name, so "Respect" gets
    // "Respect nl" and "Respect it".
    auto gem = [&](int area, int id, const std::string& name, int question) {
        return json{{"gemInteractibleArea",
                     {{"id", area},
                      {"position", nullptr},
                      {"gem",
                       {{"id", id},
                        {"name", name},
                        {"img", nullptr},
                        {"gemTopic", {{"id", question}, {"src", nullptr}, {"header", nullptr}}},
                        {"names", names(name + " nl", name + " it")}}}}}};
    };
    // The id and the name belong together: changing only the name to "Tom" makes the module fail
    // with check.characterName.
    json character = {{"interactibleArea",
                       {{"id", 0},
                        {"position", nullptr},
                        {"character",
                         {{"id", 1},
                          {"name", "Erica"},
                          {"img", nullptr},
                          {"topic", {{"id", 1}, {"src", nullptr}, {"header", nullptr}}}}}}}};
    // json::array is spelled out because a bare brace list around a single json value is
    // ambiguous, and these fields must stay arrays even with one entry.
    json location = {{"id", 0},
                     {"name", "Schoolyard"},
                     {"img", nullptr},
                     {"interactibleAreas", json::array({character})},
                     {"gemInteractibleAreas", json::array({gem(0, 0, "Kindness", 2), gem(1, 3, "Respect", 1)})},
                     {"names", names("Schoolplein", "Cortile")}};
    // This is the module file form, with mod_json as a real array; the service hands the same
    // content back as text. Tests change copies of this value, so it has to pass every check as it
    // stands.
    return json{{"id", 0},
                {"teacher_id", 0},
                {"mod_name", "Two gems"},
                {"number_of_players", 3},
                {"mod_timer_active", true},
                {"mod_timer_time", 5},
                {"mode_code", code},
                {"published", true},
                {"mod_json", json::array({json{{"location", location}}})}};
}

// Asks the Modules port directly, without cookie or token, so a test sees what the service serves
// rather than what the editor's API reports about itself. The call blocks until the answer is
// there.
platform::HttpResponse ModuleService(const TeacherServer& server, const std::string& target,
                                     const std::string& method = "GET") {
    platform::HttpRequest request;
    request.method = method;
    request.url = "http://127.0.0.1:" + std::to_string(server.Port("Modules")) + target;
    return platform::HttpClient::SendSync(request);
}

// GoogleTest builds a new fixture for each test, so each one gets its own TeacherServer and must
// create the modules it needs; only DEMO is expected to be there already.
class ModulesApiTest : public ::testing::Test {
protected:
    // The server has to be ready before the sign-in can reach it. A failed ASSERT here makes
    // GoogleTest skip the test body, so no test runs without a session.
    void SetUp() override {
        ASSERT_TRUE(server_.Ready());
        ASSERT_EQ(server_.SignIn(), 200);
    }
    TeacherServer server_;
};

// Path of the first gem area in the form the API uses for its field names. Rows append the rest,
// for example "/gem/id".
const std::string GEM0 = "/mod_json/0/location/gemInteractibleAreas/0/gemInteractibleArea";

} // namespace

// The steps build on each other: FOREST is created, looked up, saved, exported and finally
// deleted, so moving one changes what the later ones find.
TEST_F(ModulesApiTest, AModuleLivesInTheModuleServicesStore) {
    const auto created = server_.Call("POST", "/api/modules", {{"module", TwoGems("FOREST")}});
    ASSERT_EQ(created.status, 201) << created.body;
    EXPECT_EQ(JsonOf(created)["summary"]["gems"], 2);

    // The game's lookup finds it, with the names the devices read and the translations they ignore.
    const auto lookup = ModuleService(server_, "/play-mod/FOREST", "PUT");
    // Fatal, because the lines below parse the body and would fail confusingly on an error answer.
    ASSERT_EQ(lookup.status, 200);
    const json record = JsonOf(lookup)["mod"];
    EXPECT_EQ(record["number_of_players"], 3);
    // Inside the record mod_json is a string holding JSON, so it needs a second parse before its
    // places can be reached.
    const json content = json::parse(record["mod_json"].get<std::string>());
    EXPECT_EQ(content[0]["location"]["gemInteractibleAreas"][1]["gemInteractibleArea"]["gem"]["name"], "Respect");
    EXPECT_EQ(content[0]["location"]["names"]["nl"], "Schoolplein");
    EXPECT_TRUE(content[0]["location"]["names"]["el"].is_null());

    EXPECT_EQ(server_.Call("POST", "/api/modules", {{"module", TwoGems("FOREST")}}).status, 422) << "the code is taken";
    // Starts again from the same module, so the number of players is the only difference the save
    // can bring.
    json changed = TwoGems("FOREST");
    changed["number_of_players"] = 6;
    EXPECT_EQ(server_.Call("PUT", "/api/modules/FOREST", {{"module", changed}}).status, 200);
    // This route returns the module's fields at the top level, not under "mod" as the play-mod
    // lookup does.
    EXPECT_EQ(JsonOf(ModuleService(server_, "/mod_game/FOREST"))["number_of_players"], 6);
    // The address still says FOREST while the body now says OTHER. A save may not rename a module,
    // and the refusal is reported on the code's field.
    changed["mode_code"] = "OTHER";
    const auto renamed = server_.Call("PUT", "/api/modules/FOREST", {{"module", changed}});
    EXPECT_EQ(renamed.status, 422);
    EXPECT_EQ(JsonOf(renamed)["fields"]["/mode_code"], "check.codeFixed");

    // Copies a module this test never created, under a new code and a new name. The service must
    // then answer for DEMO2 by itself.
    const auto copied = server_.Call("POST", "/api/modules/DEMO/copy", {{"code", "DEMO2"}, {"name", "Again"}});
    ASSERT_EQ(copied.status, 201) << copied.body;
    EXPECT_EQ(JsonOf(ModuleService(server_, "/mod_game/DEMO2"))["mod_name"], "Again");
    EXPECT_EQ(server_.Call("POST", "/api/modules/DEMO/copy", {{"code", "no spaces"}}).status, 422);

    const auto exported = server_.Call("GET", "/api/modules/FOREST/export");
    ASSERT_EQ(exported.status, 200);
    // The download's file name is built from the module's code.
    EXPECT_EQ(exported.Header("Content-Disposition"), "attachment; filename=\"FOREST.json\"");
    EXPECT_EQ(JsonOf(exported)["mode_code"], "FOREST");
    EXPECT_TRUE(JsonOf(exported)["mod_json"].is_array()) << "the module file form, content as an array";

    EXPECT_EQ(server_.Call("DELETE", "/api/modules/FOREST").status, 204);
    // The module must be gone from the editor's API and from the service alike. Deleting it a
    // second time gives 404, not another 204.
    EXPECT_EQ(server_.Call("GET", "/api/modules/FOREST").status, 404);
    EXPECT_EQ(ModuleService(server_, "/mod_game/FOREST").status, 404);
    EXPECT_EQ(server_.Call("DELETE", "/api/modules/FOREST").status, 404);
}

TEST_F(ModulesApiTest, EachCheckNamesItsField) {
    // One way to spoil a good module: name labels the failure trace, change edits the module in
    // place, field is the path expected in the answer and key the message expected there. field is
    // a std::string because some paths are joined from GEM0 at run time.
    struct Row {
        const char* name;
        std::function<void(json&)> change;
        std::string field;
        const char* key;
    };
    // Each row breaks one thing in a module that is otherwise accepted, so the reported field can
    // be traced to that change. For the place listed twice, the second entry is the one blamed,
    // hence index 1 in its path.
    const std::vector<Row> rows = {
        {"a code with a blank", [](json& m) { m["mode_code"] = "A B"; }, "/mode_code", "check.code"},
        {"no name", [](json& m) { m["mod_name"] = " "; }, "/mod_name", "check.text"},
        {"no players", [](json& m) { m["number_of_players"] = 0; }, "/number_of_players", "check.players"},
        {"too many players", [](json& m) { m["number_of_players"] = 61; }, "/number_of_players", "check.players"},
        {"a countdown of no minutes", [](json& m) { m["mod_timer_time"] = 0; }, "/mod_timer_time", "check.minutes"},
        {"a place the scene lacks", [](json& m) { m["mod_json"][0]["location"]["id"] = 7; }, "/mod_json/0/location/id",
         "check.place"},
        {"the same place twice", [](json& m) { m["mod_json"].push_back(m["mod_json"][0]); }, "/mod_json/1/location/id",
         "check.twice"},
        {"a place name missing in Dutch", [](json& m) { m["mod_json"][0]["location"]["names"].erase("nl"); },
         "/mod_json/0/location/names/nl", "check.language"},
        {"a gem name blank in Italian",
         [](json& m) {
             // Blank differs from absent: the Dutch row erases the key, this one keeps it with an
             // empty string, and both end in check.language.
             m["mod_json"][0]["location"]["gemInteractibleAreas"][0]["gemInteractibleArea"]["gem"]["names"]["it"] = "";
         },
         GEM0 + "/gem/names/it", "check.language"},
        {"a gem without a name",
         [](json& m) {
             // Only the plain name is emptied. The translations stay filled and do not stand in
             // for it, so the answer is check.text on the name itself.
             m["mod_json"][0]["location"]["gemInteractibleAreas"][0]["gemInteractibleArea"]["gem"]["name"] = "";
         },
         GEM0 + "/gem/name", "check.text"},
        {"a gem area without a panel",
         [](json& m) { m["mod_json"][0]["location"]["gemInteractibleAreas"][0]["gemInteractibleArea"]["id"] = 5; },
         GEM0 + "/id", "check.area"},
        {"a gem without a picture",
         [](json& m) {
             m["mod_json"][0]["location"]["gemInteractibleAreas"][0]["gemInteractibleArea"]["gem"]["id"] = 9;
         },
         GEM0 + "/gem/id", "check.gem"},
        {"a question the game lacks",
         [](json& m) {
             // Questions 1 and 2 are used by the unspoiled module and pass; 4 is refused at the id
             // inside gemTopic, not at the gem.
             m["mod_json"][0]["location"]["gemInteractibleAreas"][0]["gemInteractibleArea"]["gem"]["gemTopic"]["id"] =
                 4;
         },
         GEM0 + "/gem/gemTopic/id", "check.question"},
        {"a character named unlike its picture",
         [](json& m) {
             // The character's id stays 1, so the mismatch between id and name is the only thing
             // wrong.
             m["mod_json"][0]["location"]["interactibleAreas"][0]["interactibleArea"]["character"]["name"] = "Tom";
         },
         "/mod_json/0/location/interactibleAreas/0/interactibleArea/character/name", "check.characterName"},
        {"no gem at all", [](json& m) { m["mod_json"][0]["location"]["gemInteractibleAreas"] = json::array(); },
         "/mod_json", "check.noGem"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew in each round so that no row inherits an earlier row's damage. The code can
        // be reused because a refused module is not stored.
        json module = TwoGems("CHECKED");
        row.change(module);
        const auto answer = server_.Call("POST", "/api/modules", {{"module", module}});
        EXPECT_EQ(answer.status, 422) << answer.body;
        // The path is looked up as one plain key of a flat object, not followed as a pointer. A
        // missing field yields an empty string, which fails the comparison and prints the body
        // instead of throwing.
        EXPECT_EQ(JsonOf(answer)["fields"].value(row.field, ""), row.key) << answer.body;
        EXPECT_EQ(ModuleService(server_, "/mod_game/CHECKED").status, 404) << "nothing stored";
    }
    // A module of the wrong type is a failed check, 422; a request without the module key is a
    // malformed request, 400.
    EXPECT_EQ(server_.Call("POST", "/api/modules", {{"module", "not an object"}}).status, 422);
    EXPECT_EQ(server_.Call("POST", "/api/modules", {{"other", 1}}).status, 400);
}

TEST_F(ModulesApiTest, ImportIsCheckedLikeTheCommandLine) {
    // Read from the source tree, so the test needs the checkout that LARKMOOR_SOURCE_DIR names at
    // build time.
    std::ifstream in(std::string(LARKMOOR_SOURCE_DIR) + "/assets/modules/demo.json");
    std::stringstream demo;
    demo << in.rdbuf();
    // The file goes in as a string, the way its text was read. Its code is already in use, so it
    // is refused until the next request asks to replace it.
    const auto taken = server_.Call("POST", "/api/modules/import", {{"module", demo.str()}});
    EXPECT_EQ(taken.status, 422);
    EXPECT_EQ(JsonOf(taken)["fields"]["/mode_code"], "check.codeTaken");
    EXPECT_EQ(server_.Call("POST", "/api/modules/import", {{"module", demo.str()}, {"replace", true}}).status, 201);

    // A module the scene cannot show: refused with the very message of the module store's check.
    json broken = json::parse(demo.str());
    // A new code keeps the refusal from being about a taken one, leaving the question changed
    // below as the reason.
    broken["mode_code"] = "BROKEN";
    broken["mod_json"][1]["location"]["gemInteractibleAreas"][0]["gemInteractibleArea"]["gem"]["gemTopic"]["id"] = 9;
    std::string problem;
    // Runs the store's check in this process to obtain its message in problem. The server's answer
    // must match it word for word, so a reworded message needs no change here.
    ASSERT_FALSE(server::modules::CheckModuleText(broken.dump(), problem));
    const auto refused = server_.Call("POST", "/api/modules/import", {{"module", broken}});
    EXPECT_EQ(refused.status, 422);
    // Content problems of an import are reported under "file" as the message itself, not under a
    // path with a message key.
    EXPECT_EQ(JsonOf(refused)["fields"]["file"], problem);
    EXPECT_EQ(ModuleService(server_, "/mod_game/BROKEN").status, 404);
    EXPECT_EQ(server_.Call("POST", "/api/modules/import", {{"module", "{not json"}}).status, 422);
    // Nesting a module's text or value deep enough to exhaust any recursion is refused before it is read.
    const std::string deep = std::string(400000, '[') + std::string(400000, ']');
    // Here the brackets travel inside a JSON string: the request parses normally and the module
    // text is what gets refused, hence 422.
    EXPECT_EQ(server_.Call("POST", "/api/modules/import", {{"module", deep}}).status, 422);
    // Now the brackets are spliced in as a raw value, so the request body itself is too deep and
    // the answer is 400. Send takes the body as text but adds no session here, so the cookie and a
    // token fetched from /api/session are passed by hand.
    EXPECT_EQ(server_
                  .Send("POST", "/api/modules/import", R"({"module":)" + deep + "}",
                        {{"Cookie", server_.Cookie()},
                         {"Content-Type", "application/json"},
                         {"X-CSRF-Token", JsonOf(server_.Call("GET", "/api/session"))["csrfToken"]}})
                  .status,
              400);
    EXPECT_EQ(server_.Call("GET", "/api/modules/DEMO").status, 200) << "the server is still there";
}

TEST_F(ModulesApiTest, TheListComesInPages) {
    // Four modules plus the demo make five, an odd number, so that pages of two end with a partly
    // filled one.
    for (const char* code : {"A1", "B2", "C3", "D4"}) {
        ASSERT_EQ(server_.Call("POST", "/api/modules", {{"module", TwoGems(code)}}).status, 201);
    }
    std::vector<std::string> seen;
    // Offsets 0, 2 and 4 give pages of two, two and one. The total counts the whole list, so it
    // stays 5 on each page.
    for (int offset = 0; offset < 6; offset += 2) {
        const json page = JsonOf(server_.Call("GET", "/api/modules?offset=" + std::to_string(offset) + "&limit=2"));
        EXPECT_EQ(page["total"], 5); // with the demo
        for (const json& module : page["modules"]) {
            seen.push_back(module["code"]);
        }
    }
    // Collected across the pages in order of code, which shows that none is skipped or repeated at
    // a page border.
    EXPECT_EQ(seen, (std::vector<std::string>{"A1", "B2", "C3", "D4", "DEMO"}));
    const json demo = JsonOf(server_.Call("GET", "/api/modules?offset=4"))["modules"][0];
    // This number follows from the texts in the demo module and has to be updated when places,
    // gems or translations are changed there.
    EXPECT_EQ(demo["textsMissing"], 18) << "the demo's places and gems lack their other languages";
    // Values just outside the limits, 0 and 201, and texts that are not plain whole numbers. 1e3
    // must be refused, not read as 1 up to the letter.
    for (const char* query : {"limit=0", "limit=201", "limit=x", "offset=-1", "offset=1e3"}) {
        SCOPED_TRACE(query);
        const auto answer = server_.Call("GET", std::string("/api/modules?") + query);
        EXPECT_EQ(answer.status, 422);
        EXPECT_TRUE(JsonOf(answer).contains("fields"));
    }
}

TEST_F(ModulesApiTest, ChangesNeedTheSessionsCsrfToken) {
    // A valid session without the token, so the 403 answers below come from the missing token and
    // not from a missing sign-in.
    const std::vector<platform::HttpHeader> cookie = {{"Cookie", server_.Cookie()},
                                                      {"Content-Type", "application/json"}};
    // The module itself is acceptable; a faulty one could be refused for another reason and prove
    // nothing about the token.
    const std::string body = json{{"module", TwoGems("SNEAKY")}}.dump();
    EXPECT_EQ(server_.Send("POST", "/api/modules", body, cookie).status, 403);
    EXPECT_EQ(server_.Send("DELETE", "/api/modules/DEMO", "", cookie).status, 403);
    EXPECT_EQ(server_.Send("POST", "/api/modules/DEMO/copy", R"({"code":"X"})", cookie).status, 403);
    EXPECT_EQ(ModuleService(server_, "/mod_game/DEMO").status, 200) << "still there";
    EXPECT_EQ(ModuleService(server_, "/mod_game/SNEAKY").status, 404);
    // Reading needs the session, not the token.
    EXPECT_EQ(server_.Send("GET", "/api/modules/DEMO", "", cookie).status, 200);
    // Without a cookie the answer is 401, which keeps "not signed in" apart from the 403 for
    // "signed in, but no token".
    EXPECT_EQ(server_.Send("GET", "/api/modules/DEMO").status, 401);
}
