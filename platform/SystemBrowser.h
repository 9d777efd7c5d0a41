#pragma once
// Hands a web link to the desktop's opener (xdg-open) as one argument of a new process, never through a shell, so no
// character of the link can run a command.

#include <string>

namespace platform {

// An absolute http or https URL without blanks or control characters.
bool IsWebLink(const std::string& url);
// Starts the opener and returns at once; false (and an error line) when the link is refused or nothing could start.
bool OpenInSystemBrowser(const std::string& url);

} // namespace platform
