#pragma once
// Mirrors every log line of the app into "debug.log" in the persistent data folder: "[" type "] " message, and the
// stack trace on a line of its own for errors. Subscribes before its first frame; the file is only ever appended to.

#include "platform/Component.h"
#include "platform/Log.h"

#include <string>

class DebugLogToFile : public platform::Component {
public:
    static constexpr const char* FILE_NAME = "debug.log";

    ~DebugLogToFile() override;
    void Start() override;
    void HandleLog(const std::string& logString, const std::string& stackTrace, platform::LogLevel type);

private:
    std::string path_;
    int listener_ = 0;
};
