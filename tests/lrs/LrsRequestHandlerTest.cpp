/*
 * Checks the statement interface by passing requests straight to the handler and reading status,
 * JSON answer and store count. The tests cover storing by POST and PUT, repeated and conflicting
 * ids, refused requests, filters, paging and the open about resource. Most write statements first
 * and then read them back through GET, so both directions are checked together. Where the stored
 * time matters, the expected values follow from the fixture's clock, which moves only when a test
 * changes now_.
 */
#include "server/lrs/LrsRequestHandler.h"

#include "platform/Url.h"
#include "platform/Uuid.h"
#include "tests/lrs/LrsFixture.h"

#include <set>

using lrstest::LrsFixture;
using lrstest::Statement;

namespace {

class LrsRequestHandlerTest : public LrsFixture {};

// mbox must already carry its mailto: prefix, and it goes into the JSON unescaped.
std::string AgentQuery(const std::string& mbox) {
    return platform::UrlBuilder("/xapi/statements").Query("agent", R"({"mbox":")" + mbox + R"("})").Build();
}

} // namespace

TEST_F(LrsRequestHandlerTest, PostAssignsIdsAndGetReturnsTheStoredStatement) {
    const auto posted = Send("POST", "/xapi/statements", "[" + Statement("ana") + "," + Statement("ben") + "]");
    ASSERT_EQ(posted.status, 200) << posted.body;
    const auto ids = Json(posted);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_TRUE(platform::IsUuid(ids[0].get<std::string>()));
    EXPECT_NE(ids[0], ids[1]);

    // Fetching the second id must bring back ben, the second statement sent, which shows that the
    // ids are answered in the order of the batch.
    const auto found = Send("GET", "/xapi/statements?statementId=" + ids[1].get<std::string>());
    ASSERT_EQ(found.status, 200);
    const auto statement = Json(found);
    EXPECT_EQ(statement["id"], ids[1]);
    EXPECT_EQ(statement["actor"]["mbox"], "mailto:ben@pupils.example");
    // The fixture's now_ written as UTC text with milliseconds.
    EXPECT_EQ(statement["stored"], "2025-12-23T13:20:00.000Z");
    // The authority comes from the credential that signed the request; the body sent none.
    EXPECT_EQ(statement["authority"]["account"]["name"], "teacher");
    // A statement without its own timestamp gets the time it was stored.
    EXPECT_EQ(statement["timestamp"], "2025-12-23T13:20:00.000Z");
    EXPECT_EQ(store_->Count(), 2);
}

// The client decides the id and the timestamp, but not the stored time: the 1999 value it sends is
// replaced by the server's clock. The timestamp comes back as the same text, without added
// milliseconds.
TEST_F(LrsRequestHandlerTest, SingleStatementKeepsItsIdAndTimestamp) {
    const std::string id = platform::NewUuid();
    const auto posted =
        Send("POST", "/xapi/statements",
             Statement("ana", "http://adlnet.gov/expapi/verbs/completed",
                       R"(,"id":")" + id + R"(","timestamp":"2025-12-23T10:00:00Z","stored":"1999-01-01T00:00:00Z")"));
    ASSERT_EQ(posted.status, 200) << posted.body;
    // The answer is an array even when the body was a single statement and not a batch.
    EXPECT_EQ(Json(posted), nlohmann::json::array({id}));
    const auto statement = Json(Send("GET", "/xapi/statements?statementId=" + id));
    EXPECT_EQ(statement["timestamp"], "2025-12-23T10:00:00Z");
    EXPECT_EQ(statement["stored"], "2025-12-23T13:20:00.000Z");
}

TEST_F(LrsRequestHandlerTest, RepeatedIdIsAcceptedWhenEqualAndConflictsOtherwise) {
    const std::string id = platform::NewUuid();
    const std::string same = Statement("ana", "http://adlnet.gov/expapi/verbs/completed", R"(,"id":")" + id + "\"");
    ASSERT_EQ(Send("POST", "/xapi/statements", same).status, 200);
    // The repeat now arrives five seconds later than the first copy. It must still count as equal,
    // so the times the server fills in cannot be part of the comparison.
    now_ += 5000;
    EXPECT_EQ(Send("POST", "/xapi/statements", same).status, 200);
    EXPECT_EQ(Send("PUT", "/xapi/statements?statementId=" + id, same).status, 204);
    EXPECT_EQ(store_->Count(), 1);

    // A batch with one conflicting statement stores nothing at all.
    const std::string other = Statement("bob", "http://adlnet.gov/expapi/verbs/completed", R"(,"id":")" + id + "\"");
    // The new statement is valid and stands before the conflicting one. If statements were kept
    // one by one, it would already be stored when the conflict is found, and the count below would
    // be 2.
    const auto conflict = Send("POST", "/xapi/statements", "[" + Statement("new") + "," + other + "]");
    EXPECT_EQ(conflict.status, 409);
    EXPECT_TRUE(Json(conflict).contains("error"));
    EXPECT_EQ(Send("PUT", "/xapi/statements?statementId=" + id, other).status, 409);
    EXPECT_EQ(store_->Count(), 1);
    // A conflict never overwrites: the id still belongs to ana, not to bob.
    EXPECT_EQ(Json(Send("GET", "/xapi/statements?statementId=" + id))["actor"]["name"], "ana");
}

TEST_F(LrsRequestHandlerTest, PutStoresUnderTheGivenId) {
    const std::string id = platform::NewUuid();
    EXPECT_EQ(Send("PUT", "/xapi/statements?statementId=" + id, Statement("ana")).status, 204);
    EXPECT_EQ(Json(Send("GET", "/xapi/statements?statementId=" + id))["id"], id);
    // The id in the query and the id in the body differ here. The request is refused, since either
    // could be the one meant.
    EXPECT_EQ(Send("PUT", "/xapi/statements?statementId=" + platform::NewUuid(),
                   Statement("ana", "http://adlnet.gov/expapi/verbs/completed", R"(,"id":")" + id + "\""))
                  .status,
              400);
}

TEST_F(LrsRequestHandlerTest, RejectedRequestsAnswerWithAShortJsonError) {
    // Each row starts from a correctly signed request. dropHeader removes one header and
    // authorization replaces the credential; nullptr leaves the request as it is.
    struct Row {
        const char* name;
        const char* method;
        std::string target;
        std::string body;
        const char* dropHeader;
        const char* authorization;
        int status;
    };
    const std::string good = Statement("ana");
    // The two rows with batches have a fault that shows only in the second statement: a malformed
    // id, or an id already used by the first. The last row is a single byte over the limit, so it
    // fails if the limit is moved or compared wrongly.
    const Row rows[] = {
        {"no credential", "GET", "/xapi/statements", "", "authorization", nullptr, 401},
        {"wrong key", "GET", "/xapi/statements", "", nullptr, "Basic dGVhY2hlcjp3cm9uZw==", 401},
        {"not Base64", "GET", "/xapi/statements", "", nullptr, "Basic !!!", 401},
        {"not basic", "GET", "/xapi/statements", "", nullptr, "Bearer abc", 401},
        {"no version header", "POST", "/xapi/statements", good, "x-experience-api-version", nullptr, 400},
        {"unknown path", "GET", "/xapi/learners", "", nullptr, nullptr, 404},
        {"unknown method", "DELETE", "/xapi/statements", "", nullptr, nullptr, 405},
        {"malformed JSON", "POST", "/xapi/statements", "{\"actor\":", nullptr, nullptr, 400},
        {"empty body", "POST", "/xapi/statements", "", nullptr, nullptr, 400},
        {"HTML body", "POST", "/xapi/statements", "<html></html>", nullptr, nullptr, 400},
        {"missing verb", "POST", "/xapi/statements",
         R"({"actor":{"mbox":"mailto:a@b.c"},"object":{"id":"http://x.example/a"}})", nullptr, nullptr, 400},
        {"bad id in batch", "POST", "/xapi/statements",
         "[" + good + "," + Statement("b", "http://adlnet.gov/expapi/verbs/completed", R"(,"id":"12")") + "]", nullptr,
         nullptr, 400},
        {"same id twice in a batch", "POST", "/xapi/statements",
         "[" + Statement("a", "http://x.example/v", R"(,"id":"6f1c2e7a-0d7e-4b4e-9b1a-2f4a3c9d8e71")") + "," +
             Statement("b", "http://x.example/v", R"(,"id":"6f1c2e7a-0d7e-4b4e-9b1a-2f4a3c9d8e71")") + "]",
         nullptr, nullptr, 400},
        {"PUT without id", "PUT", "/xapi/statements", good, nullptr, nullptr, 400},
        {"PUT with a bad id", "PUT", "/xapi/statements?statementId=abc", good, nullptr, nullptr, 400},
        {"unknown query parameter", "GET", "/xapi/statements?bogus=1", "", nullptr, nullptr, 400},
        {"agent not JSON", "GET", "/xapi/statements?agent=%7Bnope", "", nullptr, nullptr, 400},
        {"limit not a number", "GET", "/xapi/statements?limit=ten", "", nullptr, nullptr, 400},
        {"since not a date", "GET", "/xapi/statements?since=yesterday", "", nullptr, nullptr, 400},
        {"id with other filters", "GET", "/xapi/statements?statementId=6f1c2e7a-0d7e-4b4e-9b1a-2f4a3c9d8e71&limit=2",
         "", nullptr, nullptr, 400},
        {"unknown id", "GET", "/xapi/statements?statementId=6f1c2e7a-0d7e-4b4e-9b1a-2f4a3c9d8e71", "", nullptr, nullptr,
         404},
        {"body over the limit", "POST", "/xapi/statements",
         std::string(server::lrs::LrsRequestHandler::MAX_BODY_BYTES + 1, ' '), nullptr, nullptr, 413},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto request = Request(row.method, row.target, row.body);
        if (row.dropHeader != nullptr) {
            request.headers.erase(row.dropHeader);
        }
        if (row.authorization != nullptr) {
            request.headers["authorization"] = row.authorization;
        }
        const auto response = handler_->Handle(request);
        EXPECT_EQ(response.status, row.status) << response.body;
        const auto body = Json(response);
        // Stops the test here if the answer is not a JSON object, because looking up the error by
        // key needs one.
        ASSERT_TRUE(body.is_object()) << response.body;
        EXPECT_TRUE(body["error"].is_string());
    }
    // Also covers the batch with the bad id, whose first statement was valid and must not have
    // been kept.
    EXPECT_EQ(store_->Count(), 0);
}

TEST_F(LrsRequestHandlerTest, AgentAndVerbFilterTheWayTheLoginAsks) {
    const std::string registered = "http://adlnet.gov/expapi/verbs/registered";
    // Only the first statement fits both filters. The second has the right person with another
    // verb, and the third a longer name that begins with mariaa, which a match by prefix would
    // wrongly include.
    ASSERT_EQ(Send("POST", "/xapi/statements",
                   "[" + Statement("mariaa", registered) + "," + Statement("mariaa") + "," +
                       Statement("mariaab", registered) + "]")
                  .status,
              200);
    const std::string target = platform::UrlBuilder("/xapi/statements")
                                   .Query("agent", R"({"mbox":"mailto:mariaa@pupils.example"})")
                                   .Query("verb", registered)
                                   .Build();
    const auto response = Send("GET", target);
    ASSERT_EQ(response.status, 200);
    const auto body = Json(response);
    ASSERT_EQ(body["statements"].size(), 1u);
    EXPECT_EQ(body["statements"][0]["actor"]["name"], "mariaa");
    // An empty text, not a missing key, says that there are no further pages; the paging loop in
    // the next test ends on it.
    EXPECT_EQ(body["more"], "");
    // The login matches the mailbox as text in the answer.
    EXPECT_NE(response.body.find(R"("mbox":"mailto:mariaa@pupils.example")"), std::string::npos);
    // An unknown mailbox gives an empty list and not an error.
    EXPECT_EQ(Json(Send("GET", AgentQuery("mailto:nobody@pupils.example")))["statements"].size(), 0u);
}

// The clock does not move, so all seven statements have the same stored time. Paging by that time
// alone would skip or repeat some of them.
TEST_F(LrsRequestHandlerTest, MoreLinkPagesThroughAFilteredResultInBothOrders) {
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(Send("POST", "/xapi/statements", Statement(i % 2 == 0 ? "even" : "odd")).status, 200);
    }
    for (const bool ascending : {false, true}) {
        SCOPED_TRACE(ascending);
        std::string target = platform::UrlBuilder("/xapi/statements")
                                 .Query("agent", R"({"mbox":"mailto:even@pupils.example"})")
                                 .Query("limit", "2")
                                 .Query("ascending", ascending ? "true" : "false")
                                 .Build();
        std::vector<std::string> seen;
        std::string lastStored;
        // Follows the more link exactly as given, so the filter, limit and order must be carried
        // inside it. The bound of ten pages ends the loop if a link never becomes empty.
        for (int page = 0; page < 10 && !target.empty(); ++page) {
            const auto body = Json(Send("GET", target));
            ASSERT_TRUE(body["statements"].is_array());
            EXPECT_LE(body["statements"].size(), 2u);
            for (const auto& statement : body["statements"]) {
                EXPECT_EQ(statement["actor"]["name"], "even");
                seen.push_back(statement["id"]);
            }
            target = body["more"];
        }
        EXPECT_TRUE(target.empty());
        // The even statements are those for i = 0, 2, 4 and 6, so four are expected, two to a
        // page. The set has the same size only if none was returned twice.
        EXPECT_EQ(seen.size(), 4u);
        EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 4u);
    }
}

TEST_F(LrsRequestHandlerTest, SinceAndUntilSelectByStoredTime) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Send("POST", "/xapi/statements", Statement("p" + std::to_string(i))).status, 200);
        // Moves the clock after each statement, so p0, p1 and p2 are stored one minute apart.
        now_ += 60000;
    }
    // Stored at 13:20, 13:21 and 13:22 UTC; 14:20:30+01:00 is 13:20:30 UTC.
    const auto body = Json(Send("GET", platform::UrlBuilder("/xapi/statements")
                                           .Query("since", "2025-12-23T14:20:30+01:00")
                                           .Query("until", "2025-12-23T13:21:00Z")
                                           .Build()));
    // p0 at 13:20:00 is before since, and p2 at 13:22:00 is after until. p1 was stored exactly at
    // until, so that bound is inclusive. If the +01:00 offset were ignored, since would be
    // 14:20:30 and nothing would match.
    ASSERT_EQ(body["statements"].size(), 1u);
    EXPECT_EQ(body["statements"][0]["actor"]["name"], "p1");
}

TEST_F(LrsRequestHandlerTest, AboutNeedsNoCredential) {
    auto request = Request("GET", "/xapi/about");
    // Removes the version header along with the credential: a client asks here which versions are
    // spoken, so it cannot be required to name one first.
    request.headers.clear();
    const auto response = handler_->Handle(request);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(Json(response)["version"][0], "1.0.3");
}
