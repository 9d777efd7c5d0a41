/*
 * Runs the server's account, export and transport commands inside the test process and checks
 * their exit codes, their output and the files they leave. Each test works in its own temporary
 * folder. Every run parses its options anew, and runs share state only through files in that
 * folder, so the order of the runs within a test matters. Some checks skip the command and open
 * the databases directly, to prepare statements or to see what was really stored.
 */
#include "app/larkmoor-server/ServerCommand.h"
#include "platform/Settings.h"
#include "server/Tls.h"
#include "server/lrs/LrsAccounts.h"
#include "server/lrs/StatementStore.h"
#include "tests/lrs/LrsFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Gives each test a temporary folder with a settings file, and a way to run a command as if from
// the shell.
class AccountCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
        // X characters.
        char pattern[] = "/tmp/larkmoor-accounts-test-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        // Only named here, not created, so the first command of a test starts without a data
        // folder.
        data_ = folder_ / "data";
        settings_ = folder_ / "game.json";
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a command reads it.
        std::ofstream(settings_) << R"({"larkmoorLink":"https://larkmoor.example/activities/",)"
                                    R"("playerMailDomain":"pupils.example"})";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Runs the command in this process; `input` is what it reads on stdin, its standard output is returned.
    int Run(std::vector<std::string> args, const std::string& input = "", std::string* output = nullptr) {
        // The folder options go in front, so each test lists only what it is about.
        args.insert(args.begin(), {"--data", data_.string(), "--settings", settings_.string()});
        std::string error;
        const auto options = servercommand::ParseOptions(args, error);
        EXPECT_TRUE(options) << error;
        std::istringstream in(input);
        // The command reads std::cin, so its buffer is swapped for the duration of the run. It has
        // to be put back before this function returns, or std::cin would keep pointing at the
        // destroyed local stream.
        std::streambuf* saved = std::cin.rdbuf(in.rdbuf());
        ::testing::internal::CaptureStdout();
        // Options that do not parse give -1, which matches none of the codes the tests expect, and
        // the run is left out.
        const int code = options ? servercommand::Run(*options) : -1;
        const std::string out = ::testing::internal::GetCapturedStdout();
        std::cin.rdbuf(saved);
        if (output != nullptr) {
            *output = out;
        }
        return code;
    }
    // Opens the account file anew, so it sees what the command wrote to disk. The address is built
    // from the mail domain in the settings; a file that cannot be opened counts as a wrong
    // password.
    bool Verify(const std::string& name, const std::string& password) {
        auto book = server::lrs::AccountBook::Open(data_ / server::lrs::ACCOUNTS_FILE);
        return book && book->Verify("mailto:" + name + "@pupils.example", password);
    }
    std::filesystem::path folder_;
    std::filesystem::path data_;
    std::filesystem::path settings_;
};

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// A class list: every good row becomes an account, every other row is named with its reason; a second import
// updates passwords and classes; the accounts can be listed, re-passworded and removed.
TEST_F(AccountCommandsTest, ClassListsAndTheAccountCommands) {
    const std::string list = "\xEF\xBB\xBFname,password,class\n"
                             "ana,Blue-42,4A\n"
                             "bo jan,Green7,4A\n"
                             "\"eleni\",\"Red,9\",4B\n"
                             "ana,Other1,4A\n"
                             "marco,pass word\n"
                             "lonely\n"
                             "\n"
                             "sofia;Sun77;4B\r\n";
    std::ofstream(folder_ / "class.csv") << list;
    std::stringstream csv(list);
    // Databases in memory keep this direct import apart from the data folder, so the command below
    // starts with no accounts.
    auto store = server::lrs::StatementStore::Open(":memory:");
    auto book = server::lrs::AccountBook::Open(":memory:");
    std::size_t imported = 0;
    const auto refused = servercommand::ImportPupils(csv, *store, *book, "https://larkmoor.example/activities/",
                                                     "pupils.example", &imported);
    EXPECT_EQ(imported, 3u);
    ASSERT_EQ(refused.size(), 4u);
    // Line numbers count from 1 and include the header, as a teacher would see them in an editor.
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {3, "blanks"}, {5, "line 2"}, {6, "blanks"}, {7, "fields"}};
    for (std::size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(refused[i].line, expected[i].first);
        EXPECT_NE(refused[i].reason.find(expected[i].second), std::string::npos) << refused[i].reason;
        EXPECT_EQ(refused[i].reason.find("pass word"), std::string::npos); // never the password
    }
    EXPECT_TRUE(book->Verify("mailto:eleni@pupils.example", "Red,9"));
    EXPECT_TRUE(book->Verify("mailto:sofia@pupils.example", "Sun77"));
    EXPECT_EQ(book->ByName("sofia")->className, "4B");

    // A code of 1 does not mean that nothing happened: the good rows are stored, and the steps
    // below build on them.
    EXPECT_EQ(Run({"--import-pupils", (folder_ / "class.csv").string()}), 1); // some rows were refused
    // There is no header here, so the first line is itself a pupil. The name exists already, so
    // the row replaces the password and the class.
    std::ofstream(folder_ / "again.csv") << "ana,New-pw-1,5A\n";
    EXPECT_EQ(Run({"--import-pupils", (folder_ / "again.csv").string()}), 0);
    EXPECT_TRUE(Verify("ana", "New-pw-1"));
    EXPECT_FALSE(Verify("ana", "Blue-42"));

    // A dash in place of the password makes the command read it from standard input, which keeps
    // it out of the process list.
    EXPECT_EQ(Run({"--add-teacher", "mrsk", "-"}, "Teach99\n"), 0);
    EXPECT_EQ(Run({"--set-password", "sofia", "-"}, "Moon88\n"), 0);
    EXPECT_TRUE(Verify("sofia", "Moon88"));
    EXPECT_EQ(Run({"--set-password", "nobody", "-"}, "Moon88\n"), 1);
    EXPECT_EQ(Run({"--set-password", "sofia", "-"}, "with blank\n"), 1);
    EXPECT_EQ(Run({"--remove-pupil", "eleni"}), 0);
    // The second removal finds no such account and says so with a 1, where the first gave 0.
    EXPECT_EQ(Run({"--remove-pupil", "eleni"}), 1);
    std::string listed;
    EXPECT_EQ(Run({"--list-pupils"}, "", &listed), 0);
    // The list is the sum of the steps above: eleni is gone and ana has moved to 5A. Sofia comes
    // before ana because 4B sorts before 5A, which shows that class goes before name.
    EXPECT_EQ(listed, "mrsk\tteacher\t\nsofia\tpupil\t4B\nana\tpupil\t5A\n"); // teachers, then by class

    // Passwords nowhere in the data folder.
    for (const auto& entry : std::filesystem::directory_iterator(data_)) {
        // Searches the raw bytes of each file, so a password left in a log or an unused database
        // page would be found as well.
        const std::string bytes = FileText(entry.path());
        // Includes passwords since replaced and that of the removed pupil, which could linger
        // after the change.
        for (const char* password : {"Blue-42", "New-pw-1", "Teach99", "Moon88", "Sun77", "Red,9"}) {
            EXPECT_EQ(bytes.find(password), std::string::npos) << entry.path().filename() << " " << password;
        }
    }
}

// The statements come out oldest first as JSON lines or CSV, bounded by stored time; account statements carry no
// password.
TEST_F(AccountCommandsTest, ExportStatements) {
    // Creates the data folder and leaves one statement about the new account, which is the first
    // of the four counted below.
    EXPECT_EQ(Run({"--add-pupil", "ana", "-"}, "Blue-42\n"), 0);
    {
        auto store = server::lrs::StatementStore::Open(data_ / "lrs.sqlite");
        ASSERT_TRUE(store);
        const nlohmann::ordered_json authority = {{"mbox", "mailto:admin@school.example"}};
        for (int day = 0; day < 3; ++day) {
            auto statement = nlohmann::ordered_json::parse(lrstest::Statement(
                "ana", "http://adlnet.gov/expapi/verbs/answered", R"(,"result":{"success":true,"response":"a, b"})"));
            // The last digit is the day, so an exported row can be traced back to the pass of the
            // loop that stored it.
            statement["id"] = "00000000-0000-4000-8000-00000000000" + std::to_string(day);
            // 2000000000000 ms is 2033-05-18T03:33:20Z, and each further day adds 86400000 ms.
            // Fixed times let the bounds below be written out exactly.
            ASSERT_EQ(store->Insert({statement}, authority, 2000000000000 + day * 86400000LL).outcome,
                      server::lrs::InsertOutcome::Stored);
        }
    }
    const auto lines = [](const std::filesystem::path& file) {
        std::vector<std::string> out;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            out.push_back(line);
        }
        return out;
    };
    ASSERT_EQ(Run({"--export-statements", (folder_ / "all.jsonl").string()}), 0);
    const auto all = lines(folder_ / "all.jsonl");
    // One account statement and the three answers.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_NE(all[0].find("registered"), std::string::npos);
    EXPECT_EQ(all[0].find("Blue-42"), std::string::npos);
    // With exceptions switched off, a broken line gives a discarded value, which is not an object,
    // so the check fails instead of throwing.
    EXPECT_TRUE(nlohmann::json::parse(all[3], nullptr, false).is_object());

    // The bounds sit exactly on the stored times of day 0 and day 1. Only day 1 comes out, so
    // --since leaves out its own moment and --until includes it.
    ASSERT_EQ(Run({"--export-statements", (folder_ / "some.csv").string(), "--csv", "--since",
                   "2033-05-18T03:33:20.000Z", "--until", "2033-05-19T03:33:20.000Z"}),
              0);
    const auto some = lines(folder_ / "some.csv");
    // The header and one row.
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[0].rfind("id,stored,timestamp,actor,verb,object,success", 0), 0u);
    EXPECT_EQ(some[1].rfind("00000000-0000-4000-8000-000000000001,2033-05-19T03:33:20.000Z,", 0), 0u) << some[1];
    EXPECT_NE(some[1].find(",mailto:ana@pupils.example,http://adlnet.gov/expapi/verbs/answered,"), std::string::npos);
    // The response contains a comma and is therefore quoted; the fields between it and the success
    // value are empty but keep their columns.
    EXPECT_NE(some[1].find(",true,,,,\"a, b\""), std::string::npos) << some[1];
    // A time that cannot be read ends the command with 1 and does not fall back to exporting
    // everything.
    EXPECT_EQ(Run({"--export-statements", (folder_ / "x").string(), "--since", "yesterday"}), 1);
}

// Plain HTTP only on loopback; TLS from given files or a self-signed pair kept (owner-only) in the data folder, which
// --write-settings pins in the game's settings.
TEST_F(AccountCommandsTest, TransportChoices) {
    // Both addresses can be reached from other machines and no TLS option is given, so the server
    // refuses to start. The 2 differs from the 1 that an unusable certificate gives below.
    EXPECT_EQ(Run({"--bind", "0.0.0.0", "--lrs-port", "0", "--modules-port", "0", "--rooms-port", "0"}), 2);
    EXPECT_EQ(Run({"--bind", "192.168.1.10", "--lrs-port", "0"}), 2);
    EXPECT_TRUE(server::IsLoopbackAddress("127.0.0.1"));
    EXPECT_TRUE(server::IsLoopbackAddress("127.8.0.2"));
    EXPECT_TRUE(server::IsLoopbackAddress("::1"));
    EXPECT_FALSE(server::IsLoopbackAddress("0.0.0.0"));
    EXPECT_FALSE(server::IsLoopbackAddress("10.0.0.5"));
    std::string error;
    // A certificate needs its key, and a given pair rules out a self-signed one; both are settled
    // while parsing, before any file is opened.
    EXPECT_FALSE(servercommand::ParseOptions({"--tls-cert", "a.pem"}, error));
    EXPECT_FALSE(servercommand::ParseOptions({"--tls-cert", "a", "--tls-key", "b", "--tls-self-signed"}, error));
    std::ofstream(folder_ / "bad.pem") << "not a certificate";
    // The options parse and the file exists, so the failure comes from reading its content as a
    // certificate.
    EXPECT_EQ(Run({"--tls-cert", (folder_ / "bad.pem").string(), "--tls-key", (folder_ / "bad.pem").string()}), 1);

    ASSERT_EQ(Run({"--tls-self-signed", "--lrs-port", "8555", "--write-settings", (folder_ / "device.json").string()}),
              0);
    platform::Settings written;
    ASSERT_TRUE(written.Load(folder_ / "device.json"));
    const std::string pem = server::FirstCertificatePem(data_ / server::SELF_SIGNED_CERTIFICATE);
    ASSERT_FALSE(pem.empty());
    EXPECT_EQ(written.Find(platform::SETTING_SERVER_CERTIFICATE), pem);
    // The address carries the https scheme and the chosen port 8555, so both options have to reach
    // the written settings.
    EXPECT_EQ(written.Find(platform::SETTING_PROBE_URL), "https://127.0.0.1:8555/xapi/about");
    // Five dashes and "BEGIN " make 11 characters, so the match at 11 means a header with no
    // algorithm name or ENCRYPTED in front of PRIVATE KEY.
    EXPECT_EQ(FileText(data_ / server::SELF_SIGNED_KEY).find("PRIVATE KEY"), 11u);
    // Loading the two files together also shows that the key belongs to the certificate.
    EXPECT_TRUE(server::LoadTlsContext({data_ / server::SELF_SIGNED_CERTIFICATE, data_ / server::SELF_SIGNED_KEY}));
    struct stat info {};
    ASSERT_EQ(::stat(data_.c_str(), &info), 0);
    // The mask keeps just the permission bits, as st_mode also holds the file type. 0700 shuts
    // group and others out of the folder, and 0600 does the same for the key.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((data_ / server::SELF_SIGNED_KEY).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Without TLS the pin goes again.
    ASSERT_EQ(Run({"--write-settings", (folder_ / "device.json").string()}), 0);
    // Loaded into the same object as before, so the check below also needs Load to drop the
    // certificate it held from the first file.
    ASSERT_TRUE(written.Load(folder_ / "device.json"));
    EXPECT_FALSE(written.Find(platform::SETTING_SERVER_CERTIFICATE));
}
