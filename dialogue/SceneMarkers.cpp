// Scene components of the dialogue that carry no fields and no behaviour; scenes name them, so they are registered.
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

class DialogueManagerMultiplayer : public platform::Component {};
class NPCSelection : public platform::Component {};
class InteractibleAreaHandler : public platform::Component {};

static const platform::ComponentRegistration<DialogueManagerMultiplayer>
    dialogueManagerMultiplayer("DialogueManagerMultiplayer", [](auto&) {});
static const platform::ComponentRegistration<NPCSelection> npcSelection("NPCSelection", [](auto&) {});
static const platform::ComponentRegistration<InteractibleAreaHandler> interactibleAreaHandler("InteractibleAreaHandler",
                                                                                              [](auto&) {});
