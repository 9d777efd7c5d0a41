// Bodies built to break the store: nesting far past any real statement, groups inside groups, objectTypes that are
// not text, bodies and headers over the limits. Each gets a short error answer and one log line, and the store
// keeps answering.

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Url.h"
#include "server/lrs/LrsServer.h"
#include "tests/lrs/LrsFixture.h"

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using lrstest::LrsFixture;
using lrstest::Statement;

namespace {

// The arrays sit in a result extension, where xAPI allows any JSON value, so depth is the only
// unusual thing about the statement. A depth of 2 gives [[]] as the extension's value. The three
// closing braces end the extensions, the result and the statement.
std::string DeepArrays(int depth) {
    return R"({"actor":{"mbox":"mailto:a@b.example"},"verb":{"id":"http://x.example/v"},)"
           R"("object":{"id":"http://x.example/a"},"result":{"extensions":{"http://x.example/e":)" +
           std::string(depth, '[') + std::string(depth, ']') + "}}}";
}

// Opens depth groups, puts one agent in the innermost and closes them all again. A depth of 1 is
// an ordinary group with one member; 2 is the smallest body with a group inside a group, which
// xAPI forbids.
std::string DeepGroups(int depth) {
    std::string group;
    for (int i = 0; i < depth; ++i) {
        group += R"({"objectType":"Group","member":[)";
    }
    group += R"({"mbox":"mailto:a@b.example"})";
    for (int i = 0; i < depth; ++i) {
        group += "]}";
    }
    return R"({"actor":)" + group + R"(,"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"}})";
}

// Counts the warning and error lines written while it lives.
class LogCount {
public:
    // The listener holds a pointer to this object, so it must be removed before the object dies;
    // id_ is kept for that.
    LogCount() {
        id_ = platform::AddLogListener([this](const platform::LogLine& line) {
            if (line.level != platform::LogLevel::Info) {
                ++count_;
            }
        });
    }
    ~LogCount() { platform::RemoveLogListener(id_); }
    int Lines() const { return count_; }

private:
    int id_ = 0;
    // Atomic because a log line may be written on another thread than the one that reads the
    // count. It also makes the class impossible to copy, so the pointer held by the listener stays
    // the right one.
    std::atomic<int> count_{0};
};

class HostileInputTest : public LrsFixture {};

TEST_F(HostileInputTest, BrokenBodiesGetOneErrorAnswerAndOneLogLine) {
    struct Row {
        const char* name;
        std::string body;
        int status;
    };
    // The last row puts 2,097,152 spaces before a valid statement. Leading spaces are legal JSON,
    // so only the size can explain the 413.
    const Row rows[] = {
        {"arrays nested 100,000 deep", DeepArrays(100000), 400},
        {"groups nested 29,000 deep", DeepGroups(29000), 400},
        {"a group inside a group", DeepGroups(2), 400},
        {"a body of 2 MB", std::string(2 * 1024 * 1024, ' ') + Statement("ana"), 413},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, before the request is sent, so every row counts from zero.
        LogCount log;
        const auto response = Send("POST", "/xapi/statements", row.body);
        EXPECT_EQ(response.status, row.status) << response.body.substr(0, 200);
        // An answer this short cannot repeat the body that was sent.
        EXPECT_LT(response.body.size(), 200u);
        EXPECT_TRUE(Json(response).contains("error"));
        EXPECT_LE(log.Lines(), 1);
    }
    // Nesting that real extensions use is stored.
    EXPECT_EQ(Send("POST", "/xapi/statements", DeepArrays(20)).status, 200);
    // This and the nested statement before it are the only two that may be stored, so a count of 2
    // also shows that no row above left anything behind.
    EXPECT_EQ(Send("POST", "/xapi/statements", Statement("after")).status, 200);
    EXPECT_EQ(store_->Count(), 2);
}

TEST_F(HostileInputTest, ObjectTypesThatAreNotTextAreInvalid) {
    // The wrong type moves through the places where an objectType can stand: the actor, the object
    // (an array, then null), a group's member, the actor of a sub-statement and the context's
    // team.
    const char* bodies[] = {
        R"({"actor":{"objectType":1,"mbox":"mailto:a@b.example"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"}})",
        R"({"actor":{"mbox":"mailto:a@b.example"},"verb":{"id":"http://x.example/v"},"object":{"objectType":["Activity"],"id":"http://x.example/a"}})",
        R"({"actor":{"mbox":"mailto:a@b.example"},"verb":{"id":"http://x.example/v"},"object":{"objectType":null,"id":"http://x.example/a"}})",
        R"({"actor":{"objectType":"Group","member":[{"objectType":{},"mbox":"mailto:c@d.example"}]},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"}})",
        R"({"actor":{"mbox":"mailto:a@b.example"},"verb":{"id":"http://x.example/v"},"object":{"objectType":"SubStatement","actor":{"objectType":true,"mbox":"mailto:a@b.example"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"}}})",
        R"({"actor":{"mbox":"mailto:a@b.example"},"verb":{"id":"http://x.example/v"},"object":{"id":"http://x.example/a"},"context":{"team":{"objectType":7}}})",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        const auto response = Send("POST", "/xapi/statements", body);
        EXPECT_EQ(response.status, 400) << response.body;
        EXPECT_TRUE(Json(response).contains("error"));
    }
    // The agent filter of a query is JSON from the client as well, so a number there must give 400
    // and not an empty result.
    const auto agent = platform::UrlBuilder("/xapi/statements").Query("agent", R"({"objectType":5})").Build();
    EXPECT_EQ(Send("GET", agent).status, 400);
    EXPECT_EQ(store_->Count(), 0);
}

// The store over HTTP: a 64 KB header, a 2 MB body and deep JSON leave it answering the next request.
class HostileServerTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, which Post reads back through Port(); a fixed one
    // could clash with another program.
    void SetUp() override {
        server::lrs::LrsOptions options;
        options.database = ":memory:";
        options.credentials = {{lrstest::USER, lrstest::KEY}};
        server_ = std::make_unique<server::lrs::LrsServer>(options);
        ASSERT_TRUE(server_->Start("127.0.0.1", 0));
    }
    // Adds the extra headers after the usual ones and waits for the answer. The time limit of ten
    // seconds keeps a server that hangs from holding up the test run.
    platform::HttpResponse Post(const std::string& body, std::vector<std::pair<std::string, std::string>> extra = {}) {
        platform::HttpRequest request;
        request.method = "POST";
        request.url = "http://127.0.0.1:" + std::to_string(server_->Port()) + "/xapi/statements";
        request.headers = {{"Authorization", platform::BasicAuthorization(lrstest::USER, lrstest::KEY)},
                           {"X-Experience-API-Version", "1.0.3"},
                           {"Content-Type", "application/json"}};
        for (auto& header : extra) {
            request.headers.push_back({header.first, header.second});
        }
        request.body = body;
        request.timeoutMs = 10000;
        return platform::HttpClient::SendSync(request);
    }
    std::unique_ptr<server::lrs::LrsServer> server_;
};

TEST_F(HostileServerTest, TheStoreAnswersAfterEveryBreakingInput) {
    EXPECT_EQ(Post(DeepArrays(100000)).status, 400);
    EXPECT_EQ(Post(DeepGroups(29000)).status, 400);
    EXPECT_EQ(Post(std::string(2 * 1024 * 1024, ' ')).status, 413);
    // A header over 64 KB is not read: the connection ends without an answer or with an error status.
    const auto header = Post(Statement("ana"), {{"X-Padding", std::string(64 * 1024, 'p')}});
    // Only "not 200" is checked, because both a closed connection and an error status are
    // acceptable here.
    EXPECT_NE(header.status, 200);
    EXPECT_EQ(Post(Statement("after")).status, 200);
    // Five statements or bodies were sent and only the last may be stored. The padded request
    // carried a valid statement, so a count of 2 would mean it was accepted after all.
    EXPECT_EQ(server_->Store()->Count(), 1);
}

} // namespace
