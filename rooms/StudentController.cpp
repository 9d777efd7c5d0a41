/*
 * Joins a pupil to a room: CheckMod takes the typed code and the avatar indexes kept in
 * ModCodeHolder and hands them to the WebSocketController, whose JoinRoom builds and sends the
 * message.
 */
#include "rooms/StudentController.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Visuals.h"
#include "rooms/ModCodeHolder.h"
#include "rooms/WebSocketController.h"

static const platform::ComponentRegistration<StudentController> registration("StudentController", [](auto& type) {
    type.Field("roomCodeInput", &StudentController::roomCodeInput);
    type.Operation("CheckMod", &StudentController::CheckMod);
});

void StudentController::CheckMod() {
    const std::string code = roomCodeInput != nullptr ? roomCodeInput->text() : std::string();
    platform::LogInfo(code);
    WebSocketController* controller = WebSocketController::GetInstance();
    if (controller == nullptr) {
        platform::LogError("StudentController: no room connection in the scene");
        return;
    }
    // The seven indexes are all plain ints, so they must stay in the order of JoinRoom's
    // parameters; a swapped pair would still compile and send the wrong avatar.
    controller->JoinRoom(code, ModCodeHolder::currentUpperBodyIndex, ModCodeHolder::currentHairIndex,
                         ModCodeHolder::currentBackHairIndex, ModCodeHolder::currentExpressionIndex,
                         ModCodeHolder::currentGlassesIndex, ModCodeHolder::currentTrousersIndex,
                         ModCodeHolder::currentShoesIndex);
}
