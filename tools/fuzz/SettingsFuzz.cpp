// libFuzzer target for the settings file of the build: the input is the file's text, read as the game reads it
// at start, then every setting the game asks for.

#include "platform/Log.h"
#include "platform/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Settings settings;
    settings.LoadFromText(std::string(reinterpret_cast<const char*>(data), size), "settings.json");
    for (std::string_view key : {platform::SETTING_LARKMOOR_LINK, platform::SETTING_PLAYER_MAIL_DOMAIN,
                                 platform::SETTING_TEST_MAILBOX, platform::SETTING_DEFAULT_XAPI_USER,
                                 platform::SETTING_DEFAULT_XAPI_KEY, platform::SETTING_LEGACY_PASSWORD_EXTENSION,
                                 platform::SETTING_AUTHENTICATION_SERVICE_URL, platform::SETTING_PROBE_URL}) {
        settings.Get(key);
        settings.Find(key);
    }
    return 0;
}
