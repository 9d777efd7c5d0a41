#include "shell/DebugLogToFile.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

#include <cstdio>
#include <mutex>

static const platform::ComponentRegistration<DebugLogToFile> registration("DebugLogToFile", [](auto&) {});

namespace {
std::mutex fileMutex; // lines may come from any thread
}

DebugLogToFile::~DebugLogToFile() {
    if (listener_ != 0)
        platform::RemoveLogListener(listener_);
}

void DebugLogToFile::Start() {
    path_ = platform::PersistentDataPath() + "/" + FILE_NAME;
    listener_ = platform::AddLogListener(
        [this](const platform::LogLine& line) { HandleLog(line.message, line.stackTrace, line.level); });
}

void DebugLogToFile::HandleLog(const std::string& logString, const std::string& stackTrace, platform::LogLevel type) {
    std::string text = "[" + std::string(platform::LogLevelName(type)) + "] " + logString + "\n";
    if (type == platform::LogLevel::Error)
        text += stackTrace + "\n";
    std::lock_guard lock(fileMutex);
    // Opened and closed for every line, so the file is whole even when the app is killed.
    std::FILE* file = std::fopen(path_.c_str(), "ab");
    if (file == nullptr)
        return; // logging the failure would come straight back here
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}
