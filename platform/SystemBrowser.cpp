#include "platform/SystemBrowser.h"

#include "platform/Log.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

bool IsWebLink(const std::string& url) {
    std::string scheme;
    const auto colon = url.find("://");
    if (colon == std::string::npos)
        return false;
    for (char c : url.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https")
        return false;
    if (url.size() == colon + 3)
        return false; // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    return true;
}

bool OpenInSystemBrowser(const std::string& url) {
    if (!IsWebLink(url)) {
        LogError("Browser: refused to open a link that is not http or https [" + url + "]");
        return false;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        LogError("Browser: could not start xdg-open [" + url + "]");
        return false;
    }
    // Reaped on a thread of its own so that no zombie is left and the frame does not wait for the browser.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace platform
