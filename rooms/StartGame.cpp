/*
 * Asks the scene's WebSocketController to start the game for the room code held in
 * ModCodeHolder::modCode, and logs an error when the scene has no controller.
 */
#include "rooms/StartGame.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/WebSocketController.h"

static const platform::ComponentRegistration<StartGame> registration("StartGame", [](auto& type) {
    type.Operation("StartTheGame", &StartGame::StartTheGame);
});

void StartGame::StartTheGame() {
    if (WebSocketController* controller = WebSocketController::GetInstance())
        controller->StartGame(ModCodeHolder::modCode);
    else
        platform::LogError("StartGame: no room connection in the scene");
}
