/*
 * Checks the preference store at three levels: how the memory and SQLite stores answer reads,
 * writes and deletes, how a SQLite file behaves when it is reopened, damaged or its process is
 * killed, and how the engine creates its own store. Tests of persistence write through one store,
 * end it, then open the same path again, so the values they read must come from disk. The
 * fixture's data folder holds the files.
 */
#include "platform/Preferences.h"

#include "tests/support/EngineTest.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Holds a factory, not a store, because the SQLite store needs the data folder, which is known
// only while a test runs.
struct StoreCase {
    const char* name;
    std::function<std::unique_ptr<platform::PreferenceStore>(const std::string& folder)> make;
};

// The memory store ignores the folder. Both rows go through the same checks, so the two stores
// must agree on each of them.
const StoreCase STORES[] = {
    {"memory", [](const std::string&) { return std::make_unique<platform::MemoryPreferenceStore>(); }},
    {"sqlite", [](const std::string& folder) { return platform::SqlitePreferenceStore::Open(folder + "/p.sqlite"); }},
};

} // namespace

using PreferencesTest = EngineTest;

TEST_F(PreferencesTest, GetWithDefaultSetAndDelete) {
    for (const auto& store : STORES) {
        SCOPED_TRACE(store.name);
        auto prefs = store.make(dataDir());
        ASSERT_NE(prefs, nullptr);
        EXPECT_EQ(prefs->GetInt("Session_mariaa", 0), 0);
        EXPECT_EQ(prefs->GetString("Username", "InvalidUser"), "InvalidUser");
        // The smallest 32-bit int, written as a subtraction because 2147483648 does not fit an int
        // and so cannot simply be negated.
        prefs->SetInt("Session_mariaa", -2147483647 - 1);
        prefs->SetString("Username", "mariaa");
        prefs->SetString("Empty", "");
        EXPECT_EQ(prefs->GetInt("Session_mariaa", 0), -2147483647 - 1);
        EXPECT_EQ(prefs->GetString("Username", "InvalidUser"), "mariaa");
        // An empty string is a stored value, not a missing key, so the default "x" must not come
        // back.
        EXPECT_TRUE(prefs->HasKey("Empty"));
        EXPECT_EQ(prefs->GetString("Empty", "x"), "");
        // A key of the other type reads as absent and keeps its value.
        EXPECT_EQ(prefs->GetString("Session_mariaa", "none"), "none");
        EXPECT_EQ(prefs->GetInt("Username", 5), 5);
        prefs->SetInt("Username", 3); // overwritten with the other type
        EXPECT_EQ(prefs->GetInt("Username", 0), 3);
        prefs->DeleteKey("Username");
        // Deleting a key that was never set must do nothing.
        prefs->DeleteKey("NeverThere");
        EXPECT_FALSE(prefs->HasKey("Username"));
        EXPECT_EQ(prefs->GetString("Username", "InvalidUser"), "InvalidUser");
        // Greek letters as UTF-8 bytes, both kinds of quote and a piece of SQL. They must come
        // back byte for byte, which fails if the value is pasted into a statement, where the
        // single quote would end the literal.
        prefs->SetString("Greek", "\xce\x91\xce\xbd\xce\xbd\xce\xb1 'x' \"y\"; DROP TABLE preferences;");
        EXPECT_EQ(prefs->GetString("Greek", ""), "\xce\x91\xce\xbd\xce\xbd\xce\xb1 'x' \"y\"; DROP TABLE preferences;");
    }
}

TEST_F(PreferencesTest, SqliteStoreKeepsValuesAcrossOpens) {
    std::string file = dataDir() + "/p.sqlite";
    {
        // The inner block destroys this store before the second Open.
        auto prefs = platform::SqlitePreferenceStore::Open(file);
        ASSERT_NE(prefs, nullptr);
        prefs->SetInt("LocaleKey", 2);
        prefs->SetString("CompleteURL", "http://10.0.0.5");
    }
    auto prefs = platform::SqlitePreferenceStore::Open(file);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetInt("LocaleKey", 0), 2);
    EXPECT_EQ(prefs->GetString("CompleteURL", ""), "http://10.0.0.5");
}

TEST_F(PreferencesTest, DamagedFileIsReplacedAndKept) {
    std::string file = dataDir() + "/p.sqlite";
    {
        // The block's end closes the stream, so the whole text is on disk before the store opens
        // it.
        std::ofstream garbage(file, std::ios::binary);
        garbage << "this is not a database, it only sits where one should be" << std::string(5000, 'x');
    }
    // Announced before Open, the call that logs it.
    ExpectErrorLine("Preferences: the store could not be read");
    auto prefs = platform::SqlitePreferenceStore::Open(file);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetInt("LocaleKey", 7), 7);
    prefs->SetInt("LocaleKey", 1);
    EXPECT_EQ(prefs->GetInt("LocaleKey", 0), 1);
    std::ifstream copy(file + ".damaged", std::ios::binary);
    ASSERT_TRUE(copy.good());
    // 26 is the length of the text compared below. Finding it in the .damaged file shows that the
    // old content was set aside, not overwritten.
    std::string start(26, '\0');
    copy.read(start.data(), 26);
    EXPECT_EQ(start, "this is not a database, it");
}

TEST_F(PreferencesTest, EngineMakesTheStoreInTheDataFolder) {
    // Neither "fresh" nor "data" is created by the test, so the engine has to make the folders
    // itself.
    std::string folder = dataDir() + "/fresh/data";
    {
        platform::EngineOptions options;
        options.persistentDataPath = folder;
        platform::Engine engine(std::move(options));
        platform::Prefs().SetString("Username", "tom");
    }
    EXPECT_TRUE(std::filesystem::exists(folder + "/" + platform::SqlitePreferenceStore::FILE_NAME));
    auto prefs = platform::SqlitePreferenceStore::Open(folder + "/" + platform::SqlitePreferenceStore::FILE_NAME);
    EXPECT_EQ(prefs->GetString("Username", ""), "tom");
}

// A value written just before the process is killed is there when the store is opened again.
TEST_F(PreferencesTest, WriteSurvivesSigkill) {
    std::string file = dataDir() + "/p.sqlite";
    int pipeFds[2];
    // Made before fork, so parent and child share the same pipe.
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto prefs = platform::SqlitePreferenceStore::Open(file);
        // _exit ends the child without running the test program's own cleanup, which belongs to
        // the parent. The status differs for each failure.
        if (!prefs)
            _exit(2);
        for (int i = 0; i < 50; ++i)
            prefs->SetInt("Counter", i);
        prefs->SetString("Username", "killed-after-this");
        char done = 'x';
        // Sent only after the last setter has returned, so the parent cannot kill the child in the
        // middle of the writes.
        if (write(pipeFds[1], &done, 1) != 1)
            _exit(3);
        // Waiting here keeps the store's destructor from running, so nothing can be saved by an
        // orderly close.
        for (;;)
            pause();
    }
    // With the parent's write end closed, a child that exits early brings the pipe to its end:
    // poll returns, read gives 0 and the test fails at once instead of after 20 seconds.
    close(pipeFds[1]);
    pollfd ready{pipeFds[0], POLLIN, 0};
    int polled = poll(&ready, 1, 20000);
    char done = 0;
    bool signalled = polled == 1 && read(pipeFds[0], &done, 1) == 1;
    // The child is killed and reaped before the first assertion on the result, so a failure leaves
    // no process behind.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(signalled) << "the child did not report its writes";
    EXPECT_TRUE(WIFSIGNALED(status));
    auto prefs = platform::SqlitePreferenceStore::Open(file);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetInt("Counter", -1), 49);
    EXPECT_EQ(prefs->GetString("Username", ""), "killed-after-this");
}
