/*
 * Loads the settings into the platform's shared store and reports the missing ones in a single
 * line. Both load methods end in Check, which looks up each listed name; EnsureLoaded reads the
 * default file only if no load was tried before. The server methods read the same store, so they
 * need a load first.
 */
#include "profile/BuildSettings.h"

#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Settings.h"

const std::array<std::string_view, 8>& BuildSettings::Names() {
    // The server certificate and serverTls are not listed, so leaving them out is not reported as
    // missing. A new name also needs the array size raised here and in the header.
    static const std::array<std::string_view, 8> names = {
        platform::SETTING_LARKMOOR_LINK,
        platform::SETTING_PLAYER_MAIL_DOMAIN,
        platform::SETTING_TEST_MAILBOX,
        platform::SETTING_DEFAULT_XAPI_USER,
        platform::SETTING_DEFAULT_XAPI_KEY,
        platform::SETTING_LEGACY_PASSWORD_EXTENSION,
        platform::SETTING_AUTHENTICATION_SERVICE_URL,
        platform::SETTING_PROBE_URL,
    };
    return names;
}

bool BuildSettings::Load(const std::filesystem::path& file) {
    // Set before reading, so a failed load counts too: EnsureLoaded will not try again until
    // Forget is called.
    loaded_ = true;
    // The platform writes the one line for a file that cannot be read or is not a JSON object.
    if (!platform::Settings::Current().Load(file))
        return false;
    return Check();
}

bool BuildSettings::LoadFromText(const std::string& text, const std::string& origin) {
    loaded_ = true;
    if (!platform::Settings::Current().LoadFromText(text, origin))
        return false;
    return Check();
}

void BuildSettings::EnsureLoaded() {
    if (loaded_)
        return;
    Load(platform::Settings::DefaultFile(platform::PersistentDataPath()));
}

void BuildSettings::Forget() {
    loaded_ = false;
    platform::Settings::Current().Clear();
}

bool BuildSettings::Check() {
    const platform::Settings& settings = platform::Settings::Current();
    std::string missing;
    for (std::string_view name : Names()) {
        if (settings.Find(name))
            continue;
        // The separator goes before every name but the first, giving "a, b" for two missing
        // settings.
        missing += missing.empty() ? "" : ", ";
        missing += name;
    }
    if (missing.empty())
        return true;
    platform::LogError("Settings: missing settings " + missing + " [" + settings.Origin() + "]");
    return false;
}

bool BuildSettings::SecureServer() {
    const platform::Settings& settings = platform::Settings::Current();
    // A certificate is enough whatever serverTls says. Without one, serverTls must be exactly
    // "true"; "True" or "1" does not count.
    return settings.Find(platform::SETTING_SERVER_CERTIFICATE).has_value() ||
           settings.Find(platform::SETTING_SERVER_TLS) == std::optional<std::string>("true");
}

void BuildSettings::TrustServer(const std::string& storeBase) {
    // Needs the settings loaded; the pin call is made whether or not they hold a certificate.
    const auto certificate = platform::Settings::Current().Find(platform::SETTING_SERVER_CERTIFICATE);
    platform::PinServerCertificate(certificate ? platform::UrlHost(storeBase) : std::string(),
                                   certificate.value_or(""));
}
