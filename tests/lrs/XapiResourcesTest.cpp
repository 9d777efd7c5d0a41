// The store's resources beyond posting statements: voiding, references, formats, attachments, the alternate
// request syntax, documents with their ETag rules, agents and activities, and faults inside a resource.

#include "platform/Url.h"
#include "platform/Uuid.h"
#include "server/lrs/LrsHttp.h"
#include "tests/lrs/LrsFixture.h"

#include <sqlite3.h>

#include <filesystem>

using lrstest::LrsFixture;
using lrstest::Statement;

namespace {

// Adds request builders to the shared LRS fixture. PostOne leaves a stored statement and hands
// back its id, which Voiding can then point at, while SendWith and HeaderValue carry the request
// and answer headers that the ETag and multipart tests depend on.
class XapiResourcesTest : public LrsFixture {
protected:
    // The store answers a POST with a JSON array of ids, so the single statement's id is element
    // 0. The status check is an EXPECT because gtest's fatal ASSERT macros can't be used in a
    // function that returns a value; the body is printed to show why a statement was refused.
    std::string PostOne(const std::string& body) {
        const auto response = Send("POST", "/xapi/statements", body);
        EXPECT_EQ(response.status, 200) << response.body;
        return Json(response)[0].get<std::string>();
    }
    // The target is pasted into the JSON unescaped, which works for a plain UUID. The actor
    // differs from the pupils used elsewhere, so a voiding statement doesn't match a filter on the
    // pupil by its own actor.
    std::string Voiding(const std::string& target) {
        return R"({"actor":{"mbox":"mailto:t@x.example"},"verb":{"id":"http://adlnet.gov/expapi/verbs/voided"},)"
               R"("object":{"objectType":"StatementRef","id":")" +
               target + "\"}}";
    }
    // Starts from the fixture's ordinary request and lays the given headers over it, so a name
    // that is already set is replaced, not sent twice. Names are written in lower case, the form
    // in which the fixture's request holds its authorization entry.
    server::lrs::LrsResponse SendWith(std::string method, std::string target, std::string body,
                                      std::map<std::string, std::string> headers) {
        auto request = Request(std::move(method), std::move(target), std::move(body));
        for (auto& [name, value] : headers) {
            request.headers[name] = value;
        }
        return handler_->Handle(request);
    }
    // Compares names exactly, case included, so callers must spell them as the handler does
    // ("ETag", "Content-Type"). A missing header gives an empty string and can't be told apart
    // from an empty one.
    static std::string HeaderValue(const server::lrs::LrsResponse& response, const std::string& name) {
        for (const auto& [key, value] : response.headers) {
            if (key == name) {
                return value;
            }
        }
        return {};
    }
};

TEST_F(XapiResourcesTest, VoidedStatementsLeaveQueriesButTheirVoidingStatementStays) {
    const std::string target = PostOne(Statement("ana"));
    const std::string voiding = PostOne(Voiding(target));
    // The plain id lookup treats a voided statement as absent; it can still be fetched by the
    // separate voidedStatementId parameter.
    EXPECT_EQ(Send("GET", "/xapi/statements?statementId=" + target).status, 404);
    EXPECT_EQ(Json(Send("GET", "/xapi/statements?voidedStatementId=" + target))["id"], target);
    // The voiding statement matches a filter through the statement it points at.
    const auto page = Json(Send(
        "GET",
        platform::UrlBuilder("/xapi/statements").Query("agent", R"({"mbox":"mailto:ana@pupils.example"})").Build()));
    // A size of 1 proves both halves: the voided statement would have made it 2, and without the
    // match through the reference it would be 0. It is an ASSERT because the next line reads
    // element 0.
    ASSERT_EQ(page["statements"].size(), 1u);
    EXPECT_EQ(page["statements"][0]["id"], voiding);
    // A voiding statement cannot be voided.
    EXPECT_EQ(Send("POST", "/xapi/statements", Voiding(voiding)).status, 400);
}

TEST_F(XapiResourcesTest, FormatsCutAgentsActivitiesAndLanguages) {
    const std::string id =
        PostOne(R"({"actor":{"objectType":"Agent","name":"Ana","mbox":"mailto:ana@x.example"},)"
                R"("verb":{"id":"http://x.example/v","display":{"en-US":"did","nl":"deed"}},)"
                R"("object":{"id":"http://x.example/a","definition":{"name":{"en-US":"A","nl":"Een"}}}})");
    // The ids format keeps what identifies a thing and drops what describes it: the agent loses
    // its name but keeps objectType and mbox, the verb loses display, and the object loses its
    // definition.
    const auto ids = Json(Send("GET", "/xapi/statements?format=ids&statementId=" + id));
    EXPECT_EQ(ids["actor"], nlohmann::json({{"objectType", "Agent"}, {"mbox", "mailto:ana@x.example"}}));
    EXPECT_EQ(ids["object"], nlohmann::json({{"id", "http://x.example/a"}}));
    EXPECT_EQ(ids["verb"], nlohmann::json({{"id", "http://x.example/v"}}));
    auto request = Request("GET", "/xapi/statements?format=canonical&statementId=" + id);
    // A language without a q value weighs 1, so nl beats en at 0.5 even though an en-US text
    // exists. The canonical format then leaves one entry in each language map instead of two.
    request.headers["accept-language"] = "nl, en;q=0.5";
    const auto canonical = Json(handler_->Handle(request));
    EXPECT_EQ(canonical["verb"]["display"], nlohmann::json({{"nl", "deed"}}));
    EXPECT_EQ(canonical["object"]["definition"]["name"], nlohmann::json({{"nl", "Een"}}));
    EXPECT_EQ(Send("GET", "/xapi/statements?format=short").status, 400);
}

TEST_F(XapiResourcesTest, AttachmentsTravelAsMultipartBothWays) {
    // The length is passed because the content holds a NUL: built from the literal alone, the
    // string would end after 6 bytes. The full 12 bytes (4 for \x89PNG, 2 for the line break, the
    // NUL, 5 for "bytes") must agree with "length":12 in the statement.
    const std::string content = std::string("\x89PNG\r\n\0bytes", 12);
    // The hash ties the two together: the statement names it as sha2 and the part repeats it in
    // X-Experience-API-Hash, so both must come from the same bytes.
    const std::string sha2 = server::lrs::Sha256Hex(content);
    const std::string statement =
        Statement("ana", "http://x.example/v",
                  R"(,"attachments":[{"usageType":"http://x.example/u","display":{"en-US":"pic"},)"
                  R"("contentType":"image/png","length":12,"sha2":")" +
                      sha2 + "\"}]");
    // The line break before each boundary belongs to the delimiter, not to the part, so the image
    // stays at 12 bytes. Joining std::string values keeps the NUL that a C string would cut off.
    const std::string body = "--b1\r\nContent-Type: application/json\r\n\r\n" + statement +
                             "\r\n--b1\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: binary\r\n"
                             "X-Experience-API-Hash: " +
                             sha2 + "\r\n\r\n" + content + "\r\n--b1--";
    // Without the part the statement is refused.
    EXPECT_EQ(Send("POST", "/xapi/statements", statement).status, 400);
    const auto posted = SendWith("POST", "/xapi/statements", body, {{"content-type", "multipart/mixed; boundary=b1"}});
    ASSERT_EQ(posted.status, 200) << posted.body;
    const std::string id = Json(posted)[0];
    const auto back = Send("GET", "/xapi/statements?attachments=true&statementId=" + id);
    const std::string type = HeaderValue(back, "Content-Type");
    // rfind from position 0 is a prefix test; the rest of the value holds the boundary, which the
    // answer picks itself and which must be read from there before the body can be split.
    ASSERT_EQ(type.rfind("multipart/mixed", 0), 0u) << type;
    const auto parts = server::lrs::ParseMultipart(back.body, *server::lrs::MediaParameter(type, "boundary"));
    ASSERT_TRUE(parts.has_value());
    ASSERT_EQ(parts->size(), 2u);
    // Asking by statementId makes the first part the statement itself, with id at the top level,
    // not a result page. The attachment follows it and must come back byte for byte, NUL included.
    EXPECT_EQ(nlohmann::json::parse((*parts)[0].body)["id"], id);
    EXPECT_EQ((*parts)[1].body, content);
}

TEST_F(XapiResourcesTest, AlternateSyntaxCarriesHeadersAndContentInAForm) {
    const std::string id = platform::NewUuid();
    auto request = Request("POST", "/xapi/statements?method=PUT");
    // With the header gone, the credentials in the form are the remaining ones, so a 204 shows
    // that they were taken from there.
    request.headers.erase("authorization");
    request.headers["content-type"] = "application/x-www-form-urlencoded";
    // The statement and the credentials are percent-encoded because an & or = inside them would
    // split the form in the wrong place. The id is a UUID of hex digits and hyphens and can go in
    // as it is.
    request.body = "statementId=" + id + "&content=" + platform::PercentEncode(Statement("ana")) +
                   "&Authorization=" + platform::PercentEncode(Request("GET", "/").headers["authorization"]);
    // 204 is the answer to a PUT, where a POST of a statement gives 200, so the method parameter
    // has taken effect.
    EXPECT_EQ(handler_->Handle(request).status, 204);
    EXPECT_EQ(Json(Send("GET", "/xapi/statements?statementId=" + id))["id"], id);
    // The form is unchanged; the target now has a second parameter beside method. In this syntax
    // parameters belong in the form, so the request is refused.
    request.target = "/xapi/statements?method=PUT&statementId=" + id;
    EXPECT_EQ(handler_->Handle(request).status, 400);
}

TEST_F(XapiResourcesTest, ProfilesNeedTheCurrentEtagToChange) {
    const std::string target = platform::UrlBuilder("/xapi/activities/profile")
                                   .Query("activityId", "http://x.example/a")
                                   .Query("profileId", "p1")
                                   .Build();
    EXPECT_EQ(Send("PUT", target, R"({"a":1})").status, 400); // neither If-Match nor If-None-Match
    // If-None-Match with * means "create it if nothing is there", so the same header succeeds here
    // and fails with 412 once the profile exists.
    const auto created = SendWith("PUT", target, R"({"a":1})", {{"if-none-match", "*"}});
    ASSERT_EQ(created.status, 204);
    const std::string etag = HeaderValue(created, "ETag");
    EXPECT_EQ(SendWith("PUT", target, R"({"a":2})", {{"if-none-match", "*"}}).status, 412);
    // A PUT without either header is a 409 now that there is a document it would overwrite; before
    // the profile existed the same kind of request got 400.
    EXPECT_EQ(Send("PUT", target, R"({"a":2})").status, 409);
    EXPECT_EQ(SendWith("PUT", target, R"({"a":2})", {{"if-match", "\"0000\""}}).status, 412);
    // POST merges top-level keys into the stored document. The result keeps "a" at 1, which also
    // shows that the refused PUTs carrying "a":2 changed nothing.
    EXPECT_EQ(SendWith("POST", target, R"({"b":3})", {{"if-match", etag}}).status, 204);
    const auto merged = Send("GET", target);
    EXPECT_EQ(Json(merged), nlohmann::json({{"a", 1}, {"b", 3}}));
    EXPECT_NE(HeaderValue(merged, "ETag"), etag);
    // The merge gave the document a new ETag, so the one from its creation is stale and can't
    // delete it. The ETag from the GET after the merge can.
    EXPECT_EQ(SendWith("DELETE", target, "", {{"if-match", etag}}).status, 412);
    EXPECT_EQ(SendWith("DELETE", target, "", {{"if-match", HeaderValue(merged, "ETag")}}).status, 204);
    EXPECT_EQ(Send("GET", target).status, 404);
}

TEST_F(XapiResourcesTest, StatesAreKeptPerAgentAndRegistrationAndListedSince) {
    // An empty id leaves stateId out, which addresses the agent's whole set for the activity: GET
    // then lists ids and DELETE clears them.
    const auto state = [](const std::string& agent, const std::string& id) {
        platform::UrlBuilder url("/xapi/activities/state");
        url.Query("activityId", "http://x.example/a").Query("agent", agent);
        if (!id.empty()) {
            url.Query("stateId", id);
        }
        return url.Build();
    };
    const std::string ana = R"({"mbox":"mailto:ana@x.example"})";
    const std::string ben = R"({"account":{"homePage":"http://x.example","name":"ben"}})";
    const std::map<std::string, std::string> text = {{"content-type", "text/plain"}};
    EXPECT_EQ(SendWith("PUT", state(ana, "s1"), "plain text", text).status, 204);
    // Moves the clock on by a second so that s1 and s2 get different times. The since value
    // further down, half past the second, falls between them and must leave s1 out.
    now_ += 1000;
    EXPECT_EQ(Send("PUT", state(ana, "s2"), R"({"x":1})").status, 204);
    // Same activity and state id as Ana's first document but another agent, here identified by an
    // account instead of an mbox. It must neither replace hers nor go when hers are deleted.
    EXPECT_EQ(SendWith("PUT", state(ben, "s1"), "other", text).status, 204);
    EXPECT_EQ(Send("GET", state(ana, "s1")).body, "plain text");
    // Two plain strings in the braces make a JSON array; nlohmann builds an object only when every
    // element is itself a pair starting with a string.
    EXPECT_EQ(Json(Send("GET", state(ana, ""))), nlohmann::json({"s1", "s2"}));
    EXPECT_EQ(Json(Send("GET", state(ana, "") + "&since=2025-12-23T13:20:00.500Z")), nlohmann::json({"s2"}));
    EXPECT_EQ(Send("POST", state(ana, "s1"), R"({"y":2})").status, 400); // plain text cannot be merged
    EXPECT_EQ(Send("DELETE", state(ana, "")).status, 204);
    EXPECT_EQ(Json(Send("GET", state(ana, ""))), nlohmann::json::array());
    EXPECT_EQ(Send("GET", state(ben, "s1")).body, "other");
    // A name doesn't identify an agent; without an mbox, account or other identifier the request
    // is malformed, not merely without a result.
    EXPECT_EQ(Send("GET", state(R"({"name":"nobody"})", "s1")).status, 400);
}

TEST_F(XapiResourcesTest, AgentsAndActivitiesAnswerFromWhatWasStored) {
    PostOne(R"({"actor":{"mbox":"mailto:a@x.example"},"verb":{"id":"http://x.example/v"},)"
            R"("object":{"id":"http://x.example/act","definition":{"name":{"en-US":"Meeting"}}}})");
    // The same activity again, named in another language. The stored definitions are merged per
    // language, so the later statement adds fr-FR without displacing en-US.
    PostOne(R"({"actor":{"mbox":"mailto:a@x.example"},"verb":{"id":"http://x.example/v"},)"
            R"("object":{"id":"http://x.example/act","definition":{"name":{"fr-FR":"Réunion"}}}})");
    const auto activity = Json(Send("GET", "/xapi/activities?activityId=http%3A%2F%2Fx.example%2Fact"));
    EXPECT_EQ(activity["definition"]["name"], nlohmann::json({{"en-US", "Meeting"}, {"fr-FR", "Réunion"}}));
    const auto person = Json(
        Send("GET", platform::UrlBuilder("/xapi/agents").Query("agent", R"({"mbox":"mailto:a@x.example"})").Build()));
    EXPECT_EQ(person["objectType"], "Person");
    // A Person gathers identifiers in lists, so mbox is an array even with a single address.
    EXPECT_EQ(person["mbox"], nlohmann::json({"mailto:a@x.example"}));
    EXPECT_EQ(Send("GET", "/xapi/agents").status, 400);
}

TEST_F(XapiResourcesTest, AFaultInsideAResourceIsA500AnswerAndTheNextRequestWorks) {
    bool fail = true;
    // Replaces the fixture's handler with one on the same store whose clock throws on demand. The
    // flag is captured by reference, so clearing it later mends this same handler; it is a local,
    // so the handler must not be called after the test body ends.
    handler_ = std::make_unique<server::lrs::LrsRequestHandler>(
        *store_, std::vector<server::lrs::LrsCredential>{{lrstest::USER, lrstest::KEY}}, [&fail, this] {
            if (fail) {
                throw std::runtime_error("clock broke");
            }
            return now_;
        });
    const auto broken = Send("POST", "/xapi/statements", Statement("ana"));
    EXPECT_EQ(broken.status, 500);
    EXPECT_TRUE(Json(broken).contains("error"));
    fail = false;
    EXPECT_EQ(Send("POST", "/xapi/statements", Statement("ana")).status, 200);
}

TEST(StoreMigrationTest, AStoreOfTheFirstSchemaIsIndexedAndKeepsAnsweringTheLogin) {
    // A fresh UUID in the name keeps runs that share the temporary folder from opening one
    // another's file.
    const auto file = std::filesystem::temp_directory_path() / ("lrs-migrate-" + platform::NewUuid() + ".sqlite");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // This text is compared with the query's answer character for character, so the migration must
    // hand on the stored document without reformatting it. It has no single quote, which lets it
    // be pasted into the SQL below.
    const std::string document =
        R"({"actor":{"objectType":"Agent","name":"ana","mbox":"mailto:ana@pupils.example"},)"
        R"("verb":{"id":"http://adlnet.gov/expapi/verbs/registered"},"object":{"id":"https://l.example/account"},)"
        R"("id":"6f1c2e7a-0d7e-4b4e-9b1a-2f4a3c9d8e71","stored":"2025-12-23T13:20:00.000Z"})";
    // Builds the old table by hand with one row. Columns missing from the INSERT stay NULL, so
    // opening the store has to cope with a row that has no object_id or registration.
    const std::string sql =
        "CREATE TABLE statements (seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, stored_ms INTEGER "
        "NOT NULL, actor_mbox TEXT, object_mbox TEXT, verb_id TEXT, object_id TEXT, registration TEXT, canonical TEXT "
        "NOT NULL, document TEXT NOT NULL); INSERT INTO statements (id, stored_ms, actor_mbox, verb_id, canonical, "
        "document) VALUES ('6f1c2e7a-0d7e-4b4e-9b1a-2f4a3c9d8e71', 1, 'mailto:ana@pupils.example', "
        "'http://adlnet.gov/expapi/verbs/registered', '{}', '" +
        document + "');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    {
        // The inner block closes the store before the file is opened a second time.
        auto store = server::lrs::StatementStore::Open(file);
        ASSERT_TRUE(store);
        server::lrs::StatementFilter filter;
        filter.agentMbox = "mailto:ana@pupils.example";
        filter.verbId = "http://adlnet.gov/expapi/verbs/registered";
        const auto page = store->Query(filter);
        ASSERT_EQ(page.statements.size(), 1u);
        EXPECT_EQ(page.statements[0], document);
    }
    // Opening again finds the schema up to date.
    EXPECT_TRUE(server::lrs::StatementStore::Open(file));
    std::filesystem::remove(file);
    // SQLite's write-ahead log keeps these two files beside the database. Removing a file that
    // isn't there returns false and doesn't throw, so it doesn't matter whether they were left
    // behind.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
}

} // namespace
