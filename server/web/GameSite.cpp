/*
 * Puts the browser game under /play/ and writes two JSON documents for it at request time.
 * AddGameSite registers the routes; the /play/ handler answers settings.json and server.json
 * itself and passes other names to StaticFiles. For the settings, the host comes from the
 * request's Host header through HostOfHeader, so the game is pointed at the name its page was
 * reached by. Ports are asked for at each request through PortOf, so a changed port shows up
 * without a restart.
 */
#include "server/web/GameSite.h"

#include "platform/Log.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>

namespace server::web {
namespace {

constexpr const char* GAME_PAGE = "larkmoor.html";

// Falls back when there is no ports callback, when the service is not listed and when its port is
// 0.
std::uint16_t PortOf(const GameSiteOptions& options, const std::string& service, std::uint16_t fallback) {
    if (!options.ports)
        return fallback;
    const auto ports = options.ports();
    const auto found = ports.find(service);
    return found != ports.end() && found->second != 0 ? found->second : fallback;
}

WebResponse Json(std::string text) {
    WebResponse response;
    response.body = std::move(text);
    response.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    // Written for this server at each request: never kept.
    response.headers.emplace_back("Cache-Control", "no-store");
    response.headers.emplace_back("X-Content-Type-Options", "nosniff");
    return response;
}

} // namespace

// The result goes into a URL in the settings, where a character such as a slash would change the
// target, so a host with anything unexpected gives an empty string. The port is dropped unchecked:
// "larkmoor:8090" gives "larkmoor".
std::string HostOfHeader(const std::string& hostHeader) {
    if (hostHeader.empty())
        return {};
    if (hostHeader.front() == '[') {
        const auto close = hostHeader.find(']');
        if (close == std::string::npos)
            return {};
        const std::string inside = hostHeader.substr(1, close - 1);
        for (unsigned char c : inside)
            if (!std::isxdigit(c) && c != ':' && c != '.')
                return {};
        // The brackets stay on, because a URL needs them around an IPv6 address before the port.
        return inside.empty() ? std::string() : hostHeader.substr(0, close + 1);
    }
    const std::string host = hostHeader.substr(0, hostHeader.find(':'));
    // 253 characters is the longest a DNS name can be in text form.
    if (host.empty() || host.size() > 253)
        return {};
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-')
            return {};
    return host;
}

std::string GameSettingsText(const GameSiteOptions& options, const std::string& host) {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    if (!options.settingsTemplate.empty()) {
        std::ifstream in(options.settingsTemplate);
        std::stringstream text;
        text << in.rdbuf();
        // With false as the last argument a syntax error gives a discarded value instead of an
        // exception. A missing or broken template is then logged, and the settings start from an
        // empty object.
        nlohmann::ordered_json read = nlohmann::ordered_json::parse(text.str(), nullptr, false);
        if (in && !read.is_discarded() && read.is_object())
            document = std::move(read);
        else
            platform::LogError("Web: the game's settings template is not a JSON object [" + options.settingsTemplate +
                               "]");
    }
    // Set after the template is read, so this server's credential and probe URL replace whatever
    // the template holds.
    document[std::string(platform::SETTING_DEFAULT_XAPI_USER)] = options.lrsUser;
    document[std::string(platform::SETTING_DEFAULT_XAPI_KEY)] = options.lrsKey;
    document[std::string(platform::SETTING_PROBE_URL)] =
        "http://" + host + ":" + std::to_string(PortOf(options, "LRS", 8443)) + "/xapi/about";
    const std::string domainKey(platform::SETTING_PLAYER_MAIL_DOMAIN);
    // A mailbox in the template wins. The type is checked first, because get<std::string>() throws
    // on a value that is not a string.
    if (!document.contains(platform::SETTING_TEST_MAILBOX) && document.contains(domainKey) &&
        document[domainKey].is_string())
        document[std::string(platform::SETTING_TEST_MAILBOX)] = "setup-check@" + document[domainKey].get<std::string>();
    // The replace handler puts U+FFFD in place of invalid UTF-8, where dump would otherwise throw.
    return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string ServerDescriptionText(const GameSiteOptions& options) {
    nlohmann::ordered_json document = {
        {"lrsPort", PortOf(options, "LRS", 8443)},
        {"modulesPort", PortOf(options, "Modules", 3000)},
        {"roomsPort", PortOf(options, "Rooms", 8080)},
    };
    return document.dump(2) + "\n";
}

void AddGameSite(WebServer& server, GameSiteOptions options) {
    // Held by shared_ptr because the /play/ handler runs after this function has returned; copies
    // of the handler then share one file cache.
    auto shared = std::make_shared<GameSiteOptions>(std::move(options));
    auto files = std::make_shared<StaticFiles>(shared->gameFolder, GAME_PAGE);
    std::error_code error;
    // This only chooses the log line. The folder is looked up again at each request, so a game
    // built later is served without a restart.
    if (!std::filesystem::is_regular_file(shared->gameFolder / GAME_PAGE, error))
        platform::LogWarning("Web: the game for the browser is not built, /play/ answers 404 until it is [" +
                             shared->gameFolder.string() + "]");
    else
        platform::LogInfo("Web: serving the game for the browser at /play/ [" + shared->gameFolder.string() + "]");

    server.Route("/", [](const WebRequest& request) {
        if (request.Path() == "/")
            return WebResponse::Redirect("/play/");
        return WebResponse::Text(404, "Not found.\n");
    });
    // The trailing slash matters: without it the browser would resolve the page's relative names
    // against "/" instead of "/play/".
    server.Route("/play", [](const WebRequest& request) {
        if (request.Path() == "/play")
            return WebResponse::Redirect("/play/");
        return WebResponse::Text(404, "Not found.\n");
    });
    server.Route("/play/", [shared, files](const WebRequest& request) {
        const std::string path = request.Path().substr(std::string("/play/").size());
        // Tested before the files, so a settings.json in the game folder cannot hide the generated
        // one.
        if (path == "settings.json" || path == "server.json") {
            if (request.method != "GET" && request.method != "HEAD")
                return WebResponse::Text(405, "Only GET and HEAD are served here.\n");
            if (path == "server.json")
                return Json(ServerDescriptionText(*shared));
            std::string host = HostOfHeader(request.Header("host"));
            if (host.empty())
                host = shared->bindAddress == "0.0.0.0" ? "127.0.0.1" : shared->bindAddress;
            return Json(GameSettingsText(*shared, host));
        }
        if (std::optional<WebResponse> file = files->Serve(path, request))
            return *file;
        // An empty path asks for the index page, so finding no file here means the game itself is
        // absent.
        if (path.empty())
            return WebResponse::Text(404, "The game for the browser is not built here: run tools/setup web, then\n"
                                          "cmake --preset web && cmake --build --preset web.\n");
        return WebResponse::Text(404, "Not found.\n");
    });
}

} // namespace server::web
