// What the teachers' feed costs the room server's rules thread: a pupil joining and leaving a room of 29 others (each
// change builds the room's status for the host) without a feed, with one, and with one and a woken reader that
// copies the teacher's rooms as the event stream does.
#include "server/rooms/RoomFeed.h"
#include "server/rooms/RoomRules.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using nlohmann::json;
using server::rooms::ConnectionId;

namespace {

enum class Feed { None, Published, Read };

void JoinAndLeave(benchmark::State& state, Feed mode) {
    std::string roomId;
    int statuses = 0;
    server::rooms::RoomRules rules(
        {},
        [&](ConnectionId, const server::rooms::SharedText& text) {
            if (roomId.empty() && text->find("\"roomCreated\"") != std::string::npos) {
                roomId = json::parse(*text).value("roomId", "");
            }
            statuses += text->find("\"roomStatus\"") != std::string::npos ? 1 : 0;
        },
        [](ConnectionId) {});
    auto feed = std::make_shared<server::rooms::RoomFeed>();
    std::shared_ptr<void> reader;
    if (mode != Feed::None) {
        rules.SetFeed(feed);
    }
    if (mode == Feed::Read) {
        reader = feed->Subscribe("teacher", [&feed] { benchmark::DoNotOptimize(feed->RoomsOf("teacher")); });
    }
    auto now = server::rooms::Clock::now(); // moves on, so the pupil stays within its message rate
    rules.OnConnect(1, "10.0.0.1", "teacher", now);
    json gems = json::array();
    for (int i = 0; i < 8; ++i) {
        gems.push_back({{"id", i}, {"locationId", i % 4}, {"gemInteractibleAreaId", i / 4}});
    }
    rules.OnMessage(1,
                    json{{"type", "createRoom"},
                         {"roomName", "5A"},
                         {"modInfoJson", "{}"},
                         {"modCode", "DEMO"},
                         {"maxPlayers", 30},
                         {"modTimer", 10},
                         {"modTimerActivator", true},
                         {"gemForWSList", gems}}
                        .dump(),
                    now);
    auto join = [&](ConnectionId who) {
        json message = {{"type", "joinRoom"}, {"roomId", roomId}, {"playerName", "PUPIL" + std::to_string(who)}};
        for (const char* key :
             {"currentUpperBodyIndex", "currentHairIndex", "currentBackHairIndex", "currentExpressionIndex",
              "currentGlassesIndex", "currentTrousersIndex", "currentShoesIndex"}) {
            message[key] = 1;
        }
        rules.OnMessage(who, message.dump(), now);
    };
    for (ConnectionId who = 2; who < 31; ++who) {
        rules.OnConnect(who, "10.0.1." + std::to_string(who), "", now);
        join(who);
    }
    const ConnectionId last = 31;
    rules.OnConnect(last, "10.0.2.1", "", now);
    const std::string leave = json{{"type", "leaveRoom"}, {"roomId", roomId}}.dump();
    statuses = 0;
    for (auto _ : state) {
        now += std::chrono::milliseconds(100);
        join(last);
        rules.OnMessage(last, leave, now);
    }
    if (statuses < static_cast<int>(2 * state.iterations())) {
        state.SkipWithError("the pupil did not join and leave");
    }
}

} // namespace

BENCHMARK_CAPTURE(JoinAndLeave, WithoutFeed, Feed::None);
BENCHMARK_CAPTURE(JoinAndLeave, Published, Feed::Published);
BENCHMARK_CAPTURE(JoinAndLeave, PublishedAndRead, Feed::Read);
