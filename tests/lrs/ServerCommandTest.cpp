/*
 * Tests the server command from option parsing to a running process. Most tests parse arguments
 * and call Run inside the test process, then read back what it left on disk: the credential, the
 * settings file, the statement store and the account book. The last one forks the real executable,
 * because the ready line, the signal and the exit status can be seen only from outside. The
 * fixture gives each test a fresh folder with a small settings file, so nothing carries over
 * between them.
 */
#include "app/larkmoor-server/ServerCommand.h"

#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "server/lrs/LrsAccounts.h"
#include "server/lrs/StatementStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class ServerCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/larkmoor-server-test-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        settings_ = folder_ / "game.json";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before a test reads it. The two literals join into one JSON object.
        std::ofstream(settings_) << R"({"larkmoorLink":"https://larkmoor.example/activities/",)"
                                    R"("playerMailDomain":"pupils.example","probeUrl":"https://old.example/"})";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A parse error marks the test as failed but hands back default options, so the caller goes on
    // without touching an empty optional.
    servercommand::Options Parse(std::vector<std::string> args) {
        std::string error;
        auto options = servercommand::ParseOptions(args, error);
        EXPECT_TRUE(options.has_value()) << error;
        return options.value_or(servercommand::Options{});
    }
    std::filesystem::path folder_;
    std::filesystem::path settings_;
};

} // namespace

TEST_F(ServerCommandTest, ParsesOptionsAndRefusesBadOnes) {
    const auto options = Parse({"--data", "/x", "--bind", "0.0.0.0", "--lrs-port", "9000", "--lrs-user", "u",
                                "--lrs-key", "k", "--add-pupil", "ana", "pw"});
    EXPECT_EQ(options.dataFolder, "/x");
    EXPECT_EQ(options.bindAddress, "0.0.0.0");
    EXPECT_EQ(options.ports.at("--lrs-port"), 9000);
    EXPECT_EQ(options.addPupil, std::make_pair(std::string("ana"), std::string("pw")));
    // Without --bind the server listens on loopback only, so reaching it from other machines takes
    // an explicit choice.
    EXPECT_EQ(Parse({}).bindAddress, "127.0.0.1");

    // 65536 is one above the highest port, and 80x must not be read as 80. A user needs a key and
    // a pupil needs a password. The colon in a:b is refused because Basic authorization joins user
    // and key with a colon, so a:b with k would read as user a and key b:k.
    const std::vector<std::vector<std::string>> bad = {{"--lrs-port", "65536"},
                                                       {"--lrs-port", "80x"},
                                                       {"--lrs-port"},
                                                       {"--frobnicate"},
                                                       {"--lrs-user", "u"},
                                                       {"--add-pupil", "ana"},
                                                       {"--lrs-user", "a:b", "--lrs-key", "k"}};
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0]);
        std::string error;
        EXPECT_FALSE(servercommand::ParseOptions(args, error).has_value());
        EXPECT_FALSE(error.empty());
    }
    EXPECT_NE(servercommand::Usage().find("--lrs-port"), std::string::npos);
}

TEST_F(ServerCommandTest, FirstStartMakesAPrivateCredentialAndKeepsIt) {
    const auto first = server::lrs::LoadOrCreateCredential(folder_ / "data");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->user.size(), 64u);
    EXPECT_EQ(first->key.size(), 64u);
    EXPECT_EQ(first->key.find_first_not_of("0123456789abcdef"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat((folder_ / "data" / server::lrs::CREDENTIAL_FILE).c_str(), &info), 0);
    // The mask 077 keeps the permission bits of group and others: mode 0600 gives 0, while 0644
    // would give 044 and fail.
    EXPECT_EQ(info.st_mode & 077, 0u);
    // The second call on the same folder must read the stored credential back; a new one would
    // lock out clients set up with the first.
    const auto again = server::lrs::LoadOrCreateCredential(folder_ / "data");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->key, first->key);
    EXPECT_NE(server::lrs::LoadOrCreateCredential(folder_ / "other")->key, first->key);
}

TEST_F(ServerCommandTest, WriteSettingsFillsTheLocalStoreAndKeepsTheRest) {
    const auto options =
        Parse({"--data", (folder_ / "data").string(), "--settings", settings_.string(), "--write-settings",
               (folder_ / "out" / "settings.json").string(), "--lrs-port", "8555"});
    ASSERT_EQ(servercommand::Run(options), 0);
    platform::Settings written;
    ASSERT_TRUE(written.Load(folder_ / "out" / "settings.json"));
    // Run was given no user or key, so it made a credential in the data folder. This call loads
    // that same one, which lets the test compare it with the written settings.
    const auto credential = server::lrs::LoadOrCreateCredential(folder_ / "data");
    EXPECT_EQ(written.Get(platform::SETTING_DEFAULT_XAPI_USER), credential->user);
    EXPECT_EQ(written.Get(platform::SETTING_DEFAULT_XAPI_KEY), credential->key);
    // The input file held another probe address; it is replaced by one built from --lrs-port.
    EXPECT_EQ(written.Get(platform::SETTING_PROBE_URL), "http://127.0.0.1:8555/xapi/about");
    EXPECT_EQ(written.Get(platform::SETTING_LARKMOOR_LINK), "https://larkmoor.example/activities/");
    EXPECT_EQ(written.Get(platform::SETTING_TEST_MAILBOX), "setup-check@pupils.example");
    struct stat info {};
    ASSERT_EQ(::stat((folder_ / "out" / "settings.json").c_str(), &info), 0);
    // This file contains the key, so it gets the same owner-only mode as the credential file.
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST_F(ServerCommandTest, AddPupilStoresTheStatementTheLoginMatches) {
    // Run's result is the exit code: 0 when the pupil was added, 1 when the request was refused.
    const auto add = [&](const std::string& name, const std::string& password) {
        return servercommand::Run(
            Parse({"--data", folder_.string(), "--settings", settings_.string(), "--add-pupil", name, password}));
    };
    EXPECT_EQ(add("mariaa", "s3cret"), 0);
    EXPECT_EQ(add("mariaa", "other"), 1);
    EXPECT_EQ(add("two words", "pw"), 1);
    EXPECT_EQ(add("ana", "pass word"), 1);
    EXPECT_EQ(add("a@b", "pw"), 1);

    auto store = server::lrs::StatementStore::Open(folder_ / "lrs.sqlite");
    ASSERT_TRUE(store);
    // Five calls leave one statement, so a refused pupil leaves no trace in the store.
    EXPECT_EQ(store->Count(), 1);
    server::lrs::StatementFilter filter;
    filter.agentMbox = "mailto:mariaa@pupils.example";
    filter.verbId = server::lrs::REGISTERED_VERB;
    const auto page = store->Query(filter);
    ASSERT_EQ(page.statements.size(), 1u);
    EXPECT_NE(page.statements[0].find(R"("mbox":"mailto:mariaa@pupils.example")"), std::string::npos);
    // The statement names the pupil; the password is only a hash in the account book.
    EXPECT_EQ(page.statements[0].find("s3cret"), std::string::npos);
    EXPECT_EQ(page.statements[0].find("password"), std::string::npos);
    auto book = server::lrs::AccountBook::Open(folder_ / server::lrs::ACCOUNTS_FILE);
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->Verify("mailto:mariaa@pupils.example", "s3cret"));
    // The refused second add for mariaa must not have replaced her password.
    EXPECT_FALSE(book->Verify("mailto:mariaa@pupils.example", "other"));
}

TEST_F(ServerCommandTest, CommandServesAndStopsCleanlyOnSigterm) {
    // Every service on a free port, so a server already running on this machine does not get in the way.
    std::vector<std::string> args = {LARKMOOR_SERVER_EXE, "--data", folder_.string(), "--lrs-user", "u",
                                     "--lrs-key",         "k"};
    for (const servercommand::ServiceSlot& slot : servercommand::Services()) {
        args.push_back(slot.portOption);
        args.push_back("0");
    }
    // The pointers are taken once args is complete, since a later push_back could move the strings
    // and leave them dangling.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never return into the test runner, so if execv fails it leaves through _exit.
    // The parent then reads end of file instead of a ready line.
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::execv(LARKMOOR_SERVER_EXE, argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    // The ready line names the bound port.
    std::string line;
    FILE* stream = ::fdopen(output[0], "r");
    char buffer[256];
    // This blocks until a line or end of file arrives. Only one line is read, so the ready line
    // has to be the first thing the server prints.
    if (std::fgets(buffer, sizeof buffer, stream) != nullptr) {
        line = buffer;
    }
    const auto at = line.find("LRS=");
    ASSERT_NE(at, std::string::npos) << line;
    // The 4 skips "LRS=", and stoi stops at the first character that is not a digit, so LRS=40123
    // followed by a blank gives 40123.
    const int port = std::stoi(line.substr(at + 4));
    platform::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/xapi/statements";
    request.headers = {{"Authorization", platform::BasicAuthorization("u", "k")},
                       {"X-Experience-API-Version", "1.0.3"}};
    EXPECT_EQ(platform::HttpClient::SendSync(request).status, 200);

    ASSERT_EQ(::kill(child, SIGTERM), 0);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pid_t done = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs and its pid once it has ended, so
    // the loop can give up after ten seconds instead of hanging.
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "the server did not stop on SIGTERM";
    }
    // The read end stays open until the child has ended, so anything it prints while stopping does
    // not meet a closed pipe.
    std::fclose(stream);
    // A process killed by SIGTERM's default action would fail here; the server has to catch the
    // signal and exit by itself with 0.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
