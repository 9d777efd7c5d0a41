#pragma once
// The program-wide state of the multiplayer mode in static fields that outlive scene loads. A ModCodeHolder placed in
// a scene runs the full reset in its frame step once startAgain has been raised.

#include "platform/Component.h"
#include "rooms/GemForWS.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct RootObjectListWrapper; // the parsed module content, defined with the module records

class ModCodeHolder : public platform::Component {
public:
    static inline bool startAgain = false;
    // Absent until a room message sets it; the empty text after a reset.
    static inline std::optional<std::string> modCode;
    static inline std::shared_ptr<RootObjectListWrapper> modJson; // empty: no module parsed
    static inline bool modTimerActivator = false;
    static inline int timeLimit = 0; // minutes
    static inline bool isDialogueActive = false;
    static inline bool playersFinished = false;
    static inline bool playersWin = false;
    static inline bool timeIsOver = false;
    static inline int currentUpperBodyIndex = 0;
    static inline int currentHairIndex = 0;
    static inline int currentBackHairIndex = 0;
    static inline int currentExpressionIndex = 0;
    static inline int currentGlassesIndex = 0;
    static inline int currentTrousersIndex = 0;
    static inline int currentShoesIndex = 0;
    static inline std::vector<int> currentUpperBodyIndexList;
    static inline std::vector<int> currentHairIndexList;
    static inline std::vector<int> currentBackHairIndexList;
    static inline std::vector<int> currentExpressionIndexList;
    static inline std::vector<int> currentGlassesIndexList;
    static inline std::vector<int> currentTrousersIndexList;
    static inline std::vector<int> currentShoesIndexList;
    static inline std::optional<std::string> teacherModCode;
    static inline std::optional<std::string> teacherRoomName;
    static inline int teacherMaxPlayers = 0;
    static inline int teacherModTimer = 0;
    static inline bool teacherModTimerActivator = false;
    static inline std::optional<std::string> teacherModInfoJson;
    static inline std::vector<GemForWS> gemForWSList; // emptied and refilled, never replaced
    // The room server's clock: when the room's countdown ends, in seconds of the device's room clock (RoomClock.h);
    // absent until "gameStarted" brings the time left. While set the countdown shows it, and only the room server's
    // end of the game marks the time over.
    static inline std::optional<double> roomDeadline;
    // The token the room server gave at the join, for coming back after a drop, and the room it belongs to.
    static inline std::optional<std::string> rejoinRoom;
    static inline std::optional<std::string> rejoinToken;

    void Update() override;

    // The full reset (what Update does when startAgain is raised); the avatar indexes stay.
    static void Reset();
};
