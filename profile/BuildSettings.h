#pragma once
// Reads the settings of the build once per run into platform::Settings::Current() and names the ones that are
// missing. The app loads its file before the first scene; ConnectGame, the first component of the start scene, loads
// the default file of the data folder when nothing was loaded yet.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

struct BuildSettings {
    // Every setting the game reads, in the order the error line names them.
    static const std::array<std::string_view, 8>& Names();

    // Reads the file. A missing or malformed file is one error line naming it; a file that lacks settings is one
    // error line naming the file and each missing setting. True when every setting is there.
    static bool Load(const std::filesystem::path& file);
    // The same from JSON text; `origin` names the source in error lines.
    static bool LoadFromText(const std::string& text, const std::string& origin);
    // Loads settings.json of the persistent data folder unless a Load already ran in this run.
    static void EnsureLoaded();
    static bool IsLoaded() { return loaded_; }
    // Forgets the loaded settings, so the next EnsureLoaded reads the file again (tests).
    static void Forget();

    // Whether the school's server speaks TLS: its certificate is pinned in the settings (serverCertificate) or
    // serverTls is "true". The server setup then composes https:// and wss:// addresses.
    static bool SecureServer();
    // Pins the settings' server certificate for the host of `storeBase` (e.g. "https://10.0.0.5"), so that the
    // store, the module service and the rooms of that host are trusted by that certificate alone.
    static void TrustServer(const std::string& storeBase);

private:
    static bool Check();
    static inline bool loaded_ = false;
};
