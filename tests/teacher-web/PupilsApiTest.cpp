// The class lists' API against a real larkmoor-server: add, list by class and in pages, import a CSV, a new
// password shown once that the store's login then accepts, remove; teachers' accounts stay out of reach.
#include "server/lrs/LrsAccounts.h"
#include "tests/teacher-web/TeacherServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using nlohmann::json;
using teacherweb::JsonOf;
using teacherweb::TeacherServer;

namespace {

// Each test gets a new fixture with its own server, so counts such as the total of 4 include only
// the fixture's pupil and those the test added itself.
class PupilsApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.Ready());
        ASSERT_EQ(server_.SignIn(), 200);
    }

    // Whether the store's login accepts the password (the game's registered query with the password headers).
    bool LogsIn(const std::string& name, const std::string& password) {
        // The store wants its own credential besides the pupil's password; it is read from the
        // file in the server's data directory.
        std::ifstream in(server_.Data() / "lrs-credential.json");
        const json credential = json::parse(in, nullptr, false);
        const std::string agent = R"({"mbox":"mailto:)" + name + R"(@pupils.example"})";
        std::string encoded;
        // Unsigned, because std::isalnum is undefined for negative values and the shift below
        // needs an index from 0 to 15.
        for (const unsigned char c : agent) {
            static const char* hex = "0123456789ABCDEF";
            // Letters and digits pass unchanged and other bytes become a percent sign and two hex
            // digits: '@' is 0x40, so it turns into %40.
            encoded +=
                std::isalnum(c) ? std::string(1, static_cast<char>(c)) : std::string{'%', hex[c >> 4], hex[c & 15]};
        }
        platform::HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(server_.Port("LRS")) + "/xapi/statements?agent=" + encoded +
                      "&verb=http%3A%2F%2Fadlnet.gov%2Fexpapi%2Fverbs%2Fregistered";
        request.headers = {
            {"Authorization", platform::BasicAuthorization(credential.value("user", ""), credential.value("key", ""))},
            {"X-Experience-API-Version", "1.0.3"},
            {server::lrs::PASSWORD_HEADER, password},
            {server::lrs::PROOF_HEADER, "c0ffee"}};
        // The proof value is sent in a header and comes back in the body only when the password is
        // accepted. The status is not looked at, so a failed request also counts as not logged in.
        return platform::HttpClient::SendSync(request).body.find("c0ffee") != std::string::npos;
    }

    TeacherServer server_;
};

} // namespace

TEST_F(PupilsApiTest, AddListAndPage) {
    // An empty field means the add should succeed; otherwise it names the field the refusal must
    // mention.
    struct Row {
        const char* name;
        const char* password;
        const char* className;
        long status;
        const char* field;
    };
    // Order matters: the second "anna" is refused only because the first was added before it. The
    // other refusals have a blank or an @ in the name, or a blank or empty password.
    const Row rows[] = {
        {"anna", "pass-anna", "5A", 201, ""}, {"bo", "pass-bo", "5B", 201, ""},
        {"carl", "pass-carl", "5B", 201, ""}, {"anna", "other-one", "5A", 422, "name"},
        {"bad name", "x", "5A", 422, "name"}, {"dora", "with blank", "5A", 422, "password"},
        {"eve@x", "pass", "5A", 422, "name"}, {"fay", "", "5A", 422, "password"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto answer = server_.Call("POST", "/api/pupils",
                                         {{"name", row.name}, {"password", row.password}, {"class", row.className}});
        EXPECT_EQ(answer.status, row.status) << answer.body;
        if (*row.field != '\0') {
            EXPECT_TRUE(JsonOf(answer)["fields"].contains(row.field)) << answer.body;
        }
    }
    EXPECT_TRUE(LogsIn("anna", "pass-anna"));
    EXPECT_FALSE(LogsIn("anna", "other-one")) << "the refused second add changed nothing";

    // The pupil of the fixture and the three above, by class then name; the teacher is not a pupil.
    const json all = JsonOf(server_.Call("GET", "/api/pupils"));
    EXPECT_EQ(all["total"], 4);
    // The fixture's pupil has no class, which is listed as an empty string and sorts before 5A.
    EXPECT_EQ(all["classes"], json({"", "5A", "5B"}));
    EXPECT_EQ(all["pupils"][0]["name"], teacherweb::PUPIL);
    // Class 5B holds bo and carl. Skipping one leaves carl, while the total still counts both,
    // since it is taken after the class filter but before paging.
    const json fiveB = JsonOf(server_.Call("GET", "/api/pupils?class=5B&limit=1&offset=1"));
    EXPECT_EQ(fiveB["total"], 2);
    ASSERT_EQ(fiveB["pupils"].size(), 1u);
    EXPECT_EQ(fiveB["pupils"][0]["name"], "carl");
    EXPECT_EQ(server_.Call("GET", "/api/pupils?limit=501").status, 422);
}

TEST_F(PupilsApiTest, ImportNewPasswordAndRemove) {
    const auto imported = server_.Call(
        "POST", "/api/pupils/import",
        {{"csv", "name,password,class\r\nliam,pass-1,6A\r\n\"emma\",\"pa\"\"ss\",6A\r\nliam,again,6A\r\n,x\r\n"}});
    ASSERT_EQ(imported.status, 200) << imported.body;
    const json result = JsonOf(imported);
    EXPECT_EQ(result["imported"], 2);
    ASSERT_EQ(result["refused"].size(), 2u);
    EXPECT_EQ(result["refused"][0]["line"], 4);
    EXPECT_NE(result["refused"][0]["reason"].get<std::string>().find("line 2"), std::string::npos);
    EXPECT_EQ(result["refused"][1]["line"], 5);
    // The doubled quote in the CSV stands for a single one, so the stored password is pa"ss.
    EXPECT_TRUE(LogsIn("emma", "pa\"ss"));
    EXPECT_EQ(server_.Call("POST", "/api/pupils/import", {{"csv", ""}}).status, 422);

    const auto fresh = server_.Call("POST", "/api/pupils/emma/password");
    ASSERT_EQ(fresh.status, 200);
    const std::string password = JsonOf(fresh)["password"];
    // The answer carries the password in plain text, so it must not be kept in any cache.
    EXPECT_EQ(fresh.Header("Cache-Control"), "no-store");
    EXPECT_TRUE(LogsIn("emma", password));
    EXPECT_FALSE(LogsIn("emma", "pa\"ss"));
    // Every request makes another password, so the one held in this variable is out of date from
    // here on.
    EXPECT_NE(JsonOf(server_.Call("POST", "/api/pupils/emma/password"))["password"], password);

    EXPECT_EQ(server_.Call("DELETE", "/api/pupils/liam").status, 204);
    EXPECT_FALSE(LogsIn("liam", "pass-1"));
    EXPECT_EQ(server_.Call("DELETE", "/api/pupils/liam").status, 404);
    // Only emma is left in 6A: the repeated liam was never added, and the first one has just been
    // removed.
    EXPECT_EQ(JsonOf(server_.Call("GET", "/api/pupils?class=6A"))["total"], 1);
}

TEST_F(PupilsApiTest, TeachersAreNotAClassListsToChange) {
    // The account exists, yet these routes answer 404 as they would for an unknown name.
    EXPECT_EQ(server_.Call("POST", std::string("/api/pupils/") + teacherweb::TEACHER + "/password").status, 404);
    EXPECT_EQ(server_.Call("DELETE", std::string("/api/pupils/") + teacherweb::TEACHER).status, 404);
    EXPECT_EQ(server_.SignIn(), 200) << "the teacher's password is unchanged";
    // Without the CSRF token nothing changes.
    EXPECT_EQ(
        server_.Send("DELETE", std::string("/api/pupils/") + teacherweb::PUPIL, "", {{"Cookie", server_.Cookie()}})
            .status,
        403);
    // Logging in with the original password shows that the refused delete left the pupil's account
    // as it was.
    EXPECT_TRUE(LogsIn(teacherweb::PUPIL, teacherweb::PUPIL_PASSWORD));
}
