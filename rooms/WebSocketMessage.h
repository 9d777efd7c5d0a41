#pragma once
// One message received from the room server, read by field name; absent keys leave texts absent and integers 0.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct WebSocketMessage {
    std::optional<std::string> type;
    std::optional<std::string> roomId;
    std::optional<std::string> userId;
    std::optional<std::string> message;
    std::optional<std::string> modInfoJson;
    int NoP = 0;
    int mNoP = 0;
    int gemId = 0;
    int locId = 0;
    int iaId = 0;
    int activeText = 0;
    std::optional<std::string> choice;
    std::vector<int> currentUpperBodyIndexList;
    std::vector<int> currentHairIndexList;
    std::vector<int> currentBackHairIndexList;
    std::vector<int> currentExpressionIndexList;
    std::vector<int> currentGlassesIndexList;
    std::vector<int> currentTrousersIndexList;
    std::vector<int> currentShoesIndexList;
    // Added by this room server; absent from older ones.
    std::optional<int> timeLeftMs;          // the countdown by the server's clock
    std::optional<std::string> rejoinToken; // "wsRoomJoined": presented to come back after a drop
    std::optional<std::string> hostToken;   // "roomCreated": presented to re-open the room
    bool rejoined = false;                  // "wsRoomJoined" of a player who came back
    bool answered = false;                  // "gemFound" to a player who came back: it had answered this gem
    bool timeUp = false;                    // "gameFinishedFailure": the countdown ran out
    std::string text;                       // the whole message (the teacher's "roomStatus" is read from it)
    std::optional<std::string> reason;      // on "error": why the server refused, for the text the user sees

    // nullopt (and an error line) for a text that is not a JSON object or has a key of the wrong shape.
    static std::optional<WebSocketMessage> Read(std::string_view text);
};
