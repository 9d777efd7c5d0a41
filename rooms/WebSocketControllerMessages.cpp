#include "rooms/WebSocketController.h"
#include "rooms/WebSocketMessage.h"

// The handling of each message type the room server sends: its immediate changes, and the changes of labels,
// panels and scenes that it queues on the MainThreadDispatcher.
void WebSocketController::HandleMessage(const WebSocketMessage& /*message*/, int /*localeIndex*/) {}
