#include "shell/DebugLogToFile.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

#include <cstdio>
#include <mutex>

static const platform::ComponentRegistration<DebugLogToFile> registration("DebugLogToFile", [](auto&) {});

namespace {

// The run's one mirror: a listener that lives as long as the process, writing to the file of the data folder of the
// latest DebugLogToFile (a test makes a new engine and folder for each case). Lines may come from any thread.
struct Mirror {
    std::mutex mutex;
    std::string path;
    bool listening = false;
};

Mirror& TheMirror() {
    static Mirror* mirror = new Mirror(); // never destroyed: lines may still come while the process ends
    return *mirror;
}

void Append(const std::string& path, const std::string& logString, const std::string& stackTrace,
            platform::LogLevel type) {
    if (path.empty())
        return;
    std::string text = "[" + std::string(platform::LogLevelName(type)) + "] " + logString + "\n";
    if (type == platform::LogLevel::Error)
        text += stackTrace + "\n";
    // Opened and closed for every line, so the file is whole even when the app is killed.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr)
        return; // logging the failure would come straight back here
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

} // namespace

// Made while its scene is being built, before any component of the scene wakes: the lines of the build that follow go
// to this engine's data folder.
DebugLogToFile::DebugLogToFile() {
    if (platform::Engine::Current() == nullptr)
        return;
    const std::string folder = platform::PersistentDataPath();
    path_ = folder.empty() ? std::string() : folder + "/" + FILE_NAME;
    Mirror& mirror = TheMirror();
    {
        std::lock_guard lock(mirror.mutex);
        mirror.path = path_;
        if (mirror.listening)
            return;
        mirror.listening = true;
    }
    platform::AddLogListenerFromFirstLine([](const platform::LogLine& line) {
        Mirror& m = TheMirror();
        std::lock_guard lock(m.mutex);
        Append(m.path, line.message, line.stackTrace, line.level);
    });
}

void DebugLogToFile::HandleLog(const std::string& logString, const std::string& stackTrace, platform::LogLevel type) {
    Mirror& mirror = TheMirror();
    std::lock_guard lock(mirror.mutex);
    Append(path_, logString, stackTrace, type);
}
