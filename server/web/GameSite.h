#pragma once
// The game for the browser on the web server: /play/ serves the built files (larkmoor.html and what it loads)
// with the settings of this server written into /play/settings.json and /play/server.json, so that a pupil's
// first start needs no typing of an address.

#include "server/web/WebServer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace server::web {

struct GameSiteOptions {
    std::filesystem::path gameFolder; // the web build's output (larkmoor.html, .js, .wasm, .data)
    std::string settingsTemplate;     // the game's settings file to start from (larkmoorLink, ...); may be empty
    std::string lrsUser, lrsKey;      // the store's credential the game uses
    std::string bindAddress;          // the host named when a request names none
    // The ports the services listen on, by service name ("LRS", "Modules", "Rooms"), read at each request.
    std::function<std::map<std::string, std::uint16_t>()> ports;
};

// Adds the routes "/" (to /play/), "/play" and "/play/".
void AddGameSite(WebServer& server, GameSiteOptions options);

// The game's settings for a page reached at `host`: the template's values, the store's credential, probeUrl at the
// store, testMailbox when the template has none.
std::string GameSettingsText(const GameSiteOptions& options, const std::string& host);
// What the page's loader reads of the server: the ports of its services.
std::string ServerDescriptionText(const GameSiteOptions& options);
// The host part of a Host header when it is a plain name, an IPv4 address or a bracketed IPv6 address; else empty.
std::string HostOfHeader(const std::string& hostHeader);

} // namespace server::web
