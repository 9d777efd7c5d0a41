/*
 * Returns the shared multiplayer state to its starting point when the restart flag is raised,
 * checked once per frame step.
 */
#include "rooms/ModCodeHolder.h"

#include "platform/ComponentRegistry.h"

static const platform::ComponentRegistration<ModCodeHolder> registration("ModCodeHolder");

void ModCodeHolder::Update() {
    if (!startAgain)
        return;
    Reset();
}

void ModCodeHolder::Reset() {
    // Lowered here, so one raise leads to one reset.
    startAgain = false;
    modCode = std::string();
    // Drops this reference only; other holders of the shared content keep it alive.
    modJson.reset();
    modTimerActivator = false;
    isDialogueActive = false;
    playersFinished = false;
    playersWin = false;
    timeIsOver = false;
    timeLimit = 0;
    currentUpperBodyIndexList.clear();
    currentHairIndexList.clear();
    currentBackHairIndexList.clear();
    currentExpressionIndexList.clear();
    currentGlassesIndexList.clear();
    currentTrousersIndexList.clear();
    currentShoesIndexList.clear();
    teacherModCode = std::string();
    teacherRoomName = std::string();
    teacherModTimer = 0;
    teacherMaxPlayers = 0;
    teacherModTimerActivator = false;
    teacherModInfoJson = std::string();
    gemForWSList.clear();
    // The rejoin room and token are not touched by the reset.
    roomDeadline.reset();
}
