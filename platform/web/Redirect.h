#pragma once
// Where the browser connects for a URL: the process's connection redirects (platform/ConnectTo.h) applied to the
// URL itself, since a browser cannot keep the URL and send the connection elsewhere. The served game sets them
// when the server's ports are not the game's fixed ones.

#include <string>

namespace platform::web {

// The URL with its host and port replaced when a redirect matches them; unchanged otherwise.
std::string RedirectedUrl(const std::string& url);

} // namespace platform::web
