// libFuzzer target for the room rules: the input is a script of events for six connections from three addresses.
// Each line is one event: its first byte picks the connection and what happens (connect, disconnect, a tick of
// the clock, or a message whose text is the rest of the line, where every '@' stands for the id of the room made
// last, since the ids are random). Whatever comes, every message the rules send is
// a JSON object whose first key is "type", goes to a connection that is open, and the rules end every game and
// room consistently (no room hosted by a connection that has gone).

#include "platform/Log.h"
#include "server/rooms/RoomRules.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr int CONNECTIONS = 6;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace server::rooms;
    std::set<ConnectionId> open;
    std::string lastRoom = "100000000";
    server::rooms::RoomLimits limits;
    limits.maxRooms = 8;
    limits.maxRoomsPerHost = 3;
    limits.maxRoomsPerAddress = 4;
    limits.maxModuleBytes = 2000;
    limits.maxTotalModuleBytes = 5000;
    limits.maxSmallMessageBytes = 512;
    limits.missesBeforeRefusal = 3;
    limits.inactivityTimeout = std::chrono::seconds(50);
    RoomRules rules(
        limits,
        [&](ConnectionId to, SharedText text) {
            if (open.count(to) == 0) {
                std::abort(); // a message to a connection the rules were never told of, or that has gone
            }
            const auto message = nlohmann::json::parse(*text, nullptr, false);
            if (message.is_discarded() || !message.is_object() || text->rfind(R"({"type":")", 0) != 0) {
                std::abort();
            }
            if (message["type"] == "roomCreated") {
                lastRoom = message["roomId"].get<std::string>();
            }
        },
        [&](ConnectionId) {});
    TimePoint now{};
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at < script.size()) {
        std::size_t end = script.find('\n', at);
        if (end == std::string_view::npos) {
            end = script.size();
        }
        const std::string_view line = script.substr(at, end - at);
        at = end + 1;
        if (line.empty()) {
            continue;
        }
        const auto pick = static_cast<std::uint8_t>(line[0]);
        const ConnectionId who = 1 + pick % CONNECTIONS;
        const std::string address = "10.0.0." + std::to_string(who % 3);
        switch ((pick / CONNECTIONS) % 8) {
        case 0:
            if (open.insert(who).second) {
                rules.OnConnect(who, address, now);
            }
            break;
        case 1:
            if (open.erase(who) != 0) {
                rules.OnDisconnect(who, now);
            }
            break;
        case 2:
            now += std::chrono::seconds(1 + pick % 30);
            rules.Tick(now);
            break;
        default:
            if (open.count(who) == 0) {
                open.insert(who);
                rules.OnConnect(who, address, now);
            }
            now += std::chrono::milliseconds(pick);
            std::string text(line.substr(1));
            for (std::size_t mark = text.find('@'); mark != std::string::npos; mark = text.find('@', mark)) {
                text.replace(mark, 1, lastRoom);
                mark += lastRoom.size();
            }
            rules.OnMessage(who, text, now);
            break;
        }
    }
    for (const ConnectionId c : std::set<ConnectionId>(open)) {
        rules.OnDisconnect(c, now);
        open.erase(c);
    }
    // Every connection gone: every room goes with its host or its last player, except started rooms whose host
    // had left, which end with their last player too.
    if (rules.RoomCount() != 0) {
        std::abort();
    }
    return 0;
}
