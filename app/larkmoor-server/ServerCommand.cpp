/*
 * Turns a command line into either one administrative action on the data folder or a running set
 * of services. ParseOptions fills the Options, and Run makes the data folder private, then carries
 * out the first action it finds and returns, or starts the services and waits for a signal. The
 * Services table drives the help text, the port options and the order of starting. Its entries
 * build their services from one ServerContext, whose maps of ports and running services fill up as
 * the services start and are read by the Web entry. Services stop in the reverse order.
 */
#include "app/larkmoor-server/ServerCommand.h"

#include "platform/Log.h"
#include "platform/Settings.h"
#include "server/lrs/ClassList.h"
#include "server/lrs/LrsAccounts.h"
#include "server/lrs/LrsServer.h"
#include "server/lrs/SqlDatabase.h"
#include "server/lrs/StatementExport.h"
#include "server/lrs/StatementRules.h"
#include "server/lrs/StatementStore.h"
#include "server/modules/ModuleCommands.h"
#include "server/modules/ModuleService.h"
#include "server/rooms/RoomServer.h"
#include "server/web/GameSite.h"
#include "server/web/TeacherSite.h"
#include "server/web/WebServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace servercommand {

using platform::LogError;
using platform::LogInfo;
using platform::LogWarning;

// Built on the first call and kept for the life of the process, so references to its slots stay
// valid. The order is the order of starting. The names and port options are also keys: the Web
// entry looks up "LRS" and "Modules" in the running map, and WriteSettingsAction looks for
// "--lrs-port", so a renamed slot must be renamed there too.
const std::vector<ServiceSlot>& Services() {
    static const std::vector<ServiceSlot> services = {
        {"LRS", "--lrs-port", server::lrs::LrsServer::DEFAULT_PORT,
         [](const ServerContext& context) -> std::unique_ptr<server::Service> {
             server::lrs::LrsOptions options;
             // Run fills lrsStore through LrsStoreLocation, so it arrives as a PostgreSQL address
             // or a file path; the fallback covers a context that leaves it empty and names the
             // same file.
             options.database =
                 context.lrsStore.empty() ? (context.dataFolder / "lrs.sqlite").string() : context.lrsStore;
             options.credentials = {context.lrsCredential};
             options.loginGate = context.loginGate;
             options.tls = context.tls;
             return std::make_unique<server::lrs::LrsServer>(std::move(options));
         }},
        {"Modules", "--modules-port", server::modules::ModuleService::DEFAULT_PORT,
         [](const ServerContext& context) -> std::unique_ptr<server::Service> {
             server::modules::ModuleOptions options;
             // From Run, lrsStore is the path of lrs.sqlite when no --store was given, whereas
             // ImportModules and ExportModule get an empty string in that case.
             options.database = server::modules::ModuleDatabase(context.dataFolder, context.lrsStore);
             options.demoModule = server::modules::DemoModuleFile();
             options.tls = context.tls;
             return std::make_unique<server::modules::ModuleService>(std::move(options));
         }},
        {"Rooms", "--rooms-port", server::rooms::RoomServer::DEFAULT_PORT,
         [](const ServerContext& context) -> std::unique_ptr<server::Service> {
             server::rooms::RoomServerOptions options;
             options.tls = context.tls;
             // The callbacks hold their own copy of the gate pointer, so they do not depend on the
             // context staying alive. Without a gate both stay unset.
             if (auto gate = context.loginGate) {
                 options.mayHost = [gate](const std::string& token) { return gate->MayHostRooms(token); };
                 options.accountOf = [gate](const std::string& token) { return gate->TeacherOf(token); };
             }
             // The Web entry passes the same roomFeed to the teachers' pages, which ties the two
             // services together.
             options.feed = context.roomFeed;
             if (!context.roomsRedis.empty()) {
                 std::string error;
                 const auto redis = server::rooms::ParseRedisUrl(context.roomsRedis, error);
                 // A bad address and a failed connection both end as a null bus with the reason in
                 // error, so one check covers them. The null service returned then makes Run stop
                 // what is already running and exit with 1.
                 options.bus = redis ? server::rooms::MakeRedisBus(*redis, error) : nullptr;
                 if (!options.bus) {
                     LogError("Rooms: " + error);
                     return nullptr;
                 }
             }
             return std::make_unique<server::rooms::RoomServer>(std::move(options));
         }},
        // Last, so the ports of the others are known to the settings it serves.
        {"Web", "--web-port", server::web::WebServer::DEFAULT_PORT,
         [](const ServerContext& context) -> std::unique_ptr<server::Service> {
             server::web::WebServerOptions webOptions;
             webOptions.tls = context.tls;
             auto web = std::make_unique<server::web::WebServer>(std::move(webOptions));
             server::web::GameSiteOptions site;
             site.gameFolder = context.webGameFolder;
             site.settingsTemplate = context.settingsFile;
             site.lrsUser = context.lrsCredential.user;
             site.lrsKey = context.lrsCredential.key;
             site.bindAddress = context.bindAddress;
             // Reads the map when it is called, not when the site is built. The Web service's own
             // port is entered only after it has started, so a copy taken here would lack it.
             site.ports = [ports = context.ports] { return *ports; };
             server::web::AddGameSite(*web, std::move(site));
             server::web::TeacherSiteOptions teacher;
             teacher.pagesFolder = context.teacherPages;
             teacher.roomFeed = context.roomFeed;
             teacher.loginGate = context.loginGate;
             teacher.larkmoorLink = context.larkmoorLink;
             teacher.mailDomain = context.mailDomain;
             // Looks the service up at each call and gives null when it is not in the map or has
             // another type, so the teachers' pages must cope with a missing store. The map holds
             // plain pointers; the services belong to Run, which stops Web before the others.
             teacher.modules = [running = context.running]() -> server::modules::ModuleStore* {
                 const auto it = running->find("Modules");
                 auto* service =
                     it != running->end() ? dynamic_cast<server::modules::ModuleService*>(it->second) : nullptr;
                 return service != nullptr ? service->Store() : nullptr;
             };
             teacher.statements = [running = context.running]() -> server::lrs::StatementStore* {
                 const auto it = running->find("LRS");
                 auto* service = it != running->end() ? dynamic_cast<server::lrs::LrsServer*>(it->second) : nullptr;
                 return service != nullptr ? service->Store() : nullptr;
             };
             server::web::AddTeacherSite(*web, std::move(teacher));
             return web;
         }},
    };
    return services;
}

// A variable that is set but empty counts as unset. With XDG_DATA_HOME empty and HOME at
// /home/school the result is /home/school/.local/share/larkmoor-server.
std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "larkmoor-server";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "larkmoor-server";
    }
    // Relative to the working directory, so without either variable a start from another directory
    // uses another data folder.
    return "larkmoor-server-data";
}

// Shared by Run and the account commands, so that both open the same store for the same options.
// The result is either a PostgreSQL address, the one kind ParseOptions lets through, or a file
// path.
std::string LrsStoreLocation(const Options& options) {
    return options.store ? *options.store : (options.dataFolder / "lrs.sqlite").string();
}

// The path is fixed when the server is built and points into the source tree; a server run without
// that tree needs --web-game.
std::filesystem::path DefaultWebGameFolder() {
    return std::filesystem::path(LARKMOOR_SOURCE_DIR) / "build" / "web" / "play";
}

std::string Usage() {
    std::ostringstream out;
    out << "Usage: larkmoor-server [options]\n"
           "Runs the school's server: the learning record store (xAPI statement resource at /xapi/statements)";
    if (Services().size() > 1) {
        out << " and the game's other services";
    }
    out << ".\n\nOptions:\n"
           "  --data DIR              data folder (default: "
        << DefaultDataFolder().string()
        << ")\n"
           "  --bind ADDR             address to listen on (default: 127.0.0.1)\n";
    // Lists the port options from the table, so a new slot shows up in the help without a change
    // here. The padding lines up the names: --lrs-port has 10 characters and gets 10 spaces,
    // --modules-port has 14 and gets 6. From 20 characters on a single space is used, because 20 -
    // size would wrap round in unsigned arithmetic.
    for (const ServiceSlot& slot : Services()) {
        out << "  " << slot.portOption << " N"
            << std::string(slot.portOption.size() < 20 ? 20 - slot.portOption.size() : 1, ' ') << slot.name
            << " port (default: " << slot.defaultPort << ")\n";
    }
    out << "  --lrs-user U            LRS basic-authentication user (with --lrs-key; default: the credential kept\n"
           "                          in DIR/lrs-credential.json, made at random on first start)\n"
           "  --lrs-key K             LRS basic-authentication key\n"
           "  --store URI             keep the LRS's statements and documents, the accounts and the modules in\n"
           "                          PostgreSQL, postgresql://USER@HOST:PORT/DB (default: DIR/lrs.sqlite,\n"
           "                          DIR/accounts.sqlite, DIR/modules.sqlite)\n"
           "  --settings FILE         the game's settings file (larkmoorLink, playerMailDomain) for --add-pupil and\n"
           "                          the starting values of --write-settings\n"
           "  --tls-cert FILE --tls-key FILE\n"
           "                          serve HTTPS and WSS with this certificate (PEM chain) and private key\n"
           "  --tls-self-signed       serve HTTPS and WSS with a self-signed certificate kept in DIR (made once);\n"
           "                          --write-settings then pins it in the game's settings\n"
           "  --insecure-http         allow plain HTTP on an address other than loopback (passwords and the store\n"
           "                          key then cross the network in clear)\n"
           "  --add-pupil NAME PASSWORD\n"
           "                          add a pupil's account to the LRS and exit (PASSWORD - reads it from stdin)\n"
           "  --import-pupils FILE    add or update the accounts of a class list (CSV: name,password[,class]) and\n"
           "                          exit; every refused row is named with its reason\n"
           "  --list-pupils           list the accounts (name, role, class) and exit\n"
           "  --remove-pupil NAME     remove an account and exit\n"
           "  --set-password NAME -   set an account's password (read from stdin) and exit\n"
           "  --add-teacher NAME -    add a teacher's account (password read from stdin) and exit; once a teacher\n"
           "                          exists, creating, starting and deleting rooms need a teacher's login\n"
           "  --export-statements FILE\n"
           "                          write the store's statements, oldest first, as JSON lines (or CSV with --csv)\n"
           "                          and exit; --since T / --until T (ISO 8601) bound them by stored time\n"
           "  --write-settings FILE   write a settings file for a game on this machine (LRS credential and local\n"
           "                          addresses, the rest from --settings) and exit\n"
           "  --web-game DIR          the game for the browser served at /play/ on the web port (default: "
        << DefaultWebGameFolder().string()
        << ")\n"
           "  --rooms-redis redis://HOST:PORT\n"
           "                          share the rooms with the other servers on this Redis: any of them takes any\n"
           "                          connection, and the rooms of one that stops go on at the others\n"
           "  --teacher-pages DIR     the teachers' pages served at /teacher/ on the web port (default: "
        << server::web::DefaultTeacherPagesFolder().string()
        << ")\n"
           "  --import-module FILE    import a module file into DIR/modules.sqlite (or the --store database) and\n"
           "                          exit (may be repeated)\n"
           "  --export-module CODE FILE\n"
           "                          write the module with this code to a module file and exit\n"
           "  --help                  show this text\n";
    return out.str();
}

namespace {

// Parses into a type wider than the port, so 65536 is seen as too large instead of becoming 0 in
// the cast. "80a", "-1" and an empty text are refused too, and port is then left as it was. 0 is
// accepted and asks for a free port.
bool ParsePort(const std::string& text, std::uint16_t& port) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 65535) {
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

// A credential from the command line wins and is not stored here; otherwise the one kept in the
// data folder is used. Run and WriteSettingsAction both come through here, so with the same
// options the game's settings carry the key that the server expects.
std::optional<server::lrs::LrsCredential> Credential(const Options& options) {
    if (options.lrsUser && options.lrsKey) {
        return server::lrs::LrsCredential{*options.lrsUser, *options.lrsKey};
    }
    return server::lrs::LoadOrCreateCredential(options.dataFolder);
}

// ParseOptions files the ports under the option text, so the lookup uses portOption and not the
// slot's name.
std::uint16_t PortOf(const Options& options, const ServiceSlot& slot) {
    const auto it = options.ports.find(slot.portOption);
    return it != options.ports.end() ? it->second : slot.defaultPort;
}

// A password given as "-" is read from the first line of stdin, so it shows in no process list.
std::string PasswordArgument(const std::string& given) {
    if (given != "-") {
        return given;
    }
    std::string password;
    // When stdin is closed or its first line is empty, the password stays empty and is left to the
    // caller's checks.
    std::getline(std::cin, password);
    // getline removes only the newline. Without this, a password piped in with a CRLF line end
    // would gain an invisible last character.
    if (!password.empty() && password.back() == '\r') {
        password.pop_back();
    }
    return password;
}

struct LinkAndDomain {
    std::string link;
    std::string domain;
};

// The callers ask for this first, so a missing settings file or value stops them with status 1
// before a password is read or the store is opened. action is the option's name, used in the
// message.
std::optional<LinkAndDomain> AccountSettings(const Options& options, const char* action) {
    if (!options.settingsFile) {
        LogError(std::string("Accounts: ") + action + " needs --settings FILE for larkmoorLink and playerMailDomain");
        return std::nullopt;
    }
    platform::Settings settings;
    settings.Load(*options.settingsFile);
    const auto link = settings.Get(platform::SETTING_LARKMOOR_LINK);
    const auto domain = settings.Get(platform::SETTING_PLAYER_MAIL_DOMAIN);
    if (!link || !domain) {
        return std::nullopt;
    }
    return LinkAndDomain{*link, *domain};
}

// The data folder and every file in it are the owner's only: the store, the accounts, the credential, the key.
void MakePrivate(const std::filesystem::path& folder) {
    // Errors are collected here instead of thrown: trouble with the folder ends the walk, not the
    // program.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ::chmod(folder.c_str(), S_IRWXU);
    // The iterator visits what is inside the folder, so the folder itself is handled above.
    // Directories get 0700, because the owner needs the execute bit to enter them, and files get
    // 0600.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // chmod follows links, so without this a link in the folder would change the mode of its
        // target, which may lie elsewhere.
        if (it->is_symlink(error)) {
            continue;
        }
        ::chmod(it->path().c_str(), it->is_directory(error) ? S_IRWXU : (S_IRUSR | S_IWUSR));
    }
}

// In a value returned by OpenAccounts both pointers are set, so the actions use them without a
// check.
struct AccountFiles {
    std::unique_ptr<server::lrs::StatementStore> store;
    std::shared_ptr<server::lrs::AccountBook> book;
};

// The store and the account book of the data folder, with any password kept in clear moved into the book.
std::optional<AccountFiles> OpenAccounts(const Options& options) {
    AccountFiles files;
    files.store = server::lrs::StatementStore::Open(LrsStoreLocation(options));
    files.book =
        server::lrs::AccountBook::Open(server::lrs::AccountsLocation(options.dataFolder, options.store.value_or("")));
    // The order matters: the migration needs both the store and the book, and || stops at the
    // first that did not open. A negative result means that the migration failed, and then no
    // action runs on half-moved accounts.
    if (!files.store || !files.book || server::lrs::MigrateClearPasswords(*files.store, *files.book) < 0) {
        return std::nullopt;
    }
    return files;
}

// Serves --add-pupil and --add-teacher, which differ in the role and the option named in messages.
// given holds the name and the password, or "-" to read the password from stdin.
int AddAccountAction(const Options& options, const std::pair<std::string, std::string>& given, server::lrs::Role role) {
    const auto settings =
        AccountSettings(options, role == server::lrs::Role::Teacher ? "--add-teacher" : "--add-pupil");
    if (!settings) {
        return 1;
    }
    const std::string password = PasswordArgument(given.second);
    auto files = OpenAccounts(options);
    if (!files) {
        return 1;
    }
    server::lrs::Account account;
    account.name = given.first;
    account.role = role;
    std::string problem;
    const auto outcome = server::lrs::AddAccount(*files->store, *files->book, account, password, settings->link,
                                                 settings->domain, role == server::lrs::Role::Teacher, &problem);
    // Updated counts as success like Added. The other outcomes leave their reason in problem,
    // which goes to the log and to stderr.
    if (outcome != server::lrs::AddPupilOutcome::Added && outcome != server::lrs::AddPupilOutcome::Updated) {
        LogError("Accounts: " + given.first + " was not added: " + problem);
        std::cerr << "larkmoor-server: " << given.first << ": " << problem << "\n";
        return 1;
    }
    return 0;
}

// Checks the settings and opens the list before the store, so a wrong file name changes no
// account. Refused rows do not undo the others: both numbers are reported.
int ImportPupilsAction(const Options& options) {
    const auto settings = AccountSettings(options, "--import-pupils");
    if (!settings) {
        return 1;
    }
    std::ifstream csv(*options.importPupils);
    if (!csv) {
        LogError("Accounts: the class list could not be read [" + *options.importPupils + "]");
        return 1;
    }
    auto files = OpenAccounts(options);
    if (!files) {
        return 1;
    }
    std::size_t imported = 0;
    const auto refused = ImportPupils(csv, *files->store, *files->book, settings->link, settings->domain, &imported);
    for (const RefusedRow& row : refused) {
        std::cerr << "larkmoor-server: line " << row.line << (row.name.empty() ? "" : " (" + row.name + ")")
                  << " refused: " << row.reason << "\n";
    }
    const std::string summary = "Accounts: imported " + std::to_string(imported) + " accounts, refused " +
                                std::to_string(refused.size()) + " rows [" + *options.importPupils + "]";
    LogInfo(summary);
    std::cout << summary << std::endl;
    // A list with even one refused row ends with 1, so a script notices it although other rows may
    // have been imported.
    return refused.empty() ? 0 : 1;
}

int ListPupilsAction(const Options& options) {
    auto files = OpenAccounts(options);
    if (!files) {
        return 1;
    }
    // One account per line with tabs between name, role and class, and no heading, so that other
    // tools can split it.
    for (const server::lrs::Account& account : files->book->List()) {
        std::cout << account.name << '\t' << (account.role == server::lrs::Role::Teacher ? "teacher" : "pupil") << '\t'
                  << account.className << '\n';
    }
    return 0;
}

int RemovePupilAction(const Options& options) {
    auto files = OpenAccounts(options);
    if (!files) {
        return 1;
    }
    // Remove reports false for an unknown name, and the command then fails instead of passing over
    // a mistyped name. No role is asked for here.
    if (!files->book->Remove(*options.removePupil)) {
        LogError("Accounts: there is no account " + *options.removePupil);
        return 1;
    }
    LogInfo("Accounts: removed the account " + *options.removePupil);
    return 0;
}

int SetPasswordAction(const Options& options) {
    const std::string& name = options.setPassword->first;
    const std::string password = PasswordArgument(options.setPassword->second);
    // Name and password are checked before the store is opened, so a refused password leaves the
    // stored data untouched.
    if (auto problem = server::lrs::AccountProblem(name, password)) {
        LogError("Accounts: the password of " + name + " was not set: " + *problem);
        return 1;
    }
    auto files = OpenAccounts(options);
    if (!files) {
        return 1;
    }
    // A false result is reported as an unknown account; this command does not fall back to
    // creating one.
    if (!files->book->SetPassword(name, password)) {
        LogError("Accounts: there is no account " + name);
        return 1;
    }
    LogInfo("Accounts: set a new password for " + name);
    return 0;
}

// Works in an order that protects an earlier export: the time bounds are parsed and the store is
// opened before the output file is truncated, so a mistyped date or an unreachable store leaves
// the old file as it was.
int ExportStatementsAction(const Options& options) {
    server::lrs::StatementFilter filter;
    filter.ascending = true;
    // Pairs each option with the filter field it sets, so --since and --until share one parser and
    // one message. An option that was not given leaves its bound unset.
    for (const auto& [given, target] :
         {std::pair{&options.since, &filter.sinceMillis}, std::pair{&options.until, &filter.untilMillis}}) {
        if (*given) {
            *target = server::lrs::ParseTimestamp(**given);
            if (!*target) {
                LogError("Export: not an ISO 8601 date-time [" + **given + "]");
                return 1;
            }
        }
    }
    auto files = OpenAccounts(options);
    if (!files) {
        return 1;
    }
    std::ofstream out(*options.exportStatements, std::ios::trunc);
    if (!out) {
        LogError("Export: the file could not be written [" + *options.exportStatements + "]");
        return 1;
    }
    // No line end is added here or after the rows below, unlike for JSON, so the header and
    // StatementCsvRow must bring their own.
    if (options.csv) {
        out << server::lrs::STATEMENT_CSV_HEADER;
    }
    std::size_t count = 0;
    // Fetches page by page and writes each page before asking for the next, so the whole store
    // need not fit in memory. The cursor of one page goes into the filter of the next query while
    // the bounds and the order stay the same; a page without a cursor is the last.
    for (;;) {
        const server::lrs::StatementPage page = files->store->Query(filter);
        for (const std::string& text : page.statements) {
            // Counted before the formats part, so the number logged is right for JSON lines and
            // CSV alike.
            ++count;
            if (!options.csv) {
                out << text << '\n';
                continue;
            }
            out << server::lrs::StatementCsvRow(text);
        }
        if (!page.nextCursor) {
            break;
        }
        filter.cursor = page.nextCursor;
    }
    // Writes are buffered, so a full disk may show only at the flush. A stream that failed earlier
    // stays failed, so this one check covers the writes in the loop as well.
    if (!out.flush()) {
        LogError("Export: the file could not be written [" + *options.exportStatements + "]");
        return 1;
    }
    LogInfo("Export: wrote " + std::to_string(count) + " statements [" + *options.exportStatements + "]");
    return 0;
}

// The certificate the services present: given, or the self-signed one of the data folder.
std::optional<server::TlsFiles> TlsFilesOf(const Options& options) {
    // ParseOptions refuses one of the two options without the other, so tlsKey is set whenever
    // tlsCert is.
    if (options.tlsCert) {
        return server::TlsFiles{*options.tlsCert, *options.tlsKey};
    }
    if (options.tlsSelfSigned) {
        return server::EnsureSelfSigned(options.dataFolder);
    }
    // No TLS asked for and a failed self-signed certificate both come back empty; Run looks at the
    // options again to tell them apart.
    return std::nullopt;
}

int WriteSettingsAction(const Options& options) {
    const auto credential = Credential(options);
    if (!credential) {
        return 1;
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    // Without --settings the target itself is the starting point, so writing again to the same
    // file updates it and keeps its other entries.
    const std::string base = options.settingsFile.value_or(*options.writeSettings);
    // A file that cannot be opened leaves the empty object, which is the normal case when the
    // target does not exist yet.
    if (std::ifstream in(base); in) {
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off, so broken JSON comes back as a discarded value.
        // It is refused below, before the target is touched, and ordered_json keeps the entries in
        // their order.
        document = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (document.is_discarded() || !document.is_object()) {
            LogError("Settings: settings file is not a JSON object [" + base + "]");
            return 1;
        }
    }
    std::uint16_t lrsPort = server::lrs::LrsServer::DEFAULT_PORT;
    // The address written below must carry the port the server will use, so --lrs-port has to be
    // given here as it is to the server.
    for (const ServiceSlot& slot : Services()) {
        if (slot.portOption == "--lrs-port") {
            lrsPort = PortOf(options, slot);
        }
    }
    const bool tls = options.tlsCert || options.tlsSelfSigned;
    // Both TLS entries are removed first, then at most one is set. Otherwise a file written for a
    // self-signed server would keep its old pin after a change to another certificate or to plain
    // HTTP.
    document.erase(std::string(platform::SETTING_SERVER_CERTIFICATE));
    document.erase(std::string(platform::SETTING_SERVER_TLS));
    if (options.tlsSelfSigned) {
        // The game trusts exactly this certificate for the school's server.
        const auto files = server::EnsureSelfSigned(options.dataFolder);
        const std::string pem = files ? server::FirstCertificatePem(files->certificate) : std::string();
        // An empty text stands for two failures, no certificate files and no readable certificate
        // in them.
        if (pem.empty()) {
            LogError("Settings: the server's certificate could not be read");
            return 1;
        }
        document[std::string(platform::SETTING_SERVER_CERTIFICATE)] = pem;
    } else if (tls) {
        // Written as the string "true", not as a JSON boolean.
        document[std::string(platform::SETTING_SERVER_TLS)] = "true";
    }
    const std::string host = options.bindAddress == "0.0.0.0" ? "127.0.0.1" : options.bindAddress;
    document[std::string(platform::SETTING_DEFAULT_XAPI_USER)] = credential->user;
    document[std::string(platform::SETTING_DEFAULT_XAPI_KEY)] = credential->key;
    document[std::string(platform::SETTING_PROBE_URL)] =
        std::string(tls ? "https://" : "http://") + host + ":" + std::to_string(lrsPort) + "/xapi/about";
    // An existing test mailbox is kept. contains is asked before the brackets, which would insert
    // a null entry for a missing key, and is_string before get, which throws on another type. A
    // domain D gives setup-check@D.
    if (!document.contains(platform::SETTING_TEST_MAILBOX) && document.contains(platform::SETTING_PLAYER_MAIL_DOMAIN) &&
        document[std::string(platform::SETTING_PLAYER_MAIL_DOMAIN)].is_string()) {
        document[std::string(platform::SETTING_TEST_MAILBOX)] =
            "setup-check@" + document[std::string(platform::SETTING_PLAYER_MAIL_DOMAIN)].get<std::string>();
    }
    const std::filesystem::path target = *options.writeSettings;
    std::error_code error;
    // A bare file name has an empty parent path, for which there is no folder to make. The error
    // is not looked at, because a missing folder shows when the file is opened below.
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), error);
    }
    {
        // The file holds the LRS key: made private before the key is written.
        std::ofstream create(target, std::ios::app);
        // Opening in append mode creates a missing file but does not empty an existing one, so
        // failing here loses nothing.
        if (!create) {
            LogError("Settings: settings file could not be written [" + target.string() + "]");
            return 1;
        }
    }
    ::chmod(target.c_str(), S_IRUSR | S_IWUSR);
    // Truncating keeps the file's mode, so the key is written into a file that is already private.
    // The umask set in Run covers a new file only; one that existed before needs the chmod.
    std::ofstream out(target, std::ios::trunc);
    out << document.dump(2) << '\n';
    if (!out) {
        LogError("Settings: settings file could not be written [" + target.string() + "]");
        return 1;
    }
    LogInfo("Settings: wrote the settings of a local game [" + target.string() + "]");
    return 0;
}

} // namespace

// Returns nothing and sets error at the first argument it cannot take. A repeated option replaces
// its earlier value, except --import-module, which collects. --help just sets a flag, so a wrong
// option after it is still refused.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    options.dataFolder = DefaultDataFolder();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value, whatever it looks like: "--data --bind" makes
        // --bind the folder. It moves i, which it holds by reference, so the loop does not read
        // the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--data") {
            if (!value(text)) {
                return std::nullopt;
            }
            options.dataFolder = text;
        } else if (arg == "--bind") {
            if (!value(options.bindAddress)) {
                return std::nullopt;
            }
        } else if (arg == "--lrs-user" || arg == "--lrs-key" || arg == "--settings" || arg == "--write-settings") {
            // The value is read into text first, then the chain picks the field to receive it. The
            // last arm has no test of its own: an option added to the condition above without an
            // arm here would end up in writeSettings.
            if (!value(text)) {
                return std::nullopt;
            }
            (arg == "--lrs-user"   ? options.lrsUser
             : arg == "--lrs-key"  ? options.lrsKey
             : arg == "--settings" ? options.settingsFile
                                   : options.writeSettings) = text;
        } else if (arg == "--tls-cert" || arg == "--tls-key" || arg == "--import-pupils" || arg == "--remove-pupil" ||
                   arg == "--export-statements" || arg == "--since" || arg == "--until") {
            // The chain below works in the same way, with exportStatements as the arm that takes
            // what is left.
            if (!value(text)) {
                return std::nullopt;
            }
            (arg == "--tls-cert"        ? options.tlsCert
             : arg == "--tls-key"       ? options.tlsKey
             : arg == "--import-pupils" ? options.importPupils
             : arg == "--remove-pupil"  ? options.removePupil
             : arg == "--since"         ? options.since
             : arg == "--until"         ? options.until
                                        : options.exportStatements) = text;
        } else if (arg == "--tls-self-signed" || arg == "--insecure-http" || arg == "--list-pupils" || arg == "--csv") {
            (arg == "--tls-self-signed" ? options.tlsSelfSigned
             : arg == "--insecure-http" ? options.insecureHttp
             : arg == "--list-pupils"   ? options.listPupils
                                        : options.csv) = true;
        } else if (arg == "--set-password" || arg == "--add-teacher") {
            // Two arguments must follow, so i + 2 has to be a valid index: with three arguments
            // and i at 0, index 2 is the last one. i then moves by two, past the name and the
            // password.
            if (i + 2 >= args.size()) {
                error = arg + " needs a name and a password (- reads it from stdin)";
                return std::nullopt;
            }
            (arg == "--set-password" ? options.setPassword : options.addTeacher) =
                std::make_pair(args[i + 1], args[i + 2]);
            i += 2;
        } else if (arg == "--store") {
            if (!value(text)) {
                return std::nullopt;
            }
            // After this check a set store means PostgreSQL, and the rest of the code treats an
            // unset one as files in the data folder.
            if (!server::lrs::IsPostgresqlUri(text)) {
                error = "--store needs a postgresql://USER@HOST:PORT/DB address";
                return std::nullopt;
            }
            options.store = text;
        } else if (arg == "--add-pupil") {
            if (i + 2 >= args.size()) {
                error = "--add-pupil needs a name and a password";
                return std::nullopt;
            }
            options.addPupil = std::make_pair(args[i + 1], args[i + 2]);
            i += 2;
        } else if (arg == "--rooms-redis") {
            if (!value(text)) {
                return std::nullopt;
            }
            // ParseRedisUrl puts its reason into error. Its result is only tested here; the text
            // is kept and parsed again when the Rooms service is made.
            if (!server::rooms::ParseRedisUrl(text, error)) {
                return std::nullopt;
            }
            // Refused while parsing, so a build without Redis support stops before any service has
            // started.
            if (!server::rooms::HaveRedisBus()) {
                error = "--rooms-redis needs a build with hiredis (Debian's libhiredis-dev); this one has none";
                return std::nullopt;
            }
            options.roomsRedis = text;
        } else if (arg == "--web-game") {
            if (!value(text)) {
                return std::nullopt;
            }
            options.webGameFolder = text;
        } else if (arg == "--teacher-pages") {
            if (!value(text)) {
                return std::nullopt;
            }
            options.teacherPages = text;
        } else if (arg == "--import-module") {
            if (!value(text)) {
                return std::nullopt;
            }
            options.importModules.push_back(text);
        } else if (arg == "--export-module") {
            if (i + 2 >= args.size()) {
                error = "--export-module needs a module code and a file";
                return std::nullopt;
            }
            options.exportModule = std::make_pair(args[i + 1], args[i + 2]);
            i += 2;
        } else {
            bool known = false;
            // Port options are matched against the service table, so a new slot brings its own
            // option. They come last, after the fixed names, and what matches neither is unknown.
            for (const ServiceSlot& slot : Services()) {
                if (arg == slot.portOption) {
                    std::uint16_t port = 0;
                    // A missing value and a bad number end with the same message, which replaces
                    // the one set by value.
                    if (!value(text) || !ParsePort(text, port)) {
                        error = arg + " needs a port number from 0 to 65535";
                        return std::nullopt;
                    }
                    options.ports[arg] = port;
                    known = true;
                }
            }
            if (!known) {
                error = "unknown option " + arg;
                return std::nullopt;
            }
        }
    }
    // Half a pair is refused here, so Credential does not quietly fall back to the stored
    // credential when the key was forgotten.
    if (options.lrsUser.has_value() != options.lrsKey.has_value()) {
        error = "--lrs-user and --lrs-key go together";
        return std::nullopt;
    }
    if (options.tlsCert.has_value() != options.tlsKey.has_value()) {
        error = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }
    if (options.tlsCert && options.tlsSelfSigned) {
        error = "--tls-cert and --tls-self-signed exclude each other";
        return std::nullopt;
    }
    // Basic authentication sends user and key joined by a colon, and the first colon ends the
    // user. User "a:b" with key "c" would be sent as "a:b:c" and read as user "a" with key "b:c".
    // A colon in the key does no harm.
    if (options.lrsUser &&
        (options.lrsUser->empty() || options.lrsKey->empty() || options.lrsUser->find(':') != std::string::npos)) {
        error = "--lrs-user must be non-empty without a colon, --lrs-key non-empty";
        return std::nullopt;
    }
    return options;
}

// Returns the exit status: 0 when done, 1 when something failed, 2 when plain HTTP is refused for
// the address.
int Run(const Options& options) {
    // Everything the command makes in the data folder is the owner's only, the folder itself included.
    ::umask(077);
    // Done before an action is chosen, so the account commands also tighten files left by earlier
    // runs; the umask affects new files only.
    MakePrivate(options.dataFolder);
    // The first action found in this order is carried out and the others are ignored: --add-pupil
    // together with --list-pupils adds the pupil and prints no list. None of these returns starts
    // a service.
    if (options.addPupil) {
        return AddAccountAction(options, *options.addPupil, server::lrs::Role::Pupil);
    }
    if (options.addTeacher) {
        return AddAccountAction(options, *options.addTeacher, server::lrs::Role::Teacher);
    }
    if (options.importPupils) {
        return ImportPupilsAction(options);
    }
    if (options.listPupils) {
        return ListPupilsAction(options);
    }
    if (options.removePupil) {
        return RemovePupilAction(options);
    }
    if (options.setPassword) {
        return SetPasswordAction(options);
    }
    if (options.exportStatements) {
        return ExportStatementsAction(options);
    }
    if (options.writeSettings) {
        return WriteSettingsAction(options);
    }
    // An empty store text stands for the database file in the data folder.
    if (!options.importModules.empty()) {
        return server::modules::ImportModules(options.dataFolder, options.importModules, options.store.value_or(""));
    }
    if (options.exportModule) {
        return server::modules::ExportModule(options.dataFolder, options.exportModule->first,
                                             options.exportModule->second, options.store.value_or(""));
    }
    // The signals are blocked before any service thread exists, so only sigwait below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // New threads inherit the mask of the thread that starts them, which is why this must stay
    // ahead of the services. A thread with SIGTERM unblocked would let the signal end the process
    // without the Stop calls below.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const auto tlsFiles = TlsFilesOf(options);
    // When TLS was asked for but there is no certificate, the server quits instead of going on
    // with plain HTTP.
    if ((options.tlsCert || options.tlsSelfSigned) && !tlsFiles) {
        return 1;
    }
    // Plain HTTP passes without a word on loopback, the default address; elsewhere it takes
    // --insecure-http.
    if (!tlsFiles && !server::IsLoopbackAddress(options.bindAddress) && !options.insecureHttp) {
        const std::string why =
            "Server: will not serve plain HTTP on " + options.bindAddress +
            ": pupils' passwords and the store key would cross the network readable by anyone. Give --tls-cert FILE "
            "--tls-key FILE or --tls-self-signed (or --insecure-http to serve in clear all the same)";
        LogError(why);
        // substr(8) cuts off "Server: ", the 8 characters that begin the log text, since the
        // program's name takes their place. The number must change with that prefix.
        std::cerr << "larkmoor-server: " << why.substr(8) << "\n";
        return 2;
    }
    // Stays null for plain HTTP. Otherwise one loaded context is shared by the services, so they
    // present the same certificate.
    std::shared_ptr<server::TlsContext> tls;
    if (tlsFiles) {
        tls = server::LoadTlsContext(*tlsFiles);
        if (!tls) {
            return 1;
        }
    }
    const auto credential = Credential(options);
    if (!credential) {
        return 1;
    }
    auto book =
        server::lrs::AccountBook::Open(server::lrs::AccountsLocation(options.dataFolder, options.store.value_or("")));
    if (!book) {
        return 1;
    }
    // Passed to the make functions as const, yet its ports and running maps sit behind pointers
    // and can still be filled while the services start.
    ServerContext context;
    context.dataFolder = options.dataFolder;
    context.bindAddress = options.bindAddress;
    context.lrsCredential = *credential;
    context.settingsFile = options.settingsFile.value_or("");
    context.lrsStore = LrsStoreLocation(options);
    context.webGameFolder =
        options.webGameFolder ? std::filesystem::path(*options.webGameFolder) : DefaultWebGameFolder();
    // Takes over the account book, so book must not be used after this. The LRS, the rooms and the
    // teachers' pages share this one gate and thus the same accounts.
    context.loginGate = std::make_shared<server::lrs::LoginGate>(std::move(book));
    context.tls = tls;
    context.roomsRedis = options.roomsRedis.value_or("");
    context.teacherPages =
        options.teacherPages ? std::filesystem::path(*options.teacherPages) : server::web::DefaultTeacherPagesFolder();
    // Without a settings file, or without these entries in it, the link and the mail domain are
    // empty for the teachers' pages.
    if (options.settingsFile) {
        platform::Settings settings;
        settings.Load(*options.settingsFile);
        context.larkmoorLink = settings.Get(platform::SETTING_LARKMOOR_LINK).value_or("");
        context.mailDomain = settings.Get(platform::SETTING_PLAYER_MAIL_DOMAIN).value_or("");
    }
    std::vector<std::unique_ptr<server::Service>> running;
    for (const ServiceSlot& slot : Services()) {
        // Each service is made, started and entered in the context before the next one is made, so
        // Web, the last slot, finds the others' ports and pointers in place.
        std::unique_ptr<server::Service> service = slot.make(context);
        if (!service || !service->Start(options.bindAddress, PortOf(options, slot))) {
            LogError("Server: " + slot.name + " did not start; stopping");
            // The service that failed is not in the list yet, so this stops the ones that did
            // start, the latest first.
            for (auto it = running.rbegin(); it != running.rend(); ++it) {
                (*it)->Stop();
            }
            return 1;
        }
        (*context.ports)[slot.name] = service->Port();
        (*context.running)[slot.name] = service.get();
        // Moving the owner leaves the service object where it is, so the plain pointer just stored
        // in the context stays valid, also when the vector grows.
        running.push_back(std::move(service));
    }
    // One line a script can wait for, with the ports actually bound (port 0 picks free ones).
    std::string ready = "Server: ready";
    for (const auto& service : running) {
        ready += " " + service->Name() + "=" + std::to_string(service->Port());
    }
    LogInfo(ready);
    // endl flushes, so a script that reads through a pipe sees the line at once and not when the
    // buffer fills.
    std::cout << ready << std::endl;
    int received = 0;
    // Blocks the main thread until one of the two signals arrives; the services do their work on
    // their own threads meanwhile. With two signals in the set, anything but SIGTERM is SIGINT.
    sigwait(&signals, &received);
    LogInfo(std::string("Server: stopping on ") + (received == SIGTERM ? "SIGTERM" : "SIGINT"));
    // Web started last and stops first, because its pages reach into the stores of the LRS and the
    // modules service.
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        (*it)->Stop();
    }
    LogInfo("Server: stopped");
    return 0;
}

} // namespace servercommand
