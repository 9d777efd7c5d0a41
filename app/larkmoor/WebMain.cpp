// The game in a web browser: the entry point of the browser build (preset web). The page has mounted the data
// folder from IndexedDB at /data and put the settings of the server that served it into /config before this runs;
// the assets are packed at /assets. Lines of the log go to the browser's console.

#include "platform/ConnectTo.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/ink/InkStoryRuntime.h"
#include "platform/web/Frontend.h"
#include "profile/BuildSettings.h"
#include "profile/PreferenceKeys.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <emscripten/emscripten.h>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr const char* SERVED_SETTINGS = "/config/settings.json";
constexpr const char* SERVED_SERVER = "/config/server.json";
constexpr const char* DATA_FOLDER = "/data";
constexpr const char* ASSETS_FOLDER = "/assets";

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A text of the page, copied out of a buffer the page fills.
std::string FromPage(int (*fill)(char*, int)) {
    char buffer[512] = {};
    fill(buffer, sizeof buffer);
    return buffer;
}

int FillHost(char* buffer, int size) {
    return EM_ASM_INT(
        {
            stringToUTF8(location.hostname || '', $0, $1);
            return 0;
        },
        buffer, size);
}

int FillModel(char* buffer, int size) {
    return EM_ASM_INT(
        {
            var ua = navigator.userAgent || '';
            var kind = / Mobi | Android | iPhone /.test(ua) ? 'phone' : / iPad | Tablet /.test(ua) ? 'tablet'
                                                                                                   : 'computer';
            stringToUTF8('Web browser (' + kind + ', ' + (navigator.platform || 'unknown') + ')', $0, $1);
            return 0;
        },
        buffer, size);
}

std::string PageHost() {
    return FromPage(FillHost);
}

std::string BrowserModel() {
    return FromPage(FillModel);
}

// What the server that served the page says of itself: the ports of its services. The game speaks to fixed ports,
// so connections to them on the page's host are redirected to the server's.
struct ServedServer {
    std::string host;
    int lrsPort = 8443;
    int modulesPort = 3000;
    int roomsPort = 8080;
};

std::optional<ServedServer> ReadServedServer() {
    const std::optional<std::string> text = ReadFile(SERVED_SERVER);
    if (!text)
        return std::nullopt;
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        platform::LogError("Web: the server's description is not a JSON object [server.json]");
        return std::nullopt;
    }
    ServedServer server;
    server.host = PageHost();
    if (server.host.empty())
        return std::nullopt;
    auto port = [&document](const char* key, int fallback) {
        const auto found = document.find(key);
        if (found == document.end() || !found->is_number_integer())
            return fallback;
        const int value = found->get<int>();
        return value > 0 && value < 65536 ? value : fallback;
    };
    server.lrsPort = port("lrsPort", server.lrsPort);
    server.modulesPort = port("modulesPort", server.modulesPort);
    server.roomsPort = port("roomsPort", server.roomsPort);
    return server;
}

void UseServedServer(const ServedServer& server) {
    std::vector<platform::ConnectTo> redirects;
    auto redirect = [&](const char* fixed, int actual) {
        if (std::to_string(actual) != fixed)
            redirects.push_back({server.host, fixed, server.host, std::to_string(actual)});
    };
    redirect("8443", server.lrsPort);
    redirect("3000", server.modulesPort);
    redirect("8080", server.roomsPort);
    platform::SetConnectTo(std::move(redirects));
    platform::Settings::Current().Set(platform::SETTING_PROBE_URL,
                                      "http://" + server.host + ":" + std::to_string(server.lrsPort) + "/xapi/about");
}

// A device opened from the school's server is set up for it as the server setup would set it up, so a pupil's
// first start goes straight to the login.
void SetUpForServedServer(platform::PreferenceStore& prefs, const ServedServer& server) {
    if (prefs.GetInt(PreferenceKeys::CONNECTION, 0) != 0)
        return;
    const auto user = platform::Settings::Current().Find(platform::SETTING_DEFAULT_XAPI_USER);
    const auto key = platform::Settings::Current().Find(platform::SETTING_DEFAULT_XAPI_KEY);
    if (!user || !key)
        return;
    prefs.SetString(PreferenceKeys::USERNAME, PreferenceKeys::INVALID_USER);
    prefs.SetString(PreferenceKeys::COMPLETE_URL, "http://" + server.host);
    prefs.SetString(PreferenceKeys::COMPLETE_URL_WS, "ws://" + server.host);
    prefs.SetString(PreferenceKeys::XAPI_USER, *user);
    prefs.SetString(PreferenceKeys::XAPI_KEY, *key);
    prefs.SetInt(PreferenceKeys::CONNECTION, 1);
    platform::LogInfo("Web: set up for the server that served the game [" + server.host + "]");
}

std::unique_ptr<platform::Engine> engine;
std::unique_ptr<platform::web::Frontend> frontend;

} // namespace

int main() {
    platform::SetLogEcho(false);
    platform::AddLogListener([](const platform::LogLine& line) {
        std::FILE* to = line.level == platform::LogLevel::Info ? stdout : stderr;
        std::fprintf(to, "[%s] %s\n", std::string(platform::LogLevelName(line.level)).c_str(), line.message.c_str());
        std::fflush(to);
    });
    platform::ink::InstallInkStoryRuntime();

    if (const auto served = ReadFile(SERVED_SETTINGS))
        BuildSettings::LoadFromText(*served, "settings.json of the server");
    else
        BuildSettings::Load(platform::Settings::DefaultFile(DATA_FOLDER));
    const std::optional<ServedServer> server = ReadServedServer();
    if (server)
        UseServedServer(*server);

    platform::EngineOptions options;
    options.assetsPath = ASSETS_FOLDER;
    options.persistentDataPath = DATA_FOLDER;
    options.deviceModel = platform::Settings::Current().Find("deviceModel").value_or(BrowserModel());
    options.screenWidth = EM_ASM_INT({ return Math.round(window.innerWidth * (window.devicePixelRatio || 1)); });
    options.screenHeight = EM_ASM_INT({ return Math.round(window.innerHeight * (window.devicePixelRatio || 1)); });
    engine = std::make_unique<platform::Engine>(std::move(options));
    if (server)
        SetUpForServedServer(engine->preferences(), *server);

    frontend = std::make_unique<platform::web::Frontend>(*engine);
    if (!engine->LoadSceneNow("UIScene")) {
        platform::LogError("App: the start scene could not be loaded");
        return 3;
    }
    frontend->Run();
    return 0;
}
