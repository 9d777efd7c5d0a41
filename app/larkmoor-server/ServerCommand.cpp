#include "app/larkmoor-server/ServerCommand.h"

#include "platform/Log.h"
#include "platform/Settings.h"
#include "server/lrs/LrsAccounts.h"
#include "server/lrs/LrsServer.h"
#include "server/lrs/SqlDatabase.h"
#include "server/lrs/StatementStore.h"
#include "server/modules/ModuleCommands.h"
#include "server/modules/ModuleService.h"
#include "server/rooms/RoomServer.h"
#include "server/web/GameSite.h"
#include "server/web/WebServer.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <signal.h>
#include <sstream>
#include <sys/stat.h>

namespace servercommand {

using platform::LogError;
using platform::LogInfo;

const std::vector<ServiceSlot>& Services() {
    static const std::vector<ServiceSlot> services = {
        {"LRS", "--lrs-port", server::lrs::LrsServer::DEFAULT_PORT,
         [](const ServerContext& context) -> std::unique_ptr<server::Service> {
             server::lrs::LrsOptions options;
             options.database =
                 context.lrsStore.empty() ? (context.dataFolder / "lrs.sqlite").string() : context.lrsStore;
             options.credentials = {context.lrsCredential};
             return std::make_unique<server::lrs::LrsServer>(std::move(options));
         }},
        {"Modules", "--modules-port", server::modules::ModuleService::DEFAULT_PORT,
         [](const ServerContext& context) -> std::unique_ptr<server::Service> {
             server::modules::ModuleOptions options;
             options.database = server::modules::ModuleDatabase(context.dataFolder);
             options.demoModule = server::modules::DemoModuleFile();
             return std::make_unique<server::modules::ModuleService>(std::move(options));
         }},
        {"Rooms", "--rooms-port", server::rooms::RoomServer::DEFAULT_PORT,
         [](const ServerContext&) -> std::unique_ptr<server::Service> {
             return std::make_unique<server::rooms::RoomServer>();
         }},
        // Last, so the ports of the others are known to the settings it serves.
        {"Web", "--web-port", server::web::WebServer::DEFAULT_PORT,
         [](const ServerContext& context) -> std::unique_ptr<server::Service> {
             auto web = std::make_unique<server::web::WebServer>();
             server::web::GameSiteOptions site;
             site.gameFolder = context.webGameFolder;
             site.settingsTemplate = context.settingsFile;
             site.lrsUser = context.lrsCredential.user;
             site.lrsKey = context.lrsCredential.key;
             site.bindAddress = context.bindAddress;
             site.ports = [ports = context.ports] { return *ports; };
             server::web::AddGameSite(*web, std::move(site));
             return web;
         }},
    };
    return services;
}

std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "larkmoor-server";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "larkmoor-server";
    }
    return "larkmoor-server-data";
}

std::string LrsStoreLocation(const Options& options) {
    return options.store ? *options.store : (options.dataFolder / "lrs.sqlite").string();
}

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
    for (const ServiceSlot& slot : Services()) {
        out << "  " << slot.portOption << " N"
            << std::string(slot.portOption.size() < 20 ? 20 - slot.portOption.size() : 1, ' ') << slot.name
            << " port (default: " << slot.defaultPort << ")\n";
    }
    out << "  --lrs-user U            LRS basic-authentication user (with --lrs-key; default: the credential kept\n"
           "                          in DIR/lrs-credential.json, made at random on first start)\n"
           "  --lrs-key K             LRS basic-authentication key\n"
           "  --store URI             keep the LRS's statements and documents in PostgreSQL,\n"
           "                          postgresql://USER@HOST:PORT/DB (default: DIR/lrs.sqlite)\n"
           "  --settings FILE         the game's settings file (larkmoorLink, playerMailDomain) for --add-pupil and\n"
           "                          the starting values of --write-settings\n"
           "  --add-pupil NAME PASSWORD\n"
           "                          add a pupil's account to the LRS and exit (PASSWORD - reads it from stdin)\n"
           "  --write-settings FILE   write a settings file for a game on this machine (LRS credential and local\n"
           "                          addresses, the rest from --settings) and exit\n"
           "  --web-game DIR          the game for the browser served at /play/ on the web port (default: "
        << DefaultWebGameFolder().string()
        << ")\n"
           "  --import-module FILE    import a module file into DIR/modules.sqlite and exit (may be repeated)\n"
           "  --export-module CODE FILE\n"
           "                          write the module with this code to a module file and exit\n"
           "  --help                  show this text\n";
    return out.str();
}

namespace {

bool ParsePort(const std::string& text, std::uint16_t& port) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 65535) {
        return false;
    }
    port = static_cast<std::uint16_t>(value);
    return true;
}

std::optional<server::lrs::LrsCredential> Credential(const Options& options) {
    if (options.lrsUser && options.lrsKey) {
        return server::lrs::LrsCredential{*options.lrsUser, *options.lrsKey};
    }
    return server::lrs::LoadOrCreateCredential(options.dataFolder);
}

std::uint16_t PortOf(const Options& options, const ServiceSlot& slot) {
    const auto it = options.ports.find(slot.portOption);
    return it != options.ports.end() ? it->second : slot.defaultPort;
}

int AddPupilAction(const Options& options) {
    platform::Settings settings;
    if (!options.settingsFile) {
        LogError("LRS: --add-pupil needs --settings FILE for larkmoorLink and playerMailDomain");
        return 1;
    }
    settings.Load(*options.settingsFile);
    const auto link = settings.Get(platform::SETTING_LARKMOOR_LINK);
    const auto domain = settings.Get(platform::SETTING_PLAYER_MAIL_DOMAIN);
    if (!link || !domain) {
        return 1;
    }
    std::string password = options.addPupil->second;
    if (password == "-") {
        std::getline(std::cin, password);
    }
    std::error_code error;
    std::filesystem::create_directories(options.dataFolder, error);
    auto store = server::lrs::StatementStore::Open(LrsStoreLocation(options));
    if (!store) {
        return 1;
    }
    const auto outcome = server::lrs::AddPupil(*store, options.addPupil->first, password, *link, *domain);
    return outcome == server::lrs::AddPupilOutcome::Added ? 0 : 1;
}

int WriteSettingsAction(const Options& options) {
    const auto credential = Credential(options);
    if (!credential) {
        return 1;
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    const std::string base = options.settingsFile.value_or(*options.writeSettings);
    if (std::ifstream in(base); in) {
        std::stringstream text;
        text << in.rdbuf();
        document = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (document.is_discarded() || !document.is_object()) {
            LogError("Settings: settings file is not a JSON object [" + base + "]");
            return 1;
        }
    }
    std::uint16_t lrsPort = server::lrs::LrsServer::DEFAULT_PORT;
    for (const ServiceSlot& slot : Services()) {
        if (slot.portOption == "--lrs-port") {
            lrsPort = PortOf(options, slot);
        }
    }
    const std::string host = options.bindAddress == "0.0.0.0" ? "127.0.0.1" : options.bindAddress;
    document[std::string(platform::SETTING_DEFAULT_XAPI_USER)] = credential->user;
    document[std::string(platform::SETTING_DEFAULT_XAPI_KEY)] = credential->key;
    document[std::string(platform::SETTING_PROBE_URL)] =
        "http://" + host + ":" + std::to_string(lrsPort) + "/xapi/about";
    if (!document.contains(platform::SETTING_TEST_MAILBOX) && document.contains(platform::SETTING_PLAYER_MAIL_DOMAIN) &&
        document[std::string(platform::SETTING_PLAYER_MAIL_DOMAIN)].is_string()) {
        document[std::string(platform::SETTING_TEST_MAILBOX)] =
            "setup-check@" + document[std::string(platform::SETTING_PLAYER_MAIL_DOMAIN)].get<std::string>();
    }
    const std::filesystem::path target = *options.writeSettings;
    std::error_code error;
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), error);
    }
    {
        // The file holds the LRS key: made private before the key is written.
        std::ofstream create(target, std::ios::app);
        if (!create) {
            LogError("Settings: settings file could not be written [" + target.string() + "]");
            return 1;
        }
    }
    ::chmod(target.c_str(), S_IRUSR | S_IWUSR);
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

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    options.dataFolder = DefaultDataFolder();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
            if (!value(text)) {
                return std::nullopt;
            }
            (arg == "--lrs-user"   ? options.lrsUser
             : arg == "--lrs-key"  ? options.lrsKey
             : arg == "--settings" ? options.settingsFile
                                   : options.writeSettings) = text;
        } else if (arg == "--store") {
            if (!value(text)) {
                return std::nullopt;
            }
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
        } else if (arg == "--web-game") {
            if (!value(text)) {
                return std::nullopt;
            }
            options.webGameFolder = text;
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
            for (const ServiceSlot& slot : Services()) {
                if (arg == slot.portOption) {
                    std::uint16_t port = 0;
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
    if (options.lrsUser.has_value() != options.lrsKey.has_value()) {
        error = "--lrs-user and --lrs-key go together";
        return std::nullopt;
    }
    if (options.lrsUser &&
        (options.lrsUser->empty() || options.lrsKey->empty() || options.lrsUser->find(':') != std::string::npos)) {
        error = "--lrs-user must be non-empty without a colon, --lrs-key non-empty";
        return std::nullopt;
    }
    return options;
}

int Run(const Options& options) {
    if (options.addPupil) {
        return AddPupilAction(options);
    }
    if (options.writeSettings) {
        return WriteSettingsAction(options);
    }
    if (!options.importModules.empty()) {
        return server::modules::ImportModules(options.dataFolder, options.importModules);
    }
    if (options.exportModule) {
        return server::modules::ExportModule(options.dataFolder, options.exportModule->first,
                                             options.exportModule->second);
    }
    // The signals are blocked before any service thread exists, so only sigwait below receives them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::error_code error;
    std::filesystem::create_directories(options.dataFolder, error);
    const auto credential = Credential(options);
    if (!credential) {
        return 1;
    }
    ServerContext context;
    context.dataFolder = options.dataFolder;
    context.bindAddress = options.bindAddress;
    context.lrsCredential = *credential;
    context.settingsFile = options.settingsFile.value_or("");
    context.lrsStore = LrsStoreLocation(options);
    context.webGameFolder =
        options.webGameFolder ? std::filesystem::path(*options.webGameFolder) : DefaultWebGameFolder();
    std::vector<std::unique_ptr<server::Service>> running;
    for (const ServiceSlot& slot : Services()) {
        std::unique_ptr<server::Service> service = slot.make(context);
        if (!service || !service->Start(options.bindAddress, PortOf(options, slot))) {
            LogError("Server: " + slot.name + " did not start; stopping");
            for (auto it = running.rbegin(); it != running.rend(); ++it) {
                (*it)->Stop();
            }
            return 1;
        }
        (*context.ports)[slot.name] = service->Port();
        running.push_back(std::move(service));
    }
    // One line a script can wait for, with the ports actually bound (port 0 picks free ones).
    std::string ready = "Server: ready";
    for (const auto& service : running) {
        ready += " " + service->Name() + "=" + std::to_string(service->Port());
    }
    LogInfo(ready);
    std::cout << ready << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    LogInfo(std::string("Server: stopping on ") + (received == SIGTERM ? "SIGTERM" : "SIGINT"));
    for (auto it = running.rbegin(); it != running.rend(); ++it) {
        (*it)->Stop();
    }
    LogInfo("Server: stopped");
    return 0;
}

} // namespace servercommand
