#pragma once
// The settings of the build: endpoints and identities the device does not ask for, one JSON object file
// ("settings.json" in the persistent data folder unless the command line names another). Loaded once at start.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr std::string_view SETTING_LARKMOOR_LINK = "larkmoorLink";
constexpr std::string_view SETTING_PLAYER_MAIL_DOMAIN = "playerMailDomain";
constexpr std::string_view SETTING_TEST_MAILBOX = "testMailbox";
constexpr std::string_view SETTING_DEFAULT_XAPI_USER = "defaultXapiUser";
constexpr std::string_view SETTING_DEFAULT_XAPI_KEY = "defaultXapiKey";
constexpr std::string_view SETTING_LEGACY_PASSWORD_EXTENSION = "legacyPasswordExtension";
constexpr std::string_view SETTING_AUTHENTICATION_SERVICE_URL = "authenticationServiceUrl";
constexpr std::string_view SETTING_PROBE_URL = "probeUrl";
// Optional. The school server's own certificate (PEM): the server setup uses https:// and wss:// and the game trusts
// exactly this certificate for that server. Written by `larkmoor-server --tls-self-signed --write-settings`.
constexpr std::string_view SETTING_SERVER_CERTIFICATE = "serverCertificate";
// Optional. "true": the server setup uses https:// and wss://, the certificate checked by the platform's authorities.
constexpr std::string_view SETTING_SERVER_TLS = "serverTls";

class Settings {
public:
    // Reads the file; on a missing or malformed file writes one error line naming it and keeps no values.
    // Returns whether the file was read.
    bool Load(const std::filesystem::path& file);
    // Reads settings from JSON text; `origin` names the source in error lines.
    bool LoadFromText(const std::string& text, const std::string& origin);

    // The value of a setting; a setting that is absent, empty or not a string writes one error line naming the
    // file and the setting, and gives an empty optional.
    std::optional<std::string> Get(std::string_view key) const;
    // Like Get, without the error line.
    std::optional<std::string> Find(std::string_view key) const;
    void Set(std::string_view key, std::string value);
    void Clear();
    const std::string& Origin() const { return origin_; }

    // The settings of the running program.
    static Settings& Current();
    // The file Current() is read from when nothing else is named: "settings.json" in the given data folder.
    static std::filesystem::path DefaultFile(const std::filesystem::path& persistentDataFolder);

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::string origin_ = "settings";
};

} // namespace platform
