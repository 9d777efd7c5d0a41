/*
 * Maps a method and a request target to a reply, with no network code. HandleModuleRequest cuts
 * off the query, picks the route by its prefix, checks the method, decodes the code and asks the
 * store. An unknown path, a bad code and an unpublished module all give the same 404.
 */
#include "server/modules/ModuleRequests.h"

#include "server/modules/ModuleStore.h"

#include <optional>

namespace server::modules {

namespace {

constexpr std::string_view PLAY_MOD = "/play-mod/";
constexpr std::string_view MOD_GAME = "/mod_game/";
constexpr const char* NOT_FOUND_BODY = R"({"error":"module not found"})";

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// nullopt for a broken escape or a segment that holds a '/'.
std::optional<std::string> DecodeSegment(std::string_view segment) {
    std::string out;
    for (std::size_t i = 0; i < segment.size(); ++i) {
        const char c = segment[i];
        if (c == '/') {
            return std::nullopt;
        }
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        // Two digits must follow: "%4" at the end is refused, while "%41" gives 4 * 16 + 1 = 65,
        // the letter A.
        if (i + 2 >= segment.size()) {
            return std::nullopt;
        }
        const int high = HexValue(segment[i + 1]);
        const int low = HexValue(segment[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

ModuleReply NotFound() {
    return {404, NOT_FOUND_BODY, {}};
}

} // namespace

ModuleReply HandleModuleRequest(ModuleStore& store, std::string_view method, std::string_view target) {
    // Without a query, find_first_of gives npos and substr keeps the whole target.
    const std::string_view path = target.substr(0, target.find_first_of("?#"));
    const bool lookup = path.substr(0, PLAY_MOD.size()) == PLAY_MOD;
    const bool plain = path.substr(0, MOD_GAME.size()) == MOD_GAME;
    if (!lookup && !plain) {
        return NotFound();
    }
    const char* wanted = lookup ? "PUT" : "GET";
    // HEAD passes on the plain path only and gets the full body here; the sender drops it.
    if (method != wanted && !(plain && method == "HEAD")) {
        return {405, R"({"error":"method not allowed"})", plain ? "GET, HEAD" : "PUT"};
    }
    const auto code = DecodeSegment(path.substr(lookup ? PLAY_MOD.size() : MOD_GAME.size()));
    if (!code || code->empty()) {
        return NotFound();
    }
    const auto record = store.Find(*code);
    // A module that is not published is not served, as if it did not exist.
    if (!record || !record->published) {
        return NotFound();
    }
    return {200, lookup ? ModuleAnswer(*record) : RawRecord(*record), {}};
}

} // namespace server::modules
