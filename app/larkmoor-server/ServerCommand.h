#pragma once
// The command line of larkmoor-server: the options, the table of services it starts, and the one-off actions
// (adding a pupil, writing a settings file for a local game).

#include "server/Service.h"
#include "server/Tls.h"
#include "server/lrs/ClassList.h"
#include "server/lrs/LrsAccounts.h"
#include "server/lrs/LrsRequestHandler.h"
#include "server/rooms/RoomFeed.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace servercommand {

// What every service may need when it is made.
struct ServerContext {
    std::filesystem::path dataFolder;
    std::string bindAddress;
    server::lrs::LrsCredential lrsCredential;
    std::string settingsFile;            // empty when none was named
    std::string lrsStore;                // where the LRS keeps its statements: a SQLite file or a postgresql:// URI
    std::filesystem::path webGameFolder; // the game for the browser, served under /play/ on the web port
    // The ports of the services that have started, by service name; filled while they start.
    std::shared_ptr<std::map<std::string, std::uint16_t>> ports =
        std::make_shared<std::map<std::string, std::uint16_t>>();
    std::shared_ptr<server::lrs::LoginGate> loginGate;
    std::shared_ptr<server::TlsContext> tls; // every service speaks TLS when set
    std::string roomsRedis;                  // redis://HOST:PORT: the room server shares its rooms over it
    std::filesystem::path teacherPages;      // the teachers' pages, served under /teacher/ on the web port
    std::string larkmoorLink, mailDomain;    // from the settings file, for accounts made on the teachers' pages
    // The services that have started, by service name; filled while they start (the web port's pages reach the
    // stores of the others through it).
    std::shared_ptr<std::map<std::string, server::Service*>> running =
        std::make_shared<std::map<std::string, server::Service*>>();
    // The rooms' states, from the room server's rules to the teacher's pages on the web port.
    std::shared_ptr<server::rooms::RoomFeed> roomFeed = std::make_shared<server::rooms::RoomFeed>();
};

// One service of the command: its port option, default port and how it is made. A new service is one more row
// in Services() (ServerCommand.cpp).
struct ServiceSlot {
    std::string name;
    std::string portOption; // e.g. "--lrs-port"
    std::uint16_t defaultPort = 0;
    std::function<std::unique_ptr<server::Service>(const ServerContext&)> make;
};

const std::vector<ServiceSlot>& Services();

struct Options {
    std::filesystem::path dataFolder;
    std::string bindAddress = "127.0.0.1";
    std::map<std::string, std::uint16_t> ports; // by port option
    std::optional<std::string> lrsUser;
    std::optional<std::string> lrsKey;
    std::optional<std::string> settingsFile;
    std::optional<std::string> store; // --store postgresql://USER@HOST:PORT/DB
    std::optional<std::pair<std::string, std::string>> addPupil;
    std::optional<std::string> writeSettings;
    std::optional<std::string> webGameFolder;                        // --web-game DIR
    std::optional<std::string> roomsRedis;                           // --rooms-redis redis://HOST:PORT
    std::optional<std::string> teacherPages;                         // --teacher-pages DIR
    std::vector<std::string> importModules;                          // module files for the module store
    std::optional<std::pair<std::string, std::string>> exportModule; // code, file
    // TLS: a certificate and key, or the self-signed pair of the data folder; plain HTTP off loopback only with
    // insecureHttp.
    std::optional<std::string> tlsCert;
    std::optional<std::string> tlsKey;
    bool tlsSelfSigned = false;
    bool insecureHttp = false;
    // Accounts.
    std::optional<std::string> importPupils; // CSV: name, password, optional class
    bool listPupils = false;
    std::optional<std::string> removePupil;
    std::optional<std::pair<std::string, std::string>> setPassword; // name, password ("-": stdin)
    std::optional<std::pair<std::string, std::string>> addTeacher;  // name, password ("-": stdin)
    // Statements out of the store.
    std::optional<std::string> exportStatements;
    bool csv = false;
    std::optional<std::string> since;
    std::optional<std::string> until;
    bool help = false;
};

// The class-list import of --import-pupils (server/lrs/ClassList.h).
using server::lrs::ImportPupils;
using server::lrs::RefusedRow;

// Empty optional, with the problem written to `error`, when the command line is not understood.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();
std::filesystem::path DefaultDataFolder();
// The --store URI, or DIR/lrs.sqlite without one.
std::string LrsStoreLocation(const Options& options);
// The web build's output in this source tree (build/web/play), served under /play/ unless --web-game names another.
std::filesystem::path DefaultWebGameFolder();

// Runs the command; returns the exit code. Services run until SIGTERM or SIGINT arrives.
int Run(const Options& options);

} // namespace servercommand
