#pragma once
// Cross-origin answers for the services that the game in a browser calls: the page comes from the web port, the
// store and the module service listen on ports of their own, so the browser asks them first (a preflight) whether
// a page of another origin may send its headers. The services carry no cookies; every request names its own
// credential in its Authorization header, so any origin may ask.

#include <string>
#include <utility>
#include <vector>

namespace server::web {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// On every answer.
inline const HeaderList& CorsHeaders() {
    static const HeaderList headers = {
        {"Access-Control-Allow-Origin", "*"},
        // The login's answer: checked, the session token and the role (profile/LrsAccountQuery.h).
        {"Access-Control-Expose-Headers", "X-Experience-API-Version, Last-Modified, ETag, Content-Type, "
                                          "X-Larkmoor-Login, X-Larkmoor-Session, X-Larkmoor-Role"},
    };
    return headers;
}

// On the answer (204) to an OPTIONS request.
inline const HeaderList& CorsPreflightHeaders() {
    static const HeaderList headers = {
        {"Access-Control-Allow-Origin", "*"},
        {"Access-Control-Allow-Methods", "GET, HEAD, POST, PUT, OPTIONS"},
        // The login sends the typed password and a one-time proof in headers of its own.
        {"Access-Control-Allow-Headers", "Authorization, Content-Type, Accept, X-Experience-API-Version, "
                                         "X-Larkmoor-Password, X-Larkmoor-Login-Proof"},
        {"Access-Control-Max-Age", "600"},
    };
    return headers;
}

} // namespace server::web
