#pragma once
// Mirrors every log line of the app into "debug.log" in the persistent data folder: "[" type "] " message, and the
// stack trace on a line of its own for errors. The first mirror of the run is made when its component is constructed
// (while its scene is built) and stays for the whole run, across scene loads: it writes the lines logged before it
// (from the process's first one) and then every line as it comes, each once. The file is only ever appended to.

#include "platform/Component.h"
#include "platform/Log.h"

#include <string>

class DebugLogToFile : public platform::Component {
public:
    static constexpr const char* FILE_NAME = "debug.log";

    DebugLogToFile();
    void HandleLog(const std::string& logString, const std::string& stackTrace, platform::LogLevel type);

private:
    std::string path_;
};
