// libFuzzer target for the string tables (assets/locales/<code>.json): the input is split at NUL bytes into the
// English, Dutch, Greek and Italian tables, which a headless engine reads from its asset folder; then each locale
// is selected and looked up.

#include "platform/Engine.h"
#include "platform/Localization.h"
#include "platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::filesystem::path assets;
std::unique_ptr<platform::Engine> engine;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogEcho(false);
    assets = std::filesystem::temp_directory_path() / ("larkmoor-string-table-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "locales");
    platform::EngineOptions options;
    options.assetsPath = assets.string();
    engine = std::make_unique<platform::Engine>(std::move(options));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    platform::Localization& localization = platform::Localization::Shared();
    for (const platform::Locale& locale : localization.availableLocales()) {
        size_t end = input.find('\0');
        std::ofstream(assets / "locales" / (locale.code + ".json"), std::ios::binary | std::ios::trunc)
            << input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    localization.Reset();
    localization.Initialize();
    for (int i = -1; i <= 4; ++i) {
        localization.Select(i);
        localization.Get("");
        localization.Get("Connect");
        localization.Get(std::string_view(reinterpret_cast<const char*>(data), size < 8 ? size : 8));
    }
    return 0;
}
