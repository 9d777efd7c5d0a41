#pragma once
// A start control for the player in a room: sends "startGame" for the room held in ModCodeHolder.

#include "platform/Component.h"

class StartGame : public platform::Component {
public:
    void StartTheGame();
};
