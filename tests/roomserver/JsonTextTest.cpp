#include "server/rooms/JsonText.h"

#include "server/rooms/RoomRules.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using nlohmann::ordered_json;
using server::rooms::ConnectionId;
using server::rooms::JsonText;
using server::rooms::RoomRules;

namespace {

std::string Dump(const ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(JsonTextTest, WritesWhatTheLibrarysDumpWrites) {
    const std::vector<std::string> texts = {"",
                                            "pupil 7",
                                            "say \"hi\"",
                                            "back\\slash",
                                            "tab\tnew\nline\r\b\f",
                                            std::string("nul\0x", 5),
                                            "\x01\x1f\x7f",
                                            "Ελένη",
                                            "Zoë – ok",
                                            "broken \xC3 utf8",
                                            "\xF0\x9F\x98\x80"};
    for (const auto& text : texts) {
        JsonText out;
        out.Open().Key(text).String(text).Key("n").Int(-9007199254740993LL).Key("b").Bool(false);
        out.Key("list").OpenArray().Int(0).Open().Close().OpenArray().CloseArray().String(text).CloseArray();
        out.Members(R"({"timeLeftMs":12})").Members("{}").Close();
        ordered_json expected;
        expected[text] = text;
        expected["n"] = -9007199254740993LL;
        expected["b"] = false;
        expected["list"] = ordered_json::array({0, ordered_json::object(), ordered_json::array(), text});
        expected["timeLeftMs"] = 12;
        EXPECT_EQ(out.Take(), Dump(expected)) << text;
    }
}

// The teacher's status through a game, with names that need escaping and a countdown: every text sent is the
// compact dump of itself, with the keys in their order.
TEST(JsonTextTest, TheTeachersStatusKeepsItsTextAndItsKeyOrder) {
    std::vector<std::string> statuses;
    std::string room;
    RoomRules rules(
        {},
        [&](ConnectionId, server::rooms::SharedText text) {
            if (text->rfind(R"({"type":"roomStatus")", 0) == 0) {
                statuses.push_back(*text);
            } else if (text->rfind(R"({"type":"roomCreated")", 0) == 0) {
                room = ordered_json::parse(*text)["roomId"];
            }
        },
        [](ConnectionId) {});
    server::rooms::TimePoint now{};
    for (ConnectionId c = 1; c <= 3; ++c) {
        rules.OnConnect(c, now);
    }
    auto send = [&](ConnectionId from, const ordered_json& message) { rules.OnMessage(from, message.dump(), now); };
    send(1, {{"type", "createRoom"},
             {"roomName", "DEMO"},
             {"modInfoJson", R"({"mod":{}})"},
             {"modCode", "DEMO"},
             {"maxPlayers", 4},
             {"modTimer", 5},
             {"modTimerActivator", true},
             {"gemForWSList", ordered_json::array({{{"id", 1}, {"locationId", 0}, {"gemInteractibleAreaId", 2}}})}});
    ASSERT_FALSE(room.empty());
    const std::string names[] = {"", "Ελένη \"Lena\"", "tab\there"};
    for (ConnectionId c = 2; c <= 3; ++c) {
        send(c, {{"type", "joinRoom"},
                 {"roomId", room},
                 {"playerName", names[c - 1]},
                 {"currentUpperBodyIndex", 1},
                 {"currentHairIndex", 2},
                 {"currentBackHairIndex", 3},
                 {"currentExpressionIndex", 4},
                 {"currentGlassesIndex", 5},
                 {"currentTrousersIndex", 6},
                 {"currentShoesIndex", 7}});
    }
    send(1, {{"type", "startGame"}, {"roomId", room}});
    now += std::chrono::seconds(3);
    send(2, {{"type", "foundGem"}, {"roomId", room}, {"locId", 0}, {"iaId", 2}, {"activeText", 7}});
    send(2, {{"type", "answeredGem"}, {"roomId", room}, {"locId", 0}, {"iaId", 2}, {"correct", true}, {"choice", "a"}});
    rules.OnDisconnect(3, now);
    ASSERT_GE(statuses.size(), 6u);
    for (const auto& text : statuses) {
        EXPECT_EQ(Dump(ordered_json::parse(text)), text);
    }
    const auto last = ordered_json::parse(statuses.back());
    std::vector<std::string> keys;
    for (const auto& [key, value] : last.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "roomId", "NoP", "mNoP", "started", "finished", "outcome",
                                              "timeLeftMs", "players", "gems"}));
    EXPECT_EQ(last["players"][0]["name"], names[1]);
    EXPECT_EQ(Dump(last["players"][1]), R"({"name":"tab\there","avatar":[1,2,3,4,5,6,7],"away":true,"found":0,)"
                                        R"("answered":0,"correct":0})");
    EXPECT_EQ(Dump(last["gems"][0]), R"({"gemId":1,"locId":0,"iaId":2,"found":true,"finder":"Ελένη \"Lena\"",)"
                                     R"("answers":1,"correctAnswers":1})");
    // The last pupil connected answered every gem: the room ended, and before that the countdown ran.
    EXPECT_EQ(last["finished"], true);
    EXPECT_EQ(last["timeLeftMs"], 0);
    EXPECT_EQ(ordered_json::parse(statuses[statuses.size() - 3])["timeLeftMs"], 297000);
}

} // namespace
